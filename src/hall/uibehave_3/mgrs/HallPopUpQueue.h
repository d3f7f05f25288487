#pragma once
// The daily pop-up queue: emptied and built at every login success from the
// configured pop-up list, consumed one entry at a time as each pop-up's layer
// closes. The hub owns it; screens that a queued entry opened tell it they
// closed through notifyPopUpClosed.
#include <functional>
#include <optional>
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

// A dialog the queue may open for one of its entries (the sign-in, the task
// dialog). The queue names the entry on the dialog it opened; the dialog moves
// the queue on when it closes only then, so closing one opened from its button
// never opens the next queued pop-up over a queued one still on screen.
class PopUpScreen {
public:
    virtual ~PopUpScreen() = default;
    void setPopUpName(std::string name) { _popUpName = std::move(name); }
    bool openedByPopUpQueue() const { return _popUpName.has_value(); }
    // After the dialog's removal: the hub's removePopUpHandler of the entry,
    // when the queue opened it; otherwise nothing.
    void popUpClosed();

private:
    std::optional<std::string> _popUpName;
};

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
    // The dated entries: each shows once a day (the guide once ever), from its own stored date.
    void checkSignIn(const core::Json& entry);
    void checkActivity(const core::Json& entry);
    void checkTask(const core::Json& entry);
    void checkLottery(const core::Json& entry);
    void checkGuide(const core::Json& entry);
    void checkDated(const core::Json& entry, std::string& storedDate, int configIndex, bool onlyWhenEmpty,
                    const char* defaultLayer);
    void checkOtherPopUp(const core::Json& entry);
    // The entry's screen from the registry, named for the entry when it is a PopUpScreen.
    void openEntry(const std::string& layer, const std::string& event);

    // The pop-up entries still to show, head first.
    std::vector<core::Json> _popUps;
    std::string _opening;
};

}  // namespace hall
