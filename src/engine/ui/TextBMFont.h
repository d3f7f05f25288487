#pragma once
// A text in a bitmap font (".fnt"). Headless its size is estimated from the
// layout's font size; the font file can be switched (a greyed font).
#include "engine/ui/Widget.h"

namespace engine::ui {

class TextBMFont : public Widget {
public:
    static core::RefPtr<TextBMFont> create();
    static core::RefPtr<TextBMFont> create(const std::string& text, const std::string& fntFile);
    TextBMFont();
    std::string getDescription() const override { return "TextBMFont"; }

    void setFntFile(const std::string& file) { _fnt = file; }
    const std::string& getFntFile() const { return _fnt; }
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    size_t getStringLength() const;
    // The glyph height the estimate uses (layouts give it).
    void setFontSize(double s);
    double getFontSize() const { return _fontSize; }

protected:
    core::RefPtr<Node> createCloneInstance() const override { return core::make<TextBMFont>(); }
    void copySpecialProperties(const Widget& from) override;
    Size getVirtualRendererSize() const override;

    std::string _fnt, _text;
    double _fontSize = 24;
};

}  // namespace engine::ui
