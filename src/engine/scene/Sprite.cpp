/*
 * Turns a file or frame name into the texture state a renderer reads: file, rectangle and
 * rotation. Each setter stores that state first and then calls the virtual adoptPictureSize, where
 * a subclass may keep its own size.
 */
#include "engine/scene/Sprite.h"

#include "core/Log.h"
#include "engine/scene/ImageSizes.h"

namespace engine {

core::RefPtr<Sprite> Sprite::create() { return core::make<Sprite>(); }

core::RefPtr<Sprite> Sprite::create(const std::string& file) {
    auto s = core::make<Sprite>();
    s->setTexture(file);
    return s;
}

core::RefPtr<Sprite> Sprite::create(const std::string& file, const Rect& rect) {
    auto s = core::make<Sprite>();
    s->setTexture(file, rect);
    return s;
}

core::RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto s = core::make<Sprite>();
    s->setSpriteFrame(frameName);
    return s;
}

Sprite::Sprite() { setAnchorPoint({0.5, 0.5}); }

// A file of unknown size still becomes the sprite's file, with an empty rectangle and zero picture
// size.
void Sprite::setTexture(const std::string& file) {
    Size size;
    if (auto s = ImageSizes::sizeOf(file)) size = *s;
    setTexture(file, Rect{{0, 0}, size});
}

// The frame name and rotation belong to an atlas frame, so both are reset; otherwise
// isFrameDisplayed would still match the old frame.
void Sprite::setTexture(const std::string& file, const Rect& rect) {
    _file = file;
    _frameName.clear();
    _rotated = false;
    _rect = rect;
    adoptPictureSize(rect.size);
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    _frameName = frameName;
    auto frame = SpriteFrames::find(frameName);
    if (!frame) {
        // Only worth a line when a cache exists and lacks the frame.
        if (SpriteFrames::hasLookup()) GC_WARN("Sprite: no sprite frame named '{}'", frameName);
        // Drops the previous picture, so a failed lookup does not leave the old one showing under
        // the new name.
        _file.clear();
        _rect = {};
        _rotated = false;
        adoptPictureSize({});
        return;
    }
    setSpriteFrame(*frame, frameName);
}

void Sprite::setSpriteFrame(const SpriteFrameInfo& frame, const std::string& frameName) {
    _frameName = frameName;
    _file = frame.textureFile;
    _rect = frame.rect;
    _rotated = frame.rotated;
    // A trimmed frame takes its untrimmed size: 50x50 cut to 40x30 still gives 50x50. An original
    // width of zero falls back to the rectangle.
    adoptPictureSize(frame.originalSize.width > 0 ? frame.originalSize : frame.rect.size);
}

// File, frame name and rotation stay as they were.
void Sprite::setTextureRect(const Rect& rect) {
    _rect = rect;
    adoptPictureSize(rect.size);
}

// Copies the fields directly and leaves the content size alone, as adoptPictureSize is not called.
void Sprite::copySpriteProperties(const Sprite& from) {
    _file = from._file;
    _frameName = from._frameName;
    _rect = from._rect;
    _rotated = from._rotated;
    _flippedX = from._flippedX;
    _flippedY = from._flippedY;
    _blend = from._blend;
}

}  // namespace engine
