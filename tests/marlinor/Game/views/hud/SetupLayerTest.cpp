/*
 * Tests the settings layer: its two volume sliders and its three buttons. show() loads the current
 * volumes into the sliders, and dragging a slider writes the value both to the user store and to
 * the sound manager. The book and exit buttons run hooks set by the owner, and each button hides
 * the layer.
 */
#include "marlinor/Game/views/hud/SetupLayer.h"

#include <gtest/gtest.h>

#include "engine/storage/UserDefault.h"
#include "engine/ui/Slider.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "support/marlinor/FishStage.h"

using marlinor::GameSoundMgr;
using marlinor::LayerBase;
using marlinor::SetupLayer;

namespace {

// The stage is declared before the layer, so it is built first and outlives the layer when the
// members are destroyed in reverse order.
struct SetupLayerTest : ::testing::Test {
    marlinor::test::FishStage stage;
    core::RefPtr<SetupLayer> layer = LayerBase::create<SetupLayer>();
    int books = 0, exits = 0;
    void SetUp() override {
        layer->setBtnBookEvent([this] { ++books; });
        layer->setBtnExitEvent([this] { ++exits; });
        stage.scene()->addChild(layer.get());
    }
    // The player drags the slider's ball to that percent of its bar.
    void slide(engine::ui::Slider* slider, int percent) {
        // The drag starts at the bar's middle and ends at the percent's share of its width. On a
        // bar 200 wide, 40 percent is 80 from the left edge.
        const engine::Rect box = slider->getWorldBoundingBox();
        const double y = box.origin.y + box.size.height / 2;
        const double x = box.origin.x + box.size.width * percent / 100.0;
        stage.stage().drag({box.origin.x + box.size.width / 2, y}, {x, y});
    }
};

}  // namespace

TEST_F(SetupLayerTest, ShowReadsTheVolumesAndASliderStoresAndAppliesItsPercent) {
    // Set before show(), because that is when the sliders read the volumes. Volumes run from 0 to
    // 1 and sliders from 0 to 100, so 0.7 must appear as 70.
    GameSoundMgr::setBackSndVolume(0.7);
    GameSoundMgr::setEffectVolume(0.2);
    layer->show();
    stage.advance(0.4);
    EXPECT_EQ(layer->getBgSlider()->getPercent(), 70);
    EXPECT_EQ(layer->getEffectSlider()->getPercent(), 20);

    slide(layer->getBgSlider(), 40);
    EXPECT_DOUBLE_EQ(engine::UserDefault::getInstance()->getDoubleForKey("back_volum"), 0.4);
    EXPECT_DOUBLE_EQ(GameSoundMgr::getBackSndVolume(), 0.4);
    slide(layer->getEffectSlider(), 65);
    EXPECT_DOUBLE_EQ(engine::UserDefault::getInstance()->getDoubleForKey("effect_volum"), 0.65);
    EXPECT_DOUBLE_EQ(GameSoundMgr::getEffectVolume(), 0.65);
}

TEST_F(SetupLayerTest, BookAndExitRunTheirHooksAndHideContinueOnlyHides) {
    for (const char* button : {"btnBook", "btnExit", "btnContinue"}) {
        SCOPED_TRACE(button);
        // The layer is hidden by the previous button, so every pass opens it again and waits until
        // it can be tapped.
        layer->show();
        stage.advance(0.4);
        ASSERT_TRUE(stage.tap(button));
        stage.advance(0.4);
        EXPECT_FALSE(layer->isVisible());
    }
    // One call each over the three passes shows that btnContinue runs neither hook.
    EXPECT_EQ(books, 1);
    EXPECT_EQ(exits, 1);
}
