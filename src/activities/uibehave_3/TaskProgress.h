#pragma once
// The task-progress page of the activity centre: milestones along a progress
// bar, each with its goal, state and reward package from the server's task
// list. A milestone is picked to see its rewards, claimed once reached, or the
// player is sent to the game to play on. The page hears its own replies (no
// event numbers made from the activity id), and a milestone counts as claimed
// only once the claim has succeeded.
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/scene/Node.h"

namespace hall::task_progress {

// The bar's fill in percent: each milestone owns an equal share, filled whole
// once the progress reaches its goal, else in proportion from the goal before
// it; a goal not above the one before it fills nothing more until reached.
double barPercent(const std::vector<int64_t>& goals, int64_t progress);

core::RefPtr<engine::Node> createPage(const core::Json& entry);

}  // namespace hall::task_progress
