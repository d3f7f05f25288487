#pragma once
// The in-app web view. We have no browser inside the client, so this widget
// is a stand-in: it records what it is asked (load, reload, stop, back,
// forward) and raises should-start, did-finish and did-fail when a test or
// the desktop backend drives it, keeping the page history the way a browser
// does. Only https addresses on the configured hosts are ever loaded.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine::ui {

class WebView : public Widget {
public:
    using ccWebViewCallback = std::function<void(WebView* sender, const std::string& url)>;
    using ShouldStartLoading = std::function<bool(WebView* sender, const std::string& url)>;

    static core::RefPtr<WebView> create();
    std::string getDescription() const override { return "WebView"; }

    // The hosts pages may come from, for every web view ("*.example.com" also
    // takes its sub-domains). Set by the app from its settings.
    static void setAllowedHosts(std::vector<std::string> hosts);
    static const std::vector<std::string>& getAllowedHosts();
    // https, no user part, and a host on the list.
    static bool isAllowedUrl(std::string_view url);

    void setScalesPageToFit(bool fit) { _scalesPageToFit = fit; }
    bool getScalesPageToFit() const { return _scalesPageToFit; }

    // An address that is not allowed is not loaded: it is logged and fails
    // (did-fail at the next frame) so the page's loading state ends.
    void loadURL(const std::string& url);
    void reload();
    void stopLoading();
    void goBack();
    void goForward();
    bool canGoBack() const { return _index > 0; }
    bool canGoForward() const { return _index + 1 < static_cast<int>(_history.size()); }

    void setOnShouldStartLoading(ShouldStartLoading callback) { _onShouldStart = std::move(callback); }
    void setOnDidFinishLoading(ccWebViewCallback callback) { _onDidFinish = std::move(callback); }
    void setOnDidFailLoading(ccWebViewCallback callback) { _onDidFail = std::move(callback); }

    // ---- driven by a test or the desktop backend ----
    // A page asks to start loading (the one asked for, or a link followed):
    // allowed only for an allowed address and when the handler agrees.
    bool driveShouldStart(const std::string& url);
    // The page that was started finished or failed loading.
    void driveDidFinish(const std::string& url);
    void driveDidFail(const std::string& url);

    // What was asked, one line each: "load <url>", "reload", "stop", "back", "forward".
    const std::vector<std::string>& calls() const { return _calls; }
    // The address being loaded ("" when none) and the page shown.
    const std::string& loadingUrl() const { return _loading; }
    std::string currentUrl() const { return _index >= 0 ? _history[static_cast<size_t>(_index)] : std::string(); }

private:
    bool _scalesPageToFit = false;
    std::vector<std::string> _calls;
    std::vector<std::string> _history;
    int _index = -1;
    std::string _loading;
    ShouldStartLoading _onShouldStart;
    ccWebViewCallback _onDidFinish, _onDidFail;
};

}  // namespace engine::ui
