/*
 * Runs the login dialog with its account page, phone page and SMS code step, which share one login
 * button. onCreate wires the widgets and picks the first page, and onEnter registers for the
 * replies and fills in the last used logins. The button acts by which panel is visible: an account
 * login connects at once, while a phone login first asks the web API for the number's accounts,
 * using a stored token or an SMS code. Both replies lead to openAccountUserList, which logs in or
 * shows the chooser. _mobileNum and _mobileToken carry the phone login from one step to the next.
 */
#include "hall/uibehave_3/ui/login/LoginLayer.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "core/Text.h"
#include "engine/actions/ActionTransform.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Application.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextField.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/core/LoginStore.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/login/AccountListLayer.h"
#include "hall/uibehave_3/ui/login/LoginServices.h"
#include "hall/uibehave_3/ui/login/LoginVerifyLayer.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/NativeConfigMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/WaitingLayer.h"

namespace hall {

namespace {

using engine::layout::seekWidget;
using EditBox = engine::ui::EditBox;
// The name under which the countdown is scheduled, so that startTimer and stopTimer address the
// same timer.
constexpr const char* kCountdownKey = "sms_countdown";

bool switchOption(int64_t bit) { return theConfigMgr->HasSwitchOption(static_cast<uint32_t>(bit)); }
bool accountHidden() { return switchOption(HallConstants::SWITCH_OPT_ACCOUNT_LOGIN_HIDE); }
bool mobileHidden() { return switchOption(HallConstants::SWITCH_OPT_MOBILE_LOGIN_HIDE); }
bool isIOS() {
    auto p = engine::Application::getInstance()->getTargetPlatform();
    return p == engine::Application::Platform::OS_IPHONE || p == engine::Application::Platform::OS_IPAD;
}
void toast(std::string_view text) { LoginServices::get().showToast(std::string(text)); }
// A reply counts as successful only if the request itself went through and the body's IsSuccess is
// truthy.
bool succeeded(bool ok, const core::Json& data) { return ok && core::jsonTruthy(core::member(data, "IsSuccess")); }
void waitForReply() { runtime::WaitingLayer::show(true, true, 0, [](runtime::WaitingLayer*) {}); }

}  // namespace

// Finds and wires the widgets, then opens a page. The page functions come last because they use
// the tabs, panels and lists found before them.
void LoginLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _bg = seekWidget<engine::Node>(root.get(), "bg_img");
    seekWidget<engine::ui::Button>(_bg, "cacel_btn")->addClickEventListener([this](core::Ref*) { onClose(); });

    const bool mobileLeft = switchOption(HallConstants::SWITCH_OPT_MOBILE_LOGIN_LEFT);
    auto* left = seekWidget<engine::ui::Button>(_bg, "left_login_btn");
    auto* right = seekWidget<engine::ui::Button>(_bg, "right_login_btn");
    // Which page a button opens depends on the switch, so later code speaks of the account and
    // mobile tabs and not of left and right.
    _accountTab = mobileLeft ? right : left;
    _mobileTab = mobileLeft ? left : right;
    _accountTab->addClickEventListener([this](core::Ref*) { accountLoginPageClick(); });
    _mobileTab->addClickEventListener([this](core::Ref*) { mobileLoginPageClick(); });
    // The label pictures are loaded here as well because the layout's own labels would be wrong
    // when the tabs are swapped.
    showTabImages(true);
    _leftOrnament = seekWidget<engine::Node>(_bg, "left_ornament");
    _rightOrnament = seekWidget<engine::Node>(_bg, "right_ornament");
    _title = seekWidget<engine::Node>(_bg, "title");

