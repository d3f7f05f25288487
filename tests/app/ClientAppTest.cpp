// The client process end to end, headless on the virtual clock: a scene of
// the test's own instead of the hall's, an input script driving it, and what
// the run prints and returns.
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/ClientApp.h"
#include "app/DataFolderLock.h"
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/net/HttpRequest.h"
#include "support/engine/http/LoopbackServer.h"
#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextField.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/NativeConfigMgr.h"
#include "runtime/CredentialStore.h"

namespace {

namespace fs = std::filesystem;

// What the test scene records of the player's input.
struct Seen {
    int clicks = 0;
    int backKeys = 0;
    // Copied from the text field by the scene's update, so after a run it holds the text as of the
    // last updated frame.
    std::string typed;
};

// A button "btn_test" (with title), a text field "edit_name", a hidden
// button "btn_hidden", and, when cover is set, a full-screen layer above that
// swallows every touch, as an open dialog does.
core::RefPtr<engine::Scene> testScene(Seen& seen, bool cover = false) {
    // The callbacks below keep a reference to seen, so the caller's Seen has to outlive the run.
    // The tests declare it before they call run().
    auto scene = engine::Scene::create();
    auto button = engine::ui::Button::create("app/btn_test.png");
    button->setName("btn_test");
    button->setContentSize({200, 80});
    button->setPosition({400, 300});
    button->setTitleText("确定");
    button->addClickEventListener([&seen](core::Ref*) { ++seen.clicks; });
    scene->addChild(button);

    auto field = engine::ui::TextField::create("输入昵称", "", 24);
    field->setName("edit_name");
    field->setContentSize({300, 40});
    field->setPosition({400, 500});
    scene->addChild(field);

    // Present in the tree but not visible, which lets the tests tell a widget that is hidden from
    // one that does not exist: a tap must refuse it, while a scene dump still lists it.
    auto hidden = engine::ui::Button::create();
    hidden->setName("btn_hidden");
    hidden->setVisible(false);
    scene->addChild(hidden);

    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [&seen](engine::KeyCode code, engine::Event*) {
        if (code == engine::KeyCode::KEY_BACK) ++seen.backKeys;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene.get());
    // The callback holds the field by raw pointer, so the field must stay a child of this scene
    // for as long as the scene updates.
    scene->scheduleUpdate([&seen, f = field.get()](double) { seen.typed = f->getString(); }, 0);

    if (cover) {
        auto dim = engine::LayerColor::create({0, 0, 0, 191});
        auto swallow = engine::EventListenerTouchOneByOne::create();
        swallow->setSwallowTouches(true);
        // Returning true claims the touch, and with swallowing on a claimed touch goes no further
        // down. Without either of the two the button below would still be clicked.
        swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow,
                                                                                                     dim.get());
        // Order 10 puts the layer above the button, which is added with the default order.
        scene->addChild(dim, 10);
    }
    return scene;
}

// Gives each test a folder of its own with a resource and a data folder inside, default options
// that point there, and run(), which takes one client from construction to its exit status. Tests
// change the options, run, then look at the status, the captured streams, the files left behind or
// the client clock.
class ClientAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folders. What an earlier process with the same id left there is removed before
        // the folders are made.
        _dir = fs::temp_directory_path() / ("gc_app_test_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        // A resource folder holds its layouts' folder.
        fs::create_directories(_dir / "res" / "ui");
        fs::create_directories(_dir / "data");
    }
    void TearDown() override { fs::remove_all(_dir); }

    // The limit is in client time, so with fast set a limit of 30 does not mean half a minute of
    // waiting. Tests that expect an early end pass such a large limit so that reaching it cannot
    // be mistaken for the end they look for.
    app::AppOptions options(double seconds = 2) {
        app::AppOptions o;
        o.headless = true;
        o.fast = true;
        o.seconds = seconds;
        o.resDir = (_dir / "res").string();
        o.dataDir = (_dir / "data").string();
        return o;
    }
    std::string writeFile(const std::string& name, const std::string& text) {
        auto path = _dir / name;
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the path is handed to a client. A name with a folder in it, such as
        // "edition/set.json", needs that folder to exist already.
        std::ofstream(path) << text;
        return path.string();
    }
    // Takes the options by value, so a test can still read its own copy, such as o.dataDir, after
    // the run. With no scene factory given, the client starts its own first scene.
    int run(app::AppOptions o, app::ClientApp::SceneFactory scene = {}) {
        app::ClientApp client(std::move(o), std::move(scene));
        // Emptied before the run because several tests call run() in a loop or twice, and a
        // message from an earlier client would otherwise satisfy a later check.
        out.str("");
        err.str("");
        client.setStreams(out, err);
        // The client is a local, so it is already destroyed when the caller sees the status.
        // Checks on files and on the folder's lock therefore see what a finished client leaves.
        return client.run();
    }

    fs::path _dir;
    // Hold the output of the latest run only.
    std::ostringstream out, err;
    app::DataFolderLock held;  // another client's lock, for the cases that need one
};

