/*
 * Passes requests to the backend while one is attached, adding a weak reference to the sender.
 */
#include "runtime/RuntimeLink.h"

#include "core/Log.h"

namespace runtime {

void RuntimeLink::send(core::Ref* source, std::string name, core::Args args) const {
    if (!_backend) {
        GC_WARN("runtime request {} after the runtime was shut down: dropped", name);
        return;
    }
    _backend->request(Request{std::move(name), std::move(args), core::WeakRef<core::Ref>(source)});
}

}  // namespace runtime
