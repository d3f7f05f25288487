/*
 * Calls the registration function of one module after another, then hands the hall's two activity
 * page functions to the fishing lobby's LayerActivity, so that the two modules meet only here.
 */
#include "app/ClientScreens.h"

#include "activities/uibehave_3/ActivityLayer.h"
#include "activities/uibehave_3/ActivityPages.h"
#include "app/local/LocalGames.h"
#include "hall/uibehave_3/ui/HallScreens.h"
#include "marlinor/Hall/Activity/LayerActivity.h"
#include "marlinor/Hall/HallScene.h"
#include "plugin/PluginButtons.h"
#include "plugin/PluginScreens.h"
#include "rules/uibehave_3/GameBoxRuleLayers.h"

namespace app {

// Nothing is reported back; a module with screens of its own joins the client by a call in this
// list.
void registerClientScreens() {
    hall::registerHallScreens();
    hall::registerActivityScreens();
    hall::registerPluginButtons();
    hall::registerPluginScreens();
    hall::registerGameBoxRules();
    marlinor::HallScene::registerScreens();
    // The lobby's activity centre shows the hall's activity pages.
    marlinor::LayerActivity::pages() = {hall::activity::createPage, hall::activity::hasPage};
    LocalGames::registerFishingApp();
}

}  // namespace app
