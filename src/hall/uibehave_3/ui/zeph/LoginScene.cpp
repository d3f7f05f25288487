/*
 * Hosts the login form over an optionally animated backdrop and leaves for a hall once login
 * succeeds. create builds the whole scene before it runs, while the login event is registered only
 * in onEnter. On success the configured UI behaviour picks the game box hall or the registered
 * hall scene. The back key ends in the application's close request.
 */
#include "hall/uibehave_3/ui/zeph/LoginScene.h"

#include "core/Log.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Application.h"
#include "engine/ui/Helper.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/gamebox/GameBoxHallScene.h"
#include "hall/uibehave_3/ui/login/LoginServices.h"
#include "hall/uibehave_3/ui/zeph/LoginLayer.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/ModalInput.h"

namespace hall::zeph {

using engine::layout::seekWidget;

// The bool argument is unnamed and has no effect on the scene.
core::RefPtr<LoginScene> LoginScene::create(bool) {
    auto scene = core::make<LoginScene>();
    scene->build();
    return scene;
}

void LoginScene::build() {
    auto* director = engine::Director::getInstance();
    auto root = engine::layout::LayoutLoader::addLayout(this, kLayout, director->getVisibleSize());
    _root = root.get();

    auto form = DialogBase::create<LoginLayer>();
    // The form gets its size first and is then laid out, because doLayout arranges the children by
    // the size the form has at that moment.
    form->setContentSize(director->getVisibleSize());
    engine::ui::Helper::doLayout(form.get());
    addChild(form);

    if (theConfigMgr->GetBoolConfig(ConfigBoolValues::CONFIG_BOOL_SHOW_ANIMATION)) showAnimation();

    // The scene takes every touch and the back key, as the runtime's boxes do.
    runtime::takeAllInput(this, [this] { onKeyBack(nullptr); });
}

void LoginScene::onEnter() {
    engine::Scene::onEnter();
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_LOGIN_SUCCESS, this,
                                       [this](const core::Args&) { onLoginSuccess(); });
}

// Chooses the next scene. Both lambdas replace the running scene, so at most one of them is called
// per login.
void LoginScene::onLoginSuccess() {
    auto* director = engine::Director::getInstance();
    auto gameBox = [director] { director->replaceScene(GameBoxHallScene::create()); };
    auto hallScene = [director] {
        // The hall is looked up by its registered name; if nothing comes back, the login scene
        // stays and a warning is logged.
        if (auto scene = createScene(kHallScene))
            director->replaceScene(scene);
        else
            GC_WARN("zeph::LoginScene: no scene registered as {}", kHallScene);
    };
    switch (theConfigMgr->GetUInt32Config(ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE)) {
        case UIBehaveType::UI_BEHAVE_SCRIPT:
            // The last hall scene matters only for the script behaviour; the other two go straight
            // to their own hall.
            if (theConfigMgr->_lastHallScene == ConfigHallSceneType::GAME_BOX_HALL_SCENE)
                gameBox();
            else
                hallScene();
            break;
        case UIBehaveType::UI_BEHAVE_DEFAULT:
            hallScene();
            break;
        case UIBehaveType::UI_BEHAVE_GAMEBOX:
            gameBox();
            break;
        // An unlisted behaviour value leaves the login scene running.
        default:
            break;
    }
}

void LoginScene::onKeyBack(engine::Event* event) {
    LoginServices::get().playClick();
    // The event is null when the call comes from the takeAllInput callback set in build, so it is
    // tested before use.
    if (event) event->stopPropagation();
    auto logClose = [] {
        runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_CLOSE), "login_scene", 0);
    };
    logClose();
    auto platform = engine::Application::getInstance()->getTargetPlatform();
    if (platform == engine::Application::Platform::OS_WINDOWS || platform == engine::Application::Platform::OS_ANDROID)
        logClose();
    runtime::theAppDelegateBase->tryClose();
}

void LoginScene::showAnimation() {
    auto* sun = seekWidget<engine::Node>(_root, "sun_ani");
    // The layout's timeline is the action that carries the node's own tag. The cast gives null
    // when there is none, and the sun then stands still.
    if (auto* timeline = dynamic_cast<engine::layout::ActionTimeline*>(sun->getActionByTag(sun->getTag())))
        timeline->gotoFrameAndPlay(0, true);
    auto* cloud = seekWidget<engine::Node>(_root, "cloud_node");
    const double width = engine::Director::getInstance()->getVisibleSize().width;
    const double cloudWidth = cloud->getContentSize().width;
    // Plays once: the cloud drifts right, jumps to the left of the screen and drifts in again.
    // With a width of 1280 and a cloud of 200, the first move is 640 + 100 = 740; the jump sets x
    // to -200, and the second move of 640 + 200 = 840 ends at x 640, half the width, wherever the
    // cloud began.
    cloud->runAction(engine::Sequence::create(
        engine::MoveBy::create(100, {width / 2 + cloudWidth / 2, 0}), engine::CallFunc::create([](engine::Node* node) {
            node->setPosition(-node->getContentSize().width, node->getPositionY());
        }),
        engine::MoveBy::create(100, {width / 2 + cloudWidth, 0})));
}

}  // namespace hall::zeph
