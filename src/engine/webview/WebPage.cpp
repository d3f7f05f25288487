/*
 * Lays out an HTML page with litehtml and turns it into a tree of scene nodes. The constructor
 * parses the page, which calls back into the container to collect the title and the picture
 * addresses. The owner hands in pictures with setPicture(), then draw() lays the page out at a
 * width and builds text, boxes, pictures and touch areas for links. Page coordinates run down from
 * the top while nodes are placed from the bottom, so each position is flipped against the page
 * height.
 */
#include "engine/webview/WebPage.h"

#include <litehtml/litehtml.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "engine/image/ImageSprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TextMetrics.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// What every page starts from before its own styles, as a browser's defaults.
constexpr const char* kMasterCss = R"css(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3, h4, h5, h6,
noframes, ol, p, ul, center, dir, hr, menu, pre, header, footer, section, article, nav, main, aside,
figure, figcaption { display: block; }
head, style, script, title, link, meta, base, template { display: none; }
body { margin: 16px; color: #222222; line-height: 1.5; }
h1 { font-size: 1.8em; margin: .6em 0; font-weight: bold; }
h2 { font-size: 1.4em; margin: .6em 0; font-weight: bold; }
h3 { font-size: 1.2em; margin: .6em 0; font-weight: bold; }
h4, h5, h6 { font-size: 1em; margin: .6em 0; font-weight: bold; }
p, blockquote, ul, ol, dl, pre, figure { margin: .6em 0; }
ul, ol { padding-left: 2em; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
li { display: list-item; }
b, strong, th { font-weight: bold; }
i, em { font-style: italic; }
a { color: #1a5fb4; text-decoration: underline; }
hr { border-top: 1px solid #999999; margin: .6em 0; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
tr { display: table-row; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
td, th { display: table-cell; padding: 2px 6px; }
img { display: inline-block; }
br { display: block; }
)css";

bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Bytes of the UTF-8 character that starts with c.
size_t charBytes(unsigned char c) {
    // Tested from the longest form down, as each lead byte range starts above the one before. A
    // stray continuation byte counts as one byte, so scanning still moves on.
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

// Ideographs, kana, hangul and their punctuation break between any two characters.
bool breaksAnywhere(std::string_view ch) {
    if (ch.size() < 3) return false;
    const auto b0 = static_cast<unsigned char>(ch[0]), b1 = static_cast<unsigned char>(ch[1]);
    const uint32_t cp = ch.size() == 3 ? ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (static_cast<unsigned char>(ch[2]) & 0x3Fu)
                                       : 0x20000;
    return cp >= 0x2E80;
}

Color4B colourOf(const litehtml::web_color& c) { return {c.red, c.green, c.blue, c.alpha}; }

std::string lowerCase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// The bridge between litehtml and the scene: litehtml asks it for fonts, text widths and picture
// sizes, and tells it what to draw. It writes the title, picture addresses and text lines straight
// into the page it refers to, so the page must outlive it and stay at the same address.
class WebPage::Container : public litehtml::document_container {
public:
    explicit Container(WebPage& page) : _page(page) { _context.load_master_stylesheet(kMasterCss); }

    void parse(const std::string& html) { _document = litehtml::document::createFromUTF8(html.c_str(), this, &_context); }

    // Lays out and draws the whole page into a new node. Children are added in drawing order, so
    // later ones cover earlier ones. Without a document the node comes back empty.
    core::RefPtr<Node> draw(double width, double minHeight) {
        auto node = core::make<Node>();
        if (!_document) return node;
        _width = std::max(1, static_cast<int>(width));
        _clientHeight = std::max(1, static_cast<int>(minHeight));
        _document->render(_width);
        // Must be known before the first box is placed, since each vertical position is subtracted
        // from it. A short page is stretched to minHeight.
        _height = std::max(static_cast<double>(_document->height()), minHeight);
        node->setContentSize({width, _height});
        _target = node.get();
        _runs.clear();
        // The canvas under the page is white, as a browser's is; the page's
        // own background (its root's, or its body's) is drawn over it.
        box(0, 0, _width, static_cast<int>(_height), {255, 255, 255, 255});
        litehtml::position clip(0, 0, _width, static_cast<int>(_height));
        _document->draw(0, 0, 0, &clip);
        // Writes out the text still waiting in _runs; this must happen while _target is set.
        flushRuns();
        // The target is a bare pointer, so it is cleared before the node passes to the caller; a
        // later drawing callback then does nothing.
        _target = nullptr;
        return node;
    }

    // Every anchor with an address, with the boxes its text takes.
    void findLinks(const std::function<void(const std::string&, const litehtml::position&)>& found) {
        // Needs a finished layout, so it runs after draw(). A link wrapped over two lines is
        // reported twice, once for each box.
        if (!_document) return;
        for (const auto& el : _document->root()->select_all(_t("a"))) {
            const char* href = el->get_attr(_t("href"));
            if (!href) continue;
            litehtml::position::vector boxes;
            el->get_inline_boxes(boxes);
            if (boxes.empty()) {
                found(href, el->get_placement());
                continue;
            }
            // An inline element's boxes are placed in its parent's box.
            const litehtml::position at = el->have_parent() ? el->parent()->get_placement() : litehtml::position();
            for (auto b : boxes) {
                b.x += at.x;
                b.y += at.y;
                found(href, b);
            }
        }
    }

    // ---- fonts and text ----
    litehtml::uint_ptr create_font(const litehtml::tchar_t*, int size, int, litehtml::font_style, unsigned int decoration,
                                   litehtml::font_metrics* fm) override {
        Font f;
        f.size = size > 0 ? size : get_default_font_size();
        f.underline = (decoration & litehtml::font_decoration_underline) != 0;
        // Measures an ideograph, so the line height has room for full-height characters and not
        // just Latin letters.
        const Size box = TextMetrics::measure("国", "", f.size);
        f.height = std::max(1, static_cast<int>(std::ceil(box.height)));
        if (fm) {
            fm->height = f.height;
            // Splits the height into 80 percent above the baseline and the rest below: a height of
            // 30 gives 24 and 6. Taking the descent as the remainder keeps the sum exact after
            // rounding.
            fm->ascent = static_cast<int>(std::lround(f.height * 0.8));
            fm->descent = f.height - fm->ascent;
            fm->x_height = static_cast<int>(std::lround(f.size * 0.5));
            // Spaces are not sent to draw_text(); addRun() puts them back from the gaps between
            // words.
            fm->draw_spaces = false;
        }
        _fonts.push_back(f);
        // The handle is the index plus one, so the first font is 1 and 0 stays free to mean no
        // font. fontOf() takes the one off again.
        return _fonts.size();
    }
    // Fonts stay in the list until the container goes, because erasing one would shift the handles
    // after it.
    void delete_font(litehtml::uint_ptr) override {}
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override {
        // Rounds up, so the space laid out for a word is not narrower than its measured text.
        return static_cast<int>(std::ceil(TextMetrics::measure(text, "", fontOf(font).size).width));
    }
    void draw_text(litehtml::uint_ptr, const litehtml::tchar_t* text, litehtml::uint_ptr font, litehtml::web_color color,
                   const litehtml::position& pos) override {
        addRun(text, font, colourOf(color), pos.x, pos.y, pos.width);
    }
    // Multiplies before dividing to stay in whole numbers: 12 points give 16 pixels, 10 give 13.
    int pt_to_px(int pt) const override { return pt * 4 / 3; }
    int get_default_font_size() const override { return 22; }
    const litehtml::tchar_t* get_default_font_name() const override { return _t("sans-serif"); }
    // Cuts text into the pieces between which a line may wrap. Each white space character is
    // reported by itself, and each ideograph is a word of its own: "ab国c d" gives ab, 国, c, a
    // space and d.
    void split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
                    const std::function<void(const litehtml::tchar_t*)>& on_space) override {
        std::string word;
        auto flush = [&] {
            if (!word.empty()) on_word(word.c_str());
            word.clear();
        };
        for (const char* p = text; *p;) {
            const auto c = static_cast<unsigned char>(*p);
            if (isSpace(c)) {
                flush();
                const char space[2] = {*p, 0};
                on_space(space);
                ++p;
                continue;
            }
            size_t n = charBytes(c);
            // Shortens a character cut off by the end of the text, so the scan cannot step over
            // the terminating zero.
            for (size_t i = 1; i < n; ++i)
                if (!p[i]) n = i;
            const std::string_view ch(p, n);
            if (breaksAnywhere(ch)) {
                flush();
                word.assign(ch);
                flush();
            } else {
                word.append(ch);
            }
            p += n;
        }
        flush();
    }

    // ---- pictures, boxes and borders ----
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) override {
        // Resolved the same way as in imageOf(), so the address listed here is the key under which
        // the picture is later looked up. Each address is listed once, in the order of first use.
        const std::string url = WebPage::resolve(baseurl && *baseurl ? baseurl : _page._url, src ? src : "");
        if (url.empty()) return;
        auto& list = _page._pictureUrls;
        if (std::find(list.begin(), list.end(), url) == list.end()) list.push_back(url);
    }
    // A picture not handed in yet measures 0 by 0, so the layout gives it its natural size only in
    // a draw() after setPicture().
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override {
        const Image* image = imageOf(src, baseurl);
        sz.width = image ? image->getWidth() : 0;
        sz.height = image ? image->getHeight() : 0;
    }
    void draw_background(litehtml::uint_ptr, const litehtml::background_paint& bg) override {
        if (!_target) return;
        // The root's background covers the whole page, including the part added to reach
        // minHeight.
        const litehtml::position& box = bg.is_root ? litehtml::position(0, 0, _width, static_cast<int>(_height)) : bg.clip_box;
        if (bg.color.alpha > 0) fill(box.x, box.y, box.width, box.height, colourOf(bg.color));
        if (bg.image.empty()) return;
        const Image* image = imageOf(bg.image.c_str(), bg.baseurl.c_str());
        if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) return;
        auto sprite = ImageSprite::createWithImage(core::RefPtr<Image>(const_cast<Image*>(image)));
        if (!sprite) return;
        const double w = bg.image_size.width > 0 ? bg.image_size.width : image->getWidth();
        const double h = bg.image_size.height > 0 ? bg.image_size.height : image->getHeight();
        sprite->setAnchorPoint({0, 0});
        // Stretches the picture to the size the layout asks for: 200 pixels shown at 100 give a
        // scale of 0.5.
        sprite->setScaleX(w / image->getWidth());
        sprite->setScaleY(h / image->getHeight());
        sprite->setPosition(bg.origin_box.x, _height - bg.origin_box.y - h);
        sprite->setName("picture");
        _target->addChild(sprite);
    }
    // Draws each visible side as a solid rectangle inside the box. The left and right sides run
    // the full height and come last, so they take the corners.
    void draw_borders(litehtml::uint_ptr, const litehtml::borders& b, const litehtml::position& p, bool) override {
        auto side = [&](const litehtml::border& s, int x, int y, int w, int h) {
            if (s.width <= 0 || s.style == litehtml::border_style_none || s.style == litehtml::border_style_hidden) return;
            fill(x, y, w, h, colourOf(s.color));
        };
        side(b.top, p.x, p.y, p.width, b.top.width);
        side(b.bottom, p.x, p.bottom() - b.bottom.width, p.width, b.bottom.width);
        side(b.left, p.x, p.y, b.left.width, p.height);
        side(b.right, p.right() - b.right.width, p.y, b.right.width, p.height);
    }
    // Disc, circle and square are all drawn as a filled rectangle; the other kinds become the
    // index with a dot. The number ends at the marker's right edge, so 9. and 10. line up at the
    // dot.
    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker) override {
        using T = litehtml::list_style_type;
        const litehtml::position& p = marker.pos;
        if (marker.marker_type == T::list_style_type_none) return;
        if (marker.marker_type == T::list_style_type_disc || marker.marker_type == T::list_style_type_circle ||
            marker.marker_type == T::list_style_type_square) {
            fill(p.x, p.y, p.width, p.height, colourOf(marker.color));
            return;
        }
        const std::string number = std::to_string(marker.index) + ".";
        const int w = text_width(number.c_str(), marker.font);
        const Font& f = fontOf(marker.font);
        addRun(number, marker.font, colourOf(marker.color), p.right() - w, p.bottom() - f.height, w);
    }

    // ---- the page's place ----
    void set_caption(const litehtml::tchar_t* caption) override { _page._title = caption ? caption : ""; }
    void set_base_url(const litehtml::tchar_t*) override {}
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
    void set_cursor(const litehtml::tchar_t*) override {}
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override {
        // Works byte by byte: in the default C locale only ASCII letters change and multi-byte
        // characters stay intact. Other transforms leave the text as it is.
        if (tt == litehtml::text_transform_uppercase)
            for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        else if (tt == litehtml::text_transform_lowercase)
            text = lowerCase(text);
    }
    // Style sheets of other files are not fetched: a page carries its own styles.
    void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
    void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
    void del_clip() override {}
    void get_client_rect(litehtml::position& client) const override {
        client = litehtml::position(0, 0, _width, _clientHeight);
    }
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                      const std::shared_ptr<litehtml::document>&) override {
        // A null result makes litehtml create its own element for the tag.
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override {
        media.type = litehtml::media_type_screen;
        media.width = media.device_width = _width;
        media.height = media.device_height = _clientHeight;
        media.color = 8;
        media.monochrome = 0;
        media.color_index = 256;
        media.resolution = 96;
    }
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
        language = _t("zh");
        culture = _t("CN");
    }

private:
    struct Font {
        double size = 22;
        int height = 26;
        bool underline = false;
    };
    // Pieces of text drawn one after the other on one line become one text node.
    struct Run {
        std::string text;
        litehtml::uint_ptr font;
        Color4B color;
        int x, y, width;
    };

    const Font& fontOf(litehtml::uint_ptr font) const {
        static const Font fallback;
        // Handles 0 and those past the end get default metrics instead of reading outside the
        // list.
        return font >= 1 && font <= _fonts.size() ? _fonts[font - 1] : fallback;
    }
    const Image* imageOf(const char* src, const char* baseurl) const {
        const std::string url = WebPage::resolve(baseurl && *baseurl ? baseurl : _page._url, src ? src : "");
        auto it = _page._images.find(url);
        return it == _page._images.end() ? nullptr : it->second.get();
    }

    // Collects text instead of drawing it, so words of one line, font and colour share a node. It
    // joins only to the last run, which keeps the drawing order.
    void addRun(const std::string& text, litehtml::uint_ptr font, Color4B color, int x, int y, int width) {
        if (!_target || text.empty()) return;
        if (!_runs.empty()) {
            Run& last = _runs.back();
            // With a last run at 10 and 40 wide, text at 56 leaves a gap of 6. At font size 22
            // that is within the limit, so it joins with a space; a gap of 30 would start a new
            // run. An overlap of one pixel is allowed, and a gap of up to 1 joins without a space.
            const int gap = x - (last.x + last.width);
            const int space = std::max(2, static_cast<int>(fontOf(font).size));
            if (last.y == y && last.font == font && last.color.r == color.r && last.color.g == color.g &&
                last.color.b == color.b && last.color.a == color.a && gap >= -1 && gap <= space) {
                if (gap > 1) last.text += ' ';
                last.text += text;
                // Measured from the run's start to the new right edge, so the gap is included and
                // an underline passes through it.
                last.width = x + width - last.x;
                return;
            }
        }
        _runs.push_back({text, font, color, x, y, width});
    }

    // Turns the waiting runs into text nodes and records their text for WebPage::text(). It uses
    // _target unchecked, which holds because addRun() takes nothing while there is no target.
    void flushRuns() {
        std::vector<Run> runs;
        runs.swap(_runs);
        for (const Run& r : runs) {
            const Font& f = fontOf(r.font);
            auto text = Text::create(r.text, "", f.size);
            text->setTextColor(r.color);
            text->setAnchorPoint({0, 0});
            text->setPosition(r.x, _height - r.y - f.height);
            _target->addChild(text);
            // Uses box() and not fill(), as fill() would come back into this method. At y 100 with
            // a height of 26 the line lies at 124, one pixel thick.
            if (f.underline) box(r.x, r.y + f.height - 2, r.width, 1, r.color);
            _page._lines.push_back(r.text);
        }
    }

    void fill(int x, int y, int w, int h, Color4B color) {
        flushRuns();  // what is drawn later lies on top
        box(x, y, w, h, color);
    }

    void box(int x, int y, int w, int h, Color4B color) {
        if (!_target || w <= 0 || h <= 0 || color.a == 0) return;
        auto box = LayerColor::create(color, w, h);
        // Flips to the box's bottom edge: on a page 400 high, a box at y 10 and 30 high is placed
        // at 360.
        box->setPosition(x, _height - y - h);
        _target->addChild(box);
    }

    WebPage& _page;
    litehtml::context _context;
    std::vector<Font> _fonts;
    std::vector<Run> _runs;
    Node* _target = nullptr;
    int _width = 1, _clientHeight = 1;
    double _height = 0;

public:
    // Last: the document's elements call back into the members above while they go.
    litehtml::document::ptr _document;
};

