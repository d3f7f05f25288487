/*
 * Shows a grid of purchasable packs by joining two sources: the offers held by the hall's data
 * manager and a fixed price table computed from tiers. Entering the page fills the grid from the
 * offers at hand or asks the server for them, and hall events fill it again. Each fill starts a
 * one-second timer that asks for a new list once the current one has expired. A purchase goes from
 * the card's button through a confirmation box to the mall, and its result updates both the
 * offer's JSON and the card.
 */
#include "activities/uibehave_3/MysteryShop.h"

#include <array>
#include <cmath>
#include <fmt/format.h>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "core/Text.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/RewardLook.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/core/MallPurchase.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "hall/uibehave_3/ui/account/ReceiveRewardsLayer.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/PlazaSession.h"

namespace hall::mystery_shop {

using engine::layout::seekWidget;

namespace {

// Fourteen tiers of four ids; the ids of a tier credit the base amount plus
// bonuses five points apart from the tier's first.
struct Tier {
    // The display name, which also goes into the confirmation question.
    const char* name;
    // The number in the picture's file name; neighbouring tiers share pictures.
    int image;
    // The 金蛋 credited before the bonus is added.
    int64_t base;
    int firstBonus;  // percent
};
// The order matters, since a tier is found by arithmetic on the id. The 14 tiers of 4 ids must
// cover exactly the 56 ids from kFirstId to kLastId; a tier added without moving kLastId would not
// be reachable.
constexpr std::array<Tier, 14> kTiers = {{
    {"1万金蛋", 1, 10000, 35},    {"3万金蛋", 1, 30000, 35},    {"6万金蛋", 2, 60000, 25},
    {"8万金蛋", 2, 80000, 25},    {"12万金蛋", 3, 120000, 15},  {"18万金蛋", 3, 180000, 15},
    {"25万金蛋", 4, 250000, 15},  {"30万金蛋", 4, 300000, 15},  {"40万金蛋", 5, 400000, 10},
    {"60万金蛋", 5, 600000, 10},  {"88万金蛋", 6, 880000, 10},  {"128万金蛋", 6, 1280000, 5},
    {"168万金蛋", 7, 1680000, 5}, {"288万金蛋", 7, 2880000, 5},
}};
constexpr int kIdsPerTier = 4, kBonusStep = 5;

constexpr const char* kLayout = "activities/uibehave_3/activity_rule_5";
constexpr const char* kCreditImage = "images/Misc3/wealth_img.png";
constexpr engine::Color3B kSoldOutTint{122, 122, 122};

// The shortest decimal form: at most 14 significant digits, no trailing zeros.
std::string shortest(double v) { return fmt::format("{:.14g}", v); }

}  // namespace

// Turns the id into a tier and a step within it. Id 86 has index 7, so tier 1 and step 3: the
// bonus is 35 + 5 * 3 = 50 percent, and 30000 becomes 45000. The last id, 134, has index 55: tier
// 13 with 20 percent gives 3456000.
std::optional<PackRow> mysteryShopCfg(int64_t id) {
    // Keeps the table index in range; the -1 that a fill uses for a missing id also ends here.
    if (id < kFirstId || id > kLastId) return std::nullopt;
    const int64_t index = id - kFirstId;
    const Tier& tier = kTiers[static_cast<size_t>(index / kIdsPerTier)];
    const int64_t bonus = tier.firstBonus + kBonusStep * (index % kIdsPerTier);
    // Multiplies before the integer division, so no fraction is lost with the bases in the table.
    return PackRow{tier.name, tier.base + tier.base * bonus / 100,
                   fmt::format("activities/uibehave_3/images/mystery_shop/wealth/{}.png", tier.image)};
}

// Measures the bonus against what the price is worth at kWealthPerGold. A pack crediting 13500 at
// a price of 10 counts as 10000 paid, so the bonus is 3500, the count "0.35" and the percentage
// "35.". A price worth more than the credit gives a negative bonus.
OfferTexts offerTexts(const PackRow& row, int64_t goldPrice) {
    OfferTexts t;
    const double paid = static_cast<double>(goldPrice * kWealthPerGold);
    t.bonus = row.price - goldPrice * kWealthPerGold;
    t.count = shortest(static_cast<double>(t.bonus) / 10000);
    // A price of zero or less skips the division and yields "0.". The 14 significant digits of
    // shortest() round away binary noise from the division.
    t.percent = (paid > 0 ? shortest(static_cast<double>(t.bonus) / paid * 100) : std::string("0")) + ".";
    return t;
}

std::string question(int64_t goldPrice, const std::string& name) {
    // The price goes in first, so a "%d" inside a pack's name would be left as it is.
    return core::replaceAll(core::replaceAll("是否花费%dV币购买%s?", "%d", std::to_string(goldPrice)), "%s", name);
}

namespace {

class ActivityRuleLayer41001 : public engine::Node {
public:
    void build() {
        auto root = engine::layout::LayoutLoader::createNode(kLayout);
        if (!root) return;
        addChild(root);
        _grid = seekWidget<engine::ui::ScrollView>(root.get(), "scrollviewItem");
        _grid->setScrollBarEnabled(false);
        auto* templ = seekWidget<engine::ui::Widget>(root.get(), "panelItem");
        // The layout's sample card is copied as the model for every later card, and the original
        // is taken out so that it does not show as an offer itself. The page holds the copy, which
        // has no parent.
        _template = templ->clone();
        templ->removeFromParent();
        _today = seekWidget<engine::Node>(root.get(), "imgToday");
        _tomorrow = seekWidget<engine::Node>(root.get(), "imgTomorrow");
        _hour = seekWidget<engine::ui::Text>(root.get(), "numTime");
    }

