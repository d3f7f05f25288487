#pragma once
// The hall's settings: the user's face and nickname, the music and sound
// switches, switching the account (back to the login scene, which then does
// not log in by itself), the version check, the customer service, and four
// pages of the maker's web site: the game rules, the user agreement, the
// privacy clause and the parental-custody page.
//
// Reached from: the Setting plug-in button ("SettingLayer" in the screen registry).
#include <cstdint>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "hall/uibehave_3/core/DialogBase.h"

namespace hall {

namespace settings {
inline constexpr const char* kHelpPath = "/gamerule/";
inline constexpr const char* kUserAgreementPath = "/notice/userargeement.html";
inline constexpr const char* kPrivacyClausePath = "/notice/privacyclause.html";
inline constexpr const char* kParentCustodyPath = "/notice/jh.html";
// The game-rules page of the app: base + "/gamerule/" + app id + ".html?gameid"
// + the encoded "=" and the first four main games' ids, each of the first
// three followed by "&", as the rules page reads its query.
std::string helpUrl(const std::string& base, int64_t appId, const std::vector<int64_t>& mainGameIds);
}  // namespace settings

class SettingLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/setting_layer";
    static constexpr const char* kPage = "setting_layer";

    static core::RefPtr<SettingLayer> create() { return DialogBase::create<SettingLayer>(); }

    void onEnter() override;

    void onMusicSwitch(bool on);
    void onSoundSwitch(bool on);
    void onSwitchAccountBtnClick();
    void onHelpBtnClick();
    void onCheckVersionBtnClick();
    void onOnlineServiceBtnClick();
    void onPageBtnClick(const char* eventId, const char* path);

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    void showSwitch(engine::Node* group, bool on);
    void showPage(const std::string& url);
    std::string siteBase() const;

    engine::Node* _bg = nullptr;
    engine::Node* _music = nullptr;
    engine::Node* _sound = nullptr;
};

}  // namespace hall
