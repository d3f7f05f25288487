#pragma once
// The three ranking kinds: what each panel requests and the value label its
// rows and the own-rank row show.
#include <cstdint>
#include <string>

#include "core/Json.h"
#include "engine/scene/Node.h"

namespace hall::vexoPluginRank {

enum class RankKind : int { WinRounds = 4, OnlineTime = 5, Wealth = 7 };

struct RankKindInfo {
    const char* layout;      // the panel's layout
    const char* valueLabel;  // the row's value widget
    const char* statusIcon;  // the own-rank row's status icon
};
const RankKindInfo& infoOf(RankKind kind);

// The value label's text of a record: the online time in hours and minutes,
// the won rounds followed by "局", the wealth in whole 万.
std::string valueText(RankKind kind, const core::Json& record);

// What a ranked row and the own-rank row show alike: the face clipped round
// with its frame above it, and the rank as a medal (1 to 3), a number (above
// 3) or nothing (0 or absent). Answers whether the record is ranked.
void showFace(engine::Node* row, int64_t customFaceId, int64_t faceId);
bool showRank(engine::Node* row, const core::Json& rank);

}  // namespace hall::vexoPluginRank