    _accountPanel = seekWidget<engine::Node>(_bg, "account_login_panel");
    _mobilePanel = seekWidget<engine::Node>(_bg, "mobile_login_panel");
    _verifyPanel = seekWidget<engine::Node>(_bg, "mobile_login_verify_panel");
    _accountList = seekWidget<engine::ui::ScrollView>(_accountPanel, "account_scrollView");
    _mobileList = seekWidget<engine::ui::ScrollView>(_mobilePanel, "mobile_scrollView");
    // The drop-down rows are copies of the layout's rows, kept for the dialog's life.
    auto* accountRow = seekWidget<engine::ui::Widget>(_accountPanel, "saved_account_bg");
    // The clone is taken before the original leaves the layout. Both panels have a row of the same
    // name, and the search within each panel keeps them apart.
    _accountItem = accountRow->clone();
    accountRow->removeFromParent();
    auto* mobileRow = seekWidget<engine::ui::Widget>(_mobilePanel, "saved_account_bg");
    _mobileItem = mobileRow->clone();
    mobileRow->removeFromParent();
    seekWidget<engine::ui::Button>(_accountPanel, "more_btn")->addClickEventListener([this](core::Ref*) { onMoreAccBtnClick(); });
    seekWidget<engine::ui::Button>(_accountPanel, "forget_pass_btn")->addClickEventListener([this](core::Ref*) {
        onForgetPassBtnClick();
    });
    seekWidget<engine::ui::Button>(_mobilePanel, "more_mobile_btn")->addClickEventListener([this](core::Ref*) {
        onMoreMobileBtnClick();
    });

    _verifyPanel->setVisible(false);
    _accountList->setVisible(false);
    _mobileList->setVisible(false);
    buildEditBoxes();
    updateAccountList();

    _getCodeBtn = seekWidget<engine::ui::Button>(_bg, "get_sms_verify_code_btn");
    _getCodeBtn->addClickEventListener([this](core::Ref*) { getSmsVerifyCodeBtnClick(); });
    _getCodeBtn->setEnabled(true);
    _countdownLabel = seekWidget<engine::ui::Text>(_getCodeBtn, "num");
    _countdownLabel->setVisible(false);

    // With both pages switched off there is nothing to open. The flag leaves the closing to
    // onEnter.
    if (accountHidden() && mobileHidden()) {
        _closeAtOnce = true;
        return;
    }
    // With a single page left the tabs and ornaments have no use, and the title moves down by 80
    // units to y 357.41.
    if (accountHidden() || mobileHidden()) {
        for (auto* node : {static_cast<engine::Node*>(_accountTab), static_cast<engine::Node*>(_mobileTab), _leftOrnament,
                           _rightOrnament})
            node->setVisible(false);
        _title->setPosition(321.65, 357.41);
        if (accountHidden())
            mobileLoginPageClick();
        else
            accountLoginPageClick();
    } else {
        _title->setPosition(321.65, 437.41);
        // The first page is the one whose tab is on the left.
        if (mobileLeft)
            mobileLoginPageClick();
        else
            accountLoginPageClick();
    }
    seekWidget<engine::ui::Button>(_bg, "login_btn")->addClickEventListener([this](core::Ref*) { onLoginBtnClick(); });
}

