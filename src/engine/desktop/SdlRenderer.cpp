/*
 * Paints a scene tree through SDL. A walk turns the visible nodes into a flat list of commands
 * holding transform, clip and opacity; the list is sorted by global z-order, and each command is
 * drawn according to its node's type, mostly ending in one textured or filled rectangle. Node
 * space has y up and the window has y down; toPixels makes the change. Pictures, fonts and
 * rasterised texts are cached, and the size queries use the same caches. The SDL renderer must
 * outlive this object, which owns textures made on it.
 */
#include "engine/desktop/SdlRenderer.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <tuple>

#include "core/Log.h"
#include "engine/cache/ImageHeader.h"
#include "engine/desktop/SdlImageLibrary.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/image/Image.h"
#include "engine/image/ImageSprite.h"
#include "engine/image/PngPixels.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextMetrics.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/cache/BitmapFont.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"

namespace engine {

namespace {

// Counted in entries, not bytes. When a frame ends with more than this, draw throws the whole text
// cache away.
constexpr size_t kTextCacheLimit = 1024;
constexpr double kPlaceholderFontSize = 14;
// Texts are rasterised at most this many pixels high (a bad size from data must not exhaust memory).
constexpr int kLargestFontPixels = 400;
// A slider knob drawn without its picture: an amber square a little taller than the bar.
constexpr double kSliderKnobScale = 1.4;
constexpr Color3B kSliderKnob{255, 190, 40};

// Multiplies two alphas as fractions of 255, rounded to nearest: 128 and 128 give (16384 + 127) /
// 255 = 64. A factor of 255 changes nothing and 0 gives 0.
uint8_t mulAlpha(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// A name without a slash comes back whole.
std::string baseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The share of the free space that goes before the text. Vertically BOTTOM is 0, not TOP, because
// y grows upwards in a node.
double alignOf(TextHAlignment a) { return a == TextHAlignment::LEFT ? 0 : a == TextHAlignment::CENTER ? 0.5 : 1; }
double alignOf(TextVAlignment a) { return a == TextVAlignment::BOTTOM ? 0 : a == TextVAlignment::CENTER ? 0.5 : 1; }

// A password field shows one star a character.
std::string masked(const std::string& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a letter stored in two
    // bytes, such as C3 A9, gives one star and not two.
    std::string out;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) out += '*';
    return out;
}

// Where a 32-bit texture format keeps each channel.
PngPixels::Layout layoutOf(Uint32 format) {
    // A channel mask becomes the number of its lowest bit: 0x00FF0000 gives 16. A channel the
    // format lacks has mask 0 and gives -1, where counting zeros would say 32.
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &a);
    auto shift = [](Uint32 mask) { return mask ? std::countr_zero(mask) : -1; };
    return {shift(r), shift(g), shift(b), shift(a)};
}

// A format of four bytes a pixel with no alpha, as a frame without transparency has.
bool isOpaque8888(Uint32 format) { return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_BGR888; }

}  // namespace

// Orders by text, then size, then wrap width, so the same words at another size or width are an
// entry of their own.
bool SdlRenderer::TextKey::operator<(const TextKey& o) const {
    return std::tie(text, pixelSize, wrapPixels) < std::tie(o.text, o.pixelSize, o.wrapPixels);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Director& director) : _renderer(renderer), _director(director) {
    if (!TTF_WasInit() && TTF_Init() != 0) GC_ERROR("desktop: the font library did not start: {}", TTF_GetError());
    // The font file is mapped once and each size is opened over the same bytes. The length is held
    // to INT32_MAX because openFont passes it on as an int. If any step fails, openFont goes to
    // the file by its path.
    if (int fd = ::open(kFontFile, O_RDONLY | O_CLOEXEC); fd >= 0) {
        struct stat st{};
        if (::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= INT32_MAX) {
            void* at = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (at != MAP_FAILED) {
                // The mapping outlives the descriptor, which is closed below in either case.
                _fontData = at;
                _fontBytes = static_cast<size_t>(st.st_size);
            }
        }
        ::close(fd);
    }
    // The probe is the first size a label asks for, so it is kept.
    if (TTF_Font* probe = openFont(20)) {
        _fonts.emplace(20, probe);
        _fontOk = true;
    } else {
        GC_ERROR("desktop: no font at {} ({}); texts are not drawn", kFontFile, TTF_GetError());
    }
    // Fills and lines without a texture take the renderer's own blend mode, which SDL starts as
    // none; without this their alpha would have no effect.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // Only the software renderer gets pictures decoded straight into a locked texture;
    // pictureTexture picks its way of loading by this.
    _lockedPictures = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (SDL_Window* window = SDL_RenderGetWindow(_renderer); window && isOpaque8888(SDL_GetWindowPixelFormat(window)))
        _opaqueFormat = SDL_GetWindowPixelFormat(window);
    // Unset, empty or "0" leaves the names off; any other value turns them on.
    const char* labels = SDL_getenv(kLabelPlaceholdersVariable);
    _labelPlaceholders = labels && *labels && std::string(labels) != "0";
}

// Textures go while the SDL renderer still exists. Fonts are closed before the mapping they read
// from is released, and before the font library is shut down.
SdlRenderer::~SdlRenderer() {
    for (auto& [key, t] : _texts) SDL_DestroyTexture(t.texture);
    for (auto& [image, t] : _images) SDL_DestroyTexture(t.texture);
    for (auto& [file, t] : _textures)
        if (t) SDL_DestroyTexture(t);
    for (auto& [size, f] : _fonts)
        if (f) TTF_CloseFont(f);
    if (_fontData) ::munmap(_fontData, _fontBytes);
    if (TTF_WasInit()) TTF_Quit();
}

// Window pixels per design unit. It falls back to 1 when the director has no positive scale yet,
// so callers may divide by it.
double SdlRenderer::pixelScale() const { return _director.getScaleY() > 0 ? _director.getScaleY() : 1; }

// Takes a point in a node's own space through its world transform to design space, and from there
// to window pixels with y down.
SDL_FPoint SdlRenderer::toPixels(const AffineTransform& world, double x, double y) const {
    Vec2 p = _director.convertToUI(world.apply({x, y}));
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

// ---- the tree ----

void SdlRenderer::draw(Node* root) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    // With no scene the frame is plain black; a requested record stays pending and the caches do
    // not age.
    if (!root) return;
    std::vector<Command> commands;
    // Both counters start again each frame, so the placeholder count read after a draw is that
    // frame's alone.
    _order = 0;
    _placeholders = 0;
    collect(root, AffineTransform::identity(), Clip{}, commands);
    // The tree's order, except that a higher global z-order draws later.
    std::stable_sort(commands.begin(), commands.end(),
                     [](const Command& a, const Command& b) { return a.globalZ < b.globalZ; });
    // The record is filled from the sorted list, so its nodes stand in the order they are painted
    // and not in tree order.
    if (_record) {
        *_record = FrameRecord();
        SDL_GetRendererOutputSize(_renderer, &_record->width, &_record->height);
        _record->nodes.reserve(commands.size());
    }
    for (const auto& c : commands) {
        if (_record) {
            const Size& s = c.node->getContentSize();
            FrameRecord::Drawn d;
            d.node = c.node;
            d.box = pixelBox(c.world, {0, 0, s.width, s.height});
            if (c.clip.on) d.clip = FrameRecord::Box{c.clip.rect.x, c.clip.rect.y, c.clip.rect.w, c.clip.rect.h};
            d.clipBy = c.clip.by;
            // Taken after the entry is in place. The drawing primitives report into this entry
            // until the next command replaces it.
            _recording = &_record->nodes.emplace_back(std::move(d));
        }
        drawNode(c);
    }
    // A record covers one frame. Clearing both pointers keeps the next draw from writing into an
    // object the caller may have let go.
    _recording = nullptr;
    _record = nullptr;
    SDL_RenderSetClipRect(_renderer, nullptr);
    ++_frame;
    for (auto it = _images.begin(); it != _images.end();) {
        // An image last drawn when the counter stood at 10 is dropped once the counter reaches
        // 131. Dropping the entry also lets go of the image it held.
        if (_frame - it->second.lastFrame > 120) {
            SDL_DestroyTexture(it->second.texture);
            it = _images.erase(it);
        } else {
            ++it;
        }
    }
    // Emptied only after the last command, because textTexture hands out pointers into this cache
    // while drawing.
    if (_texts.size() > kTextCacheLimit) {
        for (auto& [key, t] : _texts) SDL_DestroyTexture(t.texture);
        _texts.clear();
    }
}

