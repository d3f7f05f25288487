#include "app/ClientApp.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include <SDL.h>

#include <nlohmann/json.hpp>

#include "app/ClientScreens.h"
#include "app/Counted.h"
#include "app/DataFolderLock.h"
#include "app/DeploymentSettings.h"
#include "app/InputPlayer.h"
#include "app/JsonFile.h"
#include "app/SceneDump.h"
#include "app/SceneJson.h"
#include "app/SilentAudioBackend.h"
#include "app/local/LocalGames.h"
#include "core/Clock.h"
#include "core/FrameInbox.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/audio/AudioEngine.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/FrameRecord.h"
#include "engine/desktop/audio/SdlMixerAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/net/CurlTransport.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/EditBox.h"
#include "engine/webview/WebView.h"
#include "hall/boot/HallEntry.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/common/ScreenServices.h"
#include "hall/boot/HallInit.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/controller/MicroServiceApi.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "marlinor/Common/SunvaleMicroServiceApi.h"
#include "app/LocalWebDialog.h"
#include "hall/uibehave_3/ui/shop/RechargePayLayer2.h"
#include "marlinor/Game/models/GameCore.h"
#include "marlinor/Common/LobbyActions.h"
#include "runtime/Runtime.h"
#include "runtime/game/GameBackend.h"
#include "runtime/local/LocalDeployment.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// The input script's "open" step: a hall screen (a scene replaces the running
// one, a dialog goes onto it) or a fishing-lobby layer, by its registered name.
bool openRegisteredScreen(const std::string& name) {
    if (hall::screenRegistry().has(name)) {
        auto screen = hall::screenRegistry().create(name);
        if (auto scene = core::dynamicRef<engine::Scene>(screen)) {
            engine::Director::getInstance()->replaceScene(scene);
            return true;
        }
        return hall::showOnRunningScene(screen);
    }
    if (marlinor::lobbyLayers().has(name)) return marlinor::openLobbyLayer(name) != nullptr;
    return false;
}

// Every resource folder holds its layouts here.
constexpr const char* kLayoutFolder = "ui";

// Frames never jump more than this, however long the process was stopped.
constexpr double kLongestFrame = 0.25;
// Under --fast, the longest real time the virtual clock stands still for HTTP
// replies in a row (a request's own time-out then runs on the client clock).
constexpr double kLongestHttpHold = 10;

// Ctrl-C or a termination request ends the frame loop, so the usual end
// (scene dump, screenshot, settings flushed) still runs.
volatile std::sig_atomic_t interrupted = 0;
extern "C" void onInterrupt(int) { interrupted = 1; }

class InterruptGuard {
public:
    InterruptGuard() {
        interrupted = 0;
        _int = std::signal(SIGINT, onInterrupt);
        _term = std::signal(SIGTERM, onInterrupt);
    }
    ~InterruptGuard() {
        std::signal(SIGINT, _int);
        std::signal(SIGTERM, _term);
    }
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

private:
    void (*_int)(int);
    void (*_term)(int);
};

bool isDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// The virtual clock of --fast runs as fast as the frames go, far ahead of a
// loopback reply; so while HTTP requests are in flight it stands still: the
// frame waits a moment for socket activity and runs with no time passing, and
// the reply arrives after the same client time as on the real clock (about
// none). After kLongestHttpHold of real time in a row time moves again, so a
// request nobody answers still ends by its own time-out.
bool holdForHttp(std::optional<std::chrono::steady_clock::time_point>& since) {
    auto* curl = dynamic_cast<engine::CurlTransport*>(&engine::HttpTransport::current());
    if (!curl || curl->inFlight() == 0) {
        since.reset();
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!since) since = now;
    if (std::chrono::duration<double>(now - *since).count() >= kLongestHttpHold) return false;
    curl->waitForActivity(5);
    return true;
}

}  // namespace

ClientApp::ClientApp(AppOptions options, SceneFactory firstScene)
    : _options(std::move(options)), _firstScene(std::move(firstScene)), _out(&std::cout), _err(&std::cerr) {}

void ClientApp::setStreams(std::ostream& out, std::ostream& err) {
    _out = &out;
    _err = &err;
}

std::string ClientApp::defaultResourceDir() {
    // An installed client keeps its resources beside its program: <prefix>/share/gamecenter/res.
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path installed = exe.parent_path().parent_path() / "share" / "gamecenter" / "res";
        if (fs::is_directory(installed, ec)) return installed.string();
    }
    return GC_RES_DIR;
}

std::string ClientApp::defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "gamecenter").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "gamecenter").string();
    return (fs::current_path() / ".gamecenter").string();
}

