#pragma once
// What the hall core shows on screen without knowing the screens that show
// it: the toast, the in-app browser, a game's download progress and the quit
// confirmation. The hall's screens library implements it and sets it from its
// registration function; until then each call is logged and shows nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "core/Ref.h"
#include "engine/scene/Node.h"

namespace hall {

class ScreenServices {
public:
    static constexpr double kToastSeconds = 3;

    virtual ~ScreenServices() = default;

    // The one-line notice on the running scene for the seconds given.
    virtual void toast(const std::string& text, double seconds) = 0;
    void toast(const std::string& text) { toast(text, kToastSeconds); }
    // The in-app browser added to the parent, loading the address.
    virtual void openWebView(engine::Node& parent, const std::string& url) = 0;
    // The download progress of the game added to the parent.
    virtual void showDownloadProgress(engine::Node& parent, int64_t gameId) = 0;
    // The quit confirmation added to the parent at the z order; returned so the
    // caller can tell whether it is still open.
    virtual core::RefPtr<engine::Node> openClosePrompt(engine::Node& parent, int zOrder) = 0;
};

// The services in use; replaces the ones set before. Null goes back to none.
void setScreenServices(std::unique_ptr<ScreenServices> services);
ScreenServices& screenServices();

}  // namespace hall
