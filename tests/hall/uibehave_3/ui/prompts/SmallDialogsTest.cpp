// The quit confirmation, the version dialog and the download progress as the
// player meets them: taps on their real layouts, the back key, the hub events
// that drive them and what each hands on.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "../../HallAppStage.h"
#include "engine/platform/Application.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/login/CheckVerLayer.h"
#include "hall/uibehave_3/ui/prompts/CloseLayer.h"
#include "hall/uibehave_3/ui/prompts/DownloadProgressLayer.h"
#include "runtime/GameAppInfo.h"

namespace {

using hall::test::HallAppStage;
using Platform = HallAppStage::Platform;
namespace CS = hall::ClientString;

engine::Application* app() { return engine::Application::getInstance(); }

template <class T>
T* find(HallAppStage& s, std::string_view name) {
    // Callers dereference the result straight away, so the name must belong to a node of type T
    // that is on the stage at that moment.
    return s.stage().find<T>(name);
}

// ---- quit ----

TEST(CloseLayer, OkWritesTheStorageOutThenEndsTheProcessWithStatusZero) {
    HallAppStage s;
    auto* storage = engine::UserDefault::getInstance();
    storage->setStringForKey("last-mobile-login", "1");
    std::string onDiskAtExit;
    // The handler reads the storage file at the very moment the exit is requested. Reading it
    // after the tap would show that the value was written, but not that it was written before the
    // exit.
    app()->setExitHandler([&](int) {
        std::ifstream in(storage->filePath());
        std::stringstream text;
        text << in.rdbuf();
        onDiskAtExit = text.str();
    });
    s.scene()->addChild(hall::CloseLayer::create());
    s.advance(0.3);
    ASSERT_TRUE(s.tap("ok_btn"));
    EXPECT_TRUE(app()->exitRequested());
    EXPECT_EQ(app()->exitStatus(), 0);
    EXPECT_NE(onDiskAtExit.find("last-mobile-login"), std::string::npos) << "flushed before the exit";
    EXPECT_TRUE(s.sounds().empty()) << "no click sound";
}

TEST(CloseLayer, CancelCloseAndTheBackKeyOnlyTakeTheConfirmationAway) {
    // Each way of declining gets its own stage and dialog. All three must end alike: no parent, no
    // exit request and no sound.
    for (const char* how : {"cancel_btn", "close_btn", "back"}) {
        SCOPED_TRACE(how);
        HallAppStage s;
        auto dialog = hall::CloseLayer::create();
        s.scene()->addChild(dialog);
        s.advance(0.3);
        // Drops whatever was recorded while the dialog opened, so the empty list expected below
        // speaks only for the tap or key and the closing.
        s.clearSounds();
        if (std::string(how) == "back") s.pressBack();
        else ASSERT_TRUE(s.tap(how));
        s.advance(0.3);
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_FALSE(app()->exitRequested());
        EXPECT_TRUE(s.sounds().empty());
    }
}

// ---- version ----

void showCheckVer(HallAppStage& s) {
    s.scene()->addChild(hall::CheckVerLayer::create());
    s.advance(0.3);
}

TEST(CheckVerLayer, TheVersionLineIsFixedOnWindowsAndReadFromTheRuntimeElsewhere) {
    // The runtime reports 5.1.0 in both passes. Windows must still show 3.3.4, while Android shows
    // the reported number; the Plaza and Res parts come from the runtime on both. The binding
    // named app hides the app() helper inside this loop.
    for (auto [platform, app] : {std::pair{Platform::OS_WINDOWS, "App v3.3.4"}, std::pair{Platform::OS_ANDROID, "App v5.1.0"}}) {
        HallAppStage s(platform);
        auto& rt = s.runtime().rt();
        rt.appDelegate().setVersion("5.1.0");
        rt.plazaController().setVersion("2.0.7");
        rt.plazaController().getPlazaAppInfo()->appVersion = "1.9";
        showCheckVer(s);
        EXPECT_EQ(s.text("ver_info"), std::string(app) + "  Plaza v2.0.7  Res v1.9");
    }
}

TEST(CheckVerLayer, OpensFromWhatTheRunAlreadyKnows) {
    struct Case {
        const char* name;
        // nullopt leaves the manager's updateJson untouched, whereas an empty object stores a
        // reply without a version. Both must open the same way: no tip and a usable check button.
        std::optional<nlohmann::ordered_json> updateJson;
        bool tipShown;
        // A key for CS::text, not the wording itself; it is looked up only when tipShown is set.
        const char* tip;
        // checkEnabled is compared even when the button is hidden: the newer-version row expects
        // it out of sight yet still enabled.
        bool checkShown, checkEnabled, updateShown;
    };
    const Case cases[] = {
        {"nothing known", std::nullopt, false, "", true, true, false},
        {"an empty reply", nlohmann::ordered_json::object(), false, "", true, true, false},
        {"a newer version", nlohmann::ordered_json{{"version", "3.4.0"}, {"path", "https://d.vexo.local/a.apk"}}, true,
         "STRING_CHECK_VERISON_MAY_UPDATE", false, true, true},
        {"a reply with an empty version", nlohmann::ordered_json{{"version", ""}}, true, "STRING_CHECK_VERISON", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HallAppStage s;
        // Stored before the dialog is created. No check event is sent in this test, so what the
        // dialog shows can only come from its opening.
        if (c.updateJson) hall::theHallDataMgr->updateJson = std::make_shared<core::Json>(*c.updateJson);
        showCheckVer(s);
        EXPECT_EQ(s.isShown("ver_tip"), c.tipShown);
        if (c.tipShown) { EXPECT_EQ(s.text("ver_tip"), CS::text(c.tip)); }
        EXPECT_EQ(s.isShown("checkver_btn"), c.checkShown);
        EXPECT_EQ(find<engine::ui::Button>(s, "checkver_btn")->isEnabled(), c.checkEnabled);
        EXPECT_EQ(s.isShown("update_btn"), c.updateShown);
    }
}

TEST(CheckVerLayer, ACheckThatFindsAVersionIsKeptForTheRunAndAnyOtherAnswerLeavesItAlone) {
    HallAppStage s;
    showCheckVer(s);
    ASSERT_TRUE(s.tap("checkver_btn"));
    EXPECT_TRUE(s.sounds().empty()) << "no click sound on the check";
    // Plays the answer to the check by hand: the success flag first, then the reply.
    auto send = [](bool ok, nlohmann::ordered_json reply) {
        hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_CHECK_UPDATE, {ok, core::Value(reply)});
    };
    send(true, {{"version", ""}});
    EXPECT_EQ(s.text("ver_tip"), CS::STRING_CHECK_VERISON);
    EXPECT_FALSE(find<engine::ui::Button>(s, "checkver_btn")->isEnabled());
    EXPECT_EQ(hall::theHallDataMgr->updateJson, nullptr);
    // The reply names a version that would count as an update, so only the false flag can be what
    // keeps it from being stored.
    send(false, {{"version", "9.9"}});
    EXPECT_EQ(hall::theHallDataMgr->updateJson, nullptr) << "a failed request stores nothing";
    send(true, {{"version", "3.4.0"}, {"path", "https://d.vexo.local/a.apk"}});
    EXPECT_EQ(s.text("ver_tip"), CS::STRING_CHECK_VERISON_MAY_UPDATE);
    EXPECT_TRUE(s.isShown("update_btn"));
    // Asserted rather than expected because the next line dereferences the pointer.
    ASSERT_NE(hall::theHallDataMgr->updateJson, nullptr);
    EXPECT_EQ((*hall::theHallDataMgr->updateJson)["version"], "3.4.0");

    // Closed (with the click) and opened again: the update is offered at once.
    s.clearSounds();
    ASSERT_TRUE(s.tap("current_btn"));
    s.advance(0.3);
    EXPECT_EQ(s.sounds(), (std::vector<std::string>{"sound/click.mp3"}));
    // Closing must also take the handler off the hub, or later check answers would still be
    // delivered for a dialog that has gone.
    EXPECT_FALSE(hall::theHallEventMgr->hasUiHandler(nullptr, hall::HallEventType::EVENT_CHECK_UPDATE));
    // A second dialog, with no new check sent: the offer comes from the updateJson kept by the
    // first one.
    showCheckVer(s);
    EXPECT_TRUE(s.isShown("update_btn"));
    EXPECT_FALSE(s.isShown("checkver_btn"));
}

// An update installs code: it starts only from an allowed https host with the
// package's SHA-256, which Android's installer is given to check.
TEST(CheckVerLayer, UpdateGoesToThePackageDownloadOnAndroidAndToTheBrowserElsewhereOnlyFromAnAllowedHost) {
    // A SHA-256 digest written in hex has 64 digits, and 'a' is a hex digit, so this has a valid
    // form.
    const std::string sha(64, 'a');
    struct Case {
        Platform platform;
        const char* path;
        std::string sha256;
        bool downloaded;
        bool browsed;
    };
    // The first three rows are accepted; upper case in the host and an explicit :443 still match
    // d.vexo.local. Each later row breaks one condition: the scheme (http, file), the host, or the
    // digest (empty, malformed). In the row with '@', the text before it is user info, so the real
    // host is evil.example.
    const Case cases[] = {
        {Platform::OS_ANDROID, "https://d.vexo.local/a.apk", sha, true, false},
        {Platform::OS_IPHONE, "https://apps.vexo.local/app", sha, false, true},
        {Platform::OS_WINDOWS, "https://D.vexo.local:443/setup.exe", sha, false, true},
        {Platform::OS_ANDROID, "http://d.vexo.local/a.apk", sha, false, false},
        {Platform::OS_WINDOWS, "file:///tmp/setup.exe", sha, false, false},
        {Platform::OS_ANDROID, "https://evil.example/a.apk", sha, false, false},
        {Platform::OS_ANDROID, "https://d.vexo.local@evil.example/a.apk", sha, false, false},
        {Platform::OS_ANDROID, "https://d.vexo.local/a.apk", "", false, false},
        {Platform::OS_ANDROID, "https://d.vexo.local/a.apk", "not-a-digest", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.sha256);
        HallAppStage s(c.platform);
        // Two hosts separated by a comma and a space; the iPhone row matches the second, so the
        // space must not count as part of the name.
        hall::theConfigMgr->_updateHosts = "d.vexo.local, apps.vexo.local";
        hall::theHallDataMgr->updateJson = std::make_shared<core::Json>(
            nlohmann::ordered_json{{"version", "3.4.0"}, {"path", c.path}, {"sha256", c.sha256}});
        showCheckVer(s);
        s.clearSounds();
        ASSERT_TRUE(s.tap("update_btn"));
        // Comparing the whole call list gives a bool to hold against the flag, so one line serves
        // accepted and refused rows. The method name must match letter for letter as spelled here.
        EXPECT_EQ(s.bridge().methods() == std::vector<std::string>{"statrDownloadApk"}, c.downloaded);
        if (c.downloaded) { EXPECT_EQ(s.bridge().calls()[0].args, (core::Args{c.path, c.sha256})); }
        // The address is opened exactly as received: the Windows row keeps its capital D and its
        // port, although the host check ignores both.
        EXPECT_EQ(app()->openedUrls() == std::vector<std::string>{c.path}, c.browsed);
        EXPECT_TRUE(s.sounds().empty());
    }
}

// ---- download progress ----

struct Download {
    // Declared before the dialog, so the stage exists when the dialog is created and is destroyed
    // after the dialog's reference is released.
    HallAppStage s;
    // Holding a reference lets percent() and open() be asked after the dialog has left the scene.
    // 410 is the game it follows.
    core::RefPtr<hall::DownloadProgressLayer> dialog = hall::DownloadProgressLayer::create({0, 0, 0, 0}, 410);
    Download() {
        s.scene()->addChild(dialog);
        s.advance(0.3);
    }
    // Sends a status through the hub, as the dialog would receive it. The tests below use 1 for
    // progress, 2 for failure, 3 for done and 0 for an unknown status.
    void status(int64_t gameId, int status, int64_t percent = 0) {
        auto info = core::make<runtime::GameAppInfo>();
        info->gameId = gameId;
        info->updateStatus = status;
        info->updatePercent = percent;
        hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED, {core::Value(info)});
    }
    double percent() { return dialog->bar()->getPercent(); }
    bool open() { return dialog->getParent() != nullptr; }
};

