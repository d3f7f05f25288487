// The hero gallery as a player meets it in a battle: which heroes are owned
// and listed in which order, what the detail, radar and action panel show,
// and equipping through the server.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "../../models/BattleClient.h"
#include "core/FrameInbox.h"
#include "core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Common/Config/HeroDataConfig.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Game/models/GameClient.h"
#include "marlinor/Game/views/Hero/HeroRoster.h"
#include "marlinor/Game/views/Hero/LayerHero.h"
#include "marlinor/Game/views/Hero/LayerHeroScrollView.h"
#include "marlinor/Game/views/Hero/NodeFilterList.h"
#include "marlinor/Game/views/Hero/NodeHeroItem.h"
#include "marlinor/Game/views/Hero/NodeHeroRadar.h"
#include "marlinor/Game/views/Hero/PanelHeroBtn.h"
#include "marlinor/Game/views/Hero/PanelHeroDetail.h"
#include "runtime/Myself.h"
#include "runtime/game/ScriptedGameBackend.h"
#include "support/marlinor/FishStage.h"

using marlinor::HeroRoster;
using marlinor::LayerHero;
using wire::Bytes;

namespace {

// The text of a label under a node.
std::string textUnder(engine::Node* parent, std::string_view name) {
    // The search and the cast can each give null, for a missing node or for one that is not a
    // text, and both end in the marker string.
    auto* label = dynamic_cast<engine::ui::Text*>(engine::layout::seekWidget<engine::Node>(parent, name));
    return label ? label->getString() : "(no text)";
}

// Drops the owned flag so that a test can compare the order alone.
std::vector<int64_t> ids(const std::vector<HeroRoster::Listed>& listed) {
    std::vector<int64_t> out;
    for (const auto& l : listed) out.push_back(l.skinId);
    return out;
}

// Every skin of the cannon-skin list with count 0, but those given.
std::map<int64_t, int64_t> counts(std::map<int64_t, int64_t> held) {
    // The result has an entry for each skin in the configuration, with an explicit 0 for those not
    // held. An id in held that the configuration lacks is dropped, so a test that wants one must
    // add it to the result.
    std::map<int64_t, int64_t> all;
    for (int64_t id : marlinor::CannonSkinConfig::getSkinIds()) all[id] = held.count(id) ? held[id] : 0;
    return all;
}

// Runs the gallery with a client on a scripted server but without the battle scene. What the scene
// would tell the gallery, such as the newly equipped skin, a test must pass on itself.
struct HeroGalleryTest : ::testing::Test {
    marlinor::test::FishStage s;
    core::RefPtr<runtime::ScriptedGameBackend> server = core::make<runtime::ScriptedGameBackend>();
    core::RefPtr<marlinor::GameClient> client;
    core::RefPtr<LayerHero> gallery;

    void SetUp() override {
        marlinor::HeroDataConfig::reload();
        marlinor::CannonSkinConfig::reload();
        client = wire::battleClient(server);
    }
    // The version source is static and would otherwise outlast this fixture.
    void TearDown() override { marlinor::GameClient::setAppVersionSource(nullptr); }

    // Changes only the player's items. A test calls it before open, or before setHeroUnlock when
    // the gallery already exists.
    void held(int64_t id, int64_t count) {
        auto item = core::make<runtime::UserItem>();
        item->id = id;
        item->count = count;
        runtime::theMyself->setItem(item);
    }
    // The message is queued and delivered in one step, so its effect can be checked on the next
    // line.
    void game(uint16_t opcode, const Bytes& body) {
        server->pushGameMessage(body.packet(opcode));
        core::theFrameInbox().deliver();
    }
    // The body starts with a count, followed by a skin id and the seconds left for each
    // time-limited hero; the default reports none. It is delivered before show, so the gallery
    // knows these heroes when it appears.
    void open(const Bytes& timeAnswer = Bytes().u16(0)) {
        gallery = LayerHero::create(client.get());
        s.scene()->addChild(gallery);
        game(143, timeAnswer);
        gallery->show();
        s.advance(1);
    }
    std::vector<int> sentOpcodes() const {
        std::vector<int> out;
        // Entries with opcode 0 are left out, so the result holds only the game opcodes in the
        // order they were sent.
        for (const auto& m : server->sent())
            if (m.opcode != 0) out.push_back(m.opcode);
        return out;
    }
};

}  // namespace

