/*
 * Sells a mall item, then plays the draw that comes with it on digit reels and shows the reward. A
 * confirmed purchase leads through handleBuyMall to sendDraw; the answer starts _reels, and
 * rollStep runs on a timer until the last reel stops and the collect button comes on. Draws still
 * pending join this path at sendDraw, after the askPending prompt. _gift holds the reward until
 * collect shows it, and _bought tells onClose that one may still be due. Without a config no
 * handlers are registered and buying does nothing, so the later steps use _config unchecked.
 */
#include "hall/uibehave_3/ui/wealth/FortuneCatLayer.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Text.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "engine/layout/LayoutLoader.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/shop/PayScreens.h"
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/PlazaSession.h"
#include "runtime/WaitingLayer.h"

namespace hall {

using engine::layout::seekWidget;
using Sound = AudioMgr::Sound;

namespace {
// Names the roll timer, so that rollStep can end it after the last reel and collect can end it
// early.
constexpr const char* kRollKey = "fortune_cat_roll";

// Two things must hold: the request itself went through, and the service says in IsSuccess that it
// did what was asked. A reply that is not an object counts as a failure.
bool succeeded(bool ok, const core::Json& reply) {
    return ok && reply.is_object() && core::jsonTruthy(core::member(reply, "IsSuccess"));
}
// Only the first entry of the gift list counts. A gift that is not a list, or is an empty one, is
// worth 0, and the reels then roll to all zeros.
int64_t wonAmount(const core::Json& gift) { return gift.is_array() && !gift.empty() ? core::jsonInt(core::member(gift[0], "Count")) : 0; }
}  // namespace

void FortuneCatLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _bg = seekWidget<engine::Node>(root.get(), "bg_img");
    closeOnTouchOutside(_bg);
    seekWidget<engine::ui::Button>(_bg, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    _buyBtn = seekWidget<engine::ui::Button>(_bg, "buy_btn");
    _buyBtn->addClickEventListener([this](core::Ref*) { onBuyBtnClick(); });
    _collectBtn = seekWidget<engine::ui::Button>(_bg, "collect_btn");
    _collectBtn->addClickEventListener([this](core::Ref*) { onCollectBtnClick(); });
    _winsList = seekWidget<engine::ui::ListView>(_bg, "wins_list");
    // The row in the layout serves as the template: it becomes the item model and leaves the list,
    // and handleCatLotteryInfo adds its rows from that model.
    auto* row = seekWidget<engine::ui::Widget>(_winsList, "win_row");
    _winsList->setItemModel(row);
    row->removeFromParent();
    _winsList->removeAllItems();
    _waiting = seekWidget<engine::Node>(_bg, "waiting_ani");
    playOwnTimeline(seekWidget<engine::Node>(_bg, "cat_ani"), true);
    setBuyLive(true);
    _collectBtn->setEnabled(false);
    showReels();
    _inRoom = openRoomSession() != nullptr;
    const core::Json& config = theConfigMgr->getFortuneCatJson();
    if (!config.is_object() || config.empty()) {
        ToastLayer::show(std::string(ClientString::STRING_ERROR_READ_CONFIG));
        return;
    }
    // Points at the config manager's own object instead of a copy, so that object must outlive the
    // dialog. It stays null when the config is missing or empty, which is what onEnter and
    // onBuyBtnClick test.
    _config = &config;
    theVexoApiRequest->requestUserLoginInfo();
}

void FortuneCatLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_bg);
    // With no config there is nothing to ask for. Leaving here also keeps the handlers below from
    // ever running with a null _config.
    if (!_config) return;
    namespace E = HallEventType;
    theHallEventMgr->registerUiHandler(E::EVENT_USER_LOGIN_INFO, this, [this](const core::Args& v) {
        handleUserLoginInfo(core::arg(v, 0).toBool(), core::arg(v, 1).json());
    });
    theHallEventMgr->registerUiHandler(E::EVENT_GET_CAT_LOTTERY_INFO, this, [this](const core::Args& v) {
        handleCatLotteryInfo(core::arg(v, 0).toBool(), core::arg(v, 1).json());
    });
    theHallEventMgr->registerUiHandler(E::EVENT_GET_CAT_LOTTERY_REWARD, this, [this](const core::Args& v) {
        handleCatLotteryReward(core::arg(v, 0).toBool(), core::arg(v, 1).json());
    });
    _waiting->setVisible(true);
    playOwnTimeline(_waiting, true);
    theVexoApiRequest->requestCatLotteryResults(true, 1, 30, core::Value(core::member(*_config, "lotteryId")));
}

