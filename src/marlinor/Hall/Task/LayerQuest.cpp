/*
 * Builds the quest list of a dialog once from quests the runtime already holds, then keeps its
 * rows current through events. The game id set in initData picks both the progress event to follow
 * and the user whose quests are read. On the first entry the quests pass through commonQuests, and
 * what is left goes into a PanelQuest put in the layout's placeholder. Later progress events go to
 * that panel, which stays null if there was nothing to list. The registration at the end makes
 * both task layers reachable by class name and by module path.
 */
#include "marlinor/Hall/Task/LayerQuest.h"

#include "core/Log.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "marlinor/Common/ClientLogic.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Task/LayerTask.h"
#include "runtime/Myself.h"
#include "runtime/PlazaSession.h"
#include "runtime/RoomController.h"
#include "runtime/RoomSession.h"
#include "runtime/RoomUser.h"

namespace marlinor::task {

namespace E = hall::HallEventType;

// onEnter reads the id to choose event and quest source, so it must be set before the layer
// enters.
void LayerQuest::initData(const core::Args& args) { _gameId = core::arg(args, 0).toInt(0); }

// Keeps the incoming order and drops null entries, so callers may use each result without a null
// check.
PanelQuest::Quests LayerQuest::commonQuests(const PanelQuest::Quests& quests, int64_t serverTime) {
    PanelQuest::Quests kept;
    for (const auto& q : quests) {
        if (!q) continue;
        runtime::TimeRange* range = q->GetTimeRange();
        // Only a valid range can exclude a quest: with a range of 100 to 200, a server time of 250
        // drops it, while a quest without a range stays whatever the time.
        if (range && range->IsValid() && !range->IsInRange(serverTime)) continue;
        if (q->GetCategoryId().toInt(0) != NeritServiceString::QuestCategoryDefine::QUEST_CATEGORY_COMMON) continue;
        kept.push_back(q);
    }
    return kept;
}

void LayerQuest::onEnter() {
    LayerBase::onEnter();
    core::WeakRef<LayerQuest> self(this);
    // The event has to match the quest source chosen below, since room quests and plaza quests
    // report progress under different events. The handler holds a weak reference, so an event
    // arriving after the layer is gone does nothing.
    Utility::registerHallEvent(_gameId > 0 ? E::EVENT_ROOM_QUEST_UPDATE_PROGRESS : E::EVENT_QUEST_UPDATE_PROGRESS, this,
                               [self](const core::Args& v) {
                                   if (auto layer = self.lock()) layer->onProgress(v);
                               });
    // Entering again must not build a second panel. The flag is set before the quests are looked
    // up, so an entry that found none counts as the one read too.
    if (_read) return;
    _read = true;
    PanelQuest::Quests all;
    if (_gameId > 0) {
        runtime::RoomSession* session = runtime::theRoomController->GetRoomSession();
        runtime::RoomUser* me = session ? session->GetMyself() : nullptr;
        if (!me || !me->hasQuests()) return;
        for (const auto& [id, q] : me->GetQuests()) all.push_back(q);
    } else {
        if (!runtime::theMyself->hasQuests()) return;
        for (const auto& [id, q] : runtime::theMyself->GetQuests()) all.push_back(q);
    }
    // Time ranges are checked against the server's clock, not the device's.
    auto kept = commonQuests(all, runtime::thePlazaSession->GetServerTime());
    if (kept.empty()) {
        // Returning here leaves the placeholder in the layout and _panel null, which onProgress
        // relies on.
        hall::screenServices().toast(kNoQuests);
        return;
    }
    auto* place = Utility::seekChildByName(_rootNode.get(), "nodeTaskList");
    auto panel = Utility::replaceNodeByName(place->getParent(), "nodeTaskList", 0,
                                            [&] { return core::RefPtr<engine::Node>(PanelQuest::create(kept)); });
    _panel = static_cast<PanelQuest*>(panel.get());
}

void LayerQuest::onProgress(const core::Args& args) {
    // The argument arrives as a generic object; the cast gives null for any other type, and such
    // an event is dropped.
    auto* quest = dynamic_cast<runtime::Quest*>(core::arg(args, 0).object());
    if (!quest || !_panel) return;
    _panel->updateTaskItem(core::RefPtr<runtime::Quest>(quest));
}

void registerTaskLayers() {
    lobbyLayers().add("LayerQuest", [](const core::Args& args) { return core::RefPtr<LayerBase>(LayerQuest::create(args)); });
    lobbyLayers().add("LayerTask", [](const core::Args&) { return core::RefPtr<LayerBase>(LayerTask::create()); });
    // The lambdas copy only the pointer, which stays valid because the names are string literals.
    // Each layer gets a key such as "marlinor/Hall/Task/LayerQuest", and its opener ignores the
    // optional number.
    for (const char* name : {"LayerQuest", "LayerTask"})
        ClientLogic::modules().add(std::string("marlinor/Hall/Task/") + name, [name] {
            return ClientLogic::Opener([name](std::optional<int64_t>) { openLobbyLayer(name); });
        });
}

}  // namespace marlinor::task
