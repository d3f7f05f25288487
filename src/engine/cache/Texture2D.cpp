/*
 * Holds one process-wide default pixel format that each texture copies when it is constructed, so
 * changing the default leaves textures already made as they were; the two filter setters rewrite
 * both filters together and leave the wrap modes alone.
 */
#include "engine/cache/Texture2D.h"

namespace engine {

namespace {
PixelFormat g_defaultFormat = PixelFormat::RGBA8888;
}  // namespace

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) { g_defaultFormat = format; }
PixelFormat Texture2D::getDefaultAlphaPixelFormat() { return g_defaultFormat; }

Texture2D::Texture2D(std::string path, int pixelsWide, int pixelsHigh)
    : _path(std::move(path)), _pixelsWide(pixelsWide), _pixelsHigh(pixelsHigh), _format(g_defaultFormat) {}

void Texture2D::setAntiAliasTexParameters() {
    _params.minFilter = TextureFilter::Linear;
    _params.magFilter = TextureFilter::Linear;
}

void Texture2D::setAliasTexParameters() {
    _params.minFilter = TextureFilter::Nearest;
    _params.magFilter = TextureFilter::Nearest;
}

}  // namespace engine
