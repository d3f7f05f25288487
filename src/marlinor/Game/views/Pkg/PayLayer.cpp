/*
 * Takes one discount pack from a tap to a payment. The methods are read once into _payMethods and
 * their order there numbers the buttons, so a tap, or startPay with a single method, reaches
 * onPayMethod as an index. The desktop build goes straight to a web order; elsewhere the purchase
 * check comes first, and its reply starts the plug-in with paidRoute as the way back to the owner.
 * The replies may come after this layer has gone, so what they need is captured when the request
 * is made.
 */
#include "marlinor/Game/views/Pkg/PayLayer.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/FrameInbox.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoApiClient.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/PayChannels.h"
#include "marlinor/Common/Utility.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/ChannelPlugins.h"
#include "runtime/Myself.h"
#include "runtime/WaitingLayer.h"

namespace marlinor {

using namespace engine;

namespace {

// Cancellable, gone after 5 s; its end needs no action.
void showWaiting() {
    runtime::WaitingLayer::show(
        true, true, PayLayer::kWaitingSeconds, [](runtime::WaitingLayer*) {}, "");
}

void hideWaiting() { runtime::WaitingLayer::show(false); }

// A pack may be bought unless the reply says IsSuccess false in so many words:
// a reply without a body, or without the flag, lets the purchase go on.
bool purchaseAllowed(bool ok, const core::Value& reply) {
    if (!ok) return false;
    // Just a JSON boolean false refuses: {"IsSuccess": 0} or {"IsSuccess": "false"} still lets the
    // purchase go on, while a failed request was already refused above.
    const core::Json& flag = core::member(reply.json(), "IsSuccess");
    return !(flag.is_boolean() && !flag.get<bool>());
}

core::Json payRecord(const PkgConfig::Pkg& row) {
    return core::Json{{"id", row.id}, {"name", row.name}, {"price", row.price}};
}

}  // namespace

core::RefPtr<PayLayer> PayLayer::create(const PkgConfig::Pkg& row) { return LayerBase::create<PayLayer>({}, row); }

PayLayer::PayLayer(const PkgConfig::Pkg& row) : LayerBase({kCsbFile, {0, 0, 0, 0}, false}), _row(row) {}

// buildButtons makes one button per entry of _payMethods, so the methods have to be read before
// initUI runs.
void PayLayer::initData(const core::Args&) { readPayMethods(); }

void PayLayer::initUI(const core::Args&) {
    _payList = Utility::seekChildByName<ui::ListView>(_rootNode.get(), "pay_listview");
    // Assigns the row to itself; the call is made for its labels, which can be filled now that the
    // layout is loaded.
    setRecharge(_row);
    buildButtons();
}

void PayLayer::readPayMethods() { _payMethods = PayChannels::read(); }

void PayLayer::buildButtons() {
    if (!_payList) return;
    _payList->setScrollBarEnabled(false);
    // The first item of the layout serves as the pattern for the buttons. It is taken before the
    // list is emptied, since item 0 is gone afterwards.
    if (auto* model = _payList->getItem(0)) _payList->setItemModel(model);
    _payList->removeAllItems();
    if (!_payList->getItemModel()) {
        GC_WARN("PayLayer: the payment list has no item model");
        return;
    }
    for (size_t i = 0; i < _payMethods.size(); ++i) {
        _payList->pushBackDefaultItem();
        auto* item = _payList->getItem(static_cast<int>(i));
        auto* btn = Utility::seekChildByName<ui::Button>(item, "default_btn");
        if (!btn) continue;
        const std::string picture = "plugins/" + _payMethods[i].name + "/btn_img.png";
        btn->loadTextureNormal(picture);
        // A method without a picture keeps its item and just hides the button, so item i still
        // stands for _payMethods[i] in the rows after it.
        if (!FileUtils::getInstance()->isFileExist(picture)) btn->setVisible(false);
        // The tap carries the index and looks the method up later, so _payMethods must keep its
        // order once the buttons exist.
        btn->addClickEventListener([this, i](core::Ref*) { onPayMethod(i); });
    }
    PayChannels::fitList(_payList, _payMethods.size());
}

void PayLayer::setRecharge(const PkgConfig::Pkg& row) {
    _row = row;
    Utility::setLabelText(Utility::seekChildByName(_rootNode.get(), "text_name"), row.name);
    Utility::setLabelText(Utility::seekChildByName(_rootNode.get(), "tex_price"), std::to_string(row.price));
}

void PayLayer::startPay() {
    ++_payStarts;
    // With no method at all the chooser is still shown, with an empty list.
    if (_payMethods.size() == 1) {
        onPayMethod(0);
        return;
    }
    show();
}

// The flag is shared, so copies of the returned callback settle together, and each payment gets a
// flag of its own. For the results failure, success, success the owner is called twice: a failure
// leaves the payment open, and the second success is dropped.
hall::PayEventMgr::Paid PayLayer::paidRoute(int64_t rechargeId) {
    // One pack a payment: a plug-in that reports success twice paid once.
    auto settled = std::make_shared<bool>(false);
    return hall::askerReply<int, const std::string&, runtime::PaymentPlugin*>(
        this, [this, rechargeId, settled](int code, const std::string&, runtime::PaymentPlugin*) {
            if (*settled) return;
            *settled = code == hall::HallConstants::kPaySuccess;
            if (_onPaid) _onPaid(code, rechargeId);
        });
}

void PayLayer::onPayMethod(size_t index) {
    if (index >= _payMethods.size()) return;
    if (PayChannels::isDesktopBuild())
        payOnWeb(_payMethods[index]);
    else
        payInApp(_payMethods[index]);
}

void PayLayer::checkRechargeDiscountPackage(int64_t pkgId, std::function<void(bool, const core::Value&)> cb) {
    hall::theVexoApiRequest->requestUserPurchaseCountCheck(core::Value(pkgId),
                                                           [cb = std::move(cb)](bool ok, const core::Value& reply) {
                                                               if (cb) cb(ok, reply);
                                                           });
}

void PayLayer::payInApp(const PayMethod& method) {
    // Without a pack or a plug-in the tap does nothing and shows no tip.
    if (_row.id <= 0 || !method.plugin) return;
    showWaiting();
    core::WeakRef<PayLayer> self(this);
    // A copy, because setRecharge may replace _row while the check is under way; the order and its
    // result must name the pack that was checked. The counted reference below likewise keeps the
    // plug-in alive until the reply.
    const PkgConfig::Pkg row = _row;
    core::RefPtr<runtime::PaymentPlugin> plugin = method.plugin;
    checkRechargeDiscountPackage(row.id, [self, row, plugin](bool ok, const core::Value& reply) {
        // Comes before the test for a vanished layer, so the waiting display is taken down in that
        // case too.
        hideWaiting();
        auto layer = self.lock();
        if (!layer) {
            GC_LOG("PayLayer: the battle has gone, pack {} is not paid", row.id);
            return;
        }
        if (purchaseAllowed(ok, reply)) {
            showWaiting();
            hall::thePayEventMgr->payInPlugin(payRecord(row), plugin.get(), {}, layer->paidRoute(row.id));
            return;
        }
        // A refused pack and a failed request end the same way, with this tip and the chooser
        // hidden.
        GameEvents::triggerEventShowTipEvent(kCheckFailedTip);
        layer->hide();
    });
}

// Goes to the order without the purchase check and without paidRoute, so _onPaid is not called on
// this path.
void PayLayer::payOnWeb(const PayMethod& method) {
    if (_row.id <= 0) return;
    _curPayName = method.name;
    PayChannels::payOnDesktop(_row.id, method.name);
}

}  // namespace marlinor
