#pragma once
// What every runtime object shares with its runtime: the path to the backend.
// Objects may outlive the runtime (a script keeps a handle); once the runtime
// is gone their requests are logged and dropped.
#include <memory>
#include <string>

#include "core/Value.h"
#include "runtime/Backend.h"

namespace runtime {

class RuntimeLink {
public:
    explicit RuntimeLink(Backend* backend) : _backend(backend) {}
    void detach() { _backend = nullptr; }
    void send(core::Ref* source, std::string name, core::Args args = {}) const;

private:
    Backend* _backend;
};

using LinkPtr = std::shared_ptr<RuntimeLink>;

}  // namespace runtime
