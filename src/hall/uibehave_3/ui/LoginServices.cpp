#include "hall/uibehave_3/ui/LoginServices.h"

#include "core/Log.h"
#include "hall/common/ScreenServices.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/core/LoginStore.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/ui/ToastLayer.h"

namespace hall {

namespace {
// An address that cannot be read, as the app helper reports it.
constexpr const char* kUnreadableMac = "02:00:00:00:00:00";
}  // namespace

LoginServices LoginServices::defaults() {
    LoginServices s;
    s.showToast = [](const std::string& text) { ToastLayer::show(text); };
    s.playClick = [] {
        if (theAudioMgr) theAudioMgr->playClick();
    };
    // The client logic's guest login, with the serial kept as the secret it is
    // (the serial alone logs the guest in): in the credential store, not in
    // the key-value storage.
    s.guestLoginPlaza = [](const std::string& serial) {
        LoginStore::setGuestSerial(serial);
        if (theVexoClientLogic)
            theVexoClientLogic->guestLoginPlaza(serial, true);
        else
            GC_WARN("LoginServices: guest login without the client logic");
    };
    s.enterToHall = [] {
        if (theVexoClientLogic)
            theVexoClientLogic->enterToHall();
        else
            GC_WARN("LoginServices: no client logic to hand over to the fishing lobby");
    };
    s.getMacAddress = [] { return theVexoAppHelper ? theVexoAppHelper->getMacAddress() : std::string(kUnreadableMac); };
    s.getMacAddress2 = [] { return theVexoAppHelper ? theVexoAppHelper->getMacAddress2() : std::string(kUnreadableMac); };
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
