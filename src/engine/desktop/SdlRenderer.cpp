#include "engine/desktop/SdlRenderer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"

namespace engine {

namespace {

constexpr size_t kTextCacheLimit = 1024;
constexpr double kPlaceholderFontSize = 14;

uint8_t mulAlpha(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

std::string baseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

double alignOf(ui::TextHAlignment a) {
    return a == ui::TextHAlignment::LEFT ? 0 : a == ui::TextHAlignment::CENTER ? 0.5 : 1;
}
double alignOf(ui::TextVAlignment a) {
    return a == ui::TextVAlignment::BOTTOM ? 0 : a == ui::TextVAlignment::CENTER ? 0.5 : 1;
}

// A password field shows one star a character.
std::string masked(const std::string& text) {
    std::string out;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) out += '*';
    return out;
}

}  // namespace

bool SdlRenderer::TextKey::operator<(const TextKey& o) const {
    return std::tie(text, pixelSize, wrapPixels) < std::tie(o.text, o.pixelSize, o.wrapPixels);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Director& director) : _renderer(renderer), _director(director) {
    if (!TTF_WasInit() && TTF_Init() != 0) GC_ERROR("desktop: the font library did not start: {}", TTF_GetError());
    if (TTF_Font* probe = TTF_OpenFont(kFontFile, 20)) {
        TTF_CloseFont(probe);
        _fontOk = true;
    } else {
        GC_ERROR("desktop: no font at {} ({}); texts are not drawn", kFontFile, TTF_GetError());
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, t] : _texts) SDL_DestroyTexture(t.texture);
    for (auto& [file, t] : _textures)
        if (t) SDL_DestroyTexture(t);
    for (auto& [size, f] : _fonts)
        if (f) TTF_CloseFont(f);
    if (TTF_WasInit()) TTF_Quit();
}

double SdlRenderer::pixelScale() const { return _director.getScaleY() > 0 ? _director.getScaleY() : 1; }

SDL_FPoint SdlRenderer::toPixels(const AffineTransform& world, double x, double y) const {
    Vec2 p = _director.convertToUI(world.apply({x, y}));
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

// ---- the tree ----

void SdlRenderer::draw(Node* root) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    if (!root) return;
    std::vector<Command> commands;
    _order = 0;
    collect(root, AffineTransform::identity(), Clip{}, commands);
    // The tree's order, except that a higher global z-order draws later.
    std::stable_sort(commands.begin(), commands.end(),
                     [](const Command& a, const Command& b) { return a.globalZ < b.globalZ; });
    for (const auto& c : commands) drawNode(c);
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (_texts.size() > kTextCacheLimit) {
        for (auto& [key, t] : _texts) SDL_DestroyTexture(t.texture);
        _texts.clear();
    }
}

void SdlRenderer::collect(const Node* node, const AffineTransform& parent, Clip clip, std::vector<Command>& out) {
    if (!node->isVisible()) return;
    const AffineTransform world = parent * node->getNodeToParentTransform();
    Command self{node->getGlobalZOrder(), _order++, clip, node, world, node->getDisplayedOpacity()};

    Clip inner = clip;
    auto* panel = dynamic_cast<const ui::Layout*>(node);
    if (panel && panel->isClippingEnabled()) {
        const Size& s = node->getContentSize();
        SDL_FPoint a = toPixels(world, 0, 0), b = toPixels(world, s.width, s.height);
        SDL_FPoint c = toPixels(world, s.width, 0), d = toPixels(world, 0, s.height);
        float minX = std::min({a.x, b.x, c.x, d.x}), maxX = std::max({a.x, b.x, c.x, d.x});
        float minY = std::min({a.y, b.y, c.y, d.y}), maxY = std::max({a.y, b.y, c.y, d.y});
        SDL_Rect r{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                   static_cast<int>(std::ceil(maxX) - std::floor(minX)),
                   static_cast<int>(std::ceil(maxY) - std::floor(minY))};
        if (inner.on) {
            SDL_Rect cut;
            if (!SDL_IntersectRect(&inner.rect, &r, &cut)) cut = {0, 0, 0, 0};
            inner.rect = cut;
        } else {
            inner.on = true;
            inner.rect = r;
        }
        if (inner.rect.w <= 0 || inner.rect.h <= 0) {
            out.push_back(self);  // its own background still shows; nothing inside can
            return;
        }
    }

    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collect(children[i].get(), world, inner, out);
    out.push_back(self);
    for (; i < children.size(); ++i) collect(children[i].get(), world, inner, out);
}

