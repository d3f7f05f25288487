/*
 * Turns the held horn count, the typed text and measured widths into what the dialog and marquee
 * decide and lay out. The optional count from hornsHeld fits both hornLabel and sendRule. Only
 * hornsHeld and editShift ask engine or runtime singletons; the rest compute from their arguments
 * alone, and nothing here keeps state.
 */
#include "hall/uibehave_3/core/HornRules.h"

#include <cmath>

#include "core/Text.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "runtime/Myself.h"
#include "runtime/UserItem.h"

namespace hall::horn {

std::optional<int64_t> hornsHeld() {
    const runtime::UserItem* item = runtime::theMyself->GetItemByID(HallConstants::ITEM_BIG_HORN);
    if (!item) return std::nullopt;
    return item->count;
}

double editShift(std::string_view editEvent) {
    const auto p = engine::Application::getInstance()->getTargetPlatform();
    if (p != engine::Application::Platform::OS_IPHONE && p != engine::Application::Platform::OS_IPAD) return 0;
    const double half = engine::Director::getInstance()->getVisibleSize().height / 2;
    if (editEvent == "began") return half;
    if (editEvent == "return") return -half;
    return 0;
}

std::string hornLabel(std::optional<int64_t> count) {
    if (!count) return ".0/";
    if (*count >= 99) return ".99/";
    return "." + std::to_string(*count) + "/";
}

SendRule sendRule(std::optional<int64_t> horns, const std::string& text, const std::optional<std::string>& lastSent) {
    if (!horns || *horns <= 0) return SendRule::NO_HORN;
    if (lastSent && *lastSent == text) return SendRule::SAME_TEXT;
    if (core::lengthUnits(text) > kMaxUnits) return SendRule::TOO_LONG;
    // Reached only by an empty text that differs from lastSent; an empty one equal to it has
    // already answered SAME_TEXT.
    if (text.empty()) return SendRule::EMPTY;
    return SendRule::CONFIRM;
}

int lineCount(double textWidth, double lineWidth) {
    // The second test keeps zero out of the division below. Widths 250 and 100 give ceil(2.5) = 3
    // lines; equal widths give 1.
    if (textWidth < lineWidth || lineWidth <= 0) return 1;
    return static_cast<int>(std::ceil(textWidth / lineWidth));
}

std::string breakAtMiddle(const std::string& text) {
    if (text.size() < 2) return text;
    // Four three-byte characters make 12 bytes: index 5 is a UTF-8 continuation byte, so the loop
    // steps back to 3 and the break follows the first character.
    size_t at = text.size() / 2 - 1;  // the middle byte, counted from 0
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return text.substr(0, at) + "\n" + text.substr(at);
}

double marqueeSeconds(double startX, double textX, double textWidth) {
    return kRiseSeconds + kStaySeconds + (startX + textX + textWidth) / kScrollSpeed;
}

}  // namespace hall::horn
