#include "app/LocalWebDialog.h"

#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/Scene.h"
#include "engine/webview/WebView.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/ui/shop/RechargePayLayer2.h"

namespace app {

namespace {

// The local mall's payment page: the desktop pays it unseen, as a pay
// plug-in would. Every other page of the deployment is shown.
bool isLocalPaymentPage(const std::string& url) {
    const std::string pay = engine::ui::WebView::getLocalSite() + "/recharge/pay";
    return hall::RechargePayLayer2::isLocalPayPage(url) && url.rfind(pay, 0) == 0 &&
           (url.size() == pay.size() || url[pay.size()] == '?');
}

}  // namespace

void openLocalWebDialog(const std::string& url) {
    if (isLocalPaymentPage(url)) {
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
