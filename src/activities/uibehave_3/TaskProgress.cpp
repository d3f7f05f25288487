/*
 * Shows a row of milestones on a progress bar, with the rewards of the selected one and a button
 * that either claims them or opens the game. Building the page requests the task list; its reply
 * creates one box per record, sets the bar and selects the first box. Selecting a box redraws the
 * reward list and the button from the stored milestone, so no further request is needed. A claim
 * remembers which milestone it was for, and its reply updates that one even if the selection has
 * moved. Selection and pending claim are numbers starting at 1, with 0 for none.
 */
#include "activities/uibehave_3/TaskProgress.h"

#include "activities/uibehave_3/ActivityPages.h"

#include <cstdio>
#include <string>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/core/OutsideTouch.h"
#include "hall/uibehave_3/ui/account/ReceiveRewardsLayer.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "runtime/ObjectMgr.h"
#include "runtime/RewardKind.h"

namespace hall::task_progress {

using engine::layout::seekWidget;

// Gives every goal an equal share of the bar, whatever its size, and fills the share of the first
// unreached goal in proportion. Goals 10 and 30 with a progress of 20 give 50 for the first and
// half of 50 for the second, 75 in all. The goals must be in ascending order, since the loop stops
// at the first one not reached.
double barPercent(const std::vector<int64_t>& goals, int64_t progress) {
    if (progress <= 0 || goals.empty()) return 0;
    const double share = 100.0 / static_cast<double>(goals.size());
    double sum = 0;
    int64_t base = 0;
    for (int64_t goal : goals) {
        if (progress >= goal) {
            sum += share;
        } else {
            // Progress has reached the previous goal but not this one, so the divisor is positive
            // and the fraction stays below 1.
            if (goal > base) sum += share * static_cast<double>(progress - base) / static_cast<double>(goal - base);
            break;
        }
        // The next share is measured from this goal, not from zero.
        base = goal;
    }
    return sum;
}

namespace {

constexpr const char* kLayout = "activities/uibehave_3/activity_rule_3";
constexpr const char* kFolder = "activities/uibehave_3/images/process_activity/";

struct Reward {
    std::string image, text;
    // Set for wealth and diamonds; addReward() then leaves the picture at its own size.
    bool natural = false;
};

// The picture and text of a reward row by its kind, from the hall's one
// reward-kind table; wealth and diamonds show their amount before the name
// and their picture at its own size. Only a claim reply gives tickets.
Reward rewardOf(int64_t kind, int64_t itemId, int64_t amount, const std::string& name, bool withAmount,
                bool claim = false) {
    RewardLookup lookup = hallRewardLookup();
    lookup.tickets = claim;
    const RewardIcon look = rewardLook(kind, itemId, name, lookup);
    const bool currency = runtime::isRewardKind(kind, runtime::RewardKind::Wealth) ||
                          runtime::isRewardKind(kind, runtime::RewardKind::Diamond);
    // With an amount of 500 a currency's text is "500" directly followed by its name; other kinds
    // show the name alone. A claim passes false, because its pop-up receives the count separately.
    return {look.icon, (currency && withAmount ? std::to_string(amount) : std::string()) + look.name, currency};
}

class ActivityRuleLayer5 : public engine::Node {
public:
    void build(const core::Json& entry) {
        _activityId = core::jsonInt(core::member(entry, "activityId"));
        _urlId = core::jsonInt(core::member(entry, "urlId"));
        const std::string game = core::jsonText(core::member(entry, "gameId"));
        // An entry without a game id stands for the game set in the hall's configuration.
        _gameId = game.empty() ? theConfigMgr->GetGameId() : core::jsonInt(core::member(entry, "gameId"));
        auto root = engine::layout::LayoutLoader::createNode(kLayout);
        // Returns before the request as well, so no reply can meet widgets that were never found.
        if (!root) return;
        addChild(root);
        _root = root.get();
        if (!core::isAbsent(core::member(entry, "activityTimeText")))
            seekWidget<engine::ui::Text>(_root, "time_range")->setString(core::jsonText(core::member(entry, "activityTimeText")));
        _gameText = seekWidget<engine::ui::Text>(_root, "process_title_game_name");
        _gameText->setString(core::jsonText(core::member(entry, "gameRoomText")));
        _condition = seekWidget<engine::ui::Text>(_root, "process_title_2");
        _condition->setString(core::jsonText(core::member(entry, "condition")));
        _progressText = seekWidget<engine::ui::Text>(_root, "process_text");
        _helpBtn = seekWidget<engine::ui::Widget>(_root, "help_btn");
        _help = seekWidget<engine::Node>(_root, "help_bg");
        _help->setVisible(false);
        seekWidget<engine::ui::Text>(_help, "help_text")->setString(core::jsonText(core::member(entry, "help")));
        _helpBtn->addClickEventListener([this](core::Ref*) { _help->setVisible(true); });
        _claim = seekWidget<engine::ui::Button>(_root, "get_reward_btn");
        // There is no milestone to act on yet; the first selection sets the button's state.
        _claim->setEnabled(false);
        _claim->addClickEventListener([this](core::Ref*) { onGetRewardBtnClicked(); });
        _bar = seekWidget<engine::ui::LoadingBar>(_root, "process");
        _bar->setPercent(0);
        auto* box = seekWidget<engine::ui::Widget>(_bar, "reward_btn_not_get");
        // The counted reference must be taken before the bar is emptied on the next line, or the
        // sample box could be destroyed with the bar's children.
        _boxTemplate = core::RefPtr<engine::ui::Widget>(box);
        _bar->removeAllChildren();
        _rewards = seekWidget<engine::ui::ListView>(_root, "reward_list");
        _rewards->setScrollBarEnabled(false);
        // The sample row becomes the model before the list is cleared, because addReward() makes
        // its rows from that model.
        if (engine::ui::Widget* row = _rewards->getItem(0)) _rewards->setItemModel(row);
        _rewards->removeAllItems();
        placeRow();
        auto listener = engine::EventListenerTouchOneByOne::create();
        // Accepting every touch here is what lets the listener receive its end.
        listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
            if (_help->isVisible() && OutsideTouch::endsOutside(_help, touch)) _help->setVisible(false);
        };
        // The listener only watches for a tap outside the help text; touches must still reach the
        // buttons and lists beneath.
        listener->setSwallowTouches(false);
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
        request("GET", {{"GameId", std::to_string(_gameId)}, {"Type", "6"}}, false);
    }

