/*
 * Carries the settings of a text field as plain values, with setters that store and getters that
 * read back. No setter triggers a new measurement, and the inherited sizing reports the size that
 * was given, so changing the text or font leaves the geometry alone.
 */
#pragma once
// A text field as layouts carry it. Screens read its geometry and look
// (placeholder, font size, colours) and put an edit box in its place.
#include "engine/ui/Widget.h"

namespace engine::ui {

class TextField : public Widget {
public:
    static core::RefPtr<TextField> create();
    static core::RefPtr<TextField> create(const std::string& placeholder, const std::string& font, double fontSize);
    TextField();
    std::string getDescription() const override { return "TextField"; }

    void setPlaceHolder(const std::string& text) { _placeholder = text; }
    const std::string& getPlaceHolder() const { return _placeholder; }
    void setPlaceHolderColor(const Color4B& c) { _placeholderColor = c; }
    const Color4B& getPlaceHolderColor() const { return _placeholderColor; }
    // Stores the text whole: the length limit is not applied here, so the code that reads the
    // field has to honour it.
    void setString(const std::string& text) { _text = text; }
    const std::string& getString() const { return _text; }
    void setFontSize(double s) { _fontSize = s; }
    double getFontSize() const { return _fontSize; }
    void setFontName(const std::string& f) { _fontName = f; }
    const std::string& getFontName() const { return _fontName; }
    void setTextColor(const Color4B& c) { _textColor = c; }
    const Color4B& getTextColor() const { return _textColor; }
    // The switch and the limit are independent: setting a length does not turn the limit on, and
    // turning it off keeps the number.
    void setMaxLengthEnabled(bool e) { _maxLengthEnabled = e; }
    bool isMaxLengthEnabled() const { return _maxLengthEnabled; }
    void setMaxLength(int n) { _maxLength = n; }
    int getMaxLength() const { return _maxLength; }
    // Only a flag for the reader; getString() still returns the plain text.
    void setPasswordEnabled(bool e) { _password = e; }
    bool isPasswordEnabled() const { return _password; }

protected:
    core::RefPtr<Node> createCloneInstance() const override { return core::make<TextField>(); }
    void copySpecialProperties(const Widget& from) override;

    std::string _placeholder, _text, _fontName;
    Color4B _placeholderColor{127, 127, 127, 255};
    Color4B _textColor{255, 255, 255, 255};
    double _fontSize = 20;
    bool _maxLengthEnabled = false;
    int _maxLength = 0;
    bool _password = false;
};

}  // namespace engine::ui