// Walks depth first and appends commands in painting order. An invisible node takes its whole
// subtree with it. The children are expected in ascending local z-order, since the loop over the
// negative ones stops at the first that is not.
void SdlRenderer::collect(const Node* node, const AffineTransform& parent, Clip clip, std::vector<Command>& out) {
    if (!node->isVisible()) return;
    const AffineTransform world = parent * node->getNodeToParentTransform();
    // The node's own command carries the clip from outside. The clip it sets itself holds only for
    // what lies inside it.
    Command self{node->getGlobalZOrder(), _order++, clip, node, world, node->getDisplayedOpacity()};

    Clip inner = clip;
    auto* panel = dynamic_cast<const ui::Layout*>(node);
    if (panel && panel->isClippingEnabled()) {
        const Size& s = node->getContentSize();
        inner = narrow(clip, world, {0, 0, s.width, s.height});
        // The clip made by narrow does not take over an owner, so it is named here. With nested
        // clips this is the innermost node, although the rectangle is what all of them leave.
        inner.by = node;
    } else if (auto* clipper = dynamic_cast<const ClippingNode*>(node)) {
        // The stencil's rectangle clips; an inverted stencil (a hole) is not
        // expressible as a rectangle, so its children are drawn whole.
        const Node* stencil = clipper->getStencil();
        // The stencil is not a child of the walk, so its own transform is put on top of the
        // clipper's by hand.
        if (stencil && !clipper->isInverted()) {
            const Size& s = stencil->getContentSize();
            inner = narrow(clip, world * stencil->getNodeToParentTransform(), {0, 0, s.width, s.height});
            inner.by = node;
        }
    }
    if (inner.on && (inner.rect.w <= 0 || inner.rect.h <= 0)) {
        out.push_back(self);  // its own look still shows; nothing inside can
        return;
    }

    // A scroll view lists its content's children as its own; the content
    // container between them carries the scroll offset, so walk through it.
    if (auto* scroll = dynamic_cast<const ui::ScrollView*>(node); scroll && scroll->getInnerContainer()) {
        // The return matters: going on to the child loop would draw the content a second time. The
        // content container goes through the walk like any node, so its visibility and z-order
        // count.
        out.push_back(self);
        collect(scroll->getInnerContainer(), world, inner, out);
        return;
    }
    const auto& children = node->getChildren();
    size_t i = 0;
    // With children at local z -1, 0 and 2, the order is the child at -1, the node itself, then
    // the children at 0 and 2.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collect(children[i].get(), world, inner, out);
    out.push_back(self);
    for (; i < children.size(); ++i) collect(children[i].get(), world, inner, out);
}

