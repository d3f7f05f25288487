/*
 * Carries out the outside effects of the client through replaceable handlers, each with a fallback
 * when none is set: openURL reports success, the clipboard is a member string, and exitProcess
 * calls std::exit. An address is recorded first, then checked, then handed to the opener, so
 * refused ones appear in the record too.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

#include "core/Log.h"

extern char** environ;

namespace engine {

namespace {

bool isWebAddress(std::string_view url) {
    auto startsWith = [&](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative and count
    // as a control character.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

Application* Application::getInstance() {
    static Application instance;
    return &instance;
}

void Application::reset() {
    _platform = Platform::OS_LINUX;
    _opener = nullptr;
    _opened.clear();
    _clipWriter = nullptr;
    _clipReader = nullptr;
    _clipboard.clear();
    _exit = nullptr;
    _exitRequested = false;
    _exitStatus = 0;
}

std::string Application::platformName(Platform platform) {
    switch (platform) {
        case Platform::OS_WINDOWS: return "windows";
        case Platform::OS_LINUX: return "linux";
        case Platform::OS_MAC: return "mac";
        case Platform::OS_ANDROID: return "android";
        case Platform::OS_IPHONE:
        case Platform::OS_IPAD: return "ios";
    }
    return "unknown";
}

bool Application::openURL(const std::string& url) {
    _opened.push_back(url);
    // Addresses come from server replies; another scheme could start any
    // program that claims it.
    if (!isWebAddress(url)) {
        GC_WARN("Application: refused to open {}", url);
        return false;
    }
    return _opener ? _opener(url) : true;
}

bool Application::openWithXdgOpen(const std::string& url) {
    // Callers can reach this static function without openURL, so it checks for itself. The
    // required scheme also keeps xdg-open from reading the argument as an option.
    if (!isWebAddress(url)) return false;
    // Double fork: the browser launcher is not waited for and leaves no zombie.
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        pid_t pid = 0;
        char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
        int rc = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
        ::_exit(rc == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The status is that of the middle process, so true means xdg-open was started, not that a
    // page opened.
    bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok) GC_WARN("Application: xdg-open could not be started");
    return ok;
}

bool Application::setClipboardText(const std::string& text) {
    if (_clipWriter) return _clipWriter(text);
    _clipboard = text;
    return true;
}

std::string Application::getClipboardText() const { return _clipReader ? _clipReader() : _clipboard; }

void Application::setClipboard(ClipboardWriter writer, ClipboardReader reader) {
    _clipWriter = std::move(writer);
    _clipReader = std::move(reader);
}

void Application::exitProcess(int status) {
    // Recorded before the handler runs, since std::exit does not return.
    _exitRequested = true;
    _exitStatus = status;
    GC_LOG("Application: exit with status {}", status);
    if (_exit)
        _exit(status);
    else
        std::exit(status);
}

}  // namespace engine
