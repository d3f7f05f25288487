/*
 * Turns deployment settings into calls on the configuration manager in two passes: each key is
 * checked and its setter queued as an Apply, and the queue runs only once the whole object has
 * passed, so a faulty file changes nothing. readDeploymentSettings comes first, since it folds a
 * localPlaza include into the object the other two public functions take. Those two share
 * readHallObject, so the hall's values are judged by the same rules whether they are checked or
 * read out. A failure comes back as false or nullopt with a message in error.
 */
#include "app/DeploymentSettings.h"

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/JsonFile.h"
#include "core/JsonUtil.h"
#include "runtime/NativeConfigMgr.h"
#include "runtime/local/LocalSettings.h"

namespace app {

namespace {

using Apply = std::function<void(runtime::NativeConfigMgr&)>;

// The number must be written whole in the JSON: 3 passes, while 3.0 is parsed as floating point
// and "3" is a string, so both are refused.
bool isWhole(const core::Json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

// Ids and counts of the runtime are never negative; a 32-bit value fits in 32 bits.
std::optional<int64_t> natural(const core::Json& v, int64_t high = INT64_MAX) {
    if (!isWhole(v)) return std::nullopt;
    return core::jsonWhole(v, 0, high);
}

// "3" -> 3; the runtime's index tables are small, so anything else is a typo.
std::optional<int> indexOf(const std::string& key) {
    // Three digits at most keep the result within 0 to 999. Leading zeros are taken, so "7" and
    // "07" both give 7.
    if (key.empty() || key.size() > 3) return std::nullopt;
    int n = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return std::nullopt;
        // For "42", n goes from 0 to 4, then to 4 * 10 + 2 = 42.
        n = n * 10 + (c - '0');
    }
    return n;
}

// One numbered table: {"index": value, ...}.
bool readTable(const std::string& name, const core::Json& table, const std::function<bool(const core::Json&)>& valid,
               const char* what, const std::function<void(runtime::NativeConfigMgr&, int, const core::Json&)>& set,
               std::vector<Apply>& out, std::string& error) {
    if (!table.is_object()) {
        error = "\"" + name + "\" is an object of index: value";
        return false;
    }
    for (auto it = table.begin(); it != table.end(); ++it) {
        const std::string key = it.key();
        const core::Json value = it.value();
        auto index = indexOf(key);
        if (!index) {
            error = "\"" + name + "\" has a key \"" + key + "\" that is not an index";
            return false;
        }
        if (!valid(value)) {
            error = "\"" + name + "\"." + key + " needs " + what;
            return false;
        }
        // The closure holds its own copies of set, the index and the value, because it runs after
        // this function has returned. Entries queued before a later key fails have no effect, as
        // the caller then returns without running the queue.
        out.push_back([set, i = *index, value](runtime::NativeConfigMgr& c) { set(c, i, value); });
    }
    return true;
}

bool isSixDigits(const std::string& s) {
    return s.size() == 6 && s.find_first_not_of("0123456789") == std::string::npos;
}

bool readHallObject(const core::Json& hall, HallSettings& out, std::string& error) {
    if (!hall.is_object()) {
        error = "\"hall\" is an object of the hall's values";
        return false;
    }
    // Filled apart from out, so a fault in a later key leaves out as the caller passed it.
    HallSettings read;
    for (auto it = hall.begin(); it != hall.end(); ++it) {
        const std::string key = it.key();
        // slot points at the member the key fills and is null for a name not listed, so a new hall
        // value needs a line here as well as a member in HallSettings.
        std::optional<std::string>* slot = key == "reliefSalt"            ? &read.reliefSalt
                                           : key == "tokenSalt"           ? &read.tokenSalt
                                           : key == "defaultBankPassword" ? &read.defaultBankPassword
                                           : key == "microServiceDomain"  ? &read.microServiceDomain
                                           : key == "fishingMicroServiceEndpoint" ? &read.fishingMicroServiceEndpoint
                                                                          : nullptr;
        if (!slot) {
            error = "\"hall\" has an unknown key \"" + key + "\"";
            return false;
        }
        // An empty text is refused, so a member that is set never holds one; a value stays unset
        // by leaving its key out.
        if (!it.value().is_string() || it.value().get<std::string>().empty()) {
            error = "\"hall\"." + key + " needs a text";
            return false;
        }
        *slot = it.value().get<std::string>();
    }
    if (read.defaultBankPassword && !isSixDigits(*read.defaultBankPassword)) {
        error = "\"hall\".defaultBankPassword needs six digits";
        return false;
    }
    out = std::move(read);
    return true;
}

// The plaza gives a new account the bank password the hall records for an upgraded
// guest; two different values would lock such a player out of the bank.
bool bankPasswordsAgree(const core::Json& settings, std::string& error) {
    const auto hall = settings.find("hall");
    const auto local = settings.find("localPlaza");
    // A side that is absent or has another shape leaves nothing to compare and counts as
    // agreement.
    if (hall == settings.end() || local == settings.end() || !local->is_object()) return true;
    const auto given = hall->find("defaultBankPassword");
    const auto account = local->find("newAccount");
    if (given == hall->end() || account == local->end() || !account->is_object()) return true;
    const auto plaza = account->find("bankPassword");
    // Compared as JSON values, so the text "123456" and the number 123456 differ.
    if (plaza == account->end() || *plaza == *given) return true;
    error = "\"localPlaza\".newAccount.bankPassword differs from \"hall\".defaultBankPassword";
    return false;
}

// A file right beside the settings file: no folder in it, no way up.
bool isPlainFileName(const std::string& name) {
    // The length 3 brings the zero character into the set; without it the literal would end after
    // the backslash.
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace

std::optional<core::Json> readDeploymentSettings(const std::string& path, std::string& error) {
    auto settings = readJsonFile(path, error);
    // A top level that is no object goes back unchanged and without an error;
    // applyDeploymentSettings is what refuses it.
    if (!settings || !settings->is_object()) return settings;
    const auto plaza = settings->find("localPlaza");
    if (plaza == settings->end() || !plaza->is_object()) return settings;
    const auto include = plaza->find(runtime::local::kIncludeKey);
    if (include == plaza->end()) return settings;
    // An include that is not a string becomes the empty name, which isPlainFileName refuses, so
    // one message covers both faults.
    const std::string name = include->is_string() ? include->get<std::string>() : std::string();
    if (!isPlainFileName(name)) {
        error = "settings '" + path + "': \"localPlaza\".include needs the name of a file in the settings file's "
                "own folder (no folder, no \"..\")";
        return std::nullopt;
    }
    // Resolved against the settings file's folder, not the working directory: conf/a.json with the
    // include b.json gives conf/b.json.
    const std::string sharedPath = (std::filesystem::path(path).parent_path() / name).string();
    auto shared = readJsonFile(sharedPath, error);
    if (!shared) {
        // The right side is built before the assignment, so the message from readJsonFile survives
        // at its end.
        error = "settings '" + path + "', its \"localPlaza\".include: " + error;
        return std::nullopt;
    }
    // Includes go one level deep. The key is looked for at the top of the shared file, because
    // that file is itself a localPlaza object and not a whole settings file.
    if (!shared->is_object() || shared->contains(runtime::local::kIncludeKey)) {
        error = "settings '" + path + "': the included '" + sharedPath +
                "' needs an object of local plaza settings that includes nothing itself";
        return std::nullopt;
    }
    *plaza = runtime::local::mergeLocalPlaza(std::move(*shared), std::move(*plaza));
    return settings;
}

bool readHallSettings(const core::Json& settings, HallSettings& out, std::string& error) {
    // Cleared first, so a reused out keeps nothing from an earlier read. Settings that are no
    // object count as success with nothing set.
    out = HallSettings();
    if (!settings.is_object()) return true;
    const auto hall = settings.find("hall");
    return hall == settings.end() || readHallObject(*hall, out, error);
}

bool applyDeploymentSettings(const core::Json& settings, runtime::NativeConfigMgr& config, std::string& error) {
    if (!settings.is_object()) {
        error = "the settings are a JSON object";
        return false;
    }
    const auto text = [](const core::Json& v) { return v.is_string(); };
    const auto flag = [](const core::Json& v) { return v.is_boolean(); };
    const auto whole = [](const core::Json& v) { return natural(v, 0xffffffffLL).has_value(); };
    // Setters wait here until the last check has passed. The branches below capture their values
    // by copy, since the locals of each pass are gone when the queue runs.
    std::vector<Apply> apply;
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        const std::string key = it.key();
        const core::Json& v = it.value();
        // Hands ok back after noting the error, so a branch can report and leave in one line.
        auto need = [&](bool ok, const char* what) {
            if (!ok) error = "\"" + key + "\" needs " + what;
            return ok;
        };
        if (key == "appId") {
            const auto n = natural(v);
            if (!need(n.has_value(), "a whole number of at least 0")) return false;
            apply.push_back([n = *n](runtime::NativeConfigMgr& c) { c.setAppId(n); });
        } else if (key == "gameId") {
            const auto n = natural(v);
            if (!need(n.has_value(), "a whole number of at least 0")) return false;
            apply.push_back([n = *n](runtime::NativeConfigMgr& c) { c.setGameId(n); });
        } else if (key == "appType") {
            const auto n = natural(v);
            if (!need(n.has_value(), "a whole number of at least 0 (the client edition)")) return false;
            apply.push_back([n = *n](runtime::NativeConfigMgr& c) { c.setAppType(n); });
        } else if (key == "appName") {
            if (!need(v.is_string(), "a text")) return false;
            apply.push_back([s = v.get<std::string>()](runtime::NativeConfigMgr& c) { c.setAppName(s); });
        } else if (key == "appSecret") {
            if (!need(v.is_string(), "a text")) return false;
            apply.push_back([s = v.get<std::string>()](runtime::NativeConfigMgr& c) { c.setAppSecret(s); });
        } else if (key == "onlyGame") {
            if (!need(v.is_boolean(), "true or false")) return false;
            apply.push_back([b = v.get<bool>()](runtime::NativeConfigMgr& c) { c.setOnlyGame(b); });
        } else if (key == "appVerified") {
            if (!need(v.is_boolean(), "true or false")) return false;
            apply.push_back([b = v.get<bool>()](runtime::NativeConfigMgr& c) { c.setAppVerified(b); });
        } else if (key == "switchOptions") {
            const auto n = natural(v, 0xffffffffLL);
            if (!need(n.has_value(), "a whole number of 32 bits")) return false;
            apply.push_back([n = *n](runtime::NativeConfigMgr& c) { c.setSwitchOptions(static_cast<uint32_t>(n)); });
        } else if (key == "urls") {
            if (!readTable(key, v, text, "a text", [](runtime::NativeConfigMgr& c, int i, const core::Json& x) {
                    c.setUrl(i, x.get<std::string>());
                }, apply, error))
                return false;
        } else if (key == "uint32") {
            if (!readTable(key, v, whole, "a whole number of 32 bits", [](runtime::NativeConfigMgr& c, int i, const core::Json& x) {
                    // Read as 64 bits, because a value above 2147483647 does not fit a signed
                    // 32-bit integer.
                    c.setUInt32Config(i, x.get<int64_t>());
                }, apply, error))
                return false;
        } else if (key == "bool") {
            if (!readTable(key, v, flag, "true or false", [](runtime::NativeConfigMgr& c, int i, const core::Json& x) {
                    c.setBoolConfig(i, x.get<bool>());
                }, apply, error))
                return false;
        } else if (key == "string") {
            if (!readTable(key, v, text, "a text", [](runtime::NativeConfigMgr& c, int i, const core::Json& x) {
                    c.setStrConfig(i, x.get<std::string>());
                }, apply, error))
                return false;
        } else if (key == "hall") {
            // Only the verdict is wanted here; the values themselves are handed out by
            // readHallSettings.
            HallSettings unused;
            if (!readHallObject(v, unused, error)) return false;
        } else if (key == "localPlaza") {
            if (!need(v.is_object(), "an object (the local plaza's settings)")) return false;
        } else {
            // A misspelt key would otherwise leave a setting silently at its default.
            error = "unknown key \"" + key + "\"";
            return false;
        }
    }
    // Runs after the loop, when hall, if present, is known to be an object with valid values, and
    // before the queue, as a mismatch must also leave config untouched.
    if (!bankPasswordsAgree(settings, error)) return false;
    // The setters run in the order in which the loop met their keys.
    for (auto& a : apply) a(config);
    return true;
}

}  // namespace app
