#pragma once
// One of the two groups of skill-rune buttons beside the player's cannon.
// "Left" holds the switches automatic fire, automatic skill and automatic
// lock-on; "Right" holds multi-shot, summon, frozen and the double-cannon
// switch. The panel builds its buttons from the rune table in place of its
// layout's "btnRune_<id>" placeholders, locks the switches the player does
// not own, turns taps into game messages and app events, follows the
// server's lock-on status and the auto-lock trial, buys a counted rune the
// player has none of, and unlocks a switch when its discount pack is paid.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/scene/Node.h"
#include "marlinor/Game/models/GameClient.h"

namespace marlinor {

class BtnRuneBase;
class CDButton;
class CDCountButton;
class ToggleButton;

class PanelRune : public engine::Node {
public:
    static constexpr const char* kLayoutPrefix = "marlinor/game/ui/sunvale/skillrunes/panelRune";
    static constexpr const char* kPlaceholderPrefix = "btnRune_";
    // The item whose time left runs the automatic lock-on trial.
    static constexpr int64_t kAutoLockTrialItem = 41662;
    // A bought rune is used this long after the purchase succeeds.
    static constexpr double kUseAfterBuyDelay = 0.3;
    static constexpr const char* kBuyQuestion = "是否花费{}V币使用{}？";  // price, name
    static constexpr const char* kBuyCheckText = "下次不再提示";

    static core::RefPtr<PanelRune> create(const std::string& side, GameClient* client = nullptr);
    PanelRune(std::string side, GameClient* client);
    ~PanelRune() override;

    // Automatic fire: the switch's on state (when held), then "SetAutoFire".
    void setAutoFire(bool on);
    bool isAutoFire() const;
    // Automatic skill: the switch's on state (when held), then "Nerit_SetAutoUseSkill".
    void setAutoUseSkill(bool on);
    bool isAutoUseSkill() const;
    // The double-cannon switch's on state, as the server reports it.
    void setDouble(bool on);
    bool isDouble() const;
    // Restores the cool-down of every cool-down rune the panel holds from its
    // stored last use and the table's current cdTime.
    void resetCDTime();
    int cdResets() const { return _cdResets; }
    // setCount on the rune's button when the panel holds it.
    void setItemCount(int64_t runeId, int64_t count);
    // The rune button's count; nothing when the panel does not hold a counted rune of that id.
    std::optional<int64_t> getItemCount(int64_t runeId) const;
    // As getItemCount; a rune the panel does not hold reads the last count
    // given for it, 0 when none was.
    int64_t getCount(int64_t runeId) const;

    // The panel's buttons by rune id, for the battle (null when not held or of another kind).
    BtnRuneBase* getBtnRune(int64_t runeId) const;
    CDButton* getCDButton(int64_t runeId) const;
    CDCountButton* getCDCountButton(int64_t runeId) const;
    ToggleButton* getToggleButton(int64_t runeId) const;
    const std::map<int64_t, core::RefPtr<BtnRuneBase>>& getButtons() const { return _buttons; }

    const std::string& side() const { return _side; }
    // The last auto-lock status the server sent: on, and the trial seconds left.
    bool autoLockOn() const { return _autoLock; }
    int64_t autoLockSeconds() const { return _autoLockSeconds; }

private:
    void createButtons();
    void initLockStates();
    void onToggle(int64_t runeId, int status);
    void useOrBuy(int64_t runeId);
    void buy(int64_t runeId);
    void onBuyMallResult(int result, int64_t runeId);
    void onLockStatus(bool on, int64_t seconds);
    void onRecvRecharge(int64_t rechargeId);
    static void postUse(int64_t runeId);

    std::string _side;
    core::WeakRef<GameClient> _client;
    core::RefPtr<engine::Node> _root;
    std::map<int64_t, core::RefPtr<BtnRuneBase>> _buttons;
    bool _buying = false;  // one purchase at a time: another tap buys nothing until its answer
    bool _autoFire = false;
    bool _autoUseSkill = false;
    bool _double = false;
    int _cdResets = 0;
    bool _autoLock = false;
    int64_t _autoLockSeconds = 0;
    std::map<int64_t, int64_t> _counts;  // counts given for runes the panel does not hold
};

}  // namespace marlinor
