#pragma once
// The daily pop-up queue: emptied and built at every login success from the
// configured pop-up list, consumed one entry at a time as each pop-up's layer
// closes. The hub owns it; screens that a queued entry opened tell it they
// closed through notifyPopUpClosed.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Json.h"

namespace hall {

// The queue's removePopUpHandler, set by the queue's owner while it listens. A
// web dialog or the guide calls it when it closes, only if the queue opened it.
using PopUpRemover = std::function<void(const std::string& popUpName)>;
void setPopUpRemover(PopUpRemover remover);
void notifyPopUpClosed(const std::string& popUpName);

class HallPopUpQueue {
public:
    void cleanAllPopUpHandler();
    void registerPopUpHandler();
    // Opens the head entry's screen when its day has come, or passes it over.
    void PopUpEvent();
    // Removes the named entry (the head when no name is given), then looks at the next.
    void removePopUpHandler(const std::string& eventName = {});
    void checkGuestGuide();
    void checkStoreRating();
    // The events of the queue, head first.
    std::vector<std::string> popUpEvents() const;
    // While the queue opens an entry's screen, that entry's event; else empty.
    // A dialog that more than one opener shows reads it when it is made, so
    // that it moves the queue on only when the queue opened it.
    const std::string& openingPopUp() const { return _opening; }

private:
    void checkDated(const core::Json& entry, std::string& storedDate, int configIndex, bool onlyWhenEmpty,
                    const char* defaultLayer);
    void checkOtherPopUp(const core::Json& entry);
    void open(const std::string& event, const char* screen);

    // The pop-up entries still to show, head first.
    std::vector<core::Json> _popUps;
    std::string _opening;
};

}  // namespace hall