    // Each entry rebuilds the grid, so cards from an earlier visit do not linger. With no list at
    // hand the grid stays empty until an event brings one.
    void onEnter() override {
        engine::Node::onEnter();
        // Null when the layout did not load; there is then nothing to fill and no event to listen
        // for.
        if (!_grid) return;
        _grid->removeAllChildren();
        auto fill = [this](const core::Args&) { setScrollviewItemsInfo(); };
        if (!offers()) {
            runtime::thePlazaSession->SendMallQueryItemList(1);
            theHallEventMgr->registerUiHandler(HallEventType::EVENT_MALL_QUERY_ITEM_LIST, this, fill);
        } else {
            setScrollviewItemsInfo();
        }
        theHallEventMgr->registerUiHandler(HallEventType::EVENT_MALL_UPDATE_ITEM_LIST, this, fill);
    }

    void onExit() override {
        // The timer belongs to the time the page is on stage; the fill on the next entry starts it
        // again.
        unschedule(kTimer);
        engine::Node::onExit();
    }

private:
    static constexpr const char* kTimer = "mysteryShopExpiry";

    static core::Json* offers() { return theHallDataMgr->mysteryShopOffers(); }

    // Rebuilds the cards from the current list. With no list it returns before clearing, so the
    // cards already shown stay.
    void setScrollviewItemsInfo() {
        core::Json* list = offers();
        if (!list) return;
        _grid->removeAllChildren();
        int shown = 0;
        for (size_t index = 0; index < list->size(); ++index) {
            const core::Json& offer = (*list)[index];
            // Counts cards and not list entries, so an offer skipped for lack of a price row does
            // not use up one of the places.
            if (shown == kShownOffers) break;
            auto row = mysteryShopCfg(core::jsonInt(core::member(offer, "mallItemId"), -1));
            if (!row) {
                GC_WARN("mystery shop: offer {} has no price row, not shown", core::member(offer, "mallItemId").dump());
                continue;
            }
            ++shown;
            auto item = _template->clone();
            _grid->addChild(item);
            const int64_t gold = core::jsonInt(core::member(offer, "price"));
            const OfferTexts t = offerTexts(*row, gold);
            seekWidget<engine::ui::Text>(item.get(), "numWealth")->setString(row->name);
            seekWidget<engine::ui::Text>(item.get(), "numCount")->setString(t.count);
            seekWidget<engine::ui::TextAtlas>(item.get(), "numPresent")->setString(t.percent);
            seekWidget<engine::ui::Text>(item.get(), "numGold")->setString(std::to_string(gold));
            seekWidget<engine::ui::ImageView>(item.get(), "imgItemBg")->loadTexture(row->image);
            seekWidget<engine::Node>(item.get(), "imgSellOut")->setVisible(false);
            // Shifts the row relative to where it stands, so it must run once per fresh copy; a
            // second call would move it further.
            centreBonus(item.get(), t.count);
            // The listener takes a plain pointer, because a counted reference held by a button
            // inside the card would keep the card alive in a cycle.
            engine::Node* raw = item.get();
            seekWidget<engine::ui::Button>(item.get(), "btnBuy")->addClickEventListener(
                [this, store = theHallDataMgr->mysteryShopItems, index, r = *row, raw](core::Ref*) {
                    buyItem(store, index, r, raw);
                });
            // Offers with no purchases left still get a card, greyed out and with its button off.
            if (core::jsonInt(core::member(offer, "userPurchasableTimes")) <= 0) soldOut(raw);
        }
        const core::Json& store = *theHallDataMgr->mysteryShopItems;
        const bool today = core::jsonInt(core::member(store, "day")) <= 0;
        _today->setVisible(today);
        _tomorrow->setVisible(!today);
        _hour->setString(core::jsonText(core::member(store, "updateHour")));
        engine::ui::alignGrid(_grid, theGameClientLibUtil->averageRows(_template.get(), 3));
        // A fill can happen while the timer runs; stopping it first leaves a single timer.
        unschedule(kTimer);
        schedule([this](double) { checkOutTime(); }, 1.0f, kTimer);
    }

