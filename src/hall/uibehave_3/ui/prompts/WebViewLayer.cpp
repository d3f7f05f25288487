/*
 * Shows a web page in a layer whose buttons follow the loading state of its web view. onCreate
 * builds the view and wires its callbacks, so loadURL can only follow it. The start of a load
 * swaps reload for stop; its end, good or bad, swaps them back and refreshes back and forward. The
 * address, title and text kept by loadURL are used again when the page is shared. Closing stops
 * the load and removes the layer, and leaving the scene reports a queued pop-up as closed.
 */
#include "hall/uibehave_3/ui/prompts/WebViewLayer.h"

#include <nlohmann/json.hpp>

#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Application.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/core/AppShare.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "engine/ui/Helper.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "runtime/AppDelegateBase.h"

namespace hall {

using engine::layout::seekWidget;

void WebViewLayer::openPage(engine::Node& parent, const std::string& url, int windowsDialogType) {
    // The Windows branch returns before a layer is made, so parent gains no child there.
    if (engine::Application::getInstance()->getTargetPlatform() == engine::Application::Platform::OS_WINDOWS) {
        runtime::theAppDelegateBase->openWebDlg(url, windowsDialogType);
        return;
    }
    auto web = create();
    web->loadURL(url);
    parent.addChild(web);
}

void WebViewLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    // The browser lies over everything; its bar's buttons and the page's own
    // nodes go with it, or the bar's panel would cover them.
    engine::ui::Helper::setGlobalZOrderOfTree(*root, kGlobalZOrder);

    auto* bar = seekWidget<engine::Node>(root.get(), "btns_panel");
    auto* page = seekWidget<engine::Node>(root.get(), "web_panel");
    seekWidget<engine::ui::Button>(bar, "close_btn")->addClickEventListener([this](core::Ref*) { onCloseBtnClick(); });
    _back = seekWidget<engine::ui::Button>(bar, "goback_btn");
    _forward = seekWidget<engine::ui::Button>(bar, "goforward_btn");
    _reload = seekWidget<engine::ui::Button>(bar, "reload_btn");
    _stop = seekWidget<engine::ui::Button>(bar, "stop_btn");
    _share = seekWidget<engine::ui::Button>(bar, "share_btn");

    _webView = engine::ui::WebView::create();
    const engine::Size area = page->getContentSize();
    _webView->setAnchorPoint({0.5, 0.5});
    _webView->setContentSize(area);
    // The view is anchored at its middle, so it goes to half the panel's size: in a panel of 1200
    // by 600 its centre lies at 600, 300 and it covers the panel exactly.
    _webView->setPosition(area.width / 2, area.height / 2);
    _webView->setScalesPageToFit(true);
    _webView->setGlobalZOrder(kGlobalZOrder);
    page->addChild(_webView);

    // Nothing has loaded yet, so there is no history to move through. Stop and reload take turns:
    // one is hidden whenever the other shows.
    _back->setEnabled(false);
    _forward->setEnabled(false);
    _stop->setVisible(false);
    _share->setVisible(false);
    _reload->setVisible(true);

    _back->addClickEventListener([this](core::Ref*) {
        // Asked again at the tap, because the button's enabled state is refreshed only when a page
        // ends.
        if (_webView->canGoBack()) _webView->goBack();
    });
    _forward->addClickEventListener([this](core::Ref*) {
        if (_webView->canGoForward()) _webView->goForward();
    });
    _reload->addClickEventListener([this](core::Ref*) { _webView->reload(); });
    _stop->addClickEventListener([this](core::Ref*) { _webView->stopLoading(); });
    _share->addClickEventListener([this](core::Ref*) { onShareBtnClick(); });

    // The web view itself refuses addresses off the allowed https hosts and
    // the local site; what it lets through starts loading.
    _webView->setOnShouldStartLoading([this](engine::ui::WebView*, const std::string&) {
        // The answer true lets the load go on; onPageEnded undoes this swap of buttons.
        _stop->setVisible(true);
        _reload->setVisible(false);
        return true;
    });
    _webView->setOnDidFinishLoading([this](engine::ui::WebView*, const std::string&) { onPageEnded(); });
    // A failed load ends in the same handler as a finished one, or the stop button would stay up
    // after a failure.
    _webView->setOnDidFailLoading([this](engine::ui::WebView*, const std::string&) { onPageEnded(); });
}

void WebViewLayer::onPageEnded() {
    _stop->setVisible(false);
    _reload->setVisible(true);
    _back->setEnabled(_webView->canGoBack());
    _forward->setEnabled(_webView->canGoForward());
}

void WebViewLayer::loadURL(const std::optional<std::string>& url, const std::optional<std::string>& title,
                           const std::optional<std::string>& text) {
    // All three values are replaced on each call, even without a url: a call that gives no title
    // drops the earlier one. With a missing or empty url the web view keeps what it shows.
    _url = url;
    _title = title;
    _text = text;
    if (url && !url->empty()) _webView->loadURL(*url);
}

void WebViewLayer::onCloseBtnClick() {
    // When beginClose refuses, the load is not stopped and the layer is not removed.
    if (!beginClose()) return;
    _webView->stopLoading();
    removeFromParent();
}

// Once its handlers are gone: the queue's next pop-up is not heard by this one.
void WebViewLayer::onLeftScene() {
    if (_popUpName) notifyPopUpClosed(*_popUpName);
}

void WebViewLayer::onShareBtnClick() {
    // A copy: the cached share information stays as shipped.
    core::Json info = theConfigMgr->getShareInfo();
    // Writing a text key into a JSON list, number or string throws, so anything but an object is
    // replaced by an empty one.
    if (!info.is_object()) info = core::Json::object();
    info["url"] = _url.value_or("");
    info.erase("titleUrl");
    info.erase("site");
    // Text and title replace the configured ones only when loadURL was given them; the url above
    // is always replaced, by empty text if none was kept.
    if (_text) info["text"] = *_text;
    if (_title) info["title"] = *_title;
    runtime::StrStrMap shared;
    // The share call takes text values only. A JSON string is passed without its quotes, other
    // values as their JSON text: 3 becomes "3" and true becomes "true".
    for (auto it = info.begin(); it != info.end(); ++it)
        shared[it.key()] = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
    // The callback captures nothing of this layer, so an answer that comes after the browser has
    // closed can still show its toast.
    AppShare::share(shared, [](int code, const std::string&) {
        switch (code) {
            case AppShare::kShareSuccess: ToastLayer::show(kShareSuccess); break;
            case AppShare::kShareFail: ToastLayer::show(kShareFail); break;
            case AppShare::kShareCancel: ToastLayer::show(kShareCancel); break;
            case AppShare::kShareTimeOut: ToastLayer::show(kShareFail); break;
            default: break;
        }
    });
}

}  // namespace hall
