#pragma once
// One tab of the lobby's activity centre: its button (labelled with the
// activity's name, letting touches through so the list scrolls), and the red
// dot or the count badge that the activity's status request reports.
#include <cstdint>

#include "core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace marlinor {

class NodeActiveBtn : public engine::ui::Widget {
public:
    static constexpr const char* kLayout = "marlinor/hall/ui/nodeActiveBtn.csb";

    static core::RefPtr<NodeActiveBtn> create(int64_t activityId);

    // kind 0: the red dot while count > 0; any other kind: the badge with the count.
    void onStatus(int64_t kind, int64_t count);

    engine::ui::Button* button() const { return _btn; }
    int64_t activityId() const { return _activityId; }

    void onEnter() override;
    void onExit() override;

private:
    void init(int64_t activityId);

    int64_t _activityId = 0;
    engine::ui::Button* _btn = nullptr;
    engine::Node* _redDot = nullptr;
    engine::Node* _tip = nullptr;
};

}  // namespace marlinor
