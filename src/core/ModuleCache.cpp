/*
 * Makes a named module on its first require, keeps it in _loaded and hands out that instance until
 * purge or drop removes it. The makers stay registered, so a later require runs the maker again.
 */
#include "core/ModuleCache.h"

#include "core/Log.h"

namespace core {

RefPtr<Ref> ModuleCache::require(std::string_view name) {
    auto it = _loaded.find(name);
    if (it != _loaded.end()) return it->second;
    if (!_makers.has(name)) {
        GC_WARN("module '{}' is not defined", name);
        return nullptr;
    }
    RefPtr<Ref> instance = _makers.create(name);
    // A null from the maker is not remembered, so the next require tries again.
    if (instance) _loaded.emplace(std::string(name), instance);
    return instance;
}

size_t ModuleCache::purge(std::string_view text) {
    size_t dropped = 0;
    for (auto it = _loaded.begin(); it != _loaded.end();) {
        if (it->first.find(text) != std::string::npos) {
            // Only the cache's own reference goes; an instance held elsewhere lives on.
            it = _loaded.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

void ModuleCache::drop(std::string_view name) {
    auto it = _loaded.find(name);
    if (it != _loaded.end()) _loaded.erase(it);
}

std::vector<std::string> ModuleCache::loadedNames() const {
    std::vector<std::string> out;
    for (const auto& [n, m] : _loaded) out.push_back(n);
    return out;
}

}  // namespace core
