#include "marlinor/Game/views/OnlineGift/PanelQuest.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/ClientLogic.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/Utility.h"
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

constexpr int64_t kMaxRoomId = 0x7fffffff;
const engine::Color3B kGrey{127, 127, 127};

bool isCommon(const runtime::Quest& q) {
    return q.GetCategoryId().toInt() == NeritServiceString::QuestCategoryDefine::QUEST_CATEGORY_COMMON;
}
bool completed(const runtime::Quest& q) { return q.GetStatus() > NeritServiceString::QuestDefine::QUEST_STATUS_ACCEPT; }

std::vector<core::RefPtr<runtime::Quest>> roomQuests() {
    std::vector<core::RefPtr<runtime::Quest>> out;
    auto* room = runtime::theRoomController ? runtime::theRoomController->GetRoomSession() : nullptr;
    auto* user = room ? room->GetMyself() : nullptr;
    if (!user || !user->hasQuests()) return out;
    const int64_t now = runtime::thePlazaSession ? runtime::thePlazaSession->GetServerTime() : 0;
    for (const auto& [id, q] : user->GetQuests()) {
        (void)id;
        auto* range = q->GetTimeRange();
        if ((!range || !range->IsValid() || range->IsInRange(now)) && isCommon(*q)) out.push_back(q);
    }
    return out;
}

void setImage(engine::Node* node, const std::string& file) {
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(node)) image->loadTexture(file);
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
    auto root = engine::layout::LayoutLoader::createNode(kLayout);
    root->setContentSize(engine::Director::getInstance()->getWinSize());
    addChild(root.get());
    _list = seekWidget<engine::ui::ListView>(root.get(), "scrollviewTask");
    auto* item = seekWidget<engine::ui::Widget>(root.get(), "panelTaskBlue");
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
    Utility::registerHallEvent(hall::HallEventType::EVENT_TASK_REWARD, this, [self](const core::Args& a) {
        if (auto panel = self.lock()) panel->onTaskReward(core::arg(a, 0).toBool(), core::arg(a, 1).json());
    });
}

void PanelQuest::scrollToTop() { _list->jumpToTop(); }

std::vector<std::string> PanelQuest::listedTitles() const {
    std::vector<std::string> out;
    for (const auto& item : _list->getItems()) out.push_back(item->getName());
    return out;
}

void PanelQuest::rebuild() {
    _list->removeAllItems();
    auto quests = roomQuests();
    // Completed first, then open, then rewarded; each keeps the user's order.
    std::stable_sort(quests.begin(), quests.end(), [](const auto& a, const auto& b) {
        auto group = [](const runtime::Quest& q) { return !completed(q) ? 1 : q.IsRewarded() ? 2 : 0; };
        return group(*a) < group(*b);
    });
    for (const auto& q : quests) {
        auto item = _template->clone();
        item->setName(q->GetTitle());
        int64_t reward = 0;
        if (auto* pkg = q->GetGivePkg()) {
            for (const auto& give : pkg->giveItems)
                if (give.giveItemType == runtime::rewardCode(runtime::RewardKind::Wealth)) {
                    reward = give.param1;
                    break;
                }
        }
        Utility::setLabelText(seekWidget<engine::Node>(item.get(), "numReward"), std::to_string(reward));
        Utility::setLabelText(seekWidget<engine::Node>(item.get(), "textTaskTip"), q->GetTitle());
        if (!q->GetLogo().empty()) setImage(seekWidget<engine::Node>(item.get(), "imgTaskIcon"), q->GetLogo());
        stateLook(item.get(), *q);
        _list->pushBackCustomItem(item);
    }
}

void PanelQuest::stateLook(engine::Node* item, runtime::Quest& quest) {
    const int64_t done = quest.GetEventCount(0), goal = quest.GetReqEventCount(0);
    if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(seekWidget<engine::Node>(item, "barTask")))
        bar->setPercent(goal > 0 ? std::min(100.0, 100.0 * static_cast<double>(done) / static_cast<double>(goal)) : 0);
    Utility::setLabelText(seekWidget<engine::Node>(item, "numTask"), std::to_string(done) + "/" + std::to_string(goal));
    auto* btn = seekWidget<engine::ui::Button>(item, "btnTask");
    const int64_t id = quest.GetId();
    core::RefPtr<runtime::Quest> keep(&quest);
    if (completed(quest) && !quest.IsRewarded()) {
        setImage(seekWidget<engine::Node>(item, "imgTaskBg"), "marlinor/hall/images/Task/imgTaskBgRed.png");
        btn->loadTextureNormal("marlinor/hall/images/SunvaleCommon/imgBtn_5.png");
        setImage(seekWidget<engine::Node>(btn, "imgBtnText"), "marlinor/hall/images/SunvaleCommon/chineseLq.png");
        Utility::addClickEventForChild(item, "btnTask", [id] { hall::theVexoApiRequest->requestTaskReward(id); });
    } else if (completed(quest)) {
        btn->setVisible(false);
        seekWidget<engine::Node>(item, "imgTaskFinish")->setVisible(true);
        item->setCascadeColorEnabled(true);
        item->setColor(kGrey);
    } else {
        Utility::addClickEventForChild(item, "btnTask", [this, keep] { goToQuest(*keep); });
    }
}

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
    if (room && room->GetId() == *target) return toastAndHide(kSameRoomTip);
    hall::theGameClientLibUtil->ExchangeGameRoom(*target);
}

void PanelQuest::onTaskReward(bool ok, const core::Json& reply) {
    if (!ok || !reply.is_object()) {
        hall::screenServices().toast(std::string(hall::ClientString::STRING_FAILED_TO_GET_DATA));
        return;
    }
    if (!core::jsonTruthy(core::member(reply, "IsSuccess"))) {
        const std::string message = core::jsonText(core::member(reply, "Message"));
        if (!message.empty()) hall::screenServices().toast(message);
        return;
    }
    const core::Json& items = core::member(core::member(reply, "Package"), "PackageItem");
    const int64_t amount = items.is_array() && !items.empty() ? core::jsonInt(core::member(items[0], "Param1")) : 0;
    LayerShowReward::showRewards(std::vector<RewardEntry>{{"marlinor/hall/images/items/wealth.png", "金蛋", amount}});
}

void PanelQuest::onQuestProgress(runtime::Quest* quest) {
    if (!quest || !isCommon(*quest)) return;
    if (completed(*quest)) return rebuild();
    for (const auto& item : _list->getItems())
        if (item->getName() == quest->GetTitle()) return stateLook(item, *quest);
}

}  // namespace marlinor