void LoginLayer::buildEditBoxes() {
    // The field is searched within its background, so the new box lands in the same image.
    auto make = [](engine::Node* parent, const char* background, const char* field) {
        auto* bg = seekWidget<engine::Node>(parent, background);
        return LoginEditBox::fromTemplate(seekWidget<engine::ui::TextField>(bg, field), bg);
    };
    _nameBox = make(_accountPanel, "account_bg_img", "account_textfield");
    _nameBox->setMaxLength(16);
    _nameBox->setInputMode(EditBox::InputMode::SINGLE_LINE);
    _nameBox->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_WORD);
    _nameBox->setReturnType(EditBox::KeyboardReturnType::DEFAULT);
    // The shown password belongs to the name that was there before, so it is cleared as soon as
    // the name is edited. When the editing ends, editBoxReturn looks for a saved password for the
    // new name.
    _nameBox->registerScriptEditBoxHandler([this](const std::string& name, EditBox*) {
        if (name == "began") {
            _accountList->setVisible(false);
            setUserPwd("");
            moveForKeyboard(75);
        } else if (name == "return") {
            moveForKeyboard(-75);
            editBoxReturn();
        }
    });

    _pwdBox = make(_accountPanel, "pwd_bg_img", "pwd_textfield");
    _pwdBox->setMaxLength(18);
    _pwdBox->setInputMode(EditBox::InputMode::SINGLE_LINE);
    _pwdBox->setInputFlag(EditBox::InputFlag::PASSWORD);
    _pwdBox->registerScriptEditBoxHandler([this](const std::string& name, EditBox*) {
        // From the first change the text counts as typed, even if it reads like the mask. Without
        // this the saved password could be sent in its place.
        if (name == "changed") _pwd.edited();
        if (name == "began") moveForKeyboard(75);
        if (name == "return") moveForKeyboard(-75);
    });

    _phoneBox = make(_mobilePanel, "phone_number_bg_img", "mobile_textfield");
    _phoneBox->setMaxLength(11);
    _phoneBox->setInputMode(EditBox::InputMode::PHONE_NUMBER);
    _phoneBox->setReturnType(EditBox::KeyboardReturnType::DEFAULT);
    _phoneBox->registerScriptEditBoxHandler([this](const std::string& name, EditBox*) {
        // The token belongs to the number in the box, so both are dropped together when editing
        // starts. Otherwise the old token could be used with a new number.
        if (name == "began") {
            _phoneBox->setText("");
            _mobileToken.clear();
            _mobileList->setVisible(false);
        } else if (name == "return") {
            mobileEditBoxReturn();
        }
    });

    _smsBox = make(_bg, "sms_verify_bg_img", "sms_verify_textfield");
    _smsBox->setMaxLength(8);
    _smsBox->setInputMode(EditBox::InputMode::NUMERIC);
    _smsBox->setReturnType(EditBox::KeyboardReturnType::DEFAULT);
    _smsBox->registerScriptEditBoxHandler([this](const std::string& name, EditBox*) {
        if (name == "began") moveForKeyboard(150);
        if (name == "return") moveForKeyboard(-150);
    });
}

// The move is relative, so each upward move at "began" needs a downward one of the same size at
// "return": 75 and -75 bring the panel back to where it was. Off iOS the panel stays put.
void LoginLayer::moveForKeyboard(double dy) {
    if (isIOS()) _bg->runAction(engine::MoveBy::create(0.1, {0, dy}));
}

// One suffix serves both labels: the account page loads the pictures ending in _2 for both tabs,
// and the phone page those ending in _1.
void LoginLayer::showTabImages(bool accountPage) {
    const char* suffix = accountPage ? "_2.png" : "_1.png";
    seekWidget<engine::ui::ImageView>(_accountTab, "btn_text")
        ->loadTexture(std::string("images/Login3/account_login_text") + suffix);
    seekWidget<engine::ui::ImageView>(_mobileTab, "btn_text")
        ->loadTexture(std::string("images/Login3/mobile_login_text") + suffix);
}

void LoginLayer::onEnter() {
    DialogBase::onEnter();
    // This comes before the registrations and the filling in, since a dialog about to close needs
    // neither.
    if (_closeAtOnce) {
        onClose();
        return;
    }
    // The dialog stays while the plaza finishes its set-up; only the login's
    // waiting indicator goes.
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_PLAZA_INIT_FINISHED, this,
                                       [](const core::Args&) { runtime::WaitingLayer::show(false); });
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_LOGIN_CHECK_SMS_VERIFY_CODE, this,
                                       [this](const core::Args& v) {
                                           onCheckSmsVerifyCodeCallback(core::arg(v, 0).toBool(), core::arg(v, 1));
                                       });
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_LOGIN_GET_USERIDS_WITH_TOKEN, this,
                                       [this](const core::Args& v) {
                                           onGetUserIdsCallback(core::arg(v, 0).toBool(), core::arg(v, 1));
                                       });
    // With no last account the update empties both the name and the password box.
    updateAccountChange(runtime::theConfigMgr->GetLastLoginAccount());
    if (LoginStore::mobileCount() > 0) {
        const int64_t slot = LoginStore::lastMobileLogin();
        const std::string number = LoginStore::mobileNumber(slot);
        // The last used slot may have been emptied by a deletion; then the phone box and the token
        // both stay empty.
        if (!number.empty()) {
            _phoneBox->setText(number);
            _mobileToken = LoginStore::mobileToken(slot);
        }
    }
    showEnterAnimation(_bg);
}

