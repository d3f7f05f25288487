#pragma once
// The recommend button: the invite-code dialog, with a red dot until a code is bound.
#include "plugin/PluginButton.h"

namespace hall {

class RecommendBtnLayer : public PluginButton {
public:
    static constexpr const char* kLayout = "plugin/ui/bottom_tip_ui";
    static constexpr const char* kPicture = "plugin/vexoPluginRecommend/res/recommend_btn.png";

    static core::RefPtr<RecommendBtnLayer> create();
    void onRecommendBtnClick();
    // Follows the invite-code check; once in the scene, asks for it unless
    // the store knows the answer.
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
};

}  // namespace hall
