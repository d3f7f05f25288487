/*
 * Layers an edition's settings over shared ones and turns the resulting JSON into a checked
 * LocalSettings. Merging only rearranges keys; all judging of values happens in readLocalSettings,
 * which walks the top-level keys, hands item maps and the game tree to helpers, and stops at the
 * first problem with a message in error. Values gather in a local object that is moved to the
 * caller at the very end, so a refused file changes nothing there. No state is kept between calls.
 */
#include "runtime/local/LocalSettings.h"

#include <algorithm>
#include <iterator>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"

namespace runtime::local {

namespace {

// The features a deployment may give data to; each one's data is an object.
// A name not here is a typo the deployment would never notice.
constexpr const char* kFeatureNames[] = {
    "activity", "fishTable", "freeWealth", "friends", "gameBox",   "inviteCode", "lobby",      "mail",  "mall",     "match",  "monthCard",
    "neritSignIn", "packs",  "pluginTips", "prizes", "quests",     "ranks",      "redPackets", "signIn", "userCentre", "vip"};

// Tests how the number is stored, not its value: 5 and -5 pass, while 5.0 and the text "5" do not.
// Callers that need a lower bound must test it themselves.
bool isWhole(const core::Json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

// checkTree's error message spells out the same four names, so a new type has to be added in both
// places.
const char* const kNodeTypes[] = {"station", "category", "game", "room"};

// A shipped tree is small; the bounds only keep a broken file from running away.
constexpr int kMaxDepth = 8;
// Counted over the whole tree, not per list or per level.
constexpr int kMaxNodes = 2000;

// Walks the tree depth first. count is shared by reference across all branches, whereas depth
// belongs to one branch, so wide and deep trees are bounded separately. error is set at the
// failing node and passes up unchanged through the recursion.
bool checkTree(const core::Json& nodes, int depth, int& count, std::string& error) {
    if (!nodes.is_array()) {
        error = "\"gameTree\" children are a list";
        return false;
    }
    // The top list is depth 0, so nine levels of lists (0 to 8) pass and a list at depth 9 is
    // refused, even an empty one.
    if (depth > kMaxDepth) {
        error = "\"gameTree\" is nested too deep";
        return false;
    }
    for (const auto& n : nodes) {
        // Counting before the test lets node 2000 through and stops at 2001. The count also serves
        // as the node's number in the message below, parents before children: if the first top
        // node has three children, the second top node is number 5.
        if (++count > kMaxNodes) {
            error = "\"gameTree\" has too many nodes";
            return false;
        }
        const std::string type = core::jsonText(core::member(n, "type"));
        bool known = false;
        for (const char* t : kNodeTypes) known = known || type == t;
        if (!n.is_object() || !known || !isWhole(core::member(n, "id"))) {
            error = "\"gameTree\" node " + std::to_string(count) + " needs a type (station, category, game, room) and an id";
            return false;
        }
        const core::Json& children = core::member(n, "children");
        // A null value marks a leaf; anything else must be a list, which the recursive call checks
        // first.
        if (!children.is_null() && !checkTree(children, depth + 1, count, error)) return false;
    }
    return true;
}

}  // namespace

// Entries go into out as they are read, so on false it may already hold some of them. Entries
// already in out stay unless the same id is read again, and an empty object succeeds without
// adding any.
bool readItemCounts(const core::Json& j, std::map<int64_t, int64_t>& out) {
    if (!j.is_object()) return false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto id = core::parseWhole(it.key(), 0);
        const auto count = core::jsonWhole(it.value(), 0);
        if (!id || !count || !isWhole(it.value())) return false;
        out[*id] = *count;
    }
    return true;
}

// Checks no values. With shared features {mail: A, vip: B} and own features {vip: C}, the result
// has {mail: A, vip: C}. If own is not an object the shared settings come back alone; if shared is
// not one, merging starts from an empty object.
core::Json mergeLocalPlaza(core::Json shared, core::Json own) {
    core::Json merged = shared.is_object() ? std::move(shared) : core::Json::object();
    if (!own.is_object()) return merged;
    for (auto it = own.begin(); it != own.end(); ++it) {
        // readLocalSettings knows no such key and would refuse the merged settings because of it.
        if (it.key() == kIncludeKey) continue;
        // Indexing creates a null slot for a key the shared settings lack. A null is not an
        // object, so the edition's features are then taken whole by the else branch.
        core::Json& slot = merged[it.key()];
        if (it.key() == "features" && slot.is_object() && it.value().is_object()) {
            for (auto f = it.value().begin(); f != it.value().end(); ++f) slot[f.key()] = std::move(f.value());
        } else {
            slot = std::move(it.value());
        }
    }
    return merged;
}

// Keys that are absent keep the defaults of LocalSettings, so an empty object is valid. error is
// written only on failure.
bool readLocalSettings(const core::Json& j, LocalSettings& out, std::string& error) {
    if (!j.is_object()) {
        error = "the local plaza's settings are a JSON object";
        return false;
    }
    LocalSettings s;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string key = it.key();
        const core::Json& v = it.value();
        // Returns its condition so that a check and its message fit in one if; the message names
        // the key being read.
        auto need = [&](bool ok, const char* what) {
            if (!ok) error = "\"" + key + "\" needs " + what;
            return ok;
        };
        if (key == "smsCode") {
            // The type test must come first: get<std::string> throws on a value of another type,
            // and && keeps it from being reached.
            if (!need(v.is_string() && !v.get<std::string>().empty(), "a non-empty text")) return false;
            s.smsCode = v.get<std::string>();
        } else if (key == "appVersion") {
            // Emptiness is tested apart because find_first_not_of finds nothing in an empty text
            // either. "12" passes; "1.2", "-1" and the bare number 12 do not.
            const bool number = v.is_string() && !v.get<std::string>().empty() &&
                                v.get<std::string>().find_first_not_of("0123456789") == std::string::npos;
            if (!need(number, "a whole number as text")) return false;
            s.appVersion = v.get<std::string>();
        } else if (key == "networkLagMs") {
            const auto lag = core::jsonWhole(v, 0);
            if (!need(isWhole(v) && lag, "a whole number of milliseconds")) return false;
            s.networkLagMs = *lag;
        } else if (key == "newAccount") {
            if (!need(v.is_object(), "an object")) return false;
            for (auto f = v.begin(); f != v.end(); ++f) {
                const std::string field = f.key();
                const core::Json& x = f.value();
                // The four amounts share one check through this pointer. Null means the field is
                // no amount and falls to the branches below, the last of which refuses it.
                int64_t* target = field == "wealth"       ? &s.newAccount.wealth
                                  : field == "gold"       ? &s.newAccount.gold
                                  : field == "diamond"    ? &s.newAccount.diamond
                                  : field == "bankWealth" ? &s.newAccount.bankWealth
                                                          : nullptr;
                if (target) {
                    const auto n = core::jsonWhole(x, 0);
                    if (!isWhole(x) || !n) {
                        error = "\"newAccount\"." + field + " needs a whole number of at least 0";
                        return false;
                    }
                    *target = *n;
                } else if (field == "items") {
                    if (!readItemCounts(x, s.newAccount.items)) {
                        error = "\"newAccount\".items maps whole item ids to whole counts of at least 0";
                        return false;
                    }
                } else if (field == "bankPassword") {
                    // A value that is not text becomes empty here and then fails the length test,
                    // so a bare number 123456 is refused and "123456" accepted.
                    const std::string p = x.is_string() ? x.get<std::string>() : "";
                    bool sixDigits = p.size() == 6;
                    for (char c : p) sixDigits = sixDigits && c >= '0' && c <= '9';
                    if (!sixDigits) {
                        error = "\"newAccount\".bankPassword needs six digits";
                        return false;
                    }
                    s.newAccount.bankPassword = p;
                } else {
                    error = "\"newAccount\" has an unknown key \"" + field + "\"";
                    return false;
                }
            }
        } else if (key == "accounts") {
            if (!need(v.is_array(), "a list")) return false;
            for (const auto& a : v) {
                // The values are matched to SeedAccount's fields by position. All four are
                // strings, so a changed order would still compile and would mix them up.
                SeedAccount seed{core::jsonText(core::member(a, "account")), core::jsonText(core::member(a, "passwordMd5")),
                                 core::jsonText(core::member(a, "nickname")), core::jsonText(core::member(a, "phone"))};
                if (seed.account.empty() || seed.passwordMd5.size() != 32) {
                    error = "\"accounts\" entries need an account and the 32-digit passwordMd5";
                    return false;
                }
                // An empty phone means none is bound and skips the digit test.
                if (!seed.phone.empty() && (seed.phone.size() != 11 ||
                                            seed.phone.find_first_not_of("0123456789") != std::string::npos)) {
                    error = "\"accounts\" entries' phone is a mobile number of 11 digits";
                    return false;
                }
                s.accounts.push_back(std::move(seed));
            }
        } else if (key == "systemMessages") {
            if (!need(v.is_array(), "a list")) return false;
            for (const auto& m : v) {
                // Only the content is required to be text; the other two fields are converted
                // without a check of their own.
                if (!core::member(m, "content").is_string()) {
                    error = "\"systemMessages\" entries need a content text";
                    return false;
                }
                s.systemMessages.push_back({core::jsonText(core::member(m, "content")),
                                            core::jsonInt(core::member(m, "repeatTimes")),
                                            core::jsonText(core::member(m, "validTimeRange"))});
            }
        } else if (key == "bonusPools") {
            // The loop's source is chosen once, before the first round: a value that is not a list
            // of four is swapped for an empty list. Inside, a failed isWhole keeps get<int64_t>
            // from running on a value it would throw for.
            bool ok = v.is_array() && v.size() == 4;
            for (const auto& x : ok ? v : core::Json::array()) ok = ok && isWhole(x) && x.get<int64_t>() >= 0;
            if (!need(ok, "a list of four amounts")) return false;
            s.fishing.bonusPools = v.get<std::vector<int64_t>>();
        } else if (key == "bonusPoolGrowth") {
            if (!need(isWhole(v) && v.get<int64_t>() >= 0, "an amount")) return false;
            s.fishing.poolGrowth = v.get<int64_t>();
        } else if (key == "features") {
            if (!need(v.is_object(), "an object of feature data by feature name")) return false;
            for (auto f = v.begin(); f != v.end(); ++f) {
                // Only the name and the object type are checked here.
                if (std::find(std::begin(kFeatureNames), std::end(kFeatureNames), f.key()) == std::end(kFeatureNames)) {
                    error = "\"features\" has an unknown feature \"" + f.key() + "\"";
                    return false;
                }
                if (!f.value().is_object()) {
                    error = "\"features\"." + f.key() + " needs an object";
                    return false;
                }
            }
            s.features = v;
        } else if (key == "gameTree") {
            // The setting itself is the top list of nodes, without a root object around it, so the
            // check starts at depth 0 with a fresh count.
            int count = 0;
            if (!checkTree(v, 0, count, error)) return false;
            // Held as a shared constant, so copies of the settings point at one tree instead of
            // duplicating it.
            s.gameTree = std::make_shared<const core::Json>(v);
        } else {
            error = "unknown key \"" + key + "\"";
            return false;
        }
    }
    // Reached only when each key has passed.
    out = std::move(s);
    return true;
}

}  // namespace runtime::local
