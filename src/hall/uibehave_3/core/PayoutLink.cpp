#include "hall/uibehave_3/core/PayoutLink.h"

#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/webview/WebView.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/core/AppShare.h"
#include "runtime/StrStrMap.h"

namespace hall::payout {

std::string checkedLink(const std::string& link) {
    if (link.empty() || engine::ui::WebView::isAllowedUrl(link)) return link;
    GC_WARN("payout link refused: not https on an allowed host nor the local site");
    return "";
}

void shareLink(const std::string& link, std::function<void()> then) {
    // With no messaging app to share to (the desktop), the player opens the
    // payout link here, and its page pays the packet out.
    if (!AppShare::hasAppShare()) {
        if (auto* scene = engine::Director::getInstance()->getRunningScene()) screenServices().openWebView(*scene, link);
        if (then) then();
        return;
    }
    const runtime::StrStrMap info{{"site", kShareText},  {"text", kShareText}, {"title", kShareText}, {"titleUrl", link},
                                  {"siteUrl", link},     {"url", link},        {"imagePath", kShareImage}};
    AppShare::share(info, [then = std::move(then)](int, const std::string&) {
        if (then) then();
    });
}

}  // namespace hall::payout
