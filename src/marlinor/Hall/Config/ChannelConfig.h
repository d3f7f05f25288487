#pragma once
// Which function buttons the lobby shows (`BtnConfig`, `DialyBtnConfig`:
// rows of `btnType` and button group `pos`, filtered by channel, platform and
// user kind when the table is built; a row with `onlyNewVersion` is kept only
// in the new edition) and which account features it offers
// (`channelSwitches`: each switch `include` or `exclude` a channel list,
// turned into a flag of the same name at build time).
#include <string>

#include "core/Json.h"

namespace marlinor {

class ChannelConfig {
public:
    static bool check(const core::Json& table, std::string& why);
    static void build(core::Json& table);
    // The new edition: the configured app name is "marlinor".
    static bool isSunvaleNewVersion();
};

}  // namespace marlinor
