#pragma once
// The deployment settings file (--settings): the app's identity and edition,
// the numbered URL, integer, boolean and text settings that the runtime's
// configuration manager answers, the hall's own values ("hall") and the local
// plaza's ("localPlaza"). The format is in docs/app.md.
#include <optional>
#include <string>

#include "core/Json.h"

namespace runtime {
class NativeConfigMgr;
}

namespace app {

// Reads a settings file whole: when its "localPlaza" names an include, the
// shared local plaza settings in that file are merged in (runtime::local::
// mergeLocalPlaza), so what comes back holds no include. The include is a plain
// file name in the settings file's own folder, read under the same rules as the
// settings file (readJsonFile) and holding no include of its own. Nullopt, with
// error naming the file and the fault, otherwise.
std::optional<core::Json> readDeploymentSettings(const std::string& path, std::string& error);

// Applies the settings to the configuration manager. False, with error naming
// the key, when the file is not in the format; nothing is applied then. The
// "hall" object is checked here too; "localPlaza" only for being an object
// (the local deployment reads it).
bool applyDeploymentSettings(const core::Json& settings, runtime::NativeConfigMgr& config, std::string& error);

// The values the hall takes through its setters at start-up. Each is unset
// when the file leaves it out.
struct HallSettings {
    std::optional<std::string> reliefSalt;
    std::optional<std::string> tokenSalt;
    std::optional<std::string> defaultBankPassword;  // six digits
    std::optional<std::string> microServiceDomain;   // may hold the local marker, resolved by the caller
    std::optional<std::string> fishingMicroServiceEndpoint;  // the fishing app's; resolved the same way
};

// The "hall" object of the settings (none when the key is absent). False, with
// error naming the key, when it is not in the format.
bool readHallSettings(const core::Json& settings, HallSettings& out, std::string& error);

}  // namespace app
