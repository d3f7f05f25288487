// The main road in one process, on the embedded local deployment: the real
// hall start-up, the real login scene, real HTTP to the loopback web service
// and the local plaza, started the way the client starts. A second client
// over the same data folder is the client started again.

#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include <gtest/gtest.h>

#include "app/DeploymentSettings.h"
#include "core/FrameInbox.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Helper.h"
#include "hall/boot/HallEntry.h"
#include "hall/boot/HallInit.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/controller/MicroServiceApi.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/common/ScreenRegistry.h"
#include "engine/ui/EditBox.h"
#include "hall/uibehave_3/ui/HallScreens.h"
#include "hall/uibehave_3/ui/shop/RechargePayLayer2.h"
#include "app/LocalWebDialog.h"
#include "engine/platform/Application.h"
#include "runtime/TextCodec.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/ui/lobby/HallScene.h"
#include "hall/uibehave_3/ui/login/LoginScene.h"
#include "runtime/CredentialStore.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Runtime.h"
#include "runtime/local/LocalDeployment.h"
#include "support/engine/Frames.h"
#include "support/engine/ScratchWritable.h"
#include "support/runtime/RuntimeHarness.h"
#include "support/runtime/ShippedSettings.h"

namespace {

namespace fs = std::filesystem;

using support::shippedSettings;

// One run of the client over a data folder, set up in the client's order.
class MainRoadClient {
public:
    // The engine singletons outlive a client, so the director and the frame inbox are emptied
    // before anything new is built; otherwise the second client of a test would start on the first
    // one's scene and queued callbacks. The settings come by value because the constructor takes
    // them apart.
    MainRoadClient(const fs::path& data, core::Json settings) {
        auto& files = engine::theFileUtils();
        files.setDefaultResourceRootPath(GC_RES_DIR);
        files.setWritablePath(data.string() + "/");
        auto* director = engine::Director::getInstance();
        director->reset();
        core::theFrameInbox().clear();

        // Both sections are copied out before the erase, which would destroy what a reference
        // pointed to. They are removed because applyDeploymentSettings() below is given only what
        // remains.
        const core::Json local = settings["localPlaza"];
        const core::Json hallValues = settings["hall"];
        settings.erase("localPlaza");
        settings.erase("hall");
        std::string error;
        _local = runtime::local::LocalDeployment::create(local, data.string(), error);
        EXPECT_TRUE(_local) << error;
        if (_local) _local->accept();
        // Credentials and user files lie inside the data folder, so a second client over the same
        // folder finds the guest saved by the first, while a fresh folder starts with nobody.
        _credentials = std::make_shared<runtime::FileCredentialStore>((data / "credentials.json").string());
        _rt = std::make_unique<runtime::Runtime>(_local->plaza(), _credentials, (data / "users").string() + "/");
        EXPECT_TRUE(app::applyDeploymentSettings(settings, _rt->configMgr(), error)) << error;
        _rt->bind();
        // The web service is given the config manager, so it starts after the deployment settings
        // are applied and before resolve() below turns the configured domain into one it serves.
        EXPECT_TRUE(_local->startWebService(_rt->configMgr()));
        hall::VexoApiRequest::setReliefSalt(hallValues["reliefSalt"]);
        hall::VexoApiRequest::setTokenSalt(hallValues["tokenSalt"]);
        hall::HallConstants::setDefaultBankPassword(hallValues["defaultBankPassword"]);
        hall::MicroServiceApi::setDefaultApiDomain(_local->webService().resolve(hallValues["microServiceDomain"]));

        // Registration comes before the start, which brings up the first scene: the tests look for
        // login widgets right after construction, with no further call.
        hall::registerHallScreens();
        EXPECT_TRUE(hall::HallEntry::start());
    }
    // Tears down from the screens inwards, so scenes go while the runtime they use still exists.
    // The inbox is cleared only after the web service has stopped, so answers queued until then
    // are dropped instead of running in the next client.
    ~MainRoadClient() {
        engine::Director::getInstance()->reset();
        hall::HallInit::teardown();
        engine::UserDefault::destroyInstance();
        _local->webService().stop();
        core::theFrameInbox().clear();
        _rt.reset();
        core::clearSecretLiterals();
    }

