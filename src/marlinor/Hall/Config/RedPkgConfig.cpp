/*
 * Vets the exchange goods and the pages, drops the goods not offered on the channel and looks up
 * one good by id. The goods are an object whose keys are the ids in decimal text, and both the
 * error messages and the look-up go by those keys.
 */
#include "marlinor/Hall/Config/RedPkgConfig.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "marlinor/Common/ConfigFilter.h"
#include "marlinor/Hall/Config/TableSchema.h"

namespace marlinor {

using K = TableSchema::Kind;

bool RedPkgConfig::check(const core::Json& table, std::string& why) {
    if (!core::member(table, "ExchangeItems").is_object()) {
        why = "ExchangeItems is not an object keyed by exchange id";
        return false;
    }
    // The closing true goes with tables keyed by id instead of listed, as for `vipInfo` in
    // ReliefConfig.
    if (!TableSchema::rows(table, "ExchangeItems",
                           {{"exchangeId", K::Int}, {"name", K::Text}, {"price", K::Number}, {"vipLevel", K::Int},
                            {"giveWay", K::Text}, {"detail", K::Text}, {"imgShowInShop", K::Text}},
                           why, true))
        return false;
    // This loop reads `giveWay` without a test, which holds only because rows has already required
    // it as text. The comparison is exact: "Phone" under key 12 is refused, and the reason names
    // ExchangeItems[12].
    for (const auto& [id, row] : table["ExchangeItems"].items()) {
        const std::string way = row["giveWay"].get<std::string>();
        if (way != "weixin" && way != "phone" && way != "item") {
            why = "ExchangeItems[" + id + "].giveWay is none of weixin, phone, item";
            return false;
        }
    }
    return TableSchema::rows(table, "PageConfig",
                             {{"keyName", K::Text}, {"imgChineseSelected", K::Text}, {"imgChineseUnSelected", K::Text}},
                             why);
}

void RedPkgConfig::build(core::Json& table) { ConfigFilter::dropRowsAbsentOnChannel(table["ExchangeItems"]); }

const core::Json* RedPkgConfig::exchangeItem(const core::Json& table, int64_t exchangeId) {
    const core::Json& items = core::member(table, "ExchangeItems");
    if (!items.is_object()) return nullptr;
    // Id 12 is sought as the key "12"; the row's own `exchangeId` is not read, so key and field
    // have to agree. A good dropped by build gives null here.
    auto it = items.find(std::to_string(exchangeId));
    return it == items.end() ? nullptr : &*it;
}

}  // namespace marlinor
