/*
 * Checks that JSON tables carry the members a caller asks for, in the kinds it asks for. The
 * checks nest: rows hands lists to listRows, both test a row with members and then filterFields,
 * and filterFields leans on optional. A check stops at its first failure, replaces the text in why
 * with a reason naming the place, and the false travels up unchanged. No state is kept between
 * calls.
 */
#include "marlinor/Hall/Config/TableSchema.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"

namespace marlinor {

namespace {

// The phrase ends the sentence "where.name is not ...", so a missing member of kind Any reads "is
// not present".
const char* kindName(TableSchema::Kind k) {
    using K = TableSchema::Kind;
    switch (k) {
        case K::Int: return "a whole number";
        case K::Number: return "a number";
        case K::Text: return "a text";
        case K::Bool: return "a flag";
        case K::Object: return "an object";
        case K::Array: return "a list";
        case K::Any: return "present";
    }
    return "";
}

}  // namespace

bool TableSchema::is(const core::Json& v, Kind kind) {
    switch (kind) {
        // A float counts as whole when the trip through int64_t leaves it unchanged: 3.0 passes,
        // while 3.5 comes back as 3 and fails.
        case Kind::Int: return v.is_number_integer() || (v.is_number_float() && v.get<double>() == static_cast<double>(static_cast<int64_t>(v.get<double>())));
        case Kind::Number: return v.is_number();
        case Kind::Text: return v.is_string();
        case Kind::Bool: return v.is_boolean();
        case Kind::Object: return v.is_object();
        case Kind::Array: return v.is_array();
        case Kind::Any: return !v.is_null();
    }
    return false;
}

bool TableSchema::members(const core::Json& object, Members required, std::string_view where, std::string& why) {
    if (!object.is_object()) {
        why = fmt::format("{} is not an object", where);
        return false;
    }
    for (const auto& [name, kind] : required) {
        const core::Json& v = core::member(object, name);
        if (!is(v, kind)) {
            why = fmt::format("{}.{} is not {}", where, name, kindName(kind));
            return false;
        }
    }
    return true;
}

bool TableSchema::optional(const core::Json& object, Members allowed, std::string_view where, std::string& why) {
    for (const auto& [name, kind] : allowed) {
        const core::Json& v = core::member(object, name);
        // An explicit null is treated like an absent member, so only a value of the wrong kind
        // fails here.
        if (!v.is_null() && !is(v, kind)) {
            why = fmt::format("{}.{} is not {}", where, name, kindName(kind));
            return false;
        }
    }
    return true;
}

bool TableSchema::listRows(const core::Json& list, std::string_view where, Members required, std::string& why) {
    if (!list.is_array()) {
        why = fmt::format("{} is not a list", where);
        return false;
    }
    size_t i = 0;
    for (const auto& row : list) {
        // Raised before use, so reasons count rows from 1: a fault in the first row of "Links" is
        // reported at "Links[1]". An empty list passes.
        ++i;
        std::string at = fmt::format("{}[{}]", where, i);
        if (!members(row, required, at, why) || !filterFields(row, at, why)) return false;
    }
    return true;
}

bool TableSchema::rows(const core::Json& table, const char* field, Members required, std::string& why,
                       bool allowObject) {
    const core::Json& list = core::member(table, field);
    if (allowObject && list.is_object()) {
        // In the object form the key takes the place of the row number in the reason.
        for (const auto& [k, row] : list.items()) {
            std::string at = fmt::format("{}[{}]", field, k);
            if (!members(row, required, at, why) || !filterFields(row, at, why)) return false;
        }
        return true;
    }
    return listRows(list, field, required, why);
}

bool TableSchema::filterFields(const core::Json& row, std::string_view where, std::string& why) {
    if (!optional(row,
                  {{"excludeChannels", Kind::Text},
                   {"includeChannels", Kind::Text},
                   {"excludePlatformes", Kind::Object},
                   {"isNotVisibleForGuest", Kind::Bool},
                   {"vipLevelLimit", Kind::Int},
                   {"absentOnChannels", Kind::Array}},
                  where, why))
        return false;
    // The call above has refused a non-null value that is not a list, so whatever skips the loop
    // below is null and passes.
    const core::Json& absent = core::member(row, "absentOnChannels");
    if (absent.is_array())
        for (const auto& c : absent)
            if (!c.is_string()) {
                why = fmt::format("{}.absentOnChannels holds a non-text", where);
                return false;
            }
    return true;
}

}  // namespace marlinor
