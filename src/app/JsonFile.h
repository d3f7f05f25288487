#pragma once
// Reads a JSON file named on the command line. Every failure comes back as
// one sentence that names the file, so the app can print it and exit.
#include <optional>
#include <string>

#include "core/Json.h"

namespace app {

// The decoded file, or nullopt with error set ("cannot read ...", "... is not JSON: ...").
std::optional<core::Json> readJsonFile(const std::string& path, std::string& error);

}  // namespace app
