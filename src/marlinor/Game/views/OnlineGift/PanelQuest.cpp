/*
 * Lists the player's common room quests in the gift dialog and handles the taps on them. build
 * fits the layout to the dialog's frame and takes one row out as the template; rebuild clones it
 * for each quest, and stateLook fills a row and gives it its action. A tap either claims a reward,
 * answered in onTaskReward, or leads to the quest through goToQuest. Progress events redraw one
 * row or the whole list. Rows are found by name, which is the quest's title.
 */
#include "marlinor/Game/views/OnlineGift/PanelQuest.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/LoadingBar.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/ClientLogic.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Task/PanelQuest.h"
#include "marlinor/Hall/Task/TaskRow.h"
#include "runtime/GameAppRuntime.h"
#include "runtime/PlazaSession.h"
#include "runtime/Quest.h"
#include "runtime/RoomController.h"
#include "runtime/RoomSession.h"
#include "runtime/RoomUser.h"
#include "runtime/RewardKind.h"

namespace marlinor {

using engine::layout::seekWidget;

namespace {

// The upper bound for a room id taken from a link, the largest signed 32-bit value.
constexpr int64_t kMaxRoomId = 0x7fffffff;

bool isCommon(const runtime::Quest& q) {
    return q.GetCategoryId().toInt() == NeritServiceString::QuestCategoryDefine::QUEST_CATEGORY_COMMON;
}
// Rewarded quests are completed by this test too, so callers that mean "can be claimed" must also
// check IsRewarded.
bool completed(const runtime::Quest& q) { return q.GetStatus() > NeritServiceString::QuestDefine::QUEST_STATUS_ACCEPT; }

// Takes open, completed and rewarded quests alike, unlike the count on the button. The returned
// references keep the quests alive while the list is built; without a room, user or quests it is
// empty.
std::vector<core::RefPtr<runtime::Quest>> roomQuests() {
    std::vector<core::RefPtr<runtime::Quest>> out;
    auto* room = runtime::theRoomController ? runtime::theRoomController->GetRoomSession() : nullptr;
    auto* user = room ? room->GetMyself() : nullptr;
    if (!user || !user->hasQuests()) return out;
    const int64_t now = runtime::thePlazaSession ? runtime::thePlazaSession->GetServerTime() : 0;
    for (const auto& [id, q] : user->GetQuests()) {
        (void)id;
        auto* range = q->GetTimeRange();
        // A missing or invalid time range does not exclude a quest; only a valid range that leaves
        // out the server time does.
        if ((!range || !range->IsValid() || range->IsInRange(now)) && isCommon(*q)) out.push_back(q);
    }
    return out;
}

void toastAndHide(const char* text) {
    hall::screenServices().toast(text);
    GameEvents::triggerEventHideLayer();
}

}  // namespace

core::RefPtr<PanelQuest> PanelQuest::create() {
    auto panel = core::make<PanelQuest>();
    panel->build();
    return panel;
}

void PanelQuest::build() {
    setContentSize(engine::Director::getInstance()->getWinSize());
    auto root = engine::layout::LayoutLoader::createNode(kLayout);
    addChild(root.get());
    _list = seekWidget<engine::ui::ScrollView>(root.get(), "scrollviewTask");
    // The list fills the dialog's quest frame at its width: the rows shrink
    // with it, and the list grows to the frame's height.
    const double scale = kFrame.size.width / _list->getContentSize().width;
    // The height is divided by the scale because the root is scaled afterwards. If the frame were
    // 900 by 450 and the list 1000 wide, the scale would be 0.9 and the height 500, which is drawn
    // as 450.
    const engine::Size size{_list->getContentSize().width, kFrame.size.height / scale};
    root->setScale(scale);
    root->setPosition(kFrame.origin);
    root->setContentSize(size);
    _list->setContentSize(size);
    auto* item = seekWidget<engine::ui::Widget>(root.get(), task::kRowName);
    // The reference must be taken before the row leaves its parent, which might otherwise hold the
    // last one and free it. rebuild clones this row, so it comes last.
    _template = core::RefPtr<engine::ui::Widget>(item);
    item->removeFromParent();
    rebuild();
}

void PanelQuest::onEnter() {
    engine::Node::onEnter();
    core::WeakRef<PanelQuest> self(this);
    Utility::registerHallEvent(hall::HallEventType::EVENT_ROOM_QUEST_UPDATE_PROGRESS, this, [self](const core::Args& a) {
        if (auto panel = self.lock()) panel->onQuestProgress(core::arg(a, 0).as<runtime::Quest>());
    });
}

void PanelQuest::scrollToTop() { _list->jumpToTop(); }

// Reads the order back from the rows' positions, not from the quests, so it reports what is laid
// out. Y grows upwards, hence the larger value sorts first.
std::vector<std::string> PanelQuest::listedTitles() const {
    std::vector<std::string> out;
    std::vector<const engine::Node*> rows;
    for (const auto& row : _list->getChildren()) rows.push_back(row.get());
    // Top first: the rows are laid out from the top of the list down.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const engine::Node* a, const engine::Node* b) { return a->getPositionY() > b->getPositionY(); });
    for (const auto* row : rows) out.push_back(row->getName());
    return out;
}

// Throws away the old rows and reads the quests again, so it can be called at any time after build
// has set the list and template.
void PanelQuest::rebuild() {
    _list->removeAllChildren();
    auto quests = roomQuests();
    // Completed first, then open, then rewarded; each keeps the user's order.
    std::stable_sort(quests.begin(), quests.end(), [](const auto& a, const auto& b) {
        // Smaller numbers come first: an open quest A, a rewarded B and a claimable C are listed
        // as C, A, B.
        auto group = [](const runtime::Quest& q) { return !completed(q) ? 1 : q.IsRewarded() ? 2 : 0; };
        return group(*a) < group(*b);
    });
    for (const auto& q : quests) {
        auto item = _template->clone();
        // onQuestProgress finds the row again by this name, and listedTitles returns it.
        item->setName(q->GetTitle());
        // Only the first wealth item of the package is shown; a package without one, or no
        // package, shows 0.
        int64_t reward = 0;
        if (auto* pkg = q->GetGivePkg()) {
            for (const auto& give : pkg->giveItems)
                if (give.giveItemType == runtime::rewardCode(runtime::RewardKind::Wealth)) {
                    reward = give.param1;
                    break;
                }
        }
        _list->addChild(item);
        stateLook(item.get(), *q, reward);
    }
    engine::ui::alignGrid(_list, hall::theGameClientLibUtil->averageRows(_template.get(), 1, 0, 1));
}

// Sets the row's texts and then one of three states. An empty reward leaves that field of the
// content unset, as onQuestProgress does because it does not look into the package again.
void PanelQuest::stateLook(engine::Node* item, runtime::Quest& quest, std::optional<int64_t> reward) {
    task::RowContent content;
    content.title = quest.GetTitle();
    content.icon = quest.GetLogo();
    content.current = quest.GetEventCount(0);
    content.goal = quest.GetReqEventCount(0);
    if (reward) content.reward = std::to_string(*reward);
    task::fillRow(item, content);
    const int64_t id = quest.GetId();
    // The tap handler of an open quest may run long after this call, so it holds its own reference
    // to the quest.
    core::RefPtr<runtime::Quest> keep(&quest);
    if (completed(quest) && !quest.IsRewarded()) {
        task::showClaimable(item, {task::PanelQuest::kClaimButton, task::PanelQuest::kClaimCaption});
        // The claim's own answer: another screen's claim shows nothing here.
        task::setTap(item, [this, id] {
            // The handler needs only the id, so a claim does not depend on the quest object still
            // being there.
            hall::theVexoApiRequest->requestTaskReward(
                id, hall::askerReply<bool, const core::Value&>(
                        this, [this](bool ok, const core::Value& reply) { onTaskReward(ok, reply.json()); }));
        });
    } else if (completed(quest)) {
        // No tap is set here. A completed quest reaches this through rebuild, on a fresh clone, so
        // no action from its open state remains.
        task::showDone(item);
    } else {
        task::setTap(item, [this, keep] { goToQuest(*keep); });
    }
}

// Reads the digits after the first "roomid=". In "go?roomid=12&t=1" the key is found at 3, the
// digits run from 10 to 12, and the result is 12. A link without the key or without digits gives
// no value.
std::optional<int64_t> PanelQuest::targetRoom(std::string_view url) {
    constexpr std::string_view key = "roomid=";
    const size_t at = url.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    size_t end = at + key.size();
    while (end < url.size() && url[end] >= '0' && url[end] <= '9') ++end;
    if (end == at + key.size()) return std::nullopt;
    // A link that is nothing but the room id leads nowhere.
    if (at == 0 && end == url.size()) return std::nullopt;
    return core::parseWhole(url.substr(at + key.size(), end - at - key.size()), 0, kMaxRoomId);
}

// In the hall the link is carried out as it stands; in a game only a change of room is possible,
// so just the room id is used. In other scenes the tap does nothing.
void PanelQuest::goToQuest(const runtime::Quest& quest) {
    const auto& scene = hall::theHallDataMgr->runningScene;
    if (scene == "hallScene") {
        ClientLogic::excuteUrlCmd(quest.GetDoQuestUrl());
        return;
    }
    if (scene != "gameScene") return;
    auto target = targetRoom(quest.GetDoQuestUrl());
    if (!target) return toastAndHide(kInRoomTip);
    auto* room = runtime::theGameAppRuntime ? runtime::theGameAppRuntime->GetRoomSession() : nullptr;
    // Moving to the room the player is already in is answered with a tip. If no room session is
    // known, the exchange goes ahead.
    if (room && room->GetId() == *target) return toastAndHide(kSameRoomTip);
    hall::theGameClientLibUtil->ExchangeGameRoom(*target);
}

// Sorts the answer into three cases: no usable reply gives the general failure text, a refusal
// gives the server's own message, and success shows the reward. The rows are left alone here;
// redrawing them is up to onQuestProgress.
void PanelQuest::onTaskReward(bool ok, const core::Json& reply) {
    if (!ok || !reply.is_object()) {
        hall::screenServices().toast(std::string(hall::ClientString::STRING_FAILED_TO_GET_DATA));
        return;
    }
    if (!core::jsonTruthy(core::member(reply, "IsSuccess"))) {
        const std::string message = core::jsonText(core::member(reply, "Message"));
        // A refusal without a message passes silently instead of showing an empty toast.
        if (!message.empty()) hall::screenServices().toast(message);
        return;
    }
    const core::Json& items = core::member(core::member(reply, "Package"), "PackageItem");
    // Only the first item of the package is read; a missing or empty list shows an amount of 0.
    const int64_t amount = items.is_array() && !items.empty() ? core::jsonInt(core::member(items[0], "Param1")) : 0;
    LayerShowReward::showRewards(std::vector<RewardEntry>{{task::PanelQuest::kWealthImage, "金蛋", amount}});
}

void PanelQuest::onQuestProgress(runtime::Quest* quest) {
    if (!quest || !isCommon(*quest)) return;
    // Completion moves a quest to another group, so the whole list is sorted again. An open quest
    // keeps its place, and only its row is refreshed.
    if (completed(*quest)) return rebuild();
    // Stops at the first row with the quest's title; a quest that has no row yet is not added
    // here.
    for (const auto& item : _list->getChildren())
        if (item->getName() == quest->GetTitle()) return stateLook(item.get(), *quest, std::nullopt);
}

}  // namespace marlinor
