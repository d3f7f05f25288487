/*
 * Runs one marker in two ways, chosen at construction. For another seat show() simply makes it
 * visible. For the own seat show() only sends a query, and the reply passes through
 * applyReliefInfo(), which picks the picture, runs or rests the animation and then makes the
 * marker visible.
 */
#include "marlinor/Game/views/hud/ReliefPanel.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/layout/LayoutLoader.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

core::RefPtr<ReliefPanel> ReliefPanel::create(bool isOwnView) { return core::make<ReliefPanel>(isOwnView); }

ReliefPanel::ReliefPanel(bool isOwnView) : _isOwnView(isOwnView) {
    _root = engine::layout::LayoutLoader::createNode(kLayout);
    addChild(_root);
    engine::Node* panel = Utility::seekChildByName(_root.get(), "relief_panel");
    if (!_isOwnView) {
        // Another seat keeps the rest of the layout but loses the claim panel, and with it the tap
        // handler and the looping animation.
        if (panel) panel->removeFromParent();
    } else if (panel) {
        if (engine::Node* holder = Utility::seekChildByName(panel, "relief_node")) {
            auto [node, timeline] = Utility::createNodeAndAni(kNodeLayout);
            holder->addChild(node);
            // A plain pointer: the node is owned by its parent in the layout.
            _reliefNode = node.get();
            _nodeTimeline = timeline;
            if (_nodeTimeline) _nodeTimeline->play("ani", true);
        }
        if (auto* widget = dynamic_cast<engine::ui::Widget*>(panel))
            widget->addClickEventListener([this](core::Ref*) {
                // The hook is read at the tap, so it may be set or replaced after construction.
                if (_onTap) _onTap();
            });
    }
    setVisible(false);
}

void ReliefPanel::show() {
    if (!_isOwnView) {
        setVisible(true);
        return;
    }
    // The hall's relief query keeps the answer in the data store and tells the hub too.
    hall::theVexoApiRequest->requestGetGameReliefWealthInfo(
        core::Value(int64_t{kReliefGameId}), hall::askerReply<bool, const core::Value&>(this, [this](bool, const core::Value& data) {
            // The reply's bool is not looked at; what counts is a non-empty object.
            const core::Json& info = data.json();
            if (info.is_object() && !info.empty()) applyReliefInfo(info);
        }));
}

void ReliefPanel::applyReliefInfo(const core::Json& info) {
    const auto it = info.find("Status");
    if (it == info.end() || !it->is_number_integer()) return;
    const int64_t status = it->get<int64_t>();
    // Only 0, 1 and 2 pass. A negative status, or one from kClaimed up, changes nothing, so a
    // marker that was hidden stays hidden.
    if (status < 0 || status >= kClaimed) return;
    if (auto* text = Utility::seekChildByName<engine::ui::ImageView>(_root.get(), "relief_text"))
        text->loadTexture(std::string(kStatusPrefix) + std::to_string(status) + ".png");
    auto* particle = _reliefNode
                         ? Utility::seekChildByName<engine::ParticleSystem>(_reliefNode, "Particle")
                         : nullptr;
    // Status 0 keeps the animation and particles running, and the checks spare them a restart when
    // the same answer comes again. Statuses 1 and 2 show their picture with both at rest.
    if (status == 0) {
        if (_nodeTimeline && !_nodeTimeline->isPlaying()) _nodeTimeline->play("ani", true);
        if (particle && !particle->isActive()) particle->resetSystem();
    } else {
        if (_nodeTimeline) _nodeTimeline->pause();
        if (particle) particle->stopSystem();
    }
    setVisible(true);
}

}  // namespace marlinor
