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

// What lists the pages' entries and can take one off its list.
class EntryList {
public:
    virtual ~EntryList() = default;
    virtual void hideEntry(int64_t activityId) = 0;
};

// A reply in the web API's refusal form, an object whose IsSuccess is false,
// where a page expects its data.
bool isErrorObject(const core::Json& reply);
// The server refuses the activity of a page: the list the page stands in (an
// EntryList above it) takes its entry off, with one log line; the page itself
// and the other entries stay as they are.
void hideOwnEntry(engine::Node* page, int64_t activityId, const core::Json& reply);

}  // namespace hall::activity