// Switches the animated and the plain button picture together with the enabled state, so the
// button looks the way it behaves. It is off while a draw is under way and comes back on in
// collect.
void FortuneCatLayer::setBuyLive(bool live) {
    auto* ani = seekWidget<engine::Node>(_buyBtn, "buy_ani");
    ani->setVisible(live);
    if (live)
        playOwnTimeline(ani, true);
    else
        stopOwnTimeline(ani);
    seekWidget<engine::Node>(_buyBtn, "buy_img")->setVisible(!live);
    _buyBtn->setEnabled(live);
}

// Reels and rows both count from 1, as in the layout: reelRow(2, 3) is "row_3" inside "reel_2".
// Row 1 is the top one.
engine::ui::Text* FortuneCatLayer::reelRow(int reel, int r) const {
    return seekWidget<engine::ui::Text>(seekWidget<engine::Node>(_bg, "reel_" + std::to_string(reel)),
                                        "row_" + std::to_string(r));
}

void FortuneCatLayer::showReels() {
    for (int k = 1; k <= FortuneCatReels::kReels; ++k)
        for (int r = 1; r <= kReelRows; ++r) reelRow(k, r)->setString(std::to_string(_reels.row(k, r)));
}

// Both masks keep reel k in bit k - 1. Reels outside rolling are left alone, so the bounce of a
// reel that stopped in an earlier step can finish undisturbed.
void FortuneCatLayer::slideReels(unsigned rolling, unsigned stopped) {
    for (int k = 1; k <= FortuneCatReels::kReels; ++k) {
        const unsigned bit = 1u << (k - 1);
        if (!(rolling & bit)) continue;
        for (int r = 1; r <= kReelRows; ++r) {
            // The rows moved up one place: each starts where the one below it was,
            // and the new last row comes in from under the reel.
            engine::ui::Text* text = reelRow(k, r);
            // The timer interval equals the slide time, so the last slide may still be running;
            // two moves on one text would pull against each other.
            text->stopAllActions();
            // The resting place is worked out from the constants, not read from the text, which
            // may be caught in mid-slide. Rows 1 to 3 rest at y 40, -46 and -132, and each starts
            // 86 lower.
            const engine::Vec2 home(text->getPosition().x, kTopRowY - kRowPitch * (r - 1));
            text->setPosition(engine::Vec2(home.x, home.y - kRowPitch));
            auto slide = engine::EaseSineInOut::create(engine::MoveTo::create(kStepSeconds, home));
            if (r == 1 && (stopped & bit)) {
                // A stopping reel's top row bounces once.
                text->runAction(engine::Sequence::create(slide, engine::MoveBy::create(0.1, engine::Vec2(0, kBounce)),
                                                         engine::MoveBy::create(0.05, engine::Vec2(0, -kBounce))));
            } else {
                text->runAction(slide);
            }
        }
    }
}

void FortuneCatLayer::handleCatLotteryInfo(bool ok, const core::Json& reply) {
    if (!succeeded(ok, reply)) {
        // The waiting animation keeps running over the empty list.
        ToastLayer::show(std::string(ClientString::STRING_FAILED_TO_GET_DATA));
        return;
    }
    stopOwnTimeline(_waiting);
    _waiting->setVisible(false);
    const core::Json& records = core::member(reply, "Records");
    if (!records.is_array()) return;
    int rows = 0;
    for (const core::Json& record : records) {
        const std::string param = core::jsonText(core::member(record, "Param"));
        auto amount = core::parseNumber(param);
        // Skips text that is not a number and amounts up to and including the limit: 350000 is
        // left out, 350001 is listed.
        if (!amount || *amount <= kBigWin) continue;
        _winsList->pushBackDefaultItem();
        auto* item = _winsList->getItem(static_cast<int>(_winsList->getItemCount()) - 1);
        seekWidget<engine::ui::Text>(item, "nickname_text")
            ->setString(theGameClientLibUtil->getShortName(core::jsonText(core::member(record, "Nickname")), 10, 8)
                            .value_or(""));
        seekWidget<engine::ui::Text>(item, "param_text")->setString(param);
        if (++rows == kBigWinRows) break;
    }
}

