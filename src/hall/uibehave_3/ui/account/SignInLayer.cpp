/*
 * Shows a five-day sign-in run and carries out one sign-in. The record in theHallDataMgr is the
 * shared state: updateSignInInfo draws from it, and handleSignIn advances it locally after a
 * success, then redraws. A click goes through sendSignIn, by way of a captcha when the record
 * demands one, to sendWithCode; the answer returns as a hub event to handleSignIn. _inFlight joins
 * the two ends, keeping the button disabled in between. A successful reply finally opens the
 * reward pop-up.
 */
#include "hall/uibehave_3/ui/account/SignInLayer.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/account/ReceiveRewardsLayer.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"
#include "hall/uibehave_3/ui/prompts/WebReply.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/ObjectMgr.h"

namespace hall {

using engine::layout::seekWidget;
namespace E = HallEventType;

namespace {

// One gift of a given reward row: its icon and name by its type.
RewardEntry giftEntry(const core::Json& gift, const core::Json& row) {
    RewardEntry entry;
    entry.wealth = core::Value(core::jsonInt(core::member(gift, "Count")));
    // A gift without a Type is looked up as -1, which keeps it apart from type 0. The gift's own
    // iconPath and the row's Name go along with the lookup.
    const RewardIcon look = theGameClientLibUtil->rewardOrOwnLook(
        core::jsonInt(core::member(gift, "Type"), -1), core::jsonInt(core::member(gift, "ItemId")),
        core::jsonText(core::member(gift, "iconPath")), core::jsonText(core::member(row, "Name")));
    entry.img = look.icon;
    entry.name = look.name;
    return entry;
}

}  // namespace

void SignInLayer::onCreate(const core::Args&) {
    auto root = loadLayout(layoutPath());
    _root = root.get();
    _frame = seekWidget<engine::Node>(_root, "signin_bg_img");
    closeOnTouchOutside(_frame);
    seekWidget<engine::ui::Widget>(_root, "back_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    _signInBtn = seekWidget<engine::ui::Button>(_root, "signin_btn");
    _signInBtn->addClickEventListener([this](core::Ref*) { onSignInBtnClick(); });
    auto* panel = seekWidget<engine::Node>(_root, "signin_panel");
    for (int i = 0; i < signin::kDays; ++i) {
        // The layout counts cells from 1, so _cells[0] is item_1.
        auto* cell = seekWidget<engine::Node>(panel, fmt::format("item_{}", i + 1));
        Cell& c = _cells[i];
        c.item = seekWidget<engine::ui::ImageView>(cell, "item");
        c.wealth = seekWidget<engine::ui::ImageView>(c.item, "wealth");
        c.wealthNum = seekWidget<engine::ui::Text>(c.item, "wealth_num");
        c.dayNum = seekWidget<engine::ui::Text>(c.item, "day_num");
        c.signedText = seekWidget<engine::Node>(cell, "signed_text");
        // Marks hidden and full opacity are the starting state that updateSignInInfo builds on,
        // since it applies only the changes cellChanges reports.
        c.signedText->setVisible(false);
        c.item->setOpacity(255);
    }
}

void SignInLayer::onEnter() {
    DialogBase::onEnter();
    // Both handlers are registered before the request below, so its answer finds a listener.
    theHallEventMgr->registerUiHandler(E::EVENT_SIGNIN, this, [this](const core::Args& v) {
        handleSignIn(core::arg(v, 0).toBool(), core::arg(v, 1).json());
    });
    theHallEventMgr->registerUiHandler(E::EVENT_SIGNININFO, this, [this](const core::Args& v) {
        handleSignInInfo(core::arg(v, 0).toBool(), core::arg(v, 1).json());
    });
    showEnterAnimation(_root);
    const core::Json& record = *theHallDataMgr->signInInfo;
    // Only an empty record is fetched. The cells are drawn in either case; with no record yet they
    // show the configured days and a run of zero, and handleSignInInfo redraws them later.
    if (!record.is_object() || record.empty()) {
        setWaiting(true);
        theVexoApiRequest->requestSignInInfo();
    }
    updateSignInInfo();
}

// The id comes from the sign-in configuration, not from the user's record.
std::string SignInLayer::classId() const {
    return core::jsonText(core::member(theConfigMgr->getSignInJson(), "SignInClassId"));
}

void SignInLayer::setWaiting(bool shown) { theGameClientLibUtil->showWaitingLayer(_frame, shown); }

// Runs again after each successful answer, so it has to work on cells that were already drawn.
// Texts go first and the run's changes second, because a dayLabel from cellChanges must replace
// the day text set in the first loop.
void SignInLayer::updateSignInInfo() {
    const core::Json& record = *theHallDataMgr->signInInfo;
    const core::Json& display = core::member(theConfigMgr->getSignInJson(), "SignInDisplayInfo");
    const core::Json& rewards = core::member(record, "Rewards");
    const size_t rewardCount = rewards.is_array() ? rewards.size() : 0;
    for (int i = 0; i < signin::kDays; ++i) {
        Cell& c = _cells[i];
        const size_t day = static_cast<size_t>(i) + 1;
        // A configured display row fills the whole cell. Without one, only the day text can come
        // from the record's reward names, and an empty name keeps the current text.
        if (display.is_array() && day <= display.size()) {
            const core::Json& row = display[day - 1];
            c.dayNum->setString(core::jsonText(core::member(row, "day")));
            c.wealthNum->setString(core::jsonText(core::member(row, "reward")));
            c.wealth->loadTexture(core::jsonText(core::member(row, "image")));
        } else if (day <= std::min<size_t>(rewardCount, signin::kDays)) {
            // Every reward row up to the fifth names its day's cell, the last one too.
            std::string name = core::jsonText(core::member(rewards[day - 1], "Name"));
            if (!name.empty()) c.dayNum->setString(name);
        }
    }
    const bool signedNow = signin::signedToday(record);
    if (signedNow) {
        _signInBtn->setEnabled(false);
        _signInBtn->setBright(false);
    }
    // Unset fields of a change mean "leave the cell as it is", hence the separate tests below.
    const auto changes = signin::cellChanges(core::jsonInt(core::member(record, "ContSignInTimes")), signedNow);
    for (int i = 0; i < signin::kDays; ++i) {
        const signin::CellChange& change = changes[i];
        Cell& c = _cells[i];
        if (change.background) {
            c.item->loadTexture(*change.background);
            c.item->ignoreContentAdaptWithSize(true);
        }
        if (change.mark) c.signedText->setVisible(*change.mark);
        if (change.opacity) c.item->setOpacity(static_cast<uint8_t>(*change.opacity));
        if (change.dayLabel) c.dayNum->setString(*change.dayLabel);
    }
}

// The waiting layer goes away on every path, failures included. The reply only decides whether to
// redraw; the data shown is read from the store.
void SignInLayer::handleSignInInfo(bool ok, const core::Json& reply) {
    setWaiting(false);
    if (!ok || replyEmpty(reply)) return;
    if (replySucceeded(ok, reply)) updateSignInInfo();
}

void SignInLayer::onSignInBtnClick() {
    theAudioMgr->playClick();
    runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_SIGNIN), kAnalyticsPage, 0);
    sendSignIn();
}

