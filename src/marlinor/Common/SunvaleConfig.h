#pragma once
// The loader of the fishing lobby's tables. Each table is a JSON file: the
// shipped one in marlinor/Hall/Config/<Name>.json, or an override of the same
// name in the configuration plug-in's folder ("plugin/vexoSunvaleConfig/src/",
// "plugin/vexoSunvaleConfig/src/64bit/" on iPhone, iPad and Mac), found
// through the engine's search paths (the writable folder among them).
//
// The plug-in holds data files only, never code. An override is read with a
// size bound, decoded and checked against its table's schema before use; one
// that is malformed or outside the schema is refused with one log line and
// the shipped table stays. Each table's own build step (channel, platform
// and guest filters, rows expanded from their kind) runs on the loaded data.
//
// Tables are shared, not copied: every reader holds the same object, so a
// change one reader makes is seen by all. Shipped tables are loaded afresh
// with the module on each lobby or battle entry; override tables are built
// once per run and kept, with the changes readers make to them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Json.h"

namespace marlinor {

class SunvaleConfig {
public:
    using Table = std::shared_ptr<core::Json>;
    // The schema test (false with the reason) and the build step of one table.
    struct Rule {
        std::function<bool(const core::Json& table, std::string& why)> check;
        std::function<void(core::Json& table)> build;
    };

    static constexpr const char* kShippedFolder = "marlinor/Hall/Config/";
    static constexpr const char* kPluginFolder = "plugin/vexoSunvaleConfig/src/";
    static constexpr const char* kPluginFolder64 = "plugin/vexoSunvaleConfig/src/64bit/";
    static constexpr size_t kMaxFileBytes = 1 << 20;

    // Filled by the tables' registration; a name without a rule is read with
    // no check beyond being a JSON object or array, and no build step.
    static void defineTable(std::string name, Rule rule);
    static void clearTableRules();

    // The 16 fields loaded with the module, in load order: (field, table name).
    static const std::vector<std::pair<std::string, std::string>>& fields();
    // The plug-in folder of the engine's target platform, chosen at module load.
    static std::string pluginFolder();

    // The table of that name: the override when there is a valid one, else the
    // shipped one; null (one error line) when neither exists or is valid. It
    // is not stored anywhere.
    static Table setConfig(std::string_view name);

    // A table shipped in another folder (the battle's "marlinor/game/config/"),
    // read with the same size bound, decoding and the name's rule (schema test
    // and build step, when one is defined); null with one log line otherwise.
    static Table loadShipped(std::string_view folder, std::string_view name);

    // The module: the 16 tables looked up at its load.
    static void loadModule();
    static void unloadModule();
    static bool moduleLoaded();
    // Forgets the override tables kept for the run (a new run; tests).
    static void clearPluginTables();

    // The instance (made with the module on first use); its own fields are
    // empty at first and every other field reads through to the module.
    static SunvaleConfig* getInstance();
    static void deleteInstance();

    // A field of the instance, else of the module; null when neither has it.
    Table get(std::string_view field) const;
    // A field of the instance's own (the start-ups store PopoutConfig).
    void set(std::string field, Table table) { _own[std::move(field)] = std::move(table); }

    Table BagConfig() const { return get("BagConfig"); }
    Table ChannelConfig() const { return get("ChannelConfig"); }
    Table RedPkgConfig() const { return get("RedPkgConfig"); }
    Table ShopConfig() const { return get("ShopConfig"); }
    Table MonthCardConfig() const { return get("MonthCardConfig"); }
    Table RankConfig() const { return get("RankConfig"); }
    Table RoomConfig() const { return get("RoomConfig"); }
    Table SignInConfig() const { return get("SignInConfig"); }
    Table FortuneCatConfig() const { return get("FortuneCatConfig"); }
    Table MoneyBoxConfig() const { return get("MoneyBoxConfig"); }
    Table ReliefConfig() const { return get("ReliefConfig"); }
    Table VipConfig() const { return get("VipConfig"); }
    Table LotteryConfig() const { return get("LotteryConfig"); }
    Table FriendConfig() const { return get("FriendConfig"); }
    Table ActiveConfig() const { return get("ActiveConfig"); }
    Table GameTreeConfig() const { return get("GameTreeConfig"); }
    Table PopoutConfig() const { return get("PopoutConfig"); }

private:
    static Table readTable(const std::string& path, std::string_view name, bool isOverride);

    std::map<std::string, Table, std::less<>> _own;
};

// The instance bound by the start-ups (the global SunvaleConfig).
extern SunvaleConfig* theSunvaleConfig;

}  // namespace marlinor