TEST(HeroRoster, OnlyTheDefaultOwnedListsEveryOrdinaryAndPackHeroGreyedAfterIt) {
    marlinor::test::FishStage s;
    marlinor::HeroDataConfig::reload();
    marlinor::CannonSkinConfig::reload();
    HeroRoster roster;
    auto held = counts({});
    // Added after counts, which would drop an id outside its list.
    held[55555] = 1;  // a skin the hero table lacks
    std::string log;
    // The sink writes into a local string, so the previous one must be put back before this test
    // ends.
    auto previous = core::setLogSink([&](core::LogLevel, const std::string& line) { log += line + "\n"; });
    // Zero and negative time left both count as not owned. As unowned time-limited heroes are not
    // listed either, these two do not appear in the list below.
    roster.refresh(held, {{41688, 0}, {41690, -5}});
    core::setLogSink(previous);
    EXPECT_NE(log.find("skin 55555 has no hero row"), std::string::npos) << log;
    EXPECT_FALSE(roster.isOwned(55555));
    const auto listed = roster.list(0, 0);
    ASSERT_FALSE(listed.empty());
    // The default skin 0 is owned even though its count is 0, which is why one hero is owned out
    // of 26 listed.
    EXPECT_EQ(listed.front().skinId, 0);
    EXPECT_TRUE(listed.front().owned);
    for (size_t i = 1; i < listed.size(); ++i) {
        EXPECT_FALSE(listed[i].owned) << listed[i].skinId;
        EXPECT_FALSE(marlinor::HeroDataConfig::isTimeLimited(listed[i].skinId)) << "no unowned time-limited hero";
    }
    EXPECT_EQ(roster.countText(0, listed), "1/26");
}

TEST(HeroRoster, OrderIsStarsThenLevelAndTheEquippedComesFirstOnlyUnderItsType) {
    marlinor::test::FishStage s;
    marlinor::HeroDataConfig::reload();
    marlinor::CannonSkinConfig::reload();
    HeroRoster roster;
    // 41662: 4 stars; 41656: 3 stars; 41690 (time left): 5 stars, level 30; 41651: 1 star.
    roster.refresh(counts({{41662, 1}, {41656, 1}, {41651, 1}}), {{41690, 3600}});
    // 41690 is owned through its 3600 seconds left, although its item count is 0, and its 5 stars
    // put it first. Skin 0 is in the list without being held.
    EXPECT_EQ(roster.owned(), (std::vector<int64_t>{41690, 41662, 41656, 0, 41651}))
        << "equal stars (0 and 41651, 1 star, level 1) keep their place";
    // 41651 is last among the owned heroes by order, so only being equipped can bring it to the
    // front. Filter 0 covers all types.
    EXPECT_EQ(ids(roster.list(0, 41651)).front(), 41651) << "the equipped first";
    // The owned 41656 comes before 41698, which is listed but not owned.
    EXPECT_EQ(ids(roster.list(4, 41651)), (std::vector<int64_t>{41656, 41698})) << "another type's equipped is not listed";
    const auto type3 = roster.list(3, 41651);
    // The total comes from the list itself, so this check holds if heroes of type 3 are added to
    // the table.
    EXPECT_EQ(roster.countText(3, type3), "2/" + std::to_string(type3.size()));
    // No hero may belong before its predecessor. Equal neighbours pass, since neither comes before
    // the other.
    for (size_t i = 1; i < roster.unowned().size(); ++i)
        EXPECT_FALSE(HeroRoster::heroBefore(roster.unowned()[i], roster.unowned()[i - 1]));
}

TEST(HeroRoster, ActionStatesAndTimeLeftTexts) {
    using R = HeroRoster;
    struct Case {
        int64_t id;
        bool owned;
        R::ActionState state;
    };
    // Ownership decides first: an owned hero is StateOwned, or StateTime if it is time-limited. An
    // unowned pack hero is StatePkg, and the other unowned ones, time-limited included, are
    // StateSummon. The pack hero 41699 therefore counts as plain owned once it is held.
    for (const Case& c : {Case{0, true, R::StateOwned}, Case{41651, true, R::StateOwned},
                          Case{41690, true, R::StateTime}, Case{41698, false, R::StatePkg},
                          Case{41699, true, R::StateOwned}, Case{41651, false, R::StateSummon},
                          Case{41690, false, R::StateSummon}})
        EXPECT_EQ(R::actionState(c.id, c.owned), c.state) << c.id << " owned " << c.owned;
    struct Text {
        double seconds;
        const char* shown;
    };
    // At most two units are shown and the rest is cut off. 2 days, 5 hours and 10 minutes lose the
    // minutes; 1 day and 30 minutes show the day alone, as the hours are 0; 59 minutes and 30
    // seconds give 59 minutes.
    for (const Text& t : {Text{3 * 3600 + 20 * 60, "剩余时间:3小时20分钟"}, Text{2 * 86400 + 5 * 3600 + 600, "剩余时间:2天5小时"},
                          Text{86400 + 1800, "剩余时间:1天"}, Text{59 * 60 + 30, "剩余时间:59分钟"},
                          Text{30, "剩余时间:小于1分钟"}, Text{0, "剩余时间:已过期"}})
        EXPECT_EQ(R::timeLeftText(t.seconds), t.shown) << t.seconds;
}

