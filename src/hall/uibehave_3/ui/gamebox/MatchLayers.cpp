/*
 * Shows a match to its player in three stages: signing up, a prompt shortly before the start, and
 * a draggable count-down bubble. Each layer holds a counted reference to the room's daemon and
 * sends the player's choices back through it. Prompt and bubble take turns: closing the prompt
 * asks the daemon for the bubble, and a tap on the bubble puts up a new prompt and removes the
 * bubble. Both read their starting time from matchRemainSeconds and run on a one-second action on
 * their layout root.
 */
#include "hall/uibehave_3/ui/gamebox/MatchLayers.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/gamebox/MatchTexts.h"
#include "runtime/PlazaController.h"

namespace hall {

using engine::layout::seekWidget;
using engine::ui::Text;
using engine::ui::Widget;

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

// Once a second on node (its earlier actions stopped first).
void everySecond(engine::Node* node, std::function<void()> fn) {
    // Stops every action on the node, not just an earlier ticker, so the node should carry no
    // other action that must go on.
    node->stopAllActions();
    // The delay comes first, so fn runs for the first time one second after this call.
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(1), engine::CallFunc::create(std::move(fn)))));
}

}  // namespace

void registerMatchLayers() {
    auto& r = MatchRoomDaemon::layers();
    // The explicit RefPtr to Node gives the three makers the same return type.
    r.add("MatchInfoLayer", [](MatchRoomDaemon* d) { return core::RefPtr<engine::Node>(MatchInfoLayer::create(d)); });
    r.add("MatchPrepareLayer", [](MatchRoomDaemon* d) { return core::RefPtr<engine::Node>(MatchPrepareLayer::create(d)); });
    r.add("MatchTimerLayer", [](MatchRoomDaemon* d) { return core::RefPtr<engine::Node>(MatchTimerLayer::create(d)); });
}

// The result can be zero or negative once the start has passed, so callers test for <= 0 as well
// as for no value. Without an instance, a start that converts to 1000 and a server time that
// converts to 940 give 60.
std::optional<int64_t> matchRemainSeconds(MatchRoomDaemon& daemon) {
    if (auto* instance = daemon.getCurrentInstance()) return instance->GetMatchStageRemainSeconds();
    if (!daemon._roomInfo || !daemon._roomSession) return std::nullopt;
    auto seconds = [](int64_t t) { return core::Value(runtime::thePlazaController->formatTimeToString(t)).toInt(); };
    return seconds(daemon._roomInfo->GetValidTime()) - seconds(daemon._roomSession->GetServerTime());
}

// ---- info ----

core::RefPtr<MatchInfoLayer> MatchInfoLayer::create(MatchRoomDaemon* daemon) {
    return DialogBase::create<MatchInfoLayer>(std::nullopt, {core::Value(daemon)});
}

