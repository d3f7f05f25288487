#pragma once
// Factories keyed by the exact name that data uses. A name that nobody
// registered creates nothing; no name from data ever becomes a path.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

template <class Product, class... A>
class FactoryRegistry {
public:
    using Factory = std::function<Product(A...)>;

    // A later registration under the same name replaces the earlier one.
    void add(std::string name, Factory factory) { _factories[std::move(name)] = std::move(factory); }
    void remove(std::string_view name) {
        auto it = _factories.find(name);
        if (it != _factories.end()) _factories.erase(it);
    }
    bool has(std::string_view name) const { return _factories.find(name) != _factories.end(); }
    // Product{} (null) when the name is unknown.
    Product create(std::string_view name, A... args) const {
        auto it = _factories.find(name);
        if (it == _factories.end()) return Product{};
        return it->second(std::forward<A>(args)...);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [n, f] : _factories) out.push_back(n);
        return out;
    }
    void clear() { _factories.clear(); }

private:
    std::map<std::string, Factory, std::less<>> _factories;
};

}  // namespace core
