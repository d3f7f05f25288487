#pragma once
// A label of styled runs: texts with their colour, size and font, pictures,
// and line breaks. Built element by element, or from markup:
//
//   <font color='#RRGGBB' size='20' face='...'>text</font>  (fonts nest)
//   <img src='path.png' width='w' height='h'/>              (sizes optional)
//   <br/>
//
// Text that comes from outside (a player's message, a server text) is put in
// as a text element, or through escapeMarkup before it joins markup, so its
// '<', '&' and quotes show as themselves and never become elements.
//
// formatText lays the runs out. By default the label takes the laid-out
// size (one line, broken only at line breaks); after
// ignoreContentAdaptWithSize(false) it keeps the size it was given and wraps
// its runs at that width.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine::ui {

class RichElement : public core::Ref {
public:
    enum class Type { TEXT, IMAGE, NEWLINE };
    RichElement(Type type, int tag, const Color3B& color, uint8_t opacity)
        : _type(type), _tag(tag), _color(color), _opacity(opacity) {}
    Type getType() const { return _type; }
    int getTag() const { return _tag; }
    const Color3B& getColor() const { return _color; }
    uint8_t getOpacity() const { return _opacity; }

private:
    Type _type;
    int _tag;
    Color3B _color;
    uint8_t _opacity;
};

class RichElementText : public RichElement {
public:
    static core::RefPtr<RichElementText> create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                                const std::string& fontName, double fontSize);
    RichElementText(int tag, const Color3B& color, uint8_t opacity, std::string text, std::string font, double size)
        : RichElement(Type::TEXT, tag, color, opacity), _text(std::move(text)), _fontName(std::move(font)),
          _fontSize(size) {}
    const std::string& getText() const { return _text; }
    const std::string& getFontName() const { return _fontName; }
    double getFontSize() const { return _fontSize; }

private:
    std::string _text, _fontName;
    double _fontSize;
};

class RichElementImage : public RichElement {
public:
    static core::RefPtr<RichElementImage> create(int tag, const Color3B& color, uint8_t opacity,
                                                 const std::string& filePath);
    RichElementImage(int tag, const Color3B& color, uint8_t opacity, std::string path)
        : RichElement(Type::IMAGE, tag, color, opacity), _filePath(std::move(path)) {}
    const std::string& getFilePath() const { return _filePath; }
    // A size given by the markup or code wins over the picture's own; 0: its own.
    void setWidth(double w) { _width = w; }
    void setHeight(double h) { _height = h; }
    double getWidth() const { return _width; }
    double getHeight() const { return _height; }

private:
    std::string _filePath;
    double _width = 0, _height = 0;
};

class RichElementNewLine : public RichElement {
public:
    static core::RefPtr<RichElementNewLine> create(int tag, const Color3B& color, uint8_t opacity);
    RichElementNewLine(int tag, const Color3B& color, uint8_t opacity) : RichElement(Type::NEWLINE, tag, color, opacity) {}
};

// The look of text outside any font element.
struct RichTextDefaults {
    Color3B color = Color3B::white();
    double fontSize = 12;
    std::string fontName;
};

class RichText : public Widget {
public:
    using Defaults = RichTextDefaults;

    static core::RefPtr<RichText> create();
    // Nothing (and one log line) when the markup is not well formed.
    static core::RefPtr<RichText> createWithXML(std::string_view markup, const Defaults& defaults = Defaults());
    // The text with '&', '<', '>', '"' and '\'' written as entities, to be
    // shown literally inside markup.
    static std::string escapeMarkup(std::string_view text);

    RichText();
    std::string getDescription() const override { return "RichText"; }

    void pushBackElement(const core::RefPtr<RichElement>& element);
    void insertElement(const core::RefPtr<RichElement>& element, int index);
    void removeElement(int index);
    const std::vector<core::RefPtr<RichElement>>& getElements() const { return _elements; }

    // Extra space between lines.
    void setVerticalSpace(double space) { _verticalSpace = space; formatText(); }

    // Lays the runs out. Every change of elements or size does it too, so
    // the size is always current; calling it again changes nothing.
    void formatText();
    void ignoreContentAdaptWithSize(bool ignore) override;

    // One laid-out piece: a stretch of one text element on one line, or a picture.
    struct Run {
        RichElement::Type type = RichElement::Type::TEXT;
        std::string text;      // TEXT
        std::string filePath;  // IMAGE
        Color3B color;
        uint8_t opacity = 255;
        std::string fontName;
        double fontSize = 0;
        Rect box;  // in the label's space, y growing upwards from the bottom
    };
    // After formatText: the runs, top line first.
    const std::vector<Run>& getRuns() const { return _runs; }
    // The laid-out lines' own size (what the label takes when it adapts).
    const Size& getLaidOutSize() const { return _laidOut; }
    // What a reader sees: the texts of all text elements in order, a line
    // break element as '\n'.
    std::string getVisibleText() const;

protected:
    core::RefPtr<Node> createCloneInstance() const override { return core::make<RichText>(); }
    void copySpecialProperties(const Widget& from) override;
    Size getVirtualRendererSize() const override { return _laidOut; }
    void onSizeChanged() override;

private:
    std::vector<core::RefPtr<RichElement>> _elements;
    std::vector<Run> _runs;
    Size _laidOut;
    double _verticalSpace = 0;
    bool _formatting = false;
};

}  // namespace engine::ui
