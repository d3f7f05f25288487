// The start-up: the globals in their order, the hub already listening to the
// runtime when the first scene shows, the edition's login scene, and the trap
// around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/FrameInbox.h"
#include "core/Log.h"
#include "support/core/LogLines.h"
#include "engine/director/Director.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/boot/HallEntry.h"
#include "hall/boot/HallInit.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/common/XmlReader.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/controller/MicroServiceApi.h"
#include "hall/uibehave_3/controller/VexoApiClient.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/wealth/ReliefLayer.h"
#include "hall/uibehave_3/ui/account/TaskLayer.h"
#include "runtime/GameAppRuntime.h"
#include "runtime/PlazaSession.h"
#include "support/hall/HallHarness.h"

namespace {

using namespace hall;

// Fills a step for the length of a test and puts the step back after it.
struct ProvidedStep {
    // Declared ahead of before because members initialise in declaration order: the constructor
    // passes this member to provide(), so it must already be filled.
    std::string global;
    HallInit::Step before;
    // provide() hands back the step it replaces, which is kept for the destructor. Left out,
    // unbind is an empty function.
    ProvidedStep(std::string g, HallInit::Binder bind, HallInit::Binder unbind = {})
        : global(std::move(g)), before(HallInit::provide(global, std::move(bind), std::move(unbind))) {}
    ~ProvidedStep() { HallInit::provide(global, before.bind, before.unbind); }
};

using core::test::LogLines;

// A login scene that registers on the hub when it enters, as the real one does.
struct TestLoginScene : engine::Scene {
    // One entry is added per delivery, so comparing the whole vector also shows that an event did
    // not arrive twice.
    std::vector<std::string> heard;
    std::string edition;
    // The hub pointer is used unchecked, so the start-up has to bind theHallEventMgr before it
    // shows this scene.
    void onEnter() override {
        engine::Scene::onEnter();
        theHallEventMgr->registerUiHandler(HallEventType::EVENT_USER_UPDATE, this,
                                           [this](const core::Args&) { heard.push_back("user update"); });
    }
    void onExit() override {
        theHallEventMgr->removeUiHandler(this);
        engine::Scene::onExit();
    }
};

// Keeps a scene factory in the registry for the length of a scope. The edition stamped on the
// scene it builds is how a test tells which registration the start-up picked.
struct RegisteredScene {
    std::string name;
    RegisteredScene(std::string_view n, std::string edition) : name(n) {
        // The edition is captured by value because the factory runs later, inside start(), when
        // the constructor's parameter is gone.
        screenRegistry().add(name, [edition] {
            auto s = core::make<TestLoginScene>();
            s->edition = edition;
            return core::RefPtr<engine::Node>(s);
        });
    }
    // A name left behind would still resolve in AMissingLoginSceneIsCaughtAndTheSceneStays, which
    // depends on the login scene not being registered.
    ~RegisteredScene() { screenRegistry().remove(name); }
};

// A native configuration whose one meaningful answer is the app type, so a test can pick the
// edition without touching the runtime's own object.
struct Edition : ConfigMgrNative {
    int type;
    explicit Edition(int t) : type(t) {}
    std::string GetCurrentUserDir() const override { return {}; }
    std::optional<int> GetAppType() const override { return type; }
    int64_t GetGameId() const override { return 0; }
};

TEST(HallInit, BindsTheGlobalsInTheirFixedOrder) {
    const std::vector<std::string> order = {
        "UIBehave",          "theAppDelegateBase", "thePlazaSession",  "theConfigMgr",
        "AnalyticsEventDefineConstants", "ClientString", "HallConstants", "ServiceString",
        "theVexoApiClient",  "theVexoApiRequest",  "theMicroServiceApi", "theVexoClientLogic",
        "theHallDataMgr",    "theGameClientLibUtil", "theXml",         "theAudioMgr",
        "theHallEventMgr",   "theVexoAppHelper",   "thePayEventMgr",   "ReliefLayer",
        "TaskLayer",         "ToastLayer",         "AppShare",         "MicroServiceApi",
        "cjson",
    };
    std::vector<std::string> names;
    // The table is read without running it, and compared whole: adding, renaming or moving a step
    // fails here until the list above follows.
    for (const auto& step : HallInit::steps()) names.push_back(step.global);
    EXPECT_EQ(names, order);
    EXPECT_EQ(UIBehave, "hall.uibehave_3");
    // An unknown name is refused rather than added as a new step, so a misspelt ProvidedStep fails
    // at once.
    EXPECT_THROW(HallInit::provide("theNoSuchService", [] {}), std::invalid_argument);
}

TEST(HallInit, AServiceSeesOnlyTheGlobalsBoundBeforeIt) {
    // Declared before the probe, whose lambdas hold references to these variables. Locals are
    // destroyed in reverse, so the original step is back in the table before they go. The
    // optionals tell a probe that never ran from one that saw a null pointer.
    std::vector<std::string> events;
    std::optional<bool> builderSeenByAudio, hubSeenByAudio;
    // A probe in a later step: what a service bound there can rely on.
    ProvidedStep audio("theAudioMgr", [&] {
        builderSeenByAudio = theVexoApiRequest != nullptr;
        hubSeenByAudio = theHallEventMgr != nullptr;
        events.push_back("bind audio");
    }, [&] { events.push_back("unbind audio"); });
    {
        test::HallHarness h(false);
        auto& native = h.runtime().rt().configMgr();
        // Has to come before run(), because the request builder takes the address while it is
        // being bound.
        native.setUrl(ConfigUrlIndex::CONFIG_URL_API_DOMAIN, "https://api.vexo.local");
        HallInit::run();
        const auto& bound = HallInit::boundGlobals();
        // Gives a global's place in the binding order. A name that is not bound gives the list's
        // size, so a missing left-hand name fails the comparison.
        auto at = [&](const char* g) { return std::find(bound.begin(), bound.end(), g) - bound.begin(); };
        EXPECT_LT(at("thePlazaSession"), at("theConfigMgr"));
        EXPECT_LT(at("theConfigMgr"), at("theVexoApiRequest"));
        EXPECT_LT(at("theVexoApiRequest"), at("theHallEventMgr"));
        EXPECT_LT(at("theHallEventMgr"), at("ReliefLayer"));
        // The request builder read the API base address through the manager bound before it,
        // once: a later change of the native table does not reach it.
        ASSERT_NE(theVexoApiRequest, nullptr);
        EXPECT_EQ(theVexoApiRequest->apiBaseUrl(), "https://api.vexo.local");
        native.setUrl(ConfigUrlIndex::CONFIG_URL_API_DOMAIN, "https://elsewhere.vexo.local");
        EXPECT_EQ(theVexoApiRequest->apiBaseUrl(), "https://api.vexo.local");
        for (auto* global : std::initializer_list<const void*>{theConfigMgr, theVexoApiClient, theMicroServiceApi,
                                                                theHallDataMgr, theGameClientLibUtil, theXml,
                                                                theHallEventMgr})
            EXPECT_NE(global, nullptr);
        EXPECT_TRUE(screenRegistry().has("ReliefLayer"));
        EXPECT_TRUE(screenRegistry().has("TaskLayer"));
        HallInit::teardown();
    }
    // The request builder is step 10, the audio manager 16 and the hub 17, so the probe finds the
    // first set and the hub still null.
    EXPECT_EQ(builderSeenByAudio, true);
    EXPECT_EQ(hubSeenByAudio, false) << "the hub is bound after the audio manager";
    // Teardown undoes the bindings last first, so the next start-up begins fresh.
    EXPECT_EQ(events, (std::vector<std::string>{"bind audio", "unbind audio"}));
    for (auto* global : std::initializer_list<const void*>{theConfigMgr, theVexoApiRequest, theVexoApiClient,
                                                            theMicroServiceApi, theHallDataMgr, theHallEventMgr})
        EXPECT_EQ(global, nullptr);
    EXPECT_FALSE(screenRegistry().has("ReliefLayer"));
    EXPECT_TRUE(HallInit::boundGlobals().empty());
}

TEST(HallInit, TheConfigurationManagerIsTheRuntimesObjectExtended) {
    test::HallHarness h(false);
    auto& native = h.runtime().rt().configMgr();
    native.setUrl(ConfigUrlIndex::CONFIG_URL_CUSTOMER_SERVICE, "https://kf.vexo.local");
    native.setBoolConfig(ConfigBoolValues::CONFIG_BOOL_SHOW_SHOP, true);
    native.setUInt32Config(ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE, UIBehaveType::UI_BEHAVE_GAMEBOX);
    native.setStrConfig(ConfigStringValues::CONFIG_STRING_SPM, "spm-7");
    native.setGameId(410);
    native.setAppType(HallConstants::APP_CLIENT_LUMBRA);
    // The values above went into the runtime's object before the binding. The checks below read
    // them through theConfigMgr, which shows that it answers from that object.
    HallInit::run();
    ASSERT_NE(theConfigMgr, nullptr);
    EXPECT_EQ(theConfigMgr->GetUrl(ConfigUrlIndex::CONFIG_URL_CUSTOMER_SERVICE), "https://kf.vexo.local");
    EXPECT_TRUE(theConfigMgr->GetBoolConfig(ConfigBoolValues::CONFIG_BOOL_SHOW_SHOP));
    EXPECT_EQ(theConfigMgr->GetUInt32Config(ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE), UIBehaveType::UI_BEHAVE_GAMEBOX);
    EXPECT_EQ(theConfigMgr->GetStrConfig(ConfigStringValues::CONFIG_STRING_SPM), "spm-7");
    EXPECT_EQ(theConfigMgr->GetGameId(), 410);
    EXPECT_TRUE(theConfigMgr->isLumbraClient());
    // The other direction: a write through the hall's manager shows up in the native object.
    theConfigMgr->WriteUserBoolConfig(ConfigBoolValues::CONFIG_BOOL_RECORD_BANK_PWD, true);
    EXPECT_TRUE(native.GetBoolConfig(ConfigBoolValues::CONFIG_BOOL_RECORD_BANK_PWD));
    // The app type is asked for again on each isLumbraClient() call: the same bound manager said
    // true above and says false once the native value is gone. The API base address, by contrast,
    // is read once.
    native.setAppType(std::nullopt);
    EXPECT_FALSE(theConfigMgr->isLumbraClient()) << "an edition without GetAppType is no edition";
    HallInit::teardown();
}

TEST(HallInit, TheBoundDialogClassesOpenByName) {
    // No run() is called here: the harness built with its default argument already has the dialog
    // classes registered.
    test::HallHarness h;
    auto relief = screenRegistry().create("ReliefLayer");
    auto task = screenRegistry().create("TaskLayer");
    ASSERT_NE(dynamic_cast<ReliefLayer*>(relief.get()), nullptr);
    ASSERT_NE(dynamic_cast<TaskLayer*>(task.get()), nullptr);
    EXPECT_EQ(static_cast<DialogBase*>(relief.get())->getColor4B(), DialogBase::kDefaultColor);
}

TEST(HallEntry, ARuntimeEventWhileTheLoginSceneShowsReachesTheHub) {
    RegisteredScene login(HallEntry::kLoginScene, "normal");
    test::HallHarness h(false);
    ASSERT_TRUE(HallEntry::start());
    EXPECT_EQ(runtime::thePlazaSession, &h.runtime().rt().plaza());
    // The cast gives null both for no running scene and for a scene of another type, so the
    // assertion below covers the two.
    auto* scene = dynamic_cast<TestLoginScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->edition, "normal");

