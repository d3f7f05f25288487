#include "hall/common/HallEntry.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "core/CallTrace.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "hall/common/HallInit.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ConfigMgr.h"

namespace hall {

void HallEntry::applyHallConfiguration() {
    auto* director = engine::Director::getInstance();
    director->setDisplayStats(false);
    // Fixed height for every shape of frame: narrow (4:3) and wide alike are
    // fitted by their height to 768 design units.
    director->setDesignResolutionSize(engine::Director::kDesignWidth, engine::Director::kDesignHeight,
                                      engine::ResolutionPolicy::FIXED_HEIGHT);
}

void HallEntry::showLoginScene() {
    std::string_view name = theConfigMgr && theConfigMgr->isZephClient() ? kZephLoginScene : kLoginScene;
    // Created with no argument: not a switch of account, so it may log in automatically.
    auto scene = createScene(name);
    if (!scene) throw std::runtime_error("no scene registered as " + std::string(name));
    engine::Director::getInstance()->replaceScene(scene);
}

bool HallEntry::start() {
    applyHallConfiguration();
    HallInit::run();
    try {
        showLoginScene();
        return true;
    } catch (const std::exception& e) {
        // Where the trap stands: the error itself carries no trace of its own.
        GC_ERROR("HallEntry: the login scene could not be shown (HallEntry::showLoginScene): {}\n{}", e.what(),
                 core::callTrace());
        GC_ERROR("{}", e.what());
        return false;
    }
}

}  // namespace hall
