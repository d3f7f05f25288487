/*
 * Finds the ways to pay on this device and, on desktop, places a recharge order with the server.
 * read gives the channels, from configuration on Windows and from the payment plug-ins elsewhere,
 * and fitList sizes a list view to one or two buttons. payOnDesktop posts the order and handles
 * the reply in one closure: an accepted link opens a web dialog, and other outcomes show a toast
 * or, depending on the caller's rules, nothing.
 */
#include "marlinor/Common/PayChannels.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/FrameInbox.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/ListView.h"
#include "engine/webview/WebView.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoApiClient.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "marlinor/Common/GameEvents.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/ChannelPlugins.h"
#include "runtime/Myself.h"

namespace marlinor::PayChannels {

namespace {

std::string encoded(const std::string& text) { return hall::theGameClientLibUtil->encodeUrl(text); }

}  // namespace

bool isDesktopBuild() {
    auto* app = engine::Application::getInstance();
    return app && app->getTargetPlatform() == engine::Application::Platform::OS_WINDOWS;
}

std::vector<Channel> read() {
    std::vector<Channel> channels;
    if (isDesktopBuild()) {
        const core::Json payments = hall::theConfigMgr->getPaymentJson();
        // Desktop channels carry a name only; their plug-in pointer is null and must not be used.
        if (payments.is_array())
            for (const auto& p : payments) channels.push_back({core::jsonText(core::member(p, "name")), nullptr});
    } else {
        auto* pay = hall::thePayEventMgr;
        // The manager fills its plug-in list in place; one load is asked for at most.
        if (pay->getIAPCount() == 0) pay->loadIAPPlugins();
        const auto& plugins = pay->getIAPPlugins();
        // A negative count is raised to 0 before the cast, because -1 as size_t would be a huge
        // number. The loop also stops at the real list size and skips empty slots, so count and
        // list need not agree.
        const size_t count = static_cast<size_t>(std::max<int64_t>(pay->getIAPCount(), 0));
        for (size_t i = 0; i < count && i < plugins.size(); ++i)
            if (plugins[i]) channels.push_back({plugins[i]->getPluginName(), plugins[i]});
    }
    if (channels.empty()) GameEvents::triggerEventShowTipEvent(kNoPayMethodTip);
    return channels;
}

void fitList(engine::ui::ListView* list, size_t buttons) {
    if (!list || !list->getItemModel() || (buttons != 1 && buttons != 2)) return;
    const double itemWidth = list->getItemModel()->getContentSize().width;
    // With items 200 wide and a margin of 20, two buttons give 200 * 2 + 20 * 1 = 420 and one
    // gives 200.
    const double width =
        itemWidth * static_cast<double>(buttons) + list->getItemsMargin() * static_cast<double>(buttons - 1);
    list->setContentSize({width, list->getContentSize().height});
}

void payOnDesktop(int64_t rechargeId, const std::string& channel, DesktopRules rules) {
    const std::string url = hall::theConfigMgr->GetUrl(hall::ConfigUrlIndex::CONFIG_URL_RECHARGE, true);
    const std::string uid = std::to_string(runtime::theMyself->GetId());
    const std::string appId = std::to_string(hall::theConfigMgr->GetAppId());
    const std::string appChannel = hall::theVexoAppHelper->getAppChannel();
    // Each value is encoded, since a bare & or = inside it would break up the form fields.
    const std::string body = "Uid=" + encoded(uid) + "&RechargeId=" + encoded(std::to_string(rechargeId)) +
                             "&AppId=" + encoded(appId) + "&Channel=" + encoded(appChannel) +
                             "&Platform=" + encoded(channel);
    // Captures copies because the reply can arrive after payOnDesktop has returned.
    auto done = [channel, rules](bool ok, const core::Value& reply, engine::HttpRequest*) {
        const core::Json& json = reply.json();
        const core::Json& address = core::member(json, "Url");
        // Needs a JSON true; the text "true" or the number 1 does not pass.
        if (ok && core::member(json, "IsSuccess") == true && address.is_string() &&
            !address.get<std::string>().empty()) {
            const std::string link = address.get<std::string>();
            const bool weixin = channel == "Weixin", alipay = channel == "Alipay";
            // A good link for any other channel ends silently here, unless the rules make it a
            // failure and it falls through to the toast.
            if (!weixin && !alipay && !rules.otherChannelFails) return;
            if ((weixin || alipay) && engine::ui::WebView::isAllowedUrl(link)) {
                runtime::theAppDelegateBase->openWebDlg(
                    link, weixin ? hall::ConfigWebDlgType::WUIWEBDLG_TYPE_RECHARGE_WEIXIN
                                 : hall::ConfigWebDlgType::WUIWEBDLG_TYPE_RECHARGE_ALIPAY);
                return;
            }
            if (weixin || alipay) GC_WARN("pay: the recharge page is not https on an allowed host; not opened");
        }
        // Reached by failed orders and by links refused above. The reply's own message is shown
        // only when the rules allow it and it is not empty.
        const core::Json& message = core::member(json, "Message");
        hall::screenServices().toast(rules.toastsReplyMessage && message.is_string() && !message.get<std::string>().empty()
                                         ? message.get<std::string>()
                                         : std::string(hall::ClientString::STRING_FAILED_TO_GET_DATA));
    };
    if (url.empty()) {
        GC_ERROR("pay: no recharge address or web transport, the desktop order is not sent");
        // Uses the same closure as a real reply, with ok false, so this failure also ends in a
        // toast. The closure ignores its request argument, so null will do.
        core::theFrameInbox().post([done] { done(false, core::Value(), nullptr); });
        return;
    }
    hall::theVexoApiClient->postDataFromUrl(url, done, body);
}

}  // namespace marlinor::PayChannels
