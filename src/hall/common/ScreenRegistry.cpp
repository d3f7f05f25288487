/*
 * Keeps one process-wide table of screen factories and puts what they create on the running scene;
 * openOnRunningScene creates by name, then hands over to showOnRunningScene.
 */
#include "hall/common/ScreenRegistry.h"

#include "core/Log.h"
#include "engine/director/Director.h"

namespace hall {

ScreenRegistry& screenRegistry() {
    // Built on first call, so code registering during static initialisation already finds it
    // constructed.
    static ScreenRegistry registry;
    return registry;
}

core::RefPtr<engine::Scene> createScene(std::string_view name) {
    return core::dynamicRef<engine::Scene>(screenRegistry().create(name));
}

bool openOnRunningScene(std::string_view name, int zOrder) {
    // Tested before create, so no screen is built without a scene to hold it.
    if (!engine::Director::getInstance()->getRunningScene()) return false;
    auto screen = screenRegistry().create(name);
    if (!screen) {
        GC_WARN("screenRegistry: no screen registered as {}", name);
        return false;
    }
    return showOnRunningScene(screen, zOrder);
}

bool showOnRunningScene(const core::RefPtr<engine::Node>& screen, int zOrder) {
    auto* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || !screen) return false;
    scene->addChild(screen, zOrder);
    return true;
}

}  // namespace hall