    h.runtime().plazaRaises(runtime::PlazaSessionEventType::EVENT_USER_UPDATE);
    EXPECT_TRUE(scene->heard.empty()) << "runtime events wait for the next frame";
    h.tick();
    EXPECT_EQ(scene->heard, std::vector<std::string>{"user update"});
    HallInit::teardown();
    // Once the hub is gone the runtime no longer calls into it.
    EXPECT_FALSE(h.runtime().rt().plaza().HasScriptHandler(runtime::PlazaSessionEventType::EVENT_USER_UPDATE));
}

TEST(HallEntry, TheZephEditionStartsOnItsOwnLoginScene) {
    struct Case {
        int appType;
        const char* edition;
    };
    const Case cases[] = {
        {HallConstants::APP_CLIENT_NORMAL, "normal"},
        {HallConstants::APP_CLIENT_TARNEL, "normal"},
        {HallConstants::APP_CLIENT_LUMBRA, "normal"},
        {HallConstants::APP_CLIENT_ZEPH, "zeph"},
    };
    // Both scenes are registered in every round, so a wrong choice shows as the wrong edition and
    // not as a missing scene.
    RegisteredScene login(HallEntry::kLoginScene, "normal");
    RegisteredScene zeph(HallEntry::kZephLoginScene, "zeph");
    for (const auto& c : cases) {
        Edition native(c.appType);
        HallConfigMgr config(native);
        // Puts the local manager in place of the one the step would normally bind. The harness is
        // declared after it and so goes first, then the step is restored, and config and native go
        // last; teardown() has cleared the pointer by then.
        ProvidedStep step("theConfigMgr", [&] { theConfigMgr = &config; }, [] { theConfigMgr = nullptr; });
        test::HallHarness h(false);
        ASSERT_TRUE(HallEntry::start());
        auto* scene = dynamic_cast<TestLoginScene*>(engine::Director::getInstance()->getRunningScene());
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->edition, c.edition) << "app type " << c.appType;
        HallInit::teardown();
    }
}