    // What the page shows, for the tests.
    double percent() const { return _bar ? _bar->getPercent() : 0; }

private:
    // One record of the task list, together with the box that stands for it.
    struct Milestone {
        // Held by the bar as its child; this pointer only refers to it.
        engine::ui::Widget* box = nullptr;
        // A status of 2 turns the button into the claim button; any other value makes it lead to
        // the game.
        int64_t goal = 0, current = 0, taskId = 0, status = 0;
        bool rewarded = false;
        // Copied out of the reply, because it is read again at each selection, long after the
        // reply is gone.
        core::Json package;
    };

    // The game-room text, the condition, the progress text and the help button stand in one row.
    void placeRow() {
        // Starts from the first text's own position, so a repeated call does not make the row
        // drift. It has to run again whenever one of the texts changes its width.
        double x = _gameText->getPositionX();
        for (engine::Node* n : std::initializer_list<engine::Node*>{_gameText, _condition, _progressText, _helpBtn}) {
            n->setPositionX(x);
            x += n->getContentSize().width;
        }
    }

    void request(const char* method, ApiParams params, bool claim) {
        VexoApiRequest& api = *theVexoApiRequest;
        // The user's fields are put in front of the caller's, for the list and the claim alike.
        params.insert(params.begin(), {{"Uid", api.uid()}, {"Key", api.key()}, {"AppId", api.appId()}});
        // The page may be gone when the answer arrives; the callback then returns without touching
        // it.
        core::WeakRef<ActivityRuleLayer5> self(this);
        auto answer = [self, claim](bool ok, const core::Value& data) {
            auto page = self.lock();
            if (!page) return;
            if (claim) page->handleGetRewardCallback(ok, data.json());
            else page->handleGetTeskList(ok, data.json());
        };
        // The list asks in its query; a claim sends its fields as a form.
        const std::string path = "/v2/Activity/" + std::to_string(_urlId);
        if (claim)
            api.requestPluginForm(path, params, answer);
        else
            api.requestPluginApi(method, path, params, answer);
    }

