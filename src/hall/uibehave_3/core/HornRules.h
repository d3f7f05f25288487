#pragma once
// The horn dialog's and the marquee's rules as plain functions: the horn
// count label, which rule a send tap meets first, a log row's line count and
// the middle break of a long broadcast, and how long the marquee shows one
// message.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hall::horn {

// The widest broadcast, in length units.
inline constexpr double kMaxUnits = 91;
// A player's broadcast longer than this many characters is broken in two.
inline constexpr size_t kBreakCharacters = 70;
// Rows the horn dialog takes from the shared log.
inline constexpr size_t kLogRows = 20;
// Entries the shared log keeps (the oldest go first).
inline constexpr size_t kLogCap = 100;
// How long a broadcast may wait for the plaza's horn update before the
// dialog stops waiting (a refused broadcast brings none).
inline constexpr double kSendTimeoutSeconds = 10;

// The big horns the user holds; none without a record of them.
std::optional<int64_t> hornsHeld();

// How far a horn dialog's root moves for an event of its edit field: up by
// half the screen when editing begins and down again on return, on iOS only
// (its keyboard covers the lower half); 0 otherwise.
double editShift(std::string_view editEvent);

// ".0/" without horns, ".99/" from 99 on, else "." count "/".
std::string hornLabel(std::optional<int64_t> count);

enum class SendRule { NO_HORN, SAME_TEXT, TOO_LONG, EMPTY, CONFIRM };
// The first rule that applies to a tap on send.
SendRule sendRule(std::optional<int64_t> horns, const std::string& text, const std::optional<std::string>& lastSent);

// Lines of a row whose text is textWidth wide in a line lineWidth wide.
int lineCount(double textWidth, double lineWidth);

// One line break before the character that holds the middle byte (byte
// floor(B / 2) of B, counted from 1), so no character is cut.
std::string breakAtMiddle(const std::string& text);

// The marquee's phases, in seconds.
inline constexpr double kRiseSeconds = 0.6;
inline constexpr double kStaySeconds = 1.5;
inline constexpr double kScrollSpeed = 100;  // points a second
// The whole cycle of one message starting at x = startX whose text sits at
// textX in its node and is textWidth wide.
double marqueeSeconds(double startX, double textX, double textWidth);

}  // namespace hall::horn
