// The utilities that read the current user, gate on real names, show one-shot
// animations and clean up between battles.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/FrameInbox.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Common/LayerBase.h"
#include "runtime/AppDelegateBase.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "marlinor/Common/Utility.h"
#include "runtime/AgentManager.h"
#include "runtime/AristocratInfo.h"
#include "runtime/Myself.h"
#include "runtime/RecordingPlugins.h"
#include "runtime/UserItem.h"
#include "support/marlinor/FishStage.h"

using marlinor::Utility;

namespace {

const std::string kFixtures = GC_SOURCE_ROOT "/tests/marlinor/Common/fixtures";

// A bare layer over the stage's test panel, giving the capture and click tests a real panel with a
// btn_close child.
struct CaptureLayer : marlinor::LayerBase {
    CaptureLayer() : LayerBase({"test/panel_layer.csb", {0, 0, 0, 0}, false}) {}
};

struct UtilityUserTest : ::testing::Test {
    marlinor::test::FishStage s{kFixtures};
    int passes = 0;
    // Each call of the callback adds one, so a gate that passes twice shows as 2. It points at the
    // fixture and must not be called after the test ends.
    std::function<void()> pass() {
        return [this] { ++passes; };
    }
    // The channel source, platform and clock are reached through globals and would carry over into
    // the next test. RealNameGate's channel source also refers to a loop variable, so it must not
    // outlive that test.
    void TearDown() override {
        Utility::setAppChannelSource(nullptr);
        engine::Application::getInstance()->setTargetPlatform(engine::Application::Platform::OS_LINUX);
        core::theClock().useRealTime();
    }
};

}  // namespace

