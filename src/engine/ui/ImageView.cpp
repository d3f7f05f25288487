/*
 * Keeps a picture's path and kind and reports the picture's own size to the widget base, with
 * Helper doing the lookup.
 */
#include "engine/ui/ImageView.h"

#include "engine/ui/Helper.h"

namespace engine::ui {

core::RefPtr<ImageView> ImageView::create() { return core::make<ImageView>(); }

core::RefPtr<ImageView> ImageView::create(const std::string& file, TextureResType type) {
    auto v = core::make<ImageView>();
    v->loadTexture(file, type);
    return v;
}

ImageView::ImageView() { _ignoreSize = true; }

void ImageView::loadTexture(const std::string& file, TextureResType type) {
    // An empty path is ignored and the earlier picture stays.
    if (file.empty()) return;
    _file = file;
    _type = type;
    // Comes after both fields are stored, because getVirtualRendererSize looks the size up from
    // them.
    updateContentSizeFromRenderer();
}

// Looks the size up afresh on each call and gives a default Size when it is unknown.
Size ImageView::getVirtualRendererSize() const {
    if (auto s = Helper::pictureSize(_file, _type)) return *s;
    return {};
}

void ImageView::copySpecialProperties(const Widget& from) {
    const auto& v = static_cast<const ImageView&>(from);
    _file = v._file; _type = v._type; _scale9 = v._scale9; _capInsets = v._capInsets;
}

}  // namespace engine::ui
