#pragma once
// The rules of the match screens that need no widget: the order of the match
// rows, the fee, date and condition texts, the sign image, the reward detail,
// and the count-down bubble's text and snapping.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Geometry.h"

namespace hall::match {

// What the row order reads of a daemon.
struct SortKey {
    int64_t sort = 0;
    int64_t stage = 0;
    int64_t startTime = 0;  // epoch seconds, 0 or less for none
    int64_t roomId = 0;
};
// Lower sort key first; then the sign-up stage first; then a start time
// before none, the earlier first; then the room id, so that the order is a
// strict weak ordering whatever the stages.
bool rowBefore(const SortKey& a, const SortKey& b);

std::string feeText(int64_t feeType, int64_t feeValue, int64_t feeCount, const std::optional<std::string>& itemName);
// start and end are epoch seconds, nothing when not set; today the device's
// present date as "%m月%d日". Nothing when the stage has no text (the text stays).
std::optional<std::string> dateText(std::optional<int64_t> start, std::optional<int64_t> end, int64_t stage,
                                    int64_t mode, const std::string& today);
std::string conditionText(int64_t signMode, int64_t signValue, std::optional<int64_t> start);

enum class SignImage { Sign, Signed, Running };
SignImage signImage(int64_t stage, int64_t mode, bool signedUp);
const char* signImagePath(SignImage image);

// One reward of a rank line.
struct Reward {
    std::string text;
    std::string icon;  // "" for none
};
struct RewardRow {
    std::string rank;
    std::vector<Reward> rewards;
};
// fileExists tells whether a package picture exists.
std::vector<RewardRow> parseRewardDetail(const std::string& detail, const std::function<bool(const std::string&)>& fileExists);

// "00.00" below 0, "00.ss" under a minute, else minutes (at least two digits) "." seconds.
std::string timerText(int64_t remain);
// Where a bubble of size bubble dropped at point goes on a screen of size
// screen: its bottom-left corner, on the nearest edge.
engine::Vec2 snapToEdge(const engine::Vec2& point, const engine::Size& screen, const engine::Size& bubble);

}  // namespace hall::match
