/*
 * Registers the lobby's button kinds and gives them their tap actions and, where they have one,
 * the rule for their red dot. Widgets are looked up once in initUI. Buttons that depend on server
 * data register a listener in onEnter and send the request afterwards, so that the answer finds
 * its listener; the answer then updates the dot, number or animation. Timers and service handlers
 * started there are taken down in onExit.
 */
#include "marlinor/Hall/Btns/LobbyButtons.h"

#include <algorithm>
#include <cstdio>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/ApiEventMgr.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/SunvaleMicroServiceApi.h"
#include "marlinor/Common/TimeHelper.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Config/ActivityConfig.h"
#include "runtime/Myself.h"
#include "runtime/NativeConfigMgr.h"
#include "runtime/PlazaSession.h"
#include "runtime/WaitingLayer.h"

namespace marlinor {

using namespace engine;
namespace E = hall::HallEventType;
namespace Q = NeritServiceString::QuestCategoryDefine;

namespace {

// The registry stores factories that return the base type. Going through create<T>() means that
// build() has already run on a button it hands out.
template <class T>
void kind(BtnBase::Kinds& kinds, const char* name) {
    kinds.add(name, [] { return core::RefPtr<BtnBase>(BtnBase::create<T>()); });
}

int64_t serverTime() { return runtime::thePlazaSession->GetServerTime(); }

// A day stamp, compared as a string with the click dates kept in the hall config.
std::string today() { return core::theClock().localDateX(); }

}  // namespace

// The names are the keys that BtnBase::make looks up, so they have to match the button type asked
// for; an unknown name yields null there.
void registerLobbyButtons(BtnBase::Kinds& kinds) {
    kind<BtnActivity>(kinds, "BtnActivity");
    kind<BtnBag>(kinds, "BtnBag");
    kind<BtnBank>(kinds, "BtnBank");
    kind<BtnFriend>(kinds, "BtnFriend");
    kind<BtnLottery>(kinds, "BtnLottery");
    kind<BtnMonthCard>(kinds, "BtnMonthCard");
    kind<BtnMsg>(kinds, "BtnMsg");
    kind<BtnMysteryShop>(kinds, "BtnMysteryShop");
    kind<BtnRank>(kinds, "BtnRank");
    kind<BtnRedPkg>(kinds, "BtnRedPkg");
    kind<BtnRelief>(kinds, "BtnRelief");
    kind<BtnSetting>(kinds, "BtnSetting");
    kind<BtnShop>(kinds, "BtnShop");
    kind<BtnSignIn>(kinds, "BtnSignIn");
    kind<BtnTask>(kinds, "BtnTask");
    kind<BtnVip>(kinds, "BtnVip");
}

// ---- buttons that only open ----

void BtnBag::onBtnClick() { openLobbyLayer("LayerBag", {int64_t{1}}); }

// The waiting layer goes up before the bank login is opened. When the opening succeeds, this
// method leaves it up.
void BtnBank::onBtnClick() {
    runtime::WaitingLayer::show(true);
    OpenLayer how;
    how.show = false;
    // Without a bank login the waiting layer would hold the lobby for good.
    if (!openLobbyLayer("LayerLoginBank", how)) runtime::WaitingLayer::show(false);
}

void BtnRank::onBtnClick() { openLobbyLayer("LayerRank"); }

void BtnSetting::onBtnClick() { openLobbyLayer("LayerSetting", {int64_t{1}}); }

void BtnShop::onBtnClick() { runLobbyAction(kShowShopPage, {kWealthPage}); }

void BtnVip::onBtnClick() { runLobbyAction(kShowVipLayer); }

// The number is optional here, which is why showTip checks _numTip before writing to it.
void BtnMonthCard::initUI() { _numTip = Utility::seekOptionalChildByName(_root.get(), "numTip"); }

// Unlike setTipNumber, this turns the dot on for every n, 0 included.
void BtnMonthCard::showTip(int64_t n) {
    if (_numTip) Utility::setLabelText(_numTip, std::to_string(n));
    setTipVisible(true);
}

void BtnMonthCard::onBtnClick() { openLobbyLayer("LayerMonthCard"); }

// Collecting the sign-in award puts the dot out.
void BtnSignIn::initUI() {
    GameEvents::addEvent(GameEvents::GetSignInAward.id, this, [this](Node*, EventCustom*) { setTipVisible(false); });
}

void BtnSignIn::onBtnClick() { openLobbyLayer("LayerSignIn"); }

// ---- the wheel lottery ----

void BtnLottery::initUI() {
    _numTip = Utility::seekChildByName(_root.get(), "numTip");
    if (auto* ani = Utility::seekAniByName(_root.get(), "aniBtn")) ani->gotoFrameAndPlay(0, true);
    GameEvents::addEvent(GameEvents::ShowLotteryTip.id, this, [this](Node*, EventCustom* event) {
        const core::Json& data = event->getUserData().json();
        setTipCount(core::jsonInt(core::member(data, "tipCount")));
    });
}

// The count comes from the login info reply, whose first argument is the success flag and whose
// second is the body.
void BtnLottery::onEnter() {
    BtnBase::onEnter();
    Utility::registerHallEvent(E::EVENT_USER_LOGIN_INFO, this, [this](const core::Args& v) {
        const core::Json& reply = core::arg(v, 1).json();
        const core::Json& list = core::member(reply, "Lottery");
        if (!core::arg(v, 0).toBool() || !list.is_array()) return;
        auto table = theSunvaleConfig->LotteryConfig();
        const int64_t lotteryId = table ? core::jsonInt(core::member(*table, "lotteryId")) : 0;
        // Only the configured lottery counts: with lotteryId 3 and entries {Id 1, Count 5} and {Id
        // 3, Count 2}, the tip becomes 2. If no entry matches, the tip keeps its value.
        for (const auto& entry : list)
            if (core::jsonInt(core::member(entry, "Id")) == lotteryId) {
                setTipCount(core::jsonInt(core::member(entry, "Count")));
                return;
            }
    });
    hall::theVexoApiRequest->requestUserLoginInfo();
}

void BtnLottery::onBtnClick() { openLobbyLayer("LayerLottery"); }

// ---- relief ----

void BtnRelief::initUI() {
    _ani = Utility::seekAniByName(_root.get(), "aniBtn");
    // An event without a usable number falls back to -1, which setStatus treats like any other
    // non-zero status.
    GameEvents::addEvent(GameEvents::UpdateReliefStatus.id, this,
                         [this](Node*, EventCustom* event) { setStatus(event->getUserData().toInt(-1)); });
}

// Status 0 loops the button's animation; any other value holds it on its first frame. A layout
// without the animation is accepted.
void BtnRelief::setStatus(int64_t status) {
    if (!_ani) return;
    if (status == 0)
        _ani->gotoFrameAndPlay(0, true);
    else
        _ani->gotoFrameAndPause(0);
}

void BtnRelief::onEnter() {
    BtnBase::onEnter();
    // The reply handler holds a weak reference, so a reply that arrives after the button is gone
    // does nothing.
    core::WeakRef<BtnRelief> self(this);
    theSunvaleApiEventMgr->registEventHandler(ApiEventMgr::EVENT_REQUEST_GAME_RELIEF_INFO, this,
                                              [self](bool ok, const core::Value& reply) {
                                                  auto button = self.lock();
                                                  const core::Json& body = reply.json();
                                                  // A failed reply leaves the animation as it was,
                                                  // whereas a successful one without a Status counts
                                                  // as -1 and stops it.
                                                  if (!button || !ok || !core::jsonTruthy(core::member(body, "IsSuccess")))
                                                      return;
                                                  button->setStatus(core::jsonInt(core::member(body, "Status"), -1));
                                              });
    theSunvaleApiEventMgr->requestGameReliefInfo();
}

void BtnRelief::onExit() {
    theSunvaleApiEventMgr->removeEventHandler(ApiEventMgr::EVENT_REQUEST_GAME_RELIEF_INFO, this);
    BtnBase::onExit();
}

void BtnRelief::onBtnClick() { openLobbyLayer("LayerRelief"); }

// ---- the mystery shop ----

std::string BtnMysteryShop::timeLeftText(int64_t seconds) {
    // Once the expiry has passed the difference is negative; -5, for example, is shown like 0.
    const DateRecord left = TimeHelper::convertSecToDate(static_cast<double>(std::max<int64_t>(seconds, 0)));
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(left.hour), static_cast<int>(left.min),
                  static_cast<int>(left.sec));
    return text;
}

