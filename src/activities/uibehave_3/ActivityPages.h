#pragma once
// The pages of the activity centre, one kind per page type. The kinds are a
// fixed table; a type without a kind makes no page.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/scene/Node.h"

namespace hall::activity {

// The page of that type made from its entry; null when no kind has the type.
core::RefPtr<engine::Node> createPage(int64_t type, const core::Json& entry);
bool hasPage(int64_t type);

}  // namespace hall::activity
