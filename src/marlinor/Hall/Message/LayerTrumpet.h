#pragma once
// The lobby's horn banner: the plaza's broadcasts meant for the scroller run
// through it one after another (hall::HornMarquee), and a tap on it or on its
// edit button opens the horn dialog (LayerTrumpetMessage).
//
// Reached from: the lobby scene, which puts it in place of its node
// "trumpetPanel".
#include <memory>

#include "core/Ref.h"
#include "engine/scene/Layer.h"
#include "hall/uibehave_3/core/HornMarquee.h"

namespace marlinor {

class LayerTrumpet : public engine::Layer {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/message/layerTrumpet.csb";
    static constexpr double kWidthOfScreen = 0.6457;
    static constexpr const char* kPage = "trump_layer";

    static core::RefPtr<LayerTrumpet> create();

    void onEnter() override;

    const hall::HornMarquee& marquee() const { return *_marquee; }
    void openMessageDialog();

private:
    void build();
    std::unique_ptr<hall::HornMarquee> _marquee;
};

}  // namespace marlinor
