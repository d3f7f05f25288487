/*
 * Accessors return the stored callbacks by reference, so assigning through one rebinds its hook.
 */
#include "hall/uibehave_3/ui/HallSceneHooks.h"

namespace hall {

std::function<void()>& HallSceneHooks::popUpEventHandler() {
    // Built on first call, even during static initialisation.
    static std::function<void()> handler;
    return handler;
}

std::function<void()>& HallSceneHooks::checkStoreRatingHandler() {
    static std::function<void()> handler;
    return handler;
}

void HallSceneHooks::popUpEvent() {
    // Calling an empty std::function would throw std::bad_function_call.
    if (auto& h = popUpEventHandler()) h();
}

void HallSceneHooks::checkStoreRating() {
    if (auto& h = checkStoreRatingHandler()) h();
}

}  // namespace hall
