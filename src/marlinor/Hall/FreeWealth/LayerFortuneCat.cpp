/*
 * Runs the fortune cat dialog from purchase to collected reward. Opening it registers the answer
 * handlers and asks for the winners and the player's info; a confirmed purchase or an unused draw
 * then leads to a lottery request, whose answer reaches onDraw. onDraw stores the amount in
 * _pending, starts the wheels and credits the wealth, and onBtnGetReward later shows the reward
 * and clears _pending. The buy and collect buttons follow that cycle, and closing the dialog runs
 * the collect step as well.
 */
#include "marlinor/Hall/FreeWealth/LayerFortuneCat.h"

#include <cctype>
#include <cstdlib>

#include <fmt/format.h>

#include "core/JsonUtil.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/core/MallPurchase.h"
#include "marlinor/Common/ApiEventMgr.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/FreeWealth/LayerRelief.h"
#include "runtime/MessageBoxLayer.h"

namespace marlinor {

namespace ui = engine::ui;
using core::jsonInt;
using core::jsonText;
using core::member;

namespace {

// The server's own message wins when it is a non-empty text; otherwise the fixed kFailed text is
// shown.
void toastFailure(const core::Json& reply) {
    const core::Json& message = member(reply, "Message");
    hall::screenServices().toast(message.is_string() && !message.get<std::string>().empty() ? message.get<std::string>()
                                                                                           : LayerFortuneCat::kFailed);
}

}  // namespace

// Reads only digits and one fraction, never a sign, so -1 cannot be a parsed value. "35.5万" gives
// 35.5, and ".5" gives -1 because a digit must come first.
double LayerFortuneCat::leadingNumber(const std::string& text) {
    size_t end = 0;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end < text.size() && text[end] == '.' && end > 0) {
        size_t frac = end + 1;
        while (frac < text.size() && std::isdigit(static_cast<unsigned char>(text[frac]))) ++frac;
        // The point is taken only with a digit after it, so "35.万" is read as 35.
        if (frac > end + 1) end = frac;
    }
    return end == 0 ? -1 : std::strtod(text.substr(0, end).c_str(), nullptr);
}

bool LayerFortuneCat::isBigWin(const std::string& itemName) {
    const double n = leadingNumber(itemName);
    if (n == -1) return false;
    // A name with 万 already counts in ten thousands, so "35万" compares 35 with kBigWin. A plain
    // number is scaled first: "350000" becomes 35 and passes, "349999" becomes 34.9999 and fails.
    return itemName.find("万") != std::string::npos ? n >= kBigWin : n / 10000 >= kBigWin;
}

// Peels digits off the low end: 1280 gives 0, 8, 2, 1, 0, 0. Digits beyond the sixth are dropped,
// so 1234567 shows as 234567.
std::array<int, LayerFortuneCat::kWheels> LayerFortuneCat::wheelDigits(int64_t amount) {
    std::array<int, kWheels> digits{};
    for (int& d : digits) {
        d = static_cast<int>(amount % 10);
        amount /= 10;
    }
    return digits;
}

void LayerFortuneCat::initUI(const core::Args&) {
    auto* root = getRootNode();
    auto* config = SunvaleConfig::getInstance();
    SunvaleConfig::Table table = config ? config->FortuneCatConfig() : nullptr;
    if (table)
        Utility::seekChildByName<ui::ImageView>(root, "imgTipBg")->loadTexture(jsonText(member(*table, "imgVipAmountConfig")));
    // Node names count from 1 and the array from 0; wheel() makes the same shift, so both must
    // change together.
    for (int i = 1; i <= kWheels; ++i)
        _wheels[static_cast<size_t>(i - 1)] = NodeRollingNumber::create(Utility::seekChildByName(root, "nodeRollingNum" + std::to_string(i)));
    if (auto* cat = Utility::seekAniByName(root, "aniFortuneCat")) cat->play("ani", true);
    if (auto* glow = Utility::seekAniByName(root, "aniBtnBuy")) glow->play("ani", true);
    Utility::addClickEventForChild(root, "btnBuy", [this] { onBtnBuy(); });
    Utility::addClickEventForChild(root, "btnGetReward", [this] { onBtnGetReward(); });
    setBuyEnabled(true);
    Utility::seekChildByName<ui::Button>(root, "btnGetReward")->setEnabled(false);
    auto* list = Utility::seekChildByName<ui::ListView>(root, "reward_list");
    // The list's first item serves as the model for winner rows. It has to be taken before
    // removeAllItems clears the list, since onWinners appends copies through pushBackDefaultItem.
    if (!list->getItems().empty()) list->setItemModel(list->getItems().front());
    list->setScrollBarEnabled(false);
    list->removeAllItems();
}

