#pragma once
// The answer to a request, bound to the screen that asked: it is called while
// the asker is alive and has not left the scene since it asked; once the
// asker leaves (its exit observer) the call and what it captured are let go,
// so a screen may capture [this] and a late answer never reaches a closed one.
// The other screens still hear the request's hub event; only the asker gets
// this call.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "core/Ref.h"
#include "core/Value.h"
#include "engine/scene/Node.h"

namespace hall {

template <class... A>
std::function<void(A...)> askerReply(engine::Node* asker, std::type_identity_t<std::function<void(A...)>> call) {
    if (!asker || !call) return {};
    struct Bound {
        core::WeakRef<engine::Node> node;
        std::function<void(A...)> call;
        ~Bound() {
            if (auto n = node.lock()) n->removeExitObserver(this);
        }
    };
    auto bound = std::make_shared<Bound>();
    bound->node = asker;
    bound->call = std::move(call);
    asker->addExitObserver(bound.get(), [weak = std::weak_ptr<Bound>(bound)] {
        if (auto b = weak.lock()) b->call = nullptr;
    });
    return [bound](A... args) {
        auto held = bound->node.lock();  // the asker stays while its answer runs
        if (!held || !bound->call) return;
        auto call = bound->call;  // the call may close the asker, which lets go of bound->call
        call(args...);
    };
}

// A plaza answer whose first value is its result code (failed when it has
// none), for the asker.
inline std::function<void(const core::Args&)> askerCode(engine::Node* asker, int64_t failed,
                                                        std::function<void(int64_t)> answered) {
    if (!answered) return {};
    return askerReply<const core::Args&>(
        asker, [failed, answered = std::move(answered)](const core::Args& v) { answered(core::arg(v, 0).toInt(failed)); });
}

// One answer for two askers: a dialog and the screen that opened it, the
// dialog first; either may be empty.
template <class... A>
std::function<void(A...)> bothAskers(std::type_identity_t<std::function<void(A...)>> first,
                                     std::type_identity_t<std::function<void(A...)>> second) {
    if (!first) return second;
    if (!second) return first;
    return [first = std::move(first), second = std::move(second)](A... args) {
        first(args...);
        second(args...);
    };
}

}  // namespace hall
