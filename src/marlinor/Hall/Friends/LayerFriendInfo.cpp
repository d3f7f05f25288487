/*
 * Fills a friend's card from one contact and lets the player buy that contact a gift or delete
 * them. initUI reads the contact that initData stores, so initData has to run first. Both tabs
 * feed the same choice: choose keeps an index into the gift table, and onConfirm turns it into a
 * price, checks it against the player's wealth, sends the present and closes the card. The session
 * reports the outcome separately, through the handler that is registered between onEnter and
 * onExit.
 */
#include "marlinor/Hall/Friends/LayerFriendInfo.h"

#include "core/JsonUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenServices.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/MsgBoxLayer.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Friends/FriendModels.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/Contact.h"
#include "runtime/Myself.h"
#include "runtime/PlazaSession.h"

namespace marlinor {

using namespace engine;

namespace {

// Number of gift slots looked up in the layout, independent of how many gifts the config holds;
// choose ignores a slot that has no gift behind it.
constexpr size_t kGiftCount = 4;

void toast(const std::string& text) { hall::screenServices().toast(text); }

// The same width is passed for both limits, and a missing result becomes an empty string, so
// callers can join it into a sentence without a check.
std::string shortName(const std::string& text, int width) {
    return hall::theGameClientLibUtil->getShortName(text, width, width).value_or("");
}

}  // namespace

std::string LayerFriendInfo::presentText(const std::string& nickname, const std::string& gift, const std::string& message) {
    // Put together piece by piece, so that a % or $ in a name or message stays as typed.
    return "玩家“" + nickname + "”赠送给您礼物:" + gift + "，并给您留言:" + message + "。";
}

void LayerFriendInfo::initData(const core::Args& args) {
    // With no contact as the first argument an empty one is created, so the rest of the card can
    // use _friend without a null check.
    if (auto* c = core::arg(args, 0).as<runtime::Contact>()) _friend = c;
    else _friend = core::make<runtime::Contact>();
    // If the config, its friend table or the "present" array is missing, _gifts stays an empty
    // array. The card still opens, but choose then rejects each slot and confirming asks for a
    // gift.
    auto table = theSunvaleConfig ? theSunvaleConfig->FriendConfig() : nullptr;
    const core::Json& present = table ? core::member(*table, "present") : core::Json();
    if (present.is_array()) _gifts = present;
}

void LayerFriendInfo::initUI(const core::Args&) {
    Node* root = _rootNode.get();
    auto* me = runtime::theMyself;
    Utility::seekChildByName<ui::ImageView>(root, "imgFace")
        ->loadTexture(runtime::theAppDelegateBase->loadFace(_friend->GetCustomFace(), _friend->GetFaceId()));
    Utility::setLabelText(Utility::seekChildByName(root, "textId"), "ID:" + std::to_string(_friend->GetId()));
    Utility::setLabelText(Utility::seekChildByName(root, "textName"), _friend->GetNickname());
    // Only 0 counts as male; any other value gets the female text and picture.
    const bool male = _friend->GetGender() == 0;
    Utility::setLabelText(Utility::seekChildByName(root, "textGender"), male ? "男" : "女");
    Utility::seekChildByName<ui::ImageView>(root, "imgGender")
        ->loadTexture(std::string("marlinor/hall/images/UserInfo3/") + (male ? "imgMale" : "imgFemale") + ".png");
    Utility::setLabelText(Utility::seekChildByName(root, "textTarget"),
                          _friend->GetNickname() + "(ID: " + std::to_string(_friend->GetId()) + ")");
    // This default text is also what goes out with the gift if the player leaves it unedited,
    // because onConfirm reads the label.
    Utility::setLabelText(Utility::seekChildByName(root, "textMessage"),
                          "我是" + shortName(me->GetNickname(), 12) + "，一点心意请笑纳");
    Utility::setLabelText(Utility::seekChildByName(root, "textCost"), "");

    auto* field = Utility::seekChildByName<ui::TextField>(root, "textFieldMessage");
    _messageBox = Utility::replaceTextFieldByEditBox(field, 20, static_cast<int>(ui::EditBox::InputMode::SINGLE_LINE));
    _messageBox->setName("editMessage");
    // The label holds the message and the edit box has it only during editing. On "began" the text
    // moves into the box and the label is emptied, so the two are not drawn over each other; on
    // "return" it moves back. Leaving the text in the box would make onConfirm send an empty
    // message.
    _messageBox->registerScriptEditBoxHandler([this](const std::string& event, ui::EditBox* box) {
        auto* label = Utility::seekChildByName<ui::Text>(_rootNode.get(), "textMessage");
        if (event == "began") {
            box->setText(label->getString());
            Utility::setLabelText(label, "");
        } else if (event == "return") {
            Utility::setLabelText(label, box->getText());
            box->setText("");
        }
    });

    auto click = [] { GameSoundMgr::playEffect(Utility::kClickSound); };
    Utility::addClickEventForChild(root, "btnTabDetail", [this] { showTab(false); });
    Utility::addClickEventForChild(root, "btnTabPresent", [this] { showTab(true); });
    // Widget names count from 1 while gift indexes count from 0: slot i = 0 is giftItem_1 and
    // btnChoose_1. Buying from the detail tab switches tabs and picks the gift in one tap.
    for (size_t i = 0; i < kGiftCount; ++i) {
        const std::string n = std::to_string(i + 1);
        Node* item = Utility::seekChildByName(root, "giftItem_" + n);
        Utility::addClickEventForChild(item, "btnBuy", [this, i] {
            showTab(true);
            choose(i);
        });
        Utility::addClickEventForChild(root, "btnChoose_" + n, [this, i, click] {
            click();
            choose(i);
        });
    }
    Utility::addClickEventForChild(root, "btnConfirm", [this] { onConfirm(); });
    Utility::addClickEventForChild(root, "btnDelete", [this] { onDelete(); });
    // Sets both panels and both buttons, so the opening state does not depend on what the layout
    // file has visible.
    showTab(false);
}

void LayerFriendInfo::onEnter() {
    LayerBase::onEnter();
    // The session outlives this card, so the handler holds a weak reference and does nothing once
    // the card is gone. A missing result code is read as -1.
    core::WeakRef<LayerFriendInfo> self(this);
    runtime::thePlazaSession->RegisterScriptHandler(runtime::PlazaSessionEventType::EVENT_MALL_PRESENT, [self](const core::Args& v) {
        if (auto layer = self.lock()) layer->onPresentResult(static_cast<int>(core::arg(v, 0).toInt(-1)));
    });
}

void LayerFriendInfo::onExit() {
    runtime::thePlazaSession->UnregisterScriptHandler(runtime::PlazaSessionEventType::EVENT_MALL_PRESENT);
    LayerBase::onExit();
}

void LayerFriendInfo::showTab(bool present) {
    Node* root = _rootNode.get();
    Utility::seekChildByName(root, "panelDetail")->setVisible(!present);
    Utility::seekChildByName(root, "panelPresent")->setVisible(present);
    auto* detail = Utility::seekChildByName<ui::Button>(root, "btnTabDetail");
    auto* send = Utility::seekChildByName<ui::Button>(root, "btnTabPresent");
    // The button of the open tab is disabled, so it can't be tapped again, and carries the "_2"
    // picture; the other stays enabled with "_1".
    detail->setEnabled(present);
    send->setEnabled(!present);
    detail->loadTextureNormal(std::string(kImages) + (present ? "friendDetail_1.png" : "friendDetail_2.png"));
    send->loadTextureNormal(std::string(kImages) + (present ? "sendPresent_2.png" : "sendPresent_1.png"));
    if (present) toast("留言内容最多20字");
}

void LayerFriendInfo::choose(size_t index) {
    if (index >= _gifts.size()) return;
    // The disabled button marks the current choice. The old one is enabled before the new one is
    // disabled, so picking the same gift twice still leaves it marked.
    if (_chosen) Utility::seekChildByName<ui::Button>(_rootNode.get(), "btnChoose_" + std::to_string(*_chosen + 1))->setEnabled(true);
    Utility::seekChildByName<ui::Button>(_rootNode.get(), "btnChoose_" + std::to_string(index + 1))->setEnabled(false);
    _chosen = index;
    const int64_t price = core::jsonInt(core::member(_gifts[index], "price"));
    // The friend's share is half the price in integer division: a price of 25 shows a cost of 25
    // and a gain of 12.
    Utility::setLabelText(Utility::seekChildByName(_rootNode.get(), "textCost"),
                          "赠送花费" + std::to_string(price) + "金蛋，好友获得" + std::to_string(price / 2) + "金蛋");
}

void LayerFriendInfo::onConfirm() {
    // An empty optional means nothing is chosen, which keeps that case apart from a gift priced 0.
    // The index needs no new range check, since choose accepted it and _gifts is only filled in
    // initData.
    const std::optional<int64_t> price =
        _chosen ? std::optional<int64_t>(core::jsonInt(core::member(_gifts[*_chosen], "price"))) : std::nullopt;
    auto* me = runtime::theMyself;
    switch (friends::checkGift(price, me->GetWealth())) {
        case friends::GiftCheck::Choose: toast("请选择一个礼物"); return;
        case friends::GiftCheck::NeedWealth:
            MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_AND_NO, "您的金蛋不满足于赠送礼物条件，是否需要充值？",
                                    [] { runLobbyAction(kShowShopPage, {}); });
            return;
        case friends::GiftCheck::Send: break;
    }
    const core::Json& gift = _gifts[*_chosen];
    // Taken from the label, not the edit box, and shortened before it is built into the present's
    // text.
    const std::string message = shortName(Utility::seekChildByName<ui::Text>(_rootNode.get(), "textMessage")->getString(), 32);
    runtime::thePlazaSession->SendMallPresent(core::jsonInt(core::member(gift, "presentId")), 1, 0, _friend->GetId(),
                                              presentText(me->GetNickname(), core::jsonText(core::member(gift, "chineseName")), message));
    hide();
}

