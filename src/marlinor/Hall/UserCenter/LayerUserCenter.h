#pragma once
// The lobby's user centre: the player's id, nickname, gender, wealth, V币,
// red packets and bound phone, the hero of the equipped cannon skin, and the
// doors to the account dialogs, the shop, the red-packet exchange and the
// real-name page. Opened by the head panel's face ("LayerUserCenter", shown
// with refresh true).
#include <cstdint>

#include "core/Value.h"
#include "engine/skeleton/SkeletonNode.h"
#include "marlinor/Common/LayerBase.h"

namespace engine::ui {
class CheckBox;
class Widget;
}  // namespace engine::ui

namespace marlinor {

class LayerUserCenter : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/userCenter/layerUserInfo.csb";
    static constexpr int64_t kNameUnits = 12;

    LayerUserCenter() : LayerBase({kCsbFile, {0, 0, 0, 0}, true, true}) {}

    // show(refresh): the opening animation, then the refresh when asked.
    void showWith(const core::Args& args) override;
    void updateUserInfo();
    void setGender(int64_t gender);
    static bool isWeixinUser();

    void onEnter() override;
    void onExit() override;

protected:
    void initUI(const core::Args& args) override;

private:
    void initHero();
    void onBtnRename();
    void onBtnBindPhone();
    void onBtnCertification();

    engine::Node* _panelRoot = nullptr;
    engine::ui::CheckBox* _female = nullptr;
    engine::ui::CheckBox* _male = nullptr;
    engine::ui::Widget* _btnUpdateAccount = nullptr;
    engine::ui::Widget* _btnModifyPwd = nullptr;
    bool _showUpdateAccount = false, _showModifyPwd = false;
    core::RefPtr<engine::SkeletonNode> _hero;
    int64_t _skinId = 0;
    bool _attacking = false;
};

}  // namespace marlinor
