/*
 * Vets the card list, gives each card its `goods` and finds a card by payment name; build indexes
 * fields without testing them, so check has to accept the table first.
 */
#include "marlinor/Hall/Config/MonthCardConfig.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "marlinor/Hall/Config/TableSchema.h"

namespace marlinor {

using K = TableSchema::Kind;

bool MonthCardConfig::check(const core::Json& table, std::string& why) {
    return TableSchema::rows(table, "Cards",
                             {{"id", K::Int}, {"name", K::Text}, {"nameInPay", K::Text}, {"price", K::Number},
                              {"wealthCurrent", K::Int}, {"wealthPerDay", K::Int}, {"imgTitle", K::Text},
                              {"imgCard", K::Text}},
                             why);
}

void MonthCardConfig::build(core::Json& table) {
    // json::array keeps the outer braces a list, so `goods` is an array holding one object. A card
    // with `wealthCurrent` 300 gets one entry of amount 300, copied now and not updated if the
    // card changes later.
    for (auto& card : table["Cards"])
        card["goods"] = core::Json::array(
            {{{"amount", card["wealthCurrent"]}, {"image", "marlinor/hall/images/items/41000.png"}, {"name", "金蛋"}}});
}

const core::Json* MonthCardConfig::findCardInfoByName(const core::Json& table, std::string_view nameInPay) {
    for (const auto& card : core::member(table, "Cards")) {
        const core::Json& name = core::member(card, "nameInPay");
        // The type test comes first because get<std::string> throws on anything but a string.
        if (name.is_string() && name.get<std::string>() == nameInPay) return &card;
    }
    return nullptr;
}

}  // namespace marlinor
