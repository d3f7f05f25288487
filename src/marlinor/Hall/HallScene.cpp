#include "marlinor/Hall/HallScene.h"

#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"

namespace marlinor {

core::RefPtr<HallScene> HallScene::create() {
    auto scene = core::make<HallScene>();
    scene->setName("HallScene");
    return scene;
}

void HallScene::registerScreens() {
    hall::screenRegistry().add(hall::VexoClientLogic::kLobbyScene,
                               [] { return core::RefPtr<engine::Node>(HallScene::create()); });
}

void HallScene::onEnter() {
    engine::Scene::onEnter();
    hall::theHallDataMgr->runningScene = "hallScene";
}

}  // namespace marlinor
