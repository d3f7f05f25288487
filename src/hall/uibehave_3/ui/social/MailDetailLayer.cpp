/*
 * Shows one mail with its text and attachments and lets the player collect them. onCreate fills
 * the panel and initAttachmentList builds the cells, the reward list and the button's state. A tap
 * on the button either closes the dialog or sends a collect request, whose answer comes back as an
 * event; success opens the reward pop-up, and that pop-up's button event leads to the list being
 * rebuilt as received. _collected decides what the button does, while _collecting and
 * _ownRewardPopUp pick this dialog's own events out of shared ones.
 */
#include "hall/uibehave_3/ui/social/MailDetailLayer.h"

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Text.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/core/MailList.h"
#include "hall/uibehave_3/ui/account/ReceiveRewardsLayer.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"
#include "runtime/ObjectMgr.h"

namespace hall {

using engine::layout::seekWidget;
using engine::ui::Text;
namespace E = HallEventType;

void MailDetailLayer::onCreate(const core::Args& args) {
    const core::Json given = core::arg(args, 0).json();
    // Something other than an object is replaced by an empty one, so the lookups below find absent
    // members rather than working on a foreign type.
    _mail = given.is_object() ? given : core::Json::object();
    auto root = loadLayout(kLayout);
    _bg = seekWidget<engine::Node>(root.get(), "bg_img");
    // A touch beside the panel first closes an attachment's details shown by a tap.
    closeOnTouchOutside(_bg, [this](engine::Touch*, bool outside) {
        // Returning false uses up the touch, so hiding the details does not also close the mail;
        // true lets the touch take its usual effect.
        if (!outside || !_info) return true;
        _info = false;
        _infoPanel->setVisible(false);
        return false;
    });
    seekWidget<Text>(_bg, "title_text")
        ->setString(theGameClientLibUtil->getShortName(core::jsonText(core::member(_mail, "Title")), 32, 30).value_or(""));
    seekWidget<Text>(_bg, "time_text")
        ->setString(core::Clock::localText(core::jsonInt(core::member(_mail, "CreateTime")), "%m/%d %H:%M"));
    _textArea = seekWidget<engine::Node>(_bg, "content_scrollView");
    seekWidget<Text>(_textArea, "content_text")->setString(core::jsonText(core::member(_mail, "Body")));
    _button = seekWidget<engine::ui::Button>(_bg, "receive_btn");
    _buttonLabel = seekWidget<engine::ui::ImageView>(_button, "receive_img");
    _button->addClickEventListener([this](core::Ref*) { onReceiveBtnClick(); });
    _cells = seekWidget<engine::ui::ScrollView>(_bg, "attachment_list");
    // The example cell serves as a pattern: it is cloned first and then taken out of the panel, so
    // it does not show as an attachment itself.
    _cellTemplate = seekWidget<engine::ui::Widget>(_bg, "item_example")->clone();
    seekWidget<engine::Node>(_bg, "item_example")->removeFromParent();
    _infoPanel = seekWidget<engine::Node>(_bg, "attachment_info_panel");
    _infoPanel->setVisible(false);
    // Comes last because it uses the list, template, button label and text area looked up above.
    initAttachmentList();
}

// Runs at creation and again after collecting, so it starts from nothing: without clearing
// _rewards the same rewards would be listed twice.
void MailDetailLayer::initAttachmentList() {
    _cells->removeAllChildren();
    _rewards.clear();
    const core::Json& attachment = core::member(_mail, "Attachment");
    const bool acquired = core::jsonTruthy(core::member(attachment, "Acquired"));
    const std::vector<mail::AttachmentCell> cells = mail::attachmentCells(attachment);
    for (const mail::AttachmentCell& c : cells) {
        auto cell = _cellTemplate->clone();
        cell->setVisible(true);
        auto* icon = seekWidget<engine::ui::ImageView>(cell.get(), "attachment_image");
        icon->loadTexture(c.icon.icon);
        if (c.opensInfo) {
            icon->setTouchEnabled(true);
            // A plain pointer is enough: the listener sits on an icon inside this very cell and
            // goes away with it. A counted reference here would make the cell keep itself alive.
            engine::Node* at = cell.get();
            const int64_t itemId = c.itemId;
            icon->addClickEventListener([this, itemId, at](core::Ref*) { onAttachmentInfoClick(itemId, at); });
        }
        // The amount is split into a short number and a unit. The unit is drawn as a picture, so
        // at most one of the two marks shows, and neither for an amount in another unit.
        const WealthText amount = theGameClientLibUtil->wealthConvertion(c.amount);
        seekWidget<Text>(cell.get(), "attachment_number_txt")->setString(amount.value);
        seekWidget<engine::Node>(cell.get(), "wan_img")->setVisible(amount.unit == GameClientLibUtil::UNIT_WAN);
        seekWidget<engine::Node>(cell.get(), "yi_img")->setVisible(amount.unit == GameClientLibUtil::UNIT_YI);
        seekWidget<engine::Node>(cell.get(), "attachment_receive")->setVisible(acquired || _collected);
        // Gathers what the cells show, so that the reward pop-up can later list the same items.
        theGameClientLibUtil->rewardConfig(_rewards, c.amount, c.icon.icon, c.icon.name);
        _cells->addChild(cell);
    }
    if (!cells.empty()) {
        _cells->setVisible(true);
        engine::ui::alignGrid(_cells, theGameClientLibUtil->averageColumns(_cellTemplate.get(), 1));
        // Returning here leaves _collected false, so the button will send the request. Two cells
        // with Acquired false take this path; the same cells with Acquired true, or with no
        // Acquired member, go on to the OK label.
        if (!acquired && !_collected && attachment.contains("Acquired")) {
            _buttonLabel->loadTexture(kCollectLabel);
            return;
        }
    } else {
        _cells->setVisible(false);
        // The text area gets the list's room when there are no attachments. The flag keeps a
        // rebuild from adding the extra height a second time.
        if (!_textAreaGrown) {
            _textAreaGrown = true;
            engine::Size size = _textArea->getContentSize();
            size.height += kTallerText;
            _textArea->setContentSize(size);
        }
    }
    _buttonLabel->loadTexture(kOkLabel);
    // Means that nothing is left to collect, not just that this dialog collected something: a mail
    // without attachments sets it too, and its button then simply closes.
    _collected = true;
}

// The handlers are registered under this dialog as owner and receive events that other dialogs can
// cause as well, which is why both handling methods check a flag first.
void MailDetailLayer::onEnter() {
    DialogBase::onEnter();
    theHallEventMgr->registerUiHandler(E::EVENT_MAIL_ID_RECEIVE, this, [this](const core::Args& v) {
        handleMailIdReceive(core::arg(v, 0).toBool(), core::arg(v, 1).json());
    });
    theHallEventMgr->registerUiHandler(E::EVENT_RECEIVE_REWARD_BTN_CLICK, this,
                                       [this](const core::Args&) { handleReceiveReward(); });
    showEnterAnimation(_bg, [this] {
        // The mail is reported as read only if Readed is present and is the boolean false; a
        // missing member or another type sends no request.
        const core::Json& read = core::member(_mail, "Readed");
        if (read.is_boolean() && !read.get<bool>())
            theVexoApiRequest->requestMailIdRead(core::Value(core::jsonInt(core::member(_mail, "Id"))));
    });
}

// Gives up the template, after which the attachment list can no longer be rebuilt.
void MailDetailLayer::onExit() {
    _cellTemplate = nullptr;
    DialogBase::onExit();
}

// Closes when nothing is left to collect. Otherwise one request goes out, and the button stays
// disabled until its answer, so that a double tap cannot ask twice.
void MailDetailLayer::onReceiveBtnClick() {
    if (_collected) {
        onClose();
        return;
    }
    if (_collecting) return;
    _collecting = true;
    _button->setEnabled(false);
    theVexoApiRequest->requestMailIdReceive(core::Value(core::jsonInt(core::member(_mail, "Id"))));
}

void MailDetailLayer::handleMailIdReceive(bool ok, const core::Json& reply) {
    if (!_collecting) return;  // an answer to a request of another detail
    _collecting = false;
    _button->setEnabled(true);
    // A success needs a non-empty object with a truthy IsSuccess. Anything else shows the server's
    // message or a general one, and the button, enabled again above, allows another try.
    if (ok && reply.is_object() && !reply.empty() && core::jsonTruthy(core::member(reply, "IsSuccess"))) {
        // Set before the pop-up opens, because handleReceiveReward ignores the pop-up's button
        // event without it.
        _ownRewardPopUp = true;
        showRewards(_rewards);
        onClose();
        return;
    }
    const std::string message = core::jsonText(core::member(reply, "Message"));
    ToastLayer::show(message.empty() ? std::string(ClientString::STRING_GET_MAIL_ATTACH_FAILED) : message);
}

// The event can come from a reward pop-up that this mail did not open, hence the flag. With
// _collected set, the rebuild shows the received mark on each cell and the OK label on the button.
void MailDetailLayer::handleReceiveReward() {
    if (!_ownRewardPopUp) return;
    _collected = true;
    initAttachmentList();
}

void MailDetailLayer::onAttachmentInfoClick(int64_t itemId, engine::Node* cell) {
    _info = true;
    // Hidden before the lookup, so that an unknown item does not leave the previous item's details
    // on screen.
    _infoPanel->setVisible(false);
    const runtime::ItemPrototype* item = runtime::theObjectMgr->FindItemPrototype(itemId);
    if (!item) return;
    seekWidget<Text>(_infoPanel, "name_txt")->setString(item->name);
    seekWidget<Text>(_infoPanel, "info_content_txt")->setString(item->intro);
    // Above the tapped cell, its left edges lined up.
    const engine::Vec2 corner = cell->convertToWorldSpace({0, cell->getContentSize().height});
    // Cell and panel have different parents, so the corner travels through world coordinates: an
    // unscaled cell 80 high with its lower left corner at (300, 200) gives (300, 280), which is
    // then expressed in the space of the panel's parent.
    _infoPanel->setPosition(_infoPanel->getParent()->convertToNodeSpace(corner));
    _infoPanel->setVisible(true);
}

// The check comes before the event as well as the closing, so listeners hear of one close once,
// however many calls arrive.
void MailDetailLayer::onClose() {
    if (isClosing()) return;
    closeOnce(_bg);
    theHallEventMgr->sendUiHandler(E::EVENT_MAIL_DETAIL_CLOSED);
}

}  // namespace hall
