#pragma once
// What the plaza tells about a category node of the game tree.
#include <cstdint>
#include <string>

#include "core/Ref.h"
#include "runtime/RuntimeDefines.h"

namespace runtime {

class CategoryInfo : public core::Ref {
public:
    int GetType() const { return type; }
    int64_t GetId() const { return id; }
    const std::string& GetName() const { return name; }

    int type = CATEGORY_TYPE_NORMAL;
    int64_t id = 0;
    std::string name;
};

}  // namespace runtime