void SdlRenderer::drawNode(const Command& c) {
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
    if (auto* b = dynamic_cast<const ui::Button*>(&n)) {
        const std::string& image = b->getCurrentImage();
        // A state without a picture of its own shows the normal one, shaded.
        Color3B shade = tint;
        if (!b->isEnabled() && b->getDisabledFile().empty()) shade = {128, 128, 128};
        else if (b->isHighlighted() && b->getPressedFile().empty()) shade = {200, 200, 200};
        if (!image.empty()) drawImage(c.world, box, image, false, shade, o);
        if (!b->getTitleText().empty())
            drawText(c.world, box, b->getTitleText(), b->getTitleFontSize(), {b->getTitleColor(), 255}, o, 0.5, 0.5,
                     false);
        return;
    }
    if (auto* img = dynamic_cast<const ui::ImageView*>(&n)) {
        if (!img->getRenderFile().empty())
            drawImage(c.world, box, img->getRenderFile(), img->getRenderFileType() == ui::TextureResType::PLIST,
                      tint, o);
        return;
    }
    if (auto* cb = dynamic_cast<const ui::CheckBox*>(&n)) {
        if (!cb->getBackgroundFile().empty()) drawImage(c.world, box, cb->getBackgroundFile(), false, tint, o);
        if (cb->isSelected() && !cb->getCrossFile().empty())
            drawImage(c.world, box, cb->getCrossFile(), false, tint, o);
        return;
    }
    if (auto* bar = dynamic_cast<const ui::LoadingBar*>(&n)) {
        double f = std::clamp(bar->getPercent() / 100.0, 0.0, 1.0);
        Rect part = bar->getDirection() == ui::LoadingBar::Direction::LEFT
                        ? Rect{0, 0, s.width * f, s.height}
                        : Rect{s.width * (1 - f), 0, s.width * f, s.height};
        if (!bar->getTextureFile().empty() && f > 0) drawImage(c.world, part, bar->getTextureFile(), false, tint, o, f);
        return;
    }
    if (auto* slider = dynamic_cast<const ui::Slider*>(&n)) {
        double f = slider->getMaxPercent() > 0 ? std::clamp(double(slider->getPercent()) / slider->getMaxPercent(), 0.0, 1.0) : 0;
        fillRect(c.world, box, {80, 80, 80, mulAlpha(o, 200)});
        fillRect(c.world, {0, 0, s.width * f, s.height}, {tint, o});
        return;
    }
    if (auto* t = dynamic_cast<const ui::Text*>(&n)) {
        bool wrap = t->getTextAreaSize().width > 0;
        drawText(c.world, box, t->getString(), t->getFontSize(), t->getTextColor(), o,
                 alignOf(t->getTextHorizontalAlignment()), alignOf(t->getTextVerticalAlignment()), wrap);
        return;
    }
    if (auto* f = dynamic_cast<const ui::TextField*>(&n)) {
        if (f->getString().empty())
            drawText(c.world, box, f->getPlaceHolder(), f->getFontSize(), f->getPlaceHolderColor(), o, 0, 0.5, false);
        else
            drawText(c.world, box, f->isPasswordEnabled() ? masked(f->getString()) : f->getString(), f->getFontSize(),
                     f->getTextColor(), o, 0, 0.5, false);
        return;
    }
    if (auto* atlas = dynamic_cast<const ui::TextAtlas*>(&n)) {
        double size = atlas->getItemHeight() > 0 ? atlas->getItemHeight() : s.height;
        drawText(c.world, box, atlas->getString(), size > 0 ? size : 20, {tint, 255}, o, 0.5, 0.5, false);
        return;
    }
    if (auto* bm = dynamic_cast<const ui::TextBMFont*>(&n)) {
        drawText(c.world, box, bm->getString(), s.height > 0 ? s.height * 0.8 : 20, {tint, 255}, o, 0.5, 0.5, false);
        return;
    }
    if (auto* panel = dynamic_cast<const ui::Layout*>(&n)) {
        if (panel->getBackGroundColorType() != ui::Layout::BackGroundColorType::NONE)
            fillRect(c.world, box, {panel->getBackGroundColor(), mulAlpha(panel->getBackGroundColorOpacity(), o)});
        if (!panel->getBackGroundImage().empty()) drawImage(c.world, box, panel->getBackGroundImage(), false, tint, o);
        return;
    }
}

// ---- primitives ----

void SdlRenderer::fillRect(const AffineTransform& world, const Rect& r, Color4B color) {
    if (color.a == 0 || r.size.width <= 0 || r.size.height <= 0) return;
    SDL_Color col{color.r, color.g, color.b, color.a};
    SDL_Vertex v[4] = {
        {toPixels(world, r.getMinX(), r.getMinY()), col, {0, 0}},
        {toPixels(world, r.getMaxX(), r.getMinY()), col, {0, 0}},
        {toPixels(world, r.getMaxX(), r.getMaxY()), col, {0, 0}},
        {toPixels(world, r.getMinX(), r.getMaxY()), col, {0, 0}},
    };
    const int idx[6] = {0, 1, 2, 2, 3, 0};
    SDL_RenderGeometry(_renderer, nullptr, v, 4, idx, 6);
}

void SdlRenderer::outlineRect(const AffineTransform& world, const Rect& r, Color4B color) {
    SDL_FPoint p[5] = {toPixels(world, r.getMinX(), r.getMinY()), toPixels(world, r.getMaxX(), r.getMinY()),
                       toPixels(world, r.getMaxX(), r.getMaxY()), toPixels(world, r.getMinX(), r.getMaxY()),
                       toPixels(world, r.getMinX(), r.getMinY())};
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderDrawLinesF(_renderer, p, 5);
}

