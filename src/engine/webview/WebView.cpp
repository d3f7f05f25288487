/*
 * Takes a web address through a host check, a fetch and a layout into nodes inside a scroll view,
 * and keeps a browser-like history. With loading on, loadURL and followLink ask driveShouldStart,
 * which sets _loading; fetch then requests the page, onPageAnswer parses it, fetchPictures gathers
 * its pictures and showPage draws it once the last picture is accounted for. driveDidFinish and
 * driveDidFail end a load by clearing _loading and calling the app's handler. The host list, the
 * local site and the loading switch are shared by all views; requests, page and history belong to
 * one view. With loading off nothing reaches the network, and the drive methods are called from
 * outside.
 */
#include "engine/webview/WebView.h"

#include <algorithm>
#include <cctype>

#include "core/FrameInbox.h"
#include "core/Log.h"
#include "engine/image/Image.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/webview/WebPage.h"

namespace engine::ui {

namespace {

// A function-local static is built on first use, so the setters also work during another file's
// static initialisation.
std::vector<std::string>& allowedHosts() {
    static std::vector<std::string> hosts;
    return hosts;
}

std::string& localSite() {
    static std::string base;
    return base;
}

bool& loadingOn() {
    static bool on = false;
    return on;
}

// scheme://host[:port] of an address.
std::string originOf(std::string_view url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    return std::string(url.substr(0, url.find_first_of("/?#", scheme + 3)));
}

// What a log line may show of an address: no query, which can carry a
// session key, and the local site's base (it may carry the service's secret)
// only by name.
std::string withoutQuery(std::string_view url) {
    std::string_view shown = url.substr(0, url.find_first_of("?#"));
    const std::string& site = localSite();
    if (!site.empty() && shown.substr(0, site.size()) == site) return "<local site>" + std::string(shown.substr(site.size()));
    return std::string(shown);
}

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char above 127 may have, hence the
    // cast to unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The host of an https address; "" when it is no plain https address.
std::string httpsHost(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size() || lower(url.substr(0, scheme.size())) != scheme) return {};
    std::string_view rest = url.substr(scheme.size());
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // "https://good.host@evil.host/" names evil.host.
    if (authority.find('@') != std::string_view::npos || authority.find('\\') != std::string_view::npos) return {};
    std::string_view host = authority.substr(0, authority.find(':'));
    if (url.find_first_of(" \r\n\t") != std::string_view::npos) return {};
    return lower(host);
}

}  // namespace

core::RefPtr<WebView> WebView::create() { return core::make<WebView>(); }

WebView::WebView() {
    auto scroll = ScrollView::create();
    scroll->setDirection(ScrollView::Direction::VERTICAL);
    scroll->setClippingEnabled(true);
    scroll->setBounceEnabled(false);
    scroll->setName("web_page");
    // _scroll holds no reference of its own; being a child of this view is what keeps the scroll
    // view alive after the local reference goes.
    _scroll = scroll.get();
    addChild(scroll);
}

WebView::~WebView() { cancel(); }

void WebView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    if (!_scroll) return;
    _scroll->setContentSize(size);
    // A resize does not lay the page out again. The inner height only grows to the view's height
    // and never shrinks, so a page taller than the view can still be scrolled to its end.
    Size inner = _scroll->getInnerContainerSize();
    _scroll->setInnerContainerSize({size.width, std::max(inner.height, size.height)});
}

void WebView::setLocalSite(std::string base) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    localSite() = std::move(base);
}

const std::string& WebView::getLocalSite() { return localSite(); }

void WebView::setLoadsPages(bool on) { loadingOn() = on; }

bool WebView::loadsPages() { return loadingOn(); }

void WebView::setAllowedHosts(std::vector<std::string> hosts) {
    // isAllowedUrl compares with the lower-cased host from httpsHost, so an entry with capitals
    // would never match.
    for (auto& h : hosts) h = lower(h);
    allowedHosts() = std::move(hosts);
}

const std::vector<std::string>& WebView::getAllowedHosts() { return allowedHosts(); }

