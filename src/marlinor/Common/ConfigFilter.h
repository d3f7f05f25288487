#pragma once
// Trims the lobby's configuration lists to the rows meant for this build's
// distribution channel, this platform and this kind of user, and answers the
// channel and VIP tests of the configuration tables. The channel and the
// platform are read once, when the filter is loaded.
//
// Row fields: `excludeChannels` / `includeChannels` (channel names in one
// text, any separators; the exclusion wins when both are given),
// `excludePlatformes` (an object whose members name platforms, true to drop:
// "windows", "linux", "mac", "android", "iphone", "ipad"), `isNotVisibleForGuest`.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Json.h"
#include "engine/platform/Application.h"

namespace marlinor {

class ConfigFilter {
public:
    // Reads the app channel (the native app helper's, "release" without one)
    // and the engine's target platform.
    static void load();
    // The same with given values (a channel build, a test).
    static void load(std::string channel, engine::Application::Platform platform);

    static const std::string& appChannel();
    static engine::Application::Platform platform();
    // The platform's identifier in data.
    static const char* platformName(engine::Application::Platform platform);

    // Removes every row that fails the channel, platform or guest test, in
    // that order; the kept rows keep their order. A list that is not an array
    // (or an object of rows) is left as it is.
    static void filterTableConfig(core::Json& list);
    // Whether the app channel occurs in the text (a plain substring search,
    // so "Mi" counts as listed in "XiaoMi").
    static bool isChannelInclude(std::string_view listText);
    // True without a limit, or when the limit is below the own VIP level.
    static bool isVaildVipLevel(std::optional<int64_t> limit);
    static bool isPlatformesInclude(const core::Json& row);

    static bool keepsRow(const core::Json& row);
    // Removes the rows whose `absentOnChannels` list holds the app channel
    // exactly (the tables that test the channel by equality, not by search).
    static void dropRowsAbsentOnChannel(core::Json& list);

private:
    static bool channelKeeps(const core::Json& row);
    static bool guestKeeps(const core::Json& row);
};

}  // namespace marlinor
