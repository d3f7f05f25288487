/*
 * Small stateless helpers over the room controller, the event manager and a node's timeline.
 * Wealth earned in a dialog reaches a running game only as an event, and only while a room session
 * is open. The timeline helpers all go through ownTimeline and quietly do nothing for a null node
 * or one without a timeline.
 */
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"

#include <fmt/format.h>

#include "core/Text.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/platform/FileUtils.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/account/ReceiveRewardsLayer.h"
#include "runtime/RoomController.h"

namespace hall {

namespace {

// The timeline is found as the action that carries the node's own tag, so changing a node's tag
// after loading would hide its timeline from play, stop and event hooks.
engine::layout::ActionTimeline* ownTimeline(engine::Node* node) {
    return node ? dynamic_cast<engine::layout::ActionTimeline*>(node->getActionByTag(node->getTag())) : nullptr;
}
}  // namespace

runtime::RoomSession* openRoomSession() { return runtime::theRoomController->GetRoomSession(); }

void addGameWealthInRoom(int64_t amount) {
    if (openRoomSession())
        theHallEventMgr->sendUiHandler(HallEventType::EVENT_HALL_ADD_GAME_WEALTH, {core::Value(amount)});
}

void showRewards(const RewardList& list) { showOnRunningScene(ReceiveRewardsLayer::create(list)); }

std::string pictureOrDefault(const std::string& path) {
    return engine::theFileUtils().isFileExist(path) ? path : std::string(kDefaultRewardIcon);
}

void playOwnTimeline(engine::Node* node, bool loop, double speed) {
    if (auto* timeline = ownTimeline(node)) {
        timeline->setTimeSpeed(speed);
        timeline->gotoFrameAndPlay(0, loop);
    }
}

void stopOwnTimeline(engine::Node* node) {
    if (auto* timeline = ownTimeline(node)) timeline->pause();
}

void onOwnTimelineEvent(engine::Node* node, std::function<void()> fn) {
    if (auto* timeline = ownTimeline(node))
        timeline->setFrameEventCallFunc([fn = std::move(fn)](engine::layout::EventFrame*) { fn(); });
}

}  // namespace hall
