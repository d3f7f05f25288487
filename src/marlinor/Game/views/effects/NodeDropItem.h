#pragma once
// A seat's display of a won item: its picture and count, shown for 3 s; a
// new item within that time restarts the display.
#include <cstdint>

#include "core/Ref.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/scene/Node.h"

namespace marlinor {

class NodeDropItem : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/effect/nodeDropItem.csb";
    static constexpr const char* kSound = "sunvaleSound/color_wheel.mp3";
    static constexpr double kShowTime = 3;
    static constexpr int kRestFrame = 45;

    static core::RefPtr<NodeDropItem> create(int seat);
    explicit NodeDropItem(int seat);

    void showDropItem(int64_t count, int64_t itemId);

private:
    core::RefPtr<engine::Node> _root;
    core::RefPtr<engine::layout::ActionTimeline> _timeline;
};

}  // namespace marlinor
