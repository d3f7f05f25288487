#include "hall/uibehave_3/ui/login/LoginScene.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/skeleton/SkeletonCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/boot/HallEntry.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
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
#include "hall/uibehave_3/ui/gamebox/GameBoxHallScene.h"
#include "hall/uibehave_3/ui/login/LoginLayer.h"
#include "hall/uibehave_3/ui/login/LoginServices.h"
#include "hall/uibehave_3/ui/zeph/LoginScene.h"
#include "runtime/AgentManager.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/NativeConfigMgr.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/ModalInput.h"
#include "runtime/PlazaController.h"
#include "runtime/WaitingLayer.h"

namespace hall {

namespace {

using engine::layout::seekWidget;
using Platform = engine::Application::Platform;
namespace Login = ServiceString::GlobalDef;
namespace Bool = ConfigBoolValues;

constexpr const char* kSkeletonJson = "images/Spine/tangseng/tangseng.json";
constexpr const char* kSkeletonAtlas = "images/Spine/tangseng/tangseng.atlas";

bool fileExists(const std::string& path) { return engine::theFileUtils().isFileExist(path); }

bool boolConfig(int index) { return theConfigMgr->GetBoolConfig(index); }
bool switchOption(int64_t bit) { return theConfigMgr->HasSwitchOption(static_cast<uint32_t>(bit)); }

void logEvent(std::string_view id) {
    runtime::theAnalyticsMgr->LogEvent(std::string(id), LoginScene::kPage, 0);
}

void click() { LoginServices::get().playClick(); }

// A plug-in name goes into a picture path only when it is a plain name.
bool isPlainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(),
                                        [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

void noop(runtime::WaitingLayer*) {}

}  // namespace

core::RefPtr<LoginScene> LoginScene::create(bool switchAccount) {
    auto scene = core::make<LoginScene>();
    scene->build(switchAccount);
    return scene;
}

void LoginScene::registerScreens() {
    auto& registry = screenRegistry();
    const std::string normal(HallEntry::kLoginScene), zephName(HallEntry::kZephLoginScene);
    registry.add(normal, [] { return core::RefPtr<engine::Node>(LoginScene::create(false)); });
    registry.add(normal + kSwitchAccountSuffix, [] { return core::RefPtr<engine::Node>(LoginScene::create(true)); });
    registry.add(zephName, [] { return core::RefPtr<engine::Node>(zeph::LoginScene::create(false)); });
    registry.add(zephName + kSwitchAccountSuffix,
                 [] { return core::RefPtr<engine::Node>(zeph::LoginScene::create(true)); });
    registry.add(GameBoxHallScene::kName, [] { return core::RefPtr<engine::Node>(GameBoxHallScene::create()); });
    // The hub puts the login dialog over a switch-account login scene after an account login.
    registry.add(kLoginLayer, [] { return core::RefPtr<engine::Node>(DialogBase::create<LoginLayer>()); });
}

bool LoginScene::isWindows() const {
    return engine::Application::getInstance()->getTargetPlatform() == Platform::OS_WINDOWS;
}

bool LoginScene::isAndroid() const {
    return engine::Application::getInstance()->getTargetPlatform() == Platform::OS_ANDROID;
}

void LoginScene::build(bool switchAccount) {
    auto* director = engine::Director::getInstance();
    auto root = engine::layout::LayoutLoader::addLayout(this, kLayout, director->getVisibleSize());
    _root = root.get();

    // The figure stands where the layout marks its place, behind the tip.
    auto* bgAni = seekWidget<engine::Node>(_root, "bg_ani");
    auto* aniBg = seekWidget<engine::Node>(bgAni, "bg_img");
    auto* role = seekWidget<engine::Node>(aniBg, "imgRole");
    auto* tip = seekWidget<engine::Node>(aniBg, "imgTip");
    auto figure = engine::SkeletonCache::getInstance()->createSkeleton(kSkeletonJson, kSkeletonAtlas, kSkeletonJson);
    if (figure) {
        figure->setScale(1.06);
        figure->setAnimation(0, "stand", true);
        figure->setPosition(role->getPosition());
        aniBg->addChild(figure);
    }
    tip->setLocalZOrder(3);

    _checkbox = seekWidget<engine::ui::CheckBox>(_root, "checkbox");
    _checkbox->setSelected(true);
    _checkbox->addEventListener([this](core::Ref*, engine::ui::CheckBox::EventType type) {
        _isUserAgree = type == engine::ui::CheckBox::EventType::SELECTED;
    });
    auto* tipUser = seekWidget<engine::ui::Widget>(_root, "imgTipUser");
    tipUser->setTouchEnabled(true);
    tipUser->addClickEventListener([this](core::Ref*) { onUserAgreeBtnClick(); });
    auto* tipSecret = seekWidget<engine::ui::Widget>(_root, "imgTipSecret");
    tipSecret->setTouchEnabled(true);
    tipSecret->addClickEventListener([this](core::Ref*) { onPrivacyClauseBtnClick(); });

    auto* staticBg = _root->getChildByName("bg_img");
    if (boolConfig(Bool::CONFIG_BOOL_SHOW_ANIMATION)) {
        if (auto* timeline = dynamic_cast<engine::layout::ActionTimeline*>(bgAni->getActionByTag(bgAni->getTag())))
            timeline->gotoFrameAndPlay(0, true);
    } else {
        bgAni->setVisible(false);
        if (staticBg) {
            staticBg->setVisible(true);
            const std::string addin = "images/addin/login/bg.png";
            if (auto* image = dynamic_cast<engine::ui::ImageView*>(staticBg); image && fileExists(addin))
                image->loadTexture(addin);
        }
    }

    _accountBtn = seekWidget<engine::ui::Button>(_root, "account_login_btn");
    _guestBtn = seekWidget<engine::ui::Button>(_root, "guest_login_btn");
    _3rdBtn = seekWidget<engine::ui::Button>(_root, "3rd_login_btn");
    _accountBtn->addClickEventListener([this](core::Ref*) { onAccountLoginBtnClick(); });
    _guestBtn->addClickEventListener([this](core::Ref*) { onGuestLoginBtnClick(); });
    _3rdBtn->addClickEventListener([this](core::Ref*) { on3rdLoginBtnClick(); });
    _buttonRowY = _accountBtn->getPositionY();
    for (auto* button : {_accountBtn, _guestBtn, _3rdBtn}) button->setVisible(false);
    for (auto [button, image] : {std::pair{_accountBtn, "images/addin/login/account_login_btn.png"},
                                 std::pair{_guestBtn, "images/addin/login/guest_login_btn.png"}}) {
        if (!fileExists(image)) continue;
        button->loadTextureNormal(image);
        button->ignoreContentAdaptWithSize(true);
    }
    showSuspendImg();

    auto* appVersion = seekWidget<engine::ui::Text>(_root, "app_version_text");
    std::string version = runtime::theAppDelegateBase->getVersion();
    appVersion->setString(isWindows() ? "App v3.3.8" : "App v" + version);
    auto* resVersion = seekWidget<engine::ui::Text>(_root, "res_version_text");
    auto* plazaApp = runtime::thePlazaController->getPlazaAppInfo();
    resVersion->setString("Res v" + (plazaApp ? plazaApp->GetAppVersion() : std::string()));

    auto* service = seekWidget<engine::ui::Button>(_root, "service_btn");
    service->addClickEventListener([this](core::Ref*) { onServiceBtnClicked(); });
    service->setVisible(!switchOption(HallConstants::SWITCH_OPT_LOGIN_SCENCE_SERVICE_HIDE));

    _has3rdLogin = false;
    _isUserAgree = true;
    _isSwithAccount = switchAccount;
    theHallDataMgr->isBackToMain = switchAccount;

    // The scene takes every touch and the back key, as the runtime's boxes do.
    runtime::takeAllInput(this, [this] { onKeyBack(nullptr); });
}

void LoginScene::onEnter() {
    engine::Scene::onEnter();
    // The login dialog has no remember switch: passwords are always remembered.
    runtime::thePlazaController->setRememberPwd(true);
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_LOGIN_SUCCESS, this,
                                       [this](const core::Args&) { onLoginSuccess(); });
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_GUEST_REGISTER, this, [this](const core::Args& v) {
        onGuestRegistCallback(core::arg(v, 0).toBool(), core::arg(v, 1));
    });
    theHallDataMgr->clean();
}

void LoginScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    _isChannelLogin = false;
    _has3rdLogin = false;
    auto* plaza = runtime::thePlazaController;
    auto* app = runtime::theAppDelegateBase;

    if (isWindows()) {
        if (theConfigMgr->isTarnelClient()) {
            // The desktop launcher hands the user over; without one the client may not run.
            if (plaza && plaza->getUserId() > 0) {
                runtime::WaitingLayer::show(true, true, 0, noop);
                if (app) app->login();
                plaza->connectPlaza();
            } else {
                runtime::MessageBoxLayer::show(
                    std::string(ClientString::STRING_START_FROM_PLAZA), HallConstants::MSGBOX_TYPE_OK,
                    [](runtime::MessageBoxLayer*) { engine::Application::getInstance()->exitProcess(0); });
            }
            return;
        }
    } else {
        _userplugin = runtime::theAgentManager->getUserPlugin();
        if (_userplugin) {
            if (!_userplugin->isFunctionSupported("isThirdLogin") && isAndroid()) {
                _isChannelLogin = true;
                centerLoginBtn();
                return;
            }
            _has3rdLogin = _userplugin->callBoolFunction("isThirdLogin");
            const std::string name = _userplugin->getPluginName();
            if (isPlainName(name)) {
                const std::string image = "plugins/" + name + "/user_btn.png";
                if (fileExists(image)) _3rdBtn->loadTextureNormal(image);
            }
        }
    }

    int n = 0;
    if (boolConfig(Bool::CONFIG_BOOL_SHOW_LOGIN_BTN)) ++n;
    if (_has3rdLogin && boolConfig(Bool::CONFIG_BOOL_SHOW_WECHAT)) ++n;
    if (boolConfig(Bool::CONFIG_BOOL_SHOW_GUEST) && !boolConfig(Bool::CONFIG_BOOL_GOVEXAMINE)) ++n;
    reformatLoginBtn(n);

    if (_isSwithAccount) return;
    if (!boolConfig(Bool::CONFIG_BOOL_SHOW_LOGIN) && autoLogin()) return;
    if (plaza) plaza->setUserInfoForPlugin();
}

