#pragma once
// The hall's marquee: a banner that shows the plaza's broadcasts meant for
// the scroller one after the other (each rises into place, stays, then runs
// out to the left) and keeps the shared log of them that the horn dialog
// shows. A tap on the banner or its edit button opens the horn dialog.
//
// Reached from: the hall scene's and the game-box hall's trumpet panel, which
// create it by name ("TrumpetLayer" in the screen registry).
#include <memory>
#include <string>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Layer.h"
#include "hall/uibehave_3/core/HornMarquee.h"

namespace hall {

class TrumpetLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "ui/ui_3/trumpet_layer";
    static constexpr double kWidthOfScreen = 0.6457;

    static core::RefPtr<TrumpetLayer> create();

    void onEnter() override;

    void handlePlazaMessage(int64_t msgType, int64_t msgFlag, const std::string& text);
    void onTrumpetEditBtnClick();

    bool isPlaying() const { return _marquee->isPlaying(); }
    size_t queued() const { return _marquee->queued(); }
    engine::Node* showPanel() const { return _marquee->panel(); }

private:
    void build();

    std::unique_ptr<HornMarquee> _marquee;
};

}  // namespace hall
