/*
 * Decides which pop-ups a player sees after a login, one at a time. registerPopUpHandler appends
 * entries from the config, so cleanAllPopUpHandler must run before it is called again. PopUpEvent
 * looks at the head, which either opens a layer and stays queued or is removed at once.
 * removePopUpHandler erases an entry and calls PopUpEvent again, so the two recurse until a layer
 * is tried or the queue runs empty, where checkGuestGuide takes over.
 */
#include "hall/uibehave_3/mgrs/HallPopUpQueue.h"

#include <algorithm>
#include <utility>

#include "core/Clock.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/storage/UserDefault.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/Myself.h"
#include "runtime/PlazaController.h"

namespace hall {

namespace {

namespace S = ConfigStringValues;

// The bit that turns the daily pop-up queue ON: the queue is built only while
// it is set, whatever its name says.
constexpr int64_t kPopUpQueueOn = HallConstants::SWITCH_OPT_POPUP_HIDE;

// The stored days are compared with this text by equality alone, so a change of its format would
// make the dated pop-ups show again.
std::string today() { return core::theClock().localDateX(); }

bool switchOption(int64_t bit) { return theConfigMgr->HasSwitchOption(static_cast<uint32_t>(bit)); }

bool configBool(int index) { return theConfigMgr->GetBoolConfig(index); }

// A function-local static exists before its first use whatever the start-up order; an empty
// function means that no queue is listening.
PopUpRemover& popUpRemover() {
    static PopUpRemover remover;
    return remover;
}

}  // namespace

void setPopUpRemover(PopUpRemover remover) { popUpRemover() = std::move(remover); }

// An empty name is not ignored: the queue takes it to mean its head entry. The call may open the
// next pop-up before it returns.
void notifyPopUpClosed(const std::string& popUpName) {
    if (popUpRemover()) popUpRemover()(popUpName);
}

void PopUpScreen::popUpClosed() {
    if (_popUpName) theHallEventMgr->removePopUpHandler(*_popUpName);
}

void HallPopUpQueue::cleanAllPopUpHandler() { _popUps.clear(); }

void HallPopUpQueue::registerPopUpHandler() {
    if (!switchOption(kPopUpQueueOn)) return;
    for (const auto& entry : theConfigMgr->getPopupJson()) {
        // value() throws on anything but an object, so the later readers of _popUps rely on this
        // filter.
        if (!entry.is_object()) continue;
        std::string event = entry.value("event", "");
        if (event == "activity" && !configBool(ConfigBoolValues::CONFIG_BOOL_SHOW_ACTIVITY)) continue;
        if (event == "task" && !configBool(ConfigBoolValues::CONFIG_BOOL_SHOW_TASK)) continue;
        if (event == "lottery" && !configBool(ConfigBoolValues::CONFIG_BOOL_SHOW_LOTTERY)) continue;
        // Here a set bit drops the entry, the reverse of the three settings above, which must be
        // true to keep theirs.
        if (event == "signIn" && switchOption(HallConstants::SWITCH_OPT_SIGN_HIDE)) continue;
        GC_LOG("popup_event:{}", event);
        _popUps.push_back(entry);
    }
}

std::vector<std::string> HallPopUpQueue::popUpEvents() const {
    std::vector<std::string> events;
    for (const auto& e : _popUps) events.push_back(e.value("event", ""));
    return events;
}

void HallPopUpQueue::PopUpEvent() {
    if (_popUps.empty()) {
        checkGuestGuide();
        return;
    }
    // A copy: the check may move the queue on.
    core::Json head = _popUps.front();
    std::string event = head.value("event", "");
    if (event == "signIn") checkSignIn(head);
    else if (event == "activity") checkActivity(head);
    else if (event == "task") checkTask(head);
    else if (event == "lottery") checkLottery(head);
    else if (event == "guide") checkGuide(head);
    else checkOtherPopUp(head);
}

void HallPopUpQueue::checkSignIn(const core::Json& entry) {
    checkDated(entry, theConfigMgr->_lastLoginDate, S::CONFIG_STRING_LAST_LOGIN_DATE, false, "SignInLayer");
}

void HallPopUpQueue::checkActivity(const core::Json& entry) {
    checkDated(entry, theConfigMgr->_lastActivityDate, S::CONFIG_STRING_LAST_ACTIVITY_DATE, false, "ActivityLayer");
}

void HallPopUpQueue::checkTask(const core::Json& entry) {
    checkDated(entry, theConfigMgr->_lastTaskDate, S::CONFIG_STRING_LAST_TASK_DATE, false, "TaskLayer");
}

void HallPopUpQueue::checkLottery(const core::Json& entry) {
    checkDated(entry, theConfigMgr->_lastLotteryDate, S::CONFIG_STRING_LAST_LOTTERY_DATE, false, "LotteryLayer");
}

// The guide shows once, on the first log-in of this install.
void HallPopUpQueue::checkGuide(const core::Json& entry) {
    checkDated(entry, theConfigMgr->_firstLoginDate, S::CONFIG_STRING_FIRST_LOGIN_DATE, true, "GuideLayer");
}

void HallPopUpQueue::checkDated(const core::Json& entry, std::string& storedDate, int configIndex, bool onlyWhenEmpty,
                              const char* defaultLayer) {
    std::string event = entry.value("event", "");
    const std::string now = today();
    // For the guide any stored date means it has had its turn; for the others yesterday's date
    // shows the layer and today's passes it over.
    const bool show = onlyWhenEmpty ? storedDate.empty() : storedDate != now;
    if (!show) {
        removePopUpHandler(event);
        return;
    }
    // storedDate refers to the config manager's own field, so it is set before the write;
    // configIndex must name the same setting.
    storedDate = now;
    theConfigMgr->writeStringUserConfig(configIndex);
    std::string src = entry.value("src", "");
    // The entry stays at the head until its layer closes; a layer that is not
    // created leaves it there, and the next look passes it over (its date is today).
    openEntry(src.empty() ? std::string(defaultLayer) : src, event);
}

void HallPopUpQueue::openEntry(const std::string& layer, const std::string& event) {
    if (!engine::Director::getInstance()->getRunningScene()) return;
    // While the screen is made, openingPopUp() names the entry (for dialogs that read it then).
    const std::string outer = std::exchange(_opening, event);
    auto screen = screenRegistry().create(layer);
    // Restored rather than cleared: if making this screen opened another entry's screen, the outer
    // entry gets its own name back.
    _opening = outer;
    if (!screen) {
        GC_WARN("screenRegistry: no screen registered as {}", layer);
        return;
    }
    // Named before it is shown, so that a dialog closed right away can already move the queue on.
    if (auto* queued = dynamic_cast<PopUpScreen*>(screen.get())) queued->setPopUpName(event);
    showOnRunningScene(screen);
}

void HallPopUpQueue::checkOtherPopUp(const core::Json& entry) {
    std::string event = entry.value("event", "");
    std::string src = entry.value("src", "");
    // These entries have no date of their own: they may show until the queue has run out once
    // today, then they are dropped for the day. Without a src there is no default layer to fall
    // back on.
    if (theConfigMgr->_lastPopupFinishDate == today() || src.empty()) {
        removePopUpHandler(event);
        return;
    }
    openEntry(src, event);
}

void HallPopUpQueue::removePopUpHandler(const std::string& eventName) {
    auto finished = [] {
        // Before a login there is no user's settings file to write the day into
        // (a web view closing on the login scene must not write one).
        if (!theConfigMgr || !runtime::theMyself || runtime::theMyself->GetId() == 0) return;
        theConfigMgr->_lastPopupFinishDate = today();
        theConfigMgr->writeStringUserConfig(S::CONFIG_STRING_LAST_POPUP_FINISH_DATE);
    };
    // With nothing queued the day is recorded but PopUpEvent is not called, so a stray close does
    // not start the guest guide.
    if (_popUps.empty()) {
        finished();
        return;
    }
    if (eventName.empty()) {
        _popUps.erase(_popUps.begin());
    } else {
        // Erases the first entry with this event. An unknown name erases nothing, yet the head is
        // still looked at below.
        auto it = std::find_if(_popUps.begin(), _popUps.end(),
                               [&](const core::Json& e) { return e.value("event", "") == eventName; });
        if (it != _popUps.end()) _popUps.erase(it);
    }
    // Example: with "signIn" and "task" queued, closing the sign-in leaves "task" and its check
    // runs; closing the task empties the queue, writes the day, and PopUpEvent goes on to the
    // guest guide.
    if (_popUps.empty()) finished();
    PopUpEvent();
}

void HallPopUpQueue::checkGuestGuide() {
    if (runtime::theMyself->GetUserType() != ServiceString::UserDefine::UT_GUEST) return;
    if (switchOption(HallConstants::SWITCH_OPT_GUEST_GUIDE_HIDE)) return;
    HallConfigMgr& c = *theConfigMgr;
    const std::string now = today();
    if (c._guestLoginDate == now) return;
    c._guestLoginDate = now;
    c.writeStringUserConfig(S::CONFIG_STRING_GUEST_LOGIN_DATE);
    // Counts days, not log-ins, because of the date check above. From 0 the count goes to 1, then
    // 2, and the third day opens the guide and sets it to 1, so after that the guide comes every
    // second counted day.
    if (c._guestLoginCount < 2) {
        ++c._guestLoginCount;
        c.writeIntUserConfig(ConfigUInt32Values::CONFIG_UINT32_GUEST_LOGIN_COUNT);
    } else {
        c._guestLoginCount = 1;
        c.writeIntUserConfig(ConfigUInt32Values::CONFIG_UINT32_GUEST_LOGIN_COUNT);
        openOnRunningScene("GuestGuideLayer");
    }
}

void HallPopUpQueue::checkStoreRating() {
    if (!switchOption(HallConstants::SWITCH_OPT_STORE_RATING_OPEN)) return;
    const bool windows = engine::Application::getInstance()->getTargetPlatform() == engine::Application::Platform::OS_WINDOWS;
    std::string version;
    if (windows) version = runtime::thePlazaController->getVersion();
    else version = runtime::theAppDelegateBase->getVersion();
    auto* store = engine::UserDefault::getInstance();
    // Once the rating page was opened for this version, nothing is counted until the version text
    // changes.
    if (store->getStringForKey("evaluated-version", "") == version) return;
    const std::string now = today();
    if (store->getStringForKey("last-login-date", "") == now) return;
    store->setStringForKey("last-login-date", now);
    const int count = store->getIntegerForKey("login-count", 0);
    const int64_t days = theConfigMgr->_loginDaytoStoreRating.value_or(3);
    // With the default of 3, the first three counted days raise the count from 0 to 3 and the
    // fourth opens the rating page and starts again at 0.
    if (count < days) {
        store->setIntegerForKey("login-count", count + 1);
    } else {
        store->setIntegerForKey("login-count", 0);
        theVexoAppHelper->openStoreRating();
        store->setStringForKey("evaluated-version", version);
    }
}

}  // namespace hall