WebPage::WebPage(const std::string& html, std::string url)
    : _url(std::move(url)), _container(std::make_unique<Container>(*this)) {
    // Parses in the body, when all members of the page are constructed, since the callbacks
    // already write the title and picture addresses into them.
    _container->parse(html);
}

WebPage::~WebPage() {
    // Lets the document go while the container and the page are still whole, because its elements
    // may call back into both.
    if (_container) _container->_document.reset();
}

void WebPage::setPicture(const std::string& url, core::RefPtr<Image> image) {
    // The address must be the resolved one from the page's picture list. A null image is ignored
    // and does not erase an earlier one.
    if (image) _images[url] = std::move(image);
}

// Can be called again, for instance at a new width or once pictures have arrived: it starts the
// lines and links afresh and returns a new node. Links go on after the page content, so their
// areas lie above it.
core::RefPtr<Node> WebPage::draw(double width, double minHeight, const LinkHandler& onLink) {
    _lines.clear();
    _links.clear();
    auto node = _container->draw(width, minHeight);
    _container->findLinks([&](const std::string& href, const litehtml::position& b) {
        const std::string url = resolve(_url, href);
        // Drops links that lead nowhere else, such as one to a part of the same page, and boxes
        // with no area to touch.
        if (url.empty() || b.width <= 0 || b.height <= 0) return;
        _links.push_back({url, Rect(b.x, b.y, b.width, b.height)});
    });
    const double height = node->getContentSize().height;
    for (const Link& link : _links) {
        auto area = Layout::create();
        area->setName("link");
        area->setContentSize(link.box.size);
        area->setPosition(link.box.origin.x, height - link.box.origin.y - link.box.size.height);
        area->setTouchEnabled(true);
        // Lets a touch on a link reach other listeners as well, so a view around the page can
        // still scroll.
        area->setSwallowTouches(false);
        // Holds its own copies of the handler and the address, since the node can outlive this
        // call and the next draw() clears _links.
        area->addClickEventListener([onLink, url = link.url](core::Ref*) {
            if (onLink) onLink(url);
        });
        node->addChild(area);
    }
    return node;
}

