/*
 * Makes the client strings searchable by key at run time, from the same macro list that the table
 * in entries() expands; find scans that table and text builds on find.
 */
#include "hall/uibehave_3/config/ClientString.h"

namespace hall::ClientString {

const std::vector<std::pair<std::string_view, std::string_view>>& entries() {
#define GC_HALL_CLIENT_STRING_ENTRY(key, text) {#key, text},
    static const std::vector<std::pair<std::string_view, std::string_view>> table{
        GC_HALL_CLIENT_STRINGS(GC_HALL_CLIENT_STRING_ENTRY)};
#undef GC_HALL_CLIENT_STRING_ENTRY
    return table;
}

std::optional<std::string_view> find(std::string_view key) {
    for (const auto& [k, text] : entries())
        if (k == key) return text;
    return std::nullopt;
}

// An unknown key gives an empty view; use find to tell it from an empty text.
std::string_view text(std::string_view key) { return find(key).value_or(std::string_view{}); }

}  // namespace hall::ClientString
