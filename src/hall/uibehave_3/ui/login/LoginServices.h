#pragma once
// What the login screens ask of the hall's app services: the toast, the click
// sound, the client logic's guest login and hand-over to the fishing lobby,
// the app helper's network addresses and the web view. One place, so the
// login screens name each service once and a test can listen to them.
//
// Each hook starts with the hall's own service: ToastLayer, theAudioMgr,
// theVexoClientLogic's guest login and hand-over, theVexoAppHelper's addresses.
// The guest serial is kept in the credential store (the client logic is told
// not to save it); a page opens in the hall's web view dialog.
#include <functional>
#include <string>

namespace hall {

struct LoginServices {
    std::function<void(const std::string& text)> showToast;
    std::function<void()> playClick;
    // Stores the serial as the guest serial, sets the guest login on the plaza
    // controller and connects.
    std::function<void(const std::string& serial)> guestLoginPlaza;
    // The hand-over to the fishing lobby.
    std::function<void()> enterToHall;
    std::function<std::string()> getMacAddress;
    std::function<std::string()> getMacAddress2;
    // A web page in a web view dialog over the running scene.
    std::function<void(const std::string& url)> openWebView;

    // The hooks in use; reset() puts the defaults back.
    static LoginServices& get();
    static void reset();
    static LoginServices defaults();
};

}  // namespace hall
