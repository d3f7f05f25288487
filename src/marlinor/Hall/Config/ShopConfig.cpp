/*
 * Vets the shop's data, fills in the fields the shop shows and answers for a row bought n times.
 * The build turns one gold pack set into `GoldConfig` and marks the other goods with a `rowKind`;
 * the name, info and goods functions branch on that mark, and gold rows, which have none, fall
 * through to their stored values. Check has to pass before build, and build has to run before the
 * pack look-up or the goods functions are used. Look-ups return pointers or references into the
 * table, which must outlive them.
 */
#include "marlinor/Hall/Config/ShopConfig.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "marlinor/Common/ConfigFilter.h"
#include "marlinor/Common/TimeHelper.h"
#include "marlinor/Hall/Config/TableSchema.h"

namespace marlinor {

using K = TableSchema::Kind;

namespace {

const std::string kItems = "marlinor/hall/images/NewShop/items/";
const std::string kItemImages = "marlinor/hall/images/items/";

// Gives an id as plain integer text for use in image file names, so 12 becomes "12".
std::string whole(const core::Json& v) { return std::to_string(core::jsonInt(v)); }

}  // namespace

bool ShopConfig::check(const core::Json& table, std::string& why) {
    const core::Json& sets = core::member(table, "GoldSets");
    if (!sets.is_object() || sets.empty()) {
        why = "GoldSets is not an object of pack lists";
        return false;
    }
    for (const auto& [name, list] : sets.items()) {
        if (!TableSchema::listRows(list, "GoldSets." + name, {{"id", K::Int}, {"amount", K::Int}}, why)) return false;
        for (const auto& row : list)
            if (!TableSchema::optional(row, {{"presentAmount", K::Int}, {"price", K::Number}, {"isHot", K::Bool}},
                                       "GoldSets." + name, why))
                return false;
    }
    if (!TableSchema::members(table, {{"defaultGoldSet", K::Text}, {"goldSetByChannel", K::Object}}, "ShopConfig", why))
        return false;
    // Build indexes `GoldSets` by this name on a mutable table, where an unknown name would add a
    // null member and leave `GoldConfig` empty. Refusing it here keeps that from happening.
    if (!sets.contains(table["defaultGoldSet"].get<std::string>())) {
        why = "defaultGoldSet names no set";
        return false;
    }
    // Each channel's entry is tested, not just the running channel's, so a wrong set name is found
    // on whichever channel the table is loaded.
    for (const auto& [channel, set] : table["goldSetByChannel"].items())
        if (!set.is_string() || !sets.contains(set.get<std::string>())) {
            why = "goldSetByChannel." + channel + " names no set";
            return false;
        }
    // The chain stops at the first list that fails, so `why` describes that one.
    return TableSchema::rows(table, "WealthConfig",
                             {{"buyId", K::Int}, {"itemId", K::Int}, {"wealth", K::Int}, {"seconds", K::Int}}, why) &&
           TableSchema::rows(table, "ItemConfig",
                             {{"buyId", K::Int}, {"price", K::Int}, {"name", K::Text}, {"info", K::Text},
                              {"moneyUnit", K::Text}},
                             why) &&
           TableSchema::rows(table, "CannonConfig",
                             {{"buyId", K::Int}, {"itemId", K::Int}, {"price", K::Int}, {"name", K::Text},
                              {"info", K::Text}},
                             why) &&
           TableSchema::rows(table, "PageConfig", {{"imageChinese", K::Text}, {"nodeType", K::Text}, {"items", K::Text}},
                             why);
}

void ShopConfig::build(core::Json& table) {
    std::string set = table["defaultGoldSet"].get<std::string>();
    const core::Json& byChannel = table["goldSetByChannel"];
    // The default set stands unless the app channel has an entry of its own.
    if (auto it = byChannel.find(ConfigFilter::appChannel()); it != byChannel.end()) set = it->get<std::string>();
    core::Json gold = core::Json::array();
    int place = 0;
    for (const auto& src : table["GoldSets"][set]) {
        // The pack's picture follows its place in the chosen set, not its id: the third pack shows
        // golds_3.png. Reordering a set therefore moves the pictures.
        ++place;
        int64_t amount = core::jsonInt(src["amount"]);
        int64_t present = core::jsonInt(core::member(src, "presentAmount"));
        // A pack without a price costs a tenth of its amount, divided as a double so that 65 gives
        // 6.5. The shown name carries the bare amount while the payment name and the goods add the
        // present: amount 100 with present 20 reads 100 in `name` and 120 in `nameInPay` and
        // `goods`.
        core::Json row = {{"id", src["id"]},
                          {"amount", amount},
                          {"presentAmount", present},
                          {"price", src.contains("price") ? src["price"] : core::Json(static_cast<double>(amount) / 10)},
                          {"isHot", core::jsonTruthy(core::member(src, "isHot"))},
                          {"name", fmt::format("{}V币", amount)},
                          {"nameInPay", fmt::format("{}V币", amount + present)},
                          {"imgShowInShop", fmt::format("{}golds_{}.png", kItems, place)}};
        row["goods"] = core::Json::array(
            {{{"image", kItemImages + "gold.png"}, {"name", "V币"}, {"amount", amount + present}}});
        gold.push_back(std::move(row));
    }
    table["GoldConfig"] = std::move(gold);

    for (auto& row : table["WealthConfig"]) {
        int64_t wealth = core::jsonInt(row["wealth"]);
        row["rowKind"] = "wealth";
        row["moneyUnit"] = "VexoGold";
        // Both divisions are whole-number ones and drop the remainder: a wealth of 25500 gives
        // price 25 and present 2. Any price in the data is overwritten.
        row["price"] = wealth / 1000;
        row["presentAmount"] = wealth / 10000;
        row["imgShowInShop"] = kItems + "wealth_" + whole(row["buyId"]) + ".png";
        row["imgItem"] = kItemImages + whole(row["itemId"]) + ".png";
    }
    for (auto& row : table["ItemConfig"]) {
        row["rowKind"] = "item";
        // A count given in the data is kept; 1 is only the default.
        if (!row.contains("numItem")) row["numItem"] = 1;
        row["imgMoneyUnit"] = "marlinor/hall/images/NewShop/img" + row["moneyUnit"].get<std::string>() + ".png";
        row["imgShowInShop"] = kItems + "item_" + whole(row["buyId"]) + ".png";
        // Item rows are not required to have an `itemId`, so both pictures go by `buyId`, unlike
        // the wealth and cannon rows.
        row["imgItem"] = kItemImages + whole(row["buyId"]) + ".png";
    }
    for (auto& row : table["CannonConfig"]) {
        row["rowKind"] = "cannon";
        row["moneyUnit"] = "VexoGold";
        // Seven days is the same span as the 604800 seconds that funcGetName and funcGetInfo
        // multiply by n, so the three have to change together.
        row["timeDay"] = 7;
        row["imgShowInShop"] = kItems + "cannon_" + whole(row["itemId"]) + ".png";
        row["imgTip"] = kItems + "imgTip_" + whole(row["itemId"]) + ".png";
        row["imgItem"] = kItemImages + whole(row["itemId"]) + ".png";
    }
    for (auto& page : table["PageConfig"])
        if (!page.contains("alignColumns")) page["alignColumns"] = 4;
}

const core::Json* ShopConfig::getFixedGoldBuyInfo(const core::Json& table, int64_t shortfall) {
    const core::Json& gold = core::member(table, "GoldConfig");
    if (!gold.is_array() || gold.empty()) return nullptr;
    // The first match in list order wins, so the packs should rise in price. With prices 1, 5 and
    // 10, a shortfall of 45 picks 5 because 50 covers it, and 200 picks 10 although 100 does not.
    // Presents are not counted.
    for (const auto& row : gold)
        if (core::jsonReal(core::member(row, "price")) * 10 >= static_cast<double>(shortfall)) return &row;
    return &gold.back();
}

const core::Json* ShopConfig::page(const core::Json& table, int64_t pageId) {
    const core::Json& pages = core::member(table, "PageConfig");
    if (!pages.is_array() || pageId < 1 || pageId > static_cast<int64_t>(pages.size())) return nullptr;
    // Page 1 is index 0; the range test above has already ruled out an index outside the array.
    return &pages[static_cast<size_t>(pageId - 1)];
}

const core::Json& ShopConfig::pageItems(const core::Json& table, const core::Json& page) {
    // The page's `items` text is itself the name of a table member: "CannonConfig" leads to the
    // cannon rows.
    return core::member(table, core::jsonText(core::member(page, "items")));
}

std::string ShopConfig::funcGetName(const core::Json& row, int64_t n) {
    const std::string kind = core::jsonText(core::member(row, "rowKind"));
    // Wealth and cannon names end in the total time: 86400 seconds bought 3 times formats 259200.
    // Item and gold names ignore n.
    if (kind == "wealth")
        return "头像框" + TimeHelper::convertSecToDateString(static_cast<double>(core::jsonInt(row["seconds"]) * n));
    if (kind == "cannon")
        return core::jsonText(row["name"]) + TimeHelper::convertSecToDateString(static_cast<double>(604800 * n));
    return core::jsonText(core::member(row, "name"));
}

std::string ShopConfig::funcGetInfo(const core::Json& row, int64_t n) {
    const std::string kind = core::jsonText(core::member(row, "rowKind"));
    // The eggs are multiplied out in the text: wealth 5000 bought twice announces 10000. Cannon
    // info gets the total time added instead.
    if (kind == "wealth")
        return fmt::format("购买后赠送{}金蛋，头像框可在背包中点击装备按钮替换", core::jsonInt(row["wealth"]) * n);
    if (kind == "cannon")
        return core::jsonText(row["info"]) + TimeHelper::convertSecToDateString(static_cast<double>(604800 * n));
    return core::jsonText(core::member(row, "info"));
}

core::Json ShopConfig::funcGetGoods(const core::Json& row, int64_t n) {
    const std::string kind = core::jsonText(core::member(row, "rowKind"));
    // A wealth purchase yields two goods, the eggs (wealth times n) and n frames.
    if (kind == "wealth")
        return core::Json::array(
            {{{"image", kItemImages + "41000.png"}, {"name", "金蛋"}, {"amount", core::jsonInt(row["wealth"]) * n}},
             {{"name", "头像框"}, {"amount", n}, {"image", row["imgItem"]}}});
    // The amount stays 1 whatever n is; for cannons n lengthens the time, which funcGetName and
    // funcGetInfo spell out.
    if (kind == "cannon")
        return core::Json::array({{{"amount", 1}, {"name", row["name"]}, {"image", row["imgItem"]}}});
    if (kind == "item")
        return core::Json::array({{{"name", row["name"]}, {"amount", n}, {"image", row["imgItem"]}}});
    // Gold packs end here with the goods made by build, not multiplied by n.
    return core::member(row, "goods");
}

}  // namespace marlinor
