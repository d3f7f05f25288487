/*
 * Lights the contact button's red dot from several sources: the mail answer, friend requests,
 * unread letters, quest progress, and a check made on entering the scene. The event handlers first
 * make sure that the contact dialog is not open. A tap puts the dot out, remembers the day and
 * opens the dialog, which can ask for the dot again through a callback when it closes.
 */
#include "plugin/vexoPluginNewContact/NewContactBtnLayer.h"

#include <ctime>

#include "core/Log.h"
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/storage/UserDefault.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/MicroServiceApi.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "plugin/PluginReminders.h"
#include "runtime/Myself.h"
#include "runtime/Quest.h"
#include "runtime/WaitingLayer.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/ui/lobby/HallScene.h"
#include "hall/uibehave_3/ui/plugin/PluginTargets.h"
#include "runtime/PlazaController.h"
#include "runtime/PlazaSession.h"

namespace hall {

namespace {
// The contact dialog that is open, held weakly: a closed dialog no longer
// counts, and no other child of the scene is taken for it.
core::WeakRef<engine::Node>& openContact() {
    static core::WeakRef<engine::Node> dialog;
    return dialog;
}
}  // namespace

core::RefPtr<NewContactBtnLayer> NewContactBtnLayer::create() {
    auto button = core::make<NewContactBtnLayer>();
    button->build("NewContactBtnLayer", kLayout, kPicture, [raw = button.get()] { raw->onNewContactBtnClick(); });
    // The one lasting effect of making a button: its contact mail is asked
    // for on every creation, also of a node a bar only asks isShowBtn.
    theMicroServiceApi->requestMailListDetail(core::Value(int64_t{3}));
    return button;
}

void NewContactBtnLayer::onEnter() {
    PluginButton::onEnter();
    // The handler holds a bare this, so onExit() must remove it before the button can go away.
    theMicroServiceApi->registerEventHandler(MicroServiceApi::EVENT_MAIL_LIST_DETAIL, this, [this](const core::Args& v) {
        // Comes before the checks, so that it runs for an empty answer too.
        runtime::WaitingLayer::show(false);
        const core::Json& output = core::arg(v, 1).json();
        // An answer without mail leaves the dot alone; it does not put out one lit for another
        // reason.
        if (output.is_null() || core::jsonInt(core::member(output, "total_count")) == 0) return;
        if (!isContactOpen()) setTipVisible(true);
    });
    auto tipUnlessOpen = [this](const core::Args&) {
        if (!isContactOpen()) setTipVisible(true);
    };
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_CONTACT_USER_VERIFY, this, tipUnlessOpen);
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_UNREAD_LETTER_COUNT, this, tipUnlessOpen);
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_QUEST_UPDATE_PROGRESS, this, [this](const core::Args& v) {
        // The cast gives null when the event carries no quest, and such an event is ignored.
        auto* quest = core::arg(v, 0).as<runtime::Quest>();
        if (quest && quest->GetStatus() == 2 && !isContactOpen()) setTipVisible(true);
    });
    // The events above report only later changes, so what is already waiting on entry has to be
    // checked here.
    if (startCheck()) setTipVisible(true);
}

void NewContactBtnLayer::onExit() {
    theMicroServiceApi->removeEventHandler(this);
    PluginButton::onExit();
}

bool NewContactBtnLayer::startCheck() const {
    // Unset means the configuration has no id array, which is kept apart from an array that is
    // there but empty.
    std::optional<std::vector<int64_t>> firstIds;
    const core::Json& ids = core::member(theConfigMgr->getNewContactJson(), "QuestId");
    if (ids.is_array()) {
        firstIds.emplace();
        for (const core::Json& id : ids) firstIds->push_back(core::jsonInt(id));
    }
    const auto& quests = runtime::theMyself->GetQuests();
    std::vector<reminders::ContactQuest> current;
    // With no result, the list of quests stays empty, and the day and the waiting requests still
    // go into the check.
    if (auto chainEnds = theVexoClientLogic->getContactQuestIds(firstIds, quests)) {
        for (int64_t id : *chainEnds) {
            auto it = quests.find(id);
            // Ids the player has no quest for are skipped, as are null quests.
            if (it != quests.end() && it->second) current.push_back({it->second->IsComplete(), it->second->IsRewarded()});
        }
    }
    const auto& requests = theHallDataMgr->verifyContacts;
    const bool waiting = requests && !requests->is_null() && !requests->empty();
    // The stored day comes from the last tap on the button. Its default of 0 matches no real day
    // of the month, so a player who has never tapped cannot seem to have done so today.
    return reminders::contactStartTip(serverDayOfMonth(),
                                      engine::UserDefault::getInstance()->getIntegerForKey(kLoginTimeKey, 0), current,
                                      waiting);
}

bool NewContactBtnLayer::isContactOpen() {
    auto dialog = openContact().lock();
    // Being alive is not enough: a dialog that something still references after it has left its
    // parent counts as closed.
    return dialog && dialog->getParent();
}

int NewContactBtnLayer::serverDayOfMonth() {
    // The formatted server time is read back as a number and taken as seconds since the epoch.
    const int64_t seconds =
        core::Value(runtime::thePlazaController->formatTimeToString(runtime::thePlazaSession->GetServerTime())).toInt();
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // The day is that of the device's time zone, so the same server time can give the 17th on one
    // device and the 18th on another.
    localtime_r(&t, &tm);
    return tm.tm_mday;
}

void NewContactBtnLayer::onNewContactBtnClick() {
    // Stored before the dialog is made, so the tap counts for today even if no screen can be
    // opened.
    engine::UserDefault::getInstance()->setIntegerForKey(kLoginTimeKey, serverDayOfMonth());
    theAudioMgr->playClick();
    setTipVisible(false);
    auto dialog = HallScene::createScreen("layerContact");
    if (!dialog) {
        GC_WARN("plug-in button: no screen layerContact to open");
        return;
    }
    // A screen of another type is still shown, only without the way to bring the dot back.
    if (auto* contact = dynamic_cast<ContactScreen*>(dialog.get())) {
        // Held weakly because the dialog may outlive the button that opened it.
        core::WeakRef<NewContactBtnLayer> self(this);
        contact->setTipCallback([self] {
            if (auto button = self.lock()) button->setTipVisible(true);
        });
    }
    dialog->setTag(kContactTag);
    // Remembered just before it is shown; isContactOpen() turns true only once the dialog has a
    // parent.
    openContact() = core::WeakRef<engine::Node>(dialog);
    showOnRunningScene(dialog);
}

}  // namespace hall
