/*
 * Both factories end in the one constructor, which settles the size a frame reports. create
 * records only a file name and holds no texture, while createWithTexture takes the name from the
 * texture.
 */
#include "engine/cache/SpriteFrame.h"

namespace engine {

// Unless both sides of originalSize are positive, the frame counts as untrimmed and takes the
// rectangle's size: a 32 by 20 rect then measures 32 by 20.
SpriteFrame::SpriteFrame(std::string textureFile, core::RefPtr<Texture2D> texture, const Rect& rect, bool rotated,
                         const Vec2& offset, const Size& originalSize)
    : _textureFile(std::move(textureFile)), _texture(std::move(texture)), _rect(rect), _rotated(rotated),
      _offset(offset), _originalSize(originalSize.width > 0 && originalSize.height > 0 ? originalSize : rect.size) {}

core::RefPtr<SpriteFrame> SpriteFrame::create(std::string_view textureFile, const Rect& rect) {
    return core::make<SpriteFrame>(std::string(textureFile), nullptr, rect, false, Vec2{}, Size{});
}

core::RefPtr<SpriteFrame> SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                                        const Vec2& offset, const Size& originalSize) {
    return core::make<SpriteFrame>(texture ? texture->getPath() : std::string(), core::RefPtr<Texture2D>(texture), rect,
                                   rotated, offset, originalSize);
}

}  // namespace engine
