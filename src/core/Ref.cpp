#include "core/Ref.h"

namespace core {

Ref::~Ref() {
    if (_alive) *_alive = false;
}

void Ref::release() {
    if (--_refs == 0) {
        if (_alive) *_alive = false;
        delete this;
    }
}

const std::shared_ptr<bool>& Ref::aliveFlag() {
    if (!_alive) _alive = std::make_shared<bool>(true);
    return _alive;
}

}  // namespace core