// All four corners are needed, as a rotation can bring any of them to the edge. Edges are rounded
// first and subtracted after, so neighbouring boxes meet: 10.4 to 20.6 becomes 10 to 21, a width
// of 11, where rounding the width 10.2 would give 10.
FrameRecord::Box SdlRenderer::pixelBox(const AffineTransform& world, const Rect& r) const {
    const SDL_FPoint a = toPixels(world, r.getMinX(), r.getMinY()), b = toPixels(world, r.getMaxX(), r.getMaxY());
    const SDL_FPoint c = toPixels(world, r.getMaxX(), r.getMinY()), d = toPixels(world, r.getMinX(), r.getMaxY());
    const long x0 = std::lround(std::min({a.x, b.x, c.x, d.x})), x1 = std::lround(std::max({a.x, b.x, c.x, d.x}));
    const long y0 = std::lround(std::min({a.y, b.y, c.y, d.y})), y1 = std::lround(std::max({a.y, b.y, c.y, d.y}));
    return {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
}

// SDL clips to upright rectangles only, so a rotated one clips to its bounding box and lets a
// little more show. Edges are rounded as in pixelBox.
SdlRenderer::Clip SdlRenderer::narrow(const Clip& outer, const AffineTransform& world, const Rect& r) const {
    SDL_FPoint a = toPixels(world, r.getMinX(), r.getMinY()), b = toPixels(world, r.getMaxX(), r.getMaxY());
    SDL_FPoint c = toPixels(world, r.getMaxX(), r.getMinY()), d = toPixels(world, r.getMinX(), r.getMaxY());
    const float minX = std::min({a.x, b.x, c.x, d.x}), maxX = std::max({a.x, b.x, c.x, d.x});
    const float minY = std::min({a.y, b.y, c.y, d.y}), maxY = std::max({a.y, b.y, c.y, d.y});
    SDL_Rect px{static_cast<int>(std::lround(minX)), static_cast<int>(std::lround(minY)),
                static_cast<int>(std::lround(maxX) - std::lround(minX)),
                static_cast<int>(std::lround(maxY) - std::lround(minY))};
    Clip out{true, px};
    // Rectangles that do not meet give a zero size, which collect takes as a sign that nothing
    // inside can show.
    if (outer.on && !SDL_IntersectRect(&outer.rect, &px, &out.rect)) out.rect = {0, 0, 0, 0};
    return out;
}

// The first type that matches draws the node and returns, so a type derived from another one
// tested here has to come before its base. A node of none of these types draws nothing itself,
// though its children have commands of their own.
void SdlRenderer::drawNode(const Command& c) {
    // Set anew for each command, since the sort can put nodes of different clips next to each
    // other.
    if (c.clip.on) SDL_RenderSetClipRect(_renderer, &c.clip.rect);
    else SDL_RenderSetClipRect(_renderer, nullptr);
    const Node& n = *c.node;
    const Size& s = n.getContentSize();
    const Rect box{0, 0, s.width, s.height};
    const Color3B tint = n.getDisplayedColor();
    const uint8_t o = c.opacity;

    if (dynamic_cast<const LayerColor*>(&n)) {
        fillRect(c.world, box, {tint, o});
        return;
    }
    // A skeleton shows the frame of its sheet that its animation is at,
    // across its bounds; one without a sheet is a missing picture.
    if (auto* skeleton = dynamic_cast<const SkeletonNode*>(&n)) {
        Picture p;
        p.file = skeleton->data().sheet.file;
        if (auto part = skeleton->currentSheetFrame()) p.source = *part;
        p.flipX = skeleton->isFlippedX();
        p.flipY = skeleton->isFlippedY();
        // The last argument is only what a placeholder reports: the node's name or, lacking one, a
        // fixed word.
        drawPicture(c.world, box, p, tint, o, n.getName().empty() ? std::string("skeleton") : n.getName());
        return;
    }
    if (auto* particles = dynamic_cast<const ParticleSystem*>(&n)) {
        drawParticles(*particles, c.world, tint, o);
        return;
    }
    if (auto* held = dynamic_cast<const ImageSprite*>(&n)) {
        // Without an image, or when no texture can be made of it, the node stays blank; no
        // placeholder is drawn, as there is no file to name.
        if (held->getImage()) {
            if (SDL_Texture* tex = texture(*held->getImage())) {
                Picture p;
                p.flipX = held->isFlippedX();
                p.flipY = held->isFlippedY();
                quad(tex, c.world, box, {0, 0, double(held->getImage()->getWidth()), double(held->getImage()->getHeight())},
                     held->getImage()->getWidth(), held->getImage()->getHeight(), p, {tint.r, tint.g, tint.b, o});
            }
        }
        return;
    }
    if (auto* sp = dynamic_cast<const Sprite*>(&n)) {
        Picture p;
        p.file = sp->getTextureFile();
        p.source = sp->getTextureRect();
        p.rotated = sp->isTextureRectRotated();
        p.flipX = sp->isFlippedX();
        p.flipY = sp->isFlippedY();
        p.additive = sp->getBlendFunc() == BlendFunc::additive();
        if (auto* nine = dynamic_cast<const Scale9Sprite*>(sp); nine && nine->isScale9Enabled()) {
            p.nineSlice = true;
            p.capInsets = nine->getCapInsets();
        }
        // An empty sprite is a plain holder; one whose picture is unknown shows its name.
        if (!p.file.empty() || !sp->getSpriteFrameName().empty())
            drawPicture(c.world, box, p, tint, o, p.file.empty() ? sp->getSpriteFrameName() : p.file);
        return;
    }
    if (auto* label = dynamic_cast<const Label*>(&n)) {
        // Only these two kinds use the label's text colour. The others start from white, so just
        // the node's tint shows.
        const bool vector = label->getLabelType() == Label::LabelType::TTF ||
                            label->getLabelType() == Label::LabelType::STRING_TEXTURE;
        double size = label->getSystemFontSize();
        if (label->getLabelType() == Label::LabelType::CHARMAP) size = label->getItemHeight();
        // A label without a font size takes its box's height, and 20 when that is zero too, since
        // drawText draws nothing at size 0.
        if (size <= 0) size = s.height > 0 ? s.height : 20;
        Color4B colour = vector ? label->getTextColor() : Color4B{255, 255, 255, 255};
        // Colour times tint: a channel of 200 under a tint of 128 gives 200 * 128 / 255 = 100.
        // Opacity is left out, as drawText applies it.
        colour = {static_cast<uint8_t>(colour.r * tint.r / 255), static_cast<uint8_t>(colour.g * tint.g / 255),
                  static_cast<uint8_t>(colour.b * tint.b / 255), colour.a};
        double ax = alignOf(label->getHorizontalAlignment());
        double ay = alignOf(label->getVerticalAlignment());
        // Wrapping needs a width set on the label; the width drawText then wraps at is the box's.
        bool wrap = label->isWrapEnabled() && (label->getDimensions().width > 0 || label->getMaxLineWidth() > 0);
        const Size shadow = label->getShadowOffset();
        // False means that the character sheet cannot be used, and the string is then drawn with
        // the font below.
        if (label->getLabelType() == Label::LabelType::CHARMAP &&
            drawCharMap(c.world, box, label->getString(), label->getCharMapFile(), label->getItemWidth(),
                        label->getItemHeight(), label->getStartCharMap(), tint, o))
            return;
        drawText(c.world, box, label->getString(), size, colour, o, ax, ay, wrap,
                 {label->getOutlineColor(), label->getOutlineSize(), label->getShadowColor(), {shadow.width, shadow.height}});
        return;
    }
    if (dynamic_cast<const DrawNode*>(&n)) {
        drawShapes(n, c.world, o);
        return;
    }
    if (dynamic_cast<const ProgressTimer*>(&n)) {
        drawProgress(n, c.world, box, o);
        return;
    }
    if (auto* edit = dynamic_cast<const ui::EditBox*>(&n)) {
        if (!edit->getBackground().empty()) {
            Picture p;
            p.file = edit->getBackground();
            p.nineSlice = true;
            drawPicture(c.world, box, p, tint, o, p.file);
        }
        // The placeholder brings its own size and colour, so this one answer picks all three
        // together.
        const bool empty = edit->isShowingPlaceholder();
        std::string shown = edit->getDisplayText();
        if (edit->isEditing()) shown += "|";  // where typing goes
        // Six units stay free on each side: a box 100 wide leaves 88 starting at 6. A box narrower
        // than 12 gives width 0 and not a negative one.
        const Rect inset{box.getMinX() + 6, box.getMinY(), std::max(0.0, box.size.width - 12), box.size.height};
        drawText(c.world, inset, shown, empty ? edit->getPlaceholderFontSize() : edit->getFontSize(),
                 empty ? edit->getPlaceholderFontColor() : edit->getFontColor(), o, 0, 0.5, false);
        return;
    }
    if (auto* b = dynamic_cast<const ui::Button*>(&n)) {
        const std::string& image = b->getCurrentImage();
        // A state without a picture of its own shows the normal one, shaded.
        Color3B shade = tint;
        // The shade replaces the node's tint and is not multiplied with it. The disabled state is
        // tested first and so wins over the pressed one.
        if (!b->isEnabled() && b->getDisabledFile().empty()) shade = {128, 128, 128};
        else if (b->isHighlighted() && b->getPressedFile().empty()) shade = {200, 200, 200};
        // A pressed button with the pressed action grows about its middle.
        AffineTransform world = c.world;
        if (b->isHighlighted() && b->isPressedActionEnabled() && b->isEnabled()) {
            const double k = 1 + b->getZoomScale();
            const double cx = s.width / 2, cy = s.height / 2;
            // Scales about the box's middle: x becomes k * x + cx - k * cx, which leaves cx where
            // it is. With a width of 100 and a zoom of 0.1, the edges 0 and 100 move to -5 and
            // 105.
            world = world * AffineTransform{k, 0, 0, k, cx - k * cx, cy - k * cy};
        }
        if (!image.empty()) {
            Picture p;
            p.file = image;
            p.nineSlice = b->isScale9Enabled();
            // When the button has a title, a placeholder's name goes in the corner, where the
            // title does not cover it.
            drawPicture(world, box, p, shade, o, image, !b->getTitleText().empty());
        }
        if (!b->getTitleText().empty())
            drawText(world, box, b->getTitleText(), b->getTitleFontSize(), {b->getTitleColor(), 255}, o, 0.5, 0.5,
                     false);
        return;
    }
    if (auto* img = dynamic_cast<const ui::ImageView*>(&n)) {
        if (!img->getRenderFile().empty()) {
            Picture p;
            // Pictures from sprite sheets have no file of their own to draw from.
            if (img->getRenderFileType() == ui::TextureResType::LOCAL) p.file = img->getRenderFile();
            p.nineSlice = img->isScale9Enabled();
            p.capInsets = img->getCapInsets();
            drawPicture(c.world, box, p, tint, o, img->getRenderFile());
        }
        return;
    }
    if (auto* cb = dynamic_cast<const ui::CheckBox*>(&n)) {
        if (!cb->getBackgroundFile().empty()) drawImage(c.world, box, cb->getBackgroundFile(), tint, o);
        if (cb->isSelected() && !cb->getCrossFile().empty())
            drawImage(c.world, box, cb->getCrossFile(), tint, o);
        return;
    }
    if (auto* bar = dynamic_cast<const ui::LoadingBar*>(&n)) {
        // The node's rectangle and the picture's source are cut by the same fraction, so the
        // picture is revealed and not squeezed. At 25 percent from the left, a bar 200 wide with a
        // 400 pixel picture shows its first 100 pixels across 50 units; from the other side,
        // pixels 300 to 400 lie at 150 to 200.
        double f = std::clamp(bar->getPercent() / 100.0, 0.0, 1.0);
        Rect part = bar->getDirection() == ui::LoadingBar::Direction::LEFT
                        ? Rect{0, 0, s.width * f, s.height}
                        : Rect{s.width * (1 - f), 0, s.width * f, s.height};
        if (bar->getTextureFile().empty() || f <= 0) return;
        // The bar shows the part of its picture on the side it fills from.
        Picture p;
        p.file = bar->getTextureFile();
        SDL_Texture* tex = texture(p.file);
        int w = 0, h = 0;
        if (tex && SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) == 0)
            p.source = bar->getDirection() == ui::LoadingBar::Direction::LEFT ? Rect{0, 0, w * f, double(h)}
                                                                              : Rect{w * (1 - f), 0, w * f, double(h)};
        drawPicture(c.world, part, p, tint, o, p.file);
        return;
    }
    if (auto* slider = dynamic_cast<const ui::Slider*>(&n)) {
        // A maximum of zero or less counts as an empty slider, which also avoids the division.
        double f = slider->getMaxPercent() > 0 ? std::clamp(double(slider->getPercent()) / slider->getMaxPercent(), 0.0, 1.0) : 0;
        // Each part from its picture when it loads, else drawn plain: the bar, the
        // filled part, and the knob the player drags, centred on the filled end.
        auto loads = [&](const std::string& file) { return !file.empty() && texture(file); };
        if (loads(slider->getBarFile())) drawImage(c.world, box, slider->getBarFile(), tint, o);
        else fillRect(c.world, box, {80, 80, 80, mulAlpha(o, 200)});
        const Rect filled{0, 0, s.width * f, s.height};
        if (loads(slider->getProgressBarFile())) drawImage(c.world, filled, slider->getProgressBarFile(), tint, o);
        else fillRect(c.world, filled, {tint, o});
        const double knob = s.height * kSliderKnobScale;
        // With a bar 200 by 10 at one half, the knob is 14 units square and starts at x = 93 and y
        // = -2, so it stands out 2 units above and below.
        const Rect ball{s.width * f - knob / 2, (s.height - knob) / 2, knob, knob};
        if (loads(slider->getSlidBallFile())) drawImage(c.world, ball, slider->getSlidBallFile(), tint, o);
        else fillRect(c.world, ball, {kSliderKnob, o});
        return;
    }
    if (auto* rich = dynamic_cast<const ui::RichText*>(&n)) {
        for (const auto& run : rich->getRuns()) {
            // Texts pass the run's opacity as the colour's alpha and the node's beside it, and
            // drawText multiplies them. Pictures take a single opacity, so there the product is
            // made here.
            if (run.type == ui::RichElement::Type::TEXT)
                drawText(c.world, run.box, run.text, run.fontSize, {run.color, run.opacity}, o, 0, 0, false);
            else if (run.type == ui::RichElement::Type::IMAGE)
                drawImage(c.world, run.box, run.filePath, run.color, mulAlpha(run.opacity, o));
        }
        return;
    }
    if (auto* t = dynamic_cast<const ui::Text*>(&n)) {
        bool wrap = t->getTextAreaSize().width > 0;
        // The shadow's offset is fixed: 2 units to the right and, as y points up, 2 down.
        drawText(c.world, box, t->getString(), t->getFontSize(), t->getTextColor(), o,
                 alignOf(t->getTextHorizontalAlignment()), alignOf(t->getTextVerticalAlignment()), wrap,
                 {t->getOutlineColor(), t->getOutlineSize(), t->getShadowColor(), {2, -2}});
        return;
    }
    if (auto* f = dynamic_cast<const ui::TextField*>(&n)) {
        // The hint is shown as it is even in a password field; only what was typed is masked.
        if (f->getString().empty())
            drawText(c.world, box, f->getPlaceHolder(), f->getFontSize(), f->getPlaceHolderColor(), o, 0, 0.5, false);
        else
            drawText(c.world, box, f->isPasswordEnabled() ? masked(f->getString()) : f->getString(), f->getFontSize(),
                     f->getTextColor(), o, 0, 0.5, false);
        return;
    }
    if (auto* atlas = dynamic_cast<const ui::TextAtlas*>(&n)) {
        if (drawCharMap(c.world, box, atlas->getString(), atlas->getCharMapFile(), atlas->getItemWidth(),
                        atlas->getItemHeight(), static_cast<unsigned char>(atlas->getStartChar()), tint, o))
            return;
        double size = atlas->getItemHeight() > 0 ? atlas->getItemHeight() : s.height;
        drawText(c.world, box, atlas->getString(), size > 0 ? size : 20, {tint, 255}, o, 0.5, 0.5, false);
        return;
    }
    if (auto* bm = dynamic_cast<const ui::TextBMFont*>(&n)) {
        // The box's height stands in for a font size when the bitmap font cannot be used, with a
        // fifth of it left free.
        if (drawBitmapFont(c.world, box, bm->getString(), bm->getFntFile(), tint, o)) return;
        drawText(c.world, box, bm->getString(), s.height > 0 ? s.height * 0.8 : 20, {tint, 255}, o, 0.5, 0.5, false);
        return;
    }
    if (auto* panel = dynamic_cast<const ui::Layout*>(&n)) {
        // The colour's own opacity is multiplied by the node's, and the background picture is laid
        // over the fill.
        if (panel->getBackGroundColorType() != ui::Layout::BackGroundColorType::NONE)
            fillRect(c.world, box, {panel->getBackGroundColor(), mulAlpha(panel->getBackGroundColorOpacity(), o)});
        if (!panel->getBackGroundImage().empty()) drawImage(c.world, box, panel->getBackGroundImage(), tint, o);
        return;
    }
}

