#pragma once
// What the plain plug-in buttons share: one button layout of plugin/ui, its
// `btn` (optionally given a picture) running the button's tap.
#include <functional>

#include "core/Ref.h"
#include "engine/ui/Button.h"
#include "hall/uibehave_3/ui/plugin/PluginBtnLayer.h"

namespace hall {

class PluginButton : public PluginBtnLayer {
protected:
    // Loads the layout; picture (when not empty) becomes the normal image of
    // `btn`. The node is named by its class, so a script or a test finds it.
    void build(const char* className, const char* layout, const char* picture, std::function<void()> onTap);
    engine::Node* root() const { return _root; }

private:
    engine::Node* _root = nullptr;
};

// Registers a button class under its class name.
template <class Button>
void registerPluginButton(const char* className) {
    PluginBtnLayer::registry().add(className, [] { return core::RefPtr<PluginBtnLayer>(Button::create()); });
}

}  // namespace hall
