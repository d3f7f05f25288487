#pragma once
// The far end of the runtime's connections. The runtime objects hand every
// request to it; it answers later by filling the objects' state and raising
// their events. Tests use a scripted one, the app an embedded local one.
#include "runtime/Request.h"

namespace runtime {

class Runtime;

class Backend {
public:
    virtual ~Backend() = default;
    // Called when a runtime is set up over this backend, and with nullptr when it goes.
    virtual void attach(Runtime* runtime) { (void)runtime; }
    virtual void request(const Request& request) = 0;
};

}  // namespace runtime
