/*
 * Registers two listeners tied to the box's place in the scene graph, one that claims and swallows
 * each touch offered to it and one that handles the back key.
 */
#include "runtime/ModalInput.h"

#include <utility>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"

namespace runtime {

void takeAllInput(engine::Node* box, std::function<void()> onBack) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto touch = engine::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    dispatcher->addEventListenerWithSceneGraphPriority(touch, box);

    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [onBack = std::move(onBack)](engine::KeyCode code, engine::Event* event) {
        if (code != engine::KeyCode::KEY_BACK) return;
        // Stopped before onBack runs, since that call may close the box; other keys return above
        // and travel on.
        if (event) event->stopPropagation();
        onBack();
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, box);
}

}  // namespace runtime
