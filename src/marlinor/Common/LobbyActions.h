#pragma once
// Screens of the lobby's later parts that the foundation opens by name (the
// shop on a page, the VIP dialog): the lobby registers each operation under
// its class and method name; an unknown name does nothing and says so.
//
// Lobby pop-up layers by class name ("LayerBag"): a factory makes the layer
// from its creation values; `openLobbyLayer` adds it to the running scene and
// shows it with the show values (`LayerBase::showWith`). The function buttons,
// the pop-up queue and the app commands reach their dialogs only this way.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/Ref.h"
#include "core/Registry.h"
#include "core/Value.h"

namespace marlinor {

class LayerBase;

using LobbyActions = core::FactoryRegistry<bool, const core::Args&>;
LobbyActions& lobbyActions();

// Runs the named operation; false when nobody registered it.
bool runLobbyAction(std::string_view name, const core::Args& args = {});

inline constexpr const char* kShowShopPage = "LayerShop.showWithPageId";
inline constexpr const char* kShowVipLayer = "LayerVip.showLayer";
// The purchase dialog for one row of the shop table.
inline constexpr const char* kShowShopItemDetail = "LayerShopItemDetail.showItem";

using LobbyLayers = core::FactoryRegistry<core::RefPtr<LayerBase>, const core::Args&>;
LobbyLayers& lobbyLayers();

// Registers the layer class T under name, made with the creation values.
template <class T>
void addLobbyLayer(const char* name) {
    lobbyLayers().add(name, [](const core::Args& args) { return core::RefPtr<LayerBase>(T::template create<T>(args)); });
}

struct OpenLayer {
    core::Args createArgs;
    core::Args showArgs;
    bool show = true;        // false: added only (the layer shows itself)
    std::optional<int> tag;  // a tag on the running scene
};
// The layer made by class name with its creation values; null, with the log
// line "<name> not built yet", when nobody registered the name.
core::RefPtr<LayerBase> makeLobbyLayer(std::string_view className, const core::Args& createArgs = {});
// The layer made by class name and added to the running scene; null, with
// the log line "<name> not built yet", when nobody registered the name.
LayerBase* openLobbyLayer(std::string_view className, const OpenLayer& how);
// Made without creation values and shown with these.
LayerBase* openLobbyLayer(std::string_view className, core::Args showArgs = {});

// A function carried in creation values (a dialog's callback to its opener).
class LobbyCallback : public core::Ref {
public:
    explicit LobbyCallback(std::function<void()> fn) : _fn(std::move(fn)) {}
    void operator()() const {
        if (_fn) _fn();
    }

private:
    std::function<void()> _fn;
};

// The phone dialog's second check hands the SMS code and the bound number to
// its opener instead of binding: the creation value of "LayerBindMobile".
class PhoneCheckCallback : public core::Ref {
public:
    explicit PhoneCheckCallback(std::function<void(const std::string& code, const std::string& mobile)> fn)
        : _fn(std::move(fn)) {}
    void operator()(const std::string& code, const std::string& mobile) const {
        if (_fn) _fn(code, mobile);
    }

private:
    std::function<void(const std::string&, const std::string&)> _fn;
};

}  // namespace marlinor