TEST_F(ClientAppTest, ScriptedTapReachesTheClickHandler) {
    Seen seen;
    auto o = options();
    // The half second of waiting and both taps fit into the 2 seconds that options() allows by
    // default.
    o.inputFile = writeFile("tap.json", R"({"steps": [{"wait": 0.5}, {"tap": "btn_test"}, {"tap": "btn_test"}]})");
    EXPECT_EQ(run(o, [&] { return testScene(seen); }), 0) << err.str();
    EXPECT_EQ(seen.clicks, 2);
}

TEST_F(ClientAppTest, ScriptedTapIsSwallowedByALayerAbove) {
    // The tap goes through the dispatcher like a finger, not straight to the handler.
    Seen seen;
    auto o = options();
    o.inputFile = writeFile("tap.json", R"({"steps": [{"tap": "btn_test"}]})");
    // The status is still 0: a tap that lands on a covering layer counts as a step done, unlike
    // one whose widget cannot be found.
    EXPECT_EQ(run(o, [&] { return testScene(seen, true); }), 0) << err.str();
    EXPECT_EQ(seen.clicks, 0);
}

// A hold keeps the finger down for its seconds of client time at its point,
// and the next step waits for the release.
TEST_F(ClientAppTest, ScriptedHoldKeepsTheTouchDownForItsSecondsThenTheNextStepRuns) {
    Seen seen;
    struct Touches {
        // Client times, with -1 for "has not happened yet".
        double began = -1, ended = -1, clickedAt = -1;
        engine::Vec2 where;
    } t;
    auto o = options(6);
    // Waiting until 0.5 and holding for 2 seconds puts the release near 2.5, well inside the limit
    // of 6. The held point is clear of the button, which sits at (400, 300) and is 200 by 80, so
    // the hold itself adds no click.
    o.inputFile = writeFile("hold.json",
                            R"({"steps": [{"wait": 0.5}, {"hold": [1000, 600], "seconds": 2}, {"tap": "btn_test"}]})");
    auto scene = [&] {
        auto s = testScene(seen);
        auto finger = engine::EventListenerTouchOneByOne::create();
        finger->onTouchBegan = [&t](engine::Touch* touch, engine::Event*) {
            // Only the first touch is recorded. The later tap on the button reaches this listener
            // too and would otherwise overwrite the times of the hold.
            if (t.began < 0) {
                t.began = core::theClock().now();
                t.where = touch->getLocation();
            }
            // The touch has to be claimed for onTouchEnded to be called. Swallowing is not turned
            // on, so the tap can still reach the button.
            return true;
        };
        finger->onTouchEnded = [&t](engine::Touch*, engine::Event*) {
            if (t.ended < 0) t.ended = core::theClock().now();
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(finger,
                                                                                                     s.get());
        s->scheduleUpdate(
            [&seen, &t](double) {
                // The click handler counts but notes no time, so the scene's update polls the
                // count and stamps the first frame on which it sees a click.
                if (seen.clicks && t.clickedAt < 0) t.clickedAt = core::theClock().now();
            },
            1);
        return s;
    };
    EXPECT_EQ(run(o, scene), 0) << err.str();
    EXPECT_TRUE(t.where.fuzzyEquals({1000, 600})) << t.where.x << ", " << t.where.y;
    // A touch can only begin or end on a frame, so the length is allowed to be off by one and a
    // half frames at 60 a second, or 0.025 seconds.
    EXPECT_NEAR(t.ended - t.began, 2.0, 1.5 / 60);
    EXPECT_EQ(seen.clicks, 1);
    // Without any click clickedAt stays at -1, which fails this check as well.
    EXPECT_GE(t.clickedAt, t.ended) << "the tap ran before the release";
}

// The virtual clock of --fast does not outrun a loopback reply: a reply that
// takes real time still arrives before a time-out of less client time than
// the frames would otherwise pass meanwhile.
TEST_F(ClientAppTest, FastRunsWaitForHttpRepliesInFlight) {
    enginetest::LoopbackServer server;
    server.route("GET", "/slow", [](const httplib::Request&, httplib::Response& res) {
        // This is real time. The request's time-out below is 0.5 seconds of client time, or 30
        // frames, which a fast run could get through in much less than these 300 milliseconds if
        // it did not wait for the reply.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("{\"ok\": true}", "application/json");
    });
    ASSERT_TRUE(server.start());
    int status = -1;
    engine::HttpError error = engine::HttpError::None;
    // Kept outside the factory so that the request is still alive when its reply comes in, long
    // after the factory has returned.
    core::RefPtr<engine::HttpRequest> request;
    auto o = options(2);
    EXPECT_EQ(run(o,
                  [&] {
                      request = core::make<engine::HttpRequest>();
                      EXPECT_TRUE(request->open("GET", server.url("/slow")));
                      request->setTimeout(0.5);
                      request->registerHandler([&](engine::HttpRequest& r) {
                          status = r.getStatus();
                          error = r.getError();
                      });
                      request->send();
                      return engine::Scene::create();
                  }),
              0)
        << err.str();
    EXPECT_EQ(error, engine::HttpError::None) << engine::httpErrorName(error);
    // The error starts out as None, so the check above would pass even if the handler had never
    // been called. The status starts at -1, and only a delivered reply makes it 200.
    EXPECT_EQ(status, 200);
}

TEST_F(ClientAppTest, ScriptedTypingAndBackKeyReachTheScene) {
    Seen seen;
    auto o = options();
    o.inputFile = writeFile("type.json", R"({"steps": [{"type": "edit_name", "text": "pw小鱼99"}, {"back": true}]})");
    std::string logged;
    // The sink writes into a local string, so the previous one has to be put back before this test
    // returns. That happens right after the run, ahead of the checks.
    auto previous = core::setLogSink([&](core::LogLevel, const std::string& line) { logged += line + "\n"; });
    const auto previousLevel = core::logLevel();
    // At the most talkative level, so that the check for the typed text below also covers what is
    // logged for debugging.
    core::setLogLevel(core::LogLevel::Debug);
    EXPECT_EQ(run(o, [&] { return testScene(seen); }), 0) << err.str();
    core::setLogLevel(previousLevel);
    core::setLogSink(previous);
    // The text is six characters but ten bytes in UTF-8 (2 for "pw", 3 for each of the two Chinese
    // characters, 2 for "99"). The log line checked below must say 6, so it counts characters.
    EXPECT_EQ(seen.typed, "pw小鱼99");
    EXPECT_EQ(seen.backKeys, 1);
    // What a script types may be a password: it is never logged.
    EXPECT_NE(logged.find("type 6 characters into \"edit_name\""), std::string::npos) << logged;
    EXPECT_EQ(logged.find("pw小鱼99"), std::string::npos) << logged;
}

TEST_F(ClientAppTest, ScriptedTypingIntoAnEditBoxKeepsItsRulesAndEvents) {
    std::vector<std::string> events;
    std::string text;
    auto scene = [&] {
        auto s = engine::Scene::create();
        auto box = engine::ui::EditBox::create({300, 50});
        box->setName("edit_phone");
        // The script types six characters, and the box must cut them to the first four as it would
        // for a player.
        box->setMaxLength(4);
        box->registerScriptEditBoxHandler([&](const std::string& e, engine::ui::EditBox* b) {
            events.push_back(e);
            // Read again on each event, so text ends up as what the box held at its last one.
            text = b->getText();
        });
        s->addChild(box);
        return s;
    };
    auto o = options(1);
    o.inputFile = writeFile("type.json", R"({"steps": [{"type": "edit_phone", "text": "123456"}]})");
    EXPECT_EQ(run(o, scene), 0) << err.str();
    EXPECT_EQ(text, "1234");
    // front() and back() on an empty vector are undefined, so the test stops here if no event
    // came.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "began");
    EXPECT_EQ(events.back(), "return");
}

TEST_F(ClientAppTest, AHeadlessScriptedRunWithoutALimitEndsWhenItsLastWaitIsOver) {
    Seen seen;
    auto o = options();
    // With no limit in seconds, the script is what ends the run. If the client did not stop after
    // the last step, run() would not return.
    o.seconds.reset();
    o.inputFile = writeFile("tap.json", R"({"steps": [{"tap": "btn_test"}, {"wait": 2}]})");
    const double before = core::theClock().now();
    EXPECT_EQ(run(o, [&] { return testScene(seen); }), 0) << err.str();
    EXPECT_EQ(seen.clicks, 1);
    // The wait is the last step, so it has to be waited out rather than dropped. The tolerance of
    // two frames, about 0.033 seconds, leaves room for the tap before it.
    EXPECT_NEAR(core::theClock().now() - before, 2.0, 2.0 / 60);
}

TEST_F(ClientAppTest, AFailedStepSaysWhichAndEndsTheRunNonZero) {
    // Steps are counted from 1 in the messages: in the first script the wait is step 1 and the tap
    // that fails is step 2.
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {R"({"steps": [{"wait": 0.1}, {"tap": "btn_missing"}]})",
         "step 2 (tap \"btn_missing\") failed: no visible widget named \"btn_missing\""},
        {R"({"steps": [{"tap": "btn_hidden"}]})", "step 1 (tap \"btn_hidden\") failed: no visible widget"},
        {R"({"steps": [{"type": "btn_test", "text": "x"}]})", "\"btn_test\" takes no text"},
        {R"({"steps": [{"open": "NoSuchScreen"}]})",
         "step 1 (open \"NoSuchScreen\") failed: no screen registered as \"NoSuchScreen\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Seen seen;
        auto o = options(30);
        o.inputFile = writeFile("bad.json", c.script);
        // Status 1 stands for a run that began and then failed at a step. Files that are refused
        // before the run give 2 instead.
        EXPECT_EQ(run(o, [&] { return testScene(seen); }), 1);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_EQ(seen.clicks, 0);
    }
}

TEST_F(ClientAppTest, DumpSceneListsClassNameVisibilityAndTexts) {
    Seen seen;
    auto o = options(5);
    o.dumpScene = true;
    EXPECT_EQ(run(o, [&] { return testScene(seen); }), 0) << err.str();
    // Compared as a whole, so extra output fails too. Children are indented by two spaces and come
    // in the order testScene adds them. The text field prints its text even when it is empty,
    // while the untitled button prints no title at all.
    EXPECT_EQ(out.str(),
              "Scene \"\" visible\n"
              "  Button \"btn_test\" visible title=\"确定\"\n"
              "  TextField \"edit_name\" visible text=\"\" placeholder=\"输入昵称\"\n"
              "  Button \"btn_hidden\" hidden\n");
}

TEST_F(ClientAppTest, DumpSceneMasksPasswordFields) {
    // A limit of 0 still gives one frame, which is enough for a dump.
    auto o = options(0);
    o.dumpScene = true;
    EXPECT_EQ(run(o, [] {
                  auto scene = engine::Scene::create();
                  auto pwd = engine::ui::TextField::create();
                  pwd->setName("edit_pwd");
                  pwd->setPasswordEnabled(true);
                  pwd->setString("secret12");
                  scene->addChild(pwd);
                  auto box = engine::ui::EditBox::create({200, 40});
                  box->setName("edit_bank_pwd");
                  box->setInputFlag(engine::ui::EditBox::InputFlag::PASSWORD);
                  box->setText("654321");
                  scene->addChild(box);
                  return scene;
              }),
              0);
    // Searches the whole dump, not just the line of the field, so the password may not turn up
    // under another label either.
    EXPECT_EQ(out.str().find("secret12"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("654321"), std::string::npos) << out.str();
    // The mask keeps the length: eight stars for "secret12", and six for "654321" in the edit box
    // below.
    EXPECT_NE(out.str().find("TextField \"edit_pwd\" visible text=\"********\""), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("EditBox \"edit_bank_pwd\" visible text=\"******\""), std::string::npos) << out.str();
}

TEST_F(ClientAppTest, WithoutASceneOfItsOwnTheClientStartsTheHall) {
    auto o = options(1);
    // The client's own first scene needs the real resources, not the bare folder that SetUp makes.
    o.resDir = GC_RES_DIR;
    o.dumpScene = true;
    EXPECT_EQ(run(o), 0) << err.str();
    // rfind with position 0 can match only at the very start, so this asks whether the dump begins
    // with LoginScene.
    EXPECT_EQ(out.str().rfind("LoginScene ", 0), 0u) << out.str();
}

TEST_F(ClientAppTest, SecondsCountClientTimeAndZeroStillShowsOneFrame) {
    const double before = core::theClock().now();
    EXPECT_EQ(run(options(3)), 0);
    // The run may miss its limit by up to one frame.
    EXPECT_NEAR(core::theClock().now() - before, 3.0, 1.0 / 60);
    // The director is reset at the end of a run, so count frames with a scene of our own.
    int frames = 0;
    EXPECT_EQ(run(options(0), [&] {
                  auto scene = engine::Scene::create();
                  scene->scheduleUpdate([&frames](double) { ++frames; }, 0);
                  return scene;
              }),
              0);
    EXPECT_EQ(frames, 1);
}

TEST_F(ClientAppTest, AFrameThatThrowsIsLoggedAndTheRunGoesOn) {
    int frames = 0;
    auto scene = [&] {
        auto s = engine::Scene::create();
        // Thrown from a scheduled callback, so the exception leaves the scene's code in the middle
        // of a frame, 0.1 seconds into the run.
        s->scheduleOnce([](double) { throw std::runtime_error("bad reply"); }, 0.1, "fail");
        s->scheduleUpdate([&frames](double) { ++frames; }, 0);
        return s;
    };
    EXPECT_EQ(run(options(1), scene), 0);
    // One second is 60 frames. The count may fall one short, as the frame that throws might not
    // get to this scene's update.
    EXPECT_GE(frames, 59);
}

TEST_F(ClientAppTest, TheAppEndingItselfStopsTheRunWithItsStatus) {
    int frames = 0;
    auto scene = [&] {
        auto s = engine::Scene::create();
        // exitProcess must only end the run: its status comes back through run(), and the test
        // process lives on to check it.
        s->scheduleOnce([](double) { engine::Application::getInstance()->exitProcess(3); }, 0.5, "quit");
        s->scheduleUpdate([&frames](double) { ++frames; }, 0);
        return s;
    };
    EXPECT_EQ(run(options(30), scene), 3);
    // Half a second is about 30 frames, against 1800 for the full limit, so fewer than 60 means
    // the run stopped soon after the call.
    EXPECT_LT(frames, 60);
}

TEST_F(ClientAppTest, AnInterruptEndsTheRunCleanly) {
    auto scene = [] {
        auto s = engine::Scene::create();
        // The signal goes to the test process itself, where the default action would kill it. That
        // the checks below are reached at all shows that the client handles it during a run.
        s->scheduleOnce([](double) { std::raise(SIGTERM); }, 0.5, "interrupt");
        return s;
    };
    auto o = options(30);
    o.dumpScene = true;
    const double before = core::theClock().now();
    EXPECT_EQ(run(o, scene), 0);
    EXPECT_LT(core::theClock().now() - before, 1.0);
    EXPECT_EQ(out.str(), "Scene \"\" visible\n");  // the usual end still ran
}

TEST_F(ClientAppTest, AGrantedQuitRequestEndsTheRunAfterTheCloseReport) {
    int closeReports = 0;
    auto scene = [&] {
        auto s = engine::Scene::create();
        // Connected inside the factory, while a client is running, since the delegate used here
        // belongs to the running app.
        runtime::theAppDelegateBase->addConnection(runtime::AppDelegateBase::Signal::AppWillClose, "test:close",
                                                   [&closeReports](const core::Args&) { ++closeReports; });
        s->scheduleOnce([](double) { runtime::theAppDelegateBase->tryClose(); }, 0.5, "quit");
        // The quit asks first; the player says yes.
        s->scheduleOnce([raw = s.get()](double) {
            for (const auto& child : raw->getChildren())
                if (auto* box = dynamic_cast<runtime::MessageBoxLayer*>(child.get())) box->onOk();
        }, 0.7, "yes");
        return s;
    };
    const double before = core::theClock().now();
    EXPECT_EQ(run(options(30), scene), 0);
    EXPECT_EQ(closeReports, 1);
    // The request is made at 0.5 and granted at 0.7, so an end before 1.0 comes from the answer
    // and not from the limit of 30.
    EXPECT_LT(core::theClock().now() - before, 1.0);
}

TEST_F(ClientAppTest, SettingsStoredDuringARunAreInItsDataFolderAtTheEnd) {
    auto scene = [] {
        auto s = engine::Scene::create();
        // Nothing here asks for the settings to be saved. The client has to get them to disk by
        // the time its run is over.
        s->scheduleOnce([](double) { engine::UserDefault::getInstance()->setStringForKey("last_nick", "小鱼"); }, 0.1,
                        "store");
        return s;
    };
    auto o = options(1);
    EXPECT_EQ(run(o, scene), 0);
    std::ifstream in(fs::path(o.dataDir) / engine::UserDefault::kFileName);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("小鱼"), std::string::npos) << text.str();
}

TEST_F(ClientAppTest, ARelativeDataFolderKeepsEveryFileInThatFolder) {
    // The engine takes a relative path as one under its writable folder; the
    // credential store, the local plaza and the key-value store must all land in
    // the one folder the option names, and the next run must find them there.
    const fs::path cwd = fs::current_path();
    // The working folder belongs to the whole process, so it is put back straight after the run,
    // before any check and before TearDown removes this folder.
    fs::current_path(_dir);
    auto scene = [] {
        auto s = engine::Scene::create();
        s->scheduleOnce([](double) {
            runtime::theConfigMgr->GetCredentialStore().put("probe", "kept");
            engine::UserDefault::getInstance()->setStringForKey("probe", "kept");
        }, 0.1, "store");
        return s;
    };
    auto o = options(0.5);
    o.dataDir = "data";
    const int status = run(o, scene);
    fs::current_path(cwd);
    EXPECT_EQ(status, 0) << err.str();
    // This is where files would land if the relative name were applied twice, once by the client
    // and once by the engine.
    EXPECT_FALSE(fs::exists(_dir / "data" / "data"));
    // A new store opened on the file reads what is on disk, not what the run's own store had in
    // memory.
    EXPECT_EQ(runtime::FileCredentialStore((_dir / "data" / "credentials.json").string()).get("probe"), "kept");
    EXPECT_TRUE(fs::exists(_dir / "data" / engine::UserDefault::kFileName));
    // The scene does not write this one. The run creates it by itself.
    EXPECT_TRUE(fs::exists(_dir / "data" / "local-plaza" / "device-id"));
}

TEST_F(ClientAppTest, ADesktopRunUsesTheSystemClipboardAndAHeadlessOneKeepsItInMemory) {
    // Set before the run because SDL reads it when its video part starts. It stays set for the
    // rest of the test process.
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // a window with no display
    std::string seenBySystem = "unset";
    auto scene = [&] {
        auto s = engine::Scene::create();
        s->scheduleOnce([&](double) {
            engine::Application::getInstance()->setClipboardText("房间号 8888");
            char* text = SDL_GetClipboardText();
            seenBySystem = text ? text : "";
            // SDL hands over a copy of the text that the caller has to release with SDL_free.
            SDL_free(text);
        }, 0.1, "copy");
        return s;
    };
    auto desktop = options(0.5);
    desktop.headless = false;
    EXPECT_EQ(run(desktop, scene), 0) << err.str();
    EXPECT_EQ(seenBySystem, "房间号 8888");
    // The variable still holds the text from the desktop run, so the next check passes only if the
    // callback ran again and SDL gave it something else.
    EXPECT_EQ(run(options(0.5), scene), 0);
    EXPECT_NE(seenBySystem, "房间号 8888");  // SDL is not even started headless
}

TEST_F(ClientAppTest, FilesNamedByOptionsThatCannotBeUsedEndWithStatusTwo) {
    // A row's set function gets fresh default options and spoils one thing, writing files into the
    // test's folder where it needs them. The message is a fragment to be found in what the client
    // prints to err.
    struct Case {
        const char* what;
        std::function<void(app::AppOptions&)> set;
        const char* message;
    } cases[] = {
        {"missing script", [&](app::AppOptions& o) { o.inputFile = (_dir / "none.json").string(); }, "no such file"},
        {"script is a folder", [&](app::AppOptions& o) { o.inputFile = _dir.string(); }, "it is a folder"},
        {"deep settings", [&](app::AppOptions& o) {
             // The brackets are balanced, so the file is well-formed JSON and only its depth can
             // be the reason for the refusal.
             o.settingsFile = writeFile("set.json", std::string(100000, '[') + std::string(100000, ']'));
         }, "nested deeper than"},
        {"deep local plaza", [&](app::AppOptions& o) {
             o.settingsFile = writeFile("set.json", R"({"localPlaza": {"systemMessages": )" + std::string(30000, '[') +
                                                        std::string(30000, ']') + "}}");
         }, "nested deeper than"},
        {"item id out of range", [&](app::AppOptions& o) {
             // "1e300" reads as a number but is far beyond what an integer id can hold.
             o.settingsFile = writeFile("set.json", R"({"localPlaza": {"newAccount": {"items": {"1e300": 1}}}})");
         }, "\"newAccount\".items maps whole item ids"},
        {"huge settings", [&](app::AppOptions& o) {
             o.settingsFile = writeFile("set.json", "");
             // Grows the empty file to one byte over the limit without writing that much text
             // here.
             fs::resize_file(o.settingsFile, core::kJsonMaxBytes + 1);
         }, "a JSON file may have"},
        {"script not JSON", [&](app::AppOptions& o) { o.inputFile = writeFile("s.json", "{steps"); }, "is not JSON"},
        {"bad step", [&](app::AppOptions& o) { o.inputFile = writeFile("s.json", R"({"steps": [{"tapp": "x"}]})"); },
         "step 1 has an unknown key \"tapp\""},
        {"missing res", [&](app::AppOptions& o) { o.resDir = (_dir / "nores").string(); }, "does not exist"},
        {"res with no resources", [&](app::AppOptions& o) { o.resDir = (_dir / "data").string(); },
         "is not a resource folder"},
        {"bad settings", [&](app::AppOptions& o) { o.settingsFile = writeFile("set.json", R"({"gameid": 410})"); },
         "unknown key \"gameid\""},
        {"bad local plaza", [&](app::AppOptions& o) { o.settingsFile = writeFile("set.json", R"({"localPlaza": {"smsCode": 5}})"); },
         "\"localPlaza\": \"smsCode\" needs a non-empty text"},
        {"duplicate key", [&](app::AppOptions& o) { o.settingsFile = writeFile("set.json", R"({"appType": 1, "appType": 3})"); },
         "has the key \"appType\" twice in one object"},
        {"duplicate key in a step", [&](app::AppOptions& o) {
             o.inputFile = writeFile("s.json", R"({"steps": [{"tap": "a", "tap": "b"}]})");
         }, "has the key \"tap\" twice in one object"},
        {"feature data of the wrong kind", [&](app::AppOptions& o) {
             o.settingsFile = writeFile("set.json", R"({"localPlaza": {"features": {"mail": []}}})");
         }, "\"features\".mail needs an object"},
        {"unknown feature", [&](app::AppOptions& o) {
             o.settingsFile = writeFile("set.json", R"({"localPlaza": {"features": {"mails": {}}}})");
         }, "\"features\" has an unknown feature \"mails\""},
        {"feature data not in its format", [&](app::AppOptions& o) {
             o.settingsFile = writeFile("set.json", R"({"localPlaza": {"features": {"mall": {"rows": "x"}}}})");
         }, "\"features\": mall:"},
        {"shipped accounts, then a typo", [&](app::AppOptions& o) {
             // The accounts are good and the mistake comes after them. The loop's checks on the
             // data folder make sure that the good part was not stored before the mistake was
             // found.
             o.settingsFile = writeFile("set.json", R"({"localPlaza": {"accounts": [{"account": "a",
                 "passwordMd5": "0123456789abcdef0123456789abcdef"}]}, "typo": 1})");
         }, "unknown key \"typo\""},
        {"bad fish table after good plaza settings", [&](app::AppOptions& o) {
             o.settingsFile = writeFile("set.json", R"({"localPlaza": {"accounts": [{"account": "a",
                 "passwordMd5": "0123456789abcdef0123456789abcdef"}], "features": {"fishTable": {"players": {"count": 10}}}}})");
         }, "fishTable.players.count"},
        {"include out of the settings' folder", [&](app::AppOptions& o) {
             // The included file exists and is valid JSON, so the refusal is about its place, one
             // folder above the settings file.
             writeFile("shared.json", "{}");
             fs::create_directories(_dir / "edition");
             o.settingsFile = writeFile("edition/set.json", R"({"localPlaza": {"include": "../shared.json"}})");
         }, "\"localPlaza\".include needs the name of a file in the settings file's own folder"},
        {"included feature data of the wrong kind", [&](app::AppOptions& o) {
             writeFile("shared.json", R"({"features": {"mail": []}})");
             o.settingsFile = writeFile("set.json", R"({"localPlaza": {"include": "shared.json"}})");
         }, "\"features\".mail needs an object"},
        {"data folder in use", [&](app::AppOptions& o) {
             std::string why;
             // The lock is kept in the fixture because it has to outlast this function and still
             // be held while the client runs.
             held = app::DataFolderLock::take(o.dataDir, why);
             // ASSERT_TRUE returns from this lambda only, not from the test, so the client would
             // still be run after a failure here.
             ASSERT_TRUE(held.held()) << why;
         }, "is in use by another client"},
        {"data folder not writable", [&](app::AppOptions& o) { o.dataDir = "/proc/self"; }, "cannot write in the data folder"},
        {"bad shipped settings", [&](app::AppOptions&) {
             // Without --settings the resources' normal edition is read, as strictly as a named file.
             fs::create_directories(_dir / "res" / "settings");
             // This file stays in the resource folder until the test ends, so a row added after
             // this one that names no settings could be refused for this file instead of for its
             // own mistake. Keep this row last.
             writeFile("res/settings/normal.json", R"({"hall": {"tokensalt": "x"}})");
         }, "settings/normal.json': \"hall\" has an unknown key \"tokensalt\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto o = options();
        c.set(o);
        EXPECT_EQ(run(o), 2);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        // Refused before the data folder holds anything of the player's.
        EXPECT_FALSE(fs::exists(_dir / "data" / "local-plaza")) << "written before the refusal";
        EXPECT_FALSE(fs::exists(_dir / "data" / "users")) << "written before the refusal";
        // The next row starts with an empty data folder, so whatever this client or the row itself
        // put there cannot affect it.
        fs::remove_all(_dir / "data");
        fs::create_directories(_dir / "data");
        // Gives up the lock that the "data folder in use" row took.
        held = {};
    }
}

