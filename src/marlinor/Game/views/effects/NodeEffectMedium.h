#pragma once
// A seat's medium win badge: the amount with the fish's icon (or the plain
// wealth animation), shown for 3 s; a new win restarts it.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Ref.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/scene/Node.h"

namespace marlinor {

class NodeEffectMedium : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/effect/nodeEffectMedium.csb";
    static constexpr const char* kIconFolder = "marlinor/game/images/sunvale/effect/monsterIcon/";
    static constexpr const char* kSound = "sunvaleSound/color_wheel.mp3";
    static constexpr double kShowTime = 3;

    static core::RefPtr<NodeEffectMedium> create(int viewId);
    explicit NodeEffectMedium(int viewId);

    void showWithType(int64_t amount, const std::optional<std::string>& picture = std::nullopt);

private:
    core::RefPtr<engine::Node> _root;
    core::RefPtr<engine::layout::ActionTimeline> _timeline;
};

}  // namespace marlinor
