#pragma once
// A picture. With content adaption on (the default) it takes the image's own
// size once that is known; otherwise it keeps the size it was given.
#include "engine/ui/Widget.h"

namespace engine::ui {

class ImageView : public Widget {
public:
    static core::RefPtr<ImageView> create();
    static core::RefPtr<ImageView> create(const std::string& file, TextureResType type = TextureResType::LOCAL);
    ImageView();
    std::string getDescription() const override { return "ImageView"; }

    void loadTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getRenderFile() const { return _file; }
    TextureResType getRenderFileType() const { return _type; }
    void setScale9Enabled(bool e) { _scale9 = e; }
    bool isScale9Enabled() const { return _scale9; }
    void setCapInsets(const Rect& r) { _capInsets = r; }
    const Rect& getCapInsets() const { return _capInsets; }

protected:
    core::RefPtr<Node> createCloneInstance() const override { return core::make<ImageView>(); }
    void copySpecialProperties(const Widget& from) override;
    Size getVirtualRendererSize() const override;

    std::string _file;
    TextureResType _type = TextureResType::LOCAL;
    bool _scale9 = false;
    Rect _capInsets;
};

}  // namespace engine::ui
