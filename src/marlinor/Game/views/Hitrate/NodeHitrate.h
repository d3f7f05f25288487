#pragma once
// The hit-rate picker on the battle's button panel: a button that slides the
// list of levels in and out (the unlocked ones, the next four locked ones),
// the current rate, an unlock hint on the next level once the gems suffice,
// and the weapon button that shows the own hero's weapon and fires.
// Taps on levels reach the battle through its hooks: an unlocked level asks
// to become active, a locked one opens the unlock layer.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/Ref.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class ImageView;
class ScrollView;
class Widget;
}  // namespace engine::ui

namespace marlinor {

class NodeHitrate : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/hitrate/nodeHitrate.csb";
    static constexpr const char* kWeaponFolder = "marlinor/game/images/sunvale/weapon/";
    static constexpr double kSlideTime = 0.75;
    // How many locked levels the list shows above the highest unlocked one.
    static constexpr int kLockedShown = 4;
    // The room limit until the battle sets one.
    static constexpr int kDefaultLimit = 10;

    struct Hooks {
        std::function<void(int level)> unlock;  // a tap on an unlocked level
        std::function<void()> lock;             // a tap on a locked level
        std::function<void()> weapon;           // a tap on the weapon button
    };
    static core::RefPtr<NodeHitrate> create(Hooks hooks = {});
    explicit NodeHitrate(Hooks hooks);

    void setEventUnLock(std::function<void(int level)> fn) { _hooks.unlock = std::move(fn); }
    void setEventLock(std::function<void()> fn) { _hooks.lock = std::move(fn); }
    void setEventWeapon(std::function<void()> fn) { _hooks.weapon = std::move(fn); }
    const Hooks& hooks() const { return _hooks; }

    int getCurLevel() const { return _curLevel; }
    // Nothing when the level is current already; else shows its rate and marks its entry.
    void setCurLevel(int level);
    // The open flag: true while the list is slid out.
    bool getBeOut() const { return _beOut; }
    void setBeOut(bool out) { _beOut = out; }
    // Opens or closes the list (a slide under way is stopped first).
    void onBtnHitrate();
    void setWeapon(int64_t skinId);
    int64_t getWeapon() const { return _weapon; }
    void setLimitLevel(int level) { _limitLevel = level; }
    int getLimitLevel() const { return _limitLevel; }
    // Rebuilds the list for the new highest unlocked level; the hint is cleared.
    void setMaxLevel(int level);
    int getMaxLevel() const { return _maxLevel; }
    // Moves the unlock hint to the next level when the gems held pay for it
    // and the room allows it.
    void updateCanUnlockLevel(int64_t stones);
    // The level whose unlock hint shows (0: none).
    int getTipLevel() const { return _tipLevel; }

    // The list's entries, highest level first.
    struct Item {
        int level = 0;
        engine::Node* node = nullptr;
    };
    const std::vector<Item>& getItems() const { return _items; }
    engine::Node* getItem(int level) const;

private:
    void initUI();
    void onItemTap(int level);
    void markCurLevel();

    Hooks _hooks;
    int _curLevel = 0, _limitLevel = kDefaultLimit, _maxLevel = 0, _tipLevel = 0;
    bool _beOut = false;
    int64_t _weapon = 0;

    core::RefPtr<engine::Node> _root;
    core::RefPtr<engine::Node> _itemTemplate;
    engine::Node* _panelMove = nullptr;
    engine::ui::ScrollView* _scrollView = nullptr;
    engine::ui::Widget* _btnHitrate = nullptr;
    engine::Node* _btnTip = nullptr;
    engine::ui::ImageView* _imgWeapon = nullptr;
    engine::Node* _numCurRate = nullptr;
    engine::Vec2 _inPos, _outPos;  // the list slid in; slid out: up by its own height
    std::vector<Item> _items;
};

}  // namespace marlinor
