#pragma once
// The room's bonus-pool amount as a row of digit wheels rolling to a new
// amount, like a slot-machine counter. The lobby's room carousel and the
// battle scene both place one; each rebuilds it for the amount's digit count
// (initializeNode) before setting the amount (setBonusPoolsGold).
//
// At least eight wheels are shown; for more digits the row is scaled and
// shifted so that it keeps the width of eight slots. Wheel 1 is the units.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Ref.h"
#include "engine/scene/Color.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class ListView;
class Widget;
}  // namespace engine::ui

namespace marlinor {

class NodeRollingNum;

class NodeBonusPool : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/hall/ui/bounspool/NodeBonusPools.csb";
    static constexpr int kMinDigits = 8;
    static constexpr double kStartStep = 0.1;  // place i starts its roll i tenths of a second after the call
    static constexpr engine::Color3B kLight{255, 255, 255};
    static constexpr engine::Color3B kDark{188, 188, 188};

    // Both callers pass 0: eight wheels showing 0.
    static core::RefPtr<NodeBonusPool> create(std::optional<int> digits = 0);

    // Rebuilds the wheels for an amount of that many digits, showing the
    // amount held now (its lowest places when it has more digits).
    void initializeNode(std::optional<int> digits = std::nullopt);
    void setBonusPoolsGold(int64_t amount);
    int64_t getBonusPoolsGold() const { return _amount; }
    void setColorLight(bool light);
    // Taps on mainPanel on or off (the battle turns them on and attaches its own tap).
    void setMainPanelTouched(bool flag);
    void hidePanelBg();

    engine::ui::Widget* getMainPanel() const { return _mainPanel; }
    engine::ui::Widget* getPanelBg() const { return _panelBg; }
    engine::ui::ListView* getListView() const { return _listView; }
    int getDigitCount() const { return _digitCount; }
    // By place: [0] is the units.
    const std::vector<NodeRollingNum*>& getWheels() const { return _wheels; }

private:
    void initWithDigits(std::optional<int> digits);

    core::RefPtr<engine::Node> _root;
    engine::ui::ListView* _listView = nullptr;
    engine::ui::Widget* _mainPanel = nullptr;
    engine::ui::Widget* _panelBg = nullptr;
    double _listHomeX = 0;
    double _itemWidth = 0;
    int64_t _amount = 0;
    int _digitCount = kMinDigits;
    bool _light = true;
    std::vector<NodeRollingNum*> _wheels;
};

}  // namespace marlinor
