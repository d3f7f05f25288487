/*
 * Shows a web page inside a framed dialog, with a waiting indicator over it until the page ends
 * loading. The static show names the layer, settles the frame's size, starts loading and only then
 * adds the layer to the running scene. The web view is made on the first load and takes its place
 * and size from a panel in the layout, so sizing has to come before loading. Finished and failed
 * loads share one handler.
 */
#include "hall/uibehave_3/ui/prompts/WebLayer2.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutComponent.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/ui/prompts/WebViewLayer.h"

namespace hall {

using engine::layout::seekWidget;

namespace {

// The phones' own web view, or the desktop's once it draws pages.
bool phoneWithWebView() {
    using P = engine::Application::Platform;
    auto p = engine::Application::getInstance()->getTargetPlatform();
    return p == P::OS_ANDROID || p == P::OS_IPHONE || p == P::OS_IPAD || engine::ui::WebView::loadsPages();
}

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

}  // namespace

void WebLayer2::onCreate(const core::Args&) {
    auto root = engine::layout::LayoutLoader::createNode(kLayout);
    root->setContentSize(winSize());
    addChild(root);
    _root = root.get();
    _frame = seekWidget<engine::Node>(_root, "bg_panel");
    _picture = seekWidget<engine::Node>(_frame, "bg_img");
    _page = seekWidget<engine::Node>(_picture, "web_bg");
    auto* close = seekWidget<engine::ui::Button>(_frame, "close_btn");
    close->setLocalZOrder(100);
    close->addClickEventListener([this](core::Ref*) { onCloseBtnClick(); });

    engine::Size frame = _frame->getContentSize();
    const engine::Size win = winSize();
    // The frame never exceeds the window: a 1200 x 800 frame in a 1000 x 900 window becomes 1000 x
    // 800.
    _frame->setContentSize({std::min(frame.width, win.width), std::min(frame.height, win.height)});
    engine::ui::Helper::doLayout(_root);

    _waiting = runtime::WaitingLayer::create();
    // The order of 10 keeps the indicator above the web view, which joins the same parent without
    // an order of its own.
    _picture->addChild(_waiting, 10);
    placeWaitingAtScreenCorner();
}

void WebLayer2::placeWaitingAtScreenCorner() {
    if (!_waiting || !_picture) return;
    _waiting->setIgnoreAnchorPointForPosition(false);
    _waiting->setAnchorPoint({0, 0});
    // The window's lower left corner is converted into the picture's coordinates, so this must be
    // repeated whenever the layout moves the picture.
    _waiting->setPosition(_picture->convertToNodeSpace({0, 0}));
}

core::RefPtr<WebLayer2> WebLayer2::show(const std::string& url, double width, double height, const std::string& name) {
    auto layer = create();
    layer->setName(name);
    const size_t cx = url.find("cx=");
    const size_t cy = url.find("cy=");
    if (cx != std::string::npos && cy != std::string::npos) {
        GameClientLibUtil util;
        // Parsing starts at whichever key comes first: an address ending in "cx=600&cy=400" gives
        // 600 and 400. These count only when the caller gave neither size.
        KeyValueTable query = (*theGameClientLibUtil).parseKeyValueString(url.substr(std::min(cx, cy)));
        if (width <= 0 && height <= 0) {
            width = core::Value(query["cx"]).number().value_or(0);
            height = core::Value(query["cy"]).number().value_or(0);
        }
        layer->setWebSize(width, height);
    }
    layer->loadURL(url);
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(layer, kZOrder);
    return layer;
}

void WebLayer2::setWebSize(double width, double height) {
    if (width <= 0 || height <= 0 || !_frame || !_page) return;
    const engine::Size area = _page->getContentSize();
    if (width == area.width && height == area.height) return;
    const engine::Size frame = _frame->getContentSize();
    // The border round the page area is kept. With a 900 x 700 frame round an 800 x 560 area the
    // margins are 100 and 140, so a 600 x 400 page gets a 700 x 540 frame.
    const double marginW = frame.width - area.width;
    const double marginH = frame.height - area.height;
    const engine::Size win = winSize();
    // A request that would reach the window in both directions leaves the frame alone; one too
    // large in a single direction is cut to the window there.
    if (width + marginW >= win.width && height + marginH >= win.height) return;
    _frame->setContentSize({std::min(win.width, width + marginW), std::min(win.height, height + marginH)});
    engine::ui::Helper::doLayout(_frame);
    placeWaitingAtScreenCorner();
}

void WebLayer2::loadURL(const std::optional<std::string>& url) {
    if (!url || url->empty() || !phoneWithWebView()) return;
    // Later loads reuse the same web view, so its handlers are set only once.
    if (!_webView) {
        _webView = engine::ui::WebView::create();
        _webView->setAnchorPoint(_page->getAnchorPoint());
        _webView->setPosition(_page->getPosition());
        _webView->setContentSize(_page->getContentSize());
        auto* source = dynamic_cast<engine::ui::LayoutComponent*>(_page->getComponent(engine::ui::LayoutComponent::kName));
        // The panel's layout rules are copied as well as its present position and size, when it
        // has any.
        if (source) {
            GameClientLibUtil util;
            (*theGameClientLibUtil)
                .copyLayoutComponent(engine::ui::LayoutComponent::bindLayoutComponent(_webView.get()), source);
        }
        _webView->setScalesPageToFit(true);
        // Hidden until the load ends, so the indicator is not shown over a half-drawn page.
        _webView->setVisible(false);
        // Addresses off the allowed https hosts are refused by the web view itself.
        _webView->setOnShouldStartLoading([](engine::ui::WebView*, const std::string&) { return true; });
        _webView->setOnDidFinishLoading([this](engine::ui::WebView*, const std::string&) { onPageEnded(); });
        _webView->setOnDidFailLoading([this](engine::ui::WebView*, const std::string&) { onPageEnded(); });
        _picture->addChild(_webView);
    }
    _webView->loadURL(*url);
}

// A failed page is revealed too, which keeps the indicator from staying for good. Further loads
// find it already null and only make the view visible.
void WebLayer2::onPageEnded() {
    if (_waiting) {
        _waiting->removeFromParent();
        _waiting = nullptr;
    }
    if (_webView) _webView->setVisible(true);
}

void WebLayer2::onCloseBtnClick() {
    // The close button may be clicked again while closing; only the first click gets past this.
    if (!beginClose(false)) return;
    if (_waiting) {
        _waiting->removeFromParent();
        _waiting = nullptr;
    }
    if (_webView && phoneWithWebView()) _webView->stopLoading();
    removeFromParent();
}

// Once its handlers are gone: the queue's next pop-up is not heard by this one.
void WebLayer2::onLeftScene() {
    // Only a layer that was given a pop-up name reports back to the queue.
    if (_popUpName) notifyPopUpClosed(*_popUpName);
}

}  // namespace hall
