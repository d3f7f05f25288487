/*
 * Shows the user's quests and a daily sign-in row in one list, and runs the claim, go and sign-in
 * buttons on those rows. Entering the dialog registers for two events and then asks for the tasks;
 * the quests and the sign-in information may arrive in either order. The quest answer fills
 * _quests and rebuilds the list, then puts the sign-in row back if it was already shown. A quest's
 * button holds the quest id, not a pointer, and looks the quest up in _quests when pressed.
 * Leaving goes through close, which also lets the pop-up queue move on.
 */
#include "hall/uibehave_3/ui/account/TaskLayer.h"

#include <algorithm>
#include <cctype>
#include <map>

#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/account/ReceiveRewardsLayer.h"
#include "hall/uibehave_3/ui/account/SignInLayer.h"
#include "hall/uibehave_3/ui/account/SignInRecord.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"
#include "hall/uibehave_3/ui/prompts/WebReply.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/ObjectMgr.h"

namespace hall {

using engine::layout::seekOptionalWidget;
using engine::layout::seekWidget;
namespace E = HallEventType;

namespace {

constexpr const char* kClaimImage = "images/Common3/btn_3.png";
constexpr const char* kClaimLabel = "images/Task3/get_text.png";
constexpr const char* kGoImage = "images/Common3/btn_4.png";
constexpr const char* kGoLabel = "images/Task3/goto_text.png";
constexpr const char* kClaimedImage = "images/Task3/getted_text.png";
constexpr const char* kSignInRowBackground = "images/Task3/item_bg2.png";
constexpr const char* kSignInRowIcon = "images/Task3/signin.png";

// At most 18 digits keeps the number below 10^18, so it fits a signed 64-bit integer; an empty
// text or a sign fails. The lambda takes unsigned char because isdigit is undefined for negative
// char values.
bool isWhole(const std::string& v) {
    return !v.empty() && v.size() <= 18 && std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool isName(const std::string& v) {
    return !v.empty() && v.size() <= 64 &&
           std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// Slashes and dots are allowed but two dots in a row are not, so "ui/shop.x" passes while
// "ui/../shop" fails before its characters are looked at.
bool isModulePath(const std::string& v) {
    return !v.empty() && v.size() <= 128 && v.find("..") == std::string::npos &&
           std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '/' || c == '.'; });
}

using Kind = bool (*)(const std::string&);

// The actions a quest may lead to, each with the parameters it may carry.
const std::map<std::string, std::map<std::string, Kind>, std::less<>>& questActions() {
    // The transparent std::less<> on the outer map lets goUrl search with a string_view without
    // making a string. questId stands under all four actions because goUrl appends it to whatever
    // it checks. The listed parameters are permitted, not required.
    static const std::map<std::string, std::map<std::string, Kind>, std::less<>> actions{
        {"goto_game", {{"gameid", isWhole}, {"questId", isWhole}}},
        {"goto_room", {{"roomid", isWhole}, {"questId", isWhole}}},
        {"share", {{"platform", isName}, {"questId", isWhole}}},
        {"open_layer", {{"name", isName}, {"path", isModulePath}, {"id", isWhole}, {"questId", isWhole}}},
    };
    return actions;
}

void setIcon(engine::ui::ImageView* img, const std::string& path) {
    img->loadTexture(path);
    img->ignoreContentAdaptWithSize(true);
}

}  // namespace

namespace task {

// Works on the URL with the id already added, so the text that is checked is the text returned.
// For a DoQuestUrl of the scheme followed by "goto_game?gameid=12" and quest 7, the action is
// "goto_game" and the query "gameid=12&questId=7".
std::optional<std::string> goUrl(const std::string& doQuestUrl, int64_t questId) {
    const std::string url = doQuestUrl + "&questId=" + std::to_string(questId);
    const std::string_view scheme = VexoClientLogic::kScheme;
    const size_t mark = url.find('?');
    // The id is added with "&", so a DoQuestUrl that has no question mark of its own still has
    // none here and is refused.
    if (url.compare(0, scheme.size(), scheme) != 0 || mark == std::string::npos) return std::nullopt;
    auto action = questActions().find(std::string_view(url).substr(scheme.size(), mark - scheme.size()));
    if (action == questActions().end()) return std::nullopt;
    const std::string query = url.substr(mark + 1);
    // Every pair must be one the action takes, in its kind; a pair the parser
    // would drop (a stray "=" or an empty key) refuses the URL as well.
    size_t pairs = 0;
    // Counts the non-empty stretches between "&" signs. In "gameid=12&questId=7" they end at 9 and
    // 19, giving 2; in "a=1&&b=2" the empty middle is not counted. The last stretch ends at
    // query.size(), which moves at past the limit.
    for (size_t at = 0; at <= query.size();) {
        size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        if (end > at) ++pairs;
        at = end + 1;
    }
    const KeyValueTable table = theGameClientLibUtil->parseKeyValueString(query);
    if (table.size() != pairs) return std::nullopt;
    // One unknown key or ill-formed value refuses the whole URL: "gameid" passes under goto_game
    // but not under goto_room, and "gameid=1a" fails isWhole.
    for (const auto& [key, value] : table) {
        auto kind = action->second.find(key);
        if (kind == action->second.end() || !kind->second(value)) return std::nullopt;
    }
    return url;
}

double progress(int64_t current, int64_t goal) {
    // Tested before the division, so a quest without a goal gives an empty bar. Otherwise 3 of 4
    // gives 0.75, 7 of 5 is cut to 1 and a negative count to 0.
    if (goal <= 0) return 0;
    return std::clamp(static_cast<double>(current) / static_cast<double>(goal), 0.0, 1.0);
}

}  // namespace task

void TaskLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _root = root.get();
    _frame = seekWidget<engine::Node>(_root, "quest_bg_img");
    closeOnTouchOutside(_frame);
    seekWidget<engine::ui::Widget>(_frame, "back_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    auto* panel = seekWidget<engine::Node>(_frame, "quest_panel");
    _list = seekWidget<engine::ui::ListView>(panel, "quest_list");
    _completeTemplate = seekWidget<engine::ui::Widget>(_frame, "quest_item_complete");
    // The layout's first list entry becomes the model that insertDefaultItem uses, so it must be
    // taken before the list is emptied.
    if (engine::ui::Widget* model = _list->getItem(0)) _list->setItemModel(model);
    _list->removeAllItems();
    _completeTemplate->setVisible(false);
}

void TaskLayer::onEnter() {
    DialogBase::onEnter();
    theHallEventMgr->registerUiHandler(E::EVENT_TASK, this, [this](const core::Args& v) {
        handleTask(core::arg(v, 0).toBool(), core::arg(v, 1).json());
    });
    theHallEventMgr->registerUiHandler(E::EVENT_SIGNININFO, this, [this](const core::Args&) { handleSignInInfo(); });
    showEnterAnimation(_root, [this] {
        setWaiting(true);
        theVexoApiRequest->requestTaskInfo();
    });
    theConfigMgr->_lastTaskClickDate = core::theClock().localDateX();
    theConfigMgr->writeStringUserConfig(ConfigStringValues::CONFIG_STRING_LAST_TASK_CLICK_DATE);
}

void TaskLayer::setWaiting(bool shown) { theGameClientLibUtil->showWaitingLayer(_frame, shown); }

// Status is judged first, so a quest at or below the accepted status is InProgress whatever
// Rewarded says. Past it, Rewarded must be the JSON value true to count as claimed; a number 1
// leaves the quest Claimable.
TaskLayer::State TaskLayer::stateOf(const core::Json& quest) {
    if (core::jsonInt(core::member(quest, "Status")) <= ServiceString::QuestDefine::QUEST_STATUS_ACCEPT) return State::InProgress;
    return core::member(quest, "Rewarded") == core::Json(true) ? State::Claimed : State::Claimable;
}

// The pointer leads into _quests and holds until handleTask replaces that array, so callers look
// the quest up anew instead of keeping it. A QuestId that cannot be read counts as -1.
const core::Json* TaskLayer::questById(int64_t id) const {
    for (const auto& quest : _quests)
        if (core::jsonInt(core::member(quest, "QuestId"), -1) == id) return &quest;
    return nullptr;
}

void TaskLayer::handleTask(bool ok, const core::Json& list) {
    setWaiting(false);
    if (!ok || !list.is_array() || list.empty()) return;
    // A second answer shows its quests in place of the first's, not beside them.
    _list->removeAllItems();
    _quests = core::Json::array();
    for (const auto& quest : list) {
        if (!quest.is_object()) continue;
        const int64_t category = core::jsonInt(core::member(core::member(quest, "Category"), "Id"), -1);
        // Quests of these two categories get no row and cannot be found by questById. A category
        // id that cannot be read counts as -1 and the quest stays in.
        if (category == 7 || category == 8) continue;
        _quests.push_back(quest);
    }
    int claimable = 0;
    for (const auto& quest : _quests) {
        const State state = stateOf(quest);
        engine::Node* row = nullptr;
        if (state == State::Claimed) {
            auto copy = _completeTemplate->clone();
            copy->setVisible(true);
            _list->pushBackCustomItem(copy);
            row = copy.get();
        } else {
            // Claimable rows go to the top; rows in progress go right below them, at the index
            // claimable counts; claimed rows are appended. Quests arriving as A in progress, B
            // claimable, C claimed, D in progress, E claimable end up as E, B, D, A, C.
            const int at = state == State::Claimable ? 0 : claimable;
            _list->insertDefaultItem(at);
            row = _list->getItem(at);
            if (state == State::Claimable) ++claimable;
        }
        fillRow(row, quest, state != State::Claimed, state);
    }
    // Set before the sign-in row is refilled, because fillSignInRow reads it to place a signed
    // row. The refill is needed because emptying the list above removed that row too.
    _questsIn = true;
    if (_signInRowShown) fillSignInRow();
}

void TaskLayer::fillRow(engine::Node* row, const core::Json& quest, bool fromTemplate, State state) {
    const core::Json& event = core::member(quest, "Events").is_array() && !core::member(quest, "Events").empty()
                                  ? core::member(quest, "Events")[0]
                                  : core::member(quest, "Events");
    const int64_t goal = core::jsonInt(core::member(event, "EventCount"));
    const int64_t current = core::jsonInt(core::member(event, "CurrentCount"));
    seekWidget<engine::ui::Text>(row, "item_name_text")->setString(core::jsonText(core::member(quest, "Title")));
    seekWidget<engine::ui::Text>(row, "num_sum")->setString("/" + std::to_string(goal));
    seekWidget<engine::ui::Text>(row, "num_process")->setString(std::to_string(current));
    auto* itemBg = seekWidget<engine::Node>(row, "item_bg");
    auto* img = seekWidget<engine::ui::ImageView>(itemBg, "item_img");
    auto* info = seekWidget<engine::ui::Text>(itemBg, "item_info_text");
    const core::Json& items = core::member(core::member(quest, "Package"), "PackageItem");
    if (items.is_array()) {
        // A later package row overwrites an earlier one, so the last row of a known kind decides
        // the text. Diamonds and wealth bring a picture and show Param1; an item shows Param2 and
        // leaves the picture alone.
        for (const auto& item : items) {
            using runtime::RewardKind;
            const int64_t kind = core::jsonInt(core::member(item, "PackageType"), -1);
            if (runtime::isRewardKind(kind, RewardKind::Diamond) || runtime::isRewardKind(kind, RewardKind::Wealth)) {
                setIcon(img, rewardKindLook(static_cast<RewardKind>(kind)).icon);
                info->setString(core::jsonText(core::member(item, "Param1")));
            } else if (runtime::isRewardKind(kind, RewardKind::Item)) {
                info->setString(core::jsonText(core::member(item, "Param2")));
            }
        }
    }
    const std::string logo = core::jsonText(core::member(quest, "Logo"));
    // Set after the package rows so that the quest's own picture wins over the kind's.
    if (!logo.empty()) setIcon(img, logo);
    if (!fromTemplate) return;
    auto* barBg = seekWidget<engine::Node>(row, "process_bg");
    auto* bar = seekWidget<engine::Node>(barBg, "process");
    bar->setContentSize({barBg->getContentSize().width * task::progress(current, goal), bar->getContentSize().height});
    auto* button = seekWidget<engine::ui::Button>(row, "item_get_reward");
    auto* label = seekWidget<engine::ui::ImageView>(button, "text");
    const int64_t id = core::jsonInt(core::member(quest, "QuestId"));
    button->setTag(static_cast<int>(id));
    const bool claim = state == State::Claimable;
    button->loadTextureNormal(claim ? kClaimImage : kGoImage);
    label->loadTexture(claim ? kClaimLabel : kGoLabel);
    button->addClickEventListener([this, id, claim](core::Ref*) { claim ? onClaim(id) : onGo(id); });
}

void TaskLayer::handleSignInInfo() {
    setWaiting(false);
    _signInRowShown = true;
    fillSignInRow();
}

void TaskLayer::fillSignInRow() {
    // One sign-in row: a later answer replaces the row shown.
    for (auto* item : _list->getItems())
        if (item->getName() == "signin_row") _list->removeItem(_list->getIndex(item));
    const bool signedNow = signin::signedToday(*theHallDataMgr->signInInfo);
    engine::ui::Widget* row = nullptr;
    if (!signedNow) {
        _list->insertDefaultItem(0);
        row = _list->getItem(0);
    } else {
        auto copy = _completeTemplate->clone();
        copy->setVisible(true);
        // With 4 quests shown, the signed row goes in at index 4, after them. The minimum keeps
        // the index within the list; while no quests are in, the row goes to 0 and handleTask
        // places it again later.
        const int at = _questsIn ? std::min<int>(static_cast<int>(_quests.size()), static_cast<int>(_list->getItemCount())) : 0;
        _list->insertCustomItem(copy, at);
        row = copy.get();
    }
    // The name is how a later fill finds this row to replace it and how handleTaskReward passes
    // over it.
    row->setName("signin_row");
    auto* itemBg = seekWidget<engine::ui::ImageView>(row, "item_bg");
    itemBg->loadTexture(kSignInRowBackground);
    setIcon(seekWidget<engine::ui::ImageView>(itemBg, "item_img"), kSignInRowIcon);
    seekWidget<engine::Node>(itemBg, "item_info_bg")->setVisible(false);
    seekWidget<engine::Node>(itemBg, "item_info_text")->setVisible(false);
    seekWidget<engine::ui::Text>(row, "item_name_text")->setString("每日签到");
    seekWidget<engine::ui::Text>(row, "num_sum")->setString("/1");
    auto* barBg = seekWidget<engine::Node>(row, "process_bg");
    auto* bar = seekWidget<engine::Node>(barBg, "process");
    bar->setContentSize({barBg->getContentSize().width, bar->getContentSize().height});
    seekWidget<engine::ui::Text>(row, "num_process")->setString(signedNow ? "1" : "0");
    bar->setVisible(signedNow);
    if (signedNow) return;
    auto* button = seekWidget<engine::ui::Button>(row, "item_get_reward");
    button->loadTextureNormal(kGoImage);
    seekWidget<engine::ui::ImageView>(button, "text")->loadTexture(kGoLabel);
    button->addClickEventListener([this](core::Ref*) { onSignIn(); });
}

void TaskLayer::onClaim(int64_t questId) {
    theAudioMgr->playClick();
    // The list may have been replaced since the row was filled, so the quest is looked up and its
    // state tested again before a claim goes out.
    const core::Json* quest = questById(questId);
    if (!quest || stateOf(*quest) != State::Claimable) return;
    setWaiting(true);
    theVexoApiRequest->requestTaskReward(
        core::Value(questId), askerReply<bool, const core::Value&>(this, [this, questId](bool ok, const core::Value& reply) {
            handleTaskReward(ok, reply.json(), questId);
        }));
    runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_GET_REWARD_BTN_CLICKED),
                                       runtime::StrStrMap{{"QuestId", std::to_string(questId)}}, kAnalyticsPage);
}

