#pragma once
// A text label. Its size follows the laid-out text unless it was given a
// fixed text area.
#include "engine/scene/TextAlignment.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// The same alignments as the engine's labels, so one value serves both.
using TextHAlignment = engine::TextHAlignment;
using TextVAlignment = engine::TextVAlignment;

class Text : public Widget {
public:
    static core::RefPtr<Text> create();
    static core::RefPtr<Text> create(const std::string& text, const std::string& font, double fontSize);
    Text();
    std::string getDescription() const override { return "Text"; }

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // Characters, not bytes.
    size_t getStringLength() const;
    void setFontSize(double size);
    double getFontSize() const { return _fontSize; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return _fontName; }
    void setTextColor(const Color4B& c) { _textColor = c; }
    const Color4B& getTextColor() const { return _textColor; }
    // A fixed area: the text wraps inside it and the widget keeps its size.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return _areaSize; }
    void setTextHorizontalAlignment(TextHAlignment a) { _hAlign = a; }
    TextHAlignment getTextHorizontalAlignment() const { return _hAlign; }
    void setTextVerticalAlignment(TextVAlignment a) { _vAlign = a; }
    TextVAlignment getTextVerticalAlignment() const { return _vAlign; }
    void enableOutline(const Color4B& c, int size = 1) { _outline = c; _outlineSize = size; }
    void enableShadow(const Color4B& c = {0, 0, 0, 255}) { _shadow = c; }
    int getOutlineSize() const { return _outlineSize; }
    const Color4B& getOutlineColor() const { return _outline; }
    const Color4B& getShadowColor() const { return _shadow; }
    // The laid-out text's own size.
    Size getAutoRenderSize() const;

protected:
    core::RefPtr<Node> createCloneInstance() const override { return core::make<Text>(); }
    void copySpecialProperties(const Widget& from) override;
    Size getVirtualRendererSize() const override { return getAutoRenderSize(); }

    std::string _text;
    std::string _fontName;
    double _fontSize = 20;
    Color4B _textColor{255, 255, 255, 255};
    Size _areaSize;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    TextVAlignment _vAlign = TextVAlignment::TOP;
    Color4B _outline{0, 0, 0, 0};
    int _outlineSize = 0;
    Color4B _shadow{0, 0, 0, 0};
};

}  // namespace engine::ui
