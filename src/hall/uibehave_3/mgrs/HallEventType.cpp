/*
 * Builds the table of screen event names and numbers from the GC_HALL_EVENT_TYPES macro on first
 * use; find() scans it in order and gives nullopt for an unknown name.
 */
#include "hall/uibehave_3/mgrs/HallEventType.h"

namespace hall::HallEventType {

const std::vector<std::pair<std::string_view, int>>& entries() {
#define GC_HALL_EVENT_ENTRY(name, number) {#name, number},
    static const std::vector<std::pair<std::string_view, int>> table{GC_HALL_EVENT_TYPES(GC_HALL_EVENT_ENTRY)};
#undef GC_HALL_EVENT_ENTRY
    return table;
}

std::optional<int> find(std::string_view name) {
    for (const auto& [n, number] : entries())
        if (n == name) return number;
    return std::nullopt;
}

}  // namespace hall::HallEventType