// ---- primitives ----

void SdlRenderer::fillRect(const AffineTransform& world, const Rect& r, Color4B color) {
    // Nothing visible is drawn here, so the return comes before the node is recorded as painted.
    if (color.a == 0 || r.size.width <= 0 || r.size.height <= 0) return;
    if (_recording && !_inText) _recording->painted = true;
    SDL_Color col{color.r, color.g, color.b, color.a};
    SDL_Vertex v[4] = {
        {toPixels(world, r.getMinX(), r.getMinY()), col, {0, 0}},
        {toPixels(world, r.getMaxX(), r.getMinY()), col, {0, 0}},
        {toPixels(world, r.getMaxX(), r.getMaxY()), col, {0, 0}},
        {toPixels(world, r.getMinX(), r.getMaxY()), col, {0, 0}},
    };
    // Two triangles that share the diagonal from corner 0 to corner 2. Triangles are used because
    // the transform may turn the rectangle, which a plain SDL rectangle cannot follow.
    const int idx[6] = {0, 1, 2, 2, 3, 0};
    SDL_RenderGeometry(_renderer, nullptr, v, 4, idx, 6);
}

void SdlRenderer::outlineRect(const AffineTransform& world, const Rect& r, Color4B color) {
    // The fifth point repeats the first, which closes the frame.
    SDL_FPoint p[5] = {toPixels(world, r.getMinX(), r.getMinY()), toPixels(world, r.getMaxX(), r.getMinY()),
                       toPixels(world, r.getMaxX(), r.getMaxY()), toPixels(world, r.getMinX(), r.getMaxY()),
                       toPixels(world, r.getMinX(), r.getMinY())};
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderDrawLinesF(_renderer, p, 5);
}

void SdlRenderer::drawImage(const AffineTransform& world, const Rect& r, const std::string& file, Color3B tint,
                            uint8_t opacity) {
    Picture p;
    p.file = file;
    drawPicture(world, r, p, tint, opacity, file);
}

// Draws a file's picture, or part of it, across a rectangle in node space. A picture that cannot
// be had becomes a placeholder carrying the label. With no area or no opacity nothing is drawn,
// not even the placeholder, and the file is not loaded.
void SdlRenderer::drawPicture(const AffineTransform& world, const Rect& r, const Picture& p, Color3B tint,
                              uint8_t opacity, const std::string& label, bool labelCorner) {
    if (r.size.width <= 0 || r.size.height <= 0 || opacity == 0) return;
    SDL_Texture* tex = p.file.empty() ? nullptr : texture(p.file);
    int texW = 0, texH = 0;
    if (tex && SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH) != 0) tex = nullptr;
    if (!tex) {
        placeholder(world, r, label, opacity, labelCorner);
        return;
    }
    // The mode stays on the texture, which other nodes share, so it is set before each use.
    setBlend(tex, p.additive, opacity);
    const SDL_Color col{tint.r, tint.g, tint.b, opacity};
    // The source part in the texture's pixels, y down; a rotated part lies turned in the atlas.
    Rect src = p.source.size.width > 0 && p.source.size.height > 0 ? p.source : Rect{0, 0, double(texW), double(texH)};
    // The slices below are cut along the upright picture's axes, so a part stored turned is
    // stretched whole, even when nine slices are asked for.
    if (!p.nineSlice || p.rotated) {
        quad(tex, world, r, src, texW, texH, p, col);
        return;
    }
    // Nine slices: corners keep their size (shrunk together when the node is
    // smaller than two corners), edges stretch along one axis, the middle both.
    Rect cap = p.capInsets;
    // Without insets the picture is cut in thirds: a part of 90 by 60 gets corners of 30 by 20.
    if (cap.size.width <= 0 || cap.size.height <= 0)
        cap = {src.size.width / 3, src.size.height / 3, src.size.width / 3, src.size.height / 3};
    const double sl = cap.getMinX(), sr = src.size.width - cap.getMaxX();
    const double st = cap.getMinY(), sb = src.size.height - cap.getMaxY();
    // Two corners of 30 on a node 40 wide are scaled by 40 / 60 to 20 each, which leaves nothing
    // for the middle. The tiny lower bound avoids dividing by zero when the insets leave no
    // corners.
    const double kx = std::min(1.0, r.size.width / std::max(sl + sr, 1e-9));
    const double ky = std::min(1.0, r.size.height / std::max(st + sb, 1e-9));
    // Four cut lines on each axis, for the texture and for the node. Texture rows count down and
    // node y counts up, so the node's lines start at its top; index j then means the same band in
    // both.
    const double tx[4] = {src.getMinX(), src.getMinX() + sl, src.getMaxX() - sr, src.getMaxX()};
    const double ty[4] = {src.getMinY(), src.getMinY() + st, src.getMaxY() - sb, src.getMaxY()};  // down
    const double nx[4] = {r.getMinX(), r.getMinX() + sl * kx, r.getMaxX() - sr * kx, r.getMaxX()};
    const double ny[4] = {r.getMaxY(), r.getMaxY() - st * ky, r.getMinY() + sb * ky, r.getMinY()};  // down too
    Picture plain = p;
    plain.nineSlice = false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The next line down is the band's lower edge, which is a rectangle's origin in node
            // space. Bands without any size are skipped.
            const Rect node{nx[i], ny[j + 1], nx[i + 1] - nx[i], ny[j] - ny[j + 1]};
            const Rect part{tx[i], ty[j], tx[i + 1] - tx[i], ty[j + 1] - ty[j]};
            if (node.size.width > 0 && node.size.height > 0 && part.size.width > 0 && part.size.height > 0)
                quad(tex, world, node, part, texW, texH, plain, col);
        }
}

