/*
 * Runs the account login form, from the saved account that fills it to the start of the
 * connection. onEnter loads the last account; leaving the name field looks up the typed name and
 * refills the form from its record. The password is read and written through _pwd, because the box
 * may show a mask instead of the real text. accountLogin checks both fields, hands the values to
 * the plaza controller and then connects. The other buttons only open web dialogs or the quit
 * prompt.
 */
#include "hall/uibehave_3/ui/zeph/LoginLayer.h"

#include "core/Log.h"
#include "engine/actions/ActionTransform.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/prompts/CloseLayer.h"
#include "hall/uibehave_3/ui/login/LoginServices.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/NativeConfigMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/WaitingLayer.h"

namespace hall::zeph {

namespace {

using engine::layout::seekWidget;
using EditBox = engine::ui::EditBox;

void click() { LoginServices::get().playClick(); }
void openWebDlg(const std::string& url, int type) {
    runtime::theAppDelegateBase->openWebDlg(url, type);
}
std::string url(int index) { return theConfigMgr->GetUrl(index, true); }

}  // namespace

void LoginLayer::onCreate(const core::Args&) {
    // Fully transparent: the scene's sky shows, touches still stop here.
    setColor({0, 0, 0});
    setOpacity(0);
    loadUI();
}

// _root is a plain pointer that outlives the local reference, so it relies on the layout staying
// attached to the dialog.
void LoginLayer::loadUI() {
    auto root = loadLayout(kLayout);
    _root = root.get();

    // Builds an edit box from a text field of the layout and the background beside it, both looked
    // up inside the named group, with the settings the name and password boxes share.
    auto make = [this](const char* group, const char* background, const char* field) {
        auto* node = seekWidget<engine::Node>(_root, group);
        auto* bg = seekWidget<engine::Node>(node, background);
        auto box = LoginEditBox::fromTemplate(seekWidget<engine::ui::TextField>(node, field), bg);
        box->setFontColor(kFontColor);
        box->setInputMode(EditBox::InputMode::SINGLE_LINE);
        return box;
    };
    _nameBox = make("account", "account_bg_img", "account_textfield");
    _nameBox->setMaxLength(16);
    _nameBox->setReturnType(EditBox::KeyboardReturnType::DEFAULT);
    _nameBox->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_WORD);
    _nameBox->registerScriptEditBoxHandler([this](const std::string& name, EditBox*) {
        if (name == "began") {
            // A new name starts without the old password; what was kept stays.
            _pwdBox->setText("");
            // _pwd is told in the same step as the box is cleared, since getUserPwd works out the
            // password from both.
            _pwd.edited();
            moveForKeyboard(75);
        } else if (name == "return") {
            moveForKeyboard(-75);
            // The lookup waits for the end of editing, so a half-typed name that happens to match
            // another account does not fill the form.
            auto account = runtime::theConfigMgr->FindAccount(getUserName());
            if (account)
                updateAccountChange(account);
            else
                setUserPwd("");
        }
    });
    _pwdBox = make("password", "pwd_bg_img", "pwd_textfield");
    _pwdBox->setMaxLength(18);
    _pwdBox->setInputFlag(EditBox::InputFlag::PASSWORD);
    _pwdBox->registerScriptEditBoxHandler([this](const std::string& name, EditBox*) {
        // Typed text takes the place of a password filled in by code, so _pwd has to hear of each
        // change before the value is read.
        if (name == "changed") _pwd.edited();
        if (name == "began") moveForKeyboard(75);
        if (name == "return") moveForKeyboard(-75);
    });

    auto* rememberGroup = seekWidget<engine::Node>(_root, "remember_btn_group");
    seekWidget<engine::ui::Button>(rememberGroup, "qq_btn")->addClickEventListener([this](core::Ref*) { onQQLogin(); });
    _remember = seekWidget<engine::ui::CheckBox>(rememberGroup, "remember_check");
    // Only a starting state: updateAccountChange, called from onEnter, sets the box again for the
    // last account.
    _remember->setSelected(false);
    _remember->addEventListener([this](core::Ref* sender, engine::ui::CheckBox::EventType type) {
        onRememberPwd(sender, static_cast<int>(type));
    });
    // The label button passes no event type, which makes onRememberPwd flip the choice instead of
    // copying it from the check box.
    seekWidget<engine::ui::Button>(rememberGroup, "remember_btn")->addClickEventListener([this](core::Ref* sender) {
        onRememberPwd(sender, std::nullopt);
    });
    auto* loginGroup = seekWidget<engine::Node>(_root, "login_btn_group");
    seekWidget<engine::ui::Button>(loginGroup, "login_btn")->addClickEventListener([this](core::Ref*) { accountLogin(); });
    seekWidget<engine::ui::Button>(loginGroup, "register_btn")->addClickEventListener([this](core::Ref*) { onRegister(); });
    auto* otherGroup = seekWidget<engine::Node>(_root, "other_btn_group");
    seekWidget<engine::ui::Button>(otherGroup, "forget_pass_btn")->addClickEventListener([this](core::Ref*) {
        onForgetPassBtnClick();
    });
    seekWidget<engine::ui::Button>(otherGroup, "home_site_btn")->addClickEventListener([this](core::Ref*) { onHomeSite(); });
    seekWidget<engine::ui::Button>(otherGroup, "exit_btn")->addClickEventListener([this](core::Ref*) { onExitGameBtn(); });
}