bool WebView::isAllowedUrl(std::string_view url) {
    const std::string& site = localSite();
    if (!site.empty() && url.size() > site.size() && url.substr(0, site.size()) == site &&
        std::string_view("/?").find(url[site.size()]) != std::string_view::npos &&
        url.find_first_of(" \r\n\t\\") == std::string_view::npos)
        return true;
    std::string host = httpsHost(url);
    if (host.empty()) return false;
    for (const auto& allowed : allowedHosts()) {
        if (host == allowed) return true;
        if (allowed.rfind("*.", 0) == 0) {
            // The suffix keeps its dot, so "*.example.com" takes "a.example.com" but neither
            // "badexample.com" nor "example.com" itself; the bare host needs its own entry.
            std::string_view suffix = std::string_view(allowed).substr(1);  // ".example.com"
            if (host.size() > suffix.size() && host.compare(host.size() - suffix.size(), suffix.size(), suffix) == 0)
                return true;
        }
    }
    return false;
}

void WebView::loadURL(const std::string& url) {
    _calls.push_back("load " + url);
    if (!isAllowedUrl(url)) {
        GC_WARN("WebView: refused to load {}", withoutQuery(url));
        failLater(url);
        return;
    }
    if (!loadsPages()) {
        // With loading off the should-start handler is not asked here; only the address is noted,
        // and whoever drives the view raises the events.
        _loading = url;
        return;
    }
    if (driveShouldStart(url)) fetch(url);
}

void WebView::reload() {
    _calls.push_back("reload");
    if (_index < 0) return;
    _loading = _history[static_cast<size_t>(_index)];
    fetch(_loading);
}

void WebView::stopLoading() {
    _calls.push_back("stop");
    cancel();
    _loading.clear();
}

void WebView::goBack() {
    _calls.push_back("back");
    if (!canGoBack()) return;
    // The index moves before the page is fetched, so driveDidFinish finds currentUrl() equal to
    // the address and leaves the entries ahead in place for goForward. The should-start handler is
    // not asked for moves in the history.
    --_index;
    _loading = _history[static_cast<size_t>(_index)];
    fetch(_loading);
}

void WebView::goForward() {
    _calls.push_back("forward");
    if (!canGoForward()) return;
    ++_index;
    _loading = _history[static_cast<size_t>(_index)];
    fetch(_loading);
}

bool WebView::driveShouldStart(const std::string& url) {
    if (!isAllowedUrl(url)) {
        GC_WARN("WebView: refused to open {}", withoutQuery(url));
        return false;
    }
    // The handler is asked only about allowed addresses. When it declines, _loading stays as it
    // was and no did-fail is raised.
    if (_onShouldStart && !_onShouldStart(this, url)) return false;
    _loading = url;
    return true;
}

void WebView::driveDidFinish(const std::string& url) {
    core::RefPtr<WebView> keep(this);  // a handler may close the dialog holding us
    _loading.clear();
    if (currentUrl() != url) {
        // A new page: what lay ahead of the current page is gone.
        _history.resize(static_cast<size_t>(_index + 1));
        // With history [A, B, C] at index 0, finishing D cuts the list to [A], then gives [A, D]
        // at index 1. On the first page _index is -1, so the resize is to 0. Finishing the current
        // address again, as after reload, adds nothing.
        _history.push_back(url);
        _index = static_cast<int>(_history.size()) - 1;
    }
    if (_onDidFinish) _onDidFinish(this, url);
}

void WebView::driveDidFail(const std::string& url) {
    core::RefPtr<WebView> keep(this);
    _loading.clear();
    showFailure();
    if (_onDidFail) _onDidFail(this, url);
}

// ---- fetching and drawing ----

void WebView::failLater(const std::string& url) {
    // The post outlives this call, so it holds the view weakly and its own copy of the address; a
    // view destroyed meanwhile is skipped.
    core::WeakRef<WebView> self(this);
    core::theFrameInbox().post([self, url] {
        if (auto view = self.lock()) view->driveDidFail(url);
    });
}

// Leaves _loading alone: reload, goBack and goForward pass _loading itself to fetch by reference,
// and fetch calls this first, so clearing it here would empty the address about to be opened.
// stopLoading clears it separately.
void WebView::cancel() {
    // An answer that still comes finds its request gone and is dropped.
    if (auto request = std::move(_request)) {
        request->unregisterHandler();
        request->abort();
    }
    for (auto& picture : _pictureRequests) {
        picture->unregisterHandler();
        picture->abort();
    }
    _pictureRequests.clear();
    _picturesLeft = 0;
}

void WebView::fetch(const std::string& url) {
    if (!loadsPages()) return;
    cancel();
    // Only the parsed page is dropped; the nodes already drawn stay on screen until placeContent
    // replaces them.
    _page.reset();
    auto request = core::make<HttpRequest>();
    if (!request->open("GET", url)) {
        GC_WARN("WebView: cannot fetch {}", withoutQuery(url));
        failLater(url);
        return;
    }
    request->setResponseType(HttpRequest::ResponseType::Text);
    request->setTimeout(kPageTimeout);
    core::WeakRef<WebView> self(this);
    request->registerHandler([self, url](HttpRequest& answer) {
        if (auto view = self.lock()) view->onPageAnswer(url, answer);
    });
    _request = request;
    request->send();
}