void BtnMysteryShop::initUI() { _numTime = Utility::seekChildByName(_root.get(), "numTime"); }

// Without an item list the result is 0, which the count-down reads as long expired.
int64_t BtnMysteryShop::expireTime() const {
    const auto& items = hall::theHallDataMgr->mysteryShopItems;
    return items ? core::jsonInt(core::member(*items, "expireTime")) : 0;
}

void BtnMysteryShop::onEnter() {
    BtnBase::onEnter();
    Utility::registerHallEvent(E::EVENT_MALL_QUERY_ITEM_LIST, this, [this](const core::Args&) { onItemList(); });
    runtime::thePlazaSession->SendMallQueryItemList(1);
}

void BtnMysteryShop::onExit() {
    unschedule("countDown");
    BtnBase::onExit();
}

void BtnMysteryShop::onItemList() {
    // A list without offers starts no count-down, as on the hall's button.
    if (!hall::theHallDataMgr->mysteryShopOffers()) return;
    // Each new list restarts the count-down under the same key, so the old timer is removed first.
    unschedule("countDown");
    // A list whose renewal still lies ahead ends the asking; one that is
    // already over keeps the back-off where it stands.
    if (expireTime() > core::theClock().epochSeconds()) {
        _retryAfter = 0;
        _nextRetry = kFirstRetry;
    }
    // The text is set here because the timer's first tick comes a second later.
    Utility::setLabelText(_numTime, timeLeftText(expireTime() - core::theClock().epochSeconds()));
    schedule([this](double) { tick(); }, 1.0, "countDown");
}

