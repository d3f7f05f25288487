/*
 * Turns the short item rows of the bag table into complete ones and then answers questions about
 * them. After check has accepted a table, build drops the rows absent on this channel and expands
 * the rest, giving each a totalStatus map from state key to button. funcCalcuStatus picks a state
 * key from the row's amount, expiry and equipped flag, and runAction looks that key up in
 * totalStatus and carries out its action. The keys written by expand and those returned by
 * funcCalcuStatus therefore have to stay in step.
 */
#include "marlinor/Hall/Config/BagConfig.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "marlinor/Common/ConfigFilter.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Config/TableSchema.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/PlazaSession.h"

namespace marlinor {

using K = TableSchema::Kind;

namespace {

const std::string kBag = "marlinor/hall/images/Bag/";

core::Json button(int bg, const char* label, core::Json func) {
    return {{"btnBg", fmt::format("{}imgBtnBg_{}.png", kBag, bg)},
            {"btnLabel", fmt::format("{}label{}.png", kBag, label)},
            {"func", std::move(func)}};
}

core::Json action(const char* name, core::Json args = core::Json::array()) {
    return {{"action", name}, {"args", std::move(args)}};
}

// Anything but an object under the key, a missing entry included, gives the fallback, so a row can
// replace a button's action but not blank it with null.
core::Json orDefault(const core::Json& row, const char* key, core::Json fallback) {
    const core::Json& v = core::member(row, key);
    return v.is_object() ? v : fallback;
}

bool knownKind(const std::string& k) {
    return k == "skill" || k == "normal" || k == "present" || k == "cannon" || k == "headFrame";
}

}  // namespace

// The required columns are tested first because the loop below reads kind and id without looking
// whether they exist.
bool BagConfig::check(const core::Json& table, std::string& why) {
    if (!TableSchema::rows(table, "ItemConfig", {{"kind", K::Text}, {"id", K::Int}, {"name", K::Text}, {"info", K::Text}},
                           why))
        return false;
    for (const auto& row : table["ItemConfig"]) {
        const std::string at = fmt::format("ItemConfig[id {}]", core::jsonInt(row["id"]));
        if (!knownKind(row["kind"].get<std::string>())) {
            why = at + ".kind is no item kind";
            return false;
        }
        if (!TableSchema::optional(row,
                                   {{"onUse", K::Object}, {"onGet", K::Object}, {"onRenew", K::Object},
                                    {"beShowInBag", K::Bool}, {"isBtnShow", K::Bool}, {"divisor", K::Number},
                                    {"isEnableToPresent", K::Bool}, {"vipLevel", K::Int}, {"isTimeOutHide", K::Bool},
                                    {"isNeedUse", K::Bool}, {"itemType", K::Text}},
                                   at, why))
            return false;
        // These three are optional, but one that is present needs an action text, since runAction
        // dispatches on that name.
        for (const char* a : {"onUse", "onGet", "onRenew"}) {
            const core::Json& f = core::member(row, a);
            if (f.is_object() && !TableSchema::members(f, {{"action", K::Text}}, at + "." + a, why)) return false;
        }
    }
    return TableSchema::optional(table, {{"PrizeConfig", K::Array}}, "BagConfig", why);
}

core::Json BagConfig::normalItemTemplate() {
    return {{"kind", "normal"}, {"amount", 0}, {"beShowInBag", true}, {"itemType", "countType"}};
}

// The optional actions go into the row before expand runs, because expand reads onUse and onGet
// from it to build the buttons; set afterwards they would have no effect.
core::Json BagConfig::generateNormalItem(int64_t id, const std::string& name, const std::string& info,
                                         const core::Json& onUse, const core::Json& onGet, const core::Json& timeToHide,
                                         const core::Json& divisor) {
    core::Json row = normalItemTemplate();
    row["id"] = id;
    row["name"] = name;
    row["info"] = info;
    row["timeToHide"] = timeToHide;
    if (!divisor.is_null()) row["divisor"] = divisor;
    if (onUse.is_object()) row["onUse"] = onUse;
    if (onGet.is_object()) row["onGet"] = onGet;
    expand(row);
    return row;
}

// Relies on a kind that check accepts, as the last branch takes whatever is left for a head frame.
// Values the row may choose itself are filled in only when absent; the others are overwritten.
// Skills, cannons and head frames get no beShowInBag default, so isListed shows them only when
// held unless their row says otherwise.
void BagConfig::expand(core::Json& row) {
    const std::string kind = row["kind"].get<std::string>();
    const int64_t id = core::jsonInt(row["id"]);
    row["image"] = fmt::format("marlinor/hall/images/items/{}.png", id);
    if (!row.contains("amount")) row["amount"] = 0;
    const core::Json shopPage3 = action(kShowShopPage, {3});
    // An empty action name makes runAction return at once, so a button with it does nothing.
    const core::Json nothing = action("");
    if (kind == "skill") {
        row["itemType"] = "countType";
        row["totalStatus"] = {{"toGet", button(1, "Get", shopPage3)}, {"toUse", button(2, "Use", nothing)}};
    } else if (kind == "normal") {
        row["itemType"] = "countType";
        if (!row.contains("beShowInBag")) row["beShowInBag"] = true;
        row["totalStatus"] = {{"toGet", button(1, "Get", orDefault(row, "onGet", shopPage3))},
                              {"toUse", button(2, "Use", orDefault(row, "onUse", nothing))}};
    } else if (kind == "present") {
        row["itemType"] = "countType";
        if (!row.contains("beShowInBag")) row["beShowInBag"] = true;
        if (!row.contains("isEnableToPresent")) row["isEnableToPresent"] = false;
        row["totalStatus"] = {{"toGet", button(1, "Get", action("Utility.enterNerit"))},
                              {"toPresent", button(2, "Give", action("LayerPresentItem.showByItemId", {id}))}};
    } else if (kind == "cannon") {
        row["slotId"] = kCannonSlot;
        // A cannon row may name another item type; funcCalcuStatus then ignores its expiry and
        // never asks for a renewal.
        if (!row.contains("itemType")) row["itemType"] = "clockType";
        if (!row.contains("vipLevel")) row["vipLevel"] = 0;
        row["totalStatus"] = {{"toEquip", button(1, "Equip", action("equip", {kCannonSlot}))},
                              {"toUnequip", button(2, "Unsnatch", action("unequip", {kCannonSlot}))},
                              {"toRenew", button(1, "Renew", action(kShowShopPage, {4}))}};
    } else {  // headFrame
        row["itemType"] = "clockType";
        row["slotId"] = kHeadFrameSlot;
        row["totalStatus"] = {{"toRenew", button(1, "Renew", orDefault(row, "onRenew", action(kShowShopPage, {2})))},
                              {"toEquip", button(1, "Equip", action("equip", {kHeadFrameSlot}))},
                              {"toUnequip", button(2, "Unsnatch", action("unequip", {kHeadFrameSlot}))}};
    }
}

void BagConfig::build(core::Json& table) {
    // Filtering comes first so that dropped rows are not expanded in vain.
    ConfigFilter::dropRowsAbsentOnChannel(table["ItemConfig"]);
    for (auto& row : table["ItemConfig"]) expand(row);
    if (!table.contains("PrizeConfig")) table["PrizeConfig"] = core::Json::array();
    table["normalItemTemplate"] = normalItemTemplate();
}

// Expiry outranks the equipped flag: a clockType cannon with expiredTime 0 gives "toRenew" even
// while equipped. A present with amount 2 still gives "toGet" unless isEnableToPresent is set.
// Skills and normal items depend on the amount alone.
std::string BagConfig::funcCalcuStatus(const core::Json& row) {
    const std::string kind = core::jsonText(core::member(row, "kind"));
    const double amount = core::jsonReal(core::member(row, "amount"));
    const bool equipped = core::jsonTruthy(core::member(row, "isEquiped"));
    const int64_t left = core::jsonInt(core::member(row, "expiredTime"));
    if (kind == "present")
        return amount > 0 && core::jsonTruthy(core::member(row, "isEnableToPresent")) ? "toPresent" : "toGet";
    if (kind == "cannon") {
        if (core::jsonText(core::member(row, "itemType")) == "clockType" && left <= 0) return "toRenew";
        return equipped ? "toUnequip" : "toEquip";
    }
    if (kind == "headFrame") {
        if (left > 0) return equipped ? "toUnequip" : "toEquip";
        return "toRenew";
    }
    return amount > 0 ? "toUse" : "toGet";
}

// A boolean in the row decides by itself, whatever is held; only without one does held count.
bool BagConfig::isListed(const core::Json& row, bool held) {
    const core::Json& show = core::member(row, "beShowInBag");
    if (show.is_boolean()) return show.get<bool>();
    return held;
}

// An amount of 25 with divisor 10 shows as "2.5". A divisor of 0 is treated like none, which
// avoids dividing by zero.
std::string BagConfig::shownAmount(const core::Json& row) {
    const double amount = core::jsonReal(core::member(row, "amount"));
    const core::Json& divisor = core::member(row, "divisor");
    if (divisor.is_number() && divisor.get<double>() != 0) return fmt::format("{:.1f}", amount / divisor.get<double>());
    return core::jsonText(core::member(row, "amount"), "0");
}

// The first row with the id wins. The pointer leads into the caller's table, so it is good only
// while that table lives and its rows are not changed.
const core::Json* BagConfig::findRow(const core::Json& table, int64_t itemId) {
    for (const auto& row : core::member(table, "ItemConfig"))
        if (core::jsonInt(core::member(row, "id")) == itemId) return &row;
    return nullptr;
}

void BagConfig::runAction(const core::Json& row, const std::string& statusKey) {
    const core::Json& func = core::member(core::member(core::member(row, "totalStatus"), statusKey), "func");
    const std::string name = core::jsonText(core::member(func, "action"));
    const core::Json& args = core::member(func, "args");
    const int64_t id = core::jsonInt(core::member(row, "id"));
    // Only equip and unequip use this: expand puts the slot first in their args. Other actions may
    // have no args, hence the 0.
    const int64_t slot = args.is_array() && !args.empty() ? core::jsonInt(args[0]) : 0;
    if (name.empty()) return;
    if (name == "equip") {
        // Head frames skip this gate. For cannons, vipLevel 3 stops a level 2 user, while vipLevel
        // 0 sets no minimum; a frozen VIP is stopped in either case.
        if (slot == kCannonSlot) {
            const auto vip = Utility::getSelfVipInfo();
            const int64_t need = core::jsonInt(core::member(row, "vipLevel"));
            if ((need > 0 && vip.level < need) || vip.isFrozen) {
                // OK opens the VIP layer and nothing more: the equip request is not sent later, so
                // the user has to press the button again.
                runtime::MessageBoxLayer::show(kVipGateText, runtime::MSGBOX_TYPE_OK_CANCEL, [](runtime::MessageBoxLayer* box) {
                    if (box->getResult() == runtime::MSGBOX_RESULT_OK) runLobbyAction(kShowVipLayer);
                });
                return;
            }
        }
        runtime::thePlazaSession->SendEquipSlotEquip(slot, id);
        return;
    }
    if (name == "unequip") {
        runtime::thePlazaSession->SendEquipSlotUnwield(slot);
        return;
    }
    // Lobby operations get the args in table order, such as the page number for the shop.
    core::Args values;
    if (args.is_array())
        for (const auto& a : args) values.emplace_back(a);
    runLobbyAction(name, values);
}

}  // namespace marlinor
