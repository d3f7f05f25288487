#pragma once
// A one-box text input over the platform keyboard. The box shows its text
// (dots for a password) or, while empty, its placeholder. A tap on the box or
// openKeyboard() starts editing; the keyboard (the desktop backend, or a
// test) then types with insertText / deleteBackward and ends with the return
// key. The handler hears "began", "changed", "ended" and "return", in that
// order of a session; setText from code raises nothing.
//
// The maximum length counts UTF-8 characters and limits what is typed; text
// set from code is kept whole.
#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

class EditBox : public Widget {
public:
    // What the keyboard offers; the box keeps only what that keyboard can type.
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    // Only PASSWORD changes what the box shows. The capital and lower-case flags
    // set where a phone's on-screen keyboard starts its shift key, which the
    // player may change: what a keyboard types is kept as typed.
    enum class InputFlag {
        PASSWORD,
        SENSITIVE,
        INITIAL_CAPS_WORD,
        INITIAL_CAPS_SENTENCE,
        INITIAL_CAPS_ALL_CHARACTERS,
        LOWERCASE_ALL_CHARACTERS,
    };
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };

    using Handler = std::function<void(const std::string& eventName, EditBox* sender)>;

    // A box of the given size; the background is a nine-slice picture path
    // ("" for none).
    static core::RefPtr<EditBox> create(const Size& size, const std::string& background = "");
    EditBox();
    ~EditBox() override;
    std::string getDescription() const override { return "EditBox"; }

    void setText(const std::string& text);
    const std::string& getText() const { return _text; }
    void setPlaceHolder(const std::string& text) { _placeholder = text; }
    const std::string& getPlaceHolder() const { return _placeholder; }
    void setPlaceholderFontColor(const Color4B& c) { _placeholderColor = c; }
    void setPlaceholderFontColor(const Color3B& c) { _placeholderColor = Color4B(c, 255); }
    const Color4B& getPlaceholderFontColor() const { return _placeholderColor; }
    void setPlaceholderFontSize(double size) { _placeholderFontSize = size; }
    double getPlaceholderFontSize() const { return _placeholderFontSize; }
    void setFontName(const std::string& name) { _fontName = name; }
    const std::string& getFontName() const { return _fontName; }
    // Sets the placeholder's size too, as the text and the placeholder share a line.
    void setFontSize(double size);
    double getFontSize() const { return _fontSize; }
    void setFontColor(const Color4B& c) { _fontColor = c; }
    void setFontColor(const Color3B& c) { _fontColor = Color4B(c, 255); }
    const Color4B& getFontColor() const { return _fontColor; }
    const std::string& getBackground() const { return _background; }

    // Characters that may be typed; 0 or less: no limit.
    void setMaxLength(int length) { _maxLength = length; }
    int getMaxLength() const { return _maxLength; }
    void setInputMode(InputMode mode) { _inputMode = mode; }
    InputMode getInputMode() const { return _inputMode; }
    // The keyboard's shift follows the caps flags (typed lower-case letters
    // become capitals where it would shift); with no flag set, nothing shifts.
    void setInputFlag(InputFlag flag) { _inputFlag = flag; _hasInputFlag = true; }
    InputFlag getInputFlag() const { return _inputFlag; }
    bool hasInputFlag() const { return _hasInputFlag; }
    void setReturnType(KeyboardReturnType type) { _returnType = type; }
    KeyboardReturnType getReturnType() const { return _returnType; }

    // One handler; a later registration replaces the earlier.
    void registerScriptEditBoxHandler(Handler handler) { _handler = std::move(handler); }
    void unregisterScriptEditBoxHandler() { _handler = nullptr; }

    // Focus: at most one box edits at a time; opening one ends the other's
    // session first. Code may open the keyboard whatever the touch state.
    void openKeyboard();
    // Ends the session as the return key does.
    void closeKeyboard();
    bool isEditing() const { return _editing; }
    static EditBox* getFocused();

    // The keyboard's input while editing (ignored otherwise). insertText
    // keeps what the input mode allows and what fits the maximum length.
    void insertText(const std::string& text);
    void deleteBackward();
    void pressReturn() { closeKeyboard(); }

    // What the box shows: the text (one '*' per character for a password)
    // or the placeholder while the text is empty.
    std::string getDisplayText() const;
    bool isShowingPlaceholder() const { return _text.empty(); }

    void onTouchEnded(Touch* touch, Event* event) override;
    void onExit() override;

protected:
    core::RefPtr<Node> createCloneInstance() const override { return core::make<EditBox>(); }
    void copySpecialProperties(const Widget& from) override;

private:
    void send(const char* eventName);
    std::string filtered(const std::string& typed) const;

    std::string _text, _placeholder, _fontName, _background;
    Color4B _fontColor{255, 255, 255, 255};
    Color4B _placeholderColor{127, 127, 127, 255};
    double _fontSize = 20;
    double _placeholderFontSize = 20;
    int _maxLength = 0;
    InputMode _inputMode = InputMode::ANY;
    InputFlag _inputFlag = InputFlag::SENSITIVE;
    bool _hasInputFlag = false;
    KeyboardReturnType _returnType = KeyboardReturnType::DEFAULT;
    Handler _handler;
    bool _editing = false;
};

}  // namespace engine::ui
