/*
 * Keeps a size set by the caller apart from the size of the picture. Texture and frame changes
 * arrive through Sprite at adoptPictureSize, which records the original size every time but
 * resizes the node only while _sized is false.
 */
#include "engine/scene/Scale9Sprite.h"

namespace engine {

core::RefPtr<Scale9Sprite> Scale9Sprite::create() { return core::make<Scale9Sprite>(); }

core::RefPtr<Scale9Sprite> Scale9Sprite::create(const std::string& file) {
    auto s = core::make<Scale9Sprite>();
    s->setTexture(file);
    return s;
}

core::RefPtr<Scale9Sprite> Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    auto s = core::make<Scale9Sprite>();
    s->setTexture(file, rect);
    s->setCapInsets(capInsets);
    return s;
}

core::RefPtr<Scale9Sprite> Scale9Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto s = core::make<Scale9Sprite>();
    s->setSpriteFrame(frameName);
    return s;
}

core::RefPtr<Scale9Sprite> Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    auto s = createWithSpriteFrameName(frameName);
    s->setCapInsets(capInsets);
    return s;
}

// From the first call on, even with a zero size, new pictures no longer resize the node.
void Scale9Sprite::setContentSize(const Size& size) {
    _sized = true;
    Sprite::setContentSize(size);
}

// Calls the base setter by name, since the override would set _sized and hold the node at its
// first picture's size. After setContentSize of 100x40, a 60x60 picture changes only
// _originalSize.
void Scale9Sprite::adoptPictureSize(const Size& size) {
    _originalSize = size;
    if (!_sized) Sprite::setContentSize(size);
}

void Scale9Sprite::afterClone(const Node& from) {
    Sprite::afterClone(from);
    const auto& s = static_cast<const Scale9Sprite&>(from);
    _originalSize = s._originalSize;
    _capInsets = s._capInsets;
    _scale9Enabled = s._scale9Enabled;
    _sized = s._sized;
}

}  // namespace engine
