/*
 * Shows one of four button panels and routes their taps: the unlock button raises the event for
 * the hero's pack, the rest show a toast. The state and the hero id are set separately, so both
 * need updating when the selection changes.
 */
#include "marlinor/Game/views/Hero/PanelHeroBtn.h"

#include "engine/layout/LayoutLoader.h"
#include "hall/common/ScreenServices.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

using engine::layout::seekWidget;

namespace {
constexpr double kTipSeconds = 1;
}  // namespace

core::RefPtr<PanelHeroBtn> PanelHeroBtn::create() {
    auto panel = core::make<PanelHeroBtn>();
    panel->build();
    return panel;
}

int64_t PanelHeroBtn::packOf(int64_t skinId) {
    if (skinId == 41698) return kPackOf41698;
    if (skinId == 41699) return kPackOf41699;
    return 0;
}

void PanelHeroBtn::build() {
    auto root = engine::layout::LayoutLoader::createNode(kLayout);
    addChild(root.get());
    engine::Node* r = root.get();
    // The order fixes the state numbers: 0 owned, 1 pack, 2 timed, 3 summon.
    const char* names[] = {"panelOwned", "panelPkg", "panelTime", "panelSummon"};
    for (size_t i = 0; i < _panels.size(); ++i) _panels[i] = seekWidget<engine::Node>(r, names[i]);
    _textTime = seekWidget<engine::Node>(_panels[2], "textTime");
    auto notOpen = [] { hall::screenServices().toast(kNotOpenTip, kTipSeconds); };
    Utility::addClickEventForChild(r, "btnLevelUp", notOpen);
    Utility::addClickEventForChild(r, "btnStarUp", notOpen);
    // Two panels hold a btnWeapon, so each is sought within its own panel and not from the root.
    Utility::addClickEventForChild(_panels[0], "btnWeapon", notOpen);
    Utility::addClickEventForChild(_panels[2], "btnWeapon", notOpen);
    Utility::addClickEventForChild(r, "btnSummon", notOpen);
    // The hero id is read at the tap, so setHeroId may follow create; a hero without a pack sends
    // 0.
    Utility::addClickEventForChild(r, "btnUnlock", [this] { GameEvents::triggerEventOpenDiscountPkgLayer(packOf(_skinId)); });
    for (const char* name : {"btnLevelUp", "btnStarUp", "btnSummon", "btnUnlock"}) seekWidget<engine::Node>(r, name);
    seekWidget<engine::Node>(_panels[0], "btnWeapon");
    seekWidget<engine::Node>(_panels[2], "btnWeapon");
    setState(0);
}

void PanelHeroBtn::setState(int state) {
    _state = state;
    // A state outside 0 to 3 hides all four panels.
    for (size_t i = 0; i < _panels.size(); ++i) _panels[i]->setVisible(static_cast<int>(i) == state);
}

void PanelHeroBtn::setTime(const std::string& text) { Utility::setLabelText(_textTime, text); }

}  // namespace marlinor