// The button and its glow change together, so the glow never invites a press on a disabled button.
void LayerFortuneCat::setBuyEnabled(bool enabled) {
    Utility::seekChildByName<ui::Button>(getRootNode(), "btnBuy")->setEnabled(enabled);
    Utility::seekChildByName(getRootNode(), "aniBtnBuy")->setVisible(enabled);
}

void LayerFortuneCat::onEnter() {
    LayerBase::onEnter();
    core::WeakRef<LayerFortuneCat> self(this);
    auto* api = theSunvaleApiEventMgr;
    // The handlers are in place before the requests below go out, so no answer can arrive unheard.
    // They hold the dialog weakly and do nothing once it is gone.
    api->registEventHandler(ApiEventMgr::EVENT_REQUEST_CAT_LOTTERY_RESULT_LIST, this, [self](bool ok, const core::Value& r) {
        if (auto cat = self.lock()) cat->onWinners(ok, r.json());
    });
    api->registEventHandler(ApiEventMgr::EVENT_INQUIRE_USER_INFO, this, [self](bool ok, const core::Value& r) {
        if (auto cat = self.lock()) cat->onUserInfo(ok, r.json());
    });
    api->registEventHandler(ApiEventMgr::EVENT_REQUEST_CAT_LOTTERY_DETAIL, this, [self](bool ok, const core::Value& r) {
        if (auto cat = self.lock()) cat->onDraw(ok, r.json());
    });
    api->requestCatLotteryResultList(true, 1, 30, kLotteryId);
    api->requstUserInfo();
}

void LayerFortuneCat::onExit() {
    for (int id : {ApiEventMgr::EVENT_REQUEST_CAT_LOTTERY_RESULT_LIST, ApiEventMgr::EVENT_INQUIRE_USER_INFO,
                   ApiEventMgr::EVENT_REQUEST_CAT_LOTTERY_DETAIL})
        theSunvaleApiEventMgr->removeEventHandler(id, this);
    // Closing with an uncollected draw still shows its reward, even in the middle of the roll.
    // Without one the call only resets the buttons.
    onBtnGetReward();
    // The running sound loops and is otherwise stopped at the end of the roll, which may not have
    // come yet.
    GameSoundMgr::stopEffect(_runningSound);
    _runningSound = -1;
    LayerBase::onExit();
}

void LayerFortuneCat::onWinners(bool ok, const core::Json& reply) {
    if (!ok || !core::jsonTruthy(member(reply, "IsSuccess"))) {
        hall::screenServices().toast(std::string(hall::ClientString::STRING_FAILED_TO_GET_DATA));
        return;
    }
    auto* list = Utility::seekChildByName<ui::ListView>(getRootNode(), "reward_list");
    int rows = 0;
    for (const auto& record : member(reply, "Records")) {
        // The limit counts rows added, not records read: small wins are skipped below without
        // using up a place.
        if (rows >= kMaxWinners) break;
        const std::string itemName = jsonText(member(record, "ItemName"));
        if (!isBigWin(itemName)) continue;
        list->pushBackDefaultItem();
        ui::Widget* row = list->getItems().back();
        const auto name = hall::theGameClientLibUtil->getShortName(jsonText(member(record, "Nickname")), 10, 8);
        Utility::setLabelText(Utility::seekChildByName(row, "user_name"), name.value_or(""));
        Utility::setLabelText(Utility::seekChildByName(row, "get_wealth"), fmt::format("{}", leadingNumber(itemName)));
        ++rows;
    }
}

void LayerFortuneCat::onUserInfo(bool ok, const core::Json& reply) {
    if (!ok || !core::jsonTruthy(member(reply, "IsSuccess"))) {
        toastFailure(reply);
        return;
    }
    for (const auto& entry : member(reply, "Lottery"))
        if (jsonInt(member(entry, "Id")) == kLotteryId && jsonInt(member(entry, "Count")) > 0) {
            runtime::MessageBoxLayer::show(kUnusedQuestion, runtime::MSGBOX_TYPE_OK_CANCEL, [](runtime::MessageBoxLayer* box) {
                if (box->getResult() == runtime::MSGBOX_RESULT_OK) theSunvaleApiEventMgr->requestCatLotteryDetail(kLotteryId);
            });
            return;
        }
}

