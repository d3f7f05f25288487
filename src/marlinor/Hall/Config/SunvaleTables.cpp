/*
 * Ties the lobby's table modules to the configuration loader and starts them up. Registration
 * hands over a check and, where needed, a build step per table, and installs two look-ups for the
 * fishing utilities. Binding then replaces the loader's instance and the activity registry, which
 * can be repeated, whereas registration is done once. The start-up list wraps both in named steps,
 * and unbind takes down the registry and the loader module.
 */
#include "marlinor/Hall/Config/SunvaleTables.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "marlinor/Common/ApiEventMgr.h"
#include "marlinor/Common/ConfigFilter.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/SunvaleMicroServiceApi.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Config/ActivityConfig.h"
#include "marlinor/Hall/Config/BagConfig.h"
#include "marlinor/Hall/Config/ChannelConfig.h"
#include "marlinor/Hall/Config/GameTreeConfig.h"
#include "marlinor/Hall/Config/LotteryConfig.h"
#include "marlinor/Hall/Config/MonthCardConfig.h"
#include "marlinor/Hall/Config/PopoutConfig.h"
#include "marlinor/Hall/Config/RedPkgConfig.h"
#include "marlinor/Hall/Config/ReliefConfig.h"
#include "marlinor/Hall/Config/RoomConfig.h"
#include "marlinor/Hall/Config/ShopConfig.h"
#include "marlinor/Hall/Config/SignInConfig.h"
#include "marlinor/Hall/Config/TableSchema.h"
#include "marlinor/Hall/Config/VipConfig.h"

