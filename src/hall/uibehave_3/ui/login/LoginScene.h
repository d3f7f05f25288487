#pragma once
// The hall's login scene, the first screen of every edition but Zeph: an
// animated background, the consent check box with its two agreement links, up
// to three login buttons (guest, account, outside platform) in equal columns,
// the customer-service button and the versions. Guest and outside-platform
// logins run here, account and phone logins in the login dialog. Unless the
// player switched account, the scene logs in by itself when its enter
// transition ends; after a login the configured UI behaviour picks the next
// screen.
#include <string>

#include "core/Ref.h"
#include "core/Value.h"
#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"

namespace runtime {
class UserPlugin;
}

namespace hall {

class LoginScene : public engine::Scene {
public:
    static constexpr const char* kLayout = "ui/login_ui.csb";
    static constexpr const char* kConsentText =
        "请先同意《Vexo游戏中心隐私政策》和《Vexo游戏中心用户协议》";
    static constexpr const char* kUserAgreementPath = "/Agreement/index.html";
    static constexpr const char* kPrivacyPath = "/Agreement//privacy.html?1559097373";
    static constexpr const char* kPresentBadge = "images/Login3/register_present_img.png";
    static constexpr const char* kPage = "login_scene";

    // new(switchAccount): the scene, built.
    static core::RefPtr<LoginScene> create(bool switchAccount = false);

    // Registers the hall's login scenes (both editions, also in switch-account
    // mode: the name followed by kSwitchAccountSuffix), the login dialog and
    // the game-box hall.
    static void registerScreens();
    static constexpr const char* kSwitchAccountSuffix = "#switchAccount";
    static constexpr const char* kLoginLayer = "hall/uibehave_3/ui/LoginLayer";

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    void onAccountLoginBtnClick();
    void onGuestLoginBtnClick();
    void guestLogin(const std::string& serial);
    void guestChoiceLogin();
    void onGuestRegistCallback(bool ok, const core::Value& reply);
    void on3rdLoginBtnClick();
    void onServiceBtnClicked();
    void onUserAgreeBtnClick();
    void onPrivacyClauseBtnClick();
    void addWebViewLayer(const std::string& url);
    void switchToHallScene();
    void onLoginSuccess();
    void onKeyBack(engine::Event* event);
    void reformatLoginBtn(int n);
    void centerLoginBtn();
    void showSuspendImg();

    // The client key of a guest registration without a stored serial.
    static std::string guestClientKey();

    bool _isUserAgree = true;
    bool _isSwithAccount = false;
    bool _has3rdLogin = false;
    bool _isChannelLogin = false;
    runtime::UserPlugin* _userplugin = nullptr;

private:
    void build(bool switchAccount);
    // The consent gate of the three login buttons: false (and the message box) without consent.
    bool checkConsent();
    bool autoLogin();
    bool isWindows() const;
    bool isAndroid() const;

    engine::Node* _root = nullptr;
    engine::ui::Button* _accountBtn = nullptr;
    engine::ui::Button* _guestBtn = nullptr;
    engine::ui::Button* _3rdBtn = nullptr;
    engine::ui::CheckBox* _checkbox = nullptr;
    double _buttonRowY = 0;
};

}  // namespace hall