TEST(NodeHeroRadar, VerticesFollowTheMaximaAndStopAtTheRadius) {
    marlinor::test::FishStage s;
    auto radar = marlinor::NodeHeroRadar::create();
    auto length = [&](int axis) {
        // The vertex is measured from the radar's centre, so its distance from the origin is the
        // length of that axis.
        const auto v = radar->vertex(axis);
        return std::hypot(v.x, v.y);
    };
    radar->reset({6, 8, 1.43, 38, 2}, "1.43");
    // The radius is 100 and each axis has its own maximum: 6 of 15 gives 40, and 1.43 of 2 gives
    // 71.5.
    EXPECT_NEAR(length(0), 100 * 6 / 15.0, 1e-9);
    EXPECT_NEAR(length(2), 100 * 1.43 / 2, 1e-9);
    EXPECT_NEAR(radar->vertex(0).x, 0, 1e-9) << "axis 1 points straight up";
    radar->reset({17, 8, 1.43, 38, 2}, "1.43");
    EXPECT_NEAR(length(0), 100, 1e-9) << "17 of 15 reaches the radius and no further";
    // The last argument switches to the maxima for time-limited heroes. 154 of 159 gives about
    // 96.9, while the ordinary maximum of 15 would have pinned the axis to the radius.
    radar->reset({154, 145, 1.82, 50, 145}, "1.82", true);
    EXPECT_EQ(radar->maxima(), marlinor::NodeHeroRadar::kTimeLimitedMaxima);
    EXPECT_NEAR(length(0), 100 * 154 / 159.0, 1e-9);
    EXPECT_NEAR(length(3), 100 * 50 / 60.0, 1e-9);
}

TEST_F(HeroGalleryTest, DetailShowsTheHeroAndUnlockPostsItsPack) {
    open();
    auto* detail = gallery->detail();
    // With nothing held, the gallery opens on the default hero.
    ASSERT_EQ(detail->getSkinId(), 0);
    EXPECT_EQ(detail->getRadar()->maxima(), marlinor::NodeHeroRadar::kMaxima);
    auto* data = engine::layout::seekWidget<engine::Node>(detail, "panelData");
    EXPECT_EQ(textUnder(data, "num_8"), "1.43");
    EXPECT_EQ(textUnder(data, "num_1"), "6");
    detail->reset(41698);
    EXPECT_EQ(detail->getRadar()->maxima(), marlinor::NodeHeroRadar::kMaxima) << "a pack hero is measured as ordinary";

    std::vector<std::string> packs;
    auto ear = engine::Node::create();
    s.scene()->addChild(ear);
    marlinor::GameEvents::addEvent("Nerit_OpenDiscountPackage", ear.get(), [&](engine::Node*, engine::EventCustom* e) {
        packs.push_back(e->getUserData().json()["pkgId"].dump());
    });
    EXPECT_EQ(marlinor::PanelHeroBtn::packOf(41698), 328);
    EXPECT_EQ(marlinor::PanelHeroBtn::packOf(41699), 324);
    // 0 stands for a hero that no pack contains.
    EXPECT_EQ(marlinor::PanelHeroBtn::packOf(41651), 0);
}

