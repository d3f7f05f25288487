#pragma once
// The battle's entry: run by the game runtime when the fishing game app starts
// on a room session. Prepares the search paths, binds the fishing app's shared
// globals, drops every cached module of the package so the battle runs on
// fresh instances, seeds the random generator and shows the loading scene.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ModuleCache.h"
#include "core/Ref.h"
#include "core/Registry.h"
#include "engine/scene/Node.h"

namespace marlinor {

class GameInit {
public:
    using Binder = std::function<void()>;
    using LayerFactory = core::FactoryRegistry<core::RefPtr<engine::Node>>;

    // The shared globals in the order they are bound (the lobby's start-up
    // binds the same set). Each service's own code supplies its binder.
    static const std::vector<std::string>& globalOrder();
    static void setBinder(std::string_view global, Binder binder);
    static void clearBinders();

    // The loading scene's layer is made by its class name, "FishLoadingScene".
    static LayerFactory& layers();

    // The fishing package's folder, relative to the resource root and the
    // writable folder ("" when the package is shipped at the root).
    static void setPackageFolder(std::string folder);

    // Binds and checks the globals (a global left unbound is a std::runtime_error
    // that names every missing one), then, trapped, shows the loading scene.
    static void run(core::ModuleCache& modules);
    // The runtime's and the hall's globals, which the battle uses without a check.
    static void requireGlobals();

private:
    static void addSearchPaths();
    static void bindGlobals();
    static void purgeModules(core::ModuleCache& modules);
};

}  // namespace marlinor
