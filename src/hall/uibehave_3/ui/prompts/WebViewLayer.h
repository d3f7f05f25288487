#pragma once
// The full-screen in-app browser with its button bar (close, back, forward,
// reload, stop, share). Pages load only from the engine's allowed https hosts
// and the local deployment's site; every other address is refused by the web
// view itself, which then shows that the page failed (close still works).
#include <functional>
#include <optional>
#include <string>

#include "core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/webview/WebView.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/mgrs/HallPopUpQueue.h"

namespace hall {

class WebViewLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/webview_layer.csb";
    // Not offered on Windows: screens that test it open the runtime's desktop web dialog.
    static constexpr bool _isSupportWin = false;
    static constexpr double kGlobalZOrder = 100;
    // The browser's own share texts (the time-out reads as a failure).
    static constexpr const char* kShareSuccess = "分享成功!";
    static constexpr const char* kShareFail = "分享失败！";
    static constexpr const char* kShareCancel = "分享取消！";

    static core::RefPtr<WebViewLayer> create() { return DialogBase::create<WebViewLayer>(); }

    // A page a dialog shows: on Windows in the runtime's desktop web dialog of
    // that type, elsewhere in a browser added to parent.
    static void openPage(engine::Node& parent, const std::string& url, int windowsDialogType);

    // Keeps the three values; loads the url when one is given.
    void loadURL(const std::optional<std::string>& url, const std::optional<std::string>& title = std::nullopt,
                 const std::optional<std::string>& text = std::nullopt);

    void onCloseBtnClick();
    void onShareBtnClick();
    void onLeftScene() override;

    // Set by the pop-up queue when it opens the browser as a queued pop-up.
    void setPopUpName(std::string name) { _popUpName = std::move(name); }

    engine::ui::WebView* webView() const { return _webView.get(); }

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override { onCloseBtnClick(); }

private:
    void onPageEnded();

    core::RefPtr<engine::ui::WebView> _webView;
    engine::ui::Button* _back = nullptr;
    engine::ui::Button* _forward = nullptr;
    engine::ui::Button* _reload = nullptr;
    engine::ui::Button* _stop = nullptr;
    engine::ui::Button* _share = nullptr;
    std::optional<std::string> _url, _title, _text;
    std::optional<std::string> _popUpName;
};

}  // namespace hall
