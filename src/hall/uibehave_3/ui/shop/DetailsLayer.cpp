/*
 * Sells a chosen number of one item or pack. onCreate turns its argument into a JSON record, and
 * the kind decides which fields, currency and purchase call apply. Plus and minus change one
 * count, from which showCount redraws the total; buying sends that count, and the answer goes to
 * the handler for mall or item purchases. The waiting flag is set before the request and cleared
 * first in both handlers. On success they log the purchase and show what was gained before
 * closing.
 */
#include "hall/uibehave_3/ui/shop/DetailsLayer.h"

#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/core/MallPurchase.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "hall/uibehave_3/ui/shop/NewShopLayer.h"
#include "hall/uibehave_3/ui/shop/PayScreens.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/ItemPrototype.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/RuntimeDefines.h"

namespace hall {

using engine::layout::seekWidget;
namespace S = ClientString;

core::RefPtr<DetailsLayer> DetailsLayer::create(const core::Value& record, const std::string& kind) {
    return DialogBase::create<DetailsLayer>(std::nullopt, {record, core::Value(kind)});
}

void DetailsLayer::onCreate(const core::Args& args) {
    const core::Value& record = core::arg(args, 0);
    _kind = core::arg(args, 1).toText();
    // A prototype is turned into a record so that the rest of the dialog reads one form; any other
    // value is taken as JSON already. The special price is looked up once here, so later count
    // changes keep using the same unit price.
    if (auto* item = record.as<runtime::ItemPrototype>()) {
        _record = purchase::prototypeRecord(*item);
        _special = purchase::specialPrice(*item, core::theClock().epochSeconds());
    } else {
        _record = record.json();
    }
    auto root = loadLayout(kLayout);
    _bg = seekWidget<engine::Node>(root.get(), "bg_panel");
    closeOnTouchOutside(_bg);
    auto* close = seekWidget<engine::ui::Button>(_bg, "close_btn");
    close->setLocalZOrder(10);  // above the rest
    close->addClickEventListener([this](core::Ref*) { onClose(); });
    _name = seekWidget<engine::ui::Text>(_bg, "name_text");
    _text = seekWidget<engine::ui::Text>(_bg, "text_text");
    _countText = seekWidget<engine::ui::Text>(_bg, "count_text");
    _price = seekWidget<engine::ui::Text>(_bg, "price_text");
    _plus = seekWidget<engine::ui::Button>(_bg, "plus_btn");
    _minus = seekWidget<engine::ui::Button>(_bg, "minus_btn");
    _plus->addClickEventListener([this](core::Ref*) { onPlusBtnClick(); });
    _minus->addClickEventListener([this](core::Ref*) { onMinusBtnClick(); });
    seekWidget<engine::ui::Button>(_bg, "buy_btn")->addClickEventListener([this](core::Ref*) { onBuyBtnClick(); });

    _name->setString(core::jsonText(core::member(_record, "name")));
    const core::Json& details = core::member(_record, "details");
    // The intro stands in only when the record has no details.
    _text->setString(core::jsonText(core::isAbsent(details) ? core::member(_record, "intro") : details));
    seekWidget<engine::Node>(_bg, "gold_icon")->setVisible(!isTool());
    seekWidget<engine::Node>(_bg, "wealth_icon")->setVisible(isTool());
    std::string picture;
    const int64_t imageId = core::jsonInt(core::member(_record, "imageId"));
    // A wealth pack names its picture itself; for the other kinds it is worked out from the image
    // id and from whether the offer is a tool.
    if (_kind == "wealth")
        picture = core::jsonText(core::member(_record, "image"));
    else
        picture = purchase::itemPicture(imageId, isTool());
    seekWidget<engine::ui::ImageView>(_bg, "item_img")->loadTexture(pictureOrDefault(picture));
    _countText->setString("1");
    _minus->setEnabled(false);
    _plus->setEnabled(true);
    // The price of one unit is written directly. Calling showCount here would already replace the
    // name and text of a wealth pack that has hours.
    _price->setString(std::to_string(unitPrice()) +
                      std::string(isTool() ? S::STRING_SCORE_TYPE_WEALTH : S::STRING_SCORE_TYPE_GOLD));
}

int64_t DetailsLayer::unitPrice() const {
    // The test is for a special price being present, not for its amount, so a special price of 0
    // would still be used. Packs always take the record's price.
    if (isTool() && _special) return *_special;
    return core::jsonInt(core::member(_record, "price"));
}

int64_t DetailsLayer::itemId() const {
    // Tool records carry their id under another key than the shop packs.
    return core::jsonInt(core::member(_record, isTool() ? "itemId" : "id"));
}

void DetailsLayer::onPlusBtnClick() {
    theAudioMgr->playClick();
    _count.plus();
    showCount();
}

void DetailsLayer::onMinusBtnClick() {
    theAudioMgr->playClick();
    _count.minus();
    showCount();
}

void DetailsLayer::showCount() {
    // The count object tells which direction is still open, so a button goes dead at its end of
    // the range.
    _plus->setEnabled(_count.canPlus());
    _minus->setEnabled(_count.canMinus());
    _countText->setString(std::to_string(_count.value()));
    // Unit price times count, then the currency name: 30 a piece and a count of 4 show 120.
    _price->setString(std::to_string(total()) +
                      std::string(isTool() ? S::STRING_SCORE_TYPE_WEALTH : S::STRING_SCORE_TYPE_GOLD));
    const core::Json& hours = core::member(_record, "hours");
    if (_kind == "wealth" && !core::isAbsent(hours)) {
        // The hours grow with the count: a pack of 24 hours taken 3 times passes 72 to
        // headFrameTime. The text promises 1000 for each unit of the total price, so a price of 5
        // taken 3 times promises 15000, the sum handleBuyMallResult later hands out.
        _name->setString(purchase::headFrameTime(_count.value() * core::jsonInt(hours)));
        _text->setString("购买后赠送" + std::to_string(total() * 1000) + "金蛋，头像框可在背包中点击装备按钮替换");
    }
}

void DetailsLayer::showWaiting(bool on) {
    // A repeated call with the same state does nothing, so each showing of the waiting layer is
    // matched by one hiding.
    if (on == _waiting) return;
    _waiting = on;
    theGameClientLibUtil->showWaitingLayer(_bg, on);
}

void DetailsLayer::onBuyBtnClick() {
    theAudioMgr->playClick();
    if (_waiting) return;  // one purchase at a time: a tap while one awaits its answer starts nothing
    // Set before the request goes out, so that even an immediate answer finds the flag to clear.
    showWaiting(true);
    if (isTool())
        buyItemPacket(itemId(), _count.value(), false,
                      askerReply<int64_t>(this, [this](int64_t result) { handleBuyItemResult(result); }));
    else
        buyMallItem(itemId(), _count.value(), 0,
                    askerReply<int64_t>(this, [this](int64_t result) { handleBuyMallResult(result); }));
}

void DetailsLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_bg);
}

