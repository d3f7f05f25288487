/*
 * Turns markup or single elements into positioned runs of text and images. createWithXML() parses
 * the markup, walk() converts its nodes to elements with the style in force, and formatText()
 * breaks the elements into lines and fills _runs. Changes to the element list or to the sizing
 * mode lay everything out again, so _runs is derived data and _elements is the source. The
 * _formatting flag keeps a layout from starting inside another one.
 */
#include "engine/ui/RichText.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>

#include "core/Log.h"
#include "engine/scene/ImageSizes.h"
#include "engine/scene/TextMetrics.h"

namespace engine::ui {

core::RefPtr<RichElementText> RichElementText::create(int tag, const Color3B& color, uint8_t opacity,
                                                      const std::string& text, const std::string& fontName,
                                                      double fontSize) {
    return core::make<RichElementText>(tag, color, opacity, text, fontName, fontSize);
}

core::RefPtr<RichElementImage> RichElementImage::create(int tag, const Color3B& color, uint8_t opacity,
                                                        const std::string& filePath) {
    return core::make<RichElementImage>(tag, color, opacity, filePath);
}

core::RefPtr<RichElementNewLine> RichElementNewLine::create(int tag, const Color3B& color, uint8_t opacity) {
    return core::make<RichElementNewLine>(tag, color, opacity);
}

namespace {

// Copied at each font element, so a change made there ends with that element.
struct Style {
    Color3B color;
    double size;
    std::string face;
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB"; anything else keeps the colour around it.
bool parseColor(std::string_view text, Color3B& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    int v[6];
    // All six digits are checked before out is written, so a bad colour leaves the caller's value
    // untouched.
    for (int i = 0; i < 6; ++i)
        if ((v[i] = hexDigit(text[static_cast<size_t>(i) + 1])) < 0) return false;
    // Two digits make one channel: "#FF8000" gives 15 * 16 + 15 = 255, 8 * 16 + 0 = 128 and 0.
    out = Color3B(static_cast<uint8_t>(v[0] * 16 + v[1]), static_cast<uint8_t>(v[2] * 16 + v[3]),
                  static_cast<uint8_t>(v[4] * 16 + v[5]));
    return true;
}

// A positive number, or nothing (the size around it stays).
bool parseSize(const char* text, double& out) {
    char* end = nullptr;
    double v = std::strtod(text, &end);
    while (end && *end == ' ') ++end;
    // Trailing blanks are accepted but other leftovers are not: "18 " gives 18, "18px" is refused.
    // The form !(v > 0) also refuses NaN, and an empty string fails because nothing was read.
    if (end == text || !end || *end != '\0' || !(v > 0) || v > 1000) return false;
    out = v;
    return true;
}

// Goes through the tree depth first, so elements are added in reading order. Each push also lays
// out the text gathered so far.
void walk(const pugi::xml_node& parent, const Style& style, RichText& out) {
    for (pugi::xml_node node : parent.children()) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            out.pushBackElement(RichElementText::create(0, style.color, 255, node.value(), style.face, style.size));
            continue;
        }
        // Comments and other nodes that are neither text nor elements show nothing.
        if (node.type() != pugi::node_element) continue;
        std::string_view name = node.name();
        if (name == "font") {
            Style inner = style;
            if (auto a = node.attribute("color")) parseColor(a.value(), inner.color);
            if (auto a = node.attribute("size")) parseSize(a.value(), inner.size);
            if (auto a = node.attribute("face")) inner.face = a.value();
            walk(node, inner, out);
        } else if (name == "img") {
            auto image = RichElementImage::create(0, style.color, 255, node.attribute("src").value());
            double v = 0;
            // A missing or unusable attribute leaves the image's width unset, and formatText()
            // then takes it from the file.
            if (parseSize(node.attribute("width").value(), v)) image->setWidth(v);
            if (parseSize(node.attribute("height").value(), v)) image->setHeight(v);
            out.pushBackElement(image);
        } else if (name == "br") {
            out.pushBackElement(RichElementNewLine::create(0, style.color, 255));
        } else {
            // Another element: its text shows in the surrounding style.
            walk(node, style, out);
        }
    }
}

size_t utf8Length(unsigned char lead) {
    // The lead byte tells the length: 0xE2 starts with the bits 1110 and gives 3. A stray
    // continuation byte counts as 1, so the caller still moves forward.
    return lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
}

}  // namespace

