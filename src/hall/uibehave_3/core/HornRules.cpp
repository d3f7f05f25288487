#include "hall/uibehave_3/core/HornRules.h"

#include <cmath>

#include "core/Text.h"

namespace hall::horn {

std::string hornLabel(std::optional<int64_t> count) {
    if (!count) return ".0/";
    if (*count >= 99) return ".99/";
    return "." + std::to_string(*count) + "/";
}

SendRule sendRule(std::optional<int64_t> horns, const std::string& text, const std::optional<std::string>& lastSent) {
    if (!horns || *horns <= 0) return SendRule::NO_HORN;
    if (lastSent && *lastSent == text) return SendRule::SAME_TEXT;
    if (core::lengthUnits(text) > kMaxUnits) return SendRule::TOO_LONG;
    if (text.empty()) return SendRule::EMPTY;
    return SendRule::CONFIRM;
}

int lineCount(double textWidth, double lineWidth) {
    if (textWidth < lineWidth || lineWidth <= 0) return 1;
    return static_cast<int>(std::ceil(textWidth / lineWidth));
}

std::string breakAtMiddle(const std::string& text) {
    if (text.size() < 2) return text;
    size_t at = text.size() / 2 - 1;  // the middle byte, counted from 0
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return text.substr(0, at) + "\n" + text.substr(at);
}

double marqueeSeconds(double startX, double textX, double textWidth) {
    return kRiseSeconds + kStaySeconds + (startX + textX + textWidth) / kScrollSpeed;
}

}  // namespace hall::horn