TEST(HallEntry, AMissingLoginSceneIsCaughtAndTheSceneStays) {
    test::HallHarness h(false);
    auto before = core::make<engine::Scene>();
    // A scene is put up first so that staying can be checked by pointer; with none running, a null
    // result would prove little.
    engine::Director::getInstance()->replaceScene(before);
    LogLines log;
    // A failure while the login scene is being made ends in false. A failure among the bindings
    // leaves start() as an exception, as the next two tests show.
    EXPECT_FALSE(HallEntry::start());
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), before.get());
    // The trap prints the error where it happened, then the error text once more.
    EXPECT_EQ(log.count("no scene registered as hall/uibehave_3/ui/LoginScene"), 2);
    EXPECT_EQ(log.count("call trace:"), 1) << "with the call trace of the trap";
    // Down to the program's entry (a release build names only exported functions).
    EXPECT_EQ(log.count("\n  main\n"), 1);
    EXPECT_NE(theHallEventMgr, nullptr) << "the globals stay bound";
    HallInit::teardown();
}

TEST(HallEntry, AFailingBindingEndsTheStartUpBeforeAnyScene) {
    RegisteredScene login(HallEntry::kLoginScene, "normal");
    // This is step 9 and the hub is step 17, so the run stops well before the hub is bound.
    ProvidedStep broken("theVexoApiClient", [] { throw std::runtime_error("transport failed to load"); });
    test::HallHarness h(false);
    EXPECT_THROW(HallEntry::start(), std::runtime_error);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_FALSE(HallInit::isBound("theHallEventMgr"));
    // teardown() is called after a run that broke off half-way too, to undo the steps that did get
    // bound.
    HallInit::teardown();
}

