#pragma once
// The in-app web view. It records what it is asked (load, reload, stop, back,
// forward), keeps the page history the way a browser does and raises
// should-start, did-finish and did-fail. Once the app turns page loading on
// (setLoadsPages), it fetches each page itself and draws it (WebPage, laid out
// by litehtml) in a scroll view of its size, with the page's pictures of the
// same origin; a tap on a link asks should-start and opens it. With loading
// off (the screen tests), nothing is fetched and a test drives the events.
// A page that fails shows a line of text saying so, never an empty view.
// Only https addresses on the configured hosts, and the local deployment's own
// site, are ever loaded.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class ScrollView;
class Text;
class WebPage;

class WebView : public Widget {
public:
    // Shown in the page's place when it cannot be shown.
    static constexpr const char* kLoadFailedText = "页面加载失败，请稍后再试";
    static constexpr double kPageTimeout = 10;
    // Pages and pictures larger than this are not shown.
    static constexpr size_t kMaxPageBytes = 512 * 1024;
    static constexpr size_t kMaxPictures = 16;

    using ccWebViewCallback = std::function<void(WebView* sender, const std::string& url)>;
    using ShouldStartLoading = std::function<bool(WebView* sender, const std::string& url)>;

    static core::RefPtr<WebView> create();
    std::string getDescription() const override { return "WebView"; }

    // The hosts pages may come from, for every web view ("*.example.com" also
    // takes its sub-domains). Set by the app from its settings.
    static void setAllowedHosts(std::vector<std::string> hosts);
    static const std::vector<std::string>& getAllowedHosts();
    // The local deployment's own site ("http://127.0.0.1:<port>", with the
    // service's first path segment when it has one; "" for none): plain http
    // is taken only for addresses under it.
    static void setLocalSite(std::string base);
    static const std::string& getLocalSite();
    // https, no user part, and a host on the list; or an address under the local site.
    static bool isAllowedUrl(std::string_view url);
    // On: every web view fetches and draws its pages (the app); off: pages are
    // only recorded, for a test to drive (the default).
    static void setLoadsPages(bool on);
    static bool loadsPages();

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
    // The page drawn: its title and its text, one line a drawn line ("" before one is).
    const std::string& pageTitle() const { return _title; }
    const std::string& pageText() const { return _text; }

    WebView();
    ~WebView() override;
    void setContentSize(const Size& size) override;

private:
    void fetch(const std::string& url);
    void onPageAnswer(const std::string& url, HttpRequest& answer);
    void fetchPictures(const std::string& url);
    void showPage(const std::string& url);
    void showFailure();
    void followLink(const std::string& url);
    void cancel();
    // A refused or unreachable address fails at the next frame, as a page
    // that could not load does.
    void failLater(const std::string& url);
    void placeContent(core::RefPtr<Node> content);

    ScrollView* _scroll = nullptr;
    std::unique_ptr<WebPage> _page;
    core::RefPtr<HttpRequest> _request;
    std::vector<core::RefPtr<HttpRequest>> _pictureRequests;
    size_t _picturesLeft = 0;
    std::string _title, _text;

    bool _scalesPageToFit = false;
    std::vector<std::string> _calls;
    std::vector<std::string> _history;
    int _index = -1;
    std::string _loading;
    ShouldStartLoading _onShouldStart;
    ccWebViewCallback _onDidFinish, _onDidFail;
};

}  // namespace engine::ui
