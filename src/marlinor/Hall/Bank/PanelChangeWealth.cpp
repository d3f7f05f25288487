/*
 * Moves wealth between hand and bank around one signed number, _change. The slider and step
 * buttons only alter it and redraw; onYes turns its sign into a deposit or a withdraw, and the
 * answer handlers then move the amount between _hand and _bank and publish the new bank wealth to
 * the hall data. The automatic withdraw skips _change and the panel's copies altogether: its
 * receiver node updates the hall data by itself.
 */
#include "marlinor/Hall/Bank/PanelChangeWealth.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Slider.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/core/BankMath.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/Utility.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/Myself.h"
#include "runtime/PlazaSession.h"
#include "runtime/WaitingLayer.h"

namespace marlinor {

namespace U = hall::ServiceString::UserDefine;

namespace {

constexpr double kResultToastSeconds = 1;
// Places the overlay in front of the panel's own children.
constexpr int kWaitingZ = 10;

void logResult(std::string_view eventId, int64_t code) {
    runtime::theAnalyticsMgr->LogEvent(std::string(eventId), runtime::StrStrMap{{"result", std::to_string(code)}},
                                       PanelChangeWealth::kPage, 0);
}

// Owns the automatic withdraw's answer for the scene it was sent from: the
// bank dialog closes at once, the battle still follows the answer. One
// answer, then it leaves; it ends with the scene at the latest.
class AutoWithdrawReceiver : public engine::Node {
public:
    // The amount and tip layer are copied at sending time, because the panel may be gone when the
    // answer comes.
    AutoWithdrawReceiver(int64_t amount, core::WeakRef<core::Ref> tip) : _amount(amount), _tip(tip) {}

