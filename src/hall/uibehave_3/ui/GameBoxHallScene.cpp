/*
 * Builds the named scene and, when its entry transition ends, stores its type in the user
 * configuration.
 */
#include "hall/uibehave_3/ui/GameBoxHallScene.h"

#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"

namespace hall {

core::RefPtr<GameBoxHallScene> GameBoxHallScene::create() {
    auto scene = core::make<GameBoxHallScene>();
    scene->setName(kName);
    return scene;
}

void GameBoxHallScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    // A type already stored is not written again, so repeated entries cost no config write.
    if (theConfigMgr->_lastHallScene == ConfigHallSceneType::GAME_BOX_HALL_SCENE) return;
    theConfigMgr->_lastHallScene = ConfigHallSceneType::GAME_BOX_HALL_SCENE;
    theConfigMgr->writeIntUserConfig(ConfigUInt32Values::CONFIG_UINT32_LAST_HALL_SCENE);
}

}  // namespace hall
