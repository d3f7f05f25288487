#pragma once
// What the free-wealth dialogs (relief, money box, fortune cat, prize wheel)
// share: the reward pop-up of an amount of wealth, the game wealth event for a
// game running in a room, and playing a layout node's own timeline.
#include <functional>
#include <string>
#include <string_view>

#include "core/Value.h"
#include "engine/scene/Node.h"
#include "hall/common/GameClientLibUtil.h"

namespace runtime {
class RoomSession;
}

namespace hall {

// The room session open now, or null outside rooms.
runtime::RoomSession* openRoomSession();

// Tells a game running in the open room that wealth came in (nothing outside rooms).
void addGameWealthInRoom(int64_t amount);

// The reward pop-up on the running scene with the entries.
void showRewards(const RewardList& list);

// A picture, or the default one when its file is missing.
std::string pictureOrDefault(const std::string& path);

// The node's own timeline (the one the layout gave it) from its first frame,
// at speed times its authored speed.
void playOwnTimeline(engine::Node* node, bool loop, double speed = 1);
void stopOwnTimeline(engine::Node* node);
// Calls fn at each frame event of the node's own timeline.
void onOwnTimelineEvent(engine::Node* node, std::function<void()> fn);

}  // namespace hall
