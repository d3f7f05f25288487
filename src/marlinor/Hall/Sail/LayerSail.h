#pragma once
// The first-login intro: shown once per user on this device, its start
// button fast-starts the fishing game. Reached from the lobby scene when the
// user-info reply says the user logged in for the first time.
#include <string>

#include "core/Ref.h"
#include "marlinor/Common/LayerBase.h"

namespace marlinor {

class LayerSail : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/sail/layerSail.csb";
    // The fishing game by the id of its room list (the lobby's own, 416): the
    // hall's id of the same game (410) names no game of the plaza's tree.
    static constexpr const char* kStartGame = "rorevira://goto_game?&gameid=416";

    static core::RefPtr<LayerSail> create() { return LayerBase::create<LayerSail>(); }
    LayerSail() : LayerBase({kCsbFile, {0, 0, 0, 0}, false, true}) { setName("LayerSail"); }
    // "isFirstLogin" followed by the user id: true once the intro was shown.
    static std::string firstLoginKey();

    void show() override;

protected:
    void initUI(const core::Args& args) override;
};

}  // namespace marlinor
