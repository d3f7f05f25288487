// The battle's discount packs: which open quests give a page, the pages and
// their arrows, the pack asked for by another screen, the buy button, and the
// button state the layer posts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Event.h"
#include "engine/ui/ImageView.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Game/views/Pkg/PkgLayer.h"
#include "runtime/Myself.h"
#include "runtime/PlazaSession.h"
#include "runtime/Quest.h"
#include "runtime/TimeRange.h"
#include "support/marlinor/FishStage.h"

namespace {

using marlinor::GameEvents;
using marlinor::PkgLayer;
using marlinor::test::FishStage;
using Ids = std::vector<int64_t>;

// A fixed server time. The time ranges below are built as offsets from it, so their outcome does
// not depend on the machine's clock.
constexpr int64_t kNow = 1'800'000'000;
constexpr int kDisPkg = 3;  // the server's category of discount-pack quests

// The pack layer on a stage, with a listener that records each button state it posts. The listener
// is attached before the layer is created, so a post made during creation would be recorded too,
// and an empty list really means that nothing was posted.
struct Packs : ::testing::Test {
    FishStage s;
    core::RefPtr<PkgLayer> layer;
    core::RefPtr<engine::Node> ear = engine::Node::create();
    std::vector<bool> buttonPosts;

    Packs() {
        runtime::thePlazaSession->setServerTime(kNow);
        s.scene()->addChild(ear.get());
        GameEvents::addEvent(GameEvents::UpdatePkgBtn.id, ear.get(), [this](engine::Node*, engine::EventCustom* e) {
            buttonPosts.push_back(e->getUserData().toBool());
        });
        layer = PkgLayer::create();
        s.scene()->addChild(layer.get(), 101);
    }

    // Puts an open quest into the player's record and hands it back so a test can change it. The
    // local pointer ends with the call, so the reference relies on the record keeping the quest.
    // The category is a Value because the server may give it as a number or as text.
    runtime::Quest& quest(int64_t id, core::Value category = int64_t{kDisPkg}) {
        auto q = core::make<runtime::Quest>();
        q->id = id;
        q->categoryId = std::move(category);
        runtime::theMyself->setQuest(q);
        return *q;
    }
    // Adding quests does not change the layer by itself; updatePkgState has to run to read them
    // again.
    void openQuests(const Ids& ids) {
        for (int64_t id : ids) quest(id);
        layer->updatePkgState();
    }
    bool shown(const char* name) { return s.stage().isShown(name); }
    std::string picture() { return s.stage().find<engine::ui::ImageView>("imgPkg")->getRenderFile(); }
    // The page on show after the show animation: its pack, picture and arrows.
    void expectPage(int page, int64_t pkg, bool left, bool right) {
        // Picture and price are compared with the layer's own lookup for the pack, so this shows
        // that the page matches its pack. The actual values are checked in the tests that spell
        // them out.
        SCOPED_TRACE("page " + std::to_string(page));
        EXPECT_EQ(layer->getCurPage(), page);
        EXPECT_EQ(layer->getCurPkgId(), pkg);
        EXPECT_EQ(picture(), PkgLayer::pictureOf(pkg));
        EXPECT_EQ(s.stage().text("textPrice"), PkgLayer::priceOf(pkg));
        EXPECT_EQ(shown("btnLeft"), left);
        EXPECT_EQ(shown("btnRight"), right);
    }
};

TEST_F(Packs, FiveOpenQuestsPageThroughThePacksInOrderWithArrowsOnlyWhereThereIsMore) {
    // The quests are added out of order on purpose: the pages must follow the packs, not the order
    // in which the quests came. Quest 653 gives pack 324 and quest 655 gives 326, for instance.
    openQuests({657, 655, 653, 656, 654});
    EXPECT_EQ(layer->getAvailablePkgs(), (Ids{324, 325, 326, 327, 328}));
    EXPECT_EQ(buttonPosts, std::vector<bool>{true});
    EXPECT_EQ(PkgLayer::pictureOf(324), "marlinor/game/images/discount_pkg/imgPkg_1.png");
    layer->show();
    s.advance(0.3);
    expectPage(1, 324, false, true);
    EXPECT_EQ(layer->getScale(), 1.2);
    // The left arrow is hidden on page 1, so its handler is called directly. It must stay on the
    // first page, as onBtnRight must stay on the last one below.
    layer->onBtnLeft();
    expectPage(1, 324, false, true);
    // Four taps lead from page 1 to page 5. A tap that finds no button ends the test here.
    for (int page = 2; page <= 5; ++page) ASSERT_TRUE(s.tap("btnRight"));
    expectPage(5, 328, true, false);
    layer->onBtnRight();
    expectPage(5, 328, true, false);
    ASSERT_TRUE(s.tap("btnLeft"));
    expectPage(4, 327, true, true);
}

// The page says what the pack is, gives and costs, from the shipped pack table.
TEST_F(Packs, APageNamesItsPackItsContentsAndItsPrice) {
    openQuests({653, 654});
    layer->show();
    s.advance(0.3);
    // The expected texts fix the format as well: one line per item, the name followed by × and the
    // count, and the price with ¥ in front.
    const struct {
        const char* name;
        const char* items;
        const char* price;
    } pages[] = {{"澜星6元特惠礼包", "金蛋 ×70000\n开山斧 ×5\n齐天大圣 ×1", "¥6"},
                 {"澜星18元特惠礼包", "金蛋 ×185000\n蚩尤锤 ×1\n锁定技能 ×1", "¥18"}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.name);
        EXPECT_EQ(s.stage().text("textName"), page.name);
        EXPECT_EQ(s.stage().text("textItems"), page.items);
        EXPECT_EQ(s.stage().text("textPrice"), page.price);
        EXPECT_TRUE(shown("textName"));
        // The address tells whether this is the last entry. There is no right arrow to tap on the
        // last page, so the tap is left out there.
        if (&page != &pages[1]) {
            ASSERT_TRUE(s.tap("btnRight"));
        }
    }
    EXPECT_EQ(PkgLayer::contentsOf(329), "") << "no row, no contents";
    EXPECT_EQ(PkgLayer::priceOf(329), "");
}

