#pragma once
// The app delegate: device and app identity, the platform's web dialogs,
// faces, clipboard, QR images, and the app's life-cycle callbacks, each set
// under a connection name and dropped by that name.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "runtime/EventSource.h"
#include "runtime/QRImage.h"
#include "runtime/RuntimeLink.h"

namespace runtime {

class AppDelegateBase : public core::Ref {
public:
    enum class Signal {
        AppWillClose,
        CustomFaceDownloaded,    // (face id)
        AppDidEnterBackground,
        AppWillEnterForeground,
        GameReplayDownloaded,    // (file path, "" on failure)
        AppReset,
    };
    enum NetworkStatus : int { NETWORK_NONE = 0, NETWORK_WIFI = 1, NETWORK_MOBILE = 2 };

    explicit AppDelegateBase(LinkPtr link) : _link(std::move(link)) {}

    // A later connection under the same name replaces the earlier, whatever its signal.
    void addConnection(Signal signal, std::string name, ScriptHandler handler);
    void removeConnection(const std::string& name);
    bool hasConnection(const std::string& name) const;
    // Queues the signal for the next frame, to every connection it has then, in the order they were made.
    void raise(Signal signal, core::Args args = {});
    void dispatch(Signal signal, const core::Args& args);

    const std::string& getVersion() const { return _version; }
    const std::string& getDeviceId() const { return _deviceId; }
    const std::string& getAppChannel() const { return _channel; }
    int getNetWorkStatus() const { return _network; }

    void login() { _link->send(this, "login"); }
    void logout() { _link->send(this, "logout"); }
    void thirdPlatformLogin() { _link->send(this, "thirdPlatformLogin"); }
    void tryClose() { _link->send(this, "tryClose"); }
    void addNewScheme() { _link->send(this, "addNewScheme"); }
    // The platform's web dialog exists on the desktop only.
    bool hasOpenWebDlg() const { return _hasWebDlg; }
    void openWebDlg(const std::string& url, int type);

    // The picture of a face: a downloaded custom face when there is one, else the stock face.
    std::string loadFace(int64_t customFaceId, int64_t faceId) const;
    bool isItemEquiped(int64_t itemId, int64_t slot) const;
    bool copyToClipboard(const std::string& text);
    const std::string& clipboard() const { return _clipboard; }
    // The address with $UserId$ and $SessionKey$ filled in for the logged-in user (percent-encoded).
    std::string replaceUrl(const std::string& url) const;
    core::RefPtr<QRImage> genQRCode(const std::string& link, int scale) const { return QRImage::encode(link, scale); }
    // Asks for a replay file; the answer is the GameReplayDownloaded signal. A save id
    // that is not a plain name (letters, digits, '-' and '_') fails at once.
    void loadGameReplay(int64_t gameId, const std::string& saveId);

    // Set by the start-up or the backend.
    void setVersion(std::string v) { _version = std::move(v); }
    void setDeviceId(std::string v) { _deviceId = std::move(v); }
    void setAppChannel(std::string v) { _channel = std::move(v); }
    void setNetWorkStatus(int v) { _network = v; }
    void setHasOpenWebDlg(bool v) { _hasWebDlg = v; }
    void setFaceFolder(std::string folder) { _faceFolder = std::move(folder); }
    void setCustomFacePath(int64_t customFaceId, std::string path) { _customFaces[customFaceId] = std::move(path); }
    void setEquipped(int64_t slot, int64_t itemId) { _equipped[slot] = itemId; }

private:
    struct Connection {
        Signal signal;
        std::string name;
        ScriptHandler handler;
    };
    LinkPtr _link;
    std::vector<Connection> _connections;
    std::string _version, _deviceId, _channel = "release", _clipboard;
    int _network = NETWORK_WIFI;
    bool _hasWebDlg = true;
    std::string _faceFolder = "face/";
    std::map<int64_t, std::string> _customFaces;
    std::map<int64_t, int64_t> _equipped;
};

extern AppDelegateBase* theAppDelegateBase;

}  // namespace runtime
