/*
 * Runs the sign-in dialog as two requests and their answers. onEnter registers for both events and
 * asks for the calendar. onInfo stores the record, fills the cells and sets up the button, and
 * onSignBtnClick requests the reward, by way of the phone check when today's row demands it.
 * onReward shows the gift that onInfo took from the record, then closes the layer. wait() records
 * whether this layer put up the waiting indicator, so onExit removes it only in that case.
 */
#include "marlinor/Hall/SignIn/LayerSignIn.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/ui/Button.h"
#include "hall/common/ScreenServices.h"
#include "marlinor/Common/ApiEventMgr.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Config/SignInConfig.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/WaitingLayer.h"

namespace marlinor {

using hall::calendar::kDaysPerWeek;
using hall::calendar::kWeeks;
using hall::calendar::SignInRecord;

namespace {

// Two conditions must hold: the request itself went through, and the body's IsSuccess is truthy.
// The body is not read when the request failed.
bool succeeded(bool ok, const core::Value& reply) {
    return ok && core::jsonTruthy(core::member(reply.json(), "IsSuccess"));
}

// The class id sent with both requests. It is 0 while the config table is absent.
core::Value signInClass() {
    auto table = theSunvaleConfig->SignInConfig();
    return core::Value(table ? core::jsonInt(core::member(*table, "signInClassId")) : int64_t{0});
}

}  // namespace

void LayerSignIn::initUI(const core::Args&) {
    Node* root = getRootNode();
    _btnSignIn = Utility::seekChildByName<engine::ui::Button>(root, "btnSignIn");
    _btnSignIn->addClickEventListener([this](core::Ref*) { onSignBtnClick(); });
    _aniSignIn = Utility::seekChildByName(root, "aniSignIn");
    Utility::playAllAniInNode(_aniSignIn);
    // Layout names count from 1 and the array from 0: "panelSignInDay_1" lands in _days[0], and
    // dayCell(1) returns it.
    for (int i = 1; i <= kDaysPerWeek; ++i)
        _days[static_cast<size_t>(i - 1)] =
            std::make_unique<NodeSignInDayItem>(Utility::seekChildByName(root, "panelSignInDay_" + std::to_string(i)));
    for (int w = 1; w <= kWeeks; ++w) {
        auto cell = std::make_unique<NodeSignInItem>(Utility::seekChildByName(root, "nodeWeekReward" + std::to_string(w)));
        // w is captured by value so that each cell keeps its own week number after the loop has
        // moved on.
        cell->setClickHandler([this, w] {
            // Before the record there is nothing to show.
            if (!_record) return;
            GameSoundMgr::playEffect(Utility::kClickSound);
            selectWeek(w);
        });
        _weeks[static_cast<size_t>(w - 1)] = std::move(cell);
    }
}

void LayerSignIn::onEnter() {
    LayerBase::onEnter();
    ApiEventMgr* api = theSunvaleApiEventMgr;
    // Both handlers are registered before the request is sent, so its answer cannot arrive with
    // nobody listening.
    api->registEventHandler(ApiEventMgr::EVENT_REQUEST_SIGN_IN_INFO, this,
                            [this](bool ok, const core::Value& reply) { onInfo(ok, reply); });
    api->registEventHandler(ApiEventMgr::EVENT_GET_SIGN_IN_REWARD, this,
                            [this](bool ok, const core::Value& reply) { onReward(ok, reply); });
    api->requstSignInInfo(signInClass());
    wait(true);
}

void LayerSignIn::wait(bool on) {
    _waiting = on;
    runtime::WaitingLayer::show(on);
}

void LayerSignIn::onExit() {
    // Gone before its answer: the indicator it put up goes with it.
    if (_waiting) wait(false);
    // The handlers capture this and are registered under it. Left in place, they could be called
    // after the layer is gone.
    theSunvaleApiEventMgr->removeEventHandler(ApiEventMgr::EVENT_REQUEST_SIGN_IN_INFO, this);
    theSunvaleApiEventMgr->removeEventHandler(ApiEventMgr::EVENT_GET_SIGN_IN_REWARD, this);
    LayerBase::onExit();
}

// The server's Message is used only when the request went through. A failed request or an empty
// Message gives the general kDataFailed text.
void LayerSignIn::toastFailure(bool ok, const core::Value& reply) {
    const std::string message = ok ? core::jsonText(core::member(reply.json(), "Message")) : std::string();
    hall::screenServices().toast(message.empty() ? std::string(kDataFailed) : message);
}

void LayerSignIn::setSignEnabled(bool enabled) {
    _btnSignIn->setEnabled(enabled);
    _btnSignIn->setBright(enabled);
    _aniSignIn->setVisible(enabled);
}

void LayerSignIn::onInfo(bool ok, const core::Value& reply) {
    wait(false);
    if (!succeeded(ok, reply)) {
        toastFailure(ok, reply);
        return;
    }
    _record = SignInRecord::from(reply.json());
    setSignEnabled(!_record->signedToday);
    // Past the last row (every day signed, no new cycle yet) there is no day
    // to sign: no gift, no check, and the last week stays in view.
    const core::Json* today = _record->row(_record->day);
    // A nonzero value makes the sign button go through the phone check first. With no row for
    // today it is 0.
    _verifyMobile = today ? core::jsonInt(core::member(*today, "RequireVerifyMobile")) : 0;
    // Kept for onReward, which displays this gift and reads none from its own reply.
    _gift = SignInRecord::firstGift(today);
    // A weekly cell shows the reward of its week's last day: days 7, 14, 21 and 28 for weeks 1 to
    // 4.
    for (int w = 1; w <= kWeeks; ++w)
        if (const core::Json* row = _record->row(w * kDaysPerWeek)) weekCell(w).setRewardInfo(*row);
    selectWeek(_record->week);
}

void LayerSignIn::selectWeek(int week) {
    // The range check protects weekCell, whose at() would throw for a week outside 1 to 4.
    if (!_record || week < 1 || week > kWeeks) return;
    // 0 means that no week has been selected yet, so the first selection has no cell to clear.
    if (_selectedWeek) weekCell(_selectedWeek).setSelected(false);
    weekCell(week).setSelected(true);
    _selectedWeek = week;
    // The same seven cells serve every week, so the selection is written for each listed day,
    // which clears the mark left by the week shown before. A day without a row keeps its previous
    // picture.
    for (const hall::calendar::WeekDay& d : _record->weekDays(week)) {
        if (d.row) dayCell(d.cell).setRewardInfo(*d.row);
        dayCell(d.cell).setSelected(d.selected);
    }
}

void LayerSignIn::onSignBtnClick() {
    GameSoundMgr::playEffect(Utility::kClickSound);
    // Tested before anything is sent: without a bound number the player is only offered the
    // binding dialog.
    if (!runtime::theMyself->IsBindMobile()) {
        runtime::MessageBoxLayer::show(kNoBindMessage, runtime::MSGBOX_TYPE_OK_CANCEL, [](runtime::MessageBoxLayer* box) {
            if (box->getResult() == runtime::MSGBOX_RESULT_OK) openLobbyLayer("LayerBindMobile");
        });
        return;
    }
    if (_verifyMobile != 0) {
        // The phone dialog can outlive this layer, so its callback holds a weak reference and
        // sends nothing once the layer is gone.
        core::WeakRef<LayerSignIn> self(this);
        auto check = core::make<PhoneCheckCallback>([self](const std::string& code, const std::string& mobile) {
            if (auto layer = self.lock()) {
                // Waiting begins only when the code has been entered, since no request is running
                // while the player types.
                layer->wait(true);
                theSunvaleApiEventMgr->requstGetSignInReward(signInClass(), code, mobile);
            }
        });
        OpenLayer how;
        how.createArgs = {core::Value(core::RefPtr<core::Ref>(check))};
        // Remembered so that onReward can remove the dialog after a success. A failed answer does
        // not remove it from here.
        _phoneCheck = core::WeakRef<LayerBase>(openLobbyLayer("LayerBindMobile", how));
        return;
    }
    wait(true);
    theSunvaleApiEventMgr->requstGetSignInReward(signInClass());
}

void LayerSignIn::onReward(bool ok, const core::Value& reply) {
    wait(false);
    if (!succeeded(ok, reply)) {
        toastFailure(ok, reply);
        return;
    }
    if (_gift.count <= 0) return;
    auto table = theSunvaleConfig->SignInConfig();
    // The gift itself has just a type, item id and count. Its picture and name come from the
    // config, or from a default entry when there is no table.
    const core::Json kind =
        table ? SignInConfig::findRewardConfig(*table, _gift.type, _gift.itemId) : SignInConfig::defaultReward();
    LayerShowReward::showRewards(std::vector<RewardEntry>{
        {core::jsonText(core::member(kind, "receiveRewardImg")), core::jsonText(core::member(kind, "name")),
         core::Value(_gift.count)}});
    GameEvents::triggerEventGetSignInAward();
    // The dialog may already have been closed, in which case the weak reference yields null and
    // there is nothing to remove.
    if (auto check = _phoneCheck.lock()) check->removeFromParent();
    _phoneCheck = {};
    hide();
}

}  // namespace marlinor