// The data folder is the player's alone, whoever made it, and a client
// that ends leaves it free for the next.
TEST_F(ClientAppTest, TheDataFolderIsClosedToOthersAndFreeAgainAfterTheRun) {
    // Opens the folder to group and others for reading, mode 755, as one made by hand often is.
    // The run has to bring it down to 700.
    fs::permissions(_dir / "data", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    EXPECT_EQ(run(options(0)), 0) << err.str();
    EXPECT_EQ(fs::status(_dir / "data").permissions() & fs::perms::all, fs::perms::owner_all);
    std::string why;
    // The lock taken here is a temporary and is released again at the end of the statement.
    EXPECT_TRUE(app::DataFolderLock::take((_dir / "data").string(), why).held()) << why;
}

TEST_F(ClientAppTest, ScreenshotWithoutAWindowIsRefusedBeforeTheRun) {
    auto o = options(30);
    o.screenshotFile = (_dir / "shot.png").string();
    const double before = core::theClock().now();
    EXPECT_EQ(run(o), 2);
    EXPECT_NE(err.str().find("--screenshot needs the desktop window"), std::string::npos);
    // The exact comparison works because the virtual clock moves with the frames, so a single
    // frame would already change it.
    EXPECT_EQ(core::theClock().now(), before) << "no frame ran";
    EXPECT_FALSE(fs::exists(o.screenshotFile));
}

TEST_F(ClientAppTest, ARelativeResourceFolderIsTakenFromTheWorkingFolder) {
    // As the data folder is: not as a folder under the engine's writable one.
    writeFile("res/ui/probe.csb.json", "{}");
    const fs::path cwd = fs::current_path();
    fs::current_path(_dir);
    // Tells a factory that was never called apart from a file that was read as empty.
    std::string read = "unread";
    auto scene = [&] {
        // Asked for by its name inside the resource folder, as the client's own files are, so it
        // is found only if "res" was taken from the working folder set above.
        read = engine::theFileUtils().getStringFromFile("ui/probe.csb.json");
        return engine::Scene::create();
    };
    auto o = options(0.1);
    o.resDir = "res";
    const int status = run(o, scene);
    fs::current_path(cwd);
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_EQ(read, "{}");
}

}  // namespace
