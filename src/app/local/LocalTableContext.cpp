/*
 * Builds an account kept only in memory, whose callbacks all work on one shared state of item
 * counts and feature data.
 */
#include "app/local/LocalTableContext.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace app {

LocalTableAccount LocalTableAccount::inMemory(std::map<int64_t, int64_t> items) {
    struct State {
        std::map<int64_t, int64_t> items;
        core::Json features = core::Json::object();
    };
    // Each lambda holds its own share of the state, so the state outlives this call and copies of
    // the account see the same items.
    auto state = std::make_shared<State>();
    state->items = std::move(items);
    LocalTableAccount a;
    a.count = [state](int64_t item) {
        auto it = state->items.find(item);
        return it == state->items.end() ? int64_t{0} : it->second;
    };
    a.change = [state](int64_t item, int64_t delta) {
        // An item not held yet starts at 0 here, so taking 1 of it is refused.
        int64_t& n = state->items[item];
        if (n + delta < 0) return false;
        n += delta;
        return true;
    };
    a.feature = [state](const std::string& name) {
        return state->features.contains(name) ? state->features[name] : core::Json::object();
    };
    a.setFeature = [state](const std::string& name, const core::Json& value) {
        state->features[name] = value;
        return true;
    };
    return a;
}

}  // namespace app