void FortuneCatLayer::onBuyBtnClick() {
    if (!_config) return;
    theAudioMgr->playClick();
    const std::string price = std::to_string(core::jsonInt(core::member(*_config, "price")));
    core::WeakRef<FortuneCatLayer> self(this);
    runtime::MessageBoxLayer::show(core::replaceAll(kBuyPrompt, "%d", price), runtime::MSGBOX_TYPE_OK_CANCEL,
                                   [self](runtime::MessageBoxLayer* box) {
                                       auto layer = self.lock();
                                       if (!layer || box->getResult() != runtime::MSGBOX_RESULT_OK) return;
                                       // Set before the purchase is answered; handleBuyMall takes
                                       // it back if the purchase fails.
                                       layer->_bought = true;
                                       buyMallItem(core::jsonInt(core::member(*layer->_config, "id")), 1, 0,
                                                   askerReply<int64_t>(layer.get(), [l = layer.get()](int64_t result) {
                                                       l->handleBuyMall(result);
                                                   }));
                                   });
}

void FortuneCatLayer::handleBuyMall(int64_t result) {
    if (!thePayEventMgr->isBuyMallSuccess(true, result, *_config, 1).truthy()) {
        // A purchase that failed bought nothing to collect.
        _bought = false;
        return;
    }
    sendDraw();
}

// Shared by a fresh purchase and a pending draw. The waiting layer shown here is taken down first
// thing in handleCatLotteryReward, whether the draw worked or not.
void FortuneCatLayer::sendDraw() {
    theVexoApiRequest->requestCatLotteryDetail(core::Value(core::member(*_config, "lotteryId")));
    runtime::WaitingLayer::show(true);
}

void FortuneCatLayer::handleUserLoginInfo(bool ok, const core::Json& reply) {
    if (!ok || !reply.is_object() || reply.empty()) return;
    const core::Json& lotteries = core::member(reply, "Lottery");
    if (!lotteries.is_array()) return;
    const int64_t id = core::jsonInt(core::member(*_config, "lotteryId"));
    // No break after a match: if the id occurs twice, the later count wins. If it does not occur,
    // _drawsLeft keeps its value and no prompt follows.
    for (const core::Json& entry : lotteries)
        if (core::jsonInt(core::member(entry, "Id")) == id) _drawsLeft = core::jsonInt(core::member(entry, "Count"));
    if (_drawsLeft > 0) askPending();
}

void FortuneCatLayer::askPending() {
    core::WeakRef<FortuneCatLayer> self(this);
    runtime::MessageBoxLayer::show(kPendingPrompt, runtime::MSGBOX_TYPE_OK_CANCEL, [self](runtime::MessageBoxLayer* box) {
        auto layer = self.lock();
        if (!layer || box->getResult() != runtime::MSGBOX_RESULT_OK) return;
        // Buying goes off before the draw is sent, so no purchase can be started while its answer
        // is awaited.
        layer->setBuyLive(false);
        layer->sendDraw();
    });
}

void FortuneCatLayer::handleCatLotteryReward(bool ok, const core::Json& reply) {
    runtime::WaitingLayer::show(false);
    if (!succeeded(ok, reply)) {
        _bought = false;
        // The service's own message is used only when the request went through; otherwise, or when
        // that message is empty, the general text is shown.
        const std::string message = ok ? core::jsonText(core::member(reply, "Message")) : std::string();
        ToastLayer::show(message.empty() ? std::string(ClientString::STRING_FAILED_TO_GET_DATA) : message);
        return;
    }
    theAudioMgr->playEffect(Sound::CAT_LOTTERY_START);
    const core::Json& gift = core::member(reply, "GiftPkgModel");
    if (gift.is_null()) return;
    _gift = gift;
    // Takes over the count from the reply instead of subtracting one, so it also corrects an
    // outdated value.
    _drawsLeft = core::jsonInt(core::member(reply, "Opportunities"));
    setBuyLive(false);
    // Also set for a pending draw, which involved no purchase now, so that closing during the roll
    // still shows its reward.
    _bought = true;
    if (_inRoom) addGameWealthInRoom(wonAmount(gift));
    auto* light = seekWidget<engine::Node>(_bg, "light_ani");
    light->setVisible(true);
    playOwnTimeline(light, true);
    theAudioMgr->playMusic(Sound::CAT_LOTTERY_RUNING, core::Value(true));
    // The reels must be started before the timer, since rollStep does nothing while none is
    // running.
    _reels.start(wonAmount(gift));
    schedule([this](double) { rollStep(); }, kStepSeconds, kRollKey);
}