void TaskLayer::handleTaskReward(bool ok, const core::Json& reply, int64_t id) {
    setWaiting(false);
    // No usable reply gives the general message, while a reply that reports failure goes to
    // toastReplyMessage. Both ways return before the row and the count are touched, so the button
    // can be pressed again.
    if (!ok || reply.is_null()) {
        ToastLayer::show(std::string(ClientString::STRING_FAILED_TO_GET_DATA));
        return;
    }
    if (!replySucceeded(ok, reply)) {
        toastReplyMessage(reply, ClientString::STRING_FAILED_TO_GET_DATA);
        return;
    }
    for (auto* row : _list->getItems()) {
        auto* button = seekOptionalWidget<engine::ui::Button>(row, "item_get_reward");
        if (!button || button->getTag() != id || row->getName() == "signin_row") continue;
        button->loadTextureNormal(kClaimedImage);
        seekWidget<engine::Node>(button, "text")->setVisible(false);
        button->setTouchEnabled(false);
        break;
    }
    // Lowered before the event goes out, so a handler that reads the count meets the new value.
    --theHallDataMgr->questRewardCount;
    theHallEventMgr->sendUiHandler(E::EVENT_QUERY_QUEST_REWARD_COUNT);

    const core::Json* quest = questById(id);
    const core::Json empty = core::Json::object();
    // If a newer list no longer holds the quest, the reward is described from the reply alone. The
    // empty object is a named local because q refers to it until the method ends.
    const core::Json& q = quest ? *quest : empty;
    const core::Json& package = core::member(q, "Package");
    std::string name = core::jsonText(core::member(package, "Name"));
    std::string icon;
    const std::string logo = core::jsonText(core::member(q, "Logo"));
    if (!logo.empty()) icon = pictureOrDefault(logo);
    // The package's first row carries the amount of a reward given as a whole package.
    core::Value amount(int64_t{0});
    const core::Json& rows = core::member(package, "PackageItem");
    if (rows.is_array() && !rows.empty()) amount = core::Value(core::jsonInt(core::member(rows[0], "Param1")));
    const int64_t diamonds = core::jsonInt(core::member(reply, "DiamondCount"));
    const int64_t wealth = core::jsonInt(core::member(reply, "WealthCount"));
    // Counts in the reply take precedence over the package's name, picture and amount. With 5
    // diamonds and 200 wealth the result is 5 diamonds, since diamonds are tested first.
    if (diamonds > 0 || wealth > 0) {
        const RewardIcon look = rewardKindLook(diamonds > 0 ? runtime::RewardKind::Diamond : runtime::RewardKind::Wealth);
        icon = look.icon;
        amount = core::Value(diamonds > 0 ? diamonds : wealth);
        name = look.name;
    }
    RewardList list;
    const core::Json& items = core::member(reply, "Items");
    // Without items, one rewardConfig call uses the amount, icon and name worked out above. With
    // items there is one call for each, and of those three just the name is still used, as a
    // fallback.
    if (!items.is_array() || items.empty()) {
        theGameClientLibUtil->rewardConfig(list, amount, icon, name);
    } else {
        for (const auto& item : items) {
            const int64_t itemId = core::jsonInt(core::member(item, "ItemId"));
            const auto* proto = runtime::theObjectMgr->FindItemPrototype(itemId);
            // An item the runtime does not know is named as the claim is, not after the item before it.
            theGameClientLibUtil->rewardConfig(list, core::Value(core::jsonInt(core::member(item, "ItemCount"))),
                                               hallItemLook(itemId).icon,
                                               proto ? proto->name : name);
        }
    }
    addChild(ReceiveRewardsLayer::create(list));
}

