#pragma once
// One hero of the gallery's list: its frame by stars, head, type, name,
// level, battle number and stars, the equipped mark and the equip button,
// whose tap the gallery turns into a request to wear this skin.
#include <cstdint>
#include <functional>

#include "engine/scene/Node.h"

namespace engine::ui {
class Widget;
}

namespace marlinor {

class NodeHeroItem : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/hero/nodeHeroItem.csb";
    static constexpr const char* kImages = "marlinor/game/images/sunvale/hero/";
    // Where the equip button rests out and in.
    static constexpr double kBtnOutX = -27, kBtnInX = 30, kBtnY = 50;

    static core::RefPtr<NodeHeroItem> create(int64_t skinId);
    explicit NodeHeroItem(int64_t skinId);

    int64_t getSkinId() const { return _skinId; }
    void setBattleNum(int64_t number);
    void setGray(bool gray);
    void setEquiped(bool equipped);
    bool isEquiped() const { return _equipped; }
    void showBtnEquip(bool out);
    bool isBtnEquipOut() const { return _btnOut; }
    void setSelect(bool selected);
    void setEventTouch(std::function<void()> fn) { _onTouch = std::move(fn); }
    void setEventEquip(std::function<void()> fn) { _onEquip = std::move(fn); }
    // The item's touch area; its content height is the list's row height.
    engine::Node* getPanel() const { return _panel; }

private:
    void build();

    int64_t _skinId;
    bool _equipped = false, _btnOut = false;
    std::function<void()> _onTouch, _onEquip;
    engine::Node* _panel = nullptr;
    engine::Node* _imgSelect = nullptr;
    engine::Node* _numBattle = nullptr;
    engine::ui::Widget* _btnEquip = nullptr;
};

}  // namespace marlinor
