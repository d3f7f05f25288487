/*
 * Builds the hall's shop dialog from the configured lists and turns taps on its cards into
 * payments or detail dialogs. onCreate lifts one card template out of each page, then
 * reloadShopList makes the column of buttons and opens the wealth page. Page changes run through
 * showShopLayer, which marks the button, empties the lists and calls the one builder that fills
 * the chosen page with cloned cards. Gold cards go to payForPack, whose outcome returns through
 * onIAPPluginCallback; cards on the other pages open DetailsLayer. _shop holds the shown entry,
 * and _paying makes gold taps wait during a direct payment.
 */
#include "hall/uibehave_3/ui/shop/NewShopLayer.h"

#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "hall/uibehave_3/ui/shop/DetailsLayer.h"
#include "hall/uibehave_3/ui/shop/PayScreens.h"
#include "hall/uibehave_3/ui/shop/PurchaseRules.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/ItemPrototype.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaSession.h"
#include "runtime/WaitingLayer.h"

namespace hall {

using engine::layout::seekOptionalWidget;
using engine::layout::seekWidget;
using engine::ui::Button;
using engine::ui::Text;
namespace S = ClientString;
namespace E = HallEventType;

namespace {

// Indexed by page number, so the order must follow kGold, kWealth, kTool, kBattery: index 2 is the
// tool panel. kEntryNames in addEntry relies on the same order.
constexpr const char* kPagePanels[] = {"gold_panel", "wealth_panel", "tool_panel", "battery_panel"};

// True only for a string of length zero; null and the number 0 give false. The type test comes
// first because get_ref throws on a value that is not a string.
bool isEmptyText(const core::Json& j) { return j.is_string() && j.get_ref<const std::string&>().empty(); }

// A badge flag of a pack: true, a number other than 0 or a text other than "" and "0".
bool flagOn(const core::Json& j) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number()) return j.get<double>() != 0;
    // Only the exact text "0" counts as off, so "1", "false" and "00" turn a badge on.
    if (j.is_string()) return !j.get_ref<const std::string&>().empty() && j != "0";
    // Null, arrays and objects end up here, so a null flag shows no badge.
    return false;
}

void setText(engine::Node* entry, const char* name, const std::string& text) {
    seekWidget<Text>(entry, name)->setString(text);
}

void setPicture(engine::Node* entry, const char* name, const std::string& path) {
    // An empty path leaves the picture that came with the template.
    if (!path.empty()) seekWidget<engine::ui::ImageView>(entry, name)->loadTexture(path);
}

// The card is the one control of an entry: its buy button is only the face
// that shows the price (it takes no touch), so a tap on it lands on the card.
void onTap(engine::Node* entry, std::function<void()> action) {
    // The listener keeps its own copy of action, so what the action captured (a pack, a held item)
    // stays available for later taps.
    seekWidget<engine::ui::Widget>(entry, "bg_btn")->addClickEventListener([action](core::Ref*) { action(); });
}

}  // namespace

core::RefPtr<NewShopLayer> NewShopLayer::create(int64_t page) {
    auto shop = DialogBase::create<NewShopLayer>();
    // onCreate has already opened the wealth page through reloadShopList, so only another page
    // needs this second call.
    if (page != kWealth) shop->showShopLayer(page);
    return shop;
}

