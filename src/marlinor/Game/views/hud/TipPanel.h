#pragma once
// The tip bar: short messages flashed in a bar that grows to the longest
// text of the battle and never narrows.
#include <string>

#include "core/Ref.h"
#include "engine/scene/Node.h"
#include "marlinor/Game/views/GameSceneWidgets.h"

namespace marlinor {

class TipPanel : public engine::Node, public GameSceneWidgets::TipBar {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/panel/tip_panel.csb";
    static constexpr double kFade = 0.25, kStay = 1, kLightStay = 0.25;

    static core::RefPtr<TipPanel> create();
    TipPanel();

    void showTip(const std::string& text) override;
    void onEnter() override;

private:
    core::RefPtr<engine::Node> _root;
    engine::Node* _bg = nullptr;
    engine::Node* _light = nullptr;
    engine::Node* _text = nullptr;
};

}  // namespace marlinor
