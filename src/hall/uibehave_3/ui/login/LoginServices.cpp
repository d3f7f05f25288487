#include "hall/uibehave_3/ui/login/LoginServices.h"

#include "core/Log.h"
#include "hall/common/ScreenServices.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/core/LoginStore.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"

namespace hall {

namespace {
// An address that cannot be read, as the app helper reports it.
constexpr const char* kUnreadableMac = "02:00:00:00:00:00";
}  // namespace

LoginServices LoginServices::defaults() {
    LoginServices s;
    s.showToast = [](const std::string& text) { ToastLayer::show(text); };
    s.playClick = [] { theAudioMgr->playClick(); };
    // The client logic's guest login, with the serial kept as the secret it is
    // (the serial alone logs the guest in): in the credential store, not in
    // the key-value storage.
    s.guestLoginPlaza = [](const std::string& serial) {
        LoginStore::setGuestSerial(serial);
        theVexoClientLogic->guestLoginPlaza(serial, true);
    };
    s.enterToHall = [] { theVexoClientLogic->enterToHall(); };
    s.getMacAddress = [] { return theVexoAppHelper->getMacAddress(); };
    s.getMacAddress2 = [] { return theVexoAppHelper->getMacAddress2(); };
    s.openWebView = [](const std::string& url) {
        if (auto* scene = engine::Director::getInstance()->getRunningScene()) screenServices().openWebView(*scene, url);
    };
    return s;
}

LoginServices& LoginServices::get() {
    static LoginServices services = defaults();
    return services;
}

void LoginServices::reset() { get() = defaults(); }

}  // namespace hall