TEST_F(Packs, ASinglePackShowsNeitherArrow) {
    // With one pack, page 1 is the first and the last page at once, so both arrows go.
    openQuests({655});
    layer->show();
    s.advance(0.3);
    expectPage(1, 326, false, false);
}

// Which of the player's quests give a page.
TEST_F(Packs, OnlyOpenUnrewardedDiscountQuestsOfTheMapInTheirTimeGiveAPage) {
    struct Case {
        const char* what;
        core::Value category;
        bool rewarded;
        int64_t id;
        int range;  // 0 none, 1 invalid, 2 holds now, 3 over
        bool counted;
    };
    // A quest needs category 3, no reward taken yet and an id that has a pack; 658 lies just past
    // the last one. A missing or invalid time range sets no limit, while a valid one must contain
    // the server time: kNow - 10 to kNow + 10 does, kNow - 20 to kNow - 10 does not.
    const Case cases[] = {
        {"an open discount quest", int64_t{kDisPkg}, false, 653, 0, true},
        {"its category given as text", std::string("3"), false, 653, 0, true},
        {"another category", int64_t{0}, false, 653, 0, false},
        {"a category that is no number reads as 0", std::string("dispkg"), false, 653, 0, false},
        {"a rewarded quest", int64_t{kDisPkg}, true, 653, 0, false},
        {"a discount quest outside the map", int64_t{kDisPkg}, false, 658, 0, false},
        {"an invalid time range", int64_t{kDisPkg}, false, 653, 1, true},
        {"a range holding the server time", int64_t{kDisPkg}, false, 653, 2, true},
        {"a range already over", int64_t{kDisPkg}, false, 653, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the quest of the case before, so the result comes from this case's quest alone.
        runtime::theMyself->clear();
        auto& q = quest(c.id, c.category);
        q.rewarded = c.rewarded;
        // A TimeRange made without bounds is the invalid one.
        if (c.range == 1) q.timeRange = core::make<runtime::TimeRange>();
        if (c.range == 2) q.timeRange = core::make<runtime::TimeRange>(kNow - 10, kNow + 10);
        if (c.range == 3) q.timeRange = core::make<runtime::TimeRange>(kNow - 20, kNow - 10);
        layer->updatePkgState();
        EXPECT_EQ(layer->getAvailablePkgs(), c.counted ? Ids{324} : Ids{});
        // The state is posted when no pack is found as well, as false, so the last entry always
        // belongs to this case.
        EXPECT_EQ(buttonPosts.back(), c.counted);
    }
}

TEST_F(Packs, NothingShowsBeforeAPackIsFoundAndTheLastBoughtPackHidesTheLayer) {
    // Neither way of opening, show() or the request of another screen, may bring up a layer that
    // has no pack.
    layer->show();
    GameEvents::triggerEventOpenDiscountPkgLayer(324);
    s.advance(0.3);
    EXPECT_FALSE(layer->isVisible());

    // A runtime whose user record has no quest list changes nothing and posts nothing.
    runtime::theMyself->setOptionalOperations(true, true, false);
    // The quest is added while the quest list is switched off, so the update finds no list at all.
    // That differs from an empty list, which would post false.
    openQuests({653});
    EXPECT_TRUE(layer->getAvailablePkgs().empty());
    EXPECT_TRUE(buttonPosts.empty());
    runtime::theMyself->setOptionalOperations(true, true, true);

    // Quest 653 was stored earlier and is found now that the list is available, without being
    // added again.
    layer->updatePkgState();
    layer->show();
    s.advance(0.3);
    EXPECT_TRUE(layer->isVisible());
    // quest() makes a new quest under id 653, now marked as rewarded, in place of the open one.
    // With its only pack gone the layer hides itself.
    quest(653).rewarded = true;  // the bought pack's quest
    layer->updatePkgState();
    s.advance(0.3);
    EXPECT_FALSE(layer->isVisible());
    // Two posts in all: one when the pack was found and one when it went. The update without a
    // quest list left no trace.
    EXPECT_EQ(buttonPosts, (std::vector<bool>{true, false}));
}

// Another screen asks for one pack.
TEST_F(Packs, TheRequestedPackIsShownOnItsPage) {
    GameEvents::triggerEventOpenDiscountPkgLayer(326);
    EXPECT_FALSE(layer->isVisible()) << "no pack available yet";
    // Gives the packs 324, 326 and 328. The early request for 326 was not kept for later, so the
    // layer stays hidden even though that pack is now available.
    openQuests({653, 655, 657});
    for (int64_t invalid : {0, -1, 329}) GameEvents::triggerEventOpenDiscountPkgLayer(invalid);
    s.advance(0.3);
    EXPECT_FALSE(layer->isVisible());

    GameEvents::triggerEventOpenDiscountPkgLayer(326);
    s.advance(0.3);
    EXPECT_TRUE(layer->isVisible());
    // Pack 326 is the second of three pages, hence both arrows.
    expectPage(2, 326, true, true);

    // A valid pack that is no longer available is still shown, on the page kept.
    GameEvents::triggerEventOpenDiscountPkgLayer(325);
    s.advance(0.3);
    // 325 has no open quest and so no page of its own. The pack on show and the page number are
    // separate values, and here they part.
    EXPECT_EQ(layer->getCurPkgId(), 325);
    EXPECT_EQ(layer->getCurPage(), 2);
    EXPECT_EQ(picture(), PkgLayer::pictureOf(325));

    GameEvents::postEvent(GameEvents::OpenDiscountPkgLayer.id, core::Value(std::string("broken")));
    EXPECT_EQ(layer->getCurPkgId(), 325) << "a request without a pack id is dropped";
}

TEST_F(Packs, BuyHandsTheShownPackToTheCallbackBeforeTheClickSound) {
    openQuests({653, 654});
    layer->show();
    s.advance(0.3);
    ASSERT_TRUE(s.tap("btnRight"));
    // The callback notes how many sounds had played when it ran, which turns the order of callback
    // and click sound into a number.
    std::vector<std::pair<int64_t, size_t>> bought;  // pack, sounds heard by then
    layer->setButtonCallback([&](int64_t pkg) { bought.push_back({pkg, s.sounds().size()}); });
    // Clears what was heard before, the arrow tap included, so that a count of 0 in the callback
    // means the click had not sounded yet.
    s.clearSounds();
    ASSERT_TRUE(s.tap("btnBuy"));
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].first, 325);
    EXPECT_EQ(bought[0].second, 0u);
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"sunvaleSound/click.mp3"});
}

TEST_F(Packs, CloseRunsTheBattlesCloseActionWhenItGaveOne) {
    openQuests({653});
    layer->show();
    s.advance(0.3);
    // No close action is set yet, so closing simply hides the layer. Once an action is set below,
    // it takes the place of hiding: the tap runs it once and the layer stays open.
    layer->onBtnClose();
    s.advance(0.3);
    EXPECT_FALSE(layer->isVisible());
    int closes = 0;
    layer->setCloseAction([&] { ++closes; });
    layer->show();
    s.advance(0.3);
    ASSERT_TRUE(s.tap("btn_close"));
    s.advance(0.3);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(layer->isVisible()) << "the action decides what follows";
}

}  // namespace
