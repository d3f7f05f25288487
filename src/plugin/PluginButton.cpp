/*
 * Provides the base that the plug-in buttons are built on. A button's create calls build once,
 * which loads the layout, wires the tap and finds the optional reminder widgets; the show rule
 * stored there is evaluated anew each time the button is asked whether to appear. The two free
 * functions log a tap and open a screen by name.
 */
#include "plugin/PluginButton.h"

#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/lobby/HallScene.h"
#include "runtime/AnalyticsMgr.h"

namespace hall {

bool ShowRule::holds() const {
    switch (kind) {
        case Kind::Always: return true;
        case Kind::BoolConfig: return theConfigMgr->GetBoolConfig(static_cast<int>(value));
        case Kind::SwitchSet: return theConfigMgr->HasSwitchOption(static_cast<uint32_t>(value));
        case Kind::SwitchUnset: return !theConfigMgr->HasSwitchOption(static_cast<uint32_t>(value));
    }
    // Reached only if kind holds a value outside the enumeration; the button then stays hidden.
    return false;
}

void PluginButton::build(const char* className, const char* layout, const char* picture, std::function<void()> onTap,
                         ShowRule show, bool keepTip) {
    setName(className);
    _show = show;
    auto root = engine::layout::LayoutLoader::createNode(layout);
    _root = root.get();
    addChild(root);
    // The node takes over the layout's size, so a button wanting another size must set it after
    // build.
    setContentSize(root->getContentSize());
    _btn = engine::layout::seekWidget<engine::ui::Button>(_root, "btn");
    if (picture && *picture) _btn->loadTextureNormal(picture);
    _btn->addClickEventListener([onTap = std::move(onTap)](core::Ref*) { onTap(); });
    // A layout without a reminder leaves this null, and the tip methods then do nothing, so
    // callers need not know which layout has one.
    _tip = engine::layout::seekOptionalWidget<engine::Node>(_root, "tip_flag_img");
    if (_tip && !keepTip) _tip->setVisible(false);
}

void PluginButton::setTipVisible(bool visible) {
    if (_tip) _tip->setVisible(visible);
}

// Zero is not treated specially: a count of 0 shows the reminder with the text 0. A caller that
// wants it gone uses setTipVisible(false).
void PluginButton::showTipCount(int64_t count) {
    if (!_tip) return;
    _tip->setVisible(true);
    if (auto* num = engine::layout::seekOptionalWidget<engine::ui::Text>(_tip, "tip_num"))
        num->setString(std::to_string(count));
}

void logPluginTap(std::string_view eventId, std::string_view label) {
    runtime::theAnalyticsMgr->LogEvent(std::string(eventId), std::string(label), 0);
}

core::RefPtr<engine::Node> openPluginScreen(std::string_view name, const core::Args& args) {
    auto* scene = engine::Director::getInstance()->getRunningScene();
    // The scene is checked first, so no screen is made when there is nowhere to put it.
    auto screen = scene ? HallScene::createScreen(name, args) : nullptr;
    if (!screen) {
        GC_WARN("plug-in button: no screen {} to open", name);
        return nullptr;
    }
    scene->addChild(screen);
    return screen;
}

}  // namespace hall
