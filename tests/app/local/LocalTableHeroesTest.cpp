// The local table's cannon skins and online gift against the battle's own
// protocol client: a skin is worn only when owned, time-limited skins count
// down from the account's record, and the six gifts come one at a time and
// are paid once each, through the ledger.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/local/LocalTableHarness.h"
#include "app/local/LocalTableOnlineGift.h"
#include "app/local/LocalTableSkins.h"
#include "core/Clock.h"
#include "engine/platform/FileUtils.h"
#include "marlinor/Common/Config/HeroDataConfig.h"
#include "marlinor/Game/models/GameOpcode.h"
#include "runtime/game/ByteArchive.h"

namespace {

using app::LocalFishTable;
using app::LocalTableLedger;
using localtable::LocalFishTableTest;
using localtable::smallTable;
using marlinor::GameClient;
using marlinor::GameOpcode;

constexpr int64_t kNow = 1'700'000'000;

// Skins are known by the shipped hero table; the wall clock is fixed.
class LocalTableHeroesTest : public LocalFishTableTest {
protected:
    // The base fixture comes up first, then the resource root is remembered before it is replaced,
    // because TearDown has to put it back. The hero table is reloaded after the switch, so that it
    // is read under the new root. The clock takes milliseconds while kNow is in seconds, hence the
    // factor of 1000.
    void SetUp() override {
        LocalFishTableTest::SetUp();
        auto& files = engine::theFileUtils();
        _root = files.getDefaultResourceRootPath();
        files.setDefaultResourceRootPath(GC_RES_DIR);
        marlinor::HeroDataConfig::reload();
        core::theClock().setEpochMillis(kNow * 1000);
    }
    // The same steps undone: the root goes back before the reload, so later tests do not keep this
    // fixture's hero table, and the clock returns to real time before the base fixture is taken
    // down.
    void TearDown() override {
        engine::theFileUtils().setDefaultResourceRootPath(_root);
        marlinor::HeroDataConfig::reload();
        core::theClock().useRealTime();
        LocalFishTableTest::TearDown();
    }
    std::string _root;
    // Works from whole seconds, so later(600) right after SetUp moves the clock from 1,700,000,000
    // to 1,700,000,600 seconds.
    void later(int64_t seconds) { core::theClock().setEpochMillis((core::theClock().epochSeconds() + seconds) * 1000); }
    void wear(uint32_t skin) {
        send(GameOpcode::SUB_C_SET_CANNON_SKIN, [&](runtime::ByteArchive& a) { a.WriteUInt32(skin); });
    }
};

TEST_F(LocalTableHeroesTest, ASkinIsWornOnlyWhenOwnedAndKeptForTheNextBattle) {
    auto account = app::LocalTableAccount::inMemory({{41651, 1}});
    const int64_t now = kNow;
    // A time-limited skin is stored under its id as text with the epoch second at which it ends.
    // Here 41690 has 100 seconds left and 41691 ended 5 seconds ago.
    account.setFeature("skins", core::Json{{"granted", true},
                                           {"timeLimited", {{"41690", now + 100}, {"41691", now - 5}}}});
    auto settings = smallTable();
    start(settings, localtable::kStartWealth, account);
    struct Case {
        uint32_t skin;
        bool worn;
    };
    for (const Case& c : {Case{41652, false}, Case{41651, true}, Case{41691, false}, Case{41690, true},
                          Case{0, true}, Case{99999, false}}) {
        // The count is taken anew for each request, so a refusal shows as no event at all and an
        // accepted skin as exactly one. Skin 0 is accepted although the account does not list it.
        const size_t before = count(GameClient::EVENT_SET_CANNON_SKIN);
        wear(c.skin);
        ASSERT_EQ(count(GameClient::EVENT_SET_CANNON_SKIN), before + (c.worn ? 1 : 0)) << c.skin;
        if (c.worn) {
            EXPECT_EQ(client->getMyCurCannonSkin(), c.skin);
        }
    }
    // The last skin accepted in the loop was 0, so an owned one is put on again to give the next
    // battle something to keep.
    wear(41651);
    EXPECT_EQ(account.feature("skins")["equipped"], 41651) << "the account is shared with the table";

    // The next battle's scene message puts the kept skin on the own seat.
    start(settings, localtable::kStartWealth, account);
    EXPECT_EQ(client->getMyCurCannonSkin(), 41651u);
}

TEST_F(LocalTableHeroesTest, TheSkinTimeAnswerCountsDownAndANewAccountIsGivenItsSkinOnce) {
    auto settings = smallTable();
    // The gift lasts 3600 seconds from the start of the battle; with 600 gone, the answer has to
    // be 3000.
    settings.rules.skins.timeLimitedGift = {{41690, 3600}};
    auto account = app::LocalTableAccount::inMemory();
    start(settings, localtable::kStartWealth, account);
    later(600);
    send(GameOpcode::SUB_C_QUERY_TIME_LIMIT_SKIN_TIME, [](runtime::ByteArchive& a) {
        // The request is a 16-bit count followed by that many 32-bit ids. Ids without running time
        // are answered with 0, not left out.
        a.WriteUInt16(3);
        for (uint32_t id : {41690u, 41691u, 41651u}) a.WriteUInt32(id);
    });
    ASSERT_EQ(count(GameClient::EVENT_QUERY_TIME_LIMIT_SKIN_TIME), 1u);
    const auto& left = core::arg(last(GameClient::EVENT_QUERY_TIME_LIMIT_SKIN_TIME), 0).json();
    EXPECT_EQ(left["41690"], 3000);
    EXPECT_EQ(left["41691"], 0);
    EXPECT_EQ(left["41651"], 0);

    // A count larger than what follows is dropped whole.
    send(GameOpcode::SUB_C_QUERY_TIME_LIMIT_SKIN_TIME, [](runtime::ByteArchive& a) {
        a.WriteUInt16(5);
        a.WriteUInt32(41690);
    });
    EXPECT_EQ(count(GameClient::EVENT_QUERY_TIME_LIMIT_SKIN_TIME), 1u);

    // The clock still stands 600 seconds after the gift, so a second gift of a fresh hour would
    // show here as more than 3000.
    start(settings, localtable::kStartWealth, account);
    EXPECT_EQ(table->skins().secondsLeft(41690), 3000) << "the gift is not given twice";
}

TEST_F(LocalTableHeroesTest, GiftsComeOneAtATimeAndArePaidOnceWithTheVipBonus) {
    auto settings = smallTable();
    settings.rules.onlineGift.giftSeconds = 10;
    start(settings);
    table->setVipLevel([] { return int64_t{3}; });
    ASSERT_EQ(count(GameClient::EVENT_REQUEST_BTN_ONLINEGIFT_INFO), 1u);
    const auto& info = core::arg(last(GameClient::EVENT_REQUEST_BTN_ONLINEGIFT_INFO), 0).json();
    EXPECT_EQ(info.size(), 6u);
    EXPECT_EQ(core::arg(last(GameClient::EVENT_SET_BTN_ONLINEGIFT_COUNTDOWN), 0).toInt(), 10);

    auto request = [&](uint16_t gift) {
        send(GameOpcode::SUB_C_REQUEST_ONLINEGIFT, [&](runtime::ByteArchive& a) { a.WriteUInt16(gift); });
    };
    request(1);
    EXPECT_EQ(count(GameClient::EVENT_RECEIVE_BTN_ONLINEGIFT), 0u) << "not ready yet";
    frame(10.5);
    ASSERT_EQ(count(GameClient::EVENT_SET_BTN_AVAILABLE_ONLINEGIFT), 1u);
    EXPECT_EQ(core::arg(last(GameClient::EVENT_SET_BTN_AVAILABLE_ONLINEGIFT), 0).toInt(), 1);
    const int64_t before = table->wealth();
    request(1);
    request(1);
    ASSERT_EQ(count(GameClient::EVENT_RECEIVE_BTN_ONLINEGIFT), 1u) << "paid once";
    // The level set above is 3 and the expected factor is 4, so 150 becomes 600, the same sum the
    // wealth and the ledger must show.
    EXPECT_EQ(core::arg(last(GameClient::EVENT_RECEIVE_BTN_ONLINEGIFT), 1).toInt(), 150 * 4);
    EXPECT_EQ(table->wealth(), before + 600);
    EXPECT_EQ(table->ledger().paidBy(LocalFishTable::kOwnChair, LocalTableLedger::OnlineGift), 600);
    EXPECT_TRUE(table->ledger().balanced());
    // As these checks show, 2 stands for a gift already paid, 0 for one still waiting and 1 for
    // one that can be taken.
    EXPECT_EQ(table->onlineGift().status(1), 2);
    EXPECT_EQ(table->onlineGift().status(2), 0);
    frame(10.5);
    EXPECT_EQ(table->onlineGift().status(2), 1);
    // Gift 2 is ready at this moment, so the unchanged count also shows that a wrong number does
    // not pay out the gift that is due.
    request(7);  // no such gift
    EXPECT_EQ(count(GameClient::EVENT_RECEIVE_BTN_ONLINEGIFT), 1u);
}

}  // namespace