core::RefPtr<RichText> RichText::create() { return core::make<RichText>(); }

core::RefPtr<RichText> RichText::createWithXML(std::string_view markup, const Defaults& defaults) {
    // The wrapper gives the markup the single root element that XML needs, so it may hold bare
    // text or several elements side by side.
    std::string wrapped = "<root>" + std::string(markup) + "</root>";
    pugi::xml_document doc;
    // Blanks around texts are part of what is shown (" %s " pads a message).
    auto result = doc.load_buffer(wrapped.data(), wrapped.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!result) {
        // The offset counts from the wrapped string, so it includes the 6 characters of the
        // opening root tag. Callers must expect null for malformed markup.
        GC_WARN("RichText: markup not well formed ({} at {})", result.description(), result.offset);
        return nullptr;
    }
    auto text = create();
    walk(doc.child("root"), Style{defaults.color, defaults.fontSize, defaults.fontName}, *text);
    text->formatText();
    return text;
}

std::string RichText::escapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Works byte by byte; the bytes of multi-byte UTF-8 characters match no case and pass
    // unchanged.
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

// Starts without a fixed width, so lines break only at explicit breaks until
// ignoreContentAdaptWithSize(false) is called.
RichText::RichText() { _ignoreSize = true; }

void RichText::pushBackElement(const core::RefPtr<RichElement>& element) {
    if (!element) return;
    _elements.push_back(element);
    formatText();
}

void RichText::insertElement(const core::RefPtr<RichElement>& element, int index) {
    if (!element) return;
    // A negative index inserts at the front, one past the end appends.
    size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), _elements.size());
    _elements.insert(_elements.begin() + static_cast<long>(at), element);
    formatText();
}

void RichText::removeElement(int index) {
    if (index < 0 || static_cast<size_t>(index) >= _elements.size()) return;
    _elements.erase(_elements.begin() + index);
    formatText();
}

void RichText::ignoreContentAdaptWithSize(bool ignore) {
    _ignoreSize = ignore;
    formatText();
}

void RichText::onSizeChanged() {
    // A new fixed width wraps the runs anew.
    if (!_ignoreSize && !_formatting) formatText();
}

// Images add nothing, and wrapping leaves no trace: only explicit breaks appear as line feeds.
std::string RichText::getVisibleText() const {
    std::string out;
    for (const auto& e : _elements) {
        if (e->getType() == RichElement::Type::TEXT) out += static_cast<const RichElementText&>(*e).getText();
        else if (e->getType() == RichElement::Type::NEWLINE) out += '\n';
    }
    return out;
}

