/*
 * Runs one dialog with three panels, of which onCreate hides all and then shows the one its third
 * argument names. A submit tap sends a single exchange request, and handlePrizeExchangeCallback
 * decides from the answer whether the confirmation stays, the dialog goes or the success panel
 * takes over. _waiting spans that request: it blocks a second tap and tells onClose and onExit
 * whether a waiting layer has to come down. The phone number lives in theHallDataMgr->mobilePhone,
 * and iniUI fills it from the bind event when it is still unset.
 */
#include "hall/uibehave_3/ui/usercentre/BindTipLayer.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/usercentre/BindMobileLayer.h"
#include "hall/uibehave_3/ui/prizes/RedPacketLayer.h"
#include "hall/uibehave_3/ui/prompts/WebReply.h"

namespace hall {

using engine::layout::seekWidget;
namespace E = HallEventType;

void BindTipLayer::onCreate(const core::Args& args) {
    const core::Json& detail = core::arg(args, 0).json();
    // Null or any other non-object detail becomes an empty object, so the one empty() test below
    // covers missing and malformed details alike.
    _details = detail.is_object() ? detail : core::Json::object();
    _prizeId = core::arg(args, 1);
    // An empty result matters later: showSuccessPanel then offers the finish button in place of
    // the share button.
    _url = payout::checkedLink(core::arg(args, 3).toText());
    auto root = loadLayout(kLayout);
    _root = root.get();
    _background = seekWidget<engine::Node>(_root, "bg_img");
    seekWidget<engine::ui::Widget>(_background, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    _title = seekWidget<engine::ui::ImageView>(_background, "title_img");
    _tipPanel = seekWidget<engine::Node>(_background, "tip_panel");
    _confirmPanel = seekWidget<engine::Node>(_background, "confirm_panel");
    _successPanel = seekWidget<engine::Node>(_background, "success_panel");
    // showPanel only shows a panel and hides no other, so everything has to start hidden.
    for (engine::Node* panel : {_tipPanel, _confirmPanel, _successPanel}) panel->setVisible(false);
    _numberText = seekWidget<engine::ui::Text>(_confirmPanel, "number_text");
    if (!_details.empty() && !_prizeId.isNil()) {
        const std::string name = core::jsonText(core::member(_details, "PrizeName"));
        seekWidget<engine::ui::Text>(_confirmPanel, "name_text")->setString(name);
        seekWidget<engine::ui::Text>(_confirmPanel, "count_text")->setString(core::jsonText(core::member(_details, "PrizeNum")));
        // The number stays hidden until showConfirmPanel or iniUI has written a text into it.
        _numberText->setVisible(false);
        seekWidget<engine::ui::Text>(_successPanel, "name_text")->setString(name);
    }
    seekWidget<engine::ui::Widget>(_tipPanel, "bind_btn")->addClickEventListener([this](core::Ref*) {
        theAudioMgr->playClick();
        // removeFromParent may release the last reference while this listener is still running, so
        // keep holds the dialog until the lambda ends.
        core::RefPtr<BindTipLayer> keep(this);
        removeFromParent();
        showOnRunningScene(BindMobileLayer::create());
    });
    _submitBtn = seekWidget<engine::ui::Button>(_confirmPanel, "submit_btn");
    _submitBtn->addClickEventListener([this](core::Ref*) { onSubmitBtnClick(); });
    seekWidget<engine::ui::Widget>(_successPanel, "record_text")->addClickEventListener([](core::Ref*) {
        showOnRunningScene(RedPacketLayer::create(RedPacketLayer::kRecords));
    });
    const std::string panel = core::arg(args, 2).toText();
    // create() passes a nil panel, which matches none of these names; its caller picks the panel
    // with one of the show methods afterwards.
    if (panel == "confirm") showConfirmPanel();
    else if (panel == "success") showSuccessPanel();
    else if (panel == "tip") showTipPanel();
}

void BindTipLayer::showPanel(engine::Node* panel, const char* title) {
    _title->loadTexture(title);
    panel->setVisible(true);
}

// An unknown number is shown as empty text here and can still be filled in by iniUI when the bind
// event arrives.
void BindTipLayer::showConfirmPanel() {
    _numberText->setString(theHallDataMgr->mobilePhone.value_or(""));
    _numberText->setVisible(true);
    showPanel(_confirmPanel, kConfirmTitle);
}

void BindTipLayer::showSuccessPanel() {
    showPanel(_successPanel, kSuccessTitle);
    auto* share = seekWidget<engine::ui::Widget>(_successPanel, "share_btn");
    auto* finish = seekWidget<engine::ui::Widget>(_successPanel, "finish_btn");
    const bool link = !_url.empty();
    share->setVisible(link);
    seekWidget<engine::Node>(_successPanel, "share_tip")->setVisible(link);
    finish->setVisible(!link);
    if (link) {
        share->addClickEventListener([this](core::Ref*) {
            // Sharing may finish after the dialog is gone. The weak reference turns the callback
            // into a no-op then, where a plain this would dangle.
            core::WeakRef<BindTipLayer> self(this);
            payout::shareLink(_url, [self] {
                if (auto layer = self.lock()) layer->onClose();
            });
        });
    } else {
        finish->addClickEventListener([this](core::Ref*) { onClose(); });
    }
}

void BindTipLayer::showTipPanel() { showPanel(_tipPanel, kTipTitle); }

void BindTipLayer::onEnter() {
    DialogBase::onEnter();
    theHallEventMgr->registerUiHandler(E::EVENT_GET_BIND_MOBILE, this, [this](const core::Args& v) {
        iniUI(core::arg(v, 0).toBool(), core::arg(v, 1).json());
    });
    showEnterAnimation(_root);
}

void BindTipLayer::onExit() {
    // Leaving the scene with a request still out takes down the waiting layer that
    // onSubmitBtnClick put up.
    if (_waiting) theGameClientLibUtil->showWaitingLayer(nullptr, false);
    DialogBase::onExit();
}

void BindTipLayer::iniUI(bool ok, const core::Json& reply) {
    if (!replySucceeded(ok, reply)) {
        _submitBtn->setEnabled(false);
        return;
    }
    // A number already known wins over the one in the reply. After this line the optional holds a
    // value, which the dereference below depends on.
    if (!theHallDataMgr->mobilePhone) theHallDataMgr->mobilePhone = core::jsonText(core::member(reply, "MobileNum"));
    _numberText->setString(*theHallDataMgr->mobilePhone);
    _numberText->setVisible(true);
}

void BindTipLayer::onSubmitBtnClick() {
    theAudioMgr->playClick();
    // Without a prize id there is nothing to exchange, and while _waiting is set a further tap
    // would send the same exchange twice.
    if (_prizeId.isNil() || _waiting) return;
    _waiting = true;
    theGameClientLibUtil->showWaitingLayer(_background, true);
    auto own = askerReply<bool, const core::Value&>(this, [this](bool ok, const core::Value& reply) {
        // An answer that comes during the closing animation must not switch panels on a dialog
        // that is on its way out.
        if (!isClosing()) handlePrizeExchangeCallback(ok, reply.json());
    });
    // The dialog's own handler and the opener's share this one answer; _openerAnswer is empty
    // unless setOpenerAnswer was called.
    theVexoApiRequest->requestPrizeExchange(_prizeId, std::nullopt, std::nullopt, std::nullopt,
                                            bothAskers<bool, const core::Value&>(std::move(own), _openerAnswer));
}

void BindTipLayer::handlePrizeExchangeCallback(bool ok, const core::Json& reply) {
    _waiting = false;
    theGameClientLibUtil->showWaitingLayer(nullptr, false);
    theHallEventMgr->sendUiHandler(E::EVENT_EXCHANGE_PRIZE_SUCCEED);
    if (!ok) return;  // stays on the confirmation for another try
    // The request got through but was refused: the dialog goes at once, without the closing
    // animation, and keep guards it until the return.
    if (!replySucceeded(ok, reply)) {
        core::RefPtr<BindTipLayer> keep(this);
        removeFromParent();
        return;
    }
    _confirmPanel->setVisible(false);
    showSuccessPanel();
}

void BindTipLayer::onClose() {
    if (_waiting) theGameClientLibUtil->showWaitingLayer(nullptr, false);
    // Cleared so that the onExit which follows does not take the waiting layer down a second time.
    _waiting = false;
    closeOnce(_root);
}

}  // namespace hall
