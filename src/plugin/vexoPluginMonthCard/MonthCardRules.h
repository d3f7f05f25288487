#pragma once
// The month-card dialog's rules apart from its widgets: the cards' places in
// the scroll view, the wealth text of a card and the toast of a payment result.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hall::month_card {

inline constexpr double kCardGap = 50;

// The x of each card's lower-left corner when n cards of width w fit a view of
// width W (n·w at most W): centred, kCardGap apart. Nothing when they do not
// fit: they then scroll in one row.
std::optional<std::vector<double>> cardPositions(size_t n, double w, double W);

// A card's wealth in units of 10 000, rounded up: the number's text.
std::string wealthInWan(int64_t wealth);

// What a payment result shows; a failure also logs its analytics event, and a
// success removes the chooser the dialog opened.
struct PayToast {
    std::string text;
    bool logsFailure = false;
    bool removesChooser = false;
};
PayToast payToast(int code);

}  // namespace hall::month_card
