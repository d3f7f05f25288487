#pragma once
// The platform services of the client: which platform it runs as, opening an
// address in the system browser, the clipboard, and ending the process. Each
// outside effect goes through a handler that the desktop start-up installs and
// tests replace, so headless runs only record what was asked.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application {
public:
    enum class Platform { OS_WINDOWS, OS_LINUX, OS_MAC, OS_ANDROID, OS_IPHONE, OS_IPAD };

    using UrlOpener = std::function<bool(const std::string& url)>;
    using ExitHandler = std::function<void(int status)>;
    using ClipboardWriter = std::function<bool(const std::string& text)>;
    using ClipboardReader = std::function<std::string()>;

    static Application* getInstance();

    // Linux on this build, unless set (tests play the other platforms).
    Platform getTargetPlatform() const { return _platform; }
    void setTargetPlatform(Platform platform) { _platform = platform; }
    // "windows", "linux", "mac", "android", "ios" (iPhone and iPad alike).
    std::string getPlatformName() const { return platformName(_platform); }
    static std::string platformName(Platform platform);
    bool isMobile() const {
        return _platform == Platform::OS_ANDROID || _platform == Platform::OS_IPHONE || _platform == Platform::OS_IPAD;
    }

    // Only http and https addresses are handed on; every one asked for is
    // recorded. False when refused or the opener failed.
    bool openURL(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return _opened; }
    void setUrlOpener(UrlOpener opener) { _opener = std::move(opener); }
    // The desktop opener: xdg-open started with the address as its one
    // argument (never through a shell), not waited for.
    static bool openWithXdgOpen(const std::string& url);

    // Kept in memory unless a system clipboard is installed.
    bool setClipboardText(const std::string& text);
    std::string getClipboardText() const;
    void setClipboard(ClipboardWriter writer, ClipboardReader reader);

    // Ends the process with a status through the handler (default: std::exit).
    // The last status asked for stays readable (tests install a recorder).
    void exitProcess(int status);
    void setExitHandler(ExitHandler handler) { _exit = std::move(handler); }
    bool exitRequested() const { return _exitRequested; }
    int exitStatus() const { return _exitStatus; }

    // Back to a fresh state: Linux, recording opener, memory clipboard, std::exit.
    void reset();

private:
    Application() { reset(); }

    Platform _platform = Platform::OS_LINUX;
    UrlOpener _opener;
    std::vector<std::string> _opened;
    ClipboardWriter _clipWriter;
    ClipboardReader _clipReader;
    std::string _clipboard;
    ExitHandler _exit;
    bool _exitRequested = false;
    int _exitStatus = 0;
};

}  // namespace engine
