/*
 * Turns a plug-in list entry into a button: createPassing() gets the module path, load() makes the
 * class it names, and the tests then run on that new button, which is dropped if one fails.
 */
#include <nlohmann/json.hpp>

#include "hall/uibehave_3/ui/plugin/PluginBtnLayer.h"

#include "core/JsonUtil.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"

namespace hall {

PluginBtnLayer::Registry& PluginBtnLayer::registry() {
    // Built on first use, so classes can register during static initialisation in whatever order.
    static Registry r;
    return r;
}

core::RefPtr<PluginBtnLayer> PluginBtnLayer::load(std::string_view modulePath) {
    if (modulePath.empty()) return nullptr;
    const size_t dot = modulePath.rfind('.');
    const std::string_view name = dot == std::string_view::npos ? modulePath : modulePath.substr(dot + 1);
    return registry().create(name);
}

core::RefPtr<PluginBtnLayer> PluginBtnLayer::createPassing(const core::Json& entry, int sceneNumber, bool testChannel) {
    auto button = load(theVexoClientLogic->getPluginEntryByJson(entry));
    if (!button) return nullptr;
    const auto scene = core::jsonNumber(core::member(entry, "pluginScene"));
    // For a bar of scene 1, pluginScene 1 or 2 fits; 0 or no number does not.
    const bool sceneFits = scene && (*scene == kAllScenes || *scene == sceneNumber);
    if (!sceneFits || !button->isShowBtn()) return nullptr;
    if (testChannel && !(theGameClientLibUtil->isVaileAppChannel(core::member(entry, "channels"))))
        return nullptr;
    return button;
}

}  // namespace hall