void MatchInfoLayer::onCreate(const core::Args& args) {
    _daemon = core::RefPtr<MatchRoomDaemon>(core::arg(args, 0).as<MatchRoomDaemon>());
    auto root = loadLayout(kLayout);
    _bg = seekWidget<engine::Node>(root.get(), "bg_img");
    seekWidget<Widget>(_bg, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    seekWidget<Text>(_bg, "title_text")->setString(_daemon ? _daemon->_matchName : std::string());
    _signBtn = seekWidget<engine::ui::Button>(_bg, "sign_btn");
    _signBtn->addClickEventListener([this](core::Ref*) {
        // Follows the picture on the button, not a fresh query, so a tap does what the player saw
        // even if the sign-up state has changed since.
        if (_signedShown) _daemon->quit();
        else _daemon->sign();
        onClose();
    });
    _rewardBtn = seekWidget<engine::ui::Button>(_bg, "reward_btn");
    _infoBtn = seekWidget<engine::ui::Button>(_bg, "match_info_btn");
    _rewardBtn->addClickEventListener([this](core::Ref*) { showTab(true); });
    _infoBtn->addClickEventListener([this](core::Ref*) { showTab(false); });
    _rewardList = seekWidget<engine::Node>(_bg, "reward_list");
    _detail = seekWidget<engine::Node>(_bg, "match_detail");
    if (!_daemon) return;
    showSignButton();
    // Needs _signedShown from showSignButton just above. A signed-up user can always quit here;
    // anyone else needs the daemon's leave to sign.
    _signBtn->setEnabled(_signedShown || _daemon->canSignMatch());
    showTab(true);
    buildRewards();
    seekWidget<Text>(_bg, "match_detail")->setString(_daemon->getMatchDetail());
}

// Reads the state again and sets flag and picture together, so that the two cannot differ when the
// button is tapped.
void MatchInfoLayer::showSignButton() {
    _signedShown = _daemon->isSignedMatch();
    _signBtn->loadTextureNormal(_signedShown ? "images/Match3/quit_match_btn.png" : "images/Match3/confirm_sign_btn.png");
}

void MatchInfoLayer::showTab(bool rewards) {
    // The tab on show is the disabled one.
    _rewardBtn->setEnabled(!rewards);
    _infoBtn->setEnabled(rewards);
    seekWidget<engine::ui::ImageView>(_rewardBtn, "btn_text")
        ->loadTexture(rewards ? "images/Match3/reward_text_1.png" : "images/Match3/reward_text_2.png");
    seekWidget<engine::ui::ImageView>(_infoBtn, "btn_text")
        ->loadTexture(rewards ? "images/Match3/match_info_text_2.png" : "images/Match3/match_info_text_1.png");
    _rewardList->setVisible(rewards);
    _detail->setVisible(!rewards);
}

// The first item of the layout's list serves as the model for the rows, and the first item of each
// row's inner list as the model for its rewards.
void MatchInfoLayer::buildRewards() {
    auto* list = seekWidget<engine::ui::ListView>(_bg, "reward_list");
    // The counted reference keeps the model alive when removeAllItems takes it out of the list.
    core::RefPtr<Widget> rowModel(list->getItem(0));
    list->removeAllItems();
    if (!rowModel) return;
    auto exists = [](const std::string& file) { return engine::theFileUtils().isFileExist(file); };
    for (const auto& line : match::parseRewardDetail(_daemon->getRewardDetail(), exists)) {
        auto row = rowModel->clone();
        seekWidget<Text>(row.get(), "number_text")->setString(line.rank);
        auto* items = seekWidget<engine::ui::ListView>(row.get(), "reward_item_list");
        core::RefPtr<Widget> itemModel(items->getItem(0));
        items->removeAllItems();
        for (const auto& reward : line.rewards) {
            auto item = itemModel->clone();
            // The text is written only when the item itself is a Text; the icon is looked up
            // inside it either way.
            if (auto* text = dynamic_cast<Text*>(item.get())) text->setString(reward.text);
            auto* icon = seekWidget<engine::ui::ImageView>(item.get(), "reward_img");
            // Set for each clone, since a clone starts with whatever visibility the model has.
            icon->setVisible(!reward.icon.empty());
            if (!reward.icon.empty()) icon->loadTexture(reward.icon);
            items->pushBackCustomItem(item);
        }
        list->pushBackCustomItem(row);
    }
}

void MatchInfoLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_bg);
    // Read once on entering and captured by value; without a daemon the handler compares against
    // room 0.
    const int64_t roomId = _daemon ? _daemon->roomId() : 0;
    // Every daemon sends the report: only this room's counts here.
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_MATCH_CAN_SIGN, this, [this, roomId](const core::Args& v) {
        if (core::arg(v, 1).toInt() == roomId) onCanSign(core::arg(v, 0).toBool());
    });
}

void MatchInfoLayer::onCanSign(bool can) {
    if (!_daemon) return;
    showSignButton();
    _signBtn->setEnabled(can);
    auto* session = _daemon->getRoomSession();
    auto* user = session ? session->GetMyself() : nullptr;
    auto* instance = user ? user->GetMatchInstance() : nullptr;
    // Any missing link from session to match instance means nothing is started. An instance
    // already in the matching stage starts the game at once, without another tap.
    if (instance && instance->GetMatchStage() == HallConstants::MATCH_STATUS_STAGE_MATCHING) _daemon->startApp();
}

void MatchInfoLayer::onClose() { closeOnce(_bg); }

// ---- start prompt ----

core::RefPtr<MatchPrepareLayer> MatchPrepareLayer::create(MatchRoomDaemon* daemon) {
    return DialogBase::create<MatchPrepareLayer>(std::nullopt, {core::Value(daemon)});
}

void MatchPrepareLayer::onCreate(const core::Args& args) {
    _daemon = core::RefPtr<MatchRoomDaemon>(core::arg(args, 0).as<MatchRoomDaemon>());
    auto root = loadLayout(kLayout);
    _root = root.get();
    _bg = seekWidget<engine::Node>(_root, "bg_img");
    seekWidget<Widget>(_bg, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    seekWidget<Widget>(_bg, "wait_moment_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    seekWidget<Widget>(_bg, "just_join_btn")->addClickEventListener([this](core::Ref*) { onJustJoin(); });
    seekWidget<Text>(_bg, "match_name")->setString(_daemon ? _daemon->_matchName : std::string());
    _time = seekWidget<Text>(_bg, "time");
    _time->setString("");
    // Read once; from here tick counts down by itself without asking the daemon again.
    if (_daemon) _remain = matchRemainSeconds(*_daemon);
    everySecond(_root, [this] { tick(); });
}

void MatchPrepareLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_bg);
}