void NewShopLayer::onCreate(const core::Args&) {
    setName(purchase::kShopName);
    auto root = loadLayout(kLayout);
    _bg = seekWidget<engine::Node>(root.get(), "bg_panel");
    closeOnTouchOutside(_bg);
    seekWidget<Button>(_bg, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    _buttons = seekWidget<engine::ui::ListView>(_bg, "shop_btn_list");
    // The layout's first button becomes the model before reloadShopList removes all items;
    // pushBackDefaultItem makes the new buttons from it.
    if (auto* model = _buttons->getItem(0)) _buttons->setItemModel(model);
    _buttons->setScrollBarEnabled(false);
    for (int i = 0; i < 4; ++i) {
        Page& p = _pages[i];
        p.panel = seekWidget<engine::Node>(_bg, kPagePanels[i]);
        p.list = seekWidget<engine::ui::ScrollView>(p.panel, "item_list");
        auto* entry = seekWidget<engine::ui::Widget>(p.list, "item_template");
        // p.entry takes a counted reference before the card leaves its parent. With the plain
        // pointer alone, removeFromParent could destroy the card and addEntry would have nothing
        // to clone.
        p.entry = entry;
        entry->removeFromParent();
    }
    // cleanList uses this node and the four lists without a null check, so they must be set before
    // it runs below.
    _toolEmpty = seekWidget<engine::Node>(_pages[kTool].panel, "empty_text");
    _toolEmpty->setVisible(false);
    cleanList();
    reloadShopList();
}

engine::ui::ScrollView* NewShopLayer::pageList(int page) const {
    // A page outside 0 to 3 gives null, which callers have to expect.
    return page >= 0 && page < 4 ? _pages[page].list : nullptr;
}

void NewShopLayer::reloadShopList() {
    _buttons->removeAllItems();
    for (const core::Json& entry : theConfigMgr->getShopListJson()) {
        _buttons->pushBackDefaultItem();
        // The button just pushed is the last one: after the third push the count is 3 and its
        // index 2.
        auto* button = dynamic_cast<Button*>(_buttons->getItem(static_cast<int>(_buttons->getItemCount()) - 1));
        if (!button) continue;
        // The tag carries the page number to onShopBtnClick. An entry without a usable shopId gets
        // -1, and showShopLayer then shows no cards.
        button->setTag(static_cast<int>(core::jsonInt(core::member(entry, "shopId"), -1)));
        button->setName("shop_btn_" + core::jsonText(core::member(entry, "itemName")));
        button->loadTextureNormal(core::jsonText(core::member(entry, "itemImg")));
        button->addClickEventListener([this, button](core::Ref*) { onShopBtnClick(button); });
    }
    _buttons->jumpToTop();
    // This also resets _currentItem, which could otherwise still point at a button removed above.
    showShopLayer(kWealth);
}

void NewShopLayer::cleanList() {
    for (Page& p : _pages) {
        p.list->removeAllChildren();
        // Lists stay untouchable until showShopLayer enables the one it shows.
        p.list->setTouchEnabled(false);
    }
    _toolEmpty->setVisible(false);
}

void NewShopLayer::onShopBtnClick(Button* button) {
    // A tap on the page already open neither plays the click nor rebuilds the cards.
    if (button == _currentItem) return;
    theAudioMgr->playClick();
    if (_currentItem) _currentItem->setEnabled(true);
    button->setEnabled(false);
    showShopLayer(button->getTag());
}

void NewShopLayer::showShopLayer(int64_t page) {
    const core::Json& list = theConfigMgr->getShopListJson();
    const auto items = _buttons->getItems();
    _currentItem = nullptr;
    core::Json chosen;
    // Config entries and buttons are matched by position; stopping at the shorter of the two keeps
    // both reads in range.
    for (size_t i = 0; i < list.size() && i < items.size(); ++i) {
        const core::Json& entry = list[i];
        auto* button = dynamic_cast<Button*>(items[i]);
        // An item that is not a Button is passed over but keeps its place, so list[i] and items[i]
        // still belong together.
        if (!button) continue;
        const int64_t id = core::jsonInt(core::member(entry, "shopId"), -1);
        button->setTag(static_cast<int>(id));
        if (id == page) {
            _currentItem = button;
            button->setEnabled(false);
            // An itemName of "gold" gives "images/NewShop/font/gold_text_1.png" for the selected
            // button, while the others go back to their itemImg.
            button->loadTextureNormal(kSelectedTitle + core::jsonText(core::member(entry, "itemName")) + "_text_1.png");
            chosen = entry;
        } else {
            button->setEnabled(true);
            button->loadTextureNormal(core::jsonText(core::member(entry, "itemImg")));
        }
    }
    cleanList();
    // chosen stays null when no entry has this shopId, and shownEntry then returns null. _shop
    // must be set before a card can be tapped, since openDetails reads its itemName.
    _shop = chosen;
    // A shop-list entry naming a page this shop does not have shows nothing.
    if (chosen.is_null() || page < kGold || page > kBattery) return;
    // Panels switch only after the page number is known to be 0 to 3; it also indexes _pages just
    // below.
    for (int i = 0; i < 4; ++i) _pages[i].panel->setVisible(i == page);
    _pages[page].list->setTouchEnabled(true);
    switch (page) {
        case kGold: iniGoldRechargeInfo(); break;
        case kWealth: iniWealthRechargeInfo(); break;
        case kTool: iniToolRechargeInfo(); break;
        default: iniBatteryRechargeInfo(); break;
    }
}

core::RefPtr<engine::ui::Widget> NewShopLayer::addEntry(int page, const std::string& id) {
    // The template itself is never changed: builders set texts, badges and positions on this
    // clone.
    auto entry = _pages[page].entry->clone();
    // "gold_1", "tool_27": each entry by its pack or item.
    static constexpr const char* kEntryNames[] = {"gold_", "wealth_", "tool_", "battery_"};
    entry->setName(kEntryNames[page] + id);
    _pages[page].list->addChild(entry);
    return entry;
}

void NewShopLayer::showBadges(engine::Node* entry, const core::Json& pack) {
    seekWidget<engine::Node>(entry, "hot_img")->setVisible(flagOn(core::member(pack, "hot")));
    seekWidget<engine::Node>(entry, "limit_img")->setVisible(flagOn(core::member(pack, "limit")));
    seekWidget<engine::Node>(entry, "cheap_img")->setVisible(flagOn(core::member(pack, "odds")));
}

void NewShopLayer::iniGoldRechargeInfo() {
    for (const core::Json& pack : theConfigMgr->getShopGoldJson()) {
        auto entry = addEntry(kGold, core::jsonText(core::member(pack, "id")));
        setText(entry.get(), "name_text", core::jsonText(core::member(pack, "name")));
        setPicture(entry.get(), "item_img", core::jsonText(core::member(pack, "image")));
        setText(entry.get(), "price_text", "￥" + core::jsonText(core::member(pack, "price")));
        auto* gift = seekWidget<engine::Node>(entry.get(), "gift_img");
        // One empty text is enough: a pack with details but with "" in adds is still shown without
        // a gift.
        if (isEmptyText(core::member(pack, "details")) || isEmptyText(core::member(pack, "adds"))) {
            // The no-gift arrangement: the picture lower, a smaller buy button.
            gift->setVisible(false);
            auto* picture = seekWidget<engine::Node>(entry.get(), "item_img");
            // The shift starts from the clone's own position, so it does not add up over rebuilds:
            // a template at 100 gives 88 every time.
            picture->setPositionY(picture->getPositionY() - 12);
            seekWidget<engine::Node>(entry.get(), "buy_btn")->setScale(0.7);
        } else {
            gift->setVisible(true);
            setText(gift, "gift_text", core::jsonText(core::member(pack, "adds")));
        }
        showBadges(entry.get(), pack);
        // The pack is captured by value, so a tap buys exactly what this card was built from.
        onTap(entry.get(), [this, pack] { ongoldBtnClick(pack); });
    }
    // The channels are read again whenever this page is built.
    thePayEventMgr->loadIAPPlugins();
    // Stays after the loop so that all the cards are in the list when the grid is laid out.
    engine::ui::alignGrid(_pages[kGold].list, theGameClientLibUtil->averageRows(_pages[kGold].entry.get(), 4));
}

void NewShopLayer::ongoldBtnClick(const core::Json& pack) {
    theAudioMgr->playClick();
    // One payment at a time: a tap while one is under way starts nothing.
    if (_paying) return;
    auto paid = askerReply<int, const std::string&, runtime::PaymentPlugin*>(
        this, [this](int code, const std::string& message, runtime::PaymentPlugin* plugin) {
            onIAPPluginCallback(code, core::Value(message), plugin);
        });
    core::RefPtr<RechargePayLayer> picker;
    // The answer about the order may come after the shop has closed, so the callback holds a weak
    // reference and does nothing once lock fails.
    core::WeakRef<NewShopLayer> self(this);
    const PackPayment how = payForPack(
        pack, this, &picker,
        [self](bool ordered) {
            if (auto shop = self.lock(); shop && !ordered) shop->_paying = false;
        },
        paid);
    // Only a direct payment makes later taps wait; the desktop dialog, a missing channel and the
    // picker leave the flag alone.
    if (how == PackPayment::Direct) _paying = true;
    if (how == PackPayment::Picker) {
        // The shop shows its pickers' results: the pack's reward pop-up follows.
        picker->setResultTaker(paid);
        // The result callback receives no pack, so its title and picture are kept here for the
        // reward pop-up. The picker is held weakly because it may be closed before the result
        // arrives.
        _picker = picker.get();
        _goldItemName = RechargePayLayer::productTitle(pack);
        _goldItemImg = core::jsonText(core::member(pack, "image"));
    }
}

void NewShopLayer::iniWealthRechargeInfo() {
    for (const core::Json& pack : theConfigMgr->getShopWealthJson()) {
        auto entry = addEntry(kWealth, core::jsonText(core::member(pack, "id")));
        setText(entry.get(), "name_text", core::jsonText(core::member(pack, "name")));
        setPicture(entry.get(), "item_img", core::jsonText(core::member(pack, "image")));
        setText(entry.get(), "price_text", core::jsonText(core::member(pack, "price")));
        auto* gift = seekWidget<engine::Node>(entry.get(), "gift_img");
        // A gift needs details that are not an empty string and an adds value that is present.
        const bool noGift = isEmptyText(core::member(pack, "details")) || core::isAbsent(core::member(pack, "adds"));
        gift->setVisible(!noGift);
        if (!noGift) setText(gift, "gift_text", core::jsonText(core::member(pack, "adds")));
        showBadges(entry.get(), pack);
        onTap(entry.get(), [this, pack] { openDetails(core::Value(pack)); });
    }
    engine::ui::alignGrid(_pages[kWealth].list, theGameClientLibUtil->averageRows(_pages[kWealth].entry.get(), 4));
}

void NewShopLayer::iniToolRechargeInfo() {
    // Read once, so all items of one build are judged against the same moment.
    const int64_t now = core::theClock().epochSeconds();
    const auto items = purchase::itemsOnSale(runtime::theObjectMgr->GetItemPrototypeMap());
    for (runtime::ItemPrototype* item : items) {
        auto entry = addEntry(kTool, std::to_string(item->itemId));
        setText(entry.get(), "name_text", item->name);
        seekWidget<engine::Node>(entry.get(), "hot_img")->setVisible(item->hotFlag);
        // Tools have no limit flag of their own: the limit badge stands for newFlag here, and the
        // cheap badge below for a special price valid now.
        seekWidget<engine::Node>(entry.get(), "limit_img")->setVisible(item->newFlag);
        seekWidget<engine::Node>(entry.get(), "gift_img")->setVisible(false);
        setPicture(entry.get(), "item_img", pictureOrDefault(purchase::itemPicture(item->imageId)));
        const auto special = purchase::specialPrice(*item, now);
        seekWidget<engine::Node>(entry.get(), "cheap_img")->setVisible(special.has_value());
        // The special price wins while there is one: a price of 10000 with a special price of 8000
        // is shown as 8000 would be.
        const WealthText price = theGameClientLibUtil->wealthConvertion(special.value_or(item->price));
        // 万 is ten thousand and 亿 a hundred million, so a value of "5" in UNIT_WAN reads "5万";
        // other units add no suffix.
        const char* unit = price.unit == GameClientLibUtil::UNIT_WAN ? "万" : price.unit == GameClientLibUtil::UNIT_YI ? "亿" : "";
        setText(entry.get(), "price_text", price.value + unit);
        // items holds plain pointers, so the tap handler keeps a counted reference to the
        // prototype, which outlives this function.
        core::RefPtr<runtime::ItemPrototype> held(item);
        onTap(entry.get(), [this, held] { openDetails(core::Value(held)); });
    }
    _toolEmpty->setVisible(items.empty());
    engine::ui::alignGrid(_pages[kTool].list, theGameClientLibUtil->averageRows(_pages[kTool].entry.get(), 4));
}

void NewShopLayer::iniBatteryRechargeInfo() {
    for (const core::Json& pack : theConfigMgr->getShopBatteryJson()) {
        auto entry = addEntry(kBattery, core::jsonText(core::member(pack, "id")));
        setText(entry.get(), "date_text", core::jsonText(core::member(pack, "dateTime")));
        setText(entry.get(), "price_text", core::jsonText(core::member(pack, "price")));
        setPicture(entry.get(), "dec_img", core::jsonText(core::member(pack, "decImg")));
        setPicture(entry.get(), "card_img", core::jsonText(core::member(pack, "image")));
        onTap(entry.get(), [this, pack] { openDetails(core::Value(pack)); });
    }
    engine::ui::alignGrid(_pages[kBattery].list, theGameClientLibUtil->averageColumns(_pages[kBattery].entry.get(), 1));
}

// record is either a pack's JSON (wealth, battery) or a held ItemPrototype (tools), so
// DetailsLayer has to accept both kinds.
void NewShopLayer::openDetails(const core::Value& record) {
    theAudioMgr->playClick();
    addChild(DetailsLayer::create(record, core::jsonText(core::member(_shop, "itemName"))));
}

void NewShopLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_bg);
    setPosition(0, 0);
}

// Takes the results of direct payments and, through the picker's result taker, those of picked
// channels. takePaymentResult sorts the code first and fills failure with the text to show.
void NewShopLayer::onIAPPluginCallback(int64_t code, const core::Value& message, runtime::PaymentPlugin* plugin) {
    std::string failure;
    const PayResult result = takePaymentResult(code, message, plugin, failure);
    // Returns before _paying is cleared: the payment is not settled, so a direct one keeps
    // refusing taps on gold packs.
    if (result == PayResult::StillPaying) return;
    _paying = false;
    if (result == PayResult::Failure) {
        showPayFailure(failure);
        return;
    }
    ToastLayer::show(std::string(S::STRING_PAY_SUCCESS));
    // The name is stored only when a picker was opened; while it is empty, the toast is all the
    // buyer sees.
    if (_goldItemName.empty()) return;
    showPackReward(this, _goldItemName, _goldItemImg, _picker, "shop_reward");
}

void NewShopLayer::onClose() {
    closeOnce(_bg);
}

}  // namespace hall