// True when the login it started ends the start.
bool LoginScene::autoLogin() {
    auto* plaza = runtime::thePlazaController;
    auto* accounts = runtime::theConfigMgr;
    if (!plaza || !accounts) return false;
    auto last = accounts->GetLastLoginAccount();

    if (_has3rdLogin && last && last->loginType == Login::LOGIN_T_THIRD_PLATFORM && !last->accessToken.empty()) {
        on3rdLoginBtnClick();
        return true;
    }
    if (last && last->loginType == Login::LOGIN_T_MOBILE && !last->accessToken.empty() &&
        LoginStore::mobileCount() > 0) {
        const int64_t slot = LoginStore::lastMobileLogin();
        const std::string number = LoginStore::mobileNumber(slot);
        if (!number.empty() && LoginStore::mobileToken(slot) == last->accessToken) {
            plaza->setLoginType(Login::LOGIN_T_MOBILE);
            plaza->setUserId(last->userId);
            plaza->setAccessToken(last->accessToken);
            plaza->setLoginMobilephoneNum(number);
            plaza->loginPlaza(false);
            return true;
        }
    }
    auto list = accounts->GetAccountList();
    if (list && !list->empty()) switchToHallScene();
    return false;
}

void LoginScene::reformatLoginBtn(int n) {
    if (n <= 0) {
        _accountBtn->setVisible(true);
        _guestBtn->setVisible(false);
        _3rdBtn->setVisible(false);
        return;
    }
    const double width = engine::Director::getInstance()->getVisibleSize().width;
    const double column = std::floor(width / (2.0 * n));
    int placed = 0;
    auto place = [&](engine::ui::Button* button, bool wanted) {
        if (!wanted || placed >= n) return false;
        ++placed;
        button->setPosition((2 * placed - 1) * column, _buttonRowY);
        button->setVisible(true);
        return true;
    };
    const bool guest = boolConfig(Bool::CONFIG_BOOL_SHOW_GUEST) && !boolConfig(Bool::CONFIG_BOOL_GOVEXAMINE);
    const bool account =
        boolConfig(Bool::CONFIG_BOOL_SHOW_LOGIN_BTN) && !(switchOption(HallConstants::SWITCH_OPT_ACCOUNT_LOGIN_HIDE) &&
                                                          switchOption(HallConstants::SWITCH_OPT_MOBILE_LOGIN_HIDE));
    const bool outside = !isWindows() && _userplugin && _has3rdLogin && boolConfig(Bool::CONFIG_BOOL_SHOW_WECHAT);
    if (!place(_guestBtn, guest)) _guestBtn->setVisible(false);
    if (!place(_accountBtn, account)) _accountBtn->setVisible(false);
    if (!place(_3rdBtn, outside)) _3rdBtn->setVisible(false);
}

void LoginScene::centerLoginBtn() {
    const double width = engine::Director::getInstance()->getVisibleSize().width;
    _accountBtn->setPosition(std::floor(width / 2), _buttonRowY);
    _accountBtn->setVisible(true);
    _guestBtn->setVisible(false);
}

bool LoginScene::checkConsent() {
    if (_isUserAgree) return true;
    runtime::MessageBoxLayer::show(kConsentText, HallConstants::MSGBOX_TYPE_OK);
    return false;
}