// Draws each byte of the text as one cell of a sheet of equal cells, counted along the rows from
// startChar. False means that the sheet cannot be used and the caller should draw the text another
// way; an empty text or zero opacity is true with nothing drawn.
bool SdlRenderer::drawCharMap(const AffineTransform& world, const Rect& box, const std::string& text,
                              const std::string& file, double itemWidth, double itemHeight, int startChar, Color3B tint,
                              uint8_t opacity) {
    if (file.empty() || itemWidth <= 0 || itemHeight <= 0) return false;
    SDL_Texture* tex = texture(file);
    int texW = 0, texH = 0;
    if (!tex || SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH) != 0) return false;
    const int perRow = static_cast<int>(texW / itemWidth), rows = static_cast<int>(texH / itemHeight);
    if (text.empty() || perRow <= 0 || rows <= 0 || opacity == 0) return true;
    setBlend(tex, false, opacity);
    const SDL_Color col{tint.r, tint.g, tint.b, opacity};
    // The box is shared out equally, whatever the item width: four characters in a box 80 wide get
    // 20 each.
    const double cellW = box.size.width / static_cast<double>(text.size());
    Picture plain;
    for (size_t i = 0; i < text.size(); ++i) {
        // With a start of 48 (the digit 0) and five cells a row, the digit 7 is cell 7, in column
        // 2 of row 1; with items of 16 by 20 its part starts at (32, 20). Reading the byte as
        // unsigned keeps values above 127 from turning negative.
        const int cell = static_cast<unsigned char>(text[i]) - startChar;
        // A character the sheet does not hold leaves its place empty and does not shift those
        // after it.
        if (cell < 0 || cell >= perRow * rows) continue;
        const Rect part{(cell % perRow) * itemWidth, (cell / perRow) * itemHeight, itemWidth, itemHeight};
        quad(tex, world, {box.getMinX() + cellW * static_cast<double>(i), box.getMinY(), cellW, box.size.height}, part,
             texW, texH, plain, col);
    }
    return true;
}

// Returns false only when the font or its picture cannot be used, so that the caller can draw the
// text some other way. A line with no width, no box or no opacity is true with nothing drawn.
bool SdlRenderer::drawBitmapFont(const AffineTransform& world, const Rect& box, const std::string& text,
                                 const std::string& file, Color3B tint, uint8_t opacity) {
    const BitmapFont* font = file.empty() ? nullptr : BitmapFont::load(file);
    SDL_Texture* tex = font ? texture(font->picture()) : nullptr;
    int texW = 0, texH = 0;
    if (!tex || SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH) != 0) return false;
    const auto placed = font->place(text);  // laid out once a draw
    const int width = BitmapFont::advance(placed);
    if (width <= 0 || opacity == 0 || box.size.width <= 0 || box.size.height <= 0) return true;
    setBlend(tex, false, opacity);
    const SDL_Color col{tint.r, tint.g, tint.b, opacity};
    // The line fills the node's box: its pen runs across the box's width and
    // its line height down the box's height (y grows upwards in the node).
    const double sx = box.size.width / width, sy = box.size.height / font->lineHeight();
    Picture plain;
    for (const auto& [g, pen] : placed) {
        // A glyph without pixels, such as a space, has only moved the pen.
        if (g->width == 0 || g->height == 0) continue;
        // The glyph's offset counts down from the line's top. Its lower edge is therefore the
        // box's top less offset and height, both scaled.
        const Rect at{box.getMinX() + (pen + g->xOffset) * sx, box.getMaxY() - (g->yOffset + g->height) * sy,
                      g->width * sx, g->height * sy};
        quad(tex, world, at, Rect(g->x, g->y, g->width, g->height), texW, texH, plain, col);
    }
    return true;
}

// Draws the texture part t, in texture pixels with y down, across the rectangle r in node space.
// It takes one of two ways: a copy for upright parts whose sides stay at right angles, and
// triangles for everything else.
void SdlRenderer::quad(SDL_Texture* tex, const AffineTransform& world, const Rect& r, const Rect& t, int texW, int texH,
                       const Picture& p, SDL_Color col) {
    if (_recording && !_inText && col.a > 0) _recording->painted = true;
    // An upright part under a transform without skew is a rotated, scaled and
    // maybe mirrored rectangle: it is copied, because the software renderer's
    // textured triangles read past the picture when a corner lies outside
    // the window.
    if (!p.rotated) {
        const SDL_FPoint a = toPixels(world, r.getMinX(), r.getMinY());
        const SDL_FPoint b = toPixels(world, r.getMaxX(), r.getMinY());
        const SDL_FPoint d = toPixels(world, r.getMinX(), r.getMaxY());
        const double ex = b.x - a.x, ey = b.y - a.y, fx = d.x - a.x, fy = d.y - a.y;
        const double w = std::hypot(ex, ey), h = std::hypot(fx, fy);
        // The dot product of the two sides is zero when they meet at a right angle. The limit
        // grows with their lengths, so it tests the angle alike for small and large pictures. A
        // rectangle flattened to a line fails here and goes on to the triangles.
        if (w > 0 && h > 0 && std::abs(ex * fx + ey * fy) <= 1e-6 * w * h) {
            // y points down on screen: an unmirrored picture has its up side
            // turning counter-clockwise from its right side.
            int flip = (ex * fy - ey * fx > 0) ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
            if (p.flipX) flip ^= SDL_FLIP_HORIZONTAL;
            if (p.flipY) flip ^= SDL_FLIP_VERTICAL;
            // SDL turns a copy about the middle of its target when no pivot is given, so the
            // target is laid around the centre, half of each side away from the first corner.
            const double cx = a.x + (ex + fx) / 2, cy = a.y + (ey + fy) / 2;
            const SDL_Rect src{int(std::lround(t.getMinX())), int(std::lround(t.getMinY())),
                               int(std::lround(t.size.width)), int(std::lround(t.size.height))};
            // A part shown at its own size but for a rounding error (a text,
            // nearly always) is shown at exactly that size: the software
            // renderer cuts a size to whole pixels, and a pixel short is a
            // scale through a temporary instead of a copy.
            const double dw = std::abs(w - src.w) < 0.01 ? src.w : w, dh = std::abs(h - src.h) < 0.01 ? src.h : h;
            const SDL_FRect dst{float(cx - dw / 2), float(cy - dh / 2), float(dw), float(dh)};
            // The copy has no vertex colours, so tint and opacity go through the texture's
            // modulation, and are put back to plain afterwards because the texture is shared.
            SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
            SDL_SetTextureAlphaMod(tex, col.a);
            // With y pointing down, a positive angle from atan2 turns clockwise, which is also how
            // SDL counts.
            SDL_RenderCopyExF(_renderer, tex, &src, &dst, std::atan2(ey, ex) * 180.0 / M_PI, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            return;
        }
    }
    float u0, u1, v0, v1;
    // Texture coordinates of the node's corners: bottom-left, bottom-right, top-right, top-left.
    SDL_FPoint uv[4];
    if (!p.rotated) {
        // Pixels become fractions of the texture's size. The lower corners take v1, since texture
        // rows run downwards.
        u0 = float(t.getMinX() / texW), u1 = float(t.getMaxX() / texW);
        v0 = float(t.getMinY() / texH), v1 = float(t.getMaxY() / texH);
        if (p.flipX) std::swap(u0, u1);
        if (p.flipY) std::swap(v0, v1);
        uv[0] = {u0, v1}, uv[1] = {u1, v1}, uv[2] = {u1, v0}, uv[3] = {u0, v0};
    } else {
        // Stored turned a quarter clockwise: the atlas part is as wide as the picture is tall.
        u0 = float(t.getMinX() / texW), u1 = float((t.getMinX() + t.size.height) / texW);
        v0 = float(t.getMinY() / texH), v1 = float((t.getMinY() + t.size.width) / texH);
        // The picture's up direction lies along u here, so its bottom edge takes u0 and its top
        // edge u1.
        uv[0] = {u0, v0}, uv[1] = {u0, v1}, uv[2] = {u1, v1}, uv[3] = {u1, v0};
        // The axes are exchanged in a turned part, so flipping swaps whole corners; swapping the u
        // values would flip the picture top to bottom instead of left to right.
        if (p.flipX) std::swap(uv[0], uv[1]), std::swap(uv[2], uv[3]);
        if (p.flipY) std::swap(uv[0], uv[3]), std::swap(uv[1], uv[2]);
    }
    SDL_Vertex v[4] = {
        {toPixels(world, r.getMinX(), r.getMinY()), col, uv[0]},
        {toPixels(world, r.getMaxX(), r.getMinY()), col, uv[1]},
        {toPixels(world, r.getMaxX(), r.getMaxY()), col, uv[2]},
        {toPixels(world, r.getMinX(), r.getMaxY()), col, uv[3]},
    };
    const int idx[6] = {0, 1, 2, 2, 3, 0};
    SDL_RenderGeometry(_renderer, tex, v, 4, idx, 6);
}

void SdlRenderer::drawShapes(const Node& node, const AffineTransform& world, uint8_t opacity) {
    if (_recording) _recording->painted = true;
    auto colour = [opacity](const Color4F& c) {
        // Clamped before scaling, so a component outside 0 to 1 does not wrap round when it is
        // narrowed to a byte.
        auto byte = [](float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.f, 1.f) * 255)); };
        return SDL_Color{byte(c.r), byte(c.g), byte(c.b), mulAlpha(byte(c.a), opacity)};
    };
    for (const auto& shape : static_cast<const DrawNode&>(node).getShapes()) {
        std::vector<Vec2> points = shape.points;
        // A dot comes as a centre and a radius, held in width, and is replaced by a polygon of 24
        // corners, 15 degrees apart. The points were copied above so that the node's own shape
        // stays as it is.
        if (shape.kind == DrawNode::Shape::Kind::DOT && !points.empty()) {
            const Vec2 c = points.front();
            points.clear();
            for (int i = 0; i < 24; ++i) {
                const double a = i * 2 * M_PI / 24;
                points.push_back({c.x + shape.width * std::cos(a), c.y + shape.width * std::sin(a)});
            }
        }
        if (points.empty()) continue;
        // A dot with a transparent fill is filled with its border colour. It gets no line of its
        // own further down.
        const SDL_Color fill = colour(shape.kind == DrawNode::Shape::Kind::DOT ? shape.fill.a > 0 ? shape.fill : shape.border
                                                                                : shape.fill);
        if (fill.a > 0 && points.size() >= 3) {
            // A fan from the first corner: right for the convex shapes drawn here.
            std::vector<SDL_Vertex> v;
            for (const auto& q : points) v.push_back({toPixels(world, q.x, q.y), fill, {0, 0}});
            std::vector<int> idx;
            // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
            for (size_t i = 1; i + 1 < points.size(); ++i) idx.insert(idx.end(), {0, int(i), int(i + 1)});
            SDL_RenderGeometry(_renderer, nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
        }
        const SDL_Color line = colour(shape.border);
        if (line.a > 0 && shape.kind != DrawNode::Shape::Kind::DOT && points.size() >= 2) {
            std::vector<SDL_FPoint> px;
            for (const auto& q : points) px.push_back(toPixels(world, q.x, q.y));
            // Two points are not closed, as that would only draw the same line back again.
            if (shape.closed && points.size() > 2) px.push_back(px.front());
            SDL_SetRenderDrawColor(_renderer, line.r, line.g, line.b, line.a);
            SDL_RenderDrawLinesF(_renderer, px.data(), int(px.size()));
        }
    }
}