    void onAnswer(int64_t code) {
        logResult(hall::ANALYTICS_EVENT_ID_WITHDRAW, code);
        if (code == U::WITHDRAW_WEALTH_ERR_SUCCESS) {
            if (_tip.lock()) GameEvents::triggerEventShowTipEvent(PanelChangeWealth::withdrawTip(_amount, true));
            GameEvents::triggerEventAddGameWealth(_amount);
            // The panel's copies are not touched here, so the shared value is lowered directly,
            // never below 0: 50000 less 30000 leaves 20000.
            hall::theHallDataMgr->BankWealth = std::max<int64_t>(0, hall::theHallDataMgr->BankWealth - _amount);
        }
        // Without a tip layer the text goes to a toast, as a manual withdraw's does.
        if (!_tip.lock()) hall::screenServices().toast(std::string(hall::bank::withdrawText(code)), kResultToastSeconds);
        // Leaving the scene may drop the last reference to this node; the extra one keeps it alive
        // until the method returns.
        core::RefPtr<engine::Node> keep(this);
        removeFromParent();
    }

private:
    int64_t _amount;
    core::WeakRef<core::Ref> _tip;
};

}  // namespace

core::RefPtr<PanelChangeWealth> PanelChangeWealth::create() {
    auto panel = core::make<PanelChangeWealth>();
    panel->init();
    return panel;
}

PanelChangeWealth::PanelChangeWealth() = default;

std::string PanelChangeWealth::withdrawTip(int64_t amount, bool automatic) {
    return std::string(automatic ? "银行自动取款" : "银行取款") + std::to_string(amount) + "金蛋";
}

void PanelChangeWealth::init() {
    _root = engine::layout::LayoutLoader::createNode(kCsbFile);
    addChild(_root.get());
    setContentSize(_root->getContentSize());
    // Both amounts are read once, so the hall data must already hold the current bank wealth when
    // the panel is made.
    _hand = runtime::theMyself->GetWealth();
    _bank = hall::theHallDataMgr->BankWealth;
    auto* storage = engine::UserDefault::getInstance();
    _isAuto = storage->getBoolForKey(kAutoKey, false);
    // Written straight back, so the key exists in storage even if the player never touches the
    // checkbox.
    storage->setBoolForKey(kAutoKey, _isAuto);
    _autoAmount = storage->getIntegerForKey(kAutoAmountKey, kDefaultAutoAmount);

    _numCurWealth = Utility::seekChildByName(_root.get(), "numCurWealth");
    _numBankWealth = Utility::seekChildByName(_root.get(), "numBankWealth");
    _slider = Utility::seekChildByName<engine::ui::Slider>(_root.get(), "sliderWealth");
    _slider->setMaxPercent(100);
    _slider->addEventListener([this](core::Ref*, engine::ui::Slider::EventType type) {
        if (type == engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED) onSlider(_slider->getPercent());
    });
    _checkboxAuto = Utility::seekChildByName<engine::ui::CheckBox>(_root.get(), "checkboxAuto");
    _checkboxAuto->setSelected(_isAuto);
    _checkboxAuto->addEventListener([this](core::Ref*, engine::ui::CheckBox::EventType type) {
        setAuto(type == engine::ui::CheckBox::EventType::SELECTED);
    });
    Utility::addClickEventForChild(_root.get(), "btnAdd", [this] { onAdd(); });
    Utility::addClickEventForChild(_root.get(), "btnReduce", [this] { onReduce(); });
    Utility::addClickEventForChild(_root.get(), "btnYes", [this] { onYes(); });
    Utility::addClickEventForChild(_root.get(), "btnReset", [this] { reset(); });
    Utility::addClickEventForChild(_root.get(), "btnChangePassword", [this] {
        if (_onChangePassword) _onChangePassword();
    });
    // Needs the labels and the slider found above, so it comes last.
    display();
}

void PanelChangeWealth::sendWithdraw(int64_t amount, engine::Node* asker, std::function<void(int64_t)> answered) const {
    // The remembered password goes first; the one typed at the login serves when none is held, so
    // a withdraw works without remembering.
    const std::string& held = runtime::theMyself->GetBankPasswd();
    runtime::thePlazaSession->SendWithdrawWealth(held.empty() ? _typedPassword : held, amount, U::BANK_VERIFY_TYPE_PWD,
                                                 hall::askerCode(asker, U::WITHDRAW_WEALTH_ERR_FAILED, std::move(answered)));
}

// Drops only the pending change. The answer handlers therefore add it to _hand and _bank before
// they call this.
void PanelChangeWealth::reset() {
    _change = 0;
    display();
}

// Shows the state as if the pending change were done. With 20000 in hand, 80000 in the bank and a
// change of 30000, both labels read 50000 and the slider stands at 50.
void PanelChangeWealth::display() {
    const int64_t total = _hand + _bank;
    // With nothing anywhere the slider rests at the left end.
    const int percent = total > 0 ? static_cast<int>(100 * (_hand + _change) / total) : 0;
    _slider->setPercent(percent);
    Utility::setLabelText(_numCurWealth, std::to_string(_hand + _change));
    Utility::setLabelText(_numBankWealth, std::to_string(_bank - _change));
}

void PanelChangeWealth::onSlider(int percent) {
    // The percentage is the hand's share of the total. With 300 in hand and 700 in the bank, 50
    // gives 500, so the change is 200; at 10 it is -200, a deposit.
    const double share = static_cast<double>(std::clamp(percent, 0, 100)) / 100 * static_cast<double>(_hand + _bank);
    // Rounded down, so the amount left in hand is a whole number no greater than the share. With
    // 333 in hand and an empty bank, 50 percent gives -166.5, which becomes -167 and leaves 166.
    _change = static_cast<int64_t>(std::floor(share - static_cast<double>(_hand)));
    display();
}

void PanelChangeWealth::onAdd() {
    // The last step takes whatever is left, so the bank never shows less than 0. With 25000 in the
    // bank and 16000 pending, 9000 remain and the change becomes 25000.
    if (_bank - _change <= kStep) _change = _bank;
    else _change += kStep;
    display();
}

void PanelChangeWealth::onReduce() {
    _change -= kStep;
    // The hand stops at 0: with 5000 in hand and nothing pending, one step gives -10000, which is
    // cut back to -5000.
    if (_hand + _change <= 0) _change = -_hand;
    display();
}

void PanelChangeWealth::setAuto(bool on) {
    _isAuto = on;
    engine::UserDefault::getInstance()->setBoolForKey(kAutoKey, on);
}

void PanelChangeWealth::onYes() {
    if (_change == 0) {
        if (_onClose) _onClose();
        return;
    }
    showWaiting(true);
    auto* storage = engine::UserDefault::getInstance();
    if (_change < 0) {
        runtime::thePlazaSession->SendDepositWealth(
            -_change, hall::askerCode(this, U::DEPOSIT_WEALTH_ERR_FAILED, [this](int64_t code) { onDepositAnswer(code); }));
        _autoAmount = kDefaultAutoAmount;
    } else {
        sendWithdraw(_change, this, [this](int64_t code) { onWithdrawAnswer(code); });
        // A manual withdraw also sets the size of later automatic ones, while a deposit puts it
        // back to the default. Either is stored now, without waiting for the answer.
        _autoAmount = _change;
    }
    storage->setIntegerForKey(kAutoAmountKey, _autoAmount);
}

void PanelChangeWealth::getWealthFromBank() {
    // A stored 50000 with 30000 in the bank asks for 30000. The lowered amount stays in this panel
    // and is not written to storage.
    _autoAmount = std::min(_autoAmount, _bank);
    auto* scene = engine::Director::getInstance()->getRunningScene();
    // With no scene there is nothing to hold a receiver, so the request goes out with no handler
    // for its answer.
    if (!scene) return sendWithdraw(_autoAmount, nullptr, {});
    auto receiver = core::make<AutoWithdrawReceiver>(_autoAmount, _tipLayer);
    // The scene has to own the receiver before this method returns, since the local reference ends
    // here and the callback keeps only a plain pointer.
    scene->addChild(receiver.get());
    sendWithdraw(_autoAmount, receiver.get(), [r = receiver.get()](int64_t code) { r->onAnswer(code); });
}

void PanelChangeWealth::onWithdrawAnswer(int64_t code) {
    logResult(hall::ANALYTICS_EVENT_ID_WITHDRAW, code);
    showWaiting(false);
    if (code == U::WITHDRAW_WEALTH_ERR_SUCCESS) {
        // onYes sets both amounts to the same value when it sends a withdraw.
        const int64_t moved = _isAuto ? _autoAmount : _change;
        _hand += moved;
        _bank -= moved;
        if (_tipLayer.lock()) GameEvents::triggerEventShowTipEvent(withdrawTip(moved, _isAuto));
        GameEvents::triggerEventAddGameWealth(moved);
        // Comes after the move because it zeroes _change and redraws from the new _hand and _bank.
        reset();
        hall::theHallDataMgr->BankWealth = _bank;
    }
    if (!_tipLayer.lock()) hall::screenServices().toast(std::string(hall::bank::withdrawText(code)), kResultToastSeconds);
}

void PanelChangeWealth::onDepositAnswer(int64_t code) {
    logResult(hall::ANALYTICS_EVENT_ID_DEPOSITE, code);
    showWaiting(false);
    if (code == U::DEPOSIT_WEALTH_ERR_SUCCESS) {
        // _change is negative here, so adding it lowers the hand. From 50000 in hand and 10000 in
        // the bank, -20000 leaves 30000 in each.
        _hand += _change;
        _bank -= _change;
        hall::theHallDataMgr->BankWealth = _bank;
        reset();
    }
    hall::screenServices().toast(std::string(hall::bank::depositText(code)), kResultToastSeconds);
}

void PanelChangeWealth::showWaiting(bool on) { showWaitingOn(this, _waiting, on); }

void PanelChangeWealth::showWaitingOn(engine::Node* panel, core::RefPtr<engine::Node>& slot, bool on) {
    // The slot doubles as the on/off state: a second call with the same value does nothing, so
    // overlays never pile up.
    if (on && !slot) {
        slot = runtime::WaitingLayer::create();
        slot->setAnchorPoint({0, 0});
        // Converts the screen origin into the panel's own coordinates, so the overlay starts there
        // wherever the panel sits.
        slot->setPosition(panel->convertToNodeSpace({0, 0}));
        panel->addChild(slot.get(), kWaitingZ);
    } else if (!on && slot) {
        slot->removeFromParent();
        slot = nullptr;
    }
}

}  // namespace marlinor