// Joins the runs of the last draw() in drawing order with a line break between them; before the
// first draw it is empty.
std::string WebPage::text() const {
    std::string out;
    for (const auto& line : _lines) {
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

// Turns a reference found in the page into a full address. An empty result means there is nothing
// to load or open: the reference is blank or just a fragment, or it is relative and the base has
// no scheme.
std::string WebPage::resolve(const std::string& base, const std::string& ref) {
    std::string r = ref;
    while (!r.empty() && isSpace(static_cast<unsigned char>(r.front()))) r.erase(r.begin());
    while (!r.empty() && isSpace(static_cast<unsigned char>(r.back()))) r.pop_back();
    if (r.empty() || r.front() == '#') return {};
    // An address with its own scheme stands as it is.
    const size_t colon = r.find(':');
    // The colon marks a scheme only if no slash, question mark or hash comes before it: "mailto:x"
    // has one, "a/b:c" does not.
    if (colon != std::string::npos && r.find_first_of("/?#") > colon) {
        bool scheme = colon > 0;
        for (size_t i = 0; i < colon; ++i)
            if (!std::isalnum(static_cast<unsigned char>(r[i])) && r[i] != '+' && r[i] != '-' && r[i] != '.') scheme = false;
        if (scheme) return r.substr(0, r.find('#'));
    }
    const size_t schemeEnd = base.find("://");
    if (schemeEnd == std::string::npos) return {};
    const size_t pathStart = base.find_first_of("/?#", schemeEnd + 3);
    const std::string origin = base.substr(0, pathStart);
    std::string path = pathStart == std::string::npos ? "/" : base.substr(pathStart);
    // Cuts the query off before the last slash is looked for, as a query may hold slashes too. A
    // base with nothing but a query after its host ends up with the path "/".
    path = path.substr(0, path.find_first_of("?#"));
    if (path.empty() || path.front() != '/') path = "/" + path;
    r = r.substr(0, r.find('#'));
    if (r.empty()) return base.substr(0, base.find('#'));
    // Keeps the base's scheme with its colon, as a reference starting with two slashes brings its
    // own host.
    if (r.rfind("//", 0) == 0) return base.substr(0, schemeEnd + 1) + r;
    if (r.front() == '/') return origin + r;
    if (r.front() == '?') return origin + path + r;
    // Replaces what follows the last slash: path "/c/d.html" with "e.png" gives "/c/e.png".
    return origin + path.substr(0, path.rfind('/') + 1) + r;
}

}  // namespace engine::ui
