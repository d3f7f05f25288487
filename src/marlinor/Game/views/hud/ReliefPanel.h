#pragma once
// A seat's relief marker. For the own seat it asks the web API whether relief
// money can be claimed and shows itself, with the claim's status picture, only
// from that answer; for another seat it only shows the broke tip.
#include <functional>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/scene/Node.h"
#include "marlinor/Game/views/GameSceneWidgets.h"

namespace marlinor {

class ReliefPanel : public engine::Node, public GameSceneWidgets::ReliefMarker {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/panel/relief_panel.csb";
    static constexpr const char* kNodeLayout = "marlinor/game/ui/item/relief_node.csb";
    static constexpr const char* kStatusPrefix = "marlinor/game/images/relief/relief_";
    static constexpr int kReliefGameId = 410;
    static constexpr int kClaimed = 3;

    static core::RefPtr<ReliefPanel> create(bool isOwnView);
    explicit ReliefPanel(bool isOwnView);

    void show() override;
    void hide() override { setVisible(false); }
    void addClickEventListener(std::function<void()> hook) override { _onTap = std::move(hook); }

    // The relief record of the web API's answer applied to the marker.
    void applyReliefInfo(const core::Json& info);

private:
    bool _isOwnView;
    std::function<void()> _onTap;
    core::RefPtr<engine::Node> _root;
    engine::Node* _reliefNode = nullptr;
    core::RefPtr<engine::layout::ActionTimeline> _nodeTimeline;
};

}  // namespace marlinor
