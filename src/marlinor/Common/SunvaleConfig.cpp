/*
 * Looks tables up by name, reads and tests their JSON, and keeps the results in function-local
 * statics that outlast any one instance. Control runs from loadModule through setConfig, which
 * tries the plug-in's file and falls back to loadShipped; both end in readTable. Rules have to be
 * defined before the load, because readTable looks them up at that moment and a table already
 * loaded is not tested or built again.
 */
#include "marlinor/Common/SunvaleConfig.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"

namespace marlinor {

SunvaleConfig* theSunvaleConfig = nullptr;

namespace {

using Table = SunvaleConfig::Table;

// Made at first use, so defineTable also works from static initialisers in other source files.
// std::less<> lets find take a string_view without building a string.
std::map<std::string, SunvaleConfig::Rule, std::less<>>& rules() {
    static std::map<std::string, SunvaleConfig::Rule, std::less<>> table;
    return table;
}

// The keys of fields are field names, not table names; a null entry means that table could not be
// loaded.
struct Module {
    bool loaded = false;
    std::string pluginFolder;
    std::map<std::string, Table, std::less<>> fields;
};

Module& module() {
    static Module m;
    return m;
}

// Override tables live for the run, whatever the module's reloads.
std::map<std::string, Table, std::less<>>& pluginTables() {
    static std::map<std::string, Table, std::less<>> cache;
    return cache;
}

std::unique_ptr<SunvaleConfig>& instance() {
    static std::unique_ptr<SunvaleConfig> one;
    return one;
}

// Table names come from code, but are checked all the same: a name is a
// file name of letters, digits and '_' only, never a path.
bool validName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::string folderFor(engine::Application::Platform p) {
    using P = engine::Application::Platform;
    const bool apple = p == P::OS_IPHONE || p == P::OS_IPAD || p == P::OS_MAC;
    return apple ? SunvaleConfig::kPluginFolder64 : SunvaleConfig::kPluginFolder;
}

}  // namespace

void SunvaleConfig::defineTable(std::string name, Rule rule) { rules()[std::move(name)] = std::move(rule); }
void SunvaleConfig::clearTableRules() { rules().clear(); }

// Field and table names differ in one row: ActiveConfig is filled from ActivityConfig.json.
const std::vector<std::pair<std::string, std::string>>& SunvaleConfig::fields() {
    static const std::vector<std::pair<std::string, std::string>> list = {
        {"BagConfig", "BagConfig"},       {"ChannelConfig", "ChannelConfig"},
        {"RedPkgConfig", "RedPkgConfig"}, {"ShopConfig", "ShopConfig"},
        {"MonthCardConfig", "MonthCardConfig"}, {"RankConfig", "RankConfig"},
        {"RoomConfig", "RoomConfig"},     {"SignInConfig", "SignInConfig"},
        {"FortuneCatConfig", "FortuneCatConfig"}, {"MoneyBoxConfig", "MoneyBoxConfig"},
        {"ReliefConfig", "ReliefConfig"}, {"VipConfig", "VipConfig"},
        {"LotteryConfig", "LotteryConfig"}, {"FriendConfig", "FriendConfig"},
        {"ActiveConfig", "ActivityConfig"}, {"GameTreeConfig", "GameTreeConfig"},
    };
    return list;
}

std::string SunvaleConfig::pluginFolder() {
    // Before the load the folder is worked out afresh, so setConfig can be used without the
    // module.
    if (module().loaded) return module().pluginFolder;
    return folderFor(engine::Application::getInstance()->getTargetPlatform());
}

Table SunvaleConfig::readTable(const std::string& path, std::string_view name, bool isOverride) {
    auto& files = engine::theFileUtils();
    const char* what = isOverride ? "override" : "table";
    std::string text = files.getStringFromFile(path);
    // The limit is inclusive: 1 << 20 is 1048576, so a text of 1048576 bytes is parsed and one of
    // 1048577 is refused.
    if (text.size() > kMaxFileBytes) {
        GC_WARN("SunvaleConfig: {} {} refused, {} bytes is above the limit", what, path, text.size());
        return nullptr;
    }
    auto decoded = core::parseJson(text);
    if (!decoded || !(decoded->is_object() || decoded->is_array())) {
        GC_WARN("SunvaleConfig: {} {} refused, it is not a JSON object or list", what, path);
        return nullptr;
    }
    auto rule = rules().find(name);
    // The check sees the data as decoded and build runs after it, so build can rely on the schema.
    // Either function may be left empty and is then skipped.
    if (rule != rules().end() && rule->second.check) {
        std::string why;
        if (!rule->second.check(*decoded, why)) {
            GC_WARN("SunvaleConfig: {} {} refused, outside the schema: {}", what, path, why);
            return nullptr;
        }
    }
    auto table = std::make_shared<core::Json>(std::move(*decoded));
    if (rule != rules().end() && rule->second.build) rule->second.build(*table);
    return table;
}

Table SunvaleConfig::setConfig(std::string_view name) {
    if (!validName(name)) {
        GC_ERROR("SunvaleConfig: \"{}\" is no table name", name);
        return nullptr;
    }
    const std::string file = std::string(name) + ".json";
    auto& files = engine::theFileUtils();
    const std::string plugin = pluginFolder() + file;
    if (files.isFileExist(plugin)) {
        // A kept override is returned as it stands, neither read nor built a second time. It is
        // consulted after the file test, so if the file disappears the shipped table is used.
        auto kept = pluginTables().find(name);
        if (kept != pluginTables().end()) return kept->second;
        if (auto table = readTable(plugin, name, true)) {
            pluginTables()[std::string(name)] = table;
            GC_LOG("SunvaleConfig: {} taken from the configuration plug-in", name);
            return table;
        }
        // A refused override is not remembered; the next call reads and tests it again.
        GC_WARN("SunvaleConfig: the shipped {} stays", name);
    }
    return loadShipped(kShippedFolder, name);
}

Table SunvaleConfig::loadShipped(std::string_view folder, std::string_view name) {
    if (!validName(name)) {
        GC_ERROR("SunvaleConfig: \"{}\" is no table name", name);
        return nullptr;
    }
    // The folder must end in '/', since the name is joined straight onto it.
    const std::string shipped = std::string(folder) + std::string(name) + ".json";
    if (!engine::theFileUtils().isFileExist(shipped)) {
        GC_ERROR("SunvaleConfig: no table {} ({} is missing)", name, shipped);
        return nullptr;
    }
    auto table = readTable(shipped, name, false);
    if (!table) GC_ERROR("SunvaleConfig: the shipped {} is unusable", name);
    return table;
}

void SunvaleConfig::loadModule() {
    Module& m = module();
    m.fields.clear();
    m.pluginFolder = folderFor(engine::Application::getInstance()->getTargetPlatform());
    // Set before the loop, so that each setConfig call takes the folder stored just above.
    m.loaded = true;
    for (const auto& [field, name] : fields()) m.fields[field] = setConfig(name);
}

void SunvaleConfig::unloadModule() {
    // Tables are shared pointers, so a reader that still holds one keeps it alive after this. The
    // kept overrides are untouched.
    module() = Module{};
    deleteInstance();
}

bool SunvaleConfig::moduleLoaded() { return module().loaded; }

void SunvaleConfig::clearPluginTables() { pluginTables().clear(); }

SunvaleConfig* SunvaleConfig::getInstance() {
    if (!module().loaded) loadModule();
    if (!instance()) instance() = std::make_unique<SunvaleConfig>();
    return instance().get();
}

void SunvaleConfig::deleteInstance() {
    // The global is cleared before the object goes, or it would dangle. getInstance does not set
    // it again; whoever bound it must do so.
    if (theSunvaleConfig == instance().get()) theSunvaleConfig = nullptr;
    instance().reset();
}

Table SunvaleConfig::get(std::string_view field) const {
    // An own entry wins even when its table is null, and so hides the module's field of that name.
    if (auto own = _own.find(field); own != _own.end()) return own->second;
    auto it = module().fields.find(field);
    return it == module().fields.end() ? nullptr : it->second;
}

}  // namespace marlinor
