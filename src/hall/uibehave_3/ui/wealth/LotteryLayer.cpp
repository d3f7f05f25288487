/*
 * Builds one of two prize-wheel dialogs from a wheel file and drives it by events: requests go out
 * through theVexoApiRequest, and the answers reach the handlers that onEnter registers. A draw
 * starts in onDrawBtnClick, which checks the limits and sets the wheel turning; handleDraw then
 * finds the won entry, and runToRest brings the wheel to it and opens the reward. _spinning spans
 * that whole path, and stopSpinning ends it early when a draw fails. The winners' list scrolls
 * independently under its own schedule keys. onCreate must run first, since the other methods use
 * the nodes and entries it stores.
 */
#include "hall/uibehave_3/ui/wealth/LotteryLayer.h"

#include <algorithm>
#include <ctime>
#include <map>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "core/Text.h"
#include "core/Log.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/platform/FileUtils.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/wealth/LotteryWheel.h"
#include "hall/uibehave_3/ui/account/ReceiveRewardsLayer.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/plugin/PluginTargets.h"
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"

namespace hall {

using engine::layout::seekWidget;
namespace E = HallEventType;

namespace {

constexpr int kSpinTag = 0x10770;
// The two keys name the scheduled jobs of fillWinners. onClose cancels by the same keys, so both
// places must keep using these constants.
constexpr const char* kTickerKey = "lottery_ticker";
constexpr const char* kRowsKey = "lottery_rows";
// Seconds between two moves of the winners' list. Each move is one unit, so the list climbs at
// most about 50 units a second.
constexpr double kTickerStep = 0.02;

// The fee's currency, by FeeType.
const char* feeImage(int64_t feeType) {
    // Types 1 to 3 have their own picture and any other value falls to the lucky bag, so the
    // caller always has a path to load.
    switch (feeType) {
    case 1: return "images/Misc3/wealth_img.png";
    case 2: return "images/Misc3/diamond_img.png";
    case 3: return "images/Misc3/ticket_img.png";
    default: return "images/Lottery3/lucky_bag_img.png";
    }
}

// An empty object counts as no answer, just like a reply that is not an object. Callers test this
// before they look at IsSuccess.
bool present(const core::Json& reply) { return reply.is_object() && !reply.empty(); }

// The server's own Message wins; the general "failed to get data" text stands in when that message
// is empty, so the toast is not blank.
void toastFailure(const core::Json& reply) {
    const std::string message = core::jsonText(core::member(reply, "Message"));
    ToastLayer::show(message.empty() ? std::string(ClientString::STRING_FAILED_TO_GET_DATA) : message);
}

// The entry's place on the wheel, counted from 1, as runToRest hands it to wheel::stopAngle.
// SortId is used when the entry has one, else ItemId. The number is taken as it stands, not from
// the entry's index in _entries, so the numbers in the file must run 1, 2, 3 and so on for the
// wheel to stop at the picture that onCreate put there.
int64_t position(const core::Json& entry) {
    const core::Json& sort = core::member(entry, "SortId");
    return sort.is_null() ? core::jsonInt(core::member(entry, "ItemId")) : core::jsonInt(sort);
}

}  // namespace

// Approach actions are built in; the ways file only picks one by number.
const LotteryLayer::Approach* LotteryLayer::approach(int64_t approachId) {
    // Built on the first call and not changed afterwards, so the pointer returned below stays
    // valid for callers.
    static const std::map<int64_t, Approach> kApproaches = {
        {1, [] { theVexoClientLogic->processAppUrl(std::string("rorevira://goto_game?gameid=225")); }},
        {2,
         [] {
             if (!runtime::theMyself->IsBindMobile()) {
                 showOnRunningScene(screenRegistry().create("BindMobileLayer"));
                 return;
             }
             runtime::MessageBoxLayer::show(std::string(ClientString::STRING_BINDED));
         }},
    };
    auto it = kApproaches.find(approachId);
    // An unknown number gives null, and the go button's listener in onWaysBtnClick tests for it
    // before calling.
    if (it == kApproaches.end()) {
        GC_LOG("no this rule");
        return nullptr;
    }
    return &it->second;
}

core::RefPtr<LotteryLayer> LotteryLayer::create(int kind) {
    return DialogBase::create<LotteryLayer>(std::nullopt, {core::Value(int64_t{kind})});
}

// Both the limit check in onDrawBtnClick and the bookkeeping in countDraw take the day from here.
// They compare it as text with the stored day, so the two must keep using one source and one
// format.
std::string LotteryLayer::today() {
    const core::Json* info = theHallDataMgr->signInInfo.get();
    auto stamp = info ? core::jsonNumber(core::member(*info, "Today")) : std::nullopt;
    if (!stamp) return core::theClock().localDateYmd();
    return core::Clock::localDayOf(static_cast<int64_t>(*stamp));
}

// The wheel file that belongs to the kind. _kind has to be set before this is called, which is why
// onCreate reads the argument first.
const core::Json& LotteryLayer::file() const {
    return _kind == 0 ? theConfigMgr->getLotteryJson() : theConfigMgr->getCollectionLotteryJson();
}

// The id lives in theHallDataMgr, not in the layer. onCreate writes it from the wheel file, and
// both the draw request and the winners request send it.
const core::Json& LotteryLayer::lotteryId() const {
    return _kind == 0 ? theHallDataMgr->lotteryId.json() : theHallDataMgr->collectionLotteryId.json();
}

void LotteryLayer::onCreate(const core::Args& args) {
    // Any argument other than 1 is taken as kind 0, so the rest of the code can treat the kind as
    // a plain two-way choice.
    _kind = core::arg(args, 0).toInt(0) == 1 ? 1 : 0;
    auto root = loadLayout(_kind == 0 ? kLayout : kCollectionLayout);
    _bg = seekWidget<engine::Node>(root.get(), "bg_img");
    _wheel = seekWidget<engine::Node>(_bg, "wheel_node");

    const core::Json& lottery = file();
    (_kind == 0 ? theHallDataMgr->lotteryId : theHallDataMgr->collectionLotteryId) =
        core::Value(core::member(lottery, "LotteryId"));
    // A file without a daily limit sets none on this device (the server still
    // counts the draws); read as 0 it would refuse every draw.
    if (auto max = core::jsonNumber(core::member(lottery, "MaxCount"))) _maxCount = static_cast<int64_t>(*max);
    _notHitItem = core::jsonInt(core::member(lottery, "NotHitItem"));
    const core::Json& items = core::member(lottery, "LotteryItems");
    if (items.is_array()) _entries.assign(items.begin(), items.end());
    // The sort key is settled once, from the first entry, and used for all of them. Choosing it
    // per entry could compare a SortId with an ItemId and break the consistent order that
    // stable_sort requires. The empty test has to come before _entries[0].
    const bool bySort = _kind == 1 && !_entries.empty() && !core::member(_entries[0], "SortId").is_null();
    std::stable_sort(_entries.begin(), _entries.end(), [bySort](const core::Json& a, const core::Json& b) {
        const char* key = bySort ? "SortId" : "ItemId";
        return core::jsonInt(core::member(a, key)) < core::jsonInt(core::member(b, key));
    });
    // Layout nodes are numbered from 1 and _entries from 0, so item_3 shows _entries[2]. A node
    // that the layout lacks, or that has another type, gives a null cast and is passed over.
    for (size_t k = 1; k <= _entries.size(); ++k) {
        const std::string n = std::to_string(k);
        if (auto* image = engine::layout::seekNodeDepthFirst(_wheel, "item_" + n))
            if (auto* view = dynamic_cast<engine::ui::ImageView*>(image))
                view->loadTexture(core::jsonText(core::member(_entries[k - 1], "ImagePath")));
        if (auto* text = dynamic_cast<engine::ui::Text*>(engine::layout::seekNodeDepthFirst(_wheel, "item_text_" + n)))
            text->setString(core::jsonText(core::member(_entries[k - 1], "ItemName")));
    }
    const std::string costImg = core::jsonText(core::member(lottery, "CostImg"));
    // Kind 1 gets this picture later, in handleFee, since there it depends on the fee's currency.
    if (_kind == 0 && !costImg.empty()) seekWidget<engine::ui::ImageView>(_bg, "cost_img")->loadTexture(costImg);

    // Gives a button the click sound and then the member function. The close button is wired
    // directly and so plays no click here.
    auto button = [this](const char* name, void (LotteryLayer::*handler)()) {
        seekWidget<engine::ui::Widget>(_bg, name)->addClickEventListener([this, handler](core::Ref*) {
            theAudioMgr->playClick();
            (this->*handler)();
        });
    };
    seekWidget<engine::ui::Widget>(_bg, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    button("draw_btn", &LotteryLayer::onDrawBtnClick);
    button("rule_btn", &LotteryLayer::onRuleBtnClick);
    button(_kind == 0 ? "ways_btn" : "recharge_btn", _kind == 0 ? &LotteryLayer::onWaysBtnClick : &LotteryLayer::onRechargeBtnClick);
    auto* rulePanel = seekWidget<engine::Node>(_bg, "rule_panel");
    seekWidget<engine::ui::Widget>(rulePanel, "rule_close_btn")->addClickEventListener([rulePanel](core::Ref*) {
        rulePanel->setVisible(false);
    });
    if (_kind == 0) {
        auto* waysPanel = seekWidget<engine::Node>(_bg, "ways_panel");
        seekWidget<engine::ui::Widget>(waysPanel, "ways_close_btn")->addClickEventListener([waysPanel](core::Ref*) {
            waysPanel->setVisible(false);
        });
        auto* row = seekWidget<engine::ui::Widget>(waysPanel, "way_row");
        // The member takes its reference before the row leaves its parent. Removal drops the
        // parent's reference, and without this one the template could be freed before
        // onWaysBtnClick clones it. The winner row below follows the same order.
        _wayRow = row;
        row->removeFromParent();
    }
    _winnersList = seekWidget<engine::ui::ScrollView>(_bg, "winners_list");
    auto* winner = seekWidget<engine::ui::Widget>(_winnersList, "winner_row");
    _winnerRow = winner;
    winner->removeFromParent();
    if (_kind == 1) showWealth();
}

// Handlers are registered before any request is sent, so an answer cannot arrive unheard. The
// requests themselves wait for the enter animation to end. The buttons are disabled at that point
// and come back in handleDrawResults, whether the winners were fetched or not.
void LotteryLayer::onEnter() {
    DialogBase::onEnter();
    theHallEventMgr->registerUiHandler(E::EVENT_LOTTERY_DRAW_RESULT, this, [this](const core::Args& v) {
        handleDrawResults(core::arg(v, 0).toBool(), core::arg(v, 1).json());
    });
    theHallEventMgr->registerUiHandler(E::EVENT_LOTTERY_BTN_CLICK, this, [this](const core::Args& v) {
        handleDraw(core::arg(v, 0).toBool(), core::arg(v, 1).json());
    });
    if (_kind == 0) {
        theHallEventMgr->registerUiHandler(E::EVENT_RECEIVE_REWARD_BTN_CLICK, this,
                                           [this](const core::Args&) { handleRewardClosed(); });
        // Until this line _drawsLeft is empty, and onDrawBtnClick ignores clicks while it is.
        _drawsLeft = theHallDataMgr->lotteryCount;
        seekWidget<engine::ui::Text>(_bg, "count_text")->setString(std::to_string(*_drawsLeft));
    } else {
        theHallEventMgr->registerUiHandler(E::EVENT_USER_UPDATE, this, [this](const core::Args&) { showWealth(); });
        theHallEventMgr->registerUiHandler(E::EVENT_LOTTERY_FEE_TYPE, this, [this](const core::Args& v) {
            handleFee(core::arg(v, 0).toBool(), core::arg(v, 1).json());
        });
    }
    showEnterAnimation(_bg, [this] {
        setButtonsEnabled(false);
        if (_kind == 1) theVexoApiRequest->requestLotteryFeeType();
        theVexoApiRequest->requestLotteryDrawResults(true, 1, kWinners, core::Value(lotteryId()));
    });
}

void LotteryLayer::onEnterTransitionFinish() {
    playOwnTimeline(seekWidget<engine::Node>(_bg, "outer_ani"), true);
    seekWidget<engine::Node>(_bg, "inner_ani")->setVisible(false);
    // Shown until the winners' answer arrives; handleDrawResults stops and hides it.
    auto* waiting = seekWidget<engine::Node>(_bg, "waiting_ani");
    waiting->setVisible(true);
    playOwnTimeline(waiting, true);
}

// Stops the spin music here as well as in onClose, so it also ends when the layer leaves the scene
// by another way than its close button.
void LotteryLayer::onExit() {
    theAudioMgr->stopMusic(AudioMgr::Sound::LOTTERY);
    DialogBase::onExit();
}

// The third button differs by kind because each layout is asked only for the button onCreate wired
// in it.
void LotteryLayer::setButtonsEnabled(bool on) {
    for (const char* name : {"draw_btn", "rule_btn", _kind == 0 ? "ways_btn" : "recharge_btn"})
        seekWidget<engine::ui::Widget>(_bg, name)->setEnabled(on);
}

// ---- winners ----

void LotteryLayer::handleDrawResults(bool ok, const core::Json& reply) {
    // The waiting sign goes and the buttons return before the reply is judged. A failed winners
    // request therefore costs the player only the list, not the draw.
    auto* waiting = seekWidget<engine::Node>(_bg, "waiting_ani");
    stopOwnTimeline(waiting);
    waiting->setVisible(false);
    setButtonsEnabled(true);
    if (!ok || !present(reply)) return;
    if (!core::jsonTruthy(core::member(reply, "IsSuccess"))) return toastFailure(reply);
    fillWinners(core::member(reply, "Records"));
}

// Fills the winners' list and sets it scrolling upward. With 30 records, a row height of 40 and a
// list 300 high, total is 1200, so the rows are doubled to 60 and the inner container is 2400
// high. An empty or non-array reply leaves the list untouched.
void LotteryLayer::fillWinners(const core::Json& records) {
    if (!records.is_array() || records.empty()) return;
    const size_t n = records.size();
    const double rowHeight = _winnerRow->getContentSize().height;
    const double height = _winnersList->getContentSize().height;
    const double total = static_cast<double>(n) * rowHeight;
    // Taller than the list: the rows go in twice, and the list wraps without a seam.
    const bool doubled = total > height;
    const size_t rows = doubled ? 2 * n : n;
    auto* inner = _winnersList->getInnerContainer();
    _winnersList->setInnerContainerSize({_winnersList->getContentSize().width, static_cast<double>(rows) * rowHeight});
    // Puts the container wholly below the visible area, so the list starts empty and the first row
    // rises into it from the bottom edge.
    inner->setPositionY(-static_cast<double>(rows) * rowHeight);
    auto added = std::make_shared<size_t>(0);
    // The job runs over many frames, after the caller's reply may be gone, so it works on its own
    // copy. The counter is shared for the same reason: it has to outlive this call.
    core::Json copy = records;
    // One row a frame, then the ticker.
    schedule(
        [this, added, rows, n, copy, rowHeight, total, doubled](double) {
            if (*added < rows) {
                // The remainder starts the records again for the second set: with n = 30, row 30
                // shows record 0.
                const core::Json& record = copy[*added % n];
                auto row = _winnerRow->clone();
                seekWidget<engine::ui::Text>(row.get(), "nickname_text")
                    ->setString(theGameClientLibUtil->getShortName(core::jsonText(core::member(record, "Nickname")), 10, 8)
                                    .value_or(""));
                seekWidget<engine::ui::Text>(row.get(), "prize_text")->setString(core::jsonText(core::member(record, "ItemName")));
                // Positions count from the bottom, so the first record gets the highest place:
                // with 60 rows of 40 it sits at 2360 and the last one at 0.
                row->setPosition({0, static_cast<double>(rows - 1 - *added) * rowHeight});
                _winnersList->getInnerContainer()->addChild(row);
                ++*added;
                return;
            }
            unschedule(kRowsKey);
            schedule(
                [this, total, doubled](double) {
                    auto* in = _winnersList->getInnerContainer();
                    // The container climbs to 0. Doubled rows then jump back by one full set, from
                    // 0 to -1200 in the example, where the same records are in view, so the jump
                    // does not show. This needs a set taller than the list, which is what doubled
                    // tests. A shorter list just stays at 0.
                    if (in->getPositionY() < 0)
                        in->setPositionY(in->getPositionY() + 1);
                    else if (doubled)
                        in->setPositionY(-total);
                },
                kTickerStep, kTickerKey);
        },
        0, kRowsKey);
}

// ---- drawing ----

void LotteryLayer::onDrawBtnClick() {
    // handleDrawResults can enable the buttons again whenever its answer comes, so the disabled
    // button alone does not keep a second draw out; this flag does.
    if (_spinning) return;
    if (_kind == 0) {
        if (!_drawsLeft) return;
        // Reads the stored day and count afresh before they are compared.
        theConfigMgr->loadUserConfigValue();
        // A count stored on another day is read as 0, without being rewritten here; countDraw
        // resets it at the next draw. With a limit of 3, a stored 3 from today refuses the draw
        // and a stored 3 from yesterday allows it.
        const int64_t todayCount = theConfigMgr->_lotteryTime == today() ? theConfigMgr->_lotteryCount : 0;
        if (_maxCount && todayCount >= *_maxCount) {
            ToastLayer::show(std::string(ClientString::STRING_NO_LOTTERY_TORROW_AGAIN));
            return;
        }
        // Tested after the daily limit, so a player who has reached both limits is told about the
        // daily one.
        if (*_drawsLeft < 1) {
            ToastLayer::show(std::string(ClientString::STRING_NO_LOTTERY_PALY_GAME_AGAIN));
            return;
        }
    } else {
        // No fee has been announced yet, so there is nothing to compare the wealth with and the
        // click does nothing.
        if (!_fee) return;
        // Wealth equal to the fee is enough: 100 against a fee of 100 goes on to the draw.
        if (runtime::theMyself->GetWealth() < *_fee) {
            runtime::MessageBoxLayer::show(std::string(ClientString::STRING_WEALTH_NOT_ENOUGH_RECHARGE),
                                           runtime::MSGBOX_TYPE_OK_CANCEL, [self = core::WeakRef<LotteryLayer>(this)](runtime::MessageBoxLayer* box) {
                                               // The box may be answered after this layer has gone,
                                               // so its callback holds a weak reference and acts
                                               // only if the layer can still be locked.
                                               auto layer = self.lock();
                                               if (layer && box->getResult() == runtime::MSGBOX_RESULT_OK) layer->onRechargeBtnClick();
                                           });
            return;
        }
    }
    setButtonsEnabled(false);
    auto* inner = seekWidget<engine::Node>(_bg, "inner_ani");
    inner->setVisible(true);
    playOwnTimeline(inner, false);
    theAudioMgr->playMusic(AudioMgr::Sound::LOTTERY, core::Value(true));
    _spinning = true;
    // The wheel stands for 3 seconds and then makes up to 100 turns of 2 seconds each, 203 seconds
    // in all. The answer normally cuts this short through runToRest or stopSpinning.
    auto spin = engine::Sequence::create(engine::DelayTime::create(3),
                                         engine::Repeat::create(engine::RotateBy::create(2, 360), 100));
    spin->setTag(kSpinTag);
    _wheel->runAction(spin);
    // Sent last, when the flag, the music and the spin are all in place, so the answer finds a
    // state it can end.
    theVexoApiRequest->requestLottery(core::Value(lotteryId()));
}

// Ends a draw that has no entry to rest on. The wheel stays at whatever angle it has reached. A
// draw that succeeds does its own clearing up in the last action of runToRest.
void LotteryLayer::stopSpinning() {
    seekWidget<engine::Node>(_bg, "inner_ani")->setVisible(false);
    _wheel->stopAllActions();
    _spinning = false;
    setButtonsEnabled(true);
    theAudioMgr->stopMusic(AudioMgr::Sound::LOTTERY);
}

// The answer to a draw. A failed one stops the wheel and leaves the local counts alone; a
// successful one is counted even when its entry cannot be shown.
void LotteryLayer::handleDraw(bool ok, const core::Json& reply) {
    if (!ok || !present(reply) || !core::jsonTruthy(core::member(reply, "IsSuccess"))) {
        stopSpinning();
        return toastFailure(reply);
    }
    int64_t wonId = core::jsonInt(core::member(reply, "ItemId"));
    // An ItemId of 0 stands for no win and is replaced by the entry the wheel file names for that
    // case, so the wheel still has a place to stop.
    if (wonId == 0) wonId = _notHitItem;
    auto won = std::find_if(_entries.begin(), _entries.end(), [wonId](const core::Json& e) {
        // The reply's ItemId is matched with the entry's LotteryItemId. The entry's own ItemId is
        // a different number, used for its place on the wheel.
        return core::jsonInt(core::member(e, "LotteryItemId")) == wonId;
    });
    if (won == _entries.end()) {
        // A draw the wheel cannot show is not drawn again by itself: that
        // would spend another draw (or fee) without the player asking.
        GC_WARN("LotteryLayer: the draw names entry {}, which the wheel lacks", wonId);
        stopSpinning();
        ToastLayer::show(std::string(ClientString::STRING_FAILED_TO_GET_DATA));
        if (_kind == 0) countDraw(core::jsonInt(core::member(reply, "Opportunities")));
        return;
    }
    if (_kind == 0) countDraw(core::jsonInt(core::member(reply, "Opportunities")));
    // The pointer leads into _entries. runToRest reads all it needs before returning and keeps no
    // hold on it.
    runToRest(&*won);
}

// Records one draw of kind 0. The draws left are replaced by the server's figure, not counted
// down, and shared through theHallDataMgr before the event tells others to read them.
void LotteryLayer::countDraw(int64_t opportunities) {
    _drawsLeft = opportunities;
    theHallDataMgr->lotteryCount = opportunities;
    theHallEventMgr->sendUiHandler(E::EVENT_UPDATE_LOTTERY_COUNT);
    seekWidget<engine::ui::Text>(_bg, "count_text")->setString(std::to_string(opportunities));
    const std::string day = today();
    HallConfigMgr& c = *theConfigMgr;
    // The first draw of a new day stores the day and restarts the count at 1, since this draw
    // already belongs to it; later draws add 1. A stored 3 from yesterday becomes 1, and one from
    // today becomes 4.
    if (c._lotteryTime != day) {
        c._lotteryTime = day;
        c.writeStringUserConfig();
        c._lotteryCount = 1;
    } else {
        ++c._lotteryCount;
    }
    c.writeIntUserConfig(ConfigUInt32Values::CONFIG_UINT32_LOTTERY_COUNT);
}

// Replaces the endless-looking spin with a run of fixed length: three turns of 0.7 seconds, then
// three eased ones of 1.4, about 6.3 seconds together. The prize's name and type go into members
// because handleRewardClosed needs them after the reward dialog has closed.
void LotteryLayer::runToRest(const core::Json* won) {
    const int angle = wheel::stopAngle(_entries.size(), static_cast<int>(position(*won)));
    const core::Value count(core::jsonInt(core::member(*won, "ItemCount")));
    const std::string image = core::jsonText(core::member(*won, "ImagePath"));
    _prizeName = core::jsonText(core::member(*won, "ItemName"));
    _prizeType = core::jsonInt(core::member(*won, "ItemType"));
    // The old spin must stop first: stopRun computes from the present rotation, and a second
    // rotation running alongside would carry the wheel past its goal.
    _wheel->stopAllActions();
    const auto run = wheel::stopRun(_wheel->getRotation(), angle);
    auto slow = engine::Repeat::create(engine::RotateBy::create(1.4, run.step), 3);
    _wheel->runAction(engine::Sequence::create(
        engine::Repeat::create(engine::RotateBy::create(0.7, 360), 3), engine::EaseExponentialOut::create(slow),
        engine::CallFunc::create([this, count, image] {
            theAudioMgr->stopMusic(AudioMgr::Sound::LOTTERY);
            _spinning = false;
            setButtonsEnabled(true);
            // Type 0 opens no reward dialog; the wheel has come to rest and the buttons are back.
            if (_prizeType == 0) return;
            RewardList list;
            theGameClientLibUtil->rewardConfig(list, count, image, _prizeName, _kind == 1);
            addChild(ReceiveRewardsLayer::create(list));
        })));
}

// Registered for kind 0 only. _prizeType starts at 0, so a reward dialog closed before any win
// here does nothing; only type 2 offers the way to the backpack.
void LotteryLayer::handleRewardClosed() {
    if (_prizeType != 2) return;
    const std::string text = core::replaceAll(std::string(ClientString::STRING_LOTTERY_TO_PRIZE), "$prizeName$", _prizeName);
    runtime::MessageBoxLayer::show(text, runtime::MSGBOX_TYPE_OK_CANCEL,
                                   [self = core::WeakRef<LotteryLayer>(this)](runtime::MessageBoxLayer* box) {
                                       auto layer = self.lock();
                                       if (!layer || box->getResult() != runtime::MSGBOX_RESULT_OK) return;
                                       // The user centre, where the backpack holds the prize.
                                       auto centre = screenRegistry().create("UserInfoLayer");
                                       if (!centre) return;
                                       // A screen of another type is still opened, just without
                                       // being turned to the package page.
                                       if (auto* user = dynamic_cast<PackagePageScreen*>(centre.get())) user->showPackagePage();
                                       layer->addChild(centre);
                                   });
}

// ---- fee, wealth, rules, ways, shop ----

void LotteryLayer::handleFee(bool ok, const core::Json& reply) {
    // Without a usable reply _fee stays empty, and onDrawBtnClick goes on ignoring clicks.
    if (!ok || !present(reply)) return;
    if (!core::jsonTruthy(core::member(reply, "IsSuccess"))) return toastFailure(reply);
    _fee = core::jsonInt(core::member(reply, "FeeValue"));
    seekWidget<engine::ui::TextAtlas>(_bg, "cost_text")->setString("/" + std::to_string(*_fee));
    const char* image = feeImage(core::jsonInt(core::member(reply, "FeeType")));
    seekWidget<engine::ui::ImageView>(_bg, "currency_img")->loadTexture(image);
    seekWidget<engine::ui::ImageView>(_bg, "cost_img")->loadTexture(image);
}

// Unit 0 shows wan_img and unit 1 shows yi_img; any other unit hides both and leaves the bare
// number. Called once from onCreate and again at each user update.
void LotteryLayer::showWealth() {
    const WealthText text = theGameClientLibUtil->wealthConvertion(runtime::theMyself->GetWealth());
    seekWidget<engine::ui::Text>(_bg, "total_text")->setString(text.value);
    seekWidget<engine::Node>(_bg, "wan_img")->setVisible(text.unit == 0);
    seekWidget<engine::Node>(_bg, "yi_img")->setVisible(text.unit == 1);
}

void LotteryLayer::onRuleBtnClick() {
    auto* panel = seekWidget<engine::Node>(_bg, "rule_panel");
    panel->setVisible(true);
    // The text is laid out once. The flag is set only at the end, so a missing file or an empty
    // text is tried again at the next click.
    if (_ruleLoaded) return;
    // Rule texts are data: a shipped file changes the words, never what runs.
    const char* path = _kind == 0 ? kRuleFile : kCollectionRuleFile;
    if (!engine::theFileUtils().isFileExist(path)) {
        GC_LOG("no this rule");
        return;
    }
    const core::Json rule = GameClientLibUtil::readJsonToTable(path);
    const std::string info = core::jsonText(core::member(rule, "info"));
    if (info.empty()) return;
    auto* scroll = seekWidget<engine::ui::ScrollView>(panel, "rule_scroll");
    auto* text = seekWidget<engine::ui::Text>(scroll, "rule_text");
    text->setString(info);
    const double width = scroll->getContentSize().width;
    // A height of 0 fixes only the width: the text wraps and grows as tall as it needs. String and
    // width must both be set before the height is read. A text 300 high then gets a box of 350 in
    // a scroll area of 370.
    text->setTextAreaSize({width, 0});
    const double height = text->getContentSize().height;
    text->setContentSize({width, height + 50});
    text->setAnchorPoint({0, 0});
    text->setPosition({0, 0});
    scroll->setInnerContainerSize({width, height + 70});
    _ruleLoaded = true;
}

void LotteryLayer::onWaysBtnClick() {
    auto* panel = seekWidget<engine::Node>(_bg, "ways_panel");
    panel->setVisible(true);
    auto* scroll = seekWidget<engine::ui::ScrollView>(panel, "ways_scroll");
    // The rows are built anew at each click, so the old ones have to go first or they would pile
    // up.
    scroll->removeAllChildren();
    for (const core::Json& way : theConfigMgr->getApproachJson()) {
        auto row = _wayRow->clone();
        seekWidget<engine::ui::Text>(row.get(), "way_text")->setString(core::jsonText(core::member(way, "way")));
        seekWidget<engine::ui::Text>(row.get(), "detail_text")->setString(core::jsonText(core::member(way, "detail")));
        auto* go = seekWidget<engine::ui::Widget>(row.get(), "go_btn");
        go->setVisible(core::jsonTruthy(core::member(way, "showBtn")));
        // The listener keeps the number by value, so it does not depend on the JSON entry once the
        // loop has moved on.
        const int64_t id = core::jsonInt(core::member(way, "approachId"));
        go->addClickEventListener([id](core::Ref*) {
            if (const Approach* action = approach(id)) (*action)();
        });
        scroll->addChild(row);
    }
    engine::ui::alignGrid(scroll, theGameClientLibUtil->averageRows(_wayRow.get(), 1, 0, 1));
}

// Reached from the recharge button and from the "not enough wealth" box. If the registry gives no
// shop, nothing opens.
void LotteryLayer::onRechargeBtnClick() {
    if (auto shop = screenRegistry().create("NewShopLayer")) addChild(shop);
}

void LotteryLayer::onClose() {
    // A second click during the closing animation ends here. Both list jobs are cancelled before
    // that animation starts, so they do not move rows while the dialog leaves.
    if (isClosing()) return;
    unschedule(kRowsKey);
    unschedule(kTickerKey);
    theAudioMgr->stopMusic(AudioMgr::Sound::LOTTERY);
    closeOnce(_bg, false, [] { theHallEventMgr->removePopUpHandler("lottery"); });
}

}  // namespace hall
