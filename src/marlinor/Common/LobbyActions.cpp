/*
 * Runs lobby operations and opens lobby layers by name through two registries, so callers need not
 * know the classes. Opening goes from the registered factory to the running scene and then, if
 * asked, to showWith. An unregistered name is logged and ends in false or null, so registration
 * must come before use.
 */
#include "marlinor/Common/LobbyActions.h"

#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "marlinor/Common/LayerBase.h"

namespace marlinor {

LobbyActions& lobbyActions() {
    // Built on the first call, so code that registers during static initialisation finds it ready
    // whatever the order of the source files.
    static LobbyActions registry;
    return registry;
}

bool runLobbyAction(std::string_view name, const core::Args& args) {
    if (!lobbyActions().has(name)) {
        GC_WARN("lobby action {} not built yet", name);
        return false;
    }
    return lobbyActions().create(name, args);
}

LobbyLayers& lobbyLayers() {
    static LobbyLayers registry;
    return registry;
}

core::RefPtr<LayerBase> makeLobbyLayer(std::string_view className, const core::Args& createArgs) {
    auto layer = lobbyLayers().create(className, createArgs);
    if (!layer) GC_LOG("lobby: {} not built yet", className);
    return layer;
}

LayerBase* openLobbyLayer(std::string_view className, const OpenLayer& how) {
    auto* scene = engine::Director::getInstance()->getRunningScene();
    auto layer = makeLobbyLayer(className, how.createArgs);
    // The factory has already run here, so without a scene a layer is made and then dropped.
    if (!layer || !scene) return nullptr;
    if (how.tag)
        scene->addChild(layer.get(), 0, *how.tag);
    else
        scene->addChild(layer.get());
    if (how.show) layer->showWith(how.showArgs);
    return layer.get();
}

LayerBase* openLobbyLayer(std::string_view className, core::Args showArgs) {
    OpenLayer how;
    how.showArgs = std::move(showArgs);
    return openLobbyLayer(className, how);
}

}  // namespace marlinor
