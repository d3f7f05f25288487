#pragma once
// The hall's task dialog: the user's quests with their progress and reward,
// the claim of a completed quest's reward (shown in the reward pop-up), the go
// button of a quest in progress (through the app URL the quest names), and a
// row for today's sign-in once the sign-in information is in.
//
// Reached from: the Task plug-in button and the daily pop-up queue's "task"
// entry, both by the registry name "TaskLayer", which the start-up binds.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/mgrs/HallPopUpQueue.h"

namespace hall {

namespace task {
// The app URL a quest's go button runs: its DoQuestUrl with "&questId=" and
// the id, when the URL names one of the actions quests lead to (goto_game,
// goto_room, share, open_layer) with parameters of their kinds; nothing for any
// other URL, so a reply cannot make the client run an action of its choosing.
std::optional<std::string> goUrl(const std::string& doQuestUrl, int64_t questId);
// The bar's share of the goal, 0 to 1; a goal of 0 or less gives 0.
double progress(int64_t current, int64_t goal);
}  // namespace task

class TaskLayer : public DialogBase, public PopUpScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/task_layer";
    static constexpr const char* kPopUpName = "task";
    static constexpr const char* kAnalyticsPage = "task_layer";

    // new(): the dialog with the default dimming; the caller adds it to the running scene.
    static core::RefPtr<TaskLayer> create() { return DialogBase::create<TaskLayer>(); }

    void onEnter() override;

    void handleTask(bool ok, const core::Json& list);
    // The answer to this dialog's claim of quest id.
    void handleTaskReward(bool ok, const core::Json& reply, int64_t id);
    void handleSignInInfo();

    engine::ui::ListView* questList() const { return _list; }

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    enum class State { InProgress, Claimable, Claimed };
    static State stateOf(const core::Json& quest);

    const core::Json* questById(int64_t id) const;
    void fillRow(engine::Node* row, const core::Json& quest, bool fromTemplate, State state);
    void fillSignInRow();
    void onClaim(int64_t questId);
    void onGo(int64_t questId);
    void onSignIn();
    void setWaiting(bool shown);
    // Removes the dialog; then, when the queue opened it, lets the queue go on.
    void close(bool withSound, bool animated);

    engine::Node* _root = nullptr;
    engine::Node* _frame = nullptr;
    engine::ui::ListView* _list = nullptr;
    engine::ui::Widget* _completeTemplate = nullptr;
    core::Json _quests = core::Json::array();
    bool _questsIn = false;
    bool _signInRowShown = false;
};

}  // namespace hall