    void handleGetTeskList(bool ok, const core::Json& reply) {
        _milestones.clear();
        // A refusal in place of the list: the server does not offer this
        // activity to the user, so its entry leaves the centre's list.
        if (ok && activity::isErrorObject(reply)) return activity::hideOwnEntry(this, _activityId, reply);
        // Leaves the empty bar and the disabled button in place. It also guarantees at least one
        // record, which the call to back() after the loop relies on.
        if (!ok || !reply.is_array() || reply.empty()) return;
        for (const core::Json& record : reply) {
            const core::Json& events = core::member(record, "Events");
            // A record without events is read as an empty object, so it still gets a box.
            const core::Json& counter = events.is_array() && !events.empty() ? events[0] : core::Json::object();
            Milestone m;
            auto box = _boxTemplate->clone();
            m.box = box.get();
            m.goal = core::jsonInt(core::member(counter, "EventCount"));
            m.current = core::jsonInt(core::member(counter, "CurrentCount"));
            m.taskId = core::jsonInt(core::member(record, "TaskId"));
            m.status = core::jsonInt(core::member(record, "Status"));
            m.rewarded = core::member(record, "Rewarded") == core::Json(true);
            m.package = core::member(record, "Package");
            seekWidget<engine::Node>(box.get(), "triangle")->setVisible(false);
            // The template is held as a plain widget, so only a box that really is a button gets
            // the picture for claimed or unclaimed.
            if (auto* button = dynamic_cast<engine::ui::Button*>(box.get()))
                button->loadTextureNormal(std::string(kFolder) + (m.rewarded ? "reward_btn_2.png" : "reward_btn_1.png"));
            // Counted from 1 and captured by value, so each box keeps its own number.
            const size_t index = _milestones.size() + 1;
            box->setName("milestone_" + std::to_string(index));
            box->addClickEventListener([this, index](core::Ref*) { onProcessBtnClicked(index); });
            _bar->addChild(box);
            _milestones.push_back(std::move(m));
        }
        // The overall progress is taken from the last record's counter and measured against the
        // goals of all of them.
        const Milestone& last = _milestones.back();
        _progressText->setString("(" + std::to_string(last.current) + "/" + std::to_string(last.goal) + ")");
        setProcessPercent(last.current);
        // Without this reset, selecting box 1 could be taken for a repeated tap and ignored.
        _selected = 0;
        onProcessBtnClicked(1);
        const double w = _bar->getContentSize().width, h = _bar->getContentSize().height;
        for (size_t i = 0; i < _milestones.size(); ++i)
            _milestones[i].box->setPosition(w * static_cast<double>(i + 1) / static_cast<double>(_milestones.size()), h / 2);
        placeRow();
    }

    void setProcessPercent(int64_t progress) {
        std::vector<int64_t> goals;
        for (const Milestone& m : _milestones) goals.push_back(m.goal);
        _bar->setPercent(barPercent(goals, progress));
    }

    void onProcessBtnClicked(size_t i) {
        // A tap on the selected box changes nothing, and a number outside the list is dropped
        // before it is used as an index.
        if (i == _selected || i == 0 || i > _milestones.size()) return;
        if (_selected) seekWidget<engine::Node>(_milestones[_selected - 1].box, "triangle")->setVisible(false);
        Milestone& m = _milestones[i - 1];
        seekWidget<engine::Node>(m.box, "triangle")->setVisible(true);
        _selected = i;
        _rewards->removeAllItems();
        const core::Json& rows = core::member(m.package, "PackageItem");
        if (!rows.is_array() || rows.empty()) {
            // Without package rows a single box picture stands for the whole package: the one
            // numbered for this milestone if the file exists, otherwise the common one.
            const std::string box = std::string(kFolder) + "box_fever_" + std::to_string(i) + ".png";
            addReward({engine::FileUtils::getInstance()->isFileExist(box) ? box : std::string(kFolder) + "box_fever.png",
                       core::jsonText(core::member(m.package, "Name"))});
        } else {
            for (const core::Json& row : rows) {
                const int64_t kind = core::jsonInt(core::member(row, "PackageType"), -1);
                const int64_t param = core::jsonInt(core::member(row, "Param1"));
                // The row's one parameter is passed as both item id and amount; rewardOf() uses
                // the amount only for currencies.
                addReward(rewardOf(kind, param, param, core::jsonText(core::member(row, "Name")), true));
            }
        }
        _progressText->setString("(" + std::to_string(m.current) + "/" + std::to_string(m.goal) + ")");
        placeRow();
        if (m.status == 2) {
            _claim->loadTextureNormal(std::string(kFolder) + "not_get_btn.png");
            // A claim pending for any milestone keeps the button off, as only one claim runs at a
            // time.
            _claim->setEnabled(!m.rewarded && !_claiming);
        } else {
            _claim->loadTextureNormal(std::string(kFolder) + "goto_play_btn.png");
            _claim->setEnabled(true);
        }
    }

