#include "hall/common/ScreenServices.h"

#include <utility>

#include "core/Log.h"

namespace hall {

namespace {

// Stands in while no screens library has registered: a core without screens
// (a tool, a core-only test) logs what it would have shown.
class NoScreens : public ScreenServices {
public:
    using ScreenServices::toast;
    void toast(const std::string& text, double) override { GC_WARN("ScreenServices: no screens, toast dropped: {}", text); }
    void openWebView(engine::Node&, const std::string&) override {
        GC_WARN("ScreenServices: no screens, web view not opened");
    }
    void showDownloadProgress(engine::Node&, int64_t gameId) override {
        GC_WARN("ScreenServices: no screens, no download progress for game {}", gameId);
    }
    core::RefPtr<engine::Node> openClosePrompt(engine::Node&, int) override {
        GC_WARN("ScreenServices: no screens, no close prompt");
        return {};
    }
};

std::unique_ptr<ScreenServices>& current() {
    static std::unique_ptr<ScreenServices> services = std::make_unique<NoScreens>();
    return services;
}

}  // namespace

void setScreenServices(std::unique_ptr<ScreenServices> services) {
    current() = services ? std::move(services) : std::make_unique<NoScreens>();
}

ScreenServices& screenServices() { return *current(); }

}  // namespace hall
