/*
 * Takes one pay record from request to result. startPay finds or makes the single instance, and
 * showRecord stores the record with its success action and waits for the real-name check. payWith
 * then starts the payment, from a button or directly when there is a single channel. On a desktop
 * build it hands over to the web payment and onResult is not involved; elsewhere the plugin's
 * reply reaches onResult after a short delay. The scene owns the dialog, while this code keeps
 * only a weak reference to it.
 */
#include "marlinor/Hall/Shop/LayerPay.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/MsgConfig.h"
#include "marlinor/Common/Utility.h"
#include "runtime/MessageBoxLayer.h"

namespace marlinor {

using namespace engine;

namespace {

// Being weak, the reference does not keep a dialog alive: one destroyed together with its scene
// reads as null, and startPay then makes a new one.
core::WeakRef<LayerPay>& theInstance() {
    static core::WeakRef<LayerPay> instance;
    return instance;
}

}  // namespace

// The strong reference from lock() ends with this statement, so the returned pointer is good only
// as long as the scene holds the dialog. Use it at once and do not store it.
LayerPay* LayerPay::instance() { return theInstance().lock().get(); }

LayerPay* LayerPay::startPay(const core::Json& record, std::function<void()> onSuccess) {
    LayerPay* layer = instance();
    if (!layer) {
        auto* scene = Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        auto made = LayerBase::create<LayerPay>();
        // The scene must take its reference here: `made` ends with this block, and `layer` is used
        // after it as a plain pointer.
        scene->addChild(made.get());
        theInstance() = core::WeakRef<LayerPay>(made.get());
        layer = made.get();
    }
    layer->showRecord(record, std::move(onSuccess));
    return layer;
}

void LayerPay::registerAction() {
    lobbyActions().add(Utility::kStartPay, [](const core::Args& args) {
        if (args.empty() || !args[0].json().is_object()) {
            GC_WARN("LayerPay: startPay without a pay record");
            return false;
        }
        std::function<void()> onSuccess;
        // The second argument is optional; without a usable callback the payment still starts,
        // just with no success action. The captured RefPtr keeps the callback alive until the
        // payment has ended.
        if (args.size() > 1)
            if (auto callback = core::RefPtr<LobbyCallback>(args[1].as<LobbyCallback>()))
                onSuccess = [callback] { (*callback)(); };
        return startPay(args[0].json(), std::move(onSuccess)) != nullptr;
    });
}

void LayerPay::initUI(const core::Args&) {
    _channels = PayChannels::read();
    auto* list = Utility::seekChildByName<ui::ListView>(getRootNode(), "listviewPayBtns");
    list->setScrollBarEnabled(false);
    // The first item of the layout serves as the template, so it has to be taken before
    // removeAllItems clears the list. If there is no template, no buttons are made, yet a single
    // channel can still be paid, as that path needs no button.
    if (auto* model = list->getItem(0)) list->setItemModel(model);
    list->removeAllItems();
    if (!list->getItemModel()) return;
    for (size_t i = 0; i < _channels.size(); ++i) {
        list->pushBackDefaultItem();
        auto* button = dynamic_cast<ui::Button*>(list->getItem(static_cast<int>(i)));
        if (!button) continue;
        button->loadTextureNormal(kPayButtons + _channels[i].name + ".png");
        button->setZoomScale(0);
        // The index stays valid because _channels is filled once, above, and not changed
        // afterwards.
        button->addClickEventListener([this, i](core::Ref*) { payWith(i); });
    }
    PayChannels::fitList(list, _channels.size());
}

void LayerPay::onHideEnd() {
    // The reference is cleared at once, so the next startPay makes a fresh dialog even if
    // something still holds this one. The comparison keeps a dialog that is not the registered one
    // from clearing another's entry.
    if (instance() == this) theInstance() = core::WeakRef<LayerPay>();
    removeFromParent();
}

void LayerPay::showRecord(const core::Json& record, std::function<void()> onSuccess) {
    _record = record;
    _onSuccess = std::move(onSuccess);
    Utility::setLabelText(Utility::seekChildByName(getRootNode(), "textName"), core::jsonText(core::member(record, "nameInPay")));
    const core::Json& price = core::member(record, "price");
    Utility::setLabelText(Utility::seekChildByName(getRootNode(), "textPrice"),
                          std::to_string(core::jsonInt(price)) + "元");
    // The check may answer after the dialog has gone, so the callback holds it weakly and does
    // nothing in that case.
    core::WeakRef<LayerPay> self(this);
    Utility::checkRealName([self] {
        auto layer = self.lock();
        if (!layer) return;
        // One channel pays without the dialog being shown. With no channels it is shown with an
        // empty button list.
        if (layer->_channels.size() == 1) {
            layer->payWith(0);
            return;
        }
        layer->LayerBase::show();
    });
}

void LayerPay::payWith(size_t index) {
    if (index >= _channels.size()) return;
    const PayChannels::Channel& channel = _channels[index];
    if (PayChannels::isDesktopBuild()) {
        // The web page takes the payment; the server credits what was paid.
        PayChannels::payOnDesktop(core::jsonInt(core::member(_record, "id")), channel.name,
                                  {.otherChannelFails = false, .toastsReplyMessage = true});
        return;
    }
    // This payment's own results, with the record and action it was started
    // for: a payment started elsewhere (the battle's pack chooser, the hall)
    // reaches its own asker, and a record shown since does not change what
    // this one bought.
    auto paid = hall::askerReply<int, const std::string&, runtime::PaymentPlugin*>(
        this, [this, record = _record, onSuccess = _onSuccess](int code, const std::string&, runtime::PaymentPlugin*) {
            // Delayed on the dialog: gone with it.
            runAction(Sequence::create(DelayTime::create(kResultDelay),
                                       CallFunc::create([this, code, record, onSuccess] { onResult(code, record, onSuccess); })));
        });
    hall::thePayEventMgr->payInPlugin(_record, channel.plugin.get(), {}, std::move(paid));
}

// On success the order is rewards, then the caller's action, then hide(), which leads to onHideEnd
// and the dialog's removal. On failure nothing is cleared: _record and _onSuccess stay, so another
// tap on a channel starts the same purchase again. A code without a text in the table gets the
// general failure message.
void LayerPay::onResult(int code, const core::Json& record, const std::function<void()>& onSuccess) {
    if (code == hall::HallConstants::kPaySuccess) {
        LayerShowReward::showRewards(LayerShowReward::entriesOf(core::member(record, "goods")));
        if (onSuccess) onSuccess();
        hide();
        return;
    }
    const auto text = MsgConfig::text(MsgConfig::PayResultMsg(), code);
    runtime::MessageBoxLayer::show(text.value_or(std::string(hall::ClientString::STRING_FAILED_TO_GET_DATA)),
                                   runtime::MSGBOX_TYPE_OK);
}

}  // namespace marlinor
