// The VIP dialog driven as a player drives it: the standing for each record,
// browsing the levels, the purchasable rule, what the buy button decides, and
// which package a buy result belongs to.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/MsgBoxLayer.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/Config/HeroDataConfig.h"
#include "marlinor/Hall/Vip/LayerVip.h"
#include "marlinor/Hall/Vip/NodeHeroInfo.h"
#include "runtime/AristocratInfo.h"
#include "../LobbyFixture.h"

namespace marlinor::test {
namespace {

namespace R = NeritServiceString::MallBuyResult;

// The fixture opens the dialog through the lobby action, as a button would, and reads results from
// the scene and from the log of sent calls that `heard()` returns. The shop page action is
// replaced by a recorder, so a request for the shop is checked without a shop.
class Vip : public LobbyFixture {
protected:
    Vip() {
        LayerVip::registerAction();
        lobby();
        lobbyActions().add(kShowShopPage, [this](const core::Args& args) {
            shopPages.push_back(core::arg(args, 0).toInt());
            return true;
        });
    }
    // The recorder captures `this`. Left registered, it would write into a destroyed `shopPages`
    // the next time the action ran.
    ~Vip() override { lobbyActions().remove(kShowShopPage); }
    // Each call sets a new info object on the player. Tests call it before `open()`, and the
    // standing lasts over later openings until it is set again.
    void standing(int64_t level, int64_t point, bool frozen = false) {
        auto info = core::make<runtime::AristocratInfo>();
        info->level = level;
        info->point = point;
        info->isFrozen = frozen;
        me().setAristocratInfo(1, info);
    }
    // The result of `heard()` is dropped on purpose, so that the log a test reads afterwards
    // starts with what the opening itself sent. Null comes back if no dialog reached the scene.
    LayerVip* open() {
        heard();
        EXPECT_TRUE(runLobbyAction(kShowVipLayer));
        stage.tick();
        LayerVip* found = nullptr;
        // The loop does not stop at a match: with several dialogs on the scene, the last child
        // wins.
        for (const auto& c : stage.scene()->getChildren())
            if (auto* v = dynamic_cast<LayerVip*>(c.get())) found = v;
        return found;
    }
    // Hidden boxes are passed over, so a box that stays a child after it was answered does not
    // count as open.
    MsgBoxLayer* box() {
        for (const auto& c : stage.scene()->getChildren())
            if (auto* b = dynamic_cast<MsgBoxLayer*>(c.get()); b && b->isVisible()) return b;
        return nullptr;
    }
    // No box gives an empty string, so a missing box fails the text comparison instead of
    // dereferencing null.
    std::string boxText() { return box() ? Utility::seekChildByName<engine::ui::Text>(box(), "text_msg")->getString() : ""; }
    // The `ASSERT_NE` returns from this helper only. The calling test runs on after such a
    // failure, so its later checks may fail as well.
    void answerBox(bool yes) {
        stage.advance(0.4);  // the box has popped in
        ASSERT_NE(box(), nullptr);
        stage.tap(engine::test::Stage::centreOf(*Utility::seekChildByName(box(), yes ? "btn_yes" : "btn_no")));
        stage.advance(0.5);
    }
    // Counts dialogs instead of looking for one, so zero proves that the dialog has left the
    // scene.
    size_t onScene() {
        size_t n = 0;
        for (const auto& c : stage.scene()->getChildren()) n += dynamic_cast<LayerVip*>(c.get()) != nullptr;
        return n;
    }
    size_t rewards() {
        size_t n = 0;
        for (const auto& c : stage.scene()->getChildren()) n += dynamic_cast<LayerShowReward*>(c.get()) != nullptr;
        return n;
    }
    // Some text below the node shows exactly this.
    static bool showsText(engine::Node* node, const std::string& text) {
        if (auto* t = dynamic_cast<engine::ui::Text*>(node); t && t->getString() == text) return true;
        if (auto* t = dynamic_cast<engine::ui::TextAtlas*>(node); t && t->getString() == text) return true;
        // Depth first, and the search ends at the first match. The node itself was tested above,
        // so a label passed in directly is found too.
        for (const auto& c : node->getChildren())
            if (showsText(c.get(), text)) return true;
        return false;
    }
    // Every page asked for, in order. Tests compare the whole vector, so a second or unwanted
    // request fails as well as a wrong page.
    std::vector<int64_t> shopPages;
};

TEST_F(Vip, TheStandingShowsTheNextLevelThePointsAndTheMoneyStillNeeded) {
    // `next` and `money` are the label texts. Points convert at ten to one unit of money: with
    // 1000 points at level 2, a need of 3000 leaves 2000 points, hence "200". The upgrade picture
    // goes with any money above zero. Frozen hides the experience number and wins over the full
    // text, as the last row shows: money "0", yet only the frozen tip.
    struct Case {
        int64_t level, point;
        bool frozen;
        const char* next;
        const char* money;
        bool upgrade, experience, full, frozenTip;
    } cases[] = {
        {0, 0, false, "1", "15", true, true, false, false},         // level 1 needs 150 points
        {1, 151, false, "2", "85", true, true, false, false},       // (1000 - 151) / 10, rounded up
        {2, 1000, false, "3", "200", true, true, false, false},
        {9, 1200000, false, "10", "0", false, false, true, false},  // past the need: 0, never below
        {10, 1000000, false, "10", "0", false, false, true, false}, // the top level's next is the top
        {3, 100, true, "4", "790", true, false, false, true},
        {5, 60000, true, "6", "0", false, false, false, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "level " << k.level << " points " << k.point << (k.frozen ? " frozen" : ""));
        standing(k.level, k.point, k.frozen);
        LayerVip* vip = open();
        ASSERT_NE(vip, nullptr);
        EXPECT_EQ(stage.stage().text("numVipLevelGolden"), k.next);
        EXPECT_EQ(stage.stage().text("numNeedMoney"), k.money);
        EXPECT_EQ(stage.stage().isShown("imgUpgrade"), k.upgrade);
        EXPECT_EQ(stage.stage().isShown("numExperience"), k.experience);
        EXPECT_EQ(stage.stage().isShown("imgChineseGzjyym"), k.full);
        EXPECT_EQ(stage.stage().isShown("imgFrozenTip"), k.frozenTip);
        EXPECT_EQ(stage.stage().find<engine::ui::Slider>("sliderExpBar")->getColor(),
                  k.frozen ? engine::Color3B(80, 80, 80) : engine::Color3B(255, 255, 255));
        // Each row opens its own dialog. Hiding it and ticking before the next row keeps the
        // lookups by name from meeting the previous row's labels.
        vip->hide();
        stage.tick();
    }
}

TEST_F(Vip, LevelsBrowseFromOneToTenWithTheirPrivilegesAndPackage) {
    standing(0, 0);
    LayerVip* vip = open();
    EXPECT_EQ(vip->levelOnDisplay(), 1) << "level 0 shows level 1";
    // One request covers all ten packages. The item id is 190 plus the level, so level 1 is 191
    // and level 10 is 200; the buy tests rely on the same numbering.
    EXPECT_TRUE(has(heard(), "SendQueryUserItemPurchasableTimes(" + std::to_string(me().GetId()) +
                                 ", 10, [191,192,193,194,195,196,197,198,199,200])"));
    EXPECT_FALSE(stage.stage().isShown("btnLeft"));
    EXPECT_EQ(stage.stage().text("numNeedCoin"), "10");
    // Both package panels have a child called `num`, so each lookup has to start from its own
    // panel.
    auto* left = Utility::seekChildByName(vip->getRootNode(), "panelLimitPackageLeft");
    EXPECT_EQ(Utility::seekChildByName<engine::ui::Text>(left, "num")->getString(), "x2万");
    auto* right = Utility::seekChildByName(vip->getRootNode(), "panelLimitPackageRight");
    EXPECT_EQ(Utility::seekChildByName<engine::ui::Text>(right, "num")->getString(), "x5");
    // Level 1 has five headline privileges: every row shown, the first with its badge.
    auto* rows = Utility::seekChildByName(vip->getRootNode(), "panelPartPrivilege");
    for (const auto& row : rows->getChildren()) EXPECT_TRUE(row->isVisible());
    EXPECT_EQ(Utility::seekChildByName<engine::ui::ImageView>(rows->getChildren().front().get(), "tag")->getRenderFile(),
              "marlinor/hall/images/vip/nice.png");

    // Nine steps lead from level 1 to level 10, where the right button disappears just as the left
    // one is missing at level 1.
    for (int i = 0; i < 9; ++i) stage.tap("btnRight");
    EXPECT_EQ(vip->levelOnDisplay(), 10);
    EXPECT_FALSE(stage.stage().isShown("btnRight"));
    EXPECT_EQ(stage.stage().text("numVipLevelSilver"), "10");
    // A level below the range is raised to 1 instead of being refused.
    vip->showLevel(-3);
    EXPECT_EQ(vip->levelOnDisplay(), 1);
}

TEST_F(Vip, APackageIsPurchasableUnlessTheServerCountsNoneLeft) {
    standing(4, 9000);
    LayerVip* vip = open();
    EXPECT_TRUE(vip->isPurchasable(1)) << "no answer yet: every package";
    // Entry i is level i + 1: level 2 has none left, level 3's count is absent, level 4 has one.
    hall::theHallEventMgr->sendUiHandler(
        hall::HallEventType::EVENT_MALL_QUERY_MALL_ITEM_INFO,
        {core::Value(core::Json::parse(R"([{"mallItemId":191,"userPurchasableTimes":1},{"mallItemId":192,"userPurchasableTimes":0},
                                           {"mallItemId":193},{"mallItemId":194,"userPurchasableTimes":1}])"))});
    // Only an explicit count of 0 blocks a package. Level 3 has an entry without a count and level
    // 7 has no entry at all, and both stay purchasable.
    const std::pair<int64_t, bool> cases[] = {{1, true}, {2, false}, {3, true}, {4, true}, {7, true}};
    for (const auto& [level, can] : cases) {
        SCOPED_TRACE(level);
        EXPECT_EQ(vip->isPurchasable(level), can);
        // The button, its colour, its caption picture and the animation have to agree with
        // `isPurchasable` for the level on display, so each level is shown before they are read.
        vip->showLevel(level);
        auto* buy = stage.stage().find<engine::ui::Button>("btnBuy");
        EXPECT_EQ(buy->isEnabled(), can);
        EXPECT_EQ(buy->getColor(), can ? engine::Color3B(255, 255, 255) : engine::Color3B(100, 100, 100));
        EXPECT_EQ(stage.stage().find<engine::ui::ImageView>("imgBuyText")->getRenderFile(),
                  std::string("marlinor/hall/images/vip/sunvale/") + (can ? "textCanBuy.png" : "textCanNotBuy.png"));
        EXPECT_EQ(stage.stage().isShown("aniLimitGet"), can);
    }
    // A list that is no list is dropped: the counts stay.
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_MALL_QUERY_MALL_ITEM_INFO, {core::Value(int64_t{3})});
    // Level 2 is the one that tells: had the number 3 wiped the stored counts, it would be
    // purchasable again, as before the first answer.
    EXPECT_FALSE(vip->isPurchasable(2));
}

TEST_F(Vip, TheBuyButtonAsksFrozenLowOrPriceAndBuysOnlyOnYes) {
    // Frozen: only the frozen box, on any level.
    standing(3, 3000, true);
    LayerVip* vip = open();
    // Level 2 lies below the player's level 3 and would lead to the price box. That the frozen
    // text appears instead shows that frozen is tested first.
    vip->showLevel(2);
    ASSERT_TRUE(stage.tap("btnBuy"));
    EXPECT_EQ(boxText(), "因您长期未获得贵族点，贵族特权暂被冻结，充值任意金额后即可解冻。");
    answerBox(false);
    vip->hide();

    // A level above the player's: the offer to rise, which opens the shop's V币 page.
    standing(3, 3000);
    vip = open();
    vip->showLevel(5);
    ASSERT_TRUE(stage.tap("btnBuy"));
    EXPECT_EQ(boxText(), "您当前的贵族等级不足，是否升级贵族开启兑换？");
    heard();
    answerBox(true);
    // Exactly one request for page 1. This also proves that answering no to the frozen box above
    // did not open the shop.
    EXPECT_EQ(shopPages, (std::vector<int64_t>{1}));
    EXPECT_EQ(onScene(), 0u) << "the dialog closes";

    // The player's own level or below: the price asked, the package bought on yes only.
    vip = open();
    // The player's own level is the edge of the rule: equal is enough to buy. Its item id is 193.
    vip->showLevel(3);
    ASSERT_TRUE(stage.tap("btnBuy"));
    EXPECT_EQ(boxText(), "是否花费120V币购买贵族特惠礼包？");
    heard();
    answerBox(false);
    EXPECT_FALSE(has(heard(), "SendBuyMallItem(193, 1, 0)")) << "declined: nothing bought";
    // Declining leaves the dialog open on level 3, so the same button can ask again without
    // reopening.
    ASSERT_TRUE(stage.tap("btnBuy"));
    answerBox(true);
    EXPECT_TRUE(has(heard(), "SendBuyMallItem(193, 1, 0)"));
}

// A yes in the price box marks a buy as pending and fixes its level; the next result uses that up.
// Results reach the dialog whoever caused them, so without the mark it would show rewards for
// purchases made elsewhere.
TEST_F(Vip, ABuyResultBelongsToThePackageBoughtAndOnlyToAPendingBuy) {
    standing(3, 3000);
    LayerVip* vip = open();
    // Another screen's result, with nothing bought here: nothing shows.
    rt().plazaAnswers(runtime::PlazaSessionEventType::EVENT_BUY_MALL, R::MALL_BUY_ERR_SUCCESS);
    EXPECT_EQ(rewards(), 0u);

    vip->showLevel(2);
    ASSERT_TRUE(stage.tap("btnBuy"));
    answerBox(true);
    vip->showLevel(3);  // browsed on while the answer travels
    // Opening the dialog already sent the same query text. Without emptying the log here, the
    // check below could pass on that old entry.
    heard();
    rt().plazaAnswers(runtime::PlazaSessionEventType::EVENT_BUY_MALL, R::MALL_BUY_ERR_SUCCESS);
    stage.advance(0.5);
    EXPECT_EQ(rewards(), 1u);
    EXPECT_TRUE(has(heard(), "SendQueryUserItemPurchasableTimes(" + std::to_string(me().GetId()) +
                                 ", 10, [191,192,193,194,195,196,197,198,199,200])"))
        << "the counts are asked again";
    // The pop-up shows level 2's package (70000 wealth), not level 3's.
    bool found = false;
    // Only the reward pop-up is searched, since the dialog behind it has package texts of its own.
    for (const auto& c : stage.scene()->getChildren())
        if (auto* r = dynamic_cast<LayerShowReward*>(c.get()))
            found = found || showsText(r, "70000");
    EXPECT_TRUE(found);
    // A second result without a second buy is not this dialog's.
    rt().plazaAnswers(runtime::PlazaSessionEventType::EVENT_BUY_MALL, R::MALL_BUY_ERR_SUCCESS);
    // The first pop-up is still on the scene, so the count stays at 1 instead of falling to 0.
    EXPECT_EQ(rewards(), 1u);
}

TEST_F(Vip, TheFullPrivilegeListWrapsOnlyLongFunctionLines) {
    standing(1, 200);
    LayerVip* vip = open();
    ASSERT_TRUE(stage.tap("btnAllDetails"));
    stage.advance(0.4);
    EXPECT_EQ(Utility::seekChildByName<engine::ui::Text>(vip, "numVipLevel")->getString(), "1");
    auto* funcs = stage.stage().find<engine::ui::ListView>("listviewFuncPrivilege");
    // The assertion also guards the next line, which reads item 1 and needs at least two items.
    ASSERT_EQ(funcs->getItems().size(), 8u);
    auto* first = dynamic_cast<engine::ui::RichText*>(funcs->getItems()[1]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getVisibleText(), " 解锁专属限时英雄-玉面公主（7天） ") << "the text's own markup applies";

    // The length is tuned to the font: one row must be wider than 720 and two rows must hold
    // everything, so a W has to be wider than 9 and at most 18. Another font or size can break the
    // doubled height.
    const std::string longText(80, 'W');
    // With a width the line wraps and takes exactly that width; `std::nullopt` leaves it as one
    // row of any length.
    auto wrapped = LayerVipAllPrivileges::makeLine(longText, LayerVipAllPrivileges::kMaxLineWidth);
    auto single = LayerVipAllPrivileges::makeLine(longText, std::nullopt);
    EXPECT_EQ(wrapped->getContentSize().width, 720);
    EXPECT_DOUBLE_EQ(wrapped->getContentSize().height, single->getContentSize().height * 2);
    EXPECT_GT(single->getContentSize().width, 720);
}

TEST_F(Vip, TheHeroCardShowsTheLevelsHeroWithItsBattleNumberStarsAndName) {
    standing(0, 0);
    LayerVip* vip = open();
    NodeHeroInfo* card = vip->heroCard();
    ASSERT_NE(card, nullptr);
    // A null `battle` means the number is computed from the hero, while level 3 pins a literal.
    // Both levels run on the same card, so the second row also shows that stars and labels left
    // from the first are reset.
    struct Case {
        int64_t level, hero;
        const char* battle;
        std::vector<std::string> name;
    } cases[] = {{1, 41697, nullptr, {"玉", "面", "公", "主"}},  // a longer name shows its first four
                 {3, 0, "320", {"孙", "悟", "空"}}};             // the default skin
    for (const auto& k : cases) {
        SCOPED_TRACE(k.level);
        vip->showLevel(k.level);
        EXPECT_EQ(card->heroId(), k.hero);
        const std::string battle = k.battle ? k.battle : std::to_string(HeroDataConfig::calculateBattleNum(k.hero));
        EXPECT_EQ(stage.stage().text("numBattle"), battle);
        const auto* role = HeroDataConfig::getRole(k.hero);
        ASSERT_NE(role, nullptr);
        // Visible stars reach up to `maxStar`, enabled ones up to `minStar`. With a minimum of 2
        // and a maximum of 5, stars 1 and 2 would be enabled, 3 to 5 visible but disabled, and 6
        // hidden.
        for (int i = 1; i <= 6; ++i) {
            auto* star = Utility::seekChildByName<engine::ui::Widget>(card, "btnStar_" + std::to_string(i));
            EXPECT_EQ(star->isVisible(), i <= role->maxStar) << i;
            EXPECT_EQ(star->isEnabled(), i <= role->minStar) << i;
        }
        for (size_t i = 1; i <= 4; ++i) {
            auto* label = Utility::seekChildByName<engine::ui::Text>(card, "text_" + std::to_string(i));
            EXPECT_EQ(label->isVisible(), i <= k.name.size()) << i;
            // The guard keeps `k.name[i - 1]` in range: a name of three characters has no entry
            // for the fourth label, which only has to be hidden.
            if (i <= k.name.size()) {
                EXPECT_EQ(label->getString(), k.name[i - 1]);
            }
        }
        ASSERT_NE(card->figure(), nullptr);
        ASSERT_NE(card->figure()->getCurrent(0), nullptr);
        EXPECT_EQ(card->figure()->getCurrent(0)->animation, "attack");
    }
    // Names are cut by characters, whatever their width.
    EXPECT_EQ(NodeHeroInfo::nameLabels("Ace"), (std::vector<std::string>{"A", "c", "e"}));
    // These are 8 bytes of UTF-8 but five characters: é takes two bytes and 鱼 three. Cutting by
    // bytes would split a character; cutting by characters drops only the "o".
    EXPECT_EQ(NodeHeroInfo::nameLabels("Ré鱼Zo"), (std::vector<std::string>{"R", "é", "鱼", "Z"}));
}

}  // namespace
}  // namespace marlinor::test
