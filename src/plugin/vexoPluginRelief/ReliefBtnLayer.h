#pragma once
// The relief button: the relief dialog, animated while relief wealth can be claimed.
#include "plugin/PluginButton.h"

namespace hall {

class ReliefBtnLayer : public PluginButton {
public:
    static constexpr const char* kLayout = "plugin/ui/bottom_ani2_ui";
    static constexpr const char* kAnimation = "plugin/images/animation/08jinbi-mianfei";

    static core::RefPtr<ReliefBtnLayer> create();
    void onReliefBtnClick();
    // Asks for the relief record; its answer (and every claim) sets the animation.
    void onEnter() override;
    // `tip_flag_1` and the animation follow the flag.
    void onReliefSet(bool claimable);

private:
    engine::Node* _ani = nullptr;
    engine::Node* _tip1 = nullptr;
};

}  // namespace hall
