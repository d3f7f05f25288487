#pragma once
// The app update shared by the hall's and the fishing lobby's version
// dialogs: the version line, the offer of an update-check answer, and
// starting the update it offers.
//
// An update installs code, so it starts only from an https address on one of
// the configured update hosts (`Public.UpdateHosts`) and with the package's
// SHA-256 (`sha256`, 64 hex digits) in the answer. Android hands both to the
// app's installer, which checks the package against the digest before it
// installs; elsewhere the address opens in the browser.
#include <string>

#include "core/Json.h"

namespace hall::AppUpdate {

// The app's own version on Windows, as the build sets it.
std::string windowsAppVersion();
// "App v…  Plaza v…  Res v…".
std::string versionLine();
// The non-empty `version` of an answer, or "".
std::string offeredVersion(const core::Json* answer);
// Whether an answer's address and digest may start an update (the reason in why otherwise).
bool isStartable(const core::Json& answer, std::string& why);
// Starts the update of the answer; false (with one log line) when it may not.
bool start(const core::Json& answer);

}  // namespace hall::AppUpdate
