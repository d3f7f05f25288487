/*
 * Looks a screen up by name in two places and, for showHallScreen, hangs the result on the running
 * scene. Only the layer table receives args; a screen from the registry is made from its name
 * alone.
 */
#include "marlinor/Hall/HallScreens.h"

#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"

namespace marlinor {

core::RefPtr<engine::Node> createHallScreen(std::string_view name, const core::Args& args) {
    auto* logic = hall::theVexoClientLogic;
    if (logic->layers().has(name)) return logic->layers().create(name, args);
    return hall::screenRegistry().create(name);
}

bool showHallScreen(std::string_view name, const core::Args& args) {
    auto* scene = engine::Director::getInstance()->getRunningScene();
    // Without a running scene nothing is made, since the screen would have no parent.
    auto screen = scene ? createHallScreen(name, args) : nullptr;
    if (!screen) {
        GC_LOG("lobby: no hall screen {}", name);
        return false;
    }
    scene->addChild(screen.get());
    return true;
}

}  // namespace marlinor
