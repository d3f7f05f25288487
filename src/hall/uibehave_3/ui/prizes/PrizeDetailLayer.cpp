/*
 * Shows one prize or one ticket-shop award and reports a press on its exchange button through a
 * hub event; the exchange itself is left to whoever listens. The ids given at creation go into
 * theHallDataMgr, the entrance animation's end sends the matching detail request, and the reply
 * fills the fields and decides whether the button works. The award mode flag picks the request,
 * the reply that is accepted and the event that is sent, so showWithAward has to run before the
 * layer enters the scene.
 */
#include "hall/uibehave_3/ui/prizes/PrizeDetailLayer.h"

#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/prizes/PrizeLists.h"

namespace hall {

using engine::layout::seekWidget;
namespace E = HallEventType;

namespace {
constexpr engine::Color3B kExpiredColor{255, 0, 0};

// IsSuccess must be the JSON boolean true; a number 1 or a string "true" does not count. Failed
// replies are dropped without a message, leaving the fields hidden and the button disabled.
bool usable(bool ok, const core::Json& reply) {
    return ok && reply.is_object() && !reply.empty() && core::member(reply, "IsSuccess") == core::Json(true);
}
}  // namespace

void PrizeDetailLayer::onCreate(const core::Args& args) {
    // These values are shared with the screens that carry on the exchange. Clearing the old detail
    // keeps a previous prize's data from being exchanged under the new id. Ticket awards come with
    // a nil prize id and only a template id.
    theHallDataMgr->PrizeId = core::arg(args, 0);
    theHallDataMgr->PrizeTempId = core::arg(args, 1);
    theHallDataMgr->PrizeDetail = nullptr;
    auto root = loadLayout(kLayout);
    _root = root.get();
    _background = seekWidget<engine::Node>(_root, "bg_img");
    seekWidget<engine::ui::Widget>(_background, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    _tipBubble = seekWidget<engine::Node>(_background, "tip_bubble");
    _tipBubble->setVisible(false);
    // A touch beside an open tip closes the tip first.
    closeOnTouchOutside(_background, [this](engine::Touch* touch, bool) {
        if (!_tipBubble->isVisible() || !OutsideTouch::endsOutside(_tipBubble, touch)) return true;
        _tipBubble->setVisible(false);
        return false;
    });
    _tipBtn = seekWidget<engine::ui::Widget>(_background, "tip_btn");
    static_cast<engine::ui::Widget*>(_tipBtn)->addClickEventListener([this](core::Ref*) {
        _tipBubble->setVisible(!_tipBubble->isVisible());
    });
    _exchangeBtn = seekWidget<engine::ui::Button>(_background, "exchange_btn");
    _exchangeBtn->addClickEventListener([this](core::Ref*) { onExchangeBtnClick(); });
    // Stays off until a reply shows the prize has not expired or the award is in stock.
    _exchangeBtn->setEnabled(false);
    _name = seekWidget<engine::ui::Text>(_background, "name_text");
    _number = seekWidget<engine::ui::Text>(_background, "num_text");
    _expiry = seekWidget<engine::ui::Text>(_background, "expire_text");
    _expiryLabel = seekWidget<engine::Node>(_background, "expire_label");
    _description = seekWidget<engine::ui::Text>(_background, "desc_text");
    _stockLabel = seekWidget<engine::Node>(_background, "stock_label");
    _stock = seekWidget<engine::ui::Text>(_background, "stock_text");
    _image = seekWidget<engine::ui::ImageView>(_background, "item_img");
    // Hidden until a reply supplies their content. The element type is spelled out because the
    // members are pointers to different widget classes, from which a plain braced list could not
    // deduce one.
    for (engine::Node* field : std::initializer_list<engine::Node*>{_name, _number, _expiry, _description, _stockLabel, _stock, _image})
        field->setVisible(false);
}

void PrizeDetailLayer::showWithAward() {
    _awardMode = true;
    _stockLabel->setVisible(true);
    _expiryLabel->setVisible(false);
    _tipBtn->setVisible(false);
}

void PrizeDetailLayer::onEnter() {
    DialogBase::onEnter();
    theHallEventMgr->registerUiHandler(E::EVENT_PRIZE_DETAIL, this, [this](const core::Args& v) {
        onPrizeDetailCallBack(core::arg(v, 0).toBool(), core::arg(v, 1).json());
    });
    theHallEventMgr->registerUiHandler(E::EVENT_EXCHANGE_AWARD_DETAIL, this, [this](const core::Args& v) {
        onAwardDetailCallBack(core::arg(v, 0).toBool(), core::arg(v, 1).json());
    });
    showEnterAnimation(_root, [this] {
        if (_awardMode) theVexoApiRequest->requestAwardDetail(theHallDataMgr->PrizeTempId);
        else theVexoApiRequest->requestPrizeDetail(theHallDataMgr->PrizeId);
    });
}

// The shared part of both replies. The caller sets the number's text itself, since only a held
// prize reads it from the reply; here it is merely revealed.
void PrizeDetailLayer::showFields(const core::Json& reply, const std::string& image) {
    _name->setString(core::jsonText(core::member(reply, "PrizeName")));
    _name->setVisible(true);
    _number->setVisible(true);
    const core::Json& text = core::member(reply, "PrizeDetail");
    _description->setVisible(!core::isAbsent(text));
    if (!core::isAbsent(text)) _description->setString(core::jsonText(text));
    _image->setVisible(!image.empty());
    if (!image.empty()) _image->loadTexture(image);
}

void PrizeDetailLayer::onPrizeDetailCallBack(bool ok, const core::Json& reply) {
    if (_awardMode || !usable(ok, reply)) return;
    // Another screen's prize is not this one.
    const core::Json& id = core::member(reply, "PrizeId");
    // Compared as text. A reply that carries no PrizeId is accepted.
    if (!core::isAbsent(id) && core::jsonText(id) != theHallDataMgr->PrizeId.toText()) return;
    // A copy that outlives the reply. It is what onExchangeBtnClick checks for, and the
    // phone-credit dialog is later built from it.
    theHallDataMgr->PrizeDetail = std::make_shared<core::Json>(reply);
    _number->setString(std::to_string(core::jsonInt(core::member(reply, "PrizeNum"))));
    const core::Json& expiry = core::member(reply, "ExpireTime");
    const bool expires = !core::isAbsent(expiry);
    _expiry->setString(expires ? core::Clock::localText(core::jsonInt(expiry), "%Y.%m.%d") : std::string(kNoExpiry));
    _expiry->setVisible(true);
    // A prize is still good in its last second: with an ExpireTime of 1000 it is usable at clock
    // 1000 and expired at 1001. Without an ExpireTime it never expires and kNoExpiry is shown.
    const bool expired = expires && core::jsonInt(expiry) < core::theClock().epochSeconds();
    if (expired) _expiry->setTextColor(engine::Color4B(kExpiredColor, 255));
    _exchangeBtn->setEnabled(!expired);
    showFields(reply, prizes::prizeImage(theHallDataMgr->PrizeTempId.toInt()));
}

void PrizeDetailLayer::onAwardDetailCallBack(bool ok, const core::Json& reply) {
    if (!_awardMode || !usable(ok, reply)) return;
    _number->setString("1");
    const int64_t stock = core::jsonInt(core::member(reply, "StockQty"));
    _stock->setString(std::to_string(stock));
    _stock->setVisible(true);
    // A stock of 0 still shows the award but keeps the button disabled.
    _exchangeBtn->setEnabled(stock > 0);
    const int64_t templateId = theHallDataMgr->PrizeTempId.toInt();
    const core::Json* row = prizes::awardRow(templateId);
    // The picture comes from the local award row, not from the reply; with no row for this
    // template the empty path hides the image.
    showFields(reply, row ? core::jsonText(core::member(*row, "imagePath")) : std::string());
}

void PrizeDetailLayer::onExchangeBtnClick() {
    theAudioMgr->playClick();
    if (_awardMode) {
        theHallEventMgr->sendUiHandler(E::EVENT_EXCHANGE_PRIZE_TEMPLATE_DETAIL_EXCHANGE_BTN_CLICKED, {theHallDataMgr->PrizeTempId});
    } else {
        // Without a loaded detail or an id the press is ignored and the dialog stays open.
        if (!theHallDataMgr->PrizeDetail || theHallDataMgr->PrizeId.isNil()) return;
        theHallEventMgr->sendUiHandler(E::EVENT_EXCHANGE_PRIZE_DETAIL_EXCHANGE_BTN_CLICKED);
    }
    // Removal can drop the last reference, so this one keeps the object alive until the method
    // returns. It leaves by removeFromParent rather than onClose, because onClose clears
    // PrizeDetail, which the listener may still need after phone binding.
    core::RefPtr<PrizeDetailLayer> keep(this);
    removeFromParent();
}

void PrizeDetailLayer::onClose() {
    // Closing without an exchange gives up the shared detail, so nothing later can pick it up.
    theHallDataMgr->PrizeDetail = nullptr;
    closeOnce(_root);
}

}  // namespace hall