void LoginScene::onAccountLoginBtnClick() {
    if (!checkConsent()) return;
    click();
    logEvent(ANALYTICS_EVENT_ID_ACCOUNT_LOGIN_BTN_CLICKED);
    if (!isWindows() && _isChannelLogin && _userplugin) {
        if (_userplugin->isLoggedIn()) {
            runtime::theAppDelegateBase->thirdPlatformLogin();
        } else {
            runtime::WaitingLayer::show(true, true, 10, noop);
            _userplugin->login();
        }
        return;
    }
    if (isWindows() && theConfigMgr->isLumbraClient()) {
        runtime::theAppDelegateBase->openWebDlg("", ConfigWebDlgType::WUIWEBDLG_TYPE_LOGIN);
        return;
    }
    addChild(DialogBase::create<LoginLayer>());
}

void LoginScene::onGuestLoginBtnClick() {
    if (!checkConsent()) return;
    click();
    logEvent(ANALYTICS_EVENT_ID_GUEST_LOGIN_BTN_CLICKED);
    const std::string serial = LoginStore::guestSerial();
    if (!switchOption(HallConstants::SWITCH_OPT_FIRST_GUEST_LOGIN_TIP_HIDE) && serial.empty()) {
        core::WeakRef<LoginScene> self(this);
        runtime::MessageBoxLayer::show(std::string(ClientString::STRING_FIRST_GUEST_LOGIN_TIP),
                                       HallConstants::MSGBOX_TYPE_OK, [self, serial](runtime::MessageBoxLayer* box) {
                                           if (auto scene = self.lock();
                                               scene && box->getResult() == HallConstants::MSGBOX_RESULT_OK)
                                               scene->guestLogin(serial);
                                       });
        return;
    }
    guestLogin(serial);
}

std::string LoginScene::guestClientKey() {
    auto& services = LoginServices::get();
    auto* plaza = runtime::thePlazaController;
    const std::string device = runtime::theAppDelegateBase->getDeviceId();
    const std::string mac = services.getMacAddress();
    const std::string serial = plaza ? plaza->getSerialId(mac) : "";
    std::string key = serial == device ? device : device + "," + serial;
    if (engine::Application::getInstance()->getTargetPlatform() == Platform::OS_ANDROID &&
        theConfigMgr->GetAppId() == 41001 && plaza) {
        std::string upper = mac;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
        key += "," + plaza->getSerialId(upper);
        key += "," + plaza->getSerialId(services.getMacAddress2());
    }
    return key;
}

void LoginScene::guestLogin(const std::string& serial) {
    if (!serial.empty()) {
        theVexoApiRequest->requestGuestRegister(serial);
        return;
    }
    if (theHallDataMgr->accountList && theHallDataMgr->accountList->is_array() &&
        !theHallDataMgr->accountList->empty()) {
        guestChoiceLogin();
        return;
    }
    runtime::WaitingLayer::show(true);
    theVexoApiRequest->requestGuestRegister(guestClientKey());
}

void LoginScene::onGuestRegistCallback(bool ok, const core::Value& reply) {
    runtime::WaitingLayer::show(false);
    const core::Json& data = reply.json();
    const std::string failed(ClientString::STRING_GET_ACCOUNT_LIST_FAILED);
    auto& services = LoginServices::get();
    if (ok && core::jsonTruthy(core::member(data, "IsSuccess"))) {
        const core::Json& users = core::member(data, "UserInfos");
        if (users.is_array() && !users.empty()) {
            theHallDataMgr->accountList = std::make_shared<core::Json>(users);
            guestChoiceLogin();
        } else if (!core::isAbsent(core::member(data, "UserId"))) {
            services.guestLoginPlaza(runtime::theAppDelegateBase->getDeviceId());
        } else {
            services.showToast(failed);
        }
        return;
    }
    const std::string message = core::jsonText(core::member(data, "Message"));
    services.showToast(message.empty() ? failed : message);
}

void LoginScene::guestChoiceLogin() {
    if (!theHallDataMgr->accountList || !theHallDataMgr->accountList->is_array()) return;
    const core::Json& list = *theHallDataMgr->accountList;
    if (list.size() > 1) {
        addChild(AccountListLayer::createWithData(std::nullopt));
    } else if (list.size() == 1) {
        LoginServices::get().guestLoginPlaza(core::jsonText(core::member(list[0], "SerialId")));
    }
}

