#pragma once
// The box-number keypad of the join page as a state machine: N digit slots,
// keys 0 to 9 type a digit, key 10 clears, key 11 removes the last digit.
// Filling the last slot gives the number (leading zeros dropped, as a
// decimal number) and clears the slots.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hall {

class GameBoxKeypad {
public:
    static constexpr int kClearKey = 10;
    static constexpr int kBackKey = 11;

    explicit GameBoxKeypad(size_t slots) : _slots(slots) {}

    // The number to join when this key completed one.
    std::optional<int64_t> press(int key);
    // What each slot shows ("" for an empty one).
    std::vector<std::string> slots() const;
    size_t typed() const { return _digits.size(); }

private:
    size_t _slots;
    std::string _digits;
};

}  // namespace hall
