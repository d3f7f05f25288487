#pragma once
// The lobby's settings: the player's head and nickname, music and sound
// switches, switching account (back to the login scene), the help, user
// agreement, privacy and guardianship pages, customer service, re-delivery
// of a pending payment order, and the version dialog.
//
// Reached from the lobby's settings button (`BtnSetting`).
#include <string>

#include "core/Ref.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "marlinor/Common/LayerBase.h"

namespace engine::ui {
class ListView;
class Widget;
}  // namespace engine::ui

namespace marlinor {

class LayerSetting : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/setting/layerSetting.csb";
    static constexpr const char* kPage = "setting_layer";
    static constexpr const char* kHelpPath = "/gamerule/41001.html?gameid";
    static constexpr const char* kUserProtocolPath = "/Agreement/index.html";
    static constexpr const char* kPrivacyPath = "/Agreement//privacy.html?1559097373";
    static constexpr const char* kGuardianshipPath = "/notice/jh.html";
    static constexpr int kBottomEntries = 4;
    static constexpr int64_t kFishingGame = 416;

    static core::RefPtr<LayerSetting> create() { return LayerBase::create<LayerSetting>(); }
    LayerSetting() : LayerBase({kCsbFile, {0, 0, 0, 0}, false, true}) { setName("LayerSetting"); }

    // The list text of the main games: the 4th id ends it; earlier ids but
    // 416 are each followed by "&".
    static std::string mainGameList(const hall::TreeNodeList& games);
    static std::string helpAddress();
    void onBtnSwitchAccount();
    void onReplenishmentsBtnClick();

protected:
    void initUI(const core::Args& args) override;

private:
    struct Switch {
        engine::Node* imgOn;
        engine::Node* imgOff;
        engine::Node* btnOn;
        engine::Node* btnOff;
    };
    Switch wireSwitch(const char* name, const char* event, double volume, void (*setVolume)(double));
    static void showSwitch(const Switch& s, bool on);
    void addButton(const char* name, const char* event, void (LayerSetting::*action)());
    void layOutBottom();
    void addWebViewLayer(const std::string& url);
    void onBtnHelp();
    void onBtnCheckVersion();
    void onBtnOnlineService();
    void onBtnUserProtocol();
    void onBtnPrivacyPolicy();
    void onBtnGuardianship();
};

}  // namespace marlinor
