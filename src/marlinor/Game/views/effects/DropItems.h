#pragma once
// Items thrown from a caught fish to a seat's cannon: one node per unit (at
// most ten of each item), by item id, spread 100 apart above the fish. When
// the last one lands the group runs its end hook and goes. An item map whose
// counts are all 0 throws nothing and runs the end hook on the next frame.
#include <cstdint>
#include <functional>
#include <map>

#include "core/Ref.h"
#include "engine/scene/Node.h"

namespace marlinor {

class DropItems : public engine::Node {
public:
    static constexpr const char* kItemLayout = "marlinor/game/ui/item/drop_item.csb";
    static constexpr int64_t kMaxPerItem = 10;
    static constexpr double kSpread = 100, kRaise = 70, kStagger = 0.1, kGrowTime = 0.2, kJumpTime = 0.75,
                            kJumpHeight = 40, kSpeed = 2000;

    static core::RefPtr<DropItems> create();

    void setEndPos(const engine::Vec2& point) { _endPos = point; }
    void dropItems(const std::map<int64_t, int64_t>& items);

    int64_t getGoalAmount() const { return _goalAmount; }
    int64_t getAchivedAmount() const { return _achivedAmount; }

    std::function<void()> _funcMoveEnd;

private:
    void onItemArrived(engine::Node* item);
    void finish();

    int64_t _goalAmount = 0;
    int64_t _achivedAmount = 0;
    engine::Vec2 _endPos;
};

}  // namespace marlinor
