/*
 * Runs the lucky wheel: the draw button sends a request, the answer sets the remaining count and
 * starts the spin, and the end of the spin hands over the prize. The lottery table read in initUI
 * supplies the lottery id, the sectors and the prizes, so it must be loaded before onEnter
 * registers its handlers. The draw button's enabled state doubles as the mark of a running draw.
 * The rule and luck bag layers are made on demand as children.
 */
#include "marlinor/Hall/Lottery/LayerLottery.h"

#include <cmath>

#include "core/JsonUtil.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/ClientLogic.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Config/LotteryConfig.h"
#include "marlinor/Hall/Lottery/PanelLotteryRecord.h"

namespace marlinor {

namespace E = hall::HallEventType;
namespace ui = engine::ui;
using namespace engine;
using core::jsonInt;
using core::jsonText;
using core::member;

namespace {
// Marks the spin action on the wheel so that spinTo and onExit can find and stop it.
constexpr int kSpinTag = 4701;

// Gives an empty object when there is no config or table, so callers can look up members without a
// check.
core::Json lotteryTable() {
    auto* config = SunvaleConfig::getInstance();
    SunvaleConfig::Table table = config ? config->LotteryConfig() : nullptr;
    return table ? *table : core::Json::object();
}

void clickSound() { GameSoundMgr::playEffect(Utility::kClickSound); }
}  // namespace

// Degrees for the slow phase, from a wheel resting at rest to the given sector, counted from 1.
// Sector 1 from rest 30 turns 720 + 360 - 30 = 1050, which ends at 1080, a whole number of turns.
// Each further sector stops kSector degrees earlier.
double LayerLottery::slowTurn(int sector, double rest) { return 720 + (360 - (sector - 1) * kSector - rest); }

void LayerLottery::initUI(const core::Args&) {
    _table = lotteryTable();
    Node* root = getRootNode();
    Utility::addClickEventForChild(root, "btnLottery", [this] {
        clickSound();
        onBtnLottery();
    });
    Utility::addClickEventForChild(root, "btnRule", [this] {
        clickSound();
        // Made at the first tap and kept as a child; later taps show the same layer again.
        if (!_rule) {
            auto rule = LayerBase::create<LayerLotteryRule>();
            _rule = rule.get();
            addChild(rule.get());
        }
        _rule->show();
    });
    Utility::addClickEventForChild(root, "btnWayToGetLuckBag", [this] {
        clickSound();
        if (!_ways) {
            auto ways = LayerBase::create<LayerWayToGetLuckBag>();
            _ways = ways.get();
            addChild(ways.get());
        }
        _ways->show();
    });
    const int64_t lotteryId = jsonInt(member(_table, "lotteryId"));
    auto* bg = Utility::seekChildByName(root, "imgListviewBg");
    Utility::replaceNodeByName(bg, "panelLotteryRecord", 0,
                               [lotteryId] { return core::RefPtr<Node>(PanelLotteryRecord::create(lotteryId)); });
    auto* wheel = Utility::seekChildByName(root, "imgWheelInner");
    const core::Json& rewards = member(_table, "Rewards");
    // Sectors count from 1 and rewards from 0. The shorter of the two ends the loop, so a short
    // table leaves the remaining sectors as the layout has them.
    for (int k = 1; k <= kSectors && k <= static_cast<int>(rewards.size()); ++k) {
        const core::Json& row = rewards[static_cast<size_t>(k - 1)];
        auto* item = Utility::seekChildByName<ui::ImageView>(wheel, "item_" + std::to_string(k));
        // Held to the sector's place in the layout, whatever the picture's size.
        const auto slot = item->getContentSize();
        item->loadTexture(jsonText(member(row, "image")));
        item->ignoreContentAdaptWithSize(false);
        item->setContentSize(slot);
        Utility::setLabelText(Utility::seekChildByName(wheel, "item_text_" + std::to_string(k)), jsonText(member(row, "name")));
    }
    // The inner animation waits on its first frame until spinTo plays it; the outer one loops all
    // the time.
    if (auto* inner = Utility::seekAniByName(root, "aniLotteryInner")) inner->gotoFrameAndPause(0);
    if (auto* outer = Utility::seekAniByName(root, "aniLotteryOut")) outer->gotoFrameAndPlay(0, true);
    // Until the login info brings the real count, a tap on the draw button only shows the "no
    // draws" toast.
    setLotteryCount(0);
}

void LayerLottery::setLotteryCount(const core::Json& count) {
    _count = jsonInt(count);
    Utility::setLabelText(Utility::seekChildByName(getRootNode(), "numLotteryCount_1"), std::to_string(_count));
    // Passes the count on, so that listeners of the lottery tip follow each change made here.
    GameEvents::triggerEventShowLotteryTip(_count);
}

bool LayerLottery::drawing() const {
    return !Utility::seekChildByName<ui::Button>(getRootNode(), "btnLottery")->isEnabled();
}

void LayerLottery::onBtnLottery() {
    if (_count <= 0) {
        hall::screenServices().toast(kNoDraws);
        return;
    }
    // Disabled before the request goes out, so a second tap cannot start another draw. A failed
    // answer or endLottery enables it again.
    Utility::seekChildByName<ui::Button>(getRootNode(), "btnLottery")->setEnabled(false);
    hall::theVexoApiRequest->requestLottery(jsonInt(member(_table, "lotteryId")));
}

void LayerLottery::onDrawAnswer(bool ok, const core::Json& reply) {
    if (ok && core::jsonTruthy(member(reply, "IsSuccess"))) {
        // The count comes from the answer; nothing is subtracted locally.
        setLotteryCount(member(reply, "Opportunities"));
        spinTo(jsonInt(member(reply, "ItemId")));
        return;
    }
    const core::Json& message = member(reply, "Message");
    hall::screenServices().toast(message.is_string() && !message.get<std::string>().empty() ? message.get<std::string>()
                                                                                           : kFailed);
    // No spin follows a failed draw, so endLottery will not run and the button has to be enabled
    // here.
    Utility::seekChildByName<ui::Button>(getRootNode(), "btnLottery")->setEnabled(true);
}

void LayerLottery::spinTo(int64_t prizeId) {
    Node* root = getRootNode();
    auto* wheel = Utility::seekChildByName(root, "imgWheelInner");
    wheel->stopActionByTag(kSpinTag);
    if (auto* inner = Utility::seekAniByName(root, "aniLotteryInner")) inner->gotoFrameAndPlay(0, false);
    const auto [sector, row] = LotteryConfig::findRewardByLotteryItemId(_table, prizeId);
    // A copy is kept until the wheel stops, when endLottery hands it over.
    if (row) _prize = *row;
    // Brings the angle into the range from 0 up to 360: -90 becomes 270, and 450 becomes 90. It is
    // measured before the fast phase, so the target is met only if kFastTurn is whole turns.
    const double rest = std::fmod(std::fmod(wheel->getRotation(), 360) + 360, 360);
    auto spin = Sequence::create(RotateBy::create(kFastSeconds, kFastTurn),
                                 EaseExponentialOut::create(RotateBy::create(kSlowSeconds, slowTurn(static_cast<int>(sector), rest))),
                                 CallFunc::create([this] { endLottery(); }));
    spin->setTag(kSpinTag);
    wheel->runAction(spin);
}

// Reached when the spin finishes and also from onExit when the layer leaves during a spin.
void LayerLottery::endLottery() {
    hall::theAudioMgr->stopMusic(hall::AudioMgr::Sound::LOTTERY);
    Utility::seekChildByName<ui::Button>(getRootNode(), "btnLottery")->setEnabled(true);
    if (_prize) {
        // The stored prize is cleared before the call, so another endLottery, even one caused by
        // that call, cannot hand it over twice.
        const core::Json prize = *_prize;
        _prize.reset();
        LotteryConfig::funcEndLottery(prize);
    }
}

void LayerLottery::onEnter() {
    LayerBase::onEnter();
    auto* hub = hall::theHallEventMgr;
    const int64_t lotteryId = jsonInt(member(_table, "lotteryId"));
    hub->registerUiHandler(E::EVENT_USER_LOGIN_INFO, this, [this, lotteryId](const core::Args& v) {
        const core::Json& reply = core::arg(v, 1).json();
        if (!core::arg(v, 0).toBool()) return;
        // The reply can list several lotteries; only the one with this table's id sets the count.
        for (const auto& entry : member(reply, "Lottery"))
            if (jsonInt(member(entry, "Id")) == lotteryId) setLotteryCount(member(entry, "Count"));
    });
    hub->registerUiHandler(E::EVENT_LOTTERY_BTN_CLICK, this,
                           [this](const core::Args& v) { onDrawAnswer(core::arg(v, 0).toBool(), core::arg(v, 1).json()); });
    // Sent after the handlers are registered, so that the answer finds them.
    hall::theVexoApiRequest->requestUserLoginInfo();
}

void LayerLottery::onExit() {
    auto* wheel = Utility::seekChildByName(getRootNode(), "imgWheelInner");
    // Leaving in mid-spin must not lose the prize: the action is stopped, so its callback will not
    // run, and endLottery does that work at once.
    if (wheel->getActionByTag(kSpinTag)) {
        wheel->stopActionByTag(kSpinTag);
        endLottery();
    }
    LayerBase::onExit();
}

void LayerLotteryRule::initUI(const core::Args&) {
    const core::Json table = lotteryTable();
    Utility::setLabelText(Utility::seekChildByName(getRootNode(), "textRule"), jsonText(member(table, "Rule")));
}

void LayerWayToGetLuckBag::initUI(const core::Args&) {
    auto* view = Utility::seekChildByName<ui::ScrollView>(getRootNode(), "scrollViewWays");
    auto* model = Utility::seekChildByName<ui::Widget>(view, "itemModel");
    // Held in _model before it leaves the view, because the rows below are cloned from it after
    // the view has let it go.
    _model = model;
    view->removeChild(model);
    const core::Json table = lotteryTable();
    for (const auto& way : member(table, "WaysToGetLuckBag")) {
        auto row = _model->clone();
        Utility::setLabelText(Utility::seekChildByName(row.get(), "textTitle"), jsonText(member(way, "title")));
        Utility::setLabelText(Utility::seekChildByName(row.get(), "textDetail"), jsonText(member(way, "detail")));
        // Captured by value, since the table is local and the tap comes later.
        const std::string url = jsonText(member(way, "url"));
        Utility::addClickEventForChild(row.get(), "btnGo", [url] { ClientLogic::excuteUrlCmd(url); });
        view->addChild(row.get());
    }
    engine::ui::alignGrid(view, {.perLine = 1});
}

void registerLotteryLayers() {
    // Only the wheel is opened by name; its two helper layers are created by its own buttons.
    lobbyLayers().add("LayerLottery", [](const core::Args&) { return core::RefPtr<LayerBase>(LayerBase::create<LayerLottery>()); });
}

}  // namespace marlinor
