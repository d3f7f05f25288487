/*
 * Registers the rank panels through their own function and the sign-in screen under its class's
 * constant, as a factory run on demand.
 */
#include "plugin/PluginScreens.h"

#include "hall/common/ScreenRegistry.h"
#include "plugin/vexoPluginRank/LayerRanking.h"
#include "plugin/vexoPluginSignIn/SignInLayer.h"

namespace hall {

void registerPluginScreens() {
    vexoPluginRank::registerRankPanels();
    screenRegistry().add(vexoPluginSignIn::SignInLayer::kRegistryName,
                         [] { return core::RefPtr<engine::Node>(vexoPluginSignIn::SignInLayer::create()); });
}

}  // namespace hall