void FortuneCatLayer::rollStep() {
    if (!_reels.running()) return;
    // Noted before step(), which clears the bit of a reel as it stops; otherwise that reel would
    // miss its last slide and its bounce. With reel 1 already at rest and reel 2 stopping now,
    // rolling is 62 and stopped is 2.
    unsigned rolling = 0;
    for (int k = 1; k <= FortuneCatReels::kReels; ++k)
        if (!_reels.stopped(k)) rolling |= 1u << (k - 1);
    const unsigned stopped = _reels.step();
    if (stopped) theAudioMgr->playEffect(Sound::CAT_LOTTERY_END);
    // The digits have moved on, so the texts are rewritten before they slide. A reel with target 4
    // stops when its digit goes from 5 to 6; the top row shows the digit two back, 4, so it lands
    // without a jump.
    showReels();
    slideReels(rolling, stopped);
    // The rest runs once, in the step that stops the last reel: the timer ends and the collect
    // button takes over.
    if (_reels.running()) return;
    unschedule(kRollKey);
    seekWidget<engine::Node>(_collectBtn, "collect_ani")->setVisible(true);
    playOwnTimeline(seekWidget<engine::Node>(_collectBtn, "collect_ani"), true);
    seekWidget<engine::Node>(_collectBtn, "collect_img")->setVisible(false);
    _collectBtn->setEnabled(true);
    auto* light = seekWidget<engine::Node>(_bg, "light_ani");
    stopOwnTimeline(light);
    light->setVisible(false);
    auto* end = seekWidget<engine::Node>(_bg, "end_ani");
    end->setVisible(true);
    playOwnTimeline(end, false);
    theAudioMgr->playEffect(Sound::CAT_LOTTERY_END);
    theAudioMgr->stopMusic(Sound::CAT_LOTTERY_RUNING);
}

void FortuneCatLayer::onCollectBtnClick() { collect(true); }

void FortuneCatLayer::collect(bool offerMore) {
    _bought = false;
    // Needed when the dialog closes in mid-roll; after a finished roll the timer has already
    // ended.
    unschedule(kRollKey);
    auto* collectAni = seekWidget<engine::Node>(_collectBtn, "collect_ani");
    stopOwnTimeline(collectAni);
    collectAni->setVisible(false);
    seekWidget<engine::Node>(_collectBtn, "collect_img")->setVisible(true);
    _collectBtn->setEnabled(false);
    setBuyLive(true);
    // Empty when the dialog closes before the draw is answered, and then no reward is shown.
    // Otherwise the list has one frame and the wealth, for example 1 and 88000 for a first Count
    // of 88000. The reset keeps the same gift from being shown twice.
    if (_gift) {
        RewardList list;
        theGameClientLibUtil->rewardConfig(list, core::Value(int64_t{1}), pictureOrDefault(kFrameImage),
                                           std::string(ClientString::STRING_FORTUNE_CAT));
        theGameClientLibUtil->rewardConfig(list, core::Value(wonAmount(*_gift)), pictureOrDefault(kWealthImage),
                                           std::string(ClientString::STRING_SCORE_TYPE_WEALTH), true);
        showRewards(list);
        _gift.reset();
    }
    // onClose passes false, so no prompt about further draws opens over a dialog that is going
    // away.
    if (offerMore && _drawsLeft > 0) askPending();
}

void FortuneCatLayer::onClose() {
    if (!beginClose()) return;
    // A roll cut short never reaches the end of rollStep, where the music normally stops.
    theAudioMgr->stopMusic(Sound::CAT_LOTTERY_RUNING);
    // A bought draw is never left unshown.
    if (_bought) collect(false);
    runCloseAnimationAndRemove(_bg);
}

}  // namespace hall
