/*
 * Builds one side's rune buttons and links them to the game client, the app events and the shop.
 * createButtons() fills _buttons, which the lock states, the event handlers and the battle's calls
 * then look up by rune id. A cool-down rune sends its use straight to the client, a counted one
 * goes through useOrBuy() and a switch through onToggle(). Automatic fire and skill change here at
 * once, while lock-on waits for onLockStatus() and double cannon for setDouble(). The client is
 * held weakly, so each send first checks that it still exists.
 */
#include "marlinor/Game/views/SkillRunes/PanelRune.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/storage/UserDefault.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/core/MallPurchase.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LayerMsgBoxWithCheckBox.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/models/GameCore.h"
#include "marlinor/Game/views/SkillRunes/CDButton.h"
#include "marlinor/Game/views/SkillRunes/CDCountButton.h"
#include "marlinor/Game/views/SkillRunes/RuneConfig.h"
#include "marlinor/Game/views/SkillRunes/ToggleButton.h"
#include "runtime/Myself.h"

namespace marlinor {

namespace {

using Skill = CannonSkinConfig::SkinSkillId;

bool owns(int64_t skillId) {
    const auto skills = GameClient::getMySkillsInfo();
    auto it = skills.find(skillId);
    return it != skills.end() && it->second;
}

bool isCoolDownKind(const RuneConfig::Rune& rune) {
    return rune.runeType == RuneConfig::TYPE_CD || rune.runeType == RuneConfig::TYPE_CD_COUNT;
}

}  // namespace

core::RefPtr<PanelRune> PanelRune::create(const std::string& side, GameClient* client) {
    return core::make<PanelRune>(side, client ? client : GameCore::getInstance()->getGameClient());
}

PanelRune::PanelRune(std::string side, GameClient* client) : _side(std::move(side)), _client(client) {
    _root = engine::layout::LayoutLoader::createNode(kLayoutPrefix + _side + ".csb");
    addChild(_root);
    // The order matters: the lock states and the checks for multi-shot and auto-lock below look
    // the buttons up in _buttons, so they have to exist first, and building them needs _root for
    // the placeholders.
    createButtons();
    initLockStates();

    GameEvents::addEvent(GameEvents::RecvRecharge.id, this, [this](engine::Node*, engine::EventCustom* e) {
        onRecvRecharge(core::jsonInt(core::member(e->getUserData().json(), "RechargeId")));
    });
    // Automatic skill and multi-shot sit on different sides, so the setting travels as an app
    // event: setAutoUseSkill() raises it and the panel holding multi-shot takes it. A value that
    // is not a boolean turns auto-use off.
    if (getCDButton(Skill::MultiShot)) {
        GameEvents::addEvent(GameEvents::SetAutoUseSkill.id, this, [this](engine::Node*, engine::EventCustom* e) {
            const core::Json& on = core::member(e->getUserData().json(), "isAutoUseSkill");
            if (auto* multiShot = getCDButton(Skill::MultiShot)) multiShot->setAuto(on.is_boolean() && on.get<bool>());
        });
    }
    if (client && getToggleButton(Skill::AutoLock)) {
        // The client keeps one handler per event: only the panel with the
        // lock-on switch takes the status (the scene has its own event).
        client->registerGameEventHandler(
            GameClient::EVENT_LOCK_STATUS,
            [this](const core::Args& args) { onLockStatus(core::arg(args, 0).truthy(), core::arg(args, 1).toInt()); },
            this);
    }
}

PanelRune::~PanelRune() = default;

void PanelRune::createButtons() {
    for (const auto& [id, rune] : RuneConfig::getSide(_side)) {
        const int64_t runeId = id;
        core::RefPtr<BtnRuneBase> button;
        if (rune->runeType == RuneConfig::TYPE_CD) {
            auto cd = CDButton::create(runeId, BtnRuneBase::TYPE_CD);
            // The callback holds a weak client and the id, not the panel; a tap after the client
            // is gone sends nothing.
            core::WeakRef<GameClient> client = _client;
            cd->addQuickClickCallback([client, runeId] {
                if (auto c = client.lock()) c->sendUseRune(static_cast<uint32_t>(runeId));
            });
            button = cd;
        } else if (rune->runeType == RuneConfig::TYPE_CD_COUNT) {
            auto counted = CDCountButton::create(runeId, BtnRuneBase::TYPE_CD_COUNT);
            counted->addQuickClickCallback([this, runeId] { useOrBuy(runeId); });
            button = counted;
        } else {
            auto toggle = ToggleButton::create(runeId, BtnRuneBase::TYPE_TOGGLE, _client.lock().get());
            toggle->addQuickClickCallback([this, runeId](int status) { onToggle(runeId, status); });
            button = toggle;
        }
        // The button takes its placeholder's place and name.
        button->setName(kPlaceholderPrefix + std::to_string(runeId));
        Utility::replaceNodeByName(_root.get(), kPlaceholderPrefix + std::to_string(runeId), 0,
                                   [&] { return core::RefPtr<engine::Node>(button); });
        _buttons[runeId] = button;
        // CDCountButton derives from CDButton, so counted runes take this branch too. The length
        // is set first because coolDown() divides the remaining time by it; with nothing remaining
        // the button becomes ready at once.
        if (auto* cd = dynamic_cast<CDButton*>(button.get())) {
            cd->setCDTime(rune->cdTime);
            cd->coolDown(RuneConfig::remainingCoolDown(runeId));
        }
    }
}

void PanelRune::initLockStates() {
    for (const auto& [id, button] : _buttons) {
        auto* toggle = dynamic_cast<ToggleButton*>(button.get());
        if (!toggle) continue;
        const bool owned = owns(id);
        if (id != Skill::AutoLock) {
            toggle->setLock(!owned);
            continue;
        }
        // The trial matters only to a player who does not own auto-lock. With 600 s left the
        // switch is unlocked and counts down from 600; with 0 it is locked and shows no time.
        const int64_t trial = owned ? 0 : Utility::getItemExpiredTime(kAutoLockTrialItem).first;
        toggle->setLock(!owned && trial <= 0);
        toggle->setRemainTimeShown(trial > 0);
        if (trial > 0) {
            toggle->setRemainTime(static_cast<double>(trial));
            toggle->startRemainTimeCountDown(static_cast<double>(trial));
        }
    }
}

// ---- the battle's calls ----

void PanelRune::setAutoFire(bool on) {
    _autoFire = on;
    if (auto* toggle = getToggleButton(Skill::AutoFire)) toggle->setOn(on);
    GameEvents::triggerEventSetAutoFire(on);
}

bool PanelRune::isAutoFire() const { return _autoFire; }

void PanelRune::setAutoUseSkill(bool on) {
    _autoUseSkill = on;
    if (auto* toggle = getToggleButton(Skill::AutoSkill)) toggle->setOn(on);
    GameEvents::triggerEventSetAutoUseSkill(on);
}

bool PanelRune::isAutoUseSkill() const { return _autoUseSkill; }

void PanelRune::setDouble(bool on) {
    _double = on;
    if (auto* toggle = getToggleButton(Skill::DoubleCannon)) toggle->setOn(on);
}

bool PanelRune::isDouble() const { return _double; }

void PanelRune::resetCDTime() {
    ++_cdResets;
    for (const auto& [id, button] : _buttons) {
        auto* cd = dynamic_cast<CDButton*>(button.get());
        const RuneConfig::Rune* rune = RuneConfig::getRune(id);
        if (!cd || !rune || !isCoolDownKind(*rune)) continue;
        cd->setCDTime(rune->cdTime);
        // coolDown() stops a sweep still running, so a call in the middle of one restarts it from
        // the stored use time.
        cd->coolDown(RuneConfig::remainingCoolDown(id));
    }
}

// The count of a rune without a counted button here goes to _counts: after setItemCount(id, 5) for
// such a rune getItemCount(id) is empty and getCount(id) gives 5.
void PanelRune::setItemCount(int64_t runeId, int64_t count) {
    if (auto* counted = getCDCountButton(runeId))
        counted->setCount(count);
    else
        _counts[runeId] = count;
}

std::optional<int64_t> PanelRune::getItemCount(int64_t runeId) const {
    if (auto* counted = getCDCountButton(runeId)) return counted->getCount();
    return std::nullopt;
}

int64_t PanelRune::getCount(int64_t runeId) const {
    if (auto held = getItemCount(runeId)) return *held;
    auto it = _counts.find(runeId);
    return it == _counts.end() ? 0 : it->second;
}

BtnRuneBase* PanelRune::getBtnRune(int64_t runeId) const {
    auto it = _buttons.find(runeId);
    return it == _buttons.end() ? nullptr : it->second.get();
}

CDButton* PanelRune::getCDButton(int64_t runeId) const { return dynamic_cast<CDButton*>(getBtnRune(runeId)); }

CDCountButton* PanelRune::getCDCountButton(int64_t runeId) const {
    return dynamic_cast<CDCountButton*>(getBtnRune(runeId));
}

ToggleButton* PanelRune::getToggleButton(int64_t runeId) const {
    return dynamic_cast<ToggleButton*>(getBtnRune(runeId));
}

// ---- switches ----

void PanelRune::onToggle(int64_t runeId, int status) {
    // A tap on a locked switch changes no setting; it offers the rune's discount package, or does
    // nothing when that id is 0.
    if (status == ToggleButton::STATUS_LOCK) {
        const RuneConfig::Rune* rune = RuneConfig::getRune(runeId);
        if (rune && rune->DiscountPackageId != 0) GameEvents::triggerEventOpenDiscountPkgLayer(rune->DiscountPackageId);
        return;
    }
    const bool on = status == ToggleButton::STATUS_ON;
    auto client = _client.lock();
    switch (runeId) {
        case Skill::AutoFire:
            setAutoFire(on);
            break;
        case Skill::AutoSkill:
            setAutoUseSkill(on);
            break;
        // Lock-on and double cannon follow the server's answer.
        case Skill::AutoLock:
            if (client) client->sendLockStatus(on);
            break;
        case Skill::DoubleCannon:
            if (client) client->sendSetDouble(on);
            break;
        default:
            break;
    }
}

// An owner's switch is unlocked and shows no time. For a player without the skill, on with 120 s
// left unlocks it and counts down from 120, off with 120 s left stops the countdown but keeps the
// time on show, and 0 s locks it. The status is stored before the lookup, so autoLockOn() and
// autoLockSeconds() follow the server even on a panel without the switch.
void PanelRune::onLockStatus(bool on, int64_t seconds) {
    _autoLock = on;
    _autoLockSeconds = seconds;
    ToggleButton* toggle = getToggleButton(Skill::AutoLock);
    if (!toggle) return;
    const bool owned = owns(Skill::AutoLock);
    const bool locked = !owned && seconds <= 0;
    toggle->setLock(locked);
    const bool trial = seconds > 0 && !owned;
    if (!locked) {
        toggle->setOn(on);
        toggle->setRemainTime(static_cast<double>(seconds));
        toggle->setRemainTimeShown(trial);
    }
    if (on && trial)
        toggle->startRemainTimeCountDown(static_cast<double>(seconds));
    else
        toggle->stopRemainTimeCountDown();
}

void PanelRune::onRecvRecharge(int64_t rechargeId) {
    // Runes without a discount package carry 0, so an id of 0 would match and unlock their
    // switches.
    if (rechargeId == 0) return;
    for (const auto& [id, button] : _buttons) {
        auto* toggle = dynamic_cast<ToggleButton*>(button.get());
        const RuneConfig::Rune* rune = RuneConfig::getRune(id);
        if (toggle && rune && rune->DiscountPackageId == rechargeId) toggle->setLock(false);
    }
}

// ---- counted runes ----

void PanelRune::postUse(int64_t runeId) {
    if (runeId == Skill::Frozen)
        GameEvents::triggerEventUseRuneFrozen();
    else if (runeId == Skill::Summon)
        GameEvents::triggerEventUseRuneSummon();
}

void PanelRune::useOrBuy(int64_t runeId) {
    auto* counted = getCDCountButton(runeId);
    const RuneConfig::Rune* rune = RuneConfig::getRune(runeId);
    if (!counted || !rune) return;
    // Using a held rune only raises its event; the new count arrives later through setItemCount().
    if (counted->getCount() > 0) {
        postUse(runeId);
        GameSoundMgr::playEffect(BtnRuneBase::kClickSound);
        return;
    }
    // The choice not to be asked again is kept per user and rune. Once it is ticked, a tap at
    // count 0 buys without the box.
    const int64_t userId = runtime::theMyself->GetId();
    const std::string key = RuneConfig::notTipKey(userId, runeId);
    if (engine::UserDefault::getInstance()->getBoolForKey(key, false)) {
        buy(runeId);
        return;
    }
    // The box may outlive the panel, so its confirm handler holds a weak reference and buys
    // nothing once the panel is gone.
    core::WeakRef<PanelRune> self(this);
    LayerMsgBoxWithCheckBox::showMsgBoxWithCheckBox(
        fmt::format(kBuyQuestion, rune->price, rune->chineseName), kBuyCheckText,
        [key](engine::ui::CheckBox*, engine::ui::CheckBox::EventType type) {
            // Stored at each change, whatever the player answers afterwards.
            engine::UserDefault::getInstance()->setBoolForKey(key, type == engine::ui::CheckBox::EventType::SELECTED);
        },
        [self, runeId] {
            if (auto panel = self.lock()) panel->buy(runeId);
        });
}

void PanelRune::buy(int64_t runeId) {
    const RuneConfig::Rune* rune = RuneConfig::getRune(runeId);
    // _buying stays set from the request until onBuyMallResult(), so a quick second tap or a
    // confirm from another box does not pay twice.
    if (!rune || _buying) return;
    _buying = true;
    hall::buyMallItem(rune->pkgId, 1, 0, hall::askerReply<int64_t>(this, [this, runeId](int64_t result) {
                          onBuyMallResult(static_cast<int>(result), runeId);
                      }));
}

void PanelRune::onBuyMallResult(int result, int64_t runeId) {
    // Cleared before anything else and whatever the result, so a failed purchase does not block
    // the next one.
    _buying = false;
    const RuneConfig::Rune* rune = RuneConfig::getRune(runeId);
    if (!rune) return;
    core::WeakRef<PanelRune> self(this);
    Utility::excuteMallBuyResult(result, rune->price, [self, runeId] {
        auto panel = self.lock();
        if (!panel) return;
        // The bought piece is added here: 0 becomes 1, the count replaces the price badge, and a
        // tap before the delayed use would use the rune instead of buying again.
        if (auto* counted = panel->getCDCountButton(runeId)) counted->setCount(counted->getCount() + 1);
        // The bought rune is used at once.
        panel->scheduleOnce([runeId](double) { postUse(runeId); }, kUseAfterBuyDelay,
                            "PanelRune.useBought" + std::to_string(runeId));
    });
}

}  // namespace marlinor
