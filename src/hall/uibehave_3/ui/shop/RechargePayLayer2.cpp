/*
 * Creates a web-payment order for one product and opens the page that the server names. Creation
 * fills the list with the configured payment kinds; a tap posts the form built by orderForm, and
 * handleCreateOrder reads the reply, checks the address with isPayPage and hands it to the web
 * dialog. _payType carries the tapped kind from request to reply, and _isPaying keeps a second
 * request from replacing it meanwhile. The admitted local origin is shared by the whole process,
 * not kept per dialog.
 */
#include "hall/uibehave_3/ui/shop/RechargePayLayer2.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/webview/WebView.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoApiClient.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "hall/uibehave_3/ui/shop/PayScreens.h"
#include "hall/uibehave_3/ui/shop/RechargePayLayer.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/Myself.h"
#include "runtime/WaitingLayer.h"

namespace hall {

using engine::layout::seekWidget;

namespace {

// Made on first use and empty until admitLocalPayPages sets it; while it is empty isLocalPayPage
// refuses every address.
std::string& localOrigin() {
    static std::string origin;
    return origin;
}

std::string encode(const std::string& text) { return GameClientLibUtil().encodeUrl(text); }

}  // namespace

core::RefPtr<RechargePayLayer2> RechargePayLayer2::create(const core::Json& product) {
    return DialogBase::create<RechargePayLayer2>(std::nullopt, {core::Value(product)});
}

void RechargePayLayer2::admitLocalPayPages(std::string origin) { localOrigin() = std::move(origin); }

// A starts-with test on the origin plus a slash. The slash ends the host and port, so an origin on
// port 80 does not match the same host on port 8080. The origin must be given without a trailing
// slash, since one is added here. Blanks, line breaks, tabs, @ and backslashes are refused
// anywhere in the address, its query included.
bool RechargePayLayer2::isLocalPayPage(const std::string& url) {
    const std::string& local = localOrigin();
    return !local.empty() && url.rfind(local + "/", 0) == 0 && url.find_first_of(" \r\n\t@\\") == std::string::npos;
}

bool RechargePayLayer2::isPayPage(const std::string& url) {
    return engine::ui::WebView::isAllowedUrl(url) || isLocalPayPage(url);
}

// Text fields are encoded so that a & or = inside a value cannot start a new field: a raw key of
// a&b=c would be read as Key=a and b=c. The two ids are plain numbers and need no encoding.
std::string RechargePayLayer2::orderForm(int64_t userId, const std::string& key, const core::Json& product,
                                         int64_t appId, const std::string& channel, const std::string& kind) {
    return "Uid=" + std::to_string(userId) + "&Key=" + encode(key) +
           "&RechargeId=" + encode(core::jsonText(core::member(product, "id"))) + "&AppId=" + std::to_string(appId) +
           "&Channel=" + encode(channel) + "&Platform=" + encode(kind);
}

// The head with product and close button is built on any platform, but the buttons appear on the
// desktop build alone. Without a layout _bg stays null and the dialog is empty.
void RechargePayLayer2::onCreate(const core::Args& args) {
    _recharge = core::arg(args, 0).json();
    auto root = loadLayout(kLayout);
    if (!root || root->getChildrenCount() == 0) return;
    _bg = seekWidget<engine::Node>(root.get(), "bg_panel");
    closeOnTouchOutside(_bg);
    auto* list = buildPayHead(_bg, _recharge, [this] { onClose(); });
    if (!isDesktopBuild()) return;
    for (const core::Json& payment : theConfigMgr->getPaymentJson()) {
        // The kind names the picture's folder, travels as the form's Platform field and later
        // selects the web dialog's type. The listener copies it because this variable ends with
        // the loop step.
        const std::string kind = core::jsonText(core::member(payment, "name"));
        addChannelButton(list, "plugins/" + kind + "/btn_img.png", [this, kind] { createOrder(kind); });
    }
    narrowChannelList(list);
}

void RechargePayLayer2::onEnter() {
    DialogBase::onEnter();
    if (_bg) showEnterAnimation(_bg);
}

// Does nothing without a product or kind, or while an order request is under way.
void RechargePayLayer2::createOrder(const std::string& kind) {
    if (_recharge.is_null() || kind.empty() || _isPaying) return;
    runtime::WaitingLayer::show(true);
    _payType = kind;
    _isPaying = true;
    const std::string body = orderForm(runtime::theMyself->GetId(), runtime::theMyself->GetSessionKey(), _recharge,
                                       theConfigMgr->GetAppId(), theVexoAppHelper->getAppChannel(), kind);
    core::WeakRef<RechargePayLayer2> self(this);
    // The request can outlast the dialog, so the callback holds it weakly. If the dialog is gone,
    // the callback itself must take down the waiting cover, which would otherwise stay up.
    theVexoApiClient->postDataFromUrl(
        theConfigMgr->GetUrl(ConfigUrlIndex::CONFIG_URL_RECHARGE, true),
        [self](bool ok, const core::Value& data, engine::HttpRequest*) {
            if (auto layer = self.lock())
                layer->handleCreateOrder(ok, data.json());
            else
                runtime::WaitingLayer::show(false);
        },
        body);
}

// _isPaying covers the order request, not the payment on the page, so once the reply is here a new
// tap may create another order.
void RechargePayLayer2::handleCreateOrder(bool ok, const core::Json& reply) {
    runtime::WaitingLayer::show(false);
    _isPaying = false;
    const std::string failed(ClientString::STRING_FAILED_TO_GET_DATA);
    // IsSuccess must be the boolean true; the number 1 or the text "true" does not count as
    // success.
    if (ok && reply.is_object() && core::member(reply, "IsSuccess") == true) {
        const std::string url = core::jsonText(core::member(reply, "Url"));
        // A kind other than these two yields type 0 and ends in the failure toast, even when the
        // reply carries an address that isPayPage accepts.
        const int type = _payType == "Weixin"   ? ConfigWebDlgType::WUIWEBDLG_TYPE_RECHARGE_WEIXIN
                         : _payType == "Alipay" ? ConfigWebDlgType::WUIWEBDLG_TYPE_RECHARGE_ALIPAY
                                                : 0;
        if (!url.empty() && type && isPayPage(url)) {
            runtime::theAppDelegateBase->openWebDlg(url, type);
            return;
        }
        ToastLayer::show(failed);
        return;
    }
    // Reached when the request failed or the server refused the order: the server's own message is
    // preferred, with the general text as fallback.
    const std::string message = core::jsonText(core::member(reply, "Message"));
    ToastLayer::show(message.empty() ? failed : message);
}


// beginClose stops a repeated close; without a panel the dialog is removed with no animation.
void RechargePayLayer2::onClose() {
    if (!beginClose(false)) return;
    if (_bg)
        runCloseAnimationAndRemove(_bg);
    else
        removeFromParent();
}

}  // namespace hall
