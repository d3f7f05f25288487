#pragma once
// Named module instances, made on first require() from a registered maker and
// dropped by purge(). Code that must survive a purge lives outside the cache.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Ref.h"
#include "core/Registry.h"

namespace core {

class ModuleCache {
public:
    using Maker = std::function<RefPtr<Ref>()>;

    void define(std::string name, Maker maker) { _makers.add(std::move(name), std::move(maker)); }
    bool defined(std::string_view name) const { return _makers.has(name); }

    // The instance under name, made on first use; null (and one log line) for an unknown name.
    RefPtr<Ref> require(std::string_view name);
    template <class T>
    T* require(std::string_view name) {
        return dynamic_cast<T*>(require(name).get());
    }

    bool loaded(std::string_view name) const { return _loaded.find(name) != _loaded.end(); }
    // Drops every loaded module whose name contains text; returns how many.
    size_t purge(std::string_view text);
    void drop(std::string_view name);
    std::vector<std::string> loadedNames() const;

private:
    FactoryRegistry<RefPtr<Ref>> _makers;
    std::map<std::string, RefPtr<Ref>, std::less<>> _loaded;
};

}  // namespace core