// The check comes before the decrement: starting from 3, the ticks show 2, 1 and 0, and the fourth
// closes the prompt. An unknown time closes it on the first tick.
void MatchPrepareLayer::tick() {
    if (!_remain || *_remain <= 0) {
        // Ends the ticker first, so no further tick arrives while the dialog is closing.
        _root->stopAllActions();
        onClose();
        return;
    }
    --*_remain;
    _time->setString(std::to_string(*_remain));
}

void MatchPrepareLayer::onJustJoin() {
    // One confirmation and one start: a second tap while the game starts would start it twice.
    if (_joining || !_daemon) return;
    // Never reset, so this prompt can start the game only once; joining does not close the prompt
    // itself.
    _joining = true;
    theAudioMgr->playClick();
    if (auto* session = _daemon->getRoomSession()) session->SendConfirmEntryMatch();
    _daemon->startApp();
}

void MatchPrepareLayer::onClose() {
    // Must come before addMatchTimer: a second close while the first is under way would otherwise
    // ask for another bubble.
    if (isClosing()) return;
    // Every close leaves the bubble as the way back to the prompt.
    if (_daemon) _daemon->addMatchTimer();
    closeOnce(_bg);
}

// ---- count-down bubble ----

core::RefPtr<MatchTimerLayer> MatchTimerLayer::create(MatchRoomDaemon* daemon) {
    auto layer = core::make<MatchTimerLayer>();
    layer->_daemon = core::RefPtr<MatchRoomDaemon>(daemon);
    // build reads _daemon for the remaining time, so the daemon has to be set first.
    layer->build();
    return layer;
}

void MatchTimerLayer::build() {
    auto root = engine::layout::LayoutLoader::createNode(kLayout);
    // Without a layout the layer stays empty: no listener and no ticker are set up.
    if (!root) return;
    addChild(root);
    _root = root.get();
    _panel = seekWidget<Widget>(_root, "timer_bg");
    _timer = seekWidget<Text>(_root, "timer");
    // The layer takes the panel's size because the touch test and the snap to the edge both
    // measure the layer, not the panel.
    setContentSize(_panel->getContentSize());
    setIgnoreAnchorPointForPosition(true);
    if (_daemon) _remain = matchRemainSeconds(*_daemon);
    show();
    // Starts at the left edge, halfway up the visible area.
    setPosition({0, director()->getVisibleSize().height / 2});
    setVisible(true);

    auto* panel = static_cast<Widget*>(_panel);
    // The panel lets the touch through so that the layer's own listener sees it too: the panel
    // reports the tap, the layer does the dragging.
    panel->setSwallowTouches(false);
    panel->addClickEventListener([this](core::Ref*) { onTap(); });
    _touch = engine::EventListenerTouchOneByOne::create();
    _touch->setSwallowTouches(true);
    _touch->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
        // Declining a touch outside the bubble leaves it to whatever lies beneath.
        if (!getWorldBoundingBox().containsPoint(t->getLocation())) return false;
        // A fast drag can leave the panel behind, so its click (which clears the
        // mark) never comes: every new touch starts unmoved.
        _moved = false;
        return true;
    };
    _touch->onTouchMoved = [this](engine::Touch* t, engine::Event*) {
        setPosition(getPosition() + t->getDelta());
        // Any movement, however small, makes this touch a drag, and onTap then ignores its click.
        _moved = true;
    };
    _touch->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
        setPosition(match::snapToEdge(t->getLocation(), director()->getVisibleSize(), getContentSize()));
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touch, this);
    everySecond(_root, [this] { tick(); });
}

void MatchTimerLayer::onEnter() { engine::Layer::onEnter(); }

// An unknown time is passed on as -1.
void MatchTimerLayer::show() { _timer->setString(match::timerText(_remain.value_or(-1))); }

// Asks the daemon anew each second, so the bubble follows changes in the server's time or the
// instance. The check looks at the value from the tick before: a 0 stays on show for one more
// second, and then the bubble goes.
void MatchTimerLayer::tick() {
    if (!_remain || *_remain <= 0) {
        _root->stopAllActions();
        // This may release the last reference to the layer, so nothing of it may be used
        // afterwards.
        removeFromParent();
        return;
    }
    _remain = _daemon ? matchRemainSeconds(*_daemon) : std::nullopt;
    show();
}

void MatchTimerLayer::onTap() {
    const bool moved = _moved;
    // Cleared on every click, so a drag spoils only its own click and the next tap opens the
    // prompt.
    _moved = false;
    if (moved || !_daemon) return;
    if (auto* scene = director()->getRunningScene()) scene->addChild(MatchPrepareLayer::create(_daemon.get()));
    // Keeps the layer alive until this function returns, even if the scene held the last
    // reference.
    core::RefPtr<MatchTimerLayer> self(this);
    removeFromParent();
}

}  // namespace hall
