#pragma once
// The deployment settings file (--settings): the app's identity and edition,
// and the numbered URL, integer, boolean and text settings that the runtime's
// configuration manager answers. The format is in docs/app.md.
#include <string>

#include "core/Json.h"

namespace runtime {
class ConfigMgr;
}

namespace app {

// Applies the settings to the configuration manager. False, with error naming
// the key, when the file is not in the format; nothing is applied then.
bool applyDeploymentSettings(const core::Json& settings, runtime::ConfigMgr& config, std::string& error);

}  // namespace app