namespace {

void showOffer(const RewardList& head, const std::string& picture, int64_t count, const std::string& name) {
    // Works on a copy, so the caller's list stays as it was; the bought item joins whatever
    // rewards head already holds.
    RewardList list = head;
    theGameClientLibUtil->rewardConfig(list, core::Value(count), pictureOrDefault(picture), name);
    showRewards(list);
}

}  // namespace

void DetailsLayer::handleBuyMallResult(int64_t result) {
    showWaiting(false);
    // One value is both verdict and wording: read as a boolean it decides whether the purchase
    // succeeded, read as text it goes into the analytics event.
    const core::Value text = thePayEventMgr->isBuyMallSuccess(true, result, _record, _count.value());
    if (text.toBool() != false) {
        const std::string name = core::jsonText(core::member(_record, "name"));
        runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_BUY_ITEM_RESULT),
                                           {{"id", std::to_string(itemId())}, {"ItemName", name},
                                            {"result", std::to_string(result)}, {"msg", text.toText()}},
                                           "pro_details_layer", 0);
        RewardList head;
        std::string picture;
        if (_kind == "battery") {
            const int64_t imageId = core::jsonInt(core::member(_record, "imageId"));
            // These two image ids each set their own flag in the config manager and write it under
            // their own number; other battery packs leave both alone.
            if (imageId == kMetalSlug) {
                theConfigMgr->_isShowMetalSlug = true;
                theConfigMgr->writeBoolUserConfig(23);
            } else if (imageId == kStreetFighter) {
                theConfigMgr->_isShowStreetFighter = true;
                theConfigMgr->writeBoolUserConfig(24);
            }
            picture = purchase::itemPicture(imageId, false);
        } else {
            // Each unit of the price paid gives 1000 wealth: a price of 6 taken twice gives 12000.
            // The same figure goes into the reward list and into addGameWealthInRoom, so the two
            // must stay together.
            const int64_t wealth = total() * 1000;
            theGameClientLibUtil->rewardConfig(head, core::Value(wealth), pictureOrDefault(kWealthImage),
                                               std::string(S::STRING_SCORE_TYPE_WEALTH));
            addGameWealthInRoom(wealth);
            picture = core::jsonText(core::member(_record, "image"));
        }
        showOffer(head, picture, _count.value(), name);
    }
    // Closes after a failed purchase too, unlike handleBuyItemResult.
    onClose();
}