bool ClientApp::openDataFolder(std::string& dataDir, std::ostream& err) const {
    std::error_code ec;
    // Absolute, so the engine (which takes a relative path as one under its writable
    // folder) and the file system agree on where every data file is.
    dataDir = _options.dataDir.empty() ? defaultDataDir() : _options.dataDir;
    if (auto absolute = fs::absolute(dataDir, ec); !ec) dataDir = absolute.lexically_normal().string();
    if (!fs::exists(dataDir, ec)) fs::create_directories(dataDir, ec);
    if (!isDirectory(dataDir)) {
        err << "gamecenter: cannot use '" << dataDir << "' as the data folder\n";
        return false;
    }
    // The data folder holds the player's own files: nobody else may list it,
    // whoever made it.
    fs::permissions(dataDir, fs::perms::owner_all, fs::perm_options::replace, ec);
    return true;
}

int ClientApp::run() {
    auto& err = *_err;
    // ---- what the options name ----
    if (!_options.sceneJsonFile.empty() && _options.screenshotFile.empty()) {
        err << "gamecenter: --scene-json records the frame --screenshot saves; give both\n";
        return 2;
    }
    if (_options.headless && !_options.screenshotFile.empty()) {
        err << "gamecenter: --screenshot needs the desktop window; --headless has none\n";
        return 2;
    }
    std::error_code ec;
    // Absolute, as the data folder is: the engine takes a relative path as one
    // under its writable folder.
    std::string resDir = _options.resDir.empty() ? defaultResourceDir() : _options.resDir;
    if (auto absolute = fs::absolute(resDir, ec); !ec) resDir = absolute.lexically_normal().string();
    if (!isDirectory(resDir)) {
        if (!_options.resDir.empty()) {
            err << "gamecenter: resource folder '" << _options.resDir << "' does not exist\n";
            return 2;
        }
        GC_WARN("gamecenter: no resource folder at {}; every file is missing", resDir);
    } else if (!_options.resDir.empty() && !isDirectory((fs::path(resDir) / kLayoutFolder).string())) {
        err << "gamecenter: '" << _options.resDir << "' is not a resource folder (it has no " << kLayoutFolder
            << "/ of layouts)\n";
        return 2;
    }
    std::string error;
    std::optional<InputPlayer> player;
    if (!_options.inputFile.empty()) {
        auto script = InputScript::load(_options.inputFile, error);
        if (!script) {
            err << "gamecenter: " << error << "\n";
            return 2;
        }
        player.emplace(std::move(*script));
        player->setOpener(openRegisteredScreen);
    }
    // Without --settings, the normal edition's settings shipped with the resources.
    std::string settingsFile = _options.settingsFile;
    if (settingsFile.empty()) {
        const std::string shipped = (fs::path(resDir) / "settings" / "normal.json").string();
        if (fs::is_regular_file(shipped, ec))
            settingsFile = shipped;
        else
            GC_WARN("gamecenter: no deployment settings at {}; every setting keeps its default", shipped);
    }
    std::optional<core::Json> settings;
    if (!settingsFile.empty()) {
        settings = readDeploymentSettings(settingsFile, error);
        if (!settings) {
            err << "gamecenter: " << error << "\n";
            return 2;
        }
    }

    // ---- the data folder ----
    // Made and taken only once the options, script and settings files read,
    // and held by this client alone.
    std::string dataDir;
    if (!openDataFolder(dataDir, err)) return 2;
    DataFolderLock lock = DataFolderLock::take(dataDir, error);
    if (!lock.held()) {
        err << "gamecenter: " << error << "\n";
        return 2;
    }

    // ---- the layers ----
    auto& files = engine::theFileUtils();
    files.setDefaultResourceRootPath(resDir);
    files.setWritablePath(dataDir);
    files.removeStaleTemporaries(dataDir);
    auto* director = engine::Director::getInstance();
    director->reset();
    core::theFrameInbox().clear();
    std::unique_ptr<engine::DesktopWindow> window;
    if (!_options.headless) {
        // Titled by the edition's name (the settings are checked in full below).
        const std::string name = settings ? core::jsonText(core::member(*settings, "appName")) : std::string();
        window = engine::DesktopWindow::open(*director, name.empty() ? "gamecenter" : name);
        if (!window) GC_LOG("gamecenter: running headless");
    }
    if (!window && !_options.screenshotFile.empty()) {
        err << "gamecenter: --screenshot needs the desktop window; no display could show one\n";
        return 2;
    }

    // The embedded local deployment is the far end of the runtime: its plaza is the
    // backend, its web service answers the hall's web requests on loopback.
    // The settings' tree as it stands: it is let go before the first frame, so
    // nothing keeps a reference into it.
    const core::Json none;
    const auto all = [&]() -> const core::Json& { return settings ? *settings : none; };
    HallSettings hallValues;
    if (settings && !readHallSettings(all(), hallValues, error)) {
        err << "gamecenter: settings '" << settingsFile << "': " << error << "\n";
        return 2;
    }
    auto local =
        runtime::local::LocalDeployment::create(core::member(all(), "localPlaza"), dataDir, error);
    if (!local) {
        err << "gamecenter: settings '" << settingsFile << "': \"localPlaza\": " << error << "\n";
        return 2;
    }
    auto credentials = std::make_shared<runtime::FileCredentialStore>((fs::path(dataDir) / "credentials.json").string());
    runtime::Runtime rt(local->plaza(), credentials, (fs::path(dataDir) / "users").string() + "/");
    if (settings && !applyDeploymentSettings(*settings, rt.configMgr(), error)) {
        err << "gamecenter: settings '" << settingsFile << "': " << error << "\n";
        return 2;
    }
    rt.bind();
    // The fishing rooms are played at the local fishing table.
    if (!LocalGames::install(*local, core::member(core::member(core::member(all(), "localPlaza"), "features"), "fishTable"),
                             error)) {
        err << "gamecenter: settings '" << settingsFile << "': \"localPlaza\".\"features\": " << error << "\n";
        return 2;
    }
    // Every setting is accepted: only now does the deployment write to the data folder.
    local->accept();
    // Everything has taken what it needs of the settings: their tree (a few
    // hundred kilobytes) is not kept through the frames.
    settings.reset();
    // The platform's web dialog: the in-app browser, or the deployment's own payment page.
    local->plaza().setWebDialogOpener(openLocalWebDialog);
    local->plaza().setNoticeShower([](const std::string& text) { hall::screenServices().toast(text); });
    // Its port listens from here on (its address goes into the URL table);
    // it answers once the first frame is shown.
    const bool webService = local->openWebService(rt.configMgr());
    if (!webService)
        GC_WARN("gamecenter: no loopback port for the local web service; web requests will fail");
    else {
        // The desktop's payment pages of this deployment are its own web service's,
        // and so is the site its web views show.
        hall::RechargePayLayer2::admitLocalPayPages(local->webService().baseUrl());
        engine::ui::WebView::setLocalSite(local->webService().baseUrl());
    }
    // The client's web views fetch and draw their pages.
    engine::ui::WebView::setLoadsPages(true);
    if (hallValues.reliefSalt) hall::VexoApiRequest::setReliefSalt(*hallValues.reliefSalt);
    if (hallValues.tokenSalt) hall::VexoApiRequest::setTokenSalt(*hallValues.tokenSalt);
    if (hallValues.defaultBankPassword) hall::HallConstants::setDefaultBankPassword(*hallValues.defaultBankPassword);
    if (hallValues.microServiceDomain)
        hall::MicroServiceApi::setDefaultApiDomain(local->webService().resolve(*hallValues.microServiceDomain));
    if (hallValues.fishingMicroServiceEndpoint)
        marlinor::SunvaleMicroServiceApi::setEndpoint(local->webService().resolve(*hallValues.fishingMicroServiceEndpoint));

    bool stop = false;
    int status = 0;
    auto* application = engine::Application::getInstance();
    application->setExitHandler([&](int code) {
        stop = true;
        status = code;
    });
    director->setEndHandler([&] { stop = true; });
    auto* audio = engine::AudioEngine::getInstance();
    if (window) {
        window->attach();
        window->setHandlers({
            [] {
                // The window's close button asks the runtime, as the back key on the first screens does.
                if (runtime::theAppDelegateBase) runtime::theAppDelegateBase->tryClose();
            },
            [](const std::string& text) {
                if (auto* box = engine::ui::EditBox::getFocused()) box->insertText(text);
            },
            [] {
                if (auto* box = engine::ui::EditBox::getFocused()) box->deleteBackward();
            },
            [] {
                if (auto* box = engine::ui::EditBox::getFocused()) box->pressReturn();
            },
        });
        // The desktop's own services: the browser and the system clipboard.
        application->setUrlOpener(engine::Application::openWithXdgOpen);
        application->setClipboard([](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; },
                                  [] {
                                      char* text = SDL_GetClipboardText();
                                      std::string out = text ? text : "";
                                      SDL_free(text);
                                      return out;
                                  });
        // The mixer opens the sound device with the first sound it is given.
        audio->setBackend(std::make_shared<engine::SdlMixerAudioBackend>());
    }
    // No window: silence that keeps nothing, however long the run.
    if (!window) audio->setBackend(std::make_shared<SilentAudioBackend>());

    // ---- the first scene ----
    bool hallStarted = false;
    if (_firstScene) {
        if (auto scene = _firstScene()) director->runWithScene(scene.get());
    } else {
        try {
            hallStarted = true;
            // The start-up reaches the login scenes by name.
            registerClientScreens();
            if (!hall::HallEntry::start()) GC_WARN("gamecenter: the hall start-up showed no scene");
        } catch (const std::exception& e) {
            GC_ERROR("gamecenter: the hall start-up failed: {}", e.what());
        }
    }
    if (!director->getRunningScene()) director->runWithScene(engine::Scene::create().get());

    // ---- frames ----
    InterruptGuard interruptGuard;
    auto& clock = core::theClock();
    const double frame = director->getAnimationInterval() > 0 ? director->getAnimationInterval() : 1.0 / 60;
    const double start = clock.now();
    using Steady = std::chrono::steady_clock;
    auto last = Steady::now();
    auto deadline = last;
    bool firstFrame = true;
    std::optional<Steady::time_point> httpHoldSince;
    bool serving = false;
    while (true) {
        if (window) window->pollEvents();
        if (player && !player->beforeFrame(*director)) {
            err << "gamecenter: " << player->error() << "\n";
            status = 1;
            break;
        }
        double dt = frame;
        const auto now = Steady::now();
        if (!_options.fast && !firstFrame) dt = std::min(std::chrono::duration<double>(now - last).count(), kLongestFrame);
        last = now;
        firstFrame = false;
        if (_options.fast && holdForHttp(httpHoldSince)) dt = 0;
        try {
            director->tick(dt);
        } catch (const std::exception& e) {
            // As a script error trap does: the failure is printed
            // with what it was, the rest of that frame is dropped, the client
            // goes on with the next one. A player never sees a crash.
            GC_ERROR("gamecenter: frame {} failed: {}", director->getTotalFrames() + 1, e.what());
        }
        if (stop || local->plaza().closeRequested()) break;
        if (interrupted) {
            GC_LOG("gamecenter: interrupted");
            break;
        }
        // A limit of 0 still shows the first frame of the first scene.
        if (_options.seconds && clock.now() - start + 1e-9 >= *_options.seconds) break;
        // A scripted run with no window and no limit ends with its script.
        if (!window && !_options.seconds && player && player->finished()) break;
        // The first frame is out: the web service's routes and workers are
        // made now rather than beside it. A request the frame made waited in
        // the port's queue.
        if (webService && !serving) serving = local->serveWebService();
        if (!_options.fast) {
            deadline += std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(frame));
            const auto after = Steady::now();
            if (deadline > after) std::this_thread::sleep_until(deadline);
            else deadline = after;
        }
    }
    GC_LOG("gamecenter: stopped after {:.2f} s of client time, {}", clock.now() - start,
           counted(static_cast<int64_t>(director->getTotalFrames()), "frame"));
    // A battle still running keeps what it won or lost, as leaving the room would.
    if (local->plaza().settleGameWealth()) GC_LOG("gamecenter: the running game's wealth is kept");

    // ---- the end ----
    if (!_options.screenshotFile.empty() && window) {
        engine::FrameRecord frame;
        if (!window->saveScreenshot(director->getRunningScene(), _options.screenshotFile, &frame)) {
            err << "gamecenter: screenshot '" << _options.screenshotFile << "' not written\n";
            if (status == 0) status = 1;
        } else if (!_options.sceneJsonFile.empty()) {
            auto scene = sceneJson(frame);
            scene["screens"] = {{"hall", hall::screenRegistry().names()}, {"lobby", marlinor::lobbyLayers().names()}};
            std::ofstream file(_options.sceneJsonFile, std::ios::binary | std::ios::trunc);
            file << scene.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
            if (!file.flush()) {
                err << "gamecenter: scene '" << _options.sceneJsonFile << "' not written\n";
                if (status == 0) status = 1;
            }
        }
    }
    if (_options.dumpScene) *_out << dumpSceneTree(director->getRunningScene()) << std::flush;

    // Scenes first (they hold runtime and hall objects), then the hall's
    // globals, then the window and sound, and the runtime last.
    director->reset();
    if (hallStarted) {
        // A battle still running at the end goes with its client and table.
        marlinor::GameCore::deletIntance();
        runtime::setCurrentRoomGameBackend(nullptr);
        hall::HallInit::teardown();
    }
    // Unsaved settings reach the data folder; the next run reads them afresh.
    engine::UserDefault::destroyInstance();
    audio->setBackend(nullptr);
    window.reset();
    core::theFrameInbox().clear();
    // The platform services back to their recording defaults (they named the window's clipboard and this run).
    application->reset();
    return status;
}

}  // namespace app