// Stops the countdown, whose callback uses this dialog's widgets, and lets go of the row
// templates. The list functions check for a missing template for this reason.
void LoginLayer::onExit() {
    stopTimer();
    _accountItem = nullptr;
    _mobileItem = nullptr;
    DialogBase::onExit();
}

// Opens the account page. The disabled tab marks the open page and cannot be tapped again, while
// the other one becomes available. If this page is switched off, the dialog closes instead.
void LoginLayer::accountLoginPageClick() {
    if (accountHidden()) {
        onClose();
        return;
    }
    _accountTab->setEnabled(false);
    _mobileTab->setEnabled(true);
    _accountPanel->setVisible(true);
    _mobilePanel->setVisible(false);
    _verifyPanel->setVisible(false);
    _mobileList->setVisible(false);
    showTabImages(true);
}

void LoginLayer::mobileLoginPageClick() {
    if (mobileHidden()) {
        onClose();
        return;
    }
    _mobileTab->setEnabled(false);
    _accountTab->setEnabled(true);
    _mobilePanel->setVisible(true);
    _accountPanel->setVisible(false);
    // The code step counts as part of the phone login, and opening this page starts that login
    // again from the number.
    _verifyPanel->setVisible(false);
    _accountList->setVisible(false);
    showTabImages(false);
}

// Account page.

void LoginLayer::updateAccountChange(const std::optional<runtime::AccountRecord>& account) {
    // A record without a user name is treated like no record at all.
    if (account && !account->userName.empty()) {
        setUserName(account->userName);
        setUserPwd(account->userPasswd);
    } else {
        setUserName("");
        setUserPwd("");
    }
}

void LoginLayer::setUserName(const std::string& name) { _nameBox->setText(name); }
std::string LoginLayer::getUserName() const { return _nameBox->getText(); }
// The box gets the mask and not the password itself; an empty password empties the box.
void LoginLayer::setUserPwd(const std::string& password) { _pwd.set(_pwdBox.get(), password); }
// Not const, because reading a typed password replaces the kept one with its stored form.
std::string LoginLayer::getUserPwd() { return _pwd.value(_pwdBox->getText()); }

// A name that matches a saved account brings back that account's password behind the mask. For an
// unknown name the password box stays empty.
void LoginLayer::editBoxReturn() {
    auto account = runtime::theConfigMgr->FindAccount(getUserName());
    if (account)
        updateAccountChange(account);
    else
        setUserPwd("");
}

void LoginLayer::onMoreAccBtnClick() {
    const bool show = !_accountList->isVisible();
    // The rows are rebuilt at each opening, so accounts added or removed since then are shown
    // correctly.
    if (show) updateAccountList();
    _accountList->setVisible(show);
}

void LoginLayer::updateAccountList() {
    _accountList->removeAllChildren();
    if (!_accountItem) return;
    auto accounts = runtime::theConfigMgr->GetAccountList();
    if (!accounts) return;
    for (const auto& account : *accounts) {
        // Accounts without a saved password get no row.
        if (account.userPasswd.empty()) continue;
        auto row = _accountItem->clone();
        // The listeners below outlive the account records of this loop, so they capture their own
        // copy of the name.
        const std::string name = account.userName;
        seekWidget<engine::ui::Text>(row.get(), "name_label")->setString(name);
        seekWidget<engine::ui::ImageView>(row.get(), "account_head_img")
            ->loadTexture(runtime::theAppDelegateBase->loadFace(account.customFaceId, account.faceId));
        row->setTouchEnabled(true);
        row->addClickEventListener([this, name](core::Ref*) { onItemClick(name); });
        seekWidget<engine::ui::Button>(row.get(), "account_delete_btn")->addClickEventListener([this, name](core::Ref*) {
            onDeleteBtnClick(name);
        });
        _accountList->addChild(row);
    }
    engine::ui::alignGrid(_accountList, theGameClientLibUtil->averageRows(_accountItem.get(), 1, 2, 1));
}

void LoginLayer::onItemClick(const std::string& userName) {
    updateAccountChange(runtime::theConfigMgr->FindAccount(userName));
    _accountList->setVisible(false);
}

