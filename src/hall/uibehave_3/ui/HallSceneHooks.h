#pragma once
// Where the hall scene meets the daily pop-up queue and the store-rating
// check, which the scene-switching service provides. Until it binds them,
// both do nothing.
#include <functional>

namespace hall {

class HallSceneHooks {
public:
    static std::function<void()>& popUpEventHandler();
    static std::function<void()>& checkStoreRatingHandler();

    static void popUpEvent();
    static void checkStoreRating();
};

}  // namespace hall