void DetailsLayer::handleBuyItemResult(int64_t result) {
    showWaiting(false);
    // Only success closes the dialog. The other results leave it open, with the waiting state
    // already cleared, so the player can try again; a result not listed here shows nothing.
    switch (result) {
        case runtime::BUY_ITEM_ERR_SUCCESS: {
            ToastLayer::show(std::string(S::STRING_ITEM_BUY_PROPS_SUCCESS));
            const std::string name = core::jsonText(core::member(_record, "name"));
            runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_BUY_ITEM_RESULT),
                                               {{"id", std::to_string(itemId())}, {"ItemName", name},
                                                {"result", std::to_string(result)},
                                                {"msg", std::string(S::STRING_ITEM_BUY_PROPS_SUCCESS)}},
                                               "pro_details_layer", 0);
            // The head list is empty because a tool purchase brings no extra wealth.
            showOffer({}, purchase::itemPicture(core::jsonInt(core::member(_record, "imageId"))), _count.value(), name);
            onClose();
            break;
        }
        case runtime::BUY_ITEM_ERR_CANT_FIND: ToastLayer::show(std::string(S::STRING_ITEM_NO_FIND)); break;
        case runtime::BUY_ITEM_ERR_NOT_ENOUGH_MONEY:
            runtime::MessageBoxLayer::show(std::string(S::STRING_WEALTH_NOT_ENOUGH_RECHARGE), runtime::MSGBOX_TYPE_OK_CANCEL,
                                           [](runtime::MessageBoxLayer* box) {
                                               if (box->getResult() != runtime::MSGBOX_RESULT_OK) return;
                                               // The running scene is asked for when the box is
                                               // answered, as it may have changed since the box
                                               // opened.
                                               auto* scene = engine::Director::getInstance()->getRunningScene();
                                               if (!scene) return;
                                               // A shop already open goes, with the dialogs opened from it.
                                               if (auto* open = runningShop()) open->removeFromParent();
                                               scene->addChild(NewShopLayer::create(NewShopLayer::kWealth));
                                           });
            break;
        case runtime::BUY_ITEM_ERR_WEALTH_LOCKED: ToastLayer::show(std::string(S::STRING_DEPOSIT_WEALTH_ERR_LOCKED)); break;
        case runtime::BUY_ITEM_ERR_DENYED: ToastLayer::show(std::string(S::STRING_ITEM_BUY_PROPS_FAIL)); break;
        default: break;
    }
}


void DetailsLayer::onClose() {
    // The close button and both result handlers end here, so a close may be asked for more than
    // once.
    closeOnce(_bg);
}

}  // namespace hall
