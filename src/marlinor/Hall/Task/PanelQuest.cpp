/*
 * Turns a given set of quests into rows on first entry and updates single rows from then on. Each
 * row carries its quest's id as tag, which is how a later update finds it instead of adding a
 * second one. The quest's group, taken from status and rewarded flag, decides both the row's place
 * in the first build and what its button does. A claim keeps a weak reference to its row, and a
 * paid claim removes that row after showing the reward.
 */
#include "marlinor/Hall/Task/PanelQuest.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Grid.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "marlinor/Common/ClientLogic.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Task/TaskRow.h"
#include "runtime/RewardKind.h"

namespace marlinor::task {

namespace {

enum class Group { Claimable, InProgress, Done };

// Status is checked first, so the rewarded flag counts only for a quest past the accepted state.
Group groupOf(const runtime::Quest& q) {
    if (q.GetStatus() <= NeritServiceString::QuestDefine::QUEST_STATUS_ACCEPT) return Group::InProgress;
    return q.IsRewarded() ? Group::Done : Group::Claimable;
}

// Always one decimal: 15 becomes "1.5" and 20 becomes "2.0".
std::string tenths(int64_t value) { return fmt::format("{:.1f}", static_cast<double>(value) / 10.0); }

}  // namespace

core::RefPtr<PanelQuest> PanelQuest::create(Quests quests, const std::string& layout) {
    auto panel = core::make<PanelQuest>();
    panel->init(std::move(quests), layout);
    return panel;
}

void PanelQuest::init(Quests quests, const std::string& layout) {
    setName("PanelQuest");
    _quests = std::move(quests);
    auto root = engine::layout::LayoutLoader::createNode(layout);
    addChild(root);
    // Takes over the layout's size, so whoever places the panel can measure it like the layout
    // itself.
    setContentSize(root->getContentSize());
    _list = Utility::seekChildByName<engine::ui::ScrollView>(root.get(), "scrollviewTask");
    auto* row = Utility::seekChildByName<engine::ui::Widget>(_list, kRowName);
    // The sample row is cloned as template and then taken out, so that it does not show up as a
    // quest.
    _template = row->clone();
    row->removeFromParent();
}

// The package's own order decides, not the kind: an Item entry with param2 25 ahead of a Wealth
// entry with param1 300 gives "2.5", the reverse order gives "300".
std::optional<std::string> PanelQuest::rewardFigure(const runtime::QuestGivePkg* pkg) {
    if (!pkg) return std::nullopt;
    for (const auto& item : pkg->giveItems) {
        if (item.giveItemType == runtime::rewardCode(runtime::RewardKind::Item)) return tenths(item.param2);
        if (item.giveItemType == runtime::rewardCode(runtime::RewardKind::Wealth)) return std::to_string(item.param1);
    }
    return std::nullopt;
}

// Goes through the quests once per group and type half, six times in all, which keeps the given
// order inside each part. Example: A (in progress, type 5), B (in progress, type 1) and C
// (claimable, type 5) come out as C, B, A. Null entries are dropped.
PanelQuest::Quests PanelQuest::ordered(const Quests& quests) {
    Quests out;
    for (Group g : {Group::Claimable, Group::InProgress, Group::Done})
        for (bool last : {false, true})
            for (const auto& q : quests)
                if (q && groupOf(*q) == g && (q->GetQuestType() == kLastType) == last) out.push_back(q);
    return out;
}

void PanelQuest::onEnter() {
    engine::Node::onEnter();
    // A node can enter more than once; without the flag each entry would add all rows again.
    if (_built) return;
    _built = true;
    for (const auto& q : ordered(_quests)) addRow(q);
    layOut();
    _list->jumpToTop();
}

// Uses the same cast to int as addRow does when it sets the tag; the two must stay alike or rows
// are no longer found.
engine::Node* PanelQuest::rowOf(int64_t questId) const {
    return _list->getInnerContainer()->getChildByTag(static_cast<int>(questId));
}

// Does not align the list. Callers run layOut afterwards, once for a whole batch in onEnter.
void PanelQuest::addRow(const core::RefPtr<runtime::Quest>& quest) {
    auto row = static_cast<engine::ui::Widget*>(_template.get())->clone();
    row->setTag(static_cast<int>(quest->GetId()));
    _list->addChild(row);
    fill(row.get(), quest);
}

// Serves new rows and refills alike. Progress comes from the quest's first event, index 0, and a
// missing reward figure leaves the row's current text as it is.
void PanelQuest::fill(engine::Node* row, const core::RefPtr<runtime::Quest>& quest) {
    RowContent content;
    content.title = quest->GetTitle();
    content.icon = quest->GetLogo();
    content.current = quest->GetEventCount(0);
    content.goal = quest->GetReqEventCount(0);
    content.reward = rewardFigure(quest->GetGivePkg());
    fillRow(row, content);
    const int64_t id = quest->GetId();
    switch (groupOf(*quest)) {
        case Group::Claimable:
            showClaimable(row, {kClaimButton, kClaimCaption});
            setTap(row, [this, id, row] { claim(id, row); });
            break;
        case Group::Done: showDone(row); break;
        case Group::InProgress:
            // Copies the url, so the handler does not depend on the quest object.
            setTap(row, [url = quest->GetDoQuestUrl()] { ClientLogic::excuteUrlCmd(url); });
            break;
    }
}

void PanelQuest::layOut() {
    engine::ui::alignGrid(_list, hall::theGameClientLibUtil->averageRows(_template.get(), 1, 0, 1));
}

void PanelQuest::updateTaskItem(const core::RefPtr<runtime::Quest>& quest) {
    if (!quest) return;
    // A quest's progress comes again and again: its row is the same row.
    if (engine::Node* row = rowOf(quest->GetId())) {
        fill(row, quest);
        return;
    }
    // A new row changes the number of children, so the grid is aligned again; the refill above
    // returns early without that.
    addRow(quest);
    layOut();
}

// The row may be gone by the time the answer comes. The weak reference then locks to null, which
// handleTaskReward accepts.
void PanelQuest::claim(int64_t questId, engine::Node* row) {
    hall::theVexoApiRequest->requestTaskReward(
        core::Value(questId),
        hall::askerReply<bool, const core::Value&>(
            this, [this, claimed = core::WeakRef<engine::Node>(row)](bool ok, const core::Value& reply) {
                handleTaskReward(ok, reply.json(), claimed.lock().get());
            }));
}

// A failed claim returns early and leaves the row in place, so the user can tap again. For a paid
// one, the first item of a known kind makes the pop-up and ends the loop; without such an item no
// pop-up shows, but the row still goes.
void PanelQuest::handleTaskReward(bool ok, const core::Json& reply, engine::Node* row) {
    if (auto failure = claimFailure(ok, reply)) {
        hall::screenServices().toast(*failure);
        return;
    }
    const core::Json& items = core::member(core::member(reply, "Package"), "PackageItem");
    for (const auto& item : items.is_array() ? items : core::Json::array()) {
        const int64_t type = core::jsonInt(core::member(item, "PackageType"), -1);
        if (type == runtime::rewardCode(runtime::RewardKind::Item)) {
            // A red packet is counted in tenths and shown as such.
            LayerShowReward::showRewards(std::vector<RewardEntry>{
                {kRedPacketImage, "红包", core::Value(tenths(core::jsonInt(core::member(item, "Param2"))))}});
            break;
        }
        if (type == runtime::rewardCode(runtime::RewardKind::Wealth)) {
            LayerShowReward::showRewards(
                std::vector<RewardEntry>{{kWealthImage, "金蛋", core::Value(core::jsonInt(core::member(item, "Param1")))}});
            break;
        }
    }
    if (row) row->removeFromParent();
}

}  // namespace marlinor::task
