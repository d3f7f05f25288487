/*
 * Collects the three passwords, checks them locally and sends the change, with a waiting overlay
 * up until the answer. onYes starts the request and onAnswer ends it; both work straight from the
 * edit boxes, so the boxes must keep their text until the answer has been handled. The overlay
 * code is shared with the wealth panel.
 */
#include "marlinor/Hall/Bank/PanelChangePassword.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextField.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/core/BankMath.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Bank/PanelChangeWealth.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/Myself.h"
#include "runtime/NativeConfigMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/PlazaSession.h"

namespace marlinor {

namespace U = hall::ServiceString::UserDefine;
using engine::ui::EditBox;

namespace {
// The order fixes the box indexes used below: 0 is the old password, 1 the new one, 2 its repeat.
// kHints runs parallel, so entry i belongs to the same box.
constexpr const char* kFields[3] = {"textfieldOldPassword", "textfieldNewPassword", "textfieldCheckNewPassword"};
constexpr const char* kHints[3] = {"textTipOldPwd", "textTipNewPwd", "textTipCheckNewPwd"};
}  // namespace

core::RefPtr<PanelChangePassword> PanelChangePassword::create() {
    auto panel = core::make<PanelChangePassword>();
    panel->init();
    return panel;
}

void PanelChangePassword::init() {
    _root = engine::layout::LayoutLoader::createNode(kCsbFile);
    addChild(_root.get());
    setContentSize(_root->getContentSize());
    for (int i = 0; i < 3; ++i) {
        auto* field = Utility::seekChildByName<engine::ui::TextField>(_root.get(), kFields[i]);
        _boxes[i] = Utility::replaceTextFieldByEditBox(field, kMaxLength, static_cast<int>(EditBox::InputMode::ANY),
                                                       static_cast<int>(EditBox::InputFlag::PASSWORD));
        // The new edit box takes over the field's name, so a lookup by that name still finds it.
        _boxes[i]->setName(kFields[i]);
        // A layout may lack the hint label, hence the null test in the handler.
        engine::Node* hint = Utility::seekOptionalChildByName(_root.get(), kHints[i]);
        _boxes[i]->registerScriptEditBoxHandler([hint](const std::string& event, EditBox*) {
            if (event == "began" && hint) Utility::setLabelText(hint, "");
        });
    }
    Utility::addClickEventForChild(_root.get(), "btnYes", [this] { onYes(); });
    Utility::addClickEventForChild(_root.get(), "btnChangeWealth", [this] {
        if (_onChangeWealth) _onChangeWealth();
    });
}

void PanelChangePassword::setTexts(const std::string& oldPwd, const std::string& newPwd, const std::string& againPwd) {
    _boxes[0]->setText(oldPwd);
    _boxes[1]->setText(newPwd);
    _boxes[2]->setText(againPwd);
}

void PanelChangePassword::onYes() {
    // Logged before the check, so attempts turned down locally count too. onAnswer logs the same
    // event again, that time with the result code.
    runtime::theAnalyticsMgr->LogEvent(std::string(hall::ANALYTICS_EVENT_ID_MODIFY_BANK_PWD), PanelChangeWealth::kPage, 0);
    const std::string oldPwd = _boxes[0]->getText(), newPwd = _boxes[1]->getText(), again = _boxes[2]->getText();
    // A returned text means the input is refused: it is shown, nothing is sent and the boxes keep
    // what was typed.
    if (auto error = hall::bank::passwordChangeError(oldPwd, newPwd, again)) {
        hall::screenServices().toast(std::string(*error), kToastSeconds);
        return;
    }
    // The overlay goes up before the request, so onAnswer always finds it there to take down.
    showWaiting(true);
    runtime::thePlazaSession->SendModifyBankPass(
        oldPwd, newPwd, hall::askerCode(this, U::MODIFY_BANK_PWD_ERR_FAILED, [this](int64_t code) { onAnswer(code); }));
}

void PanelChangePassword::onAnswer(int64_t code) {
    runtime::theAnalyticsMgr->LogEvent(std::string(hall::ANALYTICS_EVENT_ID_MODIFY_BANK_PWD),
                                       runtime::StrStrMap{{"result", std::to_string(code)}}, PanelChangeWealth::kPage, 0);
    showWaiting(false);
    if (code == U::MODIFY_BANK_PWD_ERR_SUCCESS) {
        // The setting is read when the answer comes, so the login checkbox's latest state decides.
        // The new password is taken from its box, which is why setTexts may only follow later.
        if (runtime::theConfigMgr->GetBoolConfig(hall::ConfigBoolValues::CONFIG_BOOL_RECORD_BANK_PWD))
            runtime::theMyself->SetBankPasswd(_boxes[1]->getText());
        runtime::thePlazaController->saveAccount();
        setTexts("", "", "");
        if (_onChanged) _onChanged();
    }
    // Shown for success and failure alike. After a failure the boxes are untouched, so the player
    // can correct one entry and press OK again.
    hall::screenServices().toast(std::string(hall::bank::modifyPasswordText(code)), kToastSeconds);
}

void PanelChangePassword::showWaiting(bool on) { PanelChangeWealth::showWaitingOn(this, _waiting, on); }

}  // namespace marlinor
