#pragma once
// The base of the lobby's pop-up queue node: a dimming colour layer holding a
// first-in-first-out list of deferred actions. Construction order: the
// colour, then initUI, initData and registerEvents with the creation
// arguments.
#include <deque>
#include <functional>
#include <optional>

#include "core/Ref.h"
#include "core/Value.h"
#include "engine/scene/Color.h"
#include "engine/scene/LayerColor.h"

namespace marlinor {

class QueueBase : public engine::LayerColor {
public:
    using Action = std::function<core::Value()>;
    static constexpr engine::Color4B kDefaultColor{0, 0, 0, 127};

    // T is built with its class colour, then the hooks run.
    template <class T, class... A>
    static core::RefPtr<T> create(const core::Args& args = {}, A&&... ctorArgs) {
        auto node = core::make<T>(std::forward<A>(ctorArgs)...);
        static_cast<QueueBase*>(node.get())->initQueue(args);
        return node;
    }

    explicit QueueBase(engine::Color4B classColor = kDefaultColor) : _classColor(classColor) {}

    void enterQueue(Action action) { _queue.push_back(std::move(action)); }
    // Nothing when empty; else removes the first action, then calls it and
    // gives back what it returns (the action sees the queue without itself).
    std::optional<core::Value> leaveQueue();
    size_t getSize() const { return _queue.size(); }
    std::deque<Action>& getData() { return _queue; }

protected:
    virtual void initUI(const core::Args& args) { (void)args; }
    // The base empties the queue.
    virtual void initData(const core::Args& args);
    virtual void registerEvents(const core::Args& args) { (void)args; }

private:
    void initQueue(const core::Args& args);

    engine::Color4B _classColor;
    std::deque<Action> _queue;
};

}  // namespace marlinor