TEST(DownloadProgressLayer, TheBarFollowsItsOwnGameOnly) {
    Download d;
    EXPECT_EQ(d.percent(), 0);
    for (int64_t p : {10, 50, 100}) {
        d.status(410, 1, p);
        EXPECT_EQ(d.percent(), p);
    }
    d.status(416, 1, 20);
    EXPECT_EQ(d.percent(), 100) << "another game's progress";
    // The game is the right one this time, so only the status can be the reason for ignoring it; 5
    // differs from the current 100, so a change would show.
    d.status(410, 0, 5);
    EXPECT_EQ(d.percent(), 100) << "an unknown status does nothing";
}

TEST(DownloadProgressLayer, DoneClosesFailedSaysSoOnceAndCloses) {
    {
        Download d;
        d.status(410, 3);
        d.s.advance(0.3);
        EXPECT_FALSE(d.open());
        EXPECT_EQ(d.s.runtime().topMessageBox(), nullptr);
    }
    {
        Download d;
        d.status(410, 2);
        d.status(410, 2);  // during the pop-out: the dialog no longer listens
        d.s.advance(0.3);
        EXPECT_FALSE(d.open());
        // One box for two failure events, both sent before time moves on. Asserted because the
        // next line reads the top box.
        ASSERT_EQ(d.s.runtime().messageBoxes().size(), 1u);
        EXPECT_EQ(d.s.runtime().topMessageBox()->getText(), CS::STRING_GAMEAPP_UPDATE_STATUS_ERROR);
    }
}

TEST(DownloadProgressLayer, CancelTheBackKeyAndTheMobileDataCancelCloseItAndLaterEventsFindNothing) {
    for (const char* how : {"cancel_btn", "back", "lte"}) {
        SCOPED_TRACE(how);
        Download d;
        std::string h = how;
        if (h == "back") d.s.pressBack();
        else if (h == "lte") hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_CANCEL_DOWNLOAD_WHILE_IN_LTE);
        else ASSERT_TRUE(d.s.tap(how));
        // Sent before time advances, so the bar staying at 0 shows that the dialog stops listening
        // as soon as it is cancelled, not once it has gone.
        d.status(410, 1, 40);
        EXPECT_EQ(d.percent(), 0);
        d.s.advance(0.3);
        EXPECT_FALSE(d.open());
        // A failure would raise a message box if anything still listened, which makes it the
        // telling event to send after closing.
        d.status(410, 2);
        EXPECT_EQ(d.s.runtime().topMessageBox(), nullptr);
    }
}

}  // namespace
