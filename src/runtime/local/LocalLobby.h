#pragma once
// The fishing lobby's part of the local backend (settings "localPlaza" ->
// "features" -> "lobby"; docs/local-backend.md):
// - the configuration plug-in's pop-up table (`popoutConfig`), channel table
//   and rank table (`rankConfig`, the three ranking tabs), published in the
//   writable folder where a downloaded plug-in lands, so that the lobby's
//   pop-up queue runs and its ranking dialog is reached; the channel table is
//   the shipped one with the buttons of `channelButtons` added (the rank
//   button), or a whole `channelConfig` given instead;
// - the user info's first-login fields (`IsFirstLogin` once per account,
//   `RegisterPkgId` from `registerPkgId`) added to "/v2/Login/UserInfo";
// - the lobby's 28-day sign-in calendar, class 20190513 (`signInRewards`,
//   the day rows; the dates of each user in `signInDates`), served as the
//   Nerit plug-in's calendar is (LocalNeritSignIn);
// - the update check "/v2/AppUpdate" (`appUpdate`: version, path, sha256;
//   an empty version offers nothing);
// - at each login the user's quests (`quests`) and the unread-letter count
//   (`unreadLetters`).
#include <cstdint>
#include <string>

#include "core/Json.h"

namespace runtime::local {

struct LocalBackend;

class LocalLobby {
public:
    static constexpr const char* kFeature = "lobby";
    static constexpr int64_t kSignInClassId = 20190513;
    // Downloaded resources land under this folder of the writable folder,
    // where the lobby's search paths look first.
    static constexpr const char* kDownloadFolder = "res/";
    static constexpr const char* kPluginFolder = "plugin/vexoSunvaleConfig/src/";
    // Writes the named table ("PopoutConfig", "ChannelConfig") of the plug-in
    // under the writable folder's download folder, where the lobby finds it (a
    // file that holds it already is left as it is); false (logged) when it
    // could not.
    static bool publishTable(const std::string& name, const core::Json& table, const std::string& writableDir);
    // The shipped channel table (its "BtnConfig" rows) with each added row put
    // after the row of the button its "after" names (at the end when none
    // does); the "after" key itself is not copied.
    static core::Json withButtons(core::Json shipped, const core::Json& added);
    static constexpr const char* kShippedChannelTable = "marlinor/Hall/Config/ChannelConfig.json";
};

void installLocalLobby(LocalBackend& backend);

}  // namespace runtime::local
