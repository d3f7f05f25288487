/*
 * Requests a task list from the web, sorts it into claimable, in progress and done, and shows one
 * cloned row per task. Entering registers the reply handler and sends the request; the reply
 * rebuilds the whole list. A claim goes out with the task's id and the row's position, and its
 * answer shows the reward, marks that row and requests the list again. The waiting layer is put up
 * on entry and on a claim, and either answer takes it down.
 */
#include "marlinor/Hall/Task/LayerTask.h"

#include <algorithm>

#include "core/JsonUtil.h"
#include "engine/ui/Grid.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "marlinor/Common/ApiEventMgr.h"
#include "marlinor/Common/ClientLogic.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Task/TaskRow.h"
#include "runtime/RewardKind.h"

namespace marlinor::task {

namespace {

// Puts the waiting layer above children of this layer with a lower z order.
constexpr int kWaitingZ = 10;

// A task without a category id reads as -1 and so stays listed.
bool hiddenCategory(const core::Json& task) {
    const int64_t id = core::jsonInt(core::member(core::member(task, "Category"), "Id"), -1);
    return id == 8 || id == 11;
}

bool finished(const core::Json& task) {
    return core::jsonInt(core::member(task, "Status")) > NeritServiceString::QuestDefine::QUEST_STATUS_ACCEPT;
}

bool rewarded(const core::Json& task) { return core::jsonTruthy(core::member(task, "Rewarded")); }

// Returns a reference into the task, or to a shared empty object when there are no events, so
// callers can read members without checking. The deleted overload below rejects temporaries, whose
// events would be gone once the call's statement ends.
const core::Json& firstEvent(const core::Json& task) {
    const core::Json& events = core::member(task, "Events");
    static const core::Json none = core::Json::object();
    return events.is_array() && !events.empty() ? events[0] : none;
}
const core::Json& firstEvent(const core::Json&& task) = delete;

// Takes Param1 of the first item of the Wealth kind and ignores later ones. A package without such
// an item gives "0", so the row's figure is still overwritten.
std::string rewardOf(const core::Json& task) {
    const core::Json& items = core::member(core::member(task, "Package"), "PackageItem");
    for (const auto& item : items.is_array() ? items : core::Json::array())
        if (core::jsonInt(core::member(item, "PackageType"), -1) == runtime::rewardCode(runtime::RewardKind::Wealth))
            return std::to_string(core::jsonInt(core::member(item, "Param1")));
    return "0";
}

}  // namespace

void LayerTask::initUI(const core::Args&) {
    // The layout's sample row serves as the template. It is cloned before it leaves the list, so
    // the list starts empty and addRow can clone as many rows as needed.
    _list = Utility::seekChildByName<engine::ui::ScrollView>(_rootNode.get(), "scrollTask");
    auto* row = Utility::seekChildByName<engine::ui::Widget>(_list, kRowName);
    _template = row->clone();
    row->removeFromParent();
}

// Example: A (claimable, Sort 3), B (in progress, Sort 1), C (done, Sort 2) and D (claimable, Sort
// 1) come out as D, A, B, C with claimable 2. A reply that is no array gives an empty list and 0.
std::vector<core::Json> LayerTask::arrange(const core::Json& tasks, size_t& claimable) {
    std::vector<core::Json> kept;
    for (const auto& t : tasks.is_array() ? tasks : core::Json::array())
        if (t.is_object() && !hiddenCategory(t)) kept.push_back(t);
    // Sorting once is enough, because each pass below walks the sorted tasks in order. The stable
    // sort leaves tasks of equal Sort in the reply's order.
    std::stable_sort(kept.begin(), kept.end(), [](const core::Json& a, const core::Json& b) {
        return core::jsonInt(core::member(a, "Sort")) < core::jsonInt(core::member(b, "Sort"));
    });
    std::vector<core::Json> out;
    auto take = [&](auto pred) {
        for (const auto& t : kept)
            if (pred(t)) out.push_back(t);
    };
    take([](const core::Json& t) { return finished(t) && !rewarded(t); });
    // Must be read straight after the first pass, while out holds nothing but claimable tasks.
    claimable = out.size();
    take([](const core::Json& t) { return !finished(t); });
    take([](const core::Json& t) { return finished(t) && rewarded(t); });
    return out;
}

void LayerTask::onEnter() {
    LayerBase::onEnter();
    core::WeakRef<LayerTask> self(this);
    // The handler is registered before the request goes out, so the reply finds it in place.
    theSunvaleApiEventMgr->registEventHandler(ApiEventMgr::EVENT_REQUEST_TASK_INFO, this,
                                              [self](bool ok, const core::Value& reply) {
                                                  if (auto layer = self.lock()) layer->handleTaskInfo(ok, reply.json());
                                              });
    theSunvaleApiEventMgr->requstTaskInfo();
    setWaiting(true);
}

// Undoes the registration made in onEnter, which registers again on each entry.
void LayerTask::onExit() {
    theSunvaleApiEventMgr->removeEventHandler(ApiEventMgr::EVENT_REQUEST_TASK_INFO, this);
    LayerBase::onExit();
}

// The old waiting layer is removed first, so repeated calls with true never stack two of them, and
// a call with false when none is shown does nothing.
void LayerTask::setWaiting(bool shown) {
    if (_waiting) {
        _waiting->removeFromParent();
        _waiting = nullptr;
    }
    if (!shown) return;
    _waiting = runtime::WaitingLayer::create();
    _waiting->setPosition(0, 0);
    addChild(_waiting, kWaitingZ);
}

// The waiting layer goes first so that a failure does not leave it covering the list. A failed
// reply keeps the rows already shown; an empty array is a valid answer that clears them and
// reports 0 claimable tasks.
void LayerTask::handleTaskInfo(bool ok, const core::Json& reply) {
    setWaiting(false);
    if (!ok || reply.is_null() || core::member(reply, "IsSuccess") == core::Json(false) || !reply.is_array()) {
        hall::screenServices().toast(kListFailed);
        return;
    }
    size_t claimable = 0;
    const auto tasks = arrange(reply, claimable);
    _list->removeAllChildren();
    GameEvents::triggerEventShowNormalTaskTip(static_cast<int64_t>(claimable));
    // Relies on arrange putting claimable tasks first. With 4 tasks and claimable 2, rows 0 and 1
    // get their index as claim position, and a finished task at row 2 or 3 is shown as done.
    for (size_t i = 0; i < tasks.size(); ++i)
        addRow(tasks[i], i < claimable ? std::optional<size_t>(i) : std::nullopt, finished(tasks[i]) && i >= claimable);
    // The grid is aligned after all rows are in, and the jump to the top follows the final layout.
    engine::ui::alignGrid(_list, hall::theGameClientLibUtil->averageRows(_template.get(), 1, 0, 1));
    _list->jumpToTop();
}

// claimIndex is set for claimable rows only and takes precedence over done; with neither, the row
// is in progress and its button runs the task's command.
void LayerTask::addRow(const core::Json& task, std::optional<size_t> claimIndex, bool done) {
    auto row = _template->clone();
    _list->addChild(row);
    const core::Json& event = firstEvent(task);
    RowContent content;
    content.title = core::jsonText(core::member(task, "Title"));
    content.icon = core::jsonText(core::member(task, "Logo"));
    content.current = core::jsonInt(core::member(event, "CurrentCount"));
    content.goal = core::jsonInt(core::member(event, "EventCount"));
    content.clampFigure = true;
    content.reward = rewardOf(task);
    fillRow(row.get(), content);
    if (claimIndex) {
        showClaimable(row.get(), {kClaimButton, kClaimCaption, kClaimBarBg});
        const int64_t id = core::jsonInt(core::member(task, "TaskId"));
        setTap(row.get(), [this, id, at = *claimIndex] { claim(id, at); });
    } else if (done) {
        showDone(row.get());
    } else {
        // The url is copied into the handler because the task belongs to a vector that is gone
        // once handleTaskInfo returns.
        setTap(row.get(), [url = core::jsonText(core::member(task, "DoQuestUrl"))] { ClientLogic::excuteUrlCmd(url); });
    }
}

// The id tells the server which task is claimed; the position is kept here to find the row again
// when the answer comes.
void LayerTask::claim(int64_t taskId, size_t position) {
    setWaiting(true);
    hall::theVexoApiRequest->requestTaskReward(
        core::Value(taskId), hall::askerReply<bool, const core::Value&>(this, [this, position](bool ok, const core::Value& reply) {
            handleTaskReward(ok, reply.json(), position);
        }));
}

void LayerTask::handleTaskReward(bool ok, const core::Json& reply, size_t position) {
    setWaiting(false);
    if (auto failure = claimFailure(ok, reply)) {
        hall::screenServices().toast(*failure);
        return;
    }
    const core::Json& items = core::member(core::member(reply, "Package"), "PackageItem");
    // The conditional yields a temporary copy, and binding it to the const reference keeps it
    // alive until the end of the method.
    const core::Json& first = items.is_array() && !items.empty() ? items[0] : core::Json::object();
    LayerShowReward::showRewards(
        std::vector<RewardEntry>{{kRewardImage, "金蛋", core::Value(core::jsonInt(core::member(first, "Param1")))}});
    const auto& rows = _list->getChildren();
    // The position is checked against the current children, as the list may have been rebuilt
    // shorter since the tap.
    if (position < rows.size()) {
        engine::Node* row = rows[position].get();
        Utility::seekChildByName(row, "btnTask")->setVisible(false);
        Utility::seekChildByName(row, "imgTaskFinish")->setVisible(true);
    }
    // The row is marked by hand for the time until the new list arrives; that reply then rebuilds
    // the rows in their new order and updates the claimable count.
    theSunvaleApiEventMgr->requstTaskInfo();
}

}  // namespace marlinor::task