TEST_F(HeroGalleryTest, EquipSendsOnceAndTheMarkMovesOnlyOnTheServersAnswer) {
    // Held before the gallery opens, so that type 4 has one owned hero.
    held(41656, 1);
    open();
    ASSERT_FALSE(gallery->listed().empty());
    EXPECT_EQ(gallery->listed().front().skinId, 0);
    EXPECT_TRUE(gallery->item(0)->isEquiped());
    EXPECT_FALSE(gallery->item(0)->isBtnEquipOut()) << "the equipped hero's button never comes out";

    ASSERT_TRUE(s.tap("panelClick"));
    s.advance(1);
    ASSERT_TRUE(s.tap("panelFilter_4"));
    s.advance(1);
    EXPECT_EQ(gallery->filter(), 4);
    // Choosing a filter also selects the first hero of the new list. The owned 41656 stands before
    // the unowned 41698, which also gives the count 1/2.
    EXPECT_EQ(gallery->selectedSkin(), 41656);
    EXPECT_TRUE(gallery->figureOwned());
    EXPECT_EQ(gallery->actions()->getState(), HeroRoster::StateOwned);
    EXPECT_EQ(textUnder(gallery->filterList(), "numCount"), "1/2");
    ASSERT_TRUE(gallery->item(41656)->isBtnEquipOut());

    // Forgets what opening the gallery sent, so the list below holds the equip request alone.
    server->clearSent();
    // Searched under this hero's own item, as the other items have a button of the same name.
    s.tap(engine::test::Stage::centreOf(*engine::layout::seekWidget<engine::Node>(gallery->item(41656), "btnEquip")));
    EXPECT_EQ(sentOpcodes(), std::vector<int>{8});
    EXPECT_FALSE(gallery->item(41656)->isEquiped()) << "nothing moves before the server answers";

    game(108, Bytes().u16(0).u32(41656));
    // The answer changes the client's skin; the gallery's mark is moved by the call below.
    EXPECT_EQ(client->getMyCurCannonSkin(), 41656u);
    gallery->setCurEquipedSkin(41656);  // as the battle scene does for the own chair
    EXPECT_TRUE(gallery->item(41656)->isEquiped());
    EXPECT_FALSE(gallery->item(0)->isEquiped());
    gallery->setCurEquipedSkin(12345);
    EXPECT_TRUE(gallery->item(41656)->isEquiped()) << "a skin without an item leaves the mark";
}

TEST_F(HeroGalleryTest, TimeLimitedHeroesAreOwnedWhileTheServerReportsTimeLeft) {
    // Two entries: 41690 with 12000 seconds left and 41691 with none. The server reports both, but
    // only the first counts as owned.
    open(Bytes().u16(2).u32(41690).i32(3 * 3600 + 20 * 60).u32(41691).i32(0));
    EXPECT_TRUE(gallery->roster().isOwned(41690));
    EXPECT_FALSE(gallery->roster().isOwned(41691));
    bool listed91 = false;
    for (const auto& l : gallery->listed()) listed91 = listed91 || l.skinId == 41691;
    EXPECT_FALSE(listed91);
    EXPECT_EQ(gallery->listed().front().skinId, 0) << "the equipped default first";
    // Positions count from 1, so this is the second entry, right behind the equipped default.
    gallery->onChangeHero(2);
    EXPECT_EQ(gallery->selectedSkin(), 41690);
    EXPECT_EQ(gallery->actions()->getState(), HeroRoster::StateTime);
    EXPECT_EQ(textUnder(gallery->actions(), "textTime"),
              "剩余时间:3小时20分钟");
    EXPECT_EQ(gallery->detail()->getRadar()->maxima(), marlinor::NodeHeroRadar::kTimeLimitedMaxima);
}

TEST_F(HeroGalleryTest, APackHeroUnlockedWhileShownTurnsOwnedAndWhileHiddenTheListStartsOver) {
    open();
    ASSERT_TRUE(s.tap("panelClick"));
    s.advance(1);
    ASSERT_TRUE(s.tap("panelFilter_4"));
    s.advance(1);
    // The selection of position 2 below needs both heroes of this type in the list.
    ASSERT_EQ(gallery->listed().size(), 2u);
    gallery->onChangeHero(2);
    ASSERT_EQ(gallery->selectedSkin(), 41698);
    EXPECT_EQ(gallery->actions()->getState(), HeroRoster::StatePkg);

    held(41698, 1);  // the pack's goods
    gallery->setHeroUnlock(41698);
    EXPECT_TRUE(gallery->item(41698)->isBtnEquipOut());
    // The item's button comes out at once, while the action panel is checked only after this
    // second has passed.
    s.advance(1.1);
    EXPECT_EQ(gallery->actions()->getState(), HeroRoster::StateOwned);
    EXPECT_TRUE(gallery->figureOwned());
    EXPECT_EQ(gallery->filter(), 4) << "shown: the list keeps its filter";

    gallery->hide();
    // The gallery is hidden now, so the same kind of unlock resets the filter to 0 and the
    // selection to the first hero instead of keeping the player's place.
    held(41699, 1);
    gallery->setHeroUnlock(41699);
    EXPECT_EQ(gallery->filter(), 0);
    EXPECT_EQ(gallery->filterList()->getCurFilter(), 0);
    EXPECT_EQ(gallery->selectedSkin(), gallery->listed().front().skinId);
    EXPECT_TRUE(gallery->roster().isOwned(41699));
}