void LoginLayer::onDeleteBtnClick(const std::string& userName) {
    // Rows know their account by name, but removal goes by user id, hence the lookup. The list is
    // rebuilt even when the name is no longer found.
    if (auto account = runtime::theConfigMgr->FindAccount(userName)) runtime::theConfigMgr->RemoveAccount(account->userId);
    updateAccountList();
}

void LoginLayer::onForgetPassBtnClick() {
    LoginServices::get().playClick();
    const std::string base = theConfigMgr->GetUrl(ConfigUrlIndex::CONFIG_URL_OFFICIAL_WEBSITE, true);
    LoginServices::get().openWebView(base + kForgetPasswordPath);
}

void LoginLayer::accountLogin() {
    LoginServices::get().playClick();
    if (getUserName().empty()) {
        toast(ClientString::STRING_USER_INFO_ACCOUNT_EMPTY);
        return;
    }
    // The box's own text is checked and not getUserPwd(), since that call would overwrite the kept
    // password with the form of an empty text. A mask counts as filled in.
    if (_pwdBox->getText().empty()) {
        toast(ClientString::STRING_USER_INFO_PWD_EMPTY);
        return;
    }
    waitForReply();
    auto* plaza = runtime::thePlazaController;
    if (!plaza) return;
    // Name, password and login type have to be in place before login() and connectPlaza() begin
    // the connection.
    plaza->setUserName(getUserName());
    plaza->setUserPwd(getUserPwd());
    plaza->setLoginType(ServiceString::GlobalDef::LOGIN_T_USER_NAME);
    runtime::theAppDelegateBase->login();
    plaza->connectPlaza();
}

// Phone page.

void LoginLayer::updateMobileChange(const std::string& number) { _phoneBox->setText(number); }

// The token is cleared first, so a number with no stored slot ends up without one and takes the
// SMS step at login.
void LoginLayer::mobileEditBoxReturn() {
    _mobileToken.clear();
    const std::string typed = _phoneBox->getText();
    if (typed.empty()) return;
    // Slots count from 1, and 0 means that the number is not stored.
    if (int64_t slot = LoginStore::findMobileSlot(typed)) _mobileToken = LoginStore::mobileToken(slot);
}

void LoginLayer::onMoreMobileBtnClick() {
    const bool show = !_mobileList->isVisible();
    if (show) updateMobileList();
    _mobileList->setVisible(show);
}

void LoginLayer::updateMobileList() {
    _mobileList->removeAllChildren();
    const int64_t count = LoginStore::mobileCount();
    if (count <= 0 || !_mobileItem) return;
    for (int64_t slot = 1; slot <= count; ++slot) {
        const std::string number = LoginStore::mobileNumber(slot);
        // A deleted number leaves an empty slot inside the count. With three slots and the second
        // one emptied, rows appear for slots 1 and 3.
        if (number.empty()) continue;
        auto row = _mobileItem->clone();
        seekWidget<engine::ui::Text>(row.get(), "name_label")->setString(number);
        row->setTouchEnabled(true);
        // The listeners hold the slot and not the row's place in the list, as the two differ once
        // an empty slot has been skipped.
        row->addClickEventListener([this, slot](core::Ref*) { onMobileItemClick(slot); });
        seekWidget<engine::ui::Button>(row.get(), "account_delete_btn")->addClickEventListener([this, slot](core::Ref*) {
            onDeleteMobileBtnClick(slot);
        });
        _mobileList->addChild(row);
    }
    engine::ui::alignGrid(_mobileList, theGameClientLibUtil->averageRows(_mobileItem.get(), 1, 2, 1));
}

void LoginLayer::onMobileItemClick(int64_t slot) {
    updateMobileChange(LoginStore::mobileNumber(slot));
    _mobileList->setVisible(false);
    // Number and token come from the same slot, which lets the next login skip the SMS step if the
    // slot holds a token.
    _mobileToken = LoginStore::mobileToken(slot);
}

void LoginLayer::onDeleteMobileBtnClick(int64_t slot) {
    // The slot is emptied and the later ones do not move up, so the other numbers keep their
    // slots.
    LoginStore::setMobileSlot(slot, "", "");
    updateMobileList();
}