TEST_F(UtilityUserTest, RealNameGate) {
    auto* data = hall::theHallDataMgr;
    ASSERT_NE(data, nullptr);
    // An unset optional stands for an answer not known yet. Only an outstanding query holds the
    // callback back; the other rows each pass at once, for a different reason.
    const struct {
        const char* name;
        std::optional<bool> waiting, needQuery;
        engine::Application::Platform platform;
        const char* channel;
        int passes;
    } cases[] = {
        {"a query is outstanding", true, std::nullopt, engine::Application::Platform::OS_ANDROID, "HuaWei", 0},
        {"no query needed", false, false, engine::Application::Platform::OS_ANDROID, "HuaWei", 1},
        {"the Windows desktop", std::nullopt, true, engine::Application::Platform::OS_WINDOWS, "HuaWei", 1},
        {"another channel", std::nullopt, std::nullopt, engine::Application::Platform::OS_ANDROID, "XiaoMi", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        passes = 0;
        data->isRealNameWaiting = c.waiting;
        data->isNeedRealNameQuery = c.needQuery;
        engine::Application::getInstance()->setTargetPlatform(c.platform);
        Utility::setAppChannelSource([&] { return std::string(c.channel); });
        Utility::checkRealName(pass());
        EXPECT_EQ(passes, c.passes);
    }
}

// Asked twice while the channel's query runs, the gate passes at most once,
// from the plug-in's answer.
TEST_F(UtilityUserTest, HuaWeiChannelAsksItsUserPlugin) {
    auto plugin = core::make<runtime::RecordingUserPlugin>();
    runtime::theAgentManager->setUserPlugin(plugin);
    auto* data = hall::theHallDataMgr;
    // With both flags unset, neither an outstanding query nor a known answer decides, so the gate
    // has to ask the plug-in.
    data->isRealNameWaiting.reset();
    data->isNeedRealNameQuery.reset();
    Utility::setAppChannelSource([] { return std::string("HuaWei_app"); });
    Utility::checkRealName(pass());
    // The first call has already set isRealNameWaiting, so this one neither asks again nor leaves
    // its callback for later: one query is recorded and the final count is 1, not 2.
    Utility::checkRealName(pass());
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(plugin->calls, std::vector<std::string>{"queryRealName"});
    EXPECT_EQ(data->isRealNameWaiting, std::optional<bool>(true));
    plugin->realName = false;
    plugin->answer(18);
    // Whatever the answer queued has to be delivered before the count and flags are read.
    core::theFrameInbox().deliver();
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(data->isRealNameWaiting, std::optional<bool>(false));
    EXPECT_EQ(data->isNeedRealNameQuery, std::optional<bool>(false));
    runtime::theAgentManager->setUserPlugin(nullptr);
}

TEST_F(UtilityUserTest, ItemsVipAndMobileOfTheCurrentUser) {
    auto* me = runtime::theMyself;
    ASSERT_NE(me, nullptr);
    // The clock is fixed at 1,800,000,000 seconds. The item expires at 1,800,090,061, so 90,061
    // seconds remain: 86,400 + 3,600 + 60 + 1, which is one day, hour, minute and second.
    core::theClock().setEpochMillis(1'800'000'000'000);
    auto item = core::make<runtime::UserItem>();
    item->id = 41030;
    item->count = 7;
    item->timeExpired = 1'800'090'061;
    me->setItem(item);
    EXPECT_EQ(Utility::getSelfRedPkgCount(), 7);
    // An item the user doesn't hold reads as amount 0 and as a pair of zero times, not as an
    // error.
    EXPECT_EQ(Utility::getItemAmount(41031), 0);
    EXPECT_EQ(Utility::getItemExpiredTime(41030), std::make_pair(int64_t{90061}, int64_t{1'800'090'061}));
    EXPECT_EQ(Utility::getItemExpiredTime(41031), std::make_pair(int64_t{0}, int64_t{0}));
    auto h = Utility::getItemRemainTimeHourly(41030);
    EXPECT_EQ((std::vector<int64_t>{h.days, h.hours, h.minutes, h.seconds}), (std::vector<int64_t>{1, 1, 1, 1}));

    me->setOptionalOperations(false, false, false);
    EXPECT_FALSE(Utility::getMobileInfo(true)) << "a runtime without the query gives nothing";
    EXPECT_EQ(Utility::getSelfVipInfo().level, 0);
    // The first two flags are enough for both the mobile number and the VIP record; the third
    // stays off.
    me->setOptionalOperations(true, true, false);
    me->setBindMobile("13812345678");
    // Passing true masks the fourth to seventh digits, and false gives the number whole.
    EXPECT_EQ(Utility::getMobileInfo(true), "138****5678");
    EXPECT_EQ(Utility::getMobileInfo(false), "13812345678");
    auto vip = core::make<runtime::AristocratInfo>();
    vip->isFrozen = true;
    vip->level = 6;
    vip->point = 300;
    me->setAristocratInfo(1, vip);
    auto info = Utility::getSelfVipInfo();
    EXPECT_TRUE(info.isFrozen);
    EXPECT_EQ(info.level, 6);
    EXPECT_EQ(info.point, 300);
}

TEST_F(UtilityUserTest, OneShotAnimationIsRemovedByItsParentAfterItsLength) {
    auto parent = engine::Node::create();
    s.scene()->addChild(parent);
    auto node = Utility::showAni(parent.get(), "test/effect_ani.csb", {100, 200}, 5);
    core::WeakRef<engine::Node> weak(node.get());
    // The test drops its own reference, so from here the node lives only as long as something
    // else, such as its parent, holds it.
    node.reset();
    ASSERT_TRUE(weak.lock());
    EXPECT_EQ(weak.lock()->getPosition(), engine::Vec2(100, 200));
    // 30 frames at 60 a second last 0.5 seconds. The checks at 0.45 and 0.55 seconds fall on
    // either side of that.
    s.advance(0.45);  // 30 frames at 60 a second
    EXPECT_TRUE(weak.lock());
    s.advance(0.1);
    EXPECT_FALSE(weak.lock());
}

TEST_F(UtilityUserTest, CleanUpRunsTheBattlesOwnCleanups) {
    int cleaned = 0;
    Utility::addResourceCleanup("FishPathManager", [&] { ++cleaned; });
    Utility::clearAllResourceCache();
    EXPECT_EQ(cleaned, 1);
    // The registered lambda refers to a local counter, so its entry is replaced with null before
    // the counter goes away.
    Utility::addResourceCleanup("FishPathManager", nullptr);
}

TEST_F(UtilityUserTest, CaptureWritesThePanelInsideTheWritableFolderOnly) {
    auto& files = *engine::FileUtils::getInstance();
    const std::string saved = files.getWritablePath();
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::string dir = std::filesystem::temp_directory_path() / ("capture-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    files.setWritablePath(dir);
    auto layer = marlinor::LayerBase::create<CaptureLayer>();
    EXPECT_FALSE(Utility::captureView(nullptr, "card.png"));
    EXPECT_TRUE(Utility::captureView(layer.get(), "card.png"));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "card.png"));
    // Capturing must leave the panel where it was.
    EXPECT_EQ(layer->getPanelMain()->getPosition(), engine::Vec2(0, 0));
    // This name would resolve to the parent of the writable folder, so the call has to fail and
    // leave no file there.
    EXPECT_FALSE(Utility::captureView(layer.get(), "../outside.png"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir).parent_path() / "outside.png"));
    files.setWritablePath(saved);
    std::filesystem::remove_all(dir);
}

TEST_F(UtilityUserTest, ClickOnANamedChildPlaysTheClickSoundFirst) {
    auto layer = marlinor::LayerBase::create<CaptureLayer>();
    s.scene()->addChild(layer);
    layer->show();
    s.advance(0.35);
    // Sounds played while the layer opened are dropped, so the list holds only what the tap
    // causes.
    s.clearSounds();
    std::vector<std::string> order;
    EXPECT_EQ(Utility::addClickEventForChild(layer.get(), "missing", nullptr), nullptr);
    // The callback copies the sound list at the moment it runs. Were it called before the click
    // sound, the copy would be empty.
    ASSERT_NE(Utility::addClickEventForChild(layer.get(), "btn_close", [&] { order = s.sounds(); }), nullptr);
    s.tap("btn_close");
    EXPECT_EQ(order, std::vector<std::string>{"sunvaleSound/click.mp3"});
}

TEST_F(UtilityUserTest, CurrentCannonSkinIsTheOneEquippedInTheCannonSlot) {
    auto& files = *engine::FileUtils::getInstance();
    const std::string savedRoot = files.getDefaultResourceRootPath();
    // The skin config is read from the real resources here, not from the fixtures; the old root is
    // put back at the end.
    files.setDefaultResourceRootPath(GC_RES_DIR);
    marlinor::CannonSkinConfig::reload();
    ASSERT_NE(runtime::theAppDelegateBase, nullptr);
    // With nothing equipped in the slot the id is 0, and the slot is set back to 0 below because
    // the app delegate is global.
    EXPECT_EQ(Utility::getCurrentCannonSkinId(), 0);
    runtime::theAppDelegateBase->setEquipped(marlinor::CannonSkinConfig::SLOT_ID_CANNON, 41652);
    EXPECT_EQ(Utility::getCurrentCannonSkinId(), 41652);
    runtime::theAppDelegateBase->setEquipped(marlinor::CannonSkinConfig::SLOT_ID_CANNON, 0);
    files.setDefaultResourceRootPath(savedRoot);
}
