#pragma once
// A consumable item's button: its count, a cool-down sweep over it and a
// turning glow while it can be used. It wraps a button of a layout whose
// children are "effect" (the glow), "count" (the count text) and "shadow"
// (the picture the sweep is made from).
#include <cstdint>
#include <functional>

#include "core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressTimer.h"

namespace engine::ui {
class Widget;
}

namespace marlinor {

class ActiveButton : public core::Ref {
public:
    static constexpr const char* kClickSound = "sunvaleSound/click.mp3";
    static constexpr int kSweepTag = 0xAC7;
    static constexpr int kGlowTag = 0xAC8;

    // The answer tells whether the click starts the cool-down.
    using Callback = std::function<bool()>;

    static core::RefPtr<ActiveButton> create(engine::ui::Widget* button);
    explicit ActiveButton(engine::ui::Widget* button);

    void addClickEventListener(Callback fn) { _callback = std::move(fn); }
    void setCDTime(double seconds) { _cdTime = seconds; }
    double getCDTime() const { return _cdTime; }
    // The sweep from remaining (all of the cool-down when not given) down to 0.
    void coolDown(double remaining = -1);
    void setCount(int64_t n);
    int64_t getCount() const { return _count; }
    void showBtnEffect(bool on);

    engine::ui::Widget* getMainNode() const { return _mainNode.get(); }
    engine::ProgressTimer* getProgress() const { return _progress.get(); }
    engine::Node* getEffect() const { return _effect; }

private:
    void onClick();

    core::RefPtr<engine::ui::Widget> _mainNode;
    core::RefPtr<engine::ProgressTimer> _progress;
    engine::Node* _effect = nullptr;
    engine::Node* _countText = nullptr;
    double _cdTime = 10;
    int64_t _count = 1;
    Callback _callback;
};

}  // namespace marlinor
