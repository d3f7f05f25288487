#include "app/LocalWebDialog.h"

#include <string_view>

#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/Scene.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/ui/shop/RechargePayLayer2.h"

namespace app {

namespace {

// The local mall's payment page: the desktop pays it unseen, as a pay
// plug-in would. Every other page of the deployment is shown.
bool isLocalPaymentPage(const std::string& url) {
    constexpr std::string_view pay = "/recharge/pay";
    const std::string_view path = std::string_view(url).substr(0, url.find_first_of("?#"));
    return hall::RechargePayLayer2::isLocalPayPage(url) && path.size() > pay.size() &&
           path.substr(path.size() - pay.size()) == pay;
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