// Shifts the form on iPhone and iPad only. The move is relative, so each 75 at "began" needs its
// -75 at "return"; an unpaired call would leave the form displaced.
void LoginLayer::moveForKeyboard(double dy) {
    auto p = engine::Application::getInstance()->getTargetPlatform();
    if (p == engine::Application::Platform::OS_IPHONE || p == engine::Application::Platform::OS_IPAD)
        _root->runAction(engine::MoveBy::create(0.1, {0, dy}));
}

// The form is filled here, after onCreate has built the boxes that updateAccountChange writes to.
void LoginLayer::onEnter() {
    DialogBase::onEnter();
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_PLAZA_INIT_FINISHED, this,
                                       [this](const core::Args&) { onPlazaInitFinished(); });
    updateAccountChange(runtime::theConfigMgr->GetLastLoginAccount());
}

// Takes down the waiting layer that accountLogin puts up.
void LoginLayer::onPlazaInitFinished() { runtime::WaitingLayer::show(false); }

// Makes the whole form match one record. A record with a name and a password fills both and ticks
// the box; one with a name only leaves the password empty and the box clear; no record, or one
// without a name, empties both fields.
void LoginLayer::updateAccountChange(const std::optional<runtime::AccountRecord>& account) {
    _remember->setSelected(false);
    if (account && !account->userName.empty()) {
        _nameBox->setText(account->userName);
        setUserPwd(account->userPasswd);
        if (!account->userPasswd.empty()) _remember->setSelected(true);
        return;
    }
    setUserName("");
    setUserPwd("");
}

void LoginLayer::setUserName(const std::string& name) { _nameBox->setText(name); }
std::string LoginLayer::getUserName() const { return _nameBox->getText(); }

// Also resets the remember choice: a non-empty password turns it on, an empty one off. A caller
// that wants another choice has to set _rememberPwd afterwards.
void LoginLayer::setUserPwd(const std::string& password) {
    _pwd.set(_pwdBox.get(), password);
    _rememberPwd = !password.empty();
}

// The box's text alone is not enough, as it can be the mask of a saved password; _pwd decides what
// it stands for.
std::string LoginLayer::getUserPwd() { return _pwd.value(_pwdBox->getText()); }

// Both checks come before the waiting layer, so an incomplete form gives a toast and stays usable.
void LoginLayer::accountLogin() {
    click();
    if (getUserName().empty()) {
        LoginServices::get().showToast(std::string(ClientString::STRING_USER_INFO_ACCOUNT_EMPTY));
        return;
    }
    // The visible text is tested, so a masked saved password counts as filled in.
    if (_pwdBox->getText().empty()) {
        LoginServices::get().showToast(std::string(ClientString::STRING_USER_INFO_PWD_EMPTY));
        return;
    }
    runtime::WaitingLayer::show(true, true, 0, [](runtime::WaitingLayer*) {});
    auto* plaza = runtime::thePlazaController;
    if (!plaza) return;
    // The controller gets the name, password, login type and remember choice before login and
    // connectPlaza run, so the connection starts with the values of this form.
    plaza->setUserName(getUserName());
    plaza->setUserPwd(getUserPwd());
    plaza->setLoginType(ServiceString::GlobalDef::LOGIN_T_USER_NAME);
    plaza->setRememberPwd(_rememberPwd);
    runtime::theAppDelegateBase->login();
    plaza->connectPlaza();
}

// With an event type the check box has already changed itself and only the flag follows: 0 gives
// true, 1 gives false. Without one the flag flips first and is then pushed to the check box, so
// the two stay equal.
void LoginLayer::onRememberPwd(core::Ref*, std::optional<int> eventType) {
    if (eventType) {
        _rememberPwd = *eventType == 0;
        return;
    }
    _rememberPwd = !_rememberPwd;
    _remember->setSelected(_rememberPwd);
}

// The address is empty: the dialog type alone says which page is meant, as in onQQLogin.
void LoginLayer::onRegister() {
    click();
    openWebDlg("", ConfigWebDlgType::WUIWEBDLG_TYPE_REGISTER);
}

void LoginLayer::onQQLogin() {
    click();
    openWebDlg("", ConfigWebDlgType::WUIWEBDLG_TYPE_QQ_LOGIN);
}

// The reverse of onRegister: the address comes from the config and the type is NONE, as in
// onHomeSite.
void LoginLayer::onForgetPassBtnClick() {
    click();
    openWebDlg(url(ConfigUrlIndex::CONFIG_URL_RESET_PASSWORD), ConfigWebDlgType::WUIWEBDLG_TYPE_NONE);
}

void LoginLayer::onHomeSite() {
    click();
    openWebDlg(url(ConfigUrlIndex::CONFIG_URL_OFFICIAL_WEBSITE), ConfigWebDlgType::WUIWEBDLG_TYPE_NONE);
}

// The quit prompt is added on top of the form as its child, so the form and what was typed remain
// underneath.
void LoginLayer::onExitGameBtn() {
    click();
    addChild(CloseLayer::create());
}

}  // namespace hall::zeph