// Shows the part of the sprite's picture that the percentage uncovers. The shape that is drawn
// shrinks, and each of its points keeps its place in the picture, so the picture is cut and not
// scaled.
void SdlRenderer::drawProgress(const Node& node, const AffineTransform& world, const Rect& box, uint8_t opacity) {
    const auto& timer = static_cast<const ProgressTimer&>(node);
    const Sprite* sprite = timer.getSprite();
    if (!sprite) return;
    const double f = std::clamp(timer.getPercentage() / 100.0, 0.0, 1.0);
    if (f <= 0) return;
    // A timer without a width of its own takes its sprite's size.
    Rect r = box.size.width > 0 ? box : Rect{{0, 0}, sprite->getContentSize()};
    SDL_Texture* tex = sprite->getTextureFile().empty() ? nullptr : texture(sprite->getTextureFile());
    int texW = 0, texH = 0;
    if (!tex || SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH) != 0) {
        placeholder(world, r, sprite->getTextureFile(), opacity);
        return;
    }
    const Color3B tint = sprite->getDisplayedColor();
    const SDL_Color col{tint.r, tint.g, tint.b, opacity};
    Rect src = sprite->getTextureRect();
    if (src.size.width <= 0 || src.size.height <= 0) src = {0, 0, double(texW), double(texH)};
    // The texture is shared, and an earlier draw may have left it in additive or plain copying
    // mode.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // A point of the node rectangle and the texture point it shows.
    auto vertex = [&](double x, double y) {
        // The lower left corner of the rectangle has fy = 0 and maps to the source's last row,
        // because texture rows run downwards.
        const double fx = (x - r.getMinX()) / r.size.width, fy = (y - r.getMinY()) / r.size.height;
        return SDL_Vertex{toPixels(world, x, y), col,
                          {float((src.getMinX() + fx * src.size.width) / texW),
                           float((src.getMaxY() - fy * src.size.height) / texH)}};
    };
    if (timer.getType() == ProgressTimer::Type::BAR) {
        // The shown part grows from the midpoint along the axes whose change rate is set.
        const Vec2 mid = timer.getMidpoint(), rate = timer.getBarChangeRate();
        // An axis with no change rate keeps its full length. The midpoint says where the free
        // space goes: a bar 200 wide at 25 percent is 50 wide, starting at 0 for midpoint 0, at 75
        // for 0.5 and at 150 for 1.
        const double w = rate.x > 0 ? r.size.width * f : r.size.width;
        const double h = rate.y > 0 ? r.size.height * f : r.size.height;
        const double x = r.getMinX() + (r.size.width - w) * std::clamp(mid.x, 0.0, 1.0);
        const double y = r.getMinY() + (r.size.height - h) * std::clamp(mid.y, 0.0, 1.0);
        SDL_Vertex v[4] = {vertex(x, y), vertex(x + w, y), vertex(x + w, y + h), vertex(x, y + h)};
        const int idx[6] = {0, 1, 2, 2, 3, 0};
        SDL_RenderGeometry(_renderer, tex, v, 4, idx, 6);
        return;
    }
    // Radial: a fan from the midpoint, clockwise from twelve o'clock (reversed: anticlockwise).
    const Vec2 c{r.getMinX() + r.size.width * timer.getMidpoint().x, r.getMinY() + r.size.height * timer.getMidpoint().y};
    // Finds where a ray from the midpoint leaves the rectangle. Angle 0 points up, so sine gives x
    // and cosine gives y, and the nearer of the two sides ahead sets the length. In a box 100 by
    // 60 with the midpoint in the middle, angle 0 runs 30 units and ends at the middle of the top.
    // A component near zero is left out, as dividing by it would be meaningless.
    auto edgePoint = [&](double angle) {
        const double dx = std::sin(angle), dy = std::cos(angle);
        double t = 1e18;
        if (std::fabs(dx) > 1e-12) t = std::min(t, (dx > 0 ? r.getMaxX() - c.x : c.x - r.getMinX()) / std::fabs(dx));
        if (std::fabs(dy) > 1e-12) t = std::min(t, (dy > 0 ? r.getMaxY() - c.y : c.y - r.getMinY()) / std::fabs(dy));
        return vertex(c.x + dx * t, c.y + dy * t);
    };
    const double sweep = 2 * M_PI * f * (timer.isReverseDirection() ? -1 : 1);
    // At one half the sweep of 180 degrees is cut into 32 steps. Very small shares still get two.
    const int steps = std::max(2, static_cast<int>(std::ceil(64 * f)));
    std::vector<SDL_Vertex> v{vertex(c.x, c.y)};
    // Both ends of the sweep are included, so there is one more edge point than there are steps.
    for (int i = 0; i <= steps; ++i) v.push_back(edgePoint(sweep * i / steps));
    std::vector<int> idx;
    for (int i = 1; i + 1 < int(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    SDL_RenderGeometry(_renderer, tex, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

// Stands in for a picture that cannot be drawn. The count and the record take in each use, while
// the log names a file once.
void SdlRenderer::placeholder(const AffineTransform& world, const Rect& r, const std::string& file, uint8_t opacity,
                              bool labelCorner) {
    ++_placeholders;
    if (_recording) _recording->missing.push_back(file);
    if (!file.empty() && _missing.insert(file).second)
        GC_LOG("desktop: no picture {} ({:.0f}x{:.0f}), drawn as a frame", file, r.size.width, r.size.height);
    fillRect(world, r, {90, 90, 110, mulAlpha(opacity, 170)});
    outlineRect(world, r, {200, 200, 220, opacity});
    // A player sees a neutral frame; a developer may ask for the file's name in it.
    if (!_labelPlaceholders) return;
    // Keeps the file name written below out of the record's texts, which are the node's own words.
    _inPlaceholder = true;
    // A large picture (a panel's background) usually has content drawn over
    // its middle; its name goes in the corner so both stay readable.
    if (labelCorner || r.size.height >= 120) {
        const Rect inset{r.getMinX() + 4, r.getMinY(), std::max(0.0, r.size.width - 8), std::max(0.0, r.size.height - 2)};
        drawText(world, inset, baseName(file), kPlaceholderFontSize, {200, 200, 220, 255}, opacity, 0, 1, false);
    } else {
        drawText(world, r, baseName(file), kPlaceholderFontSize, {235, 235, 235, 255}, opacity, 0.5, 0.5, false);
    }
    _inPlaceholder = false;
}

// Rasterises the text at window resolution, or finds it in the cache, and places it in the box by
// the two alignment shares. Nothing is drawn without a usable font.
void SdlRenderer::drawText(const AffineTransform& world, const Rect& box, const std::string& text, double fontSize,
                           Color4B color, uint8_t opacity, double alignX, double alignY, bool wrap,
                           const TextEffects& effects) {
    if (text.empty() || fontSize <= 0 || !_fontOk) return;
    const double scale = pixelScale();
    // A size of 20 units at 1.5 pixels a unit is rasterised at 30 pixels, which keeps it sharp;
    // the texture's size is divided by the same scale afterwards to place it in node units.
    const int px = std::clamp(static_cast<int>(std::lround(fontSize * scale)), 1, kLargestFontPixels);
    // Zero sets no wrap width. A box too narrow for a pixel still wraps at 1, since 0 would turn
    // wrapping off.
    const int wrapPx = wrap ? std::max(1, static_cast<int>(std::lround(box.size.width * scale))) : 0;
    const TextTexture* t = textTexture(text, px, wrapPx);
    if (!t) return;
    const double w = t->w / scale, h = t->h / scale;
    // A text 60 wide centred in a box of 100 starts 20 units in. One 120 wide starts at -10 and
    // stands out equally on both sides, as nothing here cuts it to the box.
    const double x = box.getMinX() + (box.size.width - w) * alignX;
    const double y = box.getMinY() + (box.size.height - h) * alignY;
    if (_recording && !_inPlaceholder) {
        const bool outlined = effects.outlineSize > 0 && effects.outline.a > 0;
        // The font size as it stands in the window: a scaled node's words are
        // drawn larger or smaller than the size they were rasterised at.
        const int shown = std::max(1, static_cast<int>(std::lround(px * std::hypot(world.c, world.d))));
        _recording->texts.push_back({text, pixelBox(world, {x, y, w, h}), {color.r, color.g, color.b, mulAlpha(color.a, opacity)},
                                     shown, outlined ? effects.outline : Color4B{0, 0, 0, 0}});
    }
    // While this is set the quads below do not mark the node as painted; the record lists texts
    // apart from pictures and fills.
    const bool wasInText = _inText;
    _inText = true;
    // Upright (nearly always) a stamp is a copy of the text's pixels, one to one.
    auto stamp = [&](double dx, double dy, Color4B c) {
        quad(t->texture, world, {x + dx, y + dy, w, h}, {0, 0, double(t->w), double(t->h)}, t->w, t->h, Picture(),
             SDL_Color{c.r, c.g, c.b, mulAlpha(c.a, opacity)});
    };
    // The shadow, then the outline (the text stamped around its place), then the text.
    if (effects.shadow.a > 0) stamp(effects.shadowOffset.x, effects.shadowOffset.y, effects.shadow);
    if (effects.outlineSize > 0 && effects.outline.a > 0) {
        // The outline is eight copies, 45 degrees apart, on a circle of this radius. Copies
        // farther out would come loose from the letters, so the radius stops at 8.
        const double d = std::min(effects.outlineSize, 8);  // design units
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            stamp(d * std::cos(a), d * std::sin(a), effects.outline);
        }
    }
    stamp(0, 0, color);
    _inText = wasInText;
}

// Draws each live particle as a square whose size and colour lie between the settings' start and
// end values. The texture, if there is one, is looked up once for them all.
void SdlRenderer::drawParticles(const ParticleSystem& system, const AffineTransform& world, Color3B tint,
                                uint8_t opacity) {
    const ParticleSettings& s = system.getSettings();
    SDL_Texture* tex = s.texture.empty() ? nullptr : texture(s.texture);
    int texW = 0, texH = 0;
    if (tex && SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH) != 0) tex = nullptr;
    Picture p;
    p.file = s.texture;
    p.additive = s.blendAdditive;
    if (tex) SDL_SetTextureBlendMode(tex, p.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    // A channel going from 200 to 100 is 175 after a quarter of the way. The subtraction is done
    // in int, so a falling channel works like a rising one.
    auto lerp = [](uint8_t a, uint8_t b, double f) { return static_cast<uint8_t>(std::lround(a + (b - a) * f)); };
    for (const auto& particle : system.particles()) {
        // Used as the fraction of the way from the start values to the end values.
        const double f = particle.age;
        const double size = s.startSize + (s.endSize - s.startSize) * f;
        if (size <= 0) continue;
        const Color4B c{lerp(s.startColor.r, s.endColor.r, f), lerp(s.startColor.g, s.endColor.g, f),
                        lerp(s.startColor.b, s.endColor.b, f), lerp(s.startColor.a, s.endColor.a, f)};
        const SDL_Color col{static_cast<Uint8>(c.r * tint.r / 255), static_cast<Uint8>(c.g * tint.g / 255),
                            static_cast<Uint8>(c.b * tint.b / 255), mulAlpha(c.a, opacity)};
        // A particle's position is its centre, in the particle node's own space.
        const Rect r{particle.position.x - size / 2, particle.position.y - size / 2, size, size};
        // Without its picture a particle is a soft square of its colour.
        if (tex) quad(tex, world, r, {0, 0, double(texW), double(texH)}, texW, texH, p, col);
        else fillRect(world, r, {col.r, col.g, col.b, col.a});
    }
}

// ---- caches ----

SDL_Texture* SdlRenderer::texture(const std::string& file) {
    // Looked up under the name as it was given, before any search path is tried.
    auto it = _textures.find(file);
    if (it != _textures.end()) return it->second;
    SDL_Texture* tex = nullptr;
    std::string full = theFileUtils().fullPathForFilename(file);
    if (full.empty()) {
        GC_LOGD("desktop: no image {}, drawn as a placeholder", file);
    } else if (!(tex = loadPicture(full))) {
        GC_WARN("desktop: image {} could not be read ({}), drawn as a placeholder", file, SDL_GetError());
    } else {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    // Failures are stored as null too, so a picture that did not load is neither looked for nor
    // logged again and its users go on drawing placeholders.
    _textures.emplace(file, tex);
    return tex;
}

// A PNG (every shipped picture) is read by the engine's own reader, which the
// client loads anyway; SDL_image, with the codec libraries it pulls in, is
// opened only for anything else.
SDL_Texture* SdlRenderer::loadPicture(const std::string& fullPath) {
    const FileUtils::Data bytes = theFileUtils().getDataFromFile(fullPath);
    static constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size is tested first, because the comparison reads eight bytes.
    const bool png = bytes.size() > sizeof kPngSignature &&
                     std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin());
    const auto header = png ? readImageHeader(bytes.data(), bytes.size()) : std::nullopt;
    // The header is checked before any pixels are decoded, so the sides it claims are bounded
    // before memory is taken for them. A PNG beyond the bounds goes to SDL_image like any other
    // format.
    if (header && header->width <= Image::kMaxSide && header->height <= Image::kMaxSide) {
        // What this reader does not open is decoded whole by the slower way below, through an
        // Image of its own.
        if (auto pixels = PngPixels::open(bytes.data(), bytes.size())) return pictureTexture(*pixels);
        auto image = Image::decodePNG(bytes);
        if (!image) {
            // SDL's error text is what the caller puts in its log line, so the reason is left
            // there.
            SDL_SetError("a damaged PNG picture");
            return nullptr;
        }
        SDL_Texture* tex = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image->getWidth(), image->getHeight());
        // The row length is four bytes a pixel with no padding, matching the RGBA32 format of the
        // texture.
        if (tex && SDL_UpdateTexture(tex, nullptr, image->getData().data(), image->getWidth() * 4) != 0) {
            SDL_DestroyTexture(tex);
            tex = nullptr;
        }
        return tex;
    }
    const SdlImageLibrary* img = sdlImage();
    return img ? img->loadTexture(_renderer, fullPath.c_str()) : nullptr;
}

// A picture with no transparency takes the frame's own format (drawn whole
// and opaque it is then copied or scaled straight into the frame, with no
// blending and no conversion); one with transparency is RGBA. With the
// software renderer the pixels are read straight into the texture's own.
SDL_Texture* SdlRenderer::pictureTexture(PngPixels& png) {
    const Uint32 format = png.opaque() ? _opaqueFormat : Uint32(SDL_PIXELFORMAT_RGBA32);
    const int w = png.width(), h = png.height();
    // Only a streaming texture can be locked and written in place. Otherwise the pixels go through
    // a buffer and are uploaded once.
    SDL_Texture* tex = SDL_CreateTexture(
        _renderer, format, _lockedPictures ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    if (!tex) return nullptr;
    bool read = false;
    if (_lockedPictures) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0) {
            // The rows of a locked texture may be longer than the picture is wide, so the reader
            // is given the pitch SDL reports.
            read = png.read(pixels, static_cast<size_t>(pitch), layoutOf(format));
            SDL_UnlockTexture(tex);
        }
    } else {
        // Widened before multiplying, so that the product is not worked out in int.
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        read = png.read(pixels.data(), static_cast<size_t>(w) * 4, layoutOf(format)) &&
               SDL_UpdateTexture(tex, nullptr, pixels.data(), w * 4) == 0;
    }
    // Covers a failed lock, read or upload alike; a texture that was only partly filled must not
    // reach the cache.
    if (!read) {
        SDL_DestroyTexture(tex);
        SDL_SetError("a damaged PNG picture");
        return nullptr;
    }
    return tex;
}

