/*
 * Runs the editing session of a text box and decides what typed text it accepts. One pointer
 * shared by all boxes names the box being edited; opening, closing, leaving the tree and
 * destruction keep it in step with that box's own editing flag. Typed text passes the input mode's
 * filter, then the length limit, and is appended at the end, as there is no cursor. Events go out
 * after the state has changed, so a handler sees the result.
 */
#include "engine/ui/EditBox.h"

#include <algorithm>
#include <vector>

#include "engine/scene/TextMetrics.h"

namespace engine::ui {

namespace {

// The box editing now; not owned (a box leaving the tree ends its session).
EditBox*& focusedBox() {
    static EditBox* box = nullptr;
    return box;
}

// Reads a character's length from the high bits of its first byte: 0xC3 starts with 110, so it
// takes 2 bytes. A byte that fits no pattern counts as 1, which keeps the loop in characters
// moving forward.
size_t utf8Length(unsigned char lead) {
    return lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
}

// Splits a UTF-8 text into its characters (a broken sequence counts per byte).
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        // Capped at the bytes left, so a text cut off inside a character does not make the index
        // run past its end.
        size_t n = std::min(utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        out.emplace_back(text.substr(i, n));
        i += n;
    }
    return out;
}

bool isDigit(const std::string& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }
bool isLineBreak(const std::string& c) { return c == "\n" || c == "\r"; }

}  // namespace

core::RefPtr<EditBox> EditBox::create(const Size& size, const std::string& background) {
    auto box = core::make<EditBox>();
    box->setContentSize(size);
    box->_background = background;
    return box;
}

EditBox::EditBox() { setTouchEnabled(true); }

EditBox::~EditBox() {
    // The shared pointer owns nothing, so it must not outlive the box it names.
    if (focusedBox() == this) focusedBox() = nullptr;
}

EditBox* EditBox::getFocused() { return focusedBox(); }

void EditBox::setText(const std::string& text) { _text = text; }

// Overwrites a placeholder size set earlier, so call setPlaceholderFontSize after this one to give
// it a different size.
void EditBox::setFontSize(double size) {
    _fontSize = size;
    _placeholderFontSize = size;
}

void EditBox::send(const char* eventName) {
    if (!_handler) return;
    core::RefPtr<EditBox> self(this);  // the handler may remove the box
    // A copy, because the handler may replace or unregister itself while it runs.
    auto handler = _handler;
    handler(eventName, this);
}

void EditBox::openKeyboard() {
    if (_editing) return;
    // The other box is closed before the pointer moves, so its closing events come ahead of this
    // box's "began".
    if (EditBox* other = focusedBox(); other && other != this) other->closeKeyboard();
    focusedBox() = this;
    _editing = true;
    send("began");
}

void EditBox::closeKeyboard() {
    if (!_editing) return;
    core::RefPtr<EditBox> self(this);
    // Cleared before any event goes out, so a handler that calls closeKeyboard again returns at
    // once instead of sending the events twice.
    _editing = false;
    if (focusedBox() == this) focusedBox() = nullptr;
    send("ended");
    send("return");
}

std::string EditBox::filtered(const std::string& typed) const {
    std::string out;
    // Starts from the stored text, so a decimal number gets one point in all: with "1.5" in the
    // box, typing ".2" adds just "2".
    bool hasPoint = _text.find('.') != std::string::npos;
    for (const auto& c : characters(typed)) {
        bool keep = true;
        switch (_inputMode) {
            case InputMode::NUMERIC: keep = isDigit(c); break;
            case InputMode::DECIMAL:
                keep = isDigit(c) || (c == "." && !hasPoint);
                hasPoint = hasPoint || c == ".";
                break;
            case InputMode::PHONE_NUMBER: keep = isDigit(c) || c == "+" || c == "*" || c == "#"; break;
            case InputMode::ANY: break;
            // The modes without a case of their own refuse line breaks, while ANY keeps them.
            default: keep = !isLineBreak(c); break;
        }
        if (keep) out += c;
    }
    return out;
}

void EditBox::insertText(const std::string& typed) {
    if (!_editing || typed.empty()) return;
    std::string keep = filtered(typed);
    if (_maxLength > 0) {
        size_t have = TextMetrics::characterCount(_text);
        // Gives 0 when text set from code is already over the limit, as an unsigned subtraction
        // would wrap round. With a limit of 5 and "abc" stored, room is 2 and typing "xyz" adds
        // "xy".
        size_t room = have >= static_cast<size_t>(_maxLength) ? 0 : static_cast<size_t>(_maxLength) - have;
        auto chars = characters(keep);
        if (chars.size() > room) {
            keep.clear();
            for (size_t i = 0; i < room; ++i) keep += chars[i];
        }
    }
    // Input that was wholly refused raises no "changed".
    if (keep.empty()) return;
    _text += keep;
    send("changed");
}

void EditBox::deleteBackward() {
    if (!_editing || _text.empty()) return;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the start of the last character. In
    // "aé", bytes 61 C3 A9, it moves from index 2 to 1 and erases both bytes of "é".
    size_t i = _text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(_text[i]) & 0xC0) == 0x80) --i;
    _text.erase(i);
    send("changed");
}

// The empty test comes first, so a placeholder stays readable in a password box.
std::string EditBox::getDisplayText() const {
    if (_text.empty()) return _placeholder;
    if (_hasInputFlag && _inputFlag == InputFlag::PASSWORD)
        return std::string(TextMetrics::characterCount(_text), '*');
    return _text;
}

void EditBox::onTouchEnded(Touch* touch, Event* event) {
    core::RefPtr<EditBox> self(this);
    bool inside = _highlighted;
    Widget::onTouchEnded(touch, event);
    // A tap that ends on the box gives it the keyboard.
    if (inside && _enabled && _touchEnabled) openKeyboard();
}

void EditBox::onExit() {
    // A box leaving the screen takes its keyboard with it, quietly: its
    // screen is being torn down and hears nothing more from it.
    _editing = false;
    if (focusedBox() == this) focusedBox() = nullptr;
    Widget::onExit();
}

// The handler and the editing state are not copied: a clone starts without a listener and outside
// any session.
void EditBox::copySpecialProperties(const Widget& from) {
    const auto& e = static_cast<const EditBox&>(from);
    _text = e._text; _placeholder = e._placeholder; _fontName = e._fontName; _background = e._background;
    _fontColor = e._fontColor; _placeholderColor = e._placeholderColor;
    _fontSize = e._fontSize; _placeholderFontSize = e._placeholderFontSize; _maxLength = e._maxLength;
    _inputMode = e._inputMode; _inputFlag = e._inputFlag; _hasInputFlag = e._hasInputFlag;
    _returnType = e._returnType;
}

}  // namespace engine::ui