void TaskLayer::onGo(int64_t questId) {
    theAudioMgr->playClick();
    const core::Json* quest = questById(questId);
    if (!quest) return;
    const std::string doQuestUrl = core::jsonText(core::member(*quest, "DoQuestUrl"));
    if (doQuestUrl.empty()) return;
    runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_GOTO_PLAY_BTN_CLICKED),
                                       runtime::StrStrMap{{"QuestId", std::to_string(questId)}}, kAnalyticsPage);
    if (auto url = task::goUrl(doQuestUrl, questId))
        theVexoClientLogic->processAppUrl(*url);
    else
        GC_WARN("TaskLayer: quest {} leads to an action the client does not run from quests", questId);
    close(false, false);
}

void TaskLayer::onSignIn() {
    theAudioMgr->playClick();
    runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_SIGNIN), kAnalyticsPage, 0);
    // Shown on the running scene and not as a child, because this dialog closes right after and
    // would take a child with it.
    showOnRunningScene(SignInLayer::create());
    close(false, true);
}

void TaskLayer::onClose() { close(true, true); }

void TaskLayer::close(bool withSound, bool animated) {
    if (isClosing()) return;
    setWaiting(false);
    _completeTemplate->setVisible(false);
    if (animated) {
        closeOnce(_root, withSound, [this] { popUpClosed(); });
        return;
    }
    // The go action leaves at once; the queue still goes on, or it would
    // stall for the rest of the day.
    beginClose(false);
    // removeFromParent may drop the last reference to the dialog; keep holds it until popUpClosed
    // has run.
    core::RefPtr<TaskLayer> keep(this);
    removeFromParent();
    popUpClosed();
}

}  // namespace hall
