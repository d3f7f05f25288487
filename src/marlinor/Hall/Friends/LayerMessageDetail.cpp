/*
 * Shows one mail, built once from the JSON passed in: initData keeps the object, then initUI fills
 * the widgets and works out the reward entry that is later announced. A press on the button either
 * closes the layer or asks the server for the attachment, and the answer comes back to onReceive.
 * Success announces the reward, lowers the shared mail count and closes; failure leaves the layer
 * open so the player can press again. Both ways of closing go through closeNow, which tells the
 * hall before the layer leaves the scene.
 */
#include "marlinor/Hall/Friends/LayerMessageDetail.h"

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "engine/ui/ImageView.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/ApiEventMgr.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/Utility.h"
#include "runtime/RewardKind.h"

namespace marlinor {

using namespace engine;
namespace E = hall::HallEventType;

namespace {

std::string monthDayTime(int64_t epoch) { return core::Clock::localText(epoch, "%m/%d %H:%M"); }

}  // namespace

// Type 1 reads the single Item; any other type reads the first entry of Package.Items, and later
// entries don't appear in the result. For example, Type 1 with Item {Id 7, Count 3} gives the icon
// and name looked up for item 7 and an amount of 3.
RewardEntry LayerMessageDetail::attachmentEntry(const core::Json& attachment) {
    RewardEntry entry;
    if (core::jsonInt(core::member(attachment, "Type")) == 1) {
        const core::Json& item = core::member(attachment, "Item");
        const auto [image, name] = Utility::getRewardIconPathAndName(static_cast<int>(runtime::rewardCode(runtime::RewardKind::Item)), core::jsonInt(core::member(item, "Id")));
        entry = {image, name, core::jsonInt(core::member(item, "Count"))};
    } else {
        const core::Json& items = core::member(core::member(attachment, "Package"), "Items");
        // The conditional yields a value, so first is a copy that the reference keeps alive; a
        // missing or empty list gives a null JSON instead of an out-of-range read.
        const core::Json& first = items.is_array() && !items.empty() ? items[0] : core::Json();
        const auto [image, name] = Utility::getRewardIconPathAndName(
            static_cast<int>(core::jsonInt(core::member(first, "GiveItemType"))), core::jsonInt(core::member(first, "GiveItemParam1")),
            core::jsonText(core::member(first, "GiveItemName")));
        entry = {image, name, core::jsonInt(core::member(first, "GiveItemCount"))};
    }
    return entry;
}

void LayerMessageDetail::initData(const core::Args& args) {
    const core::Json& mail = core::arg(args, 0).json();
    // Anything but an object is ignored and _mail stays the empty object it was initialised with.
    if (mail.is_object()) _mail = mail;
}

void LayerMessageDetail::initUI(const core::Args&) {
    Node* root = _rootNode.get();
    Utility::setLabelText(Utility::seekChildByName(root, "textTime"), monthDayTime(core::jsonInt(core::member(_mail, "CreateTime"))));
    Utility::setLabelText(Utility::seekChildByName(root, "textBody"), core::jsonText(core::member(_mail, "Body")));
    const core::Json& attachment = core::member(_mail, "Attachment");
    // Kept as a member because onReceive shows this same entry after the server confirms.
    _reward = attachmentEntry(attachment);
    Utility::seekChildByName<ui::ImageView>(root, "imgAttach")->loadTexture(_reward.image);
    Utility::setLabelText(Utility::seekChildByName(root, "textAttachName"), _reward.name);
    const auto amount = Utility::convertNumForFixUnit(static_cast<double>(_reward.amount.toInt()));
    Node* amountLabel = Utility::seekChildByName(root, "textAmount");
    Utility::setLabelText(amountLabel, "." + amount.value.toText());
    // Unit 0 shows one suffix image and unit 1 the other; a negative unit shows neither, and the
    // number moves right by 10.
    Utility::seekChildByName(root, "imgWan")->setVisible(amount.unit == 0);
    Utility::seekChildByName(root, "imgYi")->setVisible(amount.unit == 1);
    if (amount.unit < 0) amountLabel->setPositionX(amountLabel->getPositionX() + 10);
    const bool acquired = core::jsonTruthy(core::member(attachment, "Acquired"));
    Utility::seekChildByName(root, "imgReceived")->setVisible(acquired);
    // The same button serves both states, so its label must agree with the Acquired test in
    // onButton.
    Utility::seekChildByName<ui::ImageView>(root, "imgLabel")
        ->loadTexture(std::string(kImages) + (acquired ? "labelConfirm.png" : "labelReceive.png"));
    Utility::addClickEventForChild(root, "btnReceive", [this] { onButton(); });
}

void LayerMessageDetail::onEnter() {
    LayerBase::onEnter();
    // The read request goes out on entering, not on receiving, and is skipped for a mail already
    // flagged as read.
    if (!core::jsonTruthy(core::member(_mail, "Readed"))) hall::theVexoApiRequest->requestMailIdRead(core::member(_mail, "Id"));
}

void LayerMessageDetail::onButton() {
    GameSoundMgr::playEffect(Utility::kClickSound);
    // Sent on each press, even one that only closes the layer, and with no reply handler of its
    // own.
    theSunvaleApiEventMgr->requestFriendMail();
    // A mail without an attachment has nothing to receive: the button closes it too.
    const core::Json& attachment = core::member(_mail, "Attachment");
    if (!attachment.is_object() || core::jsonTruthy(core::member(attachment, "Acquired"))) {
        closeNow();
        return;
    }
    // This detail's own answer: another screen's receive does not close it.
    hall::theVexoApiRequest->requestMailIdReceive(
        core::member(_mail, "Id"), hall::askerReply<bool, const core::Value&>(
                                       this, [this](bool ok, const core::Value& reply) { onReceive(ok, reply.json()); }));
}

void LayerMessageDetail::onReceive(bool ok, const core::Json& reply) {
    // A completed request is not enough: the reply must be a non-empty object whose IsSuccess is
    // truthy.
    if (!ok || !reply.is_object() || reply.empty() || !core::jsonTruthy(core::member(reply, "IsSuccess"))) {
        hall::screenServices().toast("附件领取失败！");
        return;
    }
    LayerShowReward::showRewards(std::vector<RewardEntry>{_reward});
    auto* data = hall::theHallDataMgr;
    data->MailCount -= 1;
    // The count is lowered first, so going from 1 to 0 fires the event while going from 3 to 2
    // does not.
    if (data->MailCount < 1) GameEvents::triggerEventNoUnReadMail();
    closeNow();
}

void LayerMessageDetail::closeNow() {
    // The event goes out while the layer is still in the scene; removal comes last because the
    // parent's reference may be what keeps this object alive.
    Utility::triggerHallEvent(E::EVENT_MAIL_DETAIL_CLOSED);
    removeFromParent();
}

}  // namespace marlinor
