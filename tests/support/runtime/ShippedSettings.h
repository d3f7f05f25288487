#pragma once
// A shipped edition's settings (res/settings/FILE) as the client sees them:
// the shared local plaza settings it includes merged in.
#include <string>

#include "core/Json.h"

namespace support {

core::Json shippedSettings(const std::string& file);

}  // namespace support
