#pragma once
// A list handed to scripts by the runtime: size() and zero-based at(i).
#include <cstdint>
#include <vector>

#include "core/Ref.h"
#include "core/Value.h"

namespace runtime {

class RuntimeList : public core::Ref {
public:
    RuntimeList() = default;
    explicit RuntimeList(core::Args items) : items(std::move(items)) {}
    int64_t size() const { return static_cast<int64_t>(items.size()); }
    // Nil outside 0 .. size-1.
    const core::Value& at(int64_t i) const { return core::arg(items, i < 0 ? items.size() : static_cast<size_t>(i)); }

    core::Args items;
};

}  // namespace runtime