TEST(HallEntry, AnUnboundGlobalEndsTheStartUpNamingEveryMissingOne) {
    RegisteredScene login(HallEntry::kLoginScene, "normal");
    // An empty binder succeeds but sets nothing, so the error comes from the check after the steps
    // and not from a step. That check gathers the names in step order instead of stopping at the
    // first.
    ProvidedStep noXml("theXml", [] {});
    ProvidedStep noAudio("theAudioMgr", [] {});
    test::HallHarness h(false);
    // A plain try block is used because the message itself is compared. ADD_FAILURE covers the
    // case where nothing is thrown.
    try {
        HallEntry::start();
        ADD_FAILURE() << "the start-up went on without theXml and theAudioMgr";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "HallEntry: unbound globals: theXml, theAudioMgr");
    }
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
    HallInit::teardown();
}

TEST(HallEntry, EveryFrameShapeIsFittedByItsHeight) {
    // The height stays at 768 and the width follows the frame's shape: 1920 by 1080 gives 768 *
    // 1920 / 1080, about 1365.33, and 800 by 600 gives 1024.
    const std::pair<double, double> frames[] = {{1024, 768}, {1920, 1080}, {2560, 1080}, {1334, 750}, {800, 600}};
    test::HallHarness h(false);
    auto* director = engine::Director::getInstance();
    HallEntry::applyHallConfiguration();
    for (const auto& [w, hgt] : frames) {
        // The frame changes after the configuration was applied once, so the fitting rule has to
        // hold for later sizes as well.
        director->setFrameSize(w, hgt);
        EXPECT_DOUBLE_EQ(director->getWinSize().height, 768) << w << "x" << hgt;
        EXPECT_NEAR(director->getWinSize().width, 768 * w / hgt, 1e-6) << w << "x" << hgt;
    }
    EXPECT_FALSE(director->isDisplayStats());
    // The director is shared by the whole process, so the last odd frame shape is not left for the
    // tests that follow.
    director->setFrameSize(1364, 768);
}

}  // namespace
