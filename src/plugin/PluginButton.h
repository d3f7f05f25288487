#pragma once
// What the hall's plug-in buttons share: one button layout of plugin/ui, its
// `btn` (optionally given a picture) running the button's tap, the reminder
// widgets of the layout, the rule that decides whether a button is shown, and
// the tap's common steps (click, analytics event, the screen opened by name).
//
// Creating a button has no lasting effect: subscriptions to the hub and timers
// start in onEnter and end in onExit, so a bar may make a node only to ask
// isShowBtn and drop it.
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/Ref.h"
#include "core/Value.h"
#include "engine/ui/Button.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/ui/plugin/PluginBtnLayer.h"

namespace hall {

// When a button is shown: always, while a boolean setting is on, or by a
// switch bit being set or not set.
struct ShowRule {
    enum class Kind { Always, BoolConfig, SwitchSet, SwitchUnset };
    Kind kind = Kind::Always;
    int64_t value = 0;  // the setting's index or the switch bit

    static ShowRule always() { return {}; }
    static ShowRule boolConfig(int index) { return {Kind::BoolConfig, index}; }
    static ShowRule switchSet(int64_t bit) { return {Kind::SwitchSet, bit}; }
    static ShowRule switchUnset(int64_t bit) { return {Kind::SwitchUnset, bit}; }
    bool holds() const;
};

class PluginButton : public PluginBtnLayer {
public:
    // Whether the button is to be shown now: its ShowRule unless a button adds
    // to it. A bar asks a button before it places it, and a button subscribes
    // to the hub only on enter (the hub ends that when it leaves the scene), so
    // one that answers false holds no subscription to drop.
    bool isShowBtn() override { return _show.holds(); }

    // The reminder picture of the layout (`tip_flag_img`, anywhere below the
    // root) and its count text `tip_num`; null when the layout has none.
    engine::Node* tipFlag() const { return _tip; }
    engine::ui::Button* btn() const { return _btn; }

protected:
    // Loads the layout; picture (when not empty) becomes the normal image of
    // `btn`. The node is named by its class, so a script or a test finds it.
    // The reminder starts hidden unless keepTip leaves it as the layout has it.
    void build(const char* className, const char* layout, const char* picture, std::function<void()> onTap,
               ShowRule show = {}, bool keepTip = false);
    engine::Node* root() const { return _root; }

    void setTipVisible(bool visible);
    // The tip visible with the count in `tip_num`.
    void showTipCount(int64_t count);

private:
    engine::Node* _root = nullptr;
    engine::ui::Button* _btn = nullptr;
    engine::Node* _tip = nullptr;
    ShowRule _show;
};

// The steps a tap shares. "event" logs the analytics id with the label and 0.
void logPluginTap(std::string_view eventId, std::string_view label);
// The screen registered under the name, made with the values (the client
// logic's layers first, then the screen registry) and added to the running
// scene; null (one log line) when none is registered or no scene runs.
core::RefPtr<engine::Node> openPluginScreen(std::string_view name, const core::Args& args = {});

// Registers a button class under its class name.
template <class Button>
void registerPluginButton(const char* className) {
    PluginBtnLayer::registry().add(className, [] { return core::RefPtr<PluginBtnLayer>(Button::create()); });
}

}  // namespace hall
