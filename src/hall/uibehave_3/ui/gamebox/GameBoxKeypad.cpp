/*
 * Collects typed digits in a string until the last slot fills, then hands the number back from
 * that same press.
 */
#include "hall/uibehave_3/ui/gamebox/GameBoxKeypad.h"

namespace hall {

std::optional<int64_t> GameBoxKeypad::press(int key) {
    if (key == kClearKey) {
        _digits.clear();
        return std::nullopt;
    }
    if (key == kBackKey) {
        if (!_digits.empty()) _digits.pop_back();
        return std::nullopt;
    }
    // With no slots, digits are ignored. With six, typing 0 0 1 2 3 4 gives 1234.
    if (key < 0 || key > 9 || _slots == 0 || _digits.size() >= _slots) return std::nullopt;
    _digits += static_cast<char>('0' + key);
    if (_digits.size() < _slots) return std::nullopt;
    int64_t number = 0;
    for (char c : _digits) number = number * 10 + (c - '0');
    _digits.clear();
    return number;
}

std::vector<std::string> GameBoxKeypad::slots() const {
    std::vector<std::string> out(_slots);
    for (size_t i = 0; i < _digits.size(); ++i) out[i] = std::string(1, _digits[i]);
    return out;
}

}  // namespace hall
