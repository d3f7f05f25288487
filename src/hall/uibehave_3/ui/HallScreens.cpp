#include "hall/uibehave_3/ui/HallScreens.h"

#include <memory>

#include "engine/ui/ImageView.h"
#include "hall/common/HallInit.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/ui/CloseLayer.h"
#include "hall/uibehave_3/ui/DownloadProgressLayer.h"
#include "hall/uibehave_3/ui/GuideLayer.h"
#include "hall/uibehave_3/ui/HallScene.h"
#include "hall/uibehave_3/ui/LoginScene.h"
#include "hall/uibehave_3/ui/ReliefLayer.h"
#include "hall/uibehave_3/ui/TaskLayer.h"
#include "hall/uibehave_3/ui/ToastLayer.h"
#include "hall/uibehave_3/ui/WebViewLayer.h"

namespace hall {

namespace {

class HallScreenServices : public ScreenServices {
public:
    using ScreenServices::toast;
    void toast(const std::string& text, double seconds) override { ToastLayer::show(text, seconds); }

    void openWebView(engine::Node& parent, const std::string& url) override {
        auto web = WebViewLayer::create();
        parent.addChild(web);
        web->loadURL(url);
    }

    void showDownloadProgress(engine::Node& parent, int64_t gameId) override {
        // Callers of the progress give black at alpha 0.
        parent.addChild(DownloadProgressLayer::create(engine::Color4B{0, 0, 0, 0}, gameId));
    }

    core::RefPtr<engine::Node> openClosePrompt(engine::Node& parent, int zOrder) override {
        auto layer = CloseLayer::create();
        parent.addChild(layer, zOrder);
        return layer;
    }
};

template <class Dialog>
void provideDialogStep(const char* name) {
    HallInit::provide(
        name, [name] { screenRegistry().add(name, [] { return core::RefPtr<engine::Node>(Dialog::create()); }); },
        [name] { screenRegistry().remove(name); });
}

}  // namespace

void registerHallCoreScreens() {
    setScreenServices(std::make_unique<HallScreenServices>());
    provideDialogStep<ReliefLayer>("ReliefLayer");
    provideDialogStep<TaskLayer>("TaskLayer");
    screenRegistry().add("GuideLayer", [] { return core::RefPtr<engine::Node>(GuideLayer::create()); });
}

void registerHallScreens() {
    registerHallCoreScreens();
    LoginScene::registerScreens();
    HallScene::registerScreens();
}

}  // namespace hall
