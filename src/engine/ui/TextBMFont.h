#pragma once
// A text in a bitmap font (".fnt"): its size is the font's line, or, where the
// font file is not there, estimated from the layout's font size. The font file
// can be switched (a greyed font).
#include "engine/ui/Widget.h"

namespace engine::ui {

class TextBMFont : public Widget {
public:
    static core::RefPtr<TextBMFont> create();
    static core::RefPtr<TextBMFont> create(const std::string& text, const std::string& fntFile);
    TextBMFont();
    std::string getDescription() const override { return "TextBMFont"; }

    void setFntFile(const std::string& file) {
        _fnt = file;
        updateContentSizeFromRenderer();
    }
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
