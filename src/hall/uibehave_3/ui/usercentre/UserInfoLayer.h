#pragma once
// The hall's user centre: one dialog with the profile page and the backpack
// page (items, then the prizes won). Opened (registry "UserInfoLayer") on the
// profile page by a tap on the head panel's face, and turned to the backpack
// page by the backpack plug-in button and by the prize wheel's prize tip.
#include <cstdint>
#include <memory>

#include "core/Ref.h"
#include "core/Value.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/ui/plugin/PluginTargets.h"

namespace hall {

class PacketPage;

class UserInfoLayer : public DialogBase, public PackagePageScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/user_info_layer";
    static constexpr const char* kPage = "user_info_layer";
    static constexpr const char* kRealNamePath = "/user/IdCardBind/mobile?Uid=$UserId$&Key=$SessionKey$";
    static constexpr const char* kGuestLabel = "images/UserInfo3/update_account_label_1.png";
    static constexpr const char* kPasswordLabel = "images/UserInfo3/update_account_label_2.png";
    static constexpr int64_t kRedPacketItem = 41030;

    // page 0: the backpack page; anything else: the profile page.
    static core::RefPtr<UserInfoLayer> create(int64_t page = 1) {
        return DialogBase::create<UserInfoLayer>(std::nullopt, {core::Value(), core::Value(page)});
    }
    UserInfoLayer();
    ~UserInfoLayer() override;

    void showPackagePage() override;
    bool isPacketPageShown() const;

    void onEnter() override;
    void onExit() override;

    void onPageBtnClick(bool packet);
    void iniUserInfo();
    // The profile's rename action (also the rename card's use in the backpack).
    void onRenameBtnClick();
    // Removes the dialog at once, without the close animation.
    void removeAtOnce();

    PacketPage& packet() { return *_packet; }

protected:
    void onCreate(const core::Args& args) override;
public:
    void onClose() override;

private:
    void setUpControls();
    void chooseAccountButton();
    void setGender(int64_t gender);
    void onRealNameBtnClick();
    void registerHandlers();

    int64_t _page = 1;
    bool _genderChanged = false;
    engine::Node* _root = nullptr;
    engine::Node* _bg = nullptr;
    engine::Node* _userPanel = nullptr;
    engine::Node* _packetPanel = nullptr;
    engine::Node* _userTab = nullptr;
    engine::Node* _packetTab = nullptr;
    engine::ui::Text* _phoneText = nullptr;
    engine::ui::Button* _accountBtn = nullptr;
    engine::ui::CheckBox* _maleBox = nullptr;
    engine::ui::CheckBox* _femaleBox = nullptr;
    std::unique_ptr<PacketPage> _packet;
};

}  // namespace hall
