#pragma once
// The lobby tables' registration with the configuration loader (each table's
// schema test and build step) and the start-up step that binds them: the
// loader's instance with PopoutConfig on it, the activity registry and the
// game-tree gate, plus the bag and shop answers the fishing utilities ask for.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace marlinor {

class SunvaleTables {
public:
    // Gives every table its rule; call once before the first load.
    static void registerAll();
    // The start-up step: the module loaded afresh, theSunvaleConfig bound with
    // PopoutConfig stored on it, a fresh activity registry.
    static void bind();
    static void unbind();

    // The start-up steps of the fishing foundation's globals, by the names of
    // the start-ups' binding order: "SunvaleConfig", "theSunvaleMicroServiceApi",
    // "SunvaleApiEventMgr", "ClientLogic", "ActivityConfig", "GameTreeConfig".
    // The start-ups hand each to their binder table.
    static std::vector<std::pair<std::string, std::function<void()>>> startupSteps();
};

}  // namespace marlinor
