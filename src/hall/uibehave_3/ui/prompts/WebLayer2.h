#pragma once
// The framed pop-up web view, opened by one static call, whose size may come
// from the page address itself (the query keys cx and cy). It waits behind a
// waiting indicator until the page has loaded. The web view exists on Android,
// iPhone and iPad, and on the desktop once its web view draws pages
// (engine::ui::WebView::loadsPages); elsewhere the frame and the indicator show.
#include <optional>
#include <string>

#include "core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/webview/WebView.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "runtime/WaitingLayer.h"

namespace hall {

class WebLayer2 : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/web_ui.csb";
    static constexpr int kZOrder = 1000;

    // The pop-up named `name`, sized, loading the url, on the running scene.
    static core::RefPtr<WebLayer2> show(const std::string& url, double width, double height, const std::string& name);
    static core::RefPtr<WebLayer2> create() { return DialogBase::create<WebLayer2>(); }

    // Loads where a web view exists (above); nothing otherwise or without a url.
    void loadURL(const std::optional<std::string>& url);
    void setWebSize(double width, double height);
    void onCloseBtnClick();
    void onLeftScene() override;

    // Set by the pop-up queue when it opens the pop-up as a queued one.
    void setPopUpName(std::string name) { _popUpName = std::move(name); }

    engine::Node* frame() const { return _frame; }
    engine::Node* pageArea() const { return _page; }
    engine::ui::WebView* webView() const { return _webView.get(); }
    runtime::WaitingLayer* waiting() const { return _waiting.get(); }

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override { onCloseBtnClick(); }

private:
    void placeWaitingAtScreenCorner();
    void onPageEnded();

    engine::Node* _root = nullptr;
    engine::Node* _frame = nullptr;
    engine::Node* _picture = nullptr;
    engine::Node* _page = nullptr;
    core::RefPtr<engine::ui::WebView> _webView;
    core::RefPtr<runtime::WaitingLayer> _waiting;
    std::optional<std::string> _popUpName;
};

}  // namespace hall
