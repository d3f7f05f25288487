/*
 * Assembles the monster book from three panels swapped in for layout placeholders, then shows one
 * tab at a time. The session id given to create() reaches the boss and normal panels in initUI,
 * while the special panel gets none. The panel pointers own nothing and rely on the node tree to
 * keep the panels alive.
 */
#include "marlinor/Game/views/MonsterBook/LayerMonsterBook.h"

#include "engine/layout/LayoutLoader.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/views/MonsterBook/MonsterBookPanels.h"

namespace marlinor {

using engine::layout::seekWidget;

core::RefPtr<LayerMonsterBook> LayerMonsterBook::create(int sessionId) {
    return LayerBase::create<LayerMonsterBook>({}, sessionId);
}

LayerMonsterBook::LayerMonsterBook(int sessionId)
    : LayerBase(LayerClassFields{kLayout, {0, 0, 0, 0}, false}), _sessionId(sessionId) {}

void LayerMonsterBook::initUI(const core::Args&) {
    engine::Node* root = getRootNode();
    auto boss = PanelBossMonster::create();
    auto normal = PanelNormalMonster::create();
    auto special = PanelSpecialMonster::create();
    Utility::replaceNodeByName(root, "panelBoss", 1, [&] { return core::RefPtr<engine::Node>(boss); });
    Utility::replaceNodeByName(root, "panelNormal", 1, [&] { return core::RefPtr<engine::Node>(normal); });
    Utility::replaceNodeByName(root, "panelSpecial", 1, [&] { return core::RefPtr<engine::Node>(special); });
    _boss = boss.get();
    _normal = normal.get();
    _special = special.get();
    _boss->initWithSessionId(_sessionId);
    _normal->setSessionId(_sessionId);
    const char* switches[] = {"panelSwitchBoss", "panelSwitchNormal", "panelSwitchSpecial"};
    for (int tab = TabBoss; tab <= TabSpecial; ++tab) {
        seekWidget<engine::Node>(root, switches[tab - 1]);
        // tab is captured by value, so each handler keeps its own number after the loop ends.
        Utility::addClickEventForChild(root, switches[tab - 1], [this, tab] { switchPanel(tab); });
    }
    // Must come after the panel pointers are set, because switchPanel dereferences all three.
    switchPanel(TabBoss);
    auto detail = LayerMonsterDetail::create();
    // The card hangs on the layer itself, not in a panel, so switching tabs does not hide it.
    addChild(detail.get(), 3);
    _detail = detail.get();
    _normal->setLayerDetail(_detail);
}

void LayerMonsterBook::switchPanel(int tab) {
    engine::Node* panels[] = {_boss, _normal, _special};
    const char* switches[] = {"panelSwitchBoss", "panelSwitchNormal", "panelSwitchSpecial"};
    for (int t = TabBoss; t <= TabSpecial; ++t) {
        panels[t - 1]->setVisible(t == tab);
        // The open tab's switch is hidden: for tab 2, panels[1] shows and switches[1] disappears.
        seekWidget<engine::Node>(getRootNode(), switches[t - 1])->setVisible(t != tab);
    }
}

}  // namespace marlinor