    // Asks once per expiry. With an expiry of 100 and a clock of 101 it stops the timer and sends
    // the query; the next fill restarts the timer. A list expiring at 200 then clears the flag,
    // while one that is still expired leaves it set, so the server is not asked every second.
    void checkOutTime() {
        if (!theHallDataMgr->mysteryShopItems) return;
        const int64_t expire = core::jsonInt(core::member(*theHallDataMgr->mysteryShopItems, "expireTime"));
        const int64_t now = core::theClock().epochSeconds();
        if (expire < now && !_asked) {
            unschedule(kTimer);
            runtime::thePlazaSession->SendMallQueryItemList(1);
            _asked = true;
        } else if (expire > now) {
            _asked = false;
        }
    }

    // The offer is held by its list and place, so a newer list does not take
    // a purchase in flight with it.
    struct Pending {
        JsonPtr store;
        size_t index = 0;
        // Keeps the card valid until the result arrives, even if a new fill has removed it from
        // the grid.
        core::RefPtr<engine::Node> widget;
        // The amount for the reward pop-up, copied from the price row at the tap.
        int64_t credit = 0;
        // The stored data is either an object with the offers under "items" or the bare array. The
        // reference points into the shared JSON, so writing through it changes the stored offer.
        core::Json& offer() const { return (store->is_object() ? (*store)["items"] : *store)[index]; }
    };

    void buyItem(const JsonPtr& store, size_t index, const PackRow& row, engine::Node* widget) {
        Pending pending{store, index, core::RefPtr<engine::Node>(widget), row.price};
        core::Json& offer = pending.offer();
        offer["id"] = core::member(offer, "mallItemId");
        const int64_t gold = core::jsonInt(core::member(offer, "price"));
        core::WeakRef<ActivityRuleLayer41001> self(this);
        runtime::MessageBoxLayer::show(question(gold, row.name), runtime::MSGBOX_TYPE_OK_CANCEL,
                                       [self, pending](runtime::MessageBoxLayer* box) {
                                           auto page = self.lock();
                                           // Checked when the box is answered, not when it opens:
                                           // if two boxes were open, only the first confirmation
                                           // would buy.
                                           if (!page || page->_buying || box->getResult() != runtime::MSGBOX_RESULT_OK) return;
                                           page->_buying = true;
                                           hall::buyMallItem(core::jsonInt(core::member(pending.offer(), "mallItemId")), 1, 0,
                                                             hall::askerReply<int64_t>(page.get(), [p = page.get(), pending](int64_t result) {
                                                                 p->handleBuyResult(result, pending);
                                                             }));
                                       });
    }

    void handleBuyResult(int64_t result, const Pending& pending) {
        // Cleared before the result is judged, so a failed purchase does not block the next one.
        _buying = false;
        core::Json& offer = pending.offer();
        // On failure the remaining count and the card stay unchanged.
        if (!thePayEventMgr->isBuyMallSuccess(true, result, offer, 1).truthy()) return;
        RewardList list;
        theGameClientLibUtil->rewardConfig(list, core::Value(pending.credit),
                                           engine::FileUtils::getInstance()->isFileExist(kCreditImage) ? kCreditImage
                                                                                                        : hall::kDefaultRewardIcon,
                                           std::string(ClientString::STRING_SCORE_TYPE_WEALTH), false);
        showOnRunningScene(ReceiveRewardsLayer::create(list));
        const int64_t left = core::jsonInt(core::member(offer, "userPurchasableTimes")) - 1;
        // Counts the purchase down in the stored offer, so a later fill from the same list shows
        // the new state. A count of 1 becomes 0 and closes the card at once, without a new query.
        offer["userPurchasableTimes"] = left;
        if (left <= 0) {
            soldOut(pending.widget.get());
            seekWidget<engine::Node>(pending.widget.get(), "imgPre")->setVisible(false);
        }
    }

    static void soldOut(engine::Node* item) {
        seekWidget<engine::Node>(item, "imgSellOut")->setVisible(true);
        seekWidget<engine::Node>(item, "imgItem")->setColor(kSoldOutTint);
        seekWidget<engine::ui::Button>(item, "btnBuy")->setEnabled(false);
    }

    // The bonus row moves left by half a digit per digit, so it looks centred.
    static void centreBonus(engine::Node* item, const std::string& count) {
        // With the count "0.35" the row moves 8 * 4 = 32 units to the left; the decimal point is
        // counted like a digit.
        constexpr float kHalfDigit = 8;
        auto* row = seekWidget<engine::Node>(item, "listviewNum");
        row->setPositionX(row->getPositionX() - kHalfDigit * static_cast<float>(count.size()));
    }

    engine::ui::ScrollView* _grid = nullptr;
    // The model the cards are copied from.
    core::RefPtr<engine::ui::Widget> _template;
    engine::Node* _today = nullptr;
    engine::Node* _tomorrow = nullptr;
    engine::ui::Text* _hour = nullptr;
    // Set when an expired list has been asked for again, cleared by a list that has not yet
    // expired.
    bool _asked = false;
    bool _buying = false;  // one purchase at a time: another tap buys nothing until its answer
};

}  // namespace

core::RefPtr<engine::Node> createPage() {
    auto page = core::make<ActivityRuleLayer41001>();
    page->build();
    return page;
}

}  // namespace hall::mystery_shop
