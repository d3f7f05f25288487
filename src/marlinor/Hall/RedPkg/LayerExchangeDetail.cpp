/*
 * Runs the exchange of one red-packet good and the two dialogs that hand over a cash payout. The
 * good's configuration entry is kept when the dialog is shown; it fills the labels, prices the
 * balance check and names the good in both requests to the server. Answers come back through
 * handlers that are registered only while the dialog is in the scene, and the exchange answer is
 * then routed by the good's giveWay. A cash payout with a link opens one of the two payout dialogs
 * with the whole reply as its first argument, and each takes its link from there in initData.
 */
#include "marlinor/Hall/RedPkg/LayerExchangeDetail.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/director/Director.h"
#include "engine/image/Image.h"
#include "engine/image/ImageSprite.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/core/AccountInput.h"
#include "hall/uibehave_3/core/PayoutLink.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/ApiEventMgr.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Config/RedPkgConfig.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/QRImage.h"
#include "runtime/WaitingLayer.h"

namespace marlinor {

using namespace engine;

// Returns null when no scene is running. Otherwise the layer joins the scene before show sends the
// stock request, because the handler for that answer is registered in onEnter. The caller gets a
// plain pointer and no share in the layer's ownership.
LayerExchangeDetail* LayerExchangeDetail::showItem(const core::Json& entry) {
    auto* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    auto layer = LayerBase::create<LayerExchangeDetail>();
    scene->addChild(layer.get());
    layer->show(entry);
    return layer.get();
}

// Worked out at the first call and then kept. Except on Windows, where the || stops before the
// channel is read, theVexoAppHelper must exist by that first call.
bool LayerExchangeDetail::isQRMode() {
    static const bool qr = Application::getInstance()->getTargetPlatform() == Application::Platform::OS_WINDOWS ||
                           hall::theVexoAppHelper->getAppChannel() == "YunGengXin";
    return qr;
}

// Whole items against the price in tenths: floating point would refuse 3 items for 0.3.
bool LayerExchangeDetail::canAfford(int64_t count, double price) { return count >= std::llround(price * 10); }

void LayerExchangeDetail::initUI(const core::Args&) {
    Utility::addClickEventForChild(getRootNode(), "btnExchange", [this] { onBtnExchange(); });
}

// Fills the dialog from the configuration entry at once; the stock left is asked from the server
// and written later by the handler set in onEnter.
void LayerExchangeDetail::show(const core::Json& entry) {
    LayerBase::show();
    // A copy, since the exchange button reads price and exchangeId from it long after this call
    // has returned.
    _entry = entry;
    Node* root = getRootNode();
    Utility::setLabelText(Utility::seekChildByName(root, "textName"), core::jsonText(core::member(entry, "name")));
    Utility::setLabelText(Utility::seekChildByName(root, "textDetail"), core::jsonText(core::member(entry, "detail")));
    if (auto* image = Utility::seekChildByName<ui::ImageView>(root, "imgItem"))
        image->loadTexture(core::jsonText(core::member(entry, "imgShowInShop")));
    theSunvaleApiEventMgr->requstRedPkgShopItemDetail(core::Value(core::member(entry, "exchangeId")));
}

void LayerExchangeDetail::onBtnExchange() {
    // The price is in yuan and the balance in tenths: a price of 0.3 becomes 3, so 3 items are
    // enough and 2 are not. A refusal sends nothing and leaves the dialog open.
    if (!canAfford(Utility::getSelfRedPkgCount(), core::jsonReal(core::member(_entry, "price")))) {
        hall::screenServices().toast(kShort);
        return;
    }
    // Raised before the request goes out, because onExchange takes it down as its first step
    // whatever the answer is.
    runtime::WaitingLayer::show(true);
    theSunvaleApiEventMgr->requstRedPkgExchange(core::Value(core::member(_entry, "exchangeId")));
}

// Handles the answer to onBtnExchange: a success is routed by giveWay, and a failure ends in a
// message box or a toast.
void LayerExchangeDetail::onExchange(bool ok, const core::Json& reply) {
    runtime::WaitingLayer::show(false);
    // IsSuccess must be the JSON value true; a number 1 or a string "true" is not equal to it and
    // goes to the failure branches.
    if (ok && core::member(reply, "IsSuccess") == core::Json(true)) {
        // The good is looked up again by the reply's PrizeTemplateId instead of using _entry, so
        // what is announced follows what the server says it granted.
        auto table = theSunvaleConfig ? theSunvaleConfig->RedPkgConfig() : nullptr;
        const core::Json* entry =
            table ? RedPkgConfig::exchangeItem(*table, core::jsonInt(core::member(reply, "PrizeTemplateId"))) : nullptr;
        if (!entry) return;  // a good the configuration does not know: the dialog stays
        const std::string way = core::jsonText(core::member(*entry, "giveWay"));
        const std::string link = core::jsonText(core::member(reply, "RedirectUrl"));
        if (way == "phone") {
            hall::screenServices().toast("兑换成功！请在背包或兑换记录中查看");
        } else if (way == "weixin") {
            // Without a link there is nothing to share or scan, so a toast tells the user where to
            // look. With one, the reply is passed on whole, since both payout dialogs read
            // RedirectUrl and PrizeTemplateId from it.
            if (link.empty())
                hall::screenServices().toast("兑换成功！请在远帆渔乐公众号中查收");
            else
                openLobbyLayer(isQRMode() ? "WechatQRCodeLayer" : "WechatRedPacketTipLayer",
                               OpenLayer{{core::Value(reply)}, {}, true, std::nullopt});
        } else {
            // Any other giveWay counts as a game item and is displayed as one reward with a count
            // of 1.
            LayerShowReward::showRewards(std::vector<RewardEntry>{
                {core::jsonText(core::member(*entry, "imgShowInShop")), core::jsonText(core::member(*entry, "name")),
                 core::Value(int64_t{1})}});
        }
        // The first event makes LayerRedPkg refresh its balance after a short delay; the second
        // makes PanelExchange ask for its list again, so that stock and daily limits are current.
        Utility::triggerHallEvent(hall::HallEventType::EVENT_EXCHANGE_RED_PACKET_ITEM);
        GameEvents::triggerEventUpdateRedPkgShopList();
    } else if (reply.is_object() && reply.contains("ErrorCode")) {
        runtime::MessageBoxLayer::show(std::string(hall::ClientString::STRING_BANK_CARD_NO_BIND));
    } else {
        hall::screenServices().toast(hall::account::messageOr(reply, "兑换失败"));
    }
    // Reached after a failure as well as a success; only the unknown good above returns earlier.
    hide();
}

void LayerExchangeDetail::onEnter() {
    LayerBase::onEnter();
    // The handlers hold a weak reference, so an answer arriving after the dialog is gone finds
    // nothing to lock and does not touch freed memory.
    core::WeakRef<LayerExchangeDetail> self(this);
    theSunvaleApiEventMgr->registEventHandler(ApiEventMgr::EVENT_REQUEST_RED_PKG_SHOP_ITEM_DETAIL, this,
                                              [self](bool ok, const core::Value& r) {
                                                  auto layer = self.lock();
                                                  const core::Json& qty = core::member(r.json(), "DailyQty");
                                                  // After a failed answer, or one without DailyQty,
                                                  // the stock label keeps the text it had.
                                                  if (!layer || !ok || core::isAbsent(qty)) return;
                                                  Utility::setLabelText(Utility::seekChildByName(layer->getRootNode(), "numStock"),
                                                                        std::to_string(core::jsonInt(qty)));
                                              });
    theSunvaleApiEventMgr->registEventHandler(ApiEventMgr::EVENT_REQUEST_RED_PKG_EXCHANG, this, [self](bool ok, const core::Value& r) {
        // The locked reference keeps the layer alive throughout onExchange, which ends by hiding
        // it.
        if (auto layer = self.lock()) layer->onExchange(ok, r.json());
    });
}

// Removes exactly the two handlers that onEnter registered; they are found by event and by this,
// so both must match.
void LayerExchangeDetail::onExit() {
    theSunvaleApiEventMgr->removeEventHandler(ApiEventMgr::EVENT_REQUEST_RED_PKG_SHOP_ITEM_DETAIL, this);
    theSunvaleApiEventMgr->removeEventHandler(ApiEventMgr::EVENT_REQUEST_RED_PKG_EXCHANG, this);
    LayerBase::onExit();
}

// ---- the payout ----

void WechatRedPacketTipLayer::initData(const core::Args& args) {
    const core::Json& reply = core::arg(args, 0).json();
    _link = hall::payout::checkedLink(core::jsonText(core::member(reply, "RedirectUrl")));
    _templateId = core::member(reply, "PrizeTemplateId");
}

void WechatRedPacketTipLayer::initUI(const core::Args&) {
    Utility::addClickEventForChild(getRootNode(), "btn_yes", [this] {
        // The share may finish after this dialog has gone, so its callback gets a weak reference,
        // while the click itself reads _link directly.
        core::WeakRef<WechatRedPacketTipLayer> self(this);
        hall::payout::shareLink(_link, [self] {
            if (auto layer = self.lock()) layer->hide();
        });
    });
}

void WechatQRCodeLayer::initData(const core::Args& args) {
    const core::Json& reply = core::arg(args, 0).json();
    _link = core::jsonText(core::member(reply, "RedirectUrl"));
    _templateId = core::member(reply, "PrizeTemplateId");
}

// A picture of this payout's own code, stretched to cover the placeholder.
void WechatQRCodeLayer::initUI(const core::Args&) {
    Node* placeholder = Utility::seekChildByName(getRootNode(), "qrcode");
    auto code = runtime::theAppDelegateBase->genQRCode(_link, 10);
    // With no code to draw, the layout's placeholder stays as it is and _code stays null.
    if (!code || code->modules() <= 0) return;
    const int size = code->modules();
    auto image = Image::create(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // One pixel for each module of the code, black where it is dark and white elsewhere,
            // fully opaque.
            const uint8_t v = code->dark(x, y) ? 0 : 255;
            image->setPixel(x, y, {v, v, v, 255});
        }
    auto sprite = ImageSprite::createWithImage(image);
    sprite->setAnchorPoint(placeholder->getAnchorPoint());
    sprite->setPosition(placeholder->getPosition());
    const Size target = placeholder->getContentSize();
    // The picture is only size pixels wide, so it is scaled up on each axis separately: 25 modules
    // on a placeholder 250 wide give a factor of 10.
    sprite->setScale(target.width / size, target.height / size);
    // Added beside the placeholder and not inside it, because the copied position is in the
    // parent's coordinates.
    placeholder->getParent()->addChild(sprite.get());
    _code = sprite;
}

}  // namespace marlinor