void LayerFriendInfo::onPresentResult(int code) {
    // The daily limits of sender and receiver are known only from this answer, as onConfirm checks
    // just the choice and the wealth. Codes without their own case share the general failure text.
    switch (code) {
        case runtime::MALL_BUY_ERR_SUCCESS: toast("赠送成功！"); break;
        case runtime::MALL_BUY_ERR_MALL_ITEM_GIVE_LIMIT: toast("您的今日赠送次数已达上限，请明日再来"); break;
        case runtime::MALL_BUY_ERR_MALL_ITEM_ACCEPT_LIMIT: toast("您的好友今日获赠次数已达上限，您可明日继续赠送"); break;
        default: toast("赠送失败！"); break;
    }
}

void LayerFriendInfo::onDelete() {
    // The id is copied and the card held weakly, so a confirmed deletion is still sent if the card
    // has gone in the meantime. The card closes at once, without waiting for an answer.
    core::WeakRef<LayerFriendInfo> self(this);
    const int64_t id = _friend->GetId();
    MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_AND_NO, "确定要删除好友: “" + _friend->GetNickname() + "”吗？", [self, id] {
        runtime::thePlazaSession->SendAddRemoveContactUser(id, true);
        if (auto layer = self.lock()) layer->hide();
    });
}

}  // namespace marlinor
