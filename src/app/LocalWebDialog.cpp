#include "app/LocalWebDialog.h"

#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/Scene.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/ui/shop/RechargePayLayer2.h"

namespace app {

void openLocalWebDialog(const std::string& url) {
    if (hall::RechargePayLayer2::isLocalPayPage(url)) {
        auto page = core::make<engine::HttpRequest>();
        if (page->open("GET", url)) {
            page->registerHandler(
                [](engine::HttpRequest& r) { GC_LOG("gamecenter: the local payment page answered {}", r.getStatus()); });
            page->send();
        }
        return;
    }
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) hall::screenServices().openWebView(*scene, url);
}

}  // namespace app