// Runs once a second. After expiry _retryAfter counts ticks until the next request: from 0 the
// first expired tick asks at once, and from 4 the fourth one does.
void BtnMysteryShop::tick() {
    const int64_t left = expireTime() - core::theClock().epochSeconds();
    Utility::setLabelText(_numTime, timeLeftText(left));
    if (left > 0) return;
    _retryAfter -= 1;
    if (_retryAfter <= 0) askAgain();
}

// Each request doubles the wait that follows the next one, up to kLongestRetry. With _nextRetry at
// 4, the next request comes four ticks later and the wait after that is 8, if the cap allows it. A
// list that has not expired resets this in onItemList.
void BtnMysteryShop::askAgain() {
    runtime::thePlazaSession->SendMallQueryItemList(1);
    _retryAfter = _nextRetry;
    _nextRetry = std::min(_nextRetry * 2, kLongestRetry);
}

void BtnMysteryShop::onBtnClick() { openLobbyLayer("LayerActivity", {kActivityPage}); }

// ---- activities ----

void BtnActivity::onEnter() {
    BtnBase::onEnter();
    // Until the activities have answered, the dot depends on whether the button was already tapped
    // today.
    setTipVisible(hall::theConfigMgr->_lastActiveClickDate != today());
    _count = 0;
    _answers = 0;
    _requests = 0;
    ActivityConfig* activities = ActivityConfig::getInstance();
    const core::Json& list = hall::theConfigMgr->getActivityJson();
    for (const auto& activity : list.is_array() ? list : core::Json::array()) {
        const int64_t id = core::jsonInt(core::member(activity, "activityId"));
        activities->addEventHandler(this, id, [this](int64_t, int64_t count) { onAnswer(count); });
        auto api = activities->activityApi().find(id);
        // An activity without a request function keeps its handler but is not counted, since
        // onAnswer compares the answers with the requests sent.
        if (api == activities->activityApi().end()) continue;
        ++_requests;
        api->second();
    }
}

// The dot is decided once per round, when the number of answers equals the number of requests.
// Three answers of 0, 2 and 1 change nothing until the third, which finds a sum of 3 and turns the
// dot on. The sums then go back to zero for another round, while _requests stays.
void BtnActivity::onAnswer(int64_t count) {
    _count += count;
    ++_answers;
    if (_answers != _requests) return;
    setTipVisible(_count > 0);
    _count = 0;
    _answers = 0;
}

// The handlers registered in onEnter capture this directly, so they must not stay registered after
// the button has left the scene.
void BtnActivity::onExit() {
    ActivityConfig::getInstance()->removeEventHandler(this);
    BtnBase::onExit();
}

// After a finished round _count is 0, so a tap clears the dot; in the middle of a round the dot
// stays if the answers so far add up to more than 0. The saved date keeps onEnter from lighting
// the dot again on the same day.
void BtnActivity::onBtnClick() {
    openLobbyLayer("LayerActivity");
    setTipVisible(_count > 0);
    hall::theConfigMgr->_lastActiveClickDate = today();
    hall::theConfigMgr->writeStringUserConfig(hall::ConfigStringValues::CONFIG_STRING_LAST_ACTIVE_CLICK_DATE);
}

// ---- mail ----