// The choice depends on this use's opacity, so the same opaque picture is copied at 255 and
// blended at 254. An additive picture is added at any opacity.
void SdlRenderer::setBlend(SDL_Texture* tex, bool additive, uint8_t alpha) {
    SDL_BlendMode mode = additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    Uint32 format = 0;
    // Blending an opaque picture at full opacity gives its own pixels: it is copied.
    if (!additive && alpha == 255 && SDL_QueryTexture(tex, &format, nullptr, nullptr, nullptr) == 0 &&
        !SDL_ISPIXELFORMAT_ALPHA(format))
        mode = SDL_BLENDMODE_NONE;
    SDL_SetTextureBlendMode(tex, mode);
}

SDL_Texture* SdlRenderer::texture(const Image& image) {
    auto it = _images.find(&image);
    if (it != _images.end()) {
        // The stamp is what keeps an image in use from being dropped at the end of a frame.
        it->second.lastFrame = _frame;
        return it->second.texture;
    }
    const int w = image.getWidth(), h = image.getHeight();
    // The upload reads four bytes for each pixel, so an image whose data is shorter than its sides
    // claim is turned away: 640 by 480 needs 1228800 bytes.
    if (w <= 0 || h <= 0 || image.getData().size() < size_t(w) * size_t(h) * 4) return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (tex) {
        SDL_UpdateTexture(tex, nullptr, image.getData().data(), w * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    // The key is the image's address. Holding a reference keeps that address from being taken by
    // another image while the entry lives. The cast is there because counting references changes
    // the object.
    _images[&image] = {core::RefPtr<Image>(const_cast<Image*>(&image)), tex, _frame};
    return tex;
}

// One open font for each pixel size, kept until this object goes. A size that failed is kept as
// null and not tried again.
TTF_Font* SdlRenderer::font(int pixelSize) {
    auto it = _fonts.find(pixelSize);
    if (it != _fonts.end()) return it->second;
    TTF_Font* f = _fontOk ? openFont(pixelSize) : nullptr;
    _fonts.emplace(pixelSize, f);
    return f;
}

// The flag 1 makes the font close its stream when it is closed itself. The mapped bytes are not
// freed by that and must outlast the font.
TTF_Font* SdlRenderer::openFont(int pixelSize) const {
    if (!_fontData) return TTF_OpenFont(kFontFile, pixelSize);
    SDL_RWops* over = SDL_RWFromConstMem(_fontData, static_cast<int>(_fontBytes));
    return over ? TTF_OpenFontRW(over, 1, pixelSize) : nullptr;
}

// The pointer leads into the cache, so it holds only until draw empties the cache at a frame's
// end. Null means that the text could not be rasterised.
const SdlRenderer::TextTexture* SdlRenderer::textTexture(const std::string& text, int pixelSize, int wrapPixels) {
    TextKey key{text, pixelSize, wrapPixels};
    auto it = _texts.find(key);
    if (it != _texts.end()) return it->second.texture ? &it->second : nullptr;
    TextTexture made;
    if (TTF_Font* f = font(pixelSize)) {
        // Drawn white; the vertex colour gives each use its colour and opacity.
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                              static_cast<Uint32>(wrapPixels));
        if (surface) {
            made.texture = SDL_CreateTextureFromSurface(_renderer, surface);
            made.w = surface->w;
            made.h = surface->h;
            SDL_FreeSurface(surface);
            if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // A failure is stored as well, so the same text is not tried again in each frame.
    auto& slot = _texts[key] = made;
    return slot.texture ? &slot : nullptr;
}

// Measures at one pixel a unit, without the window's scale, so a layout comes out the same in any
// window size: size 20 is measured with the 20 pixel font even where it is drawn with the 30 pixel
// one. Without a font the engine's estimate is used.
Size SdlRenderer::measureText(const std::string& text, double fontSize, double maxWidth) {
    if (fontSize <= 0) return {0, 0};
    const int px = std::clamp(static_cast<int>(std::lround(fontSize)), 1, kLargestFontPixels);
    TTF_Font* f = font(px);
    if (!f) return TextMetrics::estimate(text, fontSize, maxWidth);
    // An empty text is still one line high, as callers measure a line by it.
    if (text.empty()) return {0, double(TTF_FontHeight(f))};
    // A single line without a wrap width can be sized from the font alone; the other cases have to
    // be rasterised to learn where the lines break.
    if (maxWidth <= 0 && text.find('\n') == std::string::npos) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0) return {double(w), double(h)};
        return {0, 0};
    }
    // Zero leaves only the text's own line breaks.
    const int wrap = maxWidth > 0 ? std::max(1, static_cast<int>(std::lround(maxWidth))) : 0;
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
    if (!s) return {0, 0};
    Size size{double(s->w), double(s->h)};
    SDL_FreeSurface(s);
    return size;
}

// A picture not drawn yet is sized from its file's header: a layout sizes
// every widget by its picture, shown or not, and a picture is read whole only
// when it is first drawn.
std::optional<Size> SdlRenderer::imageSize(const std::string& path) {
    // A texture already loaded answers first. A null one means that loading failed, so the size is
    // unknown and the header is not consulted.
    if (auto known = _textures.find(path); known != _textures.end()) {
        int w = 0, h = 0;
        if (!known->second || SDL_QueryTexture(known->second, nullptr, nullptr, &w, &h) != 0) return std::nullopt;
        return Size{double(w), double(h)};
    }
    if (auto known = _headerSizes.find(path); known != _headerSizes.end()) return known->second;
    // A file not there yet (a download under way) is looked for again next time.
    const std::string full = theFileUtils().fullPathForFilename(path);
    if (full.empty()) return std::nullopt;
    // The entry is made before the file is read, so a file whose header cannot be understood is
    // remembered as having no size and is not read again.
    auto known = _headerSizes.try_emplace(path).first;
    const FileUtils::Data bytes = theFileUtils().getDataFromFile(full);
    if (const auto header = readImageHeader(bytes.data(), bytes.size()))
        known->second = Size{double(header->width), double(header->height)};
    return known->second;
}

}  // namespace engine