    void addReward(const Reward& reward) {
        _rewards->pushBackDefaultItem();
        // The row just added is the last one, hence the count minus 1.
        engine::ui::Widget* row = _rewards->getItem(static_cast<int>(_rewards->getItemCount()) - 1);
        auto* image = seekWidget<engine::ui::ImageView>(row, "reward_item_img");
        image->loadTexture(reward.image);
        if (reward.natural) {
            image->ignoreContentAdaptWithSize(true);
            // A currency picture keeps its own shape, but the list clips what
            // stands out of a row: one taller than its row is shrunk into it.
            const double room = row->getContentSize().height;
            const double height = image->getContentSize().height;
            // A picture 100 high in a row 80 high is scaled by 0.8; a smaller one is never
            // enlarged.
            if (height > room) image->setScale(room / height);
        }
        seekWidget<engine::ui::Text>(row, "reward_text")->setString(reward.text);
    }

    void onGetRewardBtnClicked() {
        if (!_selected) return;
        Milestone& m = _milestones[_selected - 1];
        // The same button serves both purposes, so the status decides here which action a tap
        // means.
        if (m.status != 2) return onGotoPlayBtnClicked();
        if (m.rewarded || _claiming) return;
        _claim->setEnabled(false);
        // Stores the milestone's number and not just a flag, because the user may select another
        // box before the reply.
        _claiming = _selected;
        request("POST", {{"GameId", std::to_string(_gameId)}, {"Type", "6"}, {"QuestId", std::to_string(m.taskId)}}, true);
    }

    void handleGetRewardCallback(bool ok, const core::Json& reply) {
        // Reads the number and frees the slot in one step, so every outcome below allows a new
        // claim.
        const size_t claimed = std::exchange(_claiming, 0);
        const bool success = ok && reply.is_object() && !reply.empty() && core::member(reply, "IsSuccess") == core::Json(true);
        // Checks the remembered number against the list as it is now before indexing it.
        if (claimed && claimed <= _milestones.size()) {
            // Claimed only on success; a failed claim may be tried again.
            _milestones[claimed - 1].rewarded = success;
            // The button belongs to the selected milestone, so it is left alone when the claim was
            // for another one.
            if (claimed == _selected) _claim->setEnabled(!success);
        }
        // No usable answer gives the general failure text; a refusal below shows the server's
        // message if it has one.
        if (!ok || reply.is_null()) return ToastLayer::show(std::string(ClientString::STRING_FAILED_TO_GET_DATA));
        if (!success) {
            const std::string message = core::jsonText(core::member(reply, "Message"));
            return ToastLayer::show(message.empty() ? std::string(ClientString::STRING_FAILED_TO_GET_DATA) : message);
        }
        const core::Json& items = core::member(reply, "Items");
        // The milestone is already marked as claimed here; only the pop-up is skipped when no
        // items are listed.
        if (!items.is_array() || items.empty()) return;
        RewardList list;
        for (const core::Json& item : items) {
            const Reward r = rewardOf(core::jsonInt(core::member(item, "ItemType"), -1), core::jsonInt(core::member(item, "ItemId")),
                                      0, core::jsonText(core::member(item, "ItemName")), false, true);
            theGameClientLibUtil->rewardConfig(list, core::Value(core::jsonInt(core::member(item, "ItemCount"))), r.image, r.text);
        }
        showOnRunningScene(ReceiveRewardsLayer::create(list));
    }

    void onGotoPlayBtnClicked() {
        _help->setVisible(false);
        // Hands the game id to the client's own link handler, which takes over from here.
        theVexoClientLogic->processAppUrl("rorevira://goto_game?gameid=" + std::to_string(_gameId));
    }

    int64_t _activityId = 0, _urlId = 0, _gameId = 0;
    engine::Node* _root = nullptr;
    engine::ui::Text* _gameText = nullptr;
    engine::ui::Text* _condition = nullptr;
    engine::ui::Text* _progressText = nullptr;
    engine::ui::Widget* _helpBtn = nullptr;
    engine::Node* _help = nullptr;
    engine::ui::Button* _claim = nullptr;
    engine::ui::LoadingBar* _bar = nullptr;
    engine::ui::ListView* _rewards = nullptr;
    core::RefPtr<engine::ui::Widget> _boxTemplate;
    std::vector<Milestone> _milestones;
    // The selected milestone, counted from 1; 0 until a list has arrived.
    size_t _selected = 0;
    // The milestone whose claim awaits its reply, counted the same way; 0 when none is pending.
    size_t _claiming = 0;
};

}  // namespace

// Returns a page even when the layout is missing; it is then an empty node and not null.
core::RefPtr<engine::Node> createPage(const core::Json& entry) {
    auto page = core::make<ActivityRuleLayer5>();
    page->build(entry);
    return page;
}

}  // namespace hall::task_progress