void BtnMsg::initUI() { _numTip = Utility::seekChildByName(_root.get(), "numTip"); }

void BtnMsg::showTip(int64_t n) {
    Utility::setLabelText(_numTip, std::to_string(n));
    setTipVisible(true);
}

void BtnMsg::showMailCount() {
    const int64_t count = hall::theHallDataMgr->MailCount;
    if (count > 0)
        showTip(count);
    else
        hideTip();
}

// The count already held is shown first; the event later brings changes.
void BtnMsg::onEnter() {
    BtnBase::onEnter();
    showMailCount();
    Utility::registerHallEvent(E::EVENT_UNREAD_LETTER_COUNT, this, [this](const core::Args&) { showMailCount(); });
}

// A tap does not simply clear the dot: it stays on if the stored click date is not today or the
// unread count is not zero.
void BtnMsg::onBtnClick() {
    openLobbyLayer("LayerMail");
    auto* config = hall::theConfigMgr;
    setTipVisible(config->_lastMessageClickDate != today() || config->_unreadLetterCount != 0);
}

// ---- friends ----

// The full local date, so that the same day of a later month is another day.
std::string BtnFriend::dateKey() { return "loginTime" + std::to_string(runtime::theMyself->GetId()); }

// The layer is recognised by kLayerTag, the tag onBtnClick asks for when opening it. With no
// running scene it counts as closed.
bool BtnFriend::isFriendLayerOpen() const {
    auto* scene = Director::getInstance()->getRunningScene();
    return scene && scene->getChildByTag(kLayerTag);
}

void BtnFriend::showDotUnlessOpen() {
    if (!isFriendLayerOpen()) setTipVisible(true);
}

// True as soon as one contact quest is complete but its reward has not been collected. The
// configured first ids are expanded by getContactQuestIds; no result, or an id the player does not
// have, counts as nothing to collect.
bool BtnFriend::hasFinishedContactQuest() const {
    if (!runtime::theMyself->hasQuests()) return false;
    const core::Json& contact = hall::theConfigMgr->getNewContactJson();
    const core::Json& first = core::member(contact, "QuestId");
    if (!first.is_array()) return false;
    std::vector<int64_t> firstIds;
    for (const auto& id : first) firstIds.push_back(core::jsonInt(id));
    const auto& quests = runtime::theMyself->GetQuests();
    const auto ends = hall::theVexoClientLogic->getContactQuestIds(firstIds, quests);
    for (int64_t id : ends.value_or(std::vector<int64_t>{})) {
        auto it = quests.find(id);
        if (it != quests.end() && it->second->IsComplete() && !it->second->IsRewarded()) return true;
    }
    return false;
}

// The dot starts lit for any of three reasons: the button was not tapped on this date, a contact
// quest has a reward waiting, or contact requests are pending. The listeners below can only turn
// it on, and only while the friend layer is closed.
void BtnFriend::onEnter() {
    BtnBase::onEnter();
    const int64_t stored = engine::UserDefault::getInstance()->getIntegerForKey(dateKey(), 0);
    const auto& pending = hall::theHallDataMgr->verifyContacts;
    const bool newDay = TimeHelper::localDate(serverTime()) != stored;
    const bool requests = pending && !pending->empty();
    setTipVisible(newDay || hasFinishedContactQuest() || requests);

    Utility::registerHallEvent(E::EVENT_CONTACT_USER_VERIFY, this, [this](const core::Args&) { showDotUnlessOpen(); });
    Utility::registerHallEvent(E::EVENT_UNREAD_LETTER_COUNT, this, [this](const core::Args&) { showDotUnlessOpen(); });
    Utility::registerHallEvent(E::EVENT_QUEST_UPDATE_PROGRESS, this, [this](const core::Args& v) {
        auto* quest = core::arg(v, 0).as<runtime::Quest>();
        if (quest && quest->GetStatus() == kQuestDone) showDotUnlessOpen();
    });
    theSunvaleMicroServiceApi->registerEventHandler(
        SunvaleMicroServiceApi::EVENT_MAIL_LIST_DETAIL, this, [this](const core::Args& v) {
            // The waiting layer is taken down before the reply is examined, so an empty reply
            // removes it as well.
            runtime::WaitingLayer::show(false);
            const core::Json& output = core::arg(v, 1).json();
            if (!output.is_null() && core::jsonInt(core::member(output, "total_count")) != 0) showDotUnlessOpen();
        });
    theSunvaleMicroServiceApi->requestMailListDetail(kFriendMailType);
}

