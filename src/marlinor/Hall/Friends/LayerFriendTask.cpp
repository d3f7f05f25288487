/*
 * Lists the friend quests the player still has to finish or collect, and claims their rewards.
 * buildList makes the rows from the configured quest ids and the player's own quests, both on
 * opening and again on a quest progress event, so rows are replaced and not patched. A claim runs
 * from onClaim through the server request to onRewardAnswer, which shows the reward or an error.
 * That answer does not touch the rows; they change only with the next rebuild.
 */
#include "marlinor/Hall/Friends/LayerFriendTask.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "hall/common/RewardLook.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/Utility.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/ItemPrototype.h"
#include "runtime/Myself.h"
#include "runtime/ObjectMgr.h"
#include "runtime/Quest.h"
#include "runtime/WaitingLayer.h"

namespace marlinor {

using namespace engine;
namespace E = hall::HallEventType;
namespace CS = hall::ClientString;

namespace {

// Relies on the order of the status values: each status above QUEST_STATUS_ACCEPT counts as
// finished, whether or not the reward was collected.
bool finished(const runtime::Quest& q) { return q.GetStatus() > runtime::QUEST_STATUS_ACCEPT; }

// Takes the first wealth item of the reward package and does not add up several. Without a package
// or a wealth item the row shows 0.
int64_t wealthReward(const runtime::Quest& q) {
    if (auto* pkg = q.GetGivePkg())
        for (const auto& item : pkg->giveItems)
            if (item.giveItemType == runtime::rewardCode(runtime::RewardKind::Wealth)) return item.param1;
    return 0;
}

}  // namespace

void LayerFriendTask::registerLayer() {
    // Registers a factory under the layer's name, so an opener needs only that name and the
    // arguments, not this class.
    lobbyLayers().add("LayerFriendTask", [](const core::Args& args) { return core::RefPtr<LayerBase>(LayerBase::create<LayerFriendTask>(args)); });
}

void LayerFriendTask::initData(const core::Args& args) {
    // The callback is optional; without one the go button just closes the dialog.
    if (auto* cb = core::arg(args, 0).as<LobbyCallback>()) _callback = cb;
}

void LayerFriendTask::initUI(const core::Args&) {
    _list = Utility::seekChildByName<ui::ListView>(_rootNode.get(), "listTask");
    // The first item in the layout's list serves as the row template. It has to be cloned before
    // the list is emptied, and the copy is kept for each later rebuild.
    _rowModel = _list->getItem(0)->clone();
    _list->removeAllItems();
    buildList();
}

void LayerFriendTask::onEnter() {
    LayerBase::onEnter();
    Utility::registerHallEvent(E::EVENT_QUEST_UPDATE_PROGRESS, this, [this](const core::Args& v) {
        // Rebuilds only when the event's first argument is present and true.
        if (core::arg(v, 0).truthy() && core::arg(v, 0).toBool()) buildList();
    });
}

void LayerFriendTask::buildList() {
    // Rows and ids are cleared together and before the early return below, so missing config or
    // quests give an empty list and not stale rows.
    _list->removeAllItems();
    _shown.clear();
    auto* me = runtime::theMyself;
    const core::Json& heads = core::member(hall::theConfigMgr->getNewContactJson(), "QuestId");
    if (!heads.is_array() || !me->hasQuests()) return;
    std::vector<int64_t> first;
    for (const auto& id : heads) first.push_back(core::jsonInt(id));
    const auto& quests = me->GetQuests();
    // The configured ids are only starting points; the client logic turns them into the ids to
    // list, and no result means no rows.
    for (int64_t id : hall::theVexoClientLogic->getContactQuestIds(first, quests).value_or(std::vector<int64_t>{})) {
        auto it = quests.find(id);
        // An id the player has no quest for is skipped, as is a finished quest already rewarded.
        // Neither gets a row or an entry in _shown, which keeps the two in step.
        if (it == quests.end()) continue;
        // The counted reference is captured by the claim button below, so the quest stays alive as
        // long as its row can be tapped.
        core::RefPtr<runtime::Quest> quest = it->second;
        if (finished(*quest) && quest->IsRewarded()) continue;
        auto row = _rowModel->clone();
        Node* r = row.get();
        // A quest without a logo keeps the template's picture.
        if (!quest->GetLogo().empty()) Utility::seekChildByName<ui::ImageView>(r, "imgLogo")->loadTexture(quest->GetLogo());
        Utility::setLabelText(Utility::seekChildByName(r, "textReward"), std::to_string(wealthReward(*quest)));
        Utility::setLabelText(Utility::seekChildByName(r, "textTitle"), quest->GetTitle());
        // Only the first event counter is shown: 3 of 5 reads "3/5".
        Utility::setLabelText(Utility::seekChildByName(r, "textProgress"),
                              std::to_string(quest->GetEventCount(0)) + "/" + std::to_string(quest->GetReqEventCount(0)));
        auto* action = Utility::seekChildByName<ui::Button>(r, "btnAction");
        // The id makes the name distinct for each row. From here on the button can no longer be
        // found as "btnAction".
        action->setName("btnTask_" + std::to_string(id));
        if (finished(*quest)) {
            action->loadTextureNormal(std::string(kImages) + "btnClaim.png");
            action->addClickEventListener([this, quest](core::Ref*) { onClaim(*quest); });
        } else {
            action->loadTextureNormal(std::string(kImages) + "btnGo.png");
            action->addClickEventListener([this](core::Ref*) {
                // The callback runs before hide, while this layer is still open.
                if (_callback) (*_callback)();
                hide();
            });
        }
        _list->pushBackCustomItem(row);
        _shown.push_back(id);
    }
}

void LayerFriendTask::onClaim(const runtime::Quest& quest) {
    auto* analytics = runtime::theAnalyticsMgr;
    // Claiming needs a bound mobile number. Without one the binding dialog opens and no request is
    // sent, so the player has to tap again afterwards.
    if (!runtime::theMyself->IsBindMobile()) {
        analytics->LogEvent(std::string(hall::ANALYTICS_EVENT_ID_BIND_MOBILE), "user_info_layer", 0);
        GameSoundMgr::playEffect(Utility::kClickSound);
        openLobbyLayer("LayerBindMobile");
        return;
    }
    GameSoundMgr::playEffect(Utility::kClickSound);
    // Checked again at the tap, because the quest may have changed since its row was built.
    if (!finished(quest) || quest.IsRewarded()) return;
    // Goes up before the request; onRewardAnswer takes it down.
    runtime::WaitingLayer::show(true);
    hall::theVexoApiRequest->requestTaskReward(
        quest.GetId(), hall::askerReply<bool, const core::Value&>(
                           this, [this](bool ok, const core::Value& reply) { onRewardAnswer(ok, reply.json()); }));
    analytics->LogEvent(std::string(hall::ANALYTICS_EVENT_ID_GET_REWARD_BTN_CLICKED),
                        runtime::StrStrMap{{"QuestId", std::to_string(quest.GetId())}}, "task_layer", 0);
}

void LayerFriendTask::onRewardAnswer(bool ok, const core::Json& reply) {
    // Comes first so that each early return below also removes the waiting layer.
    runtime::WaitingLayer::show(false);
    auto toast = [](const std::string& t) { hall::screenServices().toast(t); };
    if (!ok || !reply.is_object()) {
        toast(std::string(CS::STRING_FAILED_TO_GET_DATA));
        return;
    }
    // The server's own message is preferred for a refusal; the general text stands in when it is
    // empty.
    if (!core::jsonTruthy(core::member(reply, "IsSuccess"))) {
        const std::string message = core::jsonText(core::member(reply, "Message"));
        toast(message.empty() ? std::string(CS::STRING_FAILED_TO_GET_DATA) : message);
        return;
    }
    std::vector<RewardEntry> rewards;
    const int64_t diamonds = core::jsonInt(core::member(reply, "DiamondCount"));
    const int64_t wealth = core::jsonInt(core::member(reply, "WealthCount"));
    const int64_t tickets = core::jsonInt(core::member(reply, "TicketCount"));
    // One currency entry, the first that has an amount; none when all three are 0.
    auto currency = [&](runtime::RewardKind kind, int64_t amount) {
        hall::RewardIcon look = hall::rewardKindLook(kind);
        rewards.push_back({std::move(look.icon), std::move(look.name), amount});
    };
    // With 0 diamonds, 500 wealth and 2 tickets only the wealth entry is added, because the chain
    // stops at the first positive amount.
    if (diamonds > 0) currency(runtime::RewardKind::Diamond, diamonds);
    else if (wealth > 0) currency(runtime::RewardKind::Wealth, wealth);
    else if (tickets > 0) currency(runtime::RewardKind::Ticket, tickets);
    // Items as the hall pictures and names them (the runtime's prototypes).
    const core::Json& items = core::member(reply, "Items");
    // A reply without an item array is treated as having no items, so a pure currency reward still
    // gets shown.
    for (const auto& item : items.is_array() ? items : core::Json::array()) {
        hall::RewardIcon look = hall::hallItemLook(core::jsonInt(core::member(item, "ItemId")));
        rewards.push_back({std::move(look.icon), std::move(look.name), core::jsonInt(core::member(item, "ItemCount"))});
    }
    LayerShowReward::showRewards(rewards);
}

}  // namespace marlinor
