#pragma once
// A seat's special-fish win badge: the amount and the fish's picture, shown
// for 1.6 s, then shrunk away.
#include <cstdint>
#include <string>

#include "core/Ref.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/scene/Node.h"

namespace marlinor {

class NodeEffectSpecial : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/effect/nodeEffectSpecial.csb";
    static constexpr const char* kPictureFolder = "marlinor/game/images/sunvale/effect/";
    static constexpr const char* kSound = "sunvaleSound/color_wheel.mp3";
    static constexpr double kShowTime = 1.6, kShrinkTime = 0.2;

    static core::RefPtr<NodeEffectSpecial> create(int viewId);
    explicit NodeEffectSpecial(int viewId);

    void showWithType(int64_t amount, const std::string& picture);

private:
    core::RefPtr<engine::Node> _root;
    core::RefPtr<engine::layout::ActionTimeline> _timeline;
};

}  // namespace marlinor