void LayerFortuneCat::onBtnBuy() {
    core::WeakRef<LayerFortuneCat> self(this);
    runtime::MessageBoxLayer::show(kBuyQuestion, runtime::MSGBOX_TYPE_OK_CANCEL, [self](runtime::MessageBoxLayer* box) {
        if (box->getResult() != runtime::MSGBOX_RESULT_OK) return;
        // The dialog may have closed while the question was open; then nothing is bought.
        auto cat = self.lock();
        if (!cat) return;
        // The purchase itself does not turn the wheels. The callback given to excuteMallBuyResult
        // asks for the draw, and the wheels start when onDraw gets that answer.
        hall::buyMallItem(kMallItem, 1, 0, hall::askerReply<int64_t>(cat.get(), [](int64_t result) {
                              Utility::excuteMallBuyResult(static_cast<int>(result), kPrice, [] {
                                  theSunvaleApiEventMgr->requestCatLotteryDetail(kLotteryId);
                              });
                          }));
    });
}

void LayerFortuneCat::onDraw(bool ok, const core::Json& reply) {
    const core::Json& gifts = member(reply, "GiftPkgModel");
    if (!ok || !core::jsonTruthy(member(reply, "IsSuccess"))) {
        toastFailure(reply);
        return;
    }
    // Only the first gift counts as the prize. A missing or empty list gives 0, which still runs
    // the full roll.
    const int64_t count = gifts.is_array() && !gifts.empty() ? jsonInt(member(gifts[0], "Count")) : 0;
    // Stored before the roll starts, so that onExit can show the reward if the dialog closes
    // early.
    _pending = count;
    setBuyEnabled(false);
    rollingToNum(count);
    GameEvents::triggerEventAddGameWealth(count);
}

void LayerFortuneCat::rollingToNum(int64_t amount) {
    GameSoundMgr::playEffect(kStartSound);
    // Ends a loop left from an earlier roll before its id is overwritten; otherwise that sound
    // could no longer be stopped.
    GameSoundMgr::stopEffect(_runningSound);
    _runningSound = GameSoundMgr::playEffect(kRunningSound, true);
    const auto digits = wheelDigits(amount);
    scheduleOnce(
        [this, digits](double) {
            // The second argument grows by half a step per wheel, from 2.5 for the units to 5 for
            // the sixth wheel, which equals kRollSeconds.
            for (int i = 1; i <= kWheels; ++i) wheel(i)->rollingToNum(digits[static_cast<size_t>(i - 1)], 2 + 0.5 * i);
        },
        0, "startWheels");
    if (auto* light = Utility::seekAniByName(getRootNode(), "aniLight")) light->play("ani", true);
    // The roll's end is the one place that enables the collect button, so the reward cannot be
    // collected by press while the wheels turn.
    scheduleOnce(
        [this](double) {
            if (auto* light = Utility::seekAniByName(getRootNode(), "aniLight")) light->pause();
            for (auto& w : _wheels) w->showAniShiningBg();
            GameSoundMgr::stopEffect(_runningSound);
            _runningSound = -1;
            GameSoundMgr::playEffect(kWinSound);
            Utility::seekChildByName<ui::Button>(getRootNode(), "btnGetReward")->setEnabled(true);
        },
        kRollSeconds, "rollEnd");
}

void LayerFortuneCat::onBtnGetReward() {
    // Tests whether a draw is waiting, not its size: a draw of 0 is still shown, together with the
    // head frame.
    if (_pending)
        LayerShowReward::showRewards(std::vector<RewardEntry>{{kFrameImage, kFrameName, core::Value(int64_t{1})},
                                                              {LayerRelief::kWealthImage, LayerRelief::kWealthName,
                                                               core::Value(*_pending)}});
    // Clearing it makes a repeated call harmless: when onExit follows a press of the button, no
    // second reward appears.
    _pending.reset();
    setBuyEnabled(true);
    Utility::seekChildByName<ui::Button>(getRootNode(), "btnGetReward")->setEnabled(false);
}

}  // namespace marlinor