void SignInLayer::sendSignIn() {
    // Only a JSON boolean true asks for the captcha; a missing field, 1 or "true" compares unequal
    // and signs in directly.
    if (core::member(*theHallDataMgr->signInInfo, "IsVerify") == core::Json(true)) {
        auto verify = screenRegistry().create("VerifyLayer");
        if (!verify) {
            GC_WARN("SignInLayer: no captcha dialog registered as VerifyLayer");
            return;
        }
        // Registered only once the dialog exists, so a failed creation leaves no handler behind,
        // and before addChild, so the dialog's answer has a listener.
        theHallEventMgr->registerUiHandler(E::EVENT_VERIFY_CODE_CALL_BACK, this, [this](const core::Args& v) {
            handleVerifyCode(core::arg(v, 0).toText());
        });
        addChild(verify);
        return;
    }
    sendWithCode("");
}

void SignInLayer::handleVerifyCode(const std::string& code) {
    // Each captcha dialog registers its own handler, so this one is removed as soon as its code
    // has arrived.
    theHallEventMgr->removeUiHandler(this, E::EVENT_VERIFY_CODE_CALL_BACK);
    sendWithCode(code);
}

// Both routes meet here; the code is empty when no captcha was asked for.
void SignInLayer::sendWithCode(const std::string& code) {
    setWaiting(true);
    markInFlight();
    theVexoApiRequest->requestSingInDo2(core::Value(classId()), code);
}

void SignInLayer::markInFlight() {
    // One sign-in at a time: a second tap while one is under way would sign twice.
    _inFlight = true;
    _signInBtn->setEnabled(false);
}

void SignInLayer::handleSignIn(bool ok, const core::Json& reply) {
    setWaiting(false);
    // Only a button that markInFlight disabled is enabled again, so an EVENT_SIGNIN that comes
    // without a request of this dialog leaves it alone. It also stays disabled when the record
    // already holds today's sign-in.
    if (_inFlight) {
        _inFlight = false;
        if (!signin::signedToday(*theHallDataMgr->signInInfo)) _signInBtn->setEnabled(true);
    }
    // No usable answer gets the general text; a refusal, handled next, goes to toastReplyMessage
    // with that text as the fallback.
    if (!ok || reply.is_null()) {
        ToastLayer::show(std::string(ClientString::STRING_FAILED_TO_GET_DATA));
        return;
    }
    if (!replySucceeded(ok, reply)) {
        toastReplyMessage(reply, ClientString::STRING_FAILED_TO_GET_DATA);
        return;
    }
    // The record is advanced here without another request, and must be before the redraw, which
    // reads it. Once today is in it, updateSignInInfo disables the button that was enabled above.
    signin::applySignIn(*theHallDataMgr->signInInfo);
    updateSignInInfo();
    showGivenReward(reply);
}

// A reply without a reward list opens nothing. A list that is present but yields no row for the
// run still opens the pop-up, with no entries.
void SignInLayer::showGivenReward(const core::Json& reply) {
    bool present = false;
    const core::Json* row = signin::givenRewardRow(reply, present);
    if (!present) return;
    RewardList list;
    if (row) {
        const core::Json& gifts = core::member(*row, "Gifts");
        if (gifts.is_array())
            for (const auto& gift : gifts) list.push_back(giftEntry(gift, *row));
    }
    addChild(ReceiveRewardsLayer::create(list));
}

void SignInLayer::onClose() {
    // The dialog can be closed while a request is under way, so the waiting layer is taken down
    // here too.
    setWaiting(false);
    // popUpClosed is handed to closeOnce as a callback rather than called directly.
    closeOnce(_root, true, [this] { popUpClosed(); });
}

}  // namespace hall
