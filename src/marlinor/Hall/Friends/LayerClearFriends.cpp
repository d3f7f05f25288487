/*
 * Steps through the day choices and posts the chosen number as a hall event, read at the moment of
 * the tap; it removes no friends itself.
 */
#include "marlinor/Hall/Friends/LayerClearFriends.h"

#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

void LayerClearFriends::initUI(const core::Args&) {
    auto click = [] { GameSoundMgr::playEffect(Utility::kClickSound); };
    Utility::addClickEventForChild(_rootNode.get(), "btnLeft", [this, click] {
        click();
        step(-1);
    });
    Utility::addClickEventForChild(_rootNode.get(), "btnRight", [this, click] {
        click();
        step(1);
    });
    Utility::addClickEventForChild(_rootNode.get(), "btnClear", [this, click] {
        click();
        Utility::triggerHallEvent(hall::HallEventType::EVENT_GET_CLEAR_FRIENDS_DAYS, {chosenDays()});
        hide();
    });
}

void LayerClearFriends::step(int by) {
    // Adding 3 keeps the index from going negative: left from 0 gives 2 (7 days), and right from 2
    // gives 0 (1 day).
    _index = (_index + by + 3) % 3;
    Utility::setLabelText(Utility::seekChildByName(_rootNode.get(), "textDays"), std::to_string(chosenDays()) + "天");
}

}  // namespace marlinor