void LoginScene::on3rdLoginBtnClick() {
    if (!checkConsent()) return;
    click();
    logEvent(ANALYTICS_EVENT_ID_WECHAT_LOGIN_BTN_CLICKED);
    if (isWindows() || !_userplugin) return;
    auto* plaza = runtime::thePlazaController;
    if (!plaza) return;
    plaza->setLoginType(Login::LOGIN_T_THIRD_PLATFORM);
    auto saved = runtime::theConfigMgr->GetLastLoginAccountByType(Login::LOGIN_T_THIRD_PLATFORM);
    if (saved) {
        auto expiry = core::parseNumber(plaza->formatTimeToString(saved->tokenExpireTime));
        // A token that expires in this very second is still good.
        if (expiry && static_cast<int64_t>(*expiry) >= core::theClock().epochSeconds()) {
            plaza->setThirdPlatform(saved->userId, saved->thirdPlatformId, saved->accessToken,
                                    !saved->bankPasswd.empty());
            plaza->connectPlaza();
            return;
        }
    }
    if (_userplugin->isLoggedIn()) {
        runtime::theAppDelegateBase->thirdPlatformLogin();
    } else {
        runtime::WaitingLayer::show(true, true, 10, noop);
        _userplugin->login();
    }
}

void LoginScene::onServiceBtnClicked() {
    logEvent(ANALYTICS_EVENT_ID_SERVICE);
    click();
    // A phone talks through its customer-service module; a desktop (or a phone
    // without one) shows the service page.
    auto* service = isWindows() ? nullptr : runtime::theAgentManager->getCustomerServicePlugin();
    if (service) {
        runtime::thePlazaController->setUserInfoForPlugin();
        service->start();
        return;
    }
    runtime::theAppDelegateBase->openWebDlg(theConfigMgr->GetUrl(ConfigUrlIndex::CONFIG_URL_CUSTOMER_SERVICE, true),
                                            ConfigWebDlgType::WUIWEBDLG_TYPE_NONE);
}

void LoginScene::onUserAgreeBtnClick() {
    addWebViewLayer((theConfigMgr->GetUrl(ConfigUrlIndex::CONFIG_URL_OFFICIAL_WEBSITE, true)) +
                    kUserAgreementPath);
}

void LoginScene::onPrivacyClauseBtnClick() {
    addWebViewLayer((theConfigMgr->GetUrl(ConfigUrlIndex::CONFIG_URL_OFFICIAL_WEBSITE, true)) +
                    kPrivacyPath);
}

void LoginScene::addWebViewLayer(const std::string& url) {
    if (isWindows()) {
        runtime::theAppDelegateBase->openWebDlg(url, ConfigWebDlgType::WUIWEBDLG_TYPE_NORMAL);
        return;
    }
    LoginServices::get().openWebView(url);
}

void LoginScene::switchToHallScene() {
    runtime::thePlazaController->loginPlaza(false);
}

void LoginScene::onLoginSuccess() {
    const int64_t behave = theConfigMgr->GetUInt32Config(ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE);
    auto gameBox = [] { engine::Director::getInstance()->replaceScene(GameBoxHallScene::create()); };
    switch (behave) {
        case UIBehaveType::UI_BEHAVE_SCRIPT:
            if (theConfigMgr->_lastHallScene == ConfigHallSceneType::GAME_BOX_HALL_SCENE)
                gameBox();
            else
                LoginServices::get().enterToHall();
            break;
        case UIBehaveType::UI_BEHAVE_DEFAULT:
            LoginServices::get().enterToHall();
            break;
        case UIBehaveType::UI_BEHAVE_GAMEBOX:
            gameBox();
            break;
        default:
            break;
    }
}

void LoginScene::onKeyBack(engine::Event* event) {
    click();
    if (event) event->stopPropagation();
    logEvent(ANALYTICS_EVENT_ID_CLOSE);
    if (isWindows() || isAndroid()) logEvent(ANALYTICS_EVENT_ID_CLOSE);
    runtime::theAppDelegateBase->tryClose();
}

void LoginScene::showSuspendImg() {
    if (switchOption(HallConstants::SWITCH_OPT_DIAMOND_HIDE) ||
        !switchOption(HallConstants::SWITCH_OPT_3RD_LOGIN_PRESENT))
        return;
    auto badge = engine::ui::ImageView::create(kPresentBadge);
    badge->setAnchorPoint({0.5, 0});
    badge->setPosition(300, 80);
    badge->setRotation(20);
    auto swing = engine::Sequence::create(engine::RotateBy::create(0.3, 10), engine::RotateBy::create(0.3, -10));
    badge->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::Repeat::create(swing, 5), engine::DelayTime::create(2))));
    _3rdBtn->addChild(badge);
}

}  // namespace hall
