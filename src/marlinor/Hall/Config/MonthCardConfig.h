#pragma once
// The month cards sold in the lobby: `Cards`, in order. Each card's `goods`
// (the egg wealth credited at purchase) is made when the table is built.
#include <string>
#include <string_view>

#include "core/Json.h"

namespace marlinor {

class MonthCardConfig {
public:
    static bool check(const core::Json& table, std::string& why);
    static void build(core::Json& table);
    // The first card whose payment name is the given one; null when none.
    static const core::Json* findCardInfoByName(const core::Json& table, std::string_view nameInPay);
};

}  // namespace marlinor
