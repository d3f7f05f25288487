#pragma once
// Whole-file reads and crash-safe writes for the runtime's own files.
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);
// Writes a sibling temporary file with the given permission bits, flushes it
// and renames it over path. Creates missing parent folders. False on failure
// (the old file is then untouched).
bool writeFileAtomically(const std::string& path, std::string_view bytes, unsigned mode = 0644);

}  // namespace runtime
