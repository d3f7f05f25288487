/*
 * Runs the first-login intro: showing it records that for the current user, and its start button
 * sends a game command and then hides the layer.
 */
#include "marlinor/Hall/Sail/LayerSail.h"

#include "engine/storage/UserDefault.h"
#include "marlinor/Common/ClientLogic.h"
#include "marlinor/Common/Utility.h"
#include "runtime/Myself.h"

namespace marlinor {

std::string LayerSail::firstLoginKey() { return "isFirstLogin" + std::to_string(runtime::theMyself->GetId()); }

void LayerSail::initUI(const core::Args&) {
    Utility::seekChildByName(_rootNode.get(), "btnStart");
    Utility::addClickEventForChild(_rootNode.get(), "btnStart", [this] {
        ClientLogic::excuteUrlCmd(kStartGame);
        hide();
    });
}

void LayerSail::show() {
    // Stored per user: id 12 writes the key "isFirstLogin12".
    engine::UserDefault::getInstance()->setBoolForKey(firstLoginKey(), true);
    LayerBase::show();
}

}  // namespace marlinor
