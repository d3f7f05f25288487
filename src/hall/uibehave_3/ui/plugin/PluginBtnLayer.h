#pragma once
// The base of a plug-in's button: an engine layer that draws itself and
// handles its own click. Each plug-in registers its button class under the
// class name ("RankBtnLayer"); a bar finds it from the module path the plug-in
// list gives, so a name from data only ever picks a registered class.
#include <string>
#include <string_view>

#include "core/Json.h"
#include "core/Ref.h"
#include "core/Registry.h"
#include "engine/scene/Layer.h"

namespace hall {

class PluginBtnLayer : public engine::Layer {
public:
    using Registry = core::FactoryRegistry<core::RefPtr<PluginBtnLayer>>;
    // Plug-in button classes by class name.
    static Registry& registry();

    // Whether the button is to be shown now.
    virtual bool isShowBtn() { return true; }

    // The class a module path names: its last dotted part ("plugin.vexoPluginRank.src.64bit.RankBtnLayer"
    // names "RankBtnLayer"); nothing when the path is empty or no such class is registered.
    static core::RefPtr<PluginBtnLayer> load(std::string_view modulePath);

    // A new button of the entry when it passes the bar's test: its module
    // loads, its scene is 2 or the bar's, isShowBtn() is true and (when asked)
    // the channel test passes. Nothing otherwise.
    static core::RefPtr<PluginBtnLayer> createPassing(const core::Json& entry, int sceneNumber, bool testChannel);

    // Every scene.
    static constexpr int kAllScenes = 2;
};

}  // namespace hall
