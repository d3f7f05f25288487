#include "engine/webview/WebView.h"

#include <algorithm>
#include <cctype>

#include "core/FrameInbox.h"
#include "core/Log.h"

namespace engine::ui {

namespace {

std::vector<std::string>& allowedHosts() {
    static std::vector<std::string> hosts;
    return hosts;
}

std::string lower(std::string_view s) {
    std::string out(s);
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

void WebView::setAllowedHosts(std::vector<std::string> hosts) {
    for (auto& h : hosts) h = lower(h);
    allowedHosts() = std::move(hosts);
}

const std::vector<std::string>& WebView::getAllowedHosts() { return allowedHosts(); }

bool WebView::isAllowedUrl(std::string_view url) {
    std::string host = httpsHost(url);
    if (host.empty()) return false;
    for (const auto& allowed : allowedHosts()) {
        if (host == allowed) return true;
        if (allowed.rfind("*.", 0) == 0) {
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
        GC_WARN("WebView: refused to load {}", url);
        core::WeakRef<WebView> self(this);
        core::theFrameInbox().post([self, url] {
            if (auto view = self.lock()) view->driveDidFail(url);
        });
        return;
    }
    _loading = url;
}

void WebView::reload() {
    _calls.push_back("reload");
    if (_index >= 0) _loading = _history[static_cast<size_t>(_index)];
}

void WebView::stopLoading() {
    _calls.push_back("stop");
    _loading.clear();
}

void WebView::goBack() {
    _calls.push_back("back");
    if (!canGoBack()) return;
    --_index;
    _loading = _history[static_cast<size_t>(_index)];
}

void WebView::goForward() {
    _calls.push_back("forward");
    if (!canGoForward()) return;
    ++_index;
    _loading = _history[static_cast<size_t>(_index)];
}

bool WebView::driveShouldStart(const std::string& url) {
    if (!isAllowedUrl(url)) {
        GC_WARN("WebView: refused to open {}", url);
        return false;
    }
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
        _history.push_back(url);
        _index = static_cast<int>(_history.size()) - 1;
    }
    if (_onDidFinish) _onDidFinish(this, url);
}

void WebView::driveDidFail(const std::string& url) {
    core::RefPtr<WebView> keep(this);
    _loading.clear();
    if (_onDidFail) _onDidFail(this, url);
}

}  // namespace engine::ui
