#pragma once
// The red-packet shop's goods (`ExchangeItems`, keyed by exchange id) and the
// red-packet centre's pages (`PageConfig`). Rows whose `absentOnChannels`
// holds the app channel exactly are removed when the table is built.
#include <cstdint>
#include <string>

#include "core/Json.h"

namespace marlinor {

class RedPkgConfig {
public:
    static bool check(const core::Json& table, std::string& why);
    static void build(core::Json& table);
    static const core::Json* exchangeItem(const core::Json& table, int64_t exchangeId);
};

}  // namespace marlinor
