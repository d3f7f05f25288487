#pragma once
// What a local deployment tells its embedded plaza: the SMS code it accepts,
// what a new account starts with, the accounts and system messages it ships,
// and its game tree. The format is in docs/local-backend.md.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "runtime/local/LocalAccounts.h"

namespace runtime::local {

struct SeedAccount {
    std::string account;
    std::string passwordMd5;  // the MD5 text of the password, as the client sends it
    std::string nickname;
    std::string phone;  // a bound mobile number, 11 digits ("" = none)
};

struct SystemMessage {
    std::string content;
    int64_t repeatTimes = 0;
    std::string validTimeRange;  // TimeRange text; "" = always
};

// What the web service answers for the fishing lobby: its four bonus pools
// (pools 1 to 4), which grow by poolGrowth at every answer. (Relief is the
// free wealth's, LocalFreeWealth.)
struct FishingWebData {
    std::vector<int64_t> bonusPools = {0, 0, 0, 0};
    int64_t poolGrowth = 0;
};

struct LocalSettings {
    std::string smsCode;
    AccountDefaults newAccount;
    std::vector<SeedAccount> accounts;
    std::vector<SystemMessage> systemMessages;
    // The game tree's root's children, as written in the file (checked when read).
    std::shared_ptr<const core::Json> gameTree;
    // Milliseconds from a request to its answer: at least one frame passes anyway.
    int64_t networkLagMs = 30;
    // The plaza app's version, a whole number as text: the login scene shows it
    // and the game client checks a game's package version against it.
    std::string appVersion = "1";
    FishingWebData fishing;
    // The data of each feature of the local backend, by feature name (the
    // "features" object): a feature reads and checks its own entry.
    core::Json features = core::Json::object();
};

// An object of whole item ids (as keys) to whole counts of at least 0.
bool readItemCounts(const core::Json& j, std::map<int64_t, int64_t>& out);

// The key of a settings file's "localPlaza" that names the shared local plaza
// settings it includes (a file in the settings file's own folder).
inline constexpr const char* kIncludeKey = "include";
// The local plaza settings an edition gives, over the shared ones it includes:
// the edition's keys win whole, except that under "features" each feature the
// edition gives replaces the shared one whole (no deeper merge), so one
// edition's file still tells what it does for every feature it names. The
// include key itself is left out. Both are taken by value: a caller done with
// them moves them in rather than copying their trees.
core::Json mergeLocalPlaza(core::Json shared, core::Json own);
// False, with error naming the key, when the object is not in the format.
bool readLocalSettings(const core::Json& j, LocalSettings& out, std::string& error);

}  // namespace runtime::local