void WebView::onPageAnswer(const std::string& url, HttpRequest& answer) {
    _request = nullptr;
    if (url != _loading) return;  // a page asked for before the one being loaded
    const std::string& body = answer.getResponseText();
    if (answer.getReadyState() != HttpRequest::DONE || answer.getStatus() != 200 || body.size() > kMaxPageBytes) {
        GC_WARN("WebView: {} answered {} ({} bytes)", withoutQuery(url), answer.getStatus(), body.size());
        driveDidFail(url);
        return;
    }
    _page = std::make_unique<WebPage>(body, url);
    fetchPictures(url);
}

void WebView::fetchPictures(const std::string& url) {
    const std::string origin = originOf(url);
    std::vector<std::string> wanted;
    for (const auto& picture : _page->pictures())
        if (originOf(picture) == origin && wanted.size() < kMaxPictures) wanted.push_back(picture);
    // Counts pictures still owed, set in full before the first request goes out. With three
    // wanted, one that open refuses and one answered with 404, it runs 3, 2, 1, and the last
    // answer brings it to 0 and draws the page. A failed picture therefore counts down like a good
    // one and cannot hold the page back.
    _picturesLeft = wanted.size();
    if (wanted.empty()) {
        showPage(url);
        return;
    }
    core::WeakRef<WebView> self(this);
    for (const auto& picture : wanted) {
        auto request = core::make<HttpRequest>();
        if (!request->open("GET", picture)) {
            --_picturesLeft;
            continue;
        }
        request->setResponseType(HttpRequest::ResponseType::Text);
        request->setTimeout(kPageTimeout);
        request->registerHandler([self, url, picture](HttpRequest& answer) {
            auto view = self.lock();
            if (!view || !view->_page || view->_picturesLeft == 0) return;
            const std::string& bytes = answer.getResponseText();
            if (answer.getStatus() == 200 && bytes.size() <= kMaxPageBytes)
                view->_page->setPicture(picture, Image::decodePNG(std::string_view(bytes)));
            if (--view->_picturesLeft == 0) {
                view->_pictureRequests.clear();
                view->showPage(url);
            }
        });
        _pictureRequests.push_back(request);
        request->send();
    }
    // When open refused every picture no handler will ever run, so the page is shown from here.
    if (_picturesLeft == 0) showPage(url);
}

void WebView::showPage(const std::string& url) {
    const Size area = getContentSize();
    placeContent(_page->draw(area.width, area.height, [this](const std::string& link) { followLink(link); }));
    _title = _page->title();
    _text = _page->text();
    GC_LOG("WebView: shows {} \"{}\"", withoutQuery(url), _title);
    // Comes last: the handler can already read the new title and text, and it may start another
    // load, which resets _page.
    driveDidFinish(url);
}

void WebView::showFailure() {
    auto line = Text::create(kLoadFailedText, "", 26);
    line->setTextColor({230, 230, 230, 255});
    line->setName("web_error");
    const Size area = getContentSize();
    auto content = core::make<Node>();
    content->setContentSize(area);
    line->setAnchorPoint({0.5, 0.5});
    line->setPosition(area.width / 2, area.height / 2);
    content->addChild(line);
    placeContent(content);
    _title.clear();
    _text = kLoadFailedText;
}

void WebView::placeContent(core::RefPtr<Node> content) {
    if (!_scroll) return;
    _scroll->removeAllChildren();
    const Size area = getContentSize();
    const Size page = content->getContentSize();
    // The page's origin is its bottom-left corner, so at (0, 0) it fills an inner container of its
    // own height: a 1500-high page in a 600-high view gives 1500. This size must be set before
    // jumpToTop, which depends on it.
    _scroll->setInnerContainerSize({area.width, std::max(area.height, page.height)});
    content->setPosition(0, 0);
    _scroll->addChild(content);
    _scroll->jumpToTop();
    ui::Helper::setGlobalZOrderOfTree(*_scroll, getGlobalZOrder());
}

void WebView::followLink(const std::string& url) {
    // Unlike loadURL, a refused link is not recorded in the calls and does not fail; the current
    // page simply stays.
    if (driveShouldStart(url)) fetch(url);
}

}  // namespace engine::ui
