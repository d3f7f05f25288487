/*
 * Declares a widget that keeps up to three picture names, a title and its style as plain values.
 * The loaders change the pictures, getCurrentImage chooses among them from the widget's state, and
 * getVirtualRendererSize supplies the size of the normal one. Cloning takes two steps:
 * createCloneInstance makes an empty button and copySpecialProperties fills in the fields.
 */
#pragma once
// A pressable picture with an optional title. Headless it keeps the image
// names it was given; its size follows the normal image when content adapts
// and the image's size is known.
#include "engine/ui/Widget.h"

namespace engine::ui {

class Button : public Widget {
public:
    static core::RefPtr<Button> create();
    // pressed and disabled may be left out; the normal picture then serves those states too.
    static core::RefPtr<Button> create(const std::string& normal, const std::string& pressed = "",
                                       const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    Button();
    std::string getDescription() const override { return "Button"; }

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled = "",
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& file, TextureResType type = TextureResType::LOCAL);
    // The type is accepted but not kept, here and for the disabled picture, since only the normal
    // picture is measured.
    void loadTexturePressed(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalFile() const { return _normal; }
    TextureResType getNormalTextureType() const { return _normalType; }
    const std::string& getPressedFile() const { return _pressed; }
    const std::string& getDisabledFile() const { return _disabled; }
    // The image shown now: disabled, pressed or normal.
    const std::string& getCurrentImage() const;

    // Title setters just store their value; the button's size does not follow the text.
    void setTitleText(const std::string& text) { _title = text; }
    const std::string& getTitleText() const { return _title; }
    void setTitleColor(const Color3B& c) { _titleColor = c; }
    const Color3B& getTitleColor() const { return _titleColor; }
    void setTitleFontSize(double s) { _titleFontSize = s; }
    double getTitleFontSize() const { return _titleFontSize; }
    void setTitleFontName(const std::string& f) { _titleFont = f; }
    const std::string& getTitleFontName() const { return _titleFont; }

    void setScale9Enabled(bool e) { _scale9 = e; }
    bool isScale9Enabled() const { return _scale9; }
    void setCapInsets(const Rect& r) { _capInsets = r; }
    void setPressedActionEnabled(bool e) { _pressedAction = e; }
    bool isPressedActionEnabled() const { return _pressedAction; }
    void setZoomScale(double s) { _zoomScale = s; }
    double getZoomScale() const { return _zoomScale; }

protected:
    // Gives a button with default fields. A subclass needs its own override, or its clones would
    // be plain Buttons.
    core::RefPtr<Node> createCloneInstance() const override { return core::make<Button>(); }
    // A field added to this class must be added to the copy as well, or clones fall back to its
    // default.
    void copySpecialProperties(const Widget& from) override;
    Size getVirtualRendererSize() const override;

    // An empty _pressed or _disabled means that the state has no picture of its own.
    std::string _normal, _pressed, _disabled;
    // Belongs to _normal and changes together with it, so that the size lookup searches the right
    // kind of source.
    TextureResType _normalType = TextureResType::LOCAL;
    std::string _title;
    Color3B _titleColor;
    double _titleFontSize = 14;
    std::string _titleFont;
    bool _scale9 = false;
    Rect _capInsets;
    bool _pressedAction = false;
    double _zoomScale = 0.1;
};

}  // namespace engine::ui