void RichText::formatText() {
    if (_formatting) return;
    _formatting = true;
    // Zero means no wrapping.
    const double wrap = _ignoreSize ? 0 : _customSize.width;

    struct Line {
        std::vector<Run> runs;
        double width = 0, height = 0;
    };
    std::vector<Line> lines(1);
    double lastLineHeight = TextMetrics::measure("", "", 12).height;
    auto newLine = [&] {
        // An empty line has no run to give it height, so it takes that of the line last written
        // to.
        if (lines.back().height <= 0) lines.back().height = lastLineHeight;
        lines.emplace_back();
    };
    // Appends a run to the right end of the current line. Only x is set here, as y depends on the
    // heights of all lines.
    auto place = [&](Run run) {
        Line& line = lines.back();
        run.box.origin.x = line.width;
        line.width += run.box.size.width;
        line.height = std::max(line.height, run.box.size.height);
        lastLineHeight = line.height;
        line.runs.push_back(std::move(run));
    };

    for (const auto& e : _elements) {
        Run base;
        base.type = e->getType();
        base.color = e->getColor();
        base.opacity = e->getOpacity();
        if (e->getType() == RichElement::Type::NEWLINE) {
            newLine();
        } else if (e->getType() == RichElement::Type::IMAGE) {
            const auto& img = static_cast<const RichElementImage&>(*e);
            Size own = ImageSizes::sizeOf(img.getFilePath()).value_or(Size());
            double w = img.getWidth() > 0 ? img.getWidth() : own.width;
            double h = img.getHeight() > 0 ? img.getHeight() : own.height;
            // An image that does not fit moves to a new line, but on an empty line it stays even
            // if wider than the limit.
            if (wrap > 0 && lines.back().width > 0 && lines.back().width + w > wrap) newLine();
            base.filePath = img.getFilePath();
            base.box.size = {w, h};
            place(std::move(base));
        } else {
            const auto& t = static_cast<const RichElementText&>(*e);
            base.fontName = t.getFontName();
            base.fontSize = t.getFontSize();
            const std::string& text = t.getText();
            const double height = TextMetrics::measure("", t.getFontName(), t.getFontSize()).height;
            auto flush = [&](std::string& piece, double width) {
                if (piece.empty()) return;
                Run r = base;
                r.text = std::move(piece);
                r.box.size = {width, height};
                place(std::move(r));
                // A moved-from string has no guaranteed content, so it is emptied explicitly. The
                // width is reset by the caller.
                piece.clear();
            };
            std::string piece;
            double pieceWidth = 0;
            for (size_t i = 0; i < text.size();) {
                // Capped at the bytes left, so a character cut off at the end of the text is not
                // read past.
                size_t n = std::min(utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
                std::string ch = text.substr(i, n);
                i += n;
                if (ch == "\n") {
                    flush(piece, pieceWidth);
                    pieceWidth = 0;
                    // A blank line inside a text gets the height of that text's own font.
                    if (lines.back().height <= 0) lines.back().height = height;
                    newLine();
                    continue;
                }
                double w = TextMetrics::measure(ch, t.getFontName(), t.getFontSize()).width;
                // Wraps between characters, not words. With a limit of 100, 60 already placed, 35
                // pending and a character of 10, the sum 105 is too wide, so the pending piece is
                // flushed and the character opens the next line. The last condition lets a
                // character wider than the limit stand alone on a line.
                if (wrap > 0 && lines.back().width + pieceWidth + w > wrap && lines.back().width + pieceWidth > 0) {
                    flush(piece, pieceWidth);
                    pieceWidth = 0;
                    newLine();
                }
                piece += ch;
                pieceWidth += w;
            }
            if (piece.empty() && text.empty()) continue;
            flush(piece, pieceWidth);
        }
    }

    double width = 0, height = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        width = std::max(width, lines[i].width);
        height += lines[i].height + (i > 0 ? _verticalSpace : 0);
    }
    if (_elements.empty()) height = 0;
    // Must be set before the update below, as the content size read for placing the lines may come
    // from it.
    _laidOut = {width, height};
    updateContentSizeFromRenderer();

    // Top line first; each run sits on its line's bottom.
    const double top = _ignoreSize ? height : getContentSize().height;
    _runs.clear();
    // Lines of 20 and 30 with a space of 5 make 55: the first sits at y 35, the second at 0. With
    // a fixed height of 100 they sit at 80 and 45, leaving the spare room below.
    double y = top;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) y -= _verticalSpace;
        y -= lines[i].height;
        for (auto& r : lines[i].runs) {
            r.box.origin.y = y;
            _runs.push_back(std::move(r));
        }
    }
    _formatting = false;
}

// Expects another RichText. The runs are not copied but laid out anew for this widget's own size.
void RichText::copySpecialProperties(const Widget& from) {
    const auto& r = static_cast<const RichText&>(from);
    _elements = r._elements;  // the elements are shared, as a copy shows the same runs
    _verticalSpace = r._verticalSpace;
    formatText();
}

}  // namespace engine::ui
