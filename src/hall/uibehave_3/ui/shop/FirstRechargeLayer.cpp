/*
 * Offers one reward pack and follows its payment through to the rewards. onCreate reads the pack
 * and, by its button mode, offers the payment plug-ins, orders at once if there is just one, or
 * gives a single button that goes through payForPack. The paying flag is set for an order and
 * cleared when the order is refused or its final result comes. Results arrive by the UI event
 * registered in onEnter and are dropped while the flag is off. Success shows the rewards, marks
 * the pack as used and removes the layer.
 */
#include "hall/uibehave_3/ui/shop/FirstRechargeLayer.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "hall/uibehave_3/ui/shop/PayScreens.h"
#include "hall/uibehave_3/ui/shop/PurchaseRules.h"
#include "hall/uibehave_3/ui/shop/RechargePayLayer.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/ItemPrototype.h"
#include "runtime/ObjectMgr.h"
#include "runtime/WaitingLayer.h"

namespace hall {

using engine::layout::seekWidget;
namespace S = ClientString;
namespace E = HallEventType;

RewardList FirstRechargeLayer::rewardsOf(const core::Json& rewards) {
    RewardList list;
    // Anything but a JSON list gives no rewards.
    for (const core::Json& r : rewards.is_array() ? rewards : core::Json::array()) {
        const core::Value count(core::jsonInt(core::member(r, "itemCount")));
        // A missing item type reads as -1 rather than 0, so it is not mistaken for type 0.
        const RewardIcon look = theGameClientLibUtil->rewardOrOwnLook(
            core::jsonInt(core::member(r, "itemType"), -1), core::jsonInt(core::member(r, "itemId")),
            core::jsonText(core::member(r, "iconPath")), core::jsonText(core::member(r, "itemName")));
        theGameClientLibUtil->rewardConfig(list, count, look.icon, look.name);
    }
    return list;
}

void FirstRechargeLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _picture = seekWidget<engine::Node>(root.get(), "reward_img");
    closeOnTouchOutside(_picture);
    seekWidget<engine::ui::Button>(_picture, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    // Keeps a pointer to the manager's own document, not a copy, so that document must stay in
    // place while the dialog lives.
    _pack = &theConfigMgr->getFirstRechargeJson();
    const std::string image = core::jsonText(core::member(*_pack, "rewardImage"));
    // Without a picture name, or when the file is missing, the layout's own picture stays.
    if (!image.empty() && engine::FileUtils::getInstance()->isFileExist(image))
        seekWidget<engine::ui::ImageView>(_picture, "reward_img")->loadTexture(image);
    _list = seekWidget<engine::ui::ListView>(_picture, "pay_list");
    // The layout's first entry is the pattern for the buttons added later, so it has to be taken
    // before the list is emptied.
    if (auto* model = _list->getItem(0)) _list->setItemModel(model);
    _list->removeAllItems();
    _list->setScrollBarEnabled(false);
    // Has to come before the plug-ins are listed or counted below.
    thePayEventMgr->loadIAPPlugins();
    const engine::Size size = _picture->getContentSize();
    // The position is given as fractions of the picture: 0.5 and 0.2 on a picture of 800 by 600
    // put the list at 400, 120.
    _list->setPosition(core::jsonReal(core::member(*_pack, "payBtnX")) * size.width,
                       core::jsonReal(core::member(*_pack, "payBtnY")) * size.height);
    if (core::jsonInt(core::member(*_pack, "payBtnMode")) == 0) {
        if (isDesktopBuild()) return;
        const auto& plugins = thePayEventMgr->getIAPPlugins();
        const auto count = static_cast<size_t>(thePayEventMgr->getIAPCount());
        // With a single way to pay there is nothing to choose: the order starts without a tap and
        // the list stays empty.
        if (count == 1) {
            createOrder(plugins.front().get());
            return;
        }
        // Bounded by the vector's size as well as the reported count, so a larger count cannot
        // read past its end.
        for (size_t i = 0; i < count && i < plugins.size(); ++i) {
            // The button's handler keeps its own counted reference, so the plug-in lives as long
            // as the button can be tapped.
            core::RefPtr<runtime::PaymentPlugin> plugin = plugins[i];
            _list->pushBackDefaultItem();
            // The entry just added is the last one: with three in the list, index 2.
            auto* button = dynamic_cast<engine::ui::Button*>(_list->getItem(static_cast<int>(_list->getItemCount()) - 1));
            if (!button) continue;
            const std::string picture = "plugins/" + plugin->getPluginName() + "/pay_btn_img.png";
            if (engine::FileUtils::getInstance()->isFileExist(picture)) button->loadTextureNormal(picture);
            button->addClickEventListener([this, plugin](core::Ref*) { createOrder(plugin.get()); });
        }
    } else {
        _list->pushBackDefaultItem();
        if (auto* button = dynamic_cast<engine::ui::Button*>(_list->getItem(0)))
            button->addClickEventListener([this](core::Ref*) { openPayLayer(); });
    }
    narrowChannelList(_list);
}

void FirstRechargeLayer::createOrder(runtime::PaymentPlugin* plugin) {
    if (!plugin || _paying) return;  // one order at a time
    // Set before the plug-in is called, so that an immediate refusal can clear it again.
    _paying = true;
    runtime::WaitingLayer::show(true);
    core::WeakRef<FirstRechargeLayer> self(this);
    thePayEventMgr->payInPlugin(*_pack, plugin, [self](bool ordered) {
        // The weak reference covers a dialog that has gone by the time the answer comes. An
        // accepted order leaves the flag set, since its payment result is still to come.
        if (auto layer = self.lock(); layer && !ordered) layer->_paying = false;
    });
}

void FirstRechargeLayer::openPayLayer() {
    if (_paying) return;
    core::RefPtr<RechargePayLayer> picker;
    core::WeakRef<FirstRechargeLayer> self(this);
    const PackPayment how = payForPack(*_pack, nullptr, &picker, [self](bool ordered) {
        if (auto layer = self.lock(); layer && !ordered) layer->_paying = false;
    });
    if (how == PackPayment::Direct) _paying = true;
    // With the picker open nothing has been ordered yet. The flag waits for the order itself, so
    // leaving the picker without paying keeps the button usable.
    if (how == PackPayment::Picker)
        picker->setOnOrder([self] {
            if (auto layer = self.lock()) layer->_paying = true;
        });
}

void FirstRechargeLayer::onIAPPluginCallback(int64_t code, const core::Value& message, runtime::PaymentPlugin* plugin) {
    if (!_paying) return;  // a payment of another screen
    std::string failure;
    const PayResult result = takePaymentResult(code, message, plugin, failure);
    // An interim result keeps the flag set, so the final one is still taken here.
    if (result == PayResult::StillPaying) return;
    _paying = false;
    if (result == PayResult::Failure) {
        // The dialog stays open after a failure, and the cleared flag allows another attempt.
        ToastLayer::show(purchase::firstRechargeFailureText(code, message));
        return;
    }
    RewardList list = rewardsOf(core::member(*_pack, "reward"));
    // The rewards follow half a second later. The list is captured by value because the local one
    // is gone by then.
    scheduleOnce(
        [this, list](double) {
            showRewards(list);
            // The pack is marked before the refresh event goes out, so a listener that checks the
            // mark finds it set. Removal comes last, as it may destroy this layer.
            markFirstRechargeUsed();
            theHallEventMgr->sendUiHandler(E::EVENT_REFRESH_FIRST_RECHARGE);
            removeFromParent();
        },
        0.5, "first_recharge_done");
}

void FirstRechargeLayer::onEnter() {
    DialogBase::onEnter();
    core::WeakRef<FirstRechargeLayer> self(this);
    theHallEventMgr->registerUiHandler(E::EVENT_IAP_PLUGIN_CALL_BACK, this, [self](const core::Args& v) {
        // An event without a code reads as -1. The lock skips a layer that no longer exists.
        if (auto layer = self.lock())
            layer->onIAPPluginCallback(core::arg(v, 0).toInt(-1), core::arg(v, 1), core::arg(v, 2).as<runtime::PaymentPlugin>());
    });
    showEnterAnimation(_picture);
}

void FirstRechargeLayer::onClose() {
    // A refusal from beginClose keeps the closing animation from being started again.
    if (!beginClose(false)) return;
    runCloseAnimationAndRemove(_picture);
}

}  // namespace hall
