#pragma once
// One row of the quest lists ("panelTaskBlue"): the lobby's and the battle's
// quest panels and the web task list read one row layout, the red-packet page
// a narrower one with the same widgets. The title, the progress bar and
// figure, the icon and reward figure, and the looks of a claimable and a
// finished row.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "engine/scene/Node.h"

namespace marlinor::task {

inline constexpr const char* kRowName = "panelTaskBlue";
inline constexpr const char* kClaimableBg = "marlinor/hall/images/Task/imgTaskBgRed.png";
inline constexpr engine::Color3B kDoneTint{127, 127, 127};

struct RowContent {
    std::string title;
    std::string icon;  // empty: the layout's
    int64_t current = 0;
    int64_t goal = 0;
    bool clampFigure = false;           // the figure shows min(current, goal)
    std::optional<std::string> reward;  // nothing: the layout's figure stays
};

// The claimable look's pictures; the bar's background only where the list changes it.
struct ClaimLook {
    const char* button;
    const char* caption;
    const char* barBg = nullptr;
};

// The bar's share of the goal as a percentage, full from the goal on; 0 for a goal of 0 or less.
double progressPercent(int64_t current, int64_t goal);

void fillRow(engine::Node* row, const RowContent& content);
// The button taps call onTap.
void setTap(engine::Node* row, std::function<void()> onTap);
void showClaimable(engine::Node* row, const ClaimLook& look);
// The button hidden, the finished mark shown, the row tinted grey.
void showDone(engine::Node* row);

// What a failed claim answer shows: for a failed request or no reply the
// data failure text, for a refusal its Message (the same text when it has
// none); nothing for a claim that was paid.
std::optional<std::string> claimFailure(bool ok, const core::Json& reply);

}  // namespace marlinor::task
