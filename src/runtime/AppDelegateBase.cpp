#include "runtime/AppDelegateBase.h"

#include <algorithm>

#include "core/FrameInbox.h"
#include "core/Log.h"
#include "core/Text.h"
#include "runtime/Myself.h"

namespace runtime {

AppDelegateBase* theAppDelegateBase = nullptr;

namespace {

std::string percentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool isPlainName(const std::string& s) {
    return !s.empty() && s.size() <= 128 &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

}  // namespace

void AppDelegateBase::addConnection(Signal signal, std::string name, ScriptHandler handler) {
    removeConnection(name);
    if (handler) _connections.push_back(Connection{signal, std::move(name), std::move(handler)});
}

void AppDelegateBase::removeConnection(const std::string& name) {
    std::erase_if(_connections, [&](const Connection& c) { return c.name == name; });
}

bool AppDelegateBase::hasConnection(const std::string& name) const {
    return std::any_of(_connections.begin(), _connections.end(), [&](const Connection& c) { return c.name == name; });
}

void AppDelegateBase::raise(Signal signal, core::Args args) {
    core::WeakRef<AppDelegateBase> self(this);
    core::theFrameInbox().post([self, signal, args = std::move(args)] {
        if (auto d = self.lock()) d->dispatch(signal, args);
    });
}

void AppDelegateBase::dispatch(Signal signal, const core::Args& args) {
    // Handlers may add or remove connections; walk a copy of those present now.
    std::vector<ScriptHandler> handlers;
    for (const auto& c : _connections)
        if (c.signal == signal) handlers.push_back(c.handler);
    for (auto& h : handlers) h(args);
}

void AppDelegateBase::openWebDlg(const std::string& url, int type) {
    if (!_hasWebDlg) {
        GC_WARN("openWebDlg: no web dialog on this platform");
        return;
    }
    _link->send(this, "openWebDlg", {url, type});
}

std::string AppDelegateBase::loadFace(int64_t customFaceId, int64_t faceId) const {
    if (customFaceId) {
        auto it = _customFaces.find(customFaceId);
        if (it != _customFaces.end()) return it->second;
    }
    return _faceFolder + "face_" + std::to_string(faceId) + ".png";
}

bool AppDelegateBase::isItemEquiped(int64_t itemId, int64_t slot) const {
    auto it = _equipped.find(slot);
    return it != _equipped.end() && it->second == itemId;
}

bool AppDelegateBase::copyToClipboard(const std::string& text) {
    _clipboard = text;
    return true;
}

std::string AppDelegateBase::replaceUrl(const std::string& url) const {
    std::string out = url;
    out =
        core::replaceAll(std::move(out), "$UserId$", theMyself ? std::to_string(theMyself->GetId()) : std::string("0"));
    out = core::replaceAll(std::move(out), "$SessionKey$",
                           theMyself ? percentEncode(theMyself->GetSessionKey()) : std::string());
    return out;
}

void AppDelegateBase::loadGameReplay(int64_t gameId, const std::string& saveId) {
    if (!isPlainName(saveId)) {
        GC_WARN("loadGameReplay: save id is not a plain name, refused");
        raise(Signal::GameReplayDownloaded, {std::string()});
        return;
    }
    _link->send(this, "loadGameReplay", {gameId, saveId});
}

}  // namespace runtime