    // Frames until done holds, as the client runs them; HTTP answers come from another thread.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        // The condition is tested after each tick, so at least one frame runs even if it already
        // holds. Game time moves by 1/60 s a frame whatever the real time; the 1 ms sleep gives
        // the HTTP threads real time to answer. The default 1200 frames are 20 s of game time.
        auto* director = engine::Director::getInstance();
        for (int i = 0; i < maxFrames; ++i) {
            director->tick(1.0 / 60);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Gives null both with no running scene and with no such widget, so it can serve directly as a
    // runUntil() condition. Look widgets up again after a scene change instead of keeping the
    // pointer.
    engine::Node* find(const char* name) {
        auto* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? engine::ui::Helper::seekWidgetByName(scene, name) : nullptr;
    }
    // Taps the middle of the node: a 200 x 80 node is hit at its local point (100, 40), converted
    // to world space. The assertion leaves only this helper, not the test, so callers first wait
    // for the node to appear.
    void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        auto size = node->getContentSize();
        engine::test::tapAt(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    runtime::MessageBoxLayer* messageBox() { return support::RuntimeHarness::topMessageBox(); }
    bool inHallScene() { return dynamic_cast<hall::HallScene*>(engine::Director::getInstance()->getRunningScene()); }
    runtime::Runtime& rt() { return *_rt; }
    runtime::local::LocalDeployment& local() { return *_local; }

private:
    // Members are destroyed in reverse order, so the deployment goes last. The runtime is built on
    // its plaza and must not outlive it.
    std::unique_ptr<runtime::local::LocalDeployment> _local;
    std::shared_ptr<runtime::CredentialStore> _credentials;
    std::unique_ptr<runtime::Runtime> _rt;
};

class LocalMainRoad : public ::testing::Test {
protected:
    void SetUp() override {
        data = engine::test::freshFolder("gc-mainroad");
    }
    void TearDown() override {
        // With the error code overload, a folder that cannot be removed does not throw out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(data, ec);
    }
    fs::path data;
};

// Until the fishing lobby registers its own scene, a stand-in shows that the hand-over reached it.
class LobbyStandIn : public engine::Scene {};

// Goes through the keyboard as a user does. Emptying the box first matters on a second attempt,
// when the earlier password is still in it.
void typeInto(engine::ui::EditBox* box, const std::string& text) {
    ASSERT_NE(box, nullptr);
    box->openKeyboard();
    box->setText("");
    box->insertText(text);
    box->pressReturn();
}

TEST_F(LocalMainRoad, ANormalGuestIsHandedOverToTheFishingLobbyAndARestartLogsInAgain) {
    auto& screens = hall::screenRegistry();
    const bool standIn = !screens.has(hall::VexoClientLogic::kLobbyScene);
    if (standIn)
        screens.add(hall::VexoClientLogic::kLobbyScene, [] { return core::RefPtr<engine::Node>(core::make<LobbyStandIn>()); });
    auto inLobby = [] {
        auto* scene = engine::Director::getInstance()->getRunningScene();
        return scene && !dynamic_cast<hall::LoginScene*>(scene) && !dynamic_cast<hall::HallScene*>(scene) &&
               runtime::theMyself && runtime::theMyself->GetId() > 0;
    };
    // Kept outside both scopes: the first client must be fully destroyed before the second is
    // built, since they share the singletons, yet its user id is compared afterwards.
    int64_t guest = 0;
    {
        MainRoadClient c(data, shippedSettings("normal.json"));
        ASSERT_TRUE(c.runUntil([&] { return c.find("guest_login_btn") != nullptr; }, 10));
        c.tap(c.find("guest_login_btn"));
        // The first guest login asks once; OK goes on to the registration.
        ASSERT_TRUE(c.runUntil([&] { return c.messageBox() != nullptr; }, 5));
        c.tap(c.messageBox()->getChildByName("panel")->getChildByName("btn_ok"));
        ASSERT_TRUE(c.runUntil(inLobby)) << "no hand-over to the fishing lobby";
        guest = c.rt().myself().GetId();
        EXPECT_EQ(c.rt().myself().GetUserType(), runtime::UT_GUEST);
    }
    {
        // Started again: the saved guest logs in with no tap.
        MainRoadClient again(data, shippedSettings("normal.json"));
        ASSERT_TRUE(again.runUntil(inLobby)) << "no automatic login";
        EXPECT_EQ(again.rt().myself().GetId(), guest);
    }
    if (standIn) screens.remove(hall::VexoClientLogic::kLobbyScene);
}

TEST_F(LocalMainRoad, AZephWrongPasswordShowsTheMessageAndTheRightOneReachesTheHallSceneWithTheLocalGames) {
    core::Json settings = shippedSettings("zeph.json");
    // The account stores the MD5 of the password while the test types plain text, so the hashing
    // on the way from the box to the check is exercised too.
    settings["localPlaza"]["accounts"] =
        core::Json::array({{{"account", "Player1"}, {"passwordMd5", runtime::MD5String("right-pass")}, {"nickname", "一号"}}});
    MainRoadClient c(data, settings);
    ASSERT_TRUE(c.runUntil([&] { return c.find("pwd_textfield") != nullptr; }, 10));
    // Finds the widgets anew on each call. A missing or wrongly typed box becomes null in the cast
    // and is reported by typeInto().
    auto login = [&](const char* password) {
        typeInto(dynamic_cast<engine::ui::EditBox*>(c.find("account_textfield")), "Player1");
        typeInto(dynamic_cast<engine::ui::EditBox*>(c.find("pwd_textfield")), password);
        c.tap(c.find("login_btn"));
    };
    login("wrong-pass");
    ASSERT_TRUE(c.runUntil([&] { return c.messageBox() != nullptr; }, 30));
    EXPECT_EQ(c.messageBox()->getText(), "用户名或密码错误，请检查后重新输入！");
    EXPECT_FALSE(c.inHallScene());
    c.tap(c.messageBox()->getChildByName("panel")->getChildByName("btn_ok"));
    // The box must be gone before the second attempt, or it would still lie over the login scene
    // when the next taps come.
    ASSERT_TRUE(c.runUntil([&] { return c.messageBox() == nullptr; }, 5));

    login("right-pass");
    ASSERT_TRUE(c.runUntil([&] { return c.inHallScene(); })) << "no hall scene";
    EXPECT_EQ(c.rt().myself().GetAccount(), "Player1");
    // The scene can be up before its game list is filled, so the list is awaited separately, with
    // the global checked for null first.
    ASSERT_TRUE(c.runUntil([&] { return hall::theHallDataMgr && !hall::theHallDataMgr->hallMainGame.empty(); }));
    bool fishing = false;
    for (const auto& node : hall::theHallDataMgr->hallMainGame) fishing = fishing || node->GetData() == 410;
    EXPECT_TRUE(fishing) << "the fishing game is among the hall's games";
}

// The desktop build has no payment plug-in: the shop's V币 pack goes to the
// desktop web-pay dialog, whose order names the deployment's payment page,
// and the page, opened as the platform's web dialog, pays the order.
TEST_F(LocalMainRoad, TheDesktopPaysAShopPackThroughTheDeploymentsPaymentPage) {
    // The platform is process-wide. It is changed before the client is built and restored after
    // the inner scope has destroyed it, so the whole run sees one platform and later tests see the
    // old one.
    auto* application = engine::Application::getInstance();
    const auto platform = application->getTargetPlatform();
    application->setTargetPlatform(engine::Application::Platform::OS_WINDOWS);
    {
        core::Json settings = shippedSettings("zeph.json");
        settings["localPlaza"]["accounts"] =
            core::Json::array({{{"account", "Desk"}, {"passwordMd5", runtime::MD5String("desk-pass")}, {"nickname", "桌面"}}});
        MainRoadClient c(data, settings);
        c.local().plaza().setWebDialogOpener(app::openLocalWebDialog);
        // The base URL comes from this client's running web service, so this can only follow
        // construction, and it must precede the tap that opens the payment page.
        hall::RechargePayLayer2::admitLocalPayPages(c.local().webService().baseUrl());
        ASSERT_TRUE(c.runUntil([&] { return c.find("pwd_textfield") != nullptr; }, 10));
        typeInto(dynamic_cast<engine::ui::EditBox*>(c.find("account_textfield")), "Desk");
        typeInto(dynamic_cast<engine::ui::EditBox*>(c.find("pwd_textfield")), "desk-pass");
        c.tap(c.find("login_btn"));
        ASSERT_TRUE(c.runUntil([&] { return c.inHallScene() && c.find("add_gold_btn"); })) << "no hall scene";
        // Read before buying, so the check below measures the pack alone, whatever the account
        // starts with.
        const int64_t gold = c.rt().myself().GetGold();
        c.tap(c.find("add_gold_btn"));
        ASSERT_TRUE(c.runUntil([&] { return c.find("gold_3") != nullptr; }, 120));
        // A condition that never holds turns runUntil() into a plain wait of 30 frames, half a
        // second of game time, and its false result is ignored. A tap position taken during the
        // animation could miss the button.
        c.runUntil([] { return false; }, 30);  // the shop's pop-in
        c.tap(c.find("gold_3"));
        ASSERT_TRUE(c.runUntil([&] { return c.find("channel_btn") != nullptr; }, 60)) << "no desktop web-pay dialog";
        c.runUntil([] { return false; }, 30);
        c.tap(c.find("channel_btn"));
        // The payment arrives some frames later. The comparison is exact, so crediting another
        // amount, such as 1400, lets the wait run out and fails.
        EXPECT_TRUE(c.runUntil([&] { return c.rt().myself().GetGold() == gold + 700; })) << "the pack's 700 V币";
        hall::RechargePayLayer2::admitLocalPayPages("");
    }
    application->setTargetPlatform(platform);
}

}  // namespace