// Accepts exactly eleven digits beginning with 1 and shows a toast for anything else.
// "12345678901" passes, "02345678901" fails on its first digit, and "1234567890x" fails in the
// loop.
bool LoginLayer::checkMobileNumber(const std::string& text) {
    if (text.empty()) {
        toast(ClientString::STRING_USER_INFO_PHONE_EMPTY);
        return false;
    }
    bool valid = text.size() == 11 && text[0] == '1';
    for (char c : text) valid = valid && c >= '0' && c <= '9';
    if (!valid) {
        toast(ClientString::STRING_MOBILE_NUM_INVALID);
        return false;
    }
    return true;
}

// Chooses the action by the visible panel. The code step is tested first because the phone panel
// is hidden during it, and the next test would take that for the account page.
void LoginLayer::onLoginBtnClick() {
    if (_verifyPanel->isVisible()) {
        mobileLogin();
        return;
    }
    if (!_mobilePanel->isVisible()) {
        accountLogin();
        return;
    }
    // The number is fixed here for the whole phone login; the requests, the token storage and the
    // chooser all read _mobileNum and not the box.
    _mobileNum = _phoneBox->getText();
    if (!checkMobileNumber(_mobileNum)) return;
    // Without a token this press only opens the code step, and the next press of the same button
    // sends the code through mobileLogin.
    if (_mobileToken.empty()) {
        _mobilePanel->setVisible(false);
        _verifyPanel->setVisible(true);
        seekWidget<engine::ui::Text>(_verifyPanel, "mobile_num")
            ->setString(
                core::replaceAll(std::string(ClientString::STRING_LOGIN_MOBILE_VERIFY_TIP), "$mobileNum$", _mobileNum));
        return;
    }
    mobileAutoLogin();
}

void LoginLayer::getSmsVerifyCodeBtnClick() {
    LoginServices::get().playClick();
    const std::string number = _phoneBox->getText();
    if (!checkMobileNumber(number)) {
        toast(ClientString::STRING_LOGIN_MOBILE_NUMBER_ERROR);
        return;
    }
    // The captcha lies over this dialog with a fully transparent backdrop. It is given the number
    // because it has no access to the phone box.
    auto captcha = DialogBase::create<LoginVerifyLayer>(engine::Color4B{0, 0, 0, 0});
    captcha->setTelNum(number);
    addChild(captcha);
}

// Locks the code button and counts down once a second until it may be used again.
void LoginLayer::startTimer() {
    // Ends a countdown still running, so two timers cannot count the same value down.
    stopTimer();
    _countdown = kCountdownSeconds;
    _getCodeBtn->setEnabled(false);
    _countdownLabel->setVisible(true);
    _countdownLabel->setString(std::to_string(*_countdown));
    _smsBox->openKeyboard();
    schedule(
        [this](double) {
            // An empty value means that the countdown was stopped, and a late tick then changes
            // nothing.
            if (!_countdown) return;
            *_countdown -= 1;
            // Zero is still shown for one second. A start value of 3 shows 3, 2, 1 and 0, and the
            // fourth tick reaches -1 and unlocks the button.
            if (*_countdown >= 0) {
                _countdownLabel->setString(std::to_string(*_countdown));
                return;
            }
            stopTimer();
            _countdownLabel->setVisible(false);
            _getCodeBtn->setEnabled(true);
        },
        1.0, kCountdownKey);
}

// Can be called with no countdown running. The label and the button are left as they are, so a
// caller that wants a new code to be possible has to reset them itself.
void LoginLayer::stopTimer() {
    if (isScheduled(kCountdownKey)) unschedule(kCountdownKey);
    _countdown.reset();
}

// Sends the typed code with the number fixed at the earlier press. onCheckSmsVerifyCodeCallback
// takes the answer and removes the waiting indicator.
void LoginLayer::mobileLogin() {
    waitForReply();
    theVexoApiRequest->requestSmsValidateCode(_mobileNum, _smsBox->getText());
}

