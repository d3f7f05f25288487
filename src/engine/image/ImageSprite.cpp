#include "engine/image/ImageSprite.h"

#include "core/Log.h"
#include "engine/image/Base64.h"

namespace engine {

core::RefPtr<ImageSprite> ImageSprite::createWithImage(const core::RefPtr<Image>& image) {
    if (!image) return nullptr;
    auto sprite = core::make<ImageSprite>();
    sprite->setImage(image);
    return sprite;
}

core::RefPtr<ImageSprite> ImageSprite::createWithBase64(std::string_view text) {
    auto bytes = base64Decode(text);
    if (!bytes) {
        GC_WARN("ImageSprite: picture text of {} characters is not Base64", text.size());
        return nullptr;
    }
    // decodePNG logs its own line when the bytes are no picture.
    return createWithImage(Image::decodePNG(*bytes));
}

void ImageSprite::setImage(const core::RefPtr<Image>& image) {
    _image = image;
    Size size = image ? Size(image->getWidth(), image->getHeight()) : Size();
    _file.clear();
    _frameName.clear();
    _rotated = false;
    _rect = Rect({0, 0}, size);
    adoptPictureSize(size);
}

void ImageSprite::afterClone(const Node& from) {
    Sprite::afterClone(from);
    _image = static_cast<const ImageSprite&>(from)._image;  // the copy shows the same picture
}

}  // namespace engine
