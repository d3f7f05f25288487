#pragma once
// The small schema language of the lobby's tables: which members a table and
// its rows must have, and of which kind. Each test appends the first reason it
// fails to why, naming the member, and returns false.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "core/Json.h"

namespace marlinor {

class TableSchema {
public:
    enum class Kind { Int, Number, Text, Bool, Object, Array, Any };
    using Members = std::initializer_list<std::pair<const char*, Kind>>;

    static bool is(const core::Json& v, Kind kind);
    // Every named member present and of its kind.
    static bool members(const core::Json& object, Members required, std::string_view where, std::string& why);
    // Members that may be absent, but when present are of their kind.
    static bool optional(const core::Json& object, Members allowed, std::string_view where, std::string& why);
    // table[field] is a list (or, with allowObject, an object) whose rows are
    // objects with the required members.
    static bool rows(const core::Json& table, const char* field, Members required, std::string& why,
                     bool allowObject = false);
    // A list itself whose rows are objects with the required members.
    static bool listRows(const core::Json& list, std::string_view where, Members required, std::string& why);
    // Each row's optional filter fields have the filter's kinds.
    static bool filterFields(const core::Json& row, std::string_view where, std::string& why);
};

}  // namespace marlinor
