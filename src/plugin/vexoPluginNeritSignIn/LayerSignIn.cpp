/*
 * Shows the sign-in dialog, loads the sign-in record and claims today's reward. Replies do not
 * come back through the calls that request them: they arrive as ApiEventMgr events, for which the
 * dialog is registered only between onEnter() and onExit(). onInfo() stores the record and today's
 * gift, and the week view and the claim pop-up both work from these. A successful claim with a
 * complete gift shows the reward, hides the dialog and announces the sign-in; hiding ends in
 * removal from the scene.
 */
#include "plugin/vexoPluginNeritSignIn/LayerSignIn.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"
#include "plugin/vexoPluginNeritSignIn/SignInConfig.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/WaitingLayer.h"

namespace hall::nerit_signin {

namespace {
bool succeeded(bool ok, const core::Value& reply) {
    return ok && core::jsonTruthy(core::member(reply.json(), "IsSuccess"));
}

// A weak reference, so remembering the dialog does not keep it alive after the scene lets it go.
core::WeakRef<LayerSignIn>& openDialog() {
    static core::WeakRef<LayerSignIn> dialog;
    return dialog;
}
}  // namespace

core::RefPtr<LayerSignIn> LayerSignIn::open() {
    auto dialog = openDialog().lock();
    if (dialog && dialog->getParent()) {
        // Shown again, it asks for the record again, as a new one would.
        dialog->requestRecord();
    } else {
        auto* scene = engine::Director::getInstance()->getRunningScene();
        // Without a running scene there is nothing to attach to, and the caller gets null.
        if (!scene) return nullptr;
        dialog = BaseLayer::create<LayerSignIn>();
        scene->addChild(dialog);  // entering the scene asks for the record
        openDialog() = core::WeakRef<LayerSignIn>(dialog);
    }
    dialog->show();
    return dialog;
}

void LayerSignIn::initUI() {
    // The animation is optional: if the layout lacks it, _signAni stays unset and setSignEnabled()
    // skips it.
    if (auto* ani = Utility::seekChildByName(_rootNode, "aniBtnClickToSignIn")) {
        _signAni = ani;
        if (auto* timeline = dynamic_cast<engine::layout::ActionTimeline*>(ani->getActionByTag(ani->getTag())))
            timeline->play("ani", true);
    }
    _signBtn = dynamic_cast<engine::ui::Button*>(
        Utility::addClickEventForChild(_rootNode, "btnClickToSignIn", [this] { onSignBtnClick(); }));
    // The layout numbers its nodes from 1 and the arrays from 0, so nodeSignInDay3 becomes
    // _days[2]. The weeks below follow the same rule.
    for (int i = 1; i <= kDaysPerWeek; ++i)
        _days[static_cast<size_t>(i - 1)] = std::make_unique<NodeSignInItem>(
            engine::layout::seekWidget<engine::Node>(_rootNode, "nodeSignInDay" + std::to_string(i)));
    for (int w = 1; w <= kWeeks; ++w) {
        auto cell = std::make_unique<NodeSignInItem>(
            engine::layout::seekWidget<engine::Node>(_rootNode, "nodeWeekReward" + std::to_string(w)));
        // The week number is captured by value, so the cell keeps its own number after the loop
        // moves on.
        cell->addClickEventListener([this, w] {
            GameSoundMgr::playEffect(kClickSound);
            selectWeek(w);
        });
        _weeks[static_cast<size_t>(w - 1)] = std::move(cell);
    }
}

void LayerSignIn::onEnter() {
    BaseLayer::onEnter();
    ApiEventMgr& api = ApiEventMgr::getInstance();
    api.registEventHandler(ApiEventMgr::EVENT_REQUEST_SIGN_IN_INFO, this,
                           [this](bool ok, const core::Value& reply) { onInfo(ok, reply); });
    api.registEventHandler(ApiEventMgr::EVENT_GET_SIGN_IN_REWARD, this,
                           [this](bool ok, const core::Value& reply) { onClaim(ok, reply); });
    // Comes after both registrations, so the reply finds its handler.
    requestRecord();
}

void LayerSignIn::requestRecord() {
    ApiEventMgr::getInstance().requstSignInInfo();
    // Lowered again at the top of onInfo(), on success and failure alike.
    runtime::WaitingLayer::show(true);
}

void LayerSignIn::onExit() {
    ApiEventMgr& api = ApiEventMgr::getInstance();
    // The handlers capture this dialog and must not outlive its time in the scene.
    api.removeEventHandler(ApiEventMgr::EVENT_REQUEST_SIGN_IN_INFO, this);
    api.removeEventHandler(ApiEventMgr::EVENT_GET_SIGN_IN_REWARD, this);
    BaseLayer::onExit();
}

void LayerSignIn::onHideEnd() {
    // Hidden is done with: the next opening makes a fresh dialog.
    removeFromParent();
}

void LayerSignIn::toastFailure(const core::Value& reply) {
    const std::string message = core::jsonText(core::member(reply.json(), "Message"));
    ToastLayer::show(message.empty() ? std::string(kDataFailed) : message);
}

void LayerSignIn::setSignEnabled(bool enabled) {
    _signBtn->setEnabled(enabled);
    _signBtn->setBright(enabled);
    if (_signAni) _signAni->setVisible(enabled);
}

void LayerSignIn::onInfo(bool ok, const core::Value& reply) {
    runtime::WaitingLayer::show(false);
    if (!succeeded(ok, reply)) {
        toastFailure(reply);
        return;
    }
    _record = SignInRecord::from(reply.json());
    setSignEnabled(_record->canSign());
    // Kept now because onClaim() takes the reward from here; the claim's reply is read only for
    // success or an error message.
    _todayGift = SignInRecord::firstGift(_record->row(_record->day));
    for (int w = 1; w <= kWeeks; ++w) {
        // A week's cell shows the gift of its last day: week 2 reads row 2 * kDaysPerWeek. A
        // missing row leaves the cell unchanged.
        if (const core::Json* row = _record->row(w * kDaysPerWeek)) weekCell(w).setRewardInfo(*row);
    }
    // Opens on the record's current week, which also fills the day cells.
    selectWeek(_record->week);
}

void LayerSignIn::selectWeek(int week) {
    // A week cell can be pressed before the record has arrived; such a press changes nothing, nor
    // does a week outside 1 to kWeeks.
    if (!_record || week < 1 || week > kWeeks) return;
    // Zero means no week is selected yet. The old mark is cleared before the new one is set, so
    // choosing the same week again leaves it marked.
    if (_selectedWeek) weekCell(_selectedWeek).setSelected(false);
    weekCell(week).setSelected(true);
    _selectedWeek = week;
    for (const WeekDay& d : _record->weekDays(week)) {
        NodeSignInItem& cell = dayCell(d.cell);
        if (d.row) cell.setRewardInfo(*d.row);
        cell.setDayCount(d.day);
        cell.setSelected(d.selected);
    }
}

void LayerSignIn::onSignBtnClick() {
    // Claiming needs a bound mobile number. Without one no request is sent, and OK in the box
    // leads to the binding screen.
    if (!runtime::theMyself->IsBindMobile()) {
        // The box's callback captures nothing, so it works even if this dialog is gone when the
        // box is answered.
        runtime::MessageBoxLayer::show(kNoBindMessage, HallConstants::MSGBOX_TYPE_OK_CANCEL,
                                       [](runtime::MessageBoxLayer* box) {
                                           if (box->getResult() == HallConstants::MSGBOX_RESULT_OK)
                                               openOnRunningScene("BindMobileLayer");
                                       });
        return;
    }
    // The outcome arrives in onClaim() as an event.
    ApiEventMgr::getInstance().requstGetSignInReward();
}

void LayerSignIn::onClaim(bool ok, const core::Value& reply) {
    if (!succeeded(ok, reply)) {
        toastFailure(reply);
        return;
    }
    if (!_todayGift.complete) return;
    // The gift supplies the item id and count, and the configuration supplies the name and picture
    // for the pop-up.
    const SignInReward& reward = SignInConfig::row(_todayGift.itemId);
    RewardList list;
    theGameClientLibUtil->rewardConfig(list, core::Value(_todayGift.count), SignInConfig::popUpImage(reward.itemId),
                                       reward.name, false);
    showRewards(list);
    hide();
    GameEvents::triggerEventGetSignInAward();
}

}  // namespace hall::nerit_signin