void SdlRenderer::drawImage(const AffineTransform& world, const Rect& r, const std::string& file, bool plist,
                            Color3B tint, uint8_t opacity, double fraction) {
    if (r.size.width <= 0 || r.size.height <= 0 || opacity == 0) return;
    // Pictures from sprite sheets have no file of their own to draw from.
    SDL_Texture* tex = plist ? nullptr : texture(file);
    if (!tex) {
        placeholder(world, r, file, opacity);
        return;
    }
    SDL_Color col{tint.r, tint.g, tint.b, opacity};
    float u1 = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
    SDL_Vertex v[4] = {
        {toPixels(world, r.getMinX(), r.getMinY()), col, {0, 1}},
        {toPixels(world, r.getMaxX(), r.getMinY()), col, {u1, 1}},
        {toPixels(world, r.getMaxX(), r.getMaxY()), col, {u1, 0}},
        {toPixels(world, r.getMinX(), r.getMaxY()), col, {0, 0}},
    };
    const int idx[6] = {0, 1, 2, 2, 3, 0};
    SDL_RenderGeometry(_renderer, tex, v, 4, idx, 6);
}

void SdlRenderer::placeholder(const AffineTransform& world, const Rect& r, const std::string& file, uint8_t opacity) {
    fillRect(world, r, {90, 90, 110, mulAlpha(opacity, 170)});
    outlineRect(world, r, {200, 200, 220, opacity});
    drawText(world, r, baseName(file), kPlaceholderFontSize, {235, 235, 235, 255}, opacity, 0.5, 0.5, false);
}

void SdlRenderer::drawText(const AffineTransform& world, const Rect& box, const std::string& text, double fontSize,
                           Color4B color, uint8_t opacity, double alignX, double alignY, bool wrap) {
    if (text.empty() || fontSize <= 0 || !_fontOk) return;
    const double scale = pixelScale();
    const int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    const int wrapPx = wrap ? std::max(1, static_cast<int>(std::lround(box.size.width * scale))) : 0;
    const TextTexture* t = textTexture(text, px, wrapPx);
    if (!t) return;
    const double w = t->w / scale, h = t->h / scale;
    const double x = box.getMinX() + (box.size.width - w) * alignX;
    const double y = box.getMinY() + (box.size.height - h) * alignY;
    SDL_Color col{color.r, color.g, color.b, mulAlpha(color.a, opacity)};
    SDL_Vertex v[4] = {
        {toPixels(world, x, y), col, {0, 1}},
        {toPixels(world, x + w, y), col, {1, 1}},
        {toPixels(world, x + w, y + h), col, {1, 0}},
        {toPixels(world, x, y + h), col, {0, 0}},
    };
    const int idx[6] = {0, 1, 2, 2, 3, 0};
    SDL_RenderGeometry(_renderer, t->texture, v, 4, idx, 6);
}

// ---- caches ----

SDL_Texture* SdlRenderer::texture(const std::string& file) {
    auto it = _textures.find(file);
    if (it != _textures.end()) return it->second;
    SDL_Texture* tex = nullptr;
    std::string full = theFileUtils().fullPathForFilename(file);
    if (full.empty()) {
        GC_LOGD("desktop: no image {}, drawn as a placeholder", file);
    } else if (!(tex = IMG_LoadTexture(_renderer, full.c_str()))) {
        GC_WARN("desktop: image {} could not be read ({}), drawn as a placeholder", file, IMG_GetError());
    } else {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    _textures.emplace(file, tex);
    return tex;
}

TTF_Font* SdlRenderer::font(int pixelSize) {
    auto it = _fonts.find(pixelSize);
    if (it != _fonts.end()) return it->second;
    TTF_Font* f = _fontOk ? TTF_OpenFont(kFontFile, pixelSize) : nullptr;
    _fonts.emplace(pixelSize, f);
    return f;
}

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
    auto& slot = _texts[key] = made;
    return slot.texture ? &slot : nullptr;
}

Size SdlRenderer::measureText(const std::string& text, double fontSize, double maxWidth) {
    if (text.empty() || fontSize <= 0) return {0, 0};
    const int px = std::max(1, static_cast<int>(std::lround(fontSize)));
    TTF_Font* f = font(px);
    if (!f) return {0, 0};
    if (maxWidth <= 0 && text.find('\n') == std::string::npos) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0) return {double(w), double(h)};
        return {0, 0};
    }
    const int wrap = maxWidth > 0 ? std::max(1, static_cast<int>(std::lround(maxWidth))) : 0;
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
    if (!s) return {0, 0};
    Size size{double(s->w), double(s->h)};
    SDL_FreeSurface(s);
    return size;
}

std::optional<Size> SdlRenderer::imageSize(const std::string& path) {
    SDL_Texture* tex = texture(path);
    if (!tex) return std::nullopt;
    int w = 0, h = 0;
    if (SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) != 0) return std::nullopt;
    return Size{double(w), double(h)};
}

}  // namespace engine