void LoginLayer::onCheckSmsVerifyCodeCallback(bool ok, const core::Value& reply) {
    runtime::WaitingLayer::show(false);
    // Any answer ends the countdown, successful or not, so the player can ask for a new code at
    // once.
    stopTimer();
    _countdownLabel->setVisible(false);
    _getCodeBtn->setEnabled(true);
    const core::Json& data = reply.json();
    if (succeeded(ok, data)) {
        const core::Json& users = core::member(data, "UserInfos");
        if (users.is_array() && !users.empty()) {
            theHallDataMgr->accountList = std::make_shared<core::Json>(users);
            const std::string token = core::jsonText(core::member(data, "Token"));
            // The token is stored before the accounts are opened, because setLatLooginMobileNumber
            // at the end of that call looks for the number's slot, and a new number would not have
            // one yet.
            saveMobileLoginInfo(token);
            openAccountUserList(users, token);
        } else {
            toast(ClientString::STRING_MOBILE_PHONE_NO_BIND);
        }
        return;
    }
    const std::string message = core::jsonText(core::member(data, "Message"));
    // The server's own message is preferred, and the general text is used only when it is empty.
    toast(message.empty() ? ClientString::STRING_GET_ACCOUNT_LIST_FAILED : std::string_view(message));
}

// Asks for the number's accounts with the stored token, so no code is needed. onGetUserIdsCallback
// handles the answer.
void LoginLayer::mobileAutoLogin() {
    waitForReply();
    theVexoApiRequest->requestGetUerIds(_mobileNum, _mobileToken);
}

void LoginLayer::onGetUserIdsCallback(bool ok, const core::Value& reply) {
    runtime::WaitingLayer::show(false);
    const core::Json& data = reply.json();
    if (succeeded(ok, data)) {
        const core::Json& users = core::member(data, "UserInfos");
        if (users.is_array() && !users.empty())
            openAccountUserList(users, _mobileToken);
        else
            toast(ClientString::STRING_MOBILE_PHONE_NO_BIND);
        return;
    }
    // The token was refused (or the service did not answer): forget it and ask for a code.
    deleteMobileLoginInfo();
    // The token must be empty before the button's action runs again. With the old one still set,
    // that action would repeat this request instead of opening the code step.
    _mobileToken.clear();
    onLoginBtnClick();
}

void LoginLayer::openAccountUserList(const core::Json& entries, const std::string& token) {
    // The chooser reads its rows from the store, so the entries have to be there before it enters.
    theHallDataMgr->accountList = std::make_shared<core::Json>(entries);
    auto chooser = AccountListLayer::createWithData(token);
    // The number is set before either branch, since onAccountBtnClick passes it on to the plaza.
    chooser->setSmsMobileLoginInfo(_mobileNum);
    // Several entries show the chooser. A single one logs in directly, with the chooser used only
    // for its login function and never added to the dialog.
    if (entries.size() > 1)
        addChild(chooser);
    else if (entries.size() == 1)
        chooser->onAccountBtnClick(entries[0], token);
    setLatLooginMobileNumber();
}

// Stores the token under the number of the current login, so _mobileNum must be set by then; the
// same holds for the deletion below.
void LoginLayer::saveMobileLoginInfo(const std::string& token) { LoginStore::storeMobile(_mobileNum, token); }
void LoginLayer::deleteMobileLoginInfo() { LoginStore::emptyMobile(_mobileNum); }

void LoginLayer::setLatLooginMobileNumber() {
    // A number without a slot leaves the remembered last login unchanged.
    if (int64_t slot = LoginStore::findMobileSlot(_mobileNum)) LoginStore::setLastMobileLogin(slot);
}

void LoginLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!touch) return;
    // A touch beside the panel does nothing; one on the panel beside an open
    // list closes the list.
    if (OutsideTouch::endsOutside(_bg, touch)) return;
    // The first visible list decides and ends the loop. A touch inside it leaves it open, so
    // scrolling or choosing a row does not close it here.
    for (auto* list : {_accountList, _mobileList}) {
        if (!list->isVisible()) continue;
        if (OutsideTouch::endsOutside(list, touch)) list->setVisible(false);
        return;
    }
}

void LoginLayer::onClose() {
    // When beginClose refuses, the sound and the closing animation are skipped as well, so they
    // are not started again for a dialog that may not close.
    if (!beginClose(false)) return;
    LoginServices::get().playClick();
    stopTimer();
    runCloseAnimationAndRemove(_bg);
}

}  // namespace hall