void BtnFriend::onExit() {
    theSunvaleMicroServiceApi->removeEventHandler(this);
    BtnBase::onExit();
}

void BtnFriend::onBtnClick() {
    // Stores the date that onEnter compares with. Both sides derive it from the server time, so
    // the device clock does not decide when a new day starts.
    engine::UserDefault::getInstance()->setIntegerForKey(dateKey(), TimeHelper::localDate(serverTime()));
    setTipVisible(false);
    // The callback is handed to the friend layer, so it holds the button weakly and does nothing
    // if the button has gone. When called, it lights the dot again.
    core::WeakRef<BtnFriend> self(this);
    auto again = core::make<LobbyCallback>([self] {
        if (auto button = self.lock()) button->setTipVisible(true);
    });
    OpenLayer how;
    how.createArgs = {core::Value(again)};
    how.tag = kLayerTag;
    openLobbyLayer("LayerFriend", how);
}

// ---- quest counts ----

void BtnQuestCount::initUI() { _numTip = Utility::seekChildByName(_root.get(), "numTip"); }

// A quest counts once its status is past accepted and for as long as the reward has not been
// taken.
bool BtnQuestCount::waitsForReward(const runtime::Quest& quest) const {
    return quest.GetStatus() > runtime::QUEST_STATUS_ACCEPT && !quest.IsRewarded();
}

// Keeps the player's current quests of this button's category and shows how many have a reward
// waiting. With three such quests, one outside its valid time range and one of the others waiting,
// _kept holds two and the tip is 1. A quest with no range, or an invalid one, is never filtered
// out by time. If the player has no quest data, _kept ends up empty and the tip is left alone.
void BtnQuestCount::setQuests() {
    _kept.clear();
    auto* me = runtime::theMyself;
    if (!me->hasQuests()) return;
    const int64_t now = serverTime();
    int64_t count = 0;
    for (const auto& [id, quest] : me->GetQuests()) {
        runtime::TimeRange* range = quest->GetTimeRange();
        if (range && range->IsValid() && !range->IsInRange(now)) continue;
        if (quest->GetCategoryId().toInt(0) != _category) continue;
        _kept.push_back(quest);
        if (waitsForReward(*quest)) ++count;
    }
    setTipCount(count);
}

void BtnQuestCount::listenToProgress() {
    Utility::registerHallEvent(E::EVENT_QUEST_UPDATE_PROGRESS, this, [this](const core::Args&) { setQuests(); });
}

void BtnQuestCount::onExit() {
    // This timer is the delayed count that BtnTask starts; BtnRedPkg counts immediately and starts
    // none.
    unschedule("countQuests");
    BtnBase::onExit();
}

BtnTask::BtnTask() : BtnQuestCount("BtnTask", "btnTask.csb", Q::QUEST_CATEGORY_COMMON) {}

void BtnTask::onEnter() {
    BtnBase::onEnter();
    // The first count is delayed by kCountDelay, but a progress event that arrives earlier already
    // triggers one.
    scheduleOnce([this](double) { setQuests(); }, kCountDelay, "countQuests");
    listenToProgress();
}

void BtnTask::onBtnClick() {
    // With nothing kept, the tap only counts again and opens no layer; a later tap opens it if
    // quests were found.
    if (_kept.empty()) {
        setQuests();
        return;
    }
    OpenLayer how;
    // Inside the game scene the quest layer also receives the current game's id; elsewhere it is
    // opened without arguments.
    if (hall::theHallDataMgr->runningScene == "gameScene")
        how.createArgs = {runtime::theConfigMgr->GetGameId()};
    openLobbyLayer("LayerQuest", how);
}

BtnRedPkg::BtnRedPkg() : BtnQuestCount("BtnRedPkg", "btnRedPkg.csb", Q::QUEST_CATEGORY_RED) {}

void BtnRedPkg::onEnter() {
    BtnBase::onEnter();
    setQuests();
    listenToProgress();
}

// Unlike BtnTask, this opens its layer even when no quests are kept. One quest with a waiting
// reward is enough to select the tasks page; otherwise, and for an empty list, it is the exchange
// page.
void BtnRedPkg::onBtnClick() {
    if (_kept.empty()) setQuests();
    const bool waiting =
        std::any_of(_kept.begin(), _kept.end(), [this](const auto& quest) { return waitsForReward(*quest); });
    openLobbyLayer("LayerRedPkg", {waiting ? kTasksPage : kExchangePage});
}

}  // namespace marlinor