namespace marlinor {

using K = TableSchema::Kind;

namespace {

// The rank table is itself the list, so it is tested with listRows instead of by a member name.
bool checkRank(const core::Json& t, std::string& why) {
    return TableSchema::listRows(t, "RankConfig",
                                 {{"imageChineseNoSelected", K::Text}, {"imageChineseSelected", K::Text},
                                  {"panelPath", K::Text}},
                                 why);
}

bool checkFriend(const core::Json& t, std::string& why) {
    return TableSchema::rows(t, "present",
                             {{"chineseName", K::Text}, {"englishName", K::Text}, {"presentId", K::Int}, {"price", K::Int}},
                             why) &&
           TableSchema::rows(t, "btns", {{"imgSelected", K::Text}, {"imgUnSelected", K::Text}}, why);
}

// This table is one flat object, so its members are tested directly.
bool checkFortuneCat(const core::Json& t, std::string& why) {
    return TableSchema::members(t, {{"id", K::Int}, {"lotteryId", K::Int}, {"price", K::Int}, {"imgVipAmountConfig", K::Text}},
                                "FortuneCatConfig", why);
}

bool checkMoneyBox(const core::Json& t, std::string& why) {
    return TableSchema::members(t, {{"id", K::Int}, {"price", K::Int}}, "MoneyBoxConfig", why);
}

}  // namespace

// An empty second entry in a rule means the table has no build step and is used as the data gives
// it. Each name is the key its table is loaded by; bind asks for "PopoutConfig" by the same text.
void SunvaleTables::registerAll() {
    using R = SunvaleConfig::Rule;
    SunvaleConfig::defineTable("BagConfig", R{BagConfig::check, BagConfig::build});
    SunvaleConfig::defineTable("ChannelConfig", R{ChannelConfig::check, ChannelConfig::build});
    SunvaleConfig::defineTable("RedPkgConfig", R{RedPkgConfig::check, RedPkgConfig::build});
    SunvaleConfig::defineTable("ShopConfig", R{ShopConfig::check, ShopConfig::build});
    SunvaleConfig::defineTable("MonthCardConfig", R{MonthCardConfig::check, MonthCardConfig::build});
    SunvaleConfig::defineTable("RankConfig", R{checkRank, {}});
    SunvaleConfig::defineTable("RoomConfig", R{RoomConfig::check, {}});
    SunvaleConfig::defineTable("SignInConfig", R{SignInConfig::check, {}});
    SunvaleConfig::defineTable("FortuneCatConfig", R{checkFortuneCat, {}});
    SunvaleConfig::defineTable("MoneyBoxConfig", R{checkMoneyBox, {}});
    SunvaleConfig::defineTable("ReliefConfig", R{ReliefConfig::check, ReliefConfig::build});
    SunvaleConfig::defineTable("VipConfig", R{VipConfig::check, {}});
    SunvaleConfig::defineTable("LotteryConfig", R{LotteryConfig::check, {}});
    SunvaleConfig::defineTable("FriendConfig", R{checkFriend, {}});
    SunvaleConfig::defineTable("ActivityConfig", R{ActivityConfig::check, {}});
    SunvaleConfig::defineTable("GameTreeConfig", R{GameTreeConfig::check, {}});
    SunvaleConfig::defineTable("PopoutConfig", R{PopoutConfig::check, PopoutConfig::build});

    // The fishing utilities ask the bag for reward icons and the shop for the
    // V币 pack that covers a shortfall; both read the tables of the moment.
    Utility::setBagRowLookup([](int64_t itemId) -> std::optional<Utility::BagRow> {
        // The global is read at each call, not captured, so the look-up follows a later bind and
        // answers nothing before the first one.
        if (!theSunvaleConfig) return std::nullopt;
        auto bag = theSunvaleConfig->BagConfig();
        // The row points into the table, so `bag` is held in a local until the texts have been
        // read from it.
        const core::Json* row = bag ? BagConfig::findRow(*bag, itemId) : nullptr;
        if (!row) return std::nullopt;
        return Utility::BagRow{core::jsonText((*row)["image"]), core::jsonText((*row)["name"])};
    });
    Utility::setFixedGoldOfferLookup([](int64_t shortfall) -> std::optional<Utility::GoldOffer> {
        if (!theSunvaleConfig) return std::nullopt;
        auto shop = theSunvaleConfig->ShopConfig();
        // The pack list exists only after ShopConfig's build; an empty one gives null and so no
        // offer.
        const core::Json* row = shop ? ShopConfig::getFixedGoldBuyInfo(*shop, shortfall) : nullptr;
        if (!row) return std::nullopt;
        // The cast drops the fraction, so a price of 6.5 is offered as 6; the full row goes along
        // with it.
        return Utility::GoldOffer{static_cast<int64_t>(core::jsonReal((*row)["price"])), core::Value(*row)};
    });
}

void SunvaleTables::bind() {
    // The table modules read the channel and platform of this load.
    ConfigFilter::load();
    // The old module and the old registry go first, so that the getInstance calls below make new
    // ones instead of returning those in use. Loading the filter comes before this because build
    // steps, PopoutConfig's among them, filter by it.
    SunvaleConfig::unloadModule();
    ActivityConfig::deleteInstance();
    theSunvaleConfig = SunvaleConfig::getInstance();
    // The global has to be assigned before this line, which stores the table on it; the activity
    // registry is made last, once the configuration is in place.
    theSunvaleConfig->set("PopoutConfig", SunvaleConfig::setConfig("PopoutConfig"));
    ActivityConfig::getInstance();
}

std::vector<std::pair<std::string, std::function<void()>>> SunvaleTables::startupSteps() {
    return {
        {"SunvaleConfig", [] {
             // The flag lasts for the life of the process, so running this step again rebinds
             // without registering again. It is set after registerAll returns, so a registration
             // that throws is tried anew next time.
             static bool registered = false;
             if (!registered) registerAll();
             registered = true;
             bind();
         }},
        {"theSunvaleMicroServiceApi", [] { SunvaleMicroServiceApi::bind(); }},
        {"SunvaleApiEventMgr", [] { ApiEventMgr::bind(); }},
        // The app commands are module functions; nothing to make.
        {"ClientLogic", [] {}},
        {"ActivityConfig", [] { ActivityConfig::getInstance(); }},
        // The game-tree gate is read as the GameTreeConfig table of theSunvaleConfig.
        {"GameTreeConfig", [] {}},
    };
}

// Takes down the activity registry before the configuration module, the reverse of the order in
// which bind makes them. The rules from registerAll are not given again on a later bind, which
// itself unloads the module and still relies on them.
void SunvaleTables::unbind() {
    ActivityConfig::deleteInstance();
    SunvaleConfig::unloadModule();
}

}  // namespace marlinor
