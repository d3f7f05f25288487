#include "core/Ref.h"

namespace core {

// Weak handles see the object gone before any of its destructors runs.
void Ref::destroySelf() {
    if (_alive) *_alive = false;
    delete this;
}

const std::shared_ptr<bool>& Ref::aliveFlag() {
    if (!_alive) _alive = std::make_shared<bool>(true);
    return _alive;
}

}  // namespace core
