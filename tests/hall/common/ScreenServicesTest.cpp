// The hall core shows toasts and prompts only through the screen services the
// screens library registers; without them a request is dropped, never a crash,
// and nothing is left marked as open.
#include <gtest/gtest.h>

#include "core/Value.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/ui/prompts/CloseLayer.h"
#include "hall/uibehave_3/ui/HallScreens.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "runtime/PlazaController.h"
#include "runtime/Runtime.h"
#include "support/hall/HallHarness.h"

namespace {

using CE = runtime::PlazaControllerEventType;

struct Shown {
    int toasts = 0;
    int prompts = 0;
};

Shown shownOn(engine::Scene* scene) {
    Shown s;
    for (const auto& child : scene->getChildren()) {
        s.toasts += dynamic_cast<hall::ToastLayer*>(child.get()) != nullptr;
        s.prompts += dynamic_cast<hall::CloseLayer*>(child.get()) != nullptr;
    }
    return s;
}

TEST(ScreenServices, TheCoreWithoutScreensDropsWhatItWouldShowAndShowsItOnceTheyAreRegistered) {
    hall::test::HallHarness h;
    auto* scene = h.scene();
    auto raise = [&] {
        h.runtime().rt().plazaController().raise(CE::EVENT_SHOW_TOAST_LAYER, {core::Value("saved")});
        h.runtime().rt().plazaController().raise(CE::EVENT_ADD_CLOSE_LAYER);
        h.tick();
    };

    hall::setScreenServices(nullptr);
    raise();
    Shown none = shownOn(scene);
    EXPECT_EQ(none.toasts, 0);
    EXPECT_EQ(none.prompts, 0);
    EXPECT_FALSE(hall::theHallDataMgr->closeLayer.lock()) << "a prompt never shown is not marked open";

    hall::registerHallCoreScreens();
    raise();
    Shown both = shownOn(scene);
    EXPECT_EQ(both.toasts, 1);
    EXPECT_EQ(both.prompts, 1);
}

}  // namespace
