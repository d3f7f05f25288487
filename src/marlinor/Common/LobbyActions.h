#pragma once
// Screens of the lobby's later parts that the foundation opens by name (the
// shop on a page, the VIP dialog): the lobby registers each operation under
// its class and method name; an unknown name does nothing and says so.
#include <string_view>

#include "core/Registry.h"
#include "core/Value.h"

namespace marlinor {

using LobbyActions = core::FactoryRegistry<bool, const core::Args&>;
LobbyActions& lobbyActions();

// Runs the named operation; false when nobody registered it.
bool runLobbyAction(std::string_view name, const core::Args& args = {});

inline constexpr const char* kShowShopPage = "LayerShop.showWithPageId";
inline constexpr const char* kShowVipLayer = "LayerVip.showLayer";

}  // namespace marlinor
