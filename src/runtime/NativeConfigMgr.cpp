/*
 * Answers settings from in-memory maps, with per-user flags from a file laid over the boolean
 * ones, and keeps the saved accounts as one JSON array in the credential store. No account list is
 * cached: each lookup reads the array again, and each change reads, edits and writes it whole. The
 * array's order carries meaning, as the last record is the latest login.
 */
#include "runtime/NativeConfigMgr.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "core/JsonUtil.h"
#include "core/Log.h"

namespace runtime {

NativeConfigMgr* theConfigMgr = nullptr;

namespace {
constexpr const char* kAccountsKey = "accounts";

template <class M, class V>
V lookup(const M& map, int index, V fallback) {
    auto it = map.find(index);
    return it == map.end() ? fallback : it->second;
}
}  // namespace

NativeConfigMgr::NativeConfigMgr(std::shared_ptr<CredentialStore> credentials, std::string userDataRoot)
    : _credentials(std::move(credentials)), _root(std::move(userDataRoot)) {
    // Paths are made by plain joining, so "data" becomes "data/"; an empty root stays empty and
    // gives relative paths.
    if (!_root.empty() && _root.back() != '/') _root += '/';
}

std::string NativeConfigMgr::GetUrl(int index, bool) const { return lookup(_urls, index, std::string()); }
int64_t NativeConfigMgr::GetUInt32Config(int index) const { return lookup(_uints, index, int64_t{0}); }
std::string NativeConfigMgr::GetStrConfig(int index) const { return lookup(_strings, index, std::string()); }

bool NativeConfigMgr::GetBoolConfig(int index) const {
    std::string key = "User.Bool" + std::to_string(index);
    // A stored user flag wins over the deployment's value. HasKey is asked first so that a stored
    // false still overrides a true: with User.Bool7 saved as false, index 7 reads false whatever
    // setBoolConfig gave.
    if (_userFlags && _userFlags->HasKey(key)) return _userFlags->GetBoolDefault(key, false);
    return lookup(_bools, index, false);
}

void NativeConfigMgr::WriteUserBoolConfig(int index, bool value) {
    // Before any setCurrentUser call there is no flag file yet, so one is opened for the current
    // id, which is 0 and means the guest folder.
    if (!_userFlags) setCurrentUser(_currentUser);
    _userFlags->SetBool("User.Bool" + std::to_string(index), value);
    _userFlags->Save();
}

void NativeConfigMgr::setCurrentUser(int64_t userId) {
    // The id must be set before the source, because GetCurrentUserDir builds the path from it. A
    // fresh Config keeps the previous user's flags from showing through.
    _currentUser = userId;
    _userFlags = core::make<Config>();
    _userFlags->SetSource(GetCurrentUserDir() + "runtime.ini");
}

std::string NativeConfigMgr::GetCurrentUserDir() const {
    // For the root "data/", user 42 gives "data/42/" and user 0 gives "data/guest/".
    return _root + (_currentUser ? std::to_string(_currentUser) : std::string("guest")) + "/";
}

void NativeConfigMgr::setAppSecret(std::string secret) {
    if (!secret.empty()) core::addSecretLiteral(secret);
    _appSecret = std::move(secret);
}

std::string NativeConfigMgr::GetMicroServiceSign(const std::string& url, const std::string& headers,
                                           const std::string& query, const std::string& body) const {
    return _sign ? _sign(url, headers, query, body) : std::string();
}

// A missing store, a missing entry and damaged text all read as an empty list; a record that
// fromJson rejects is skipped without losing the others.
std::vector<AccountRecord> NativeConfigMgr::loadAccounts() const {
    std::vector<AccountRecord> out;
    auto text = _credentials ? _credentials->get(kAccountsKey) : std::nullopt;
    if (!text) return out;
    auto json = core::parseJson(*text);
    if (!json || !json->is_array()) {
        GC_WARN("saved accounts are damaged, read as none");
        return out;
    }
    for (const auto& j : *json)
        if (auto a = AccountRecord::fromJson(j)) out.push_back(*a);
    return out;
}

void NativeConfigMgr::storeAccounts(const std::vector<AccountRecord>& accounts) {
    if (!_credentials) return;
    core::Json list = core::Json::array();
    for (const auto& a : accounts) list.push_back(a.toJson());
    if (!_credentials->put(kAccountsKey, list.dump())) GC_ERROR("saved accounts could not be stored");
}

std::optional<AccountRecord> NativeConfigMgr::FindAccount(int64_t userId) const {
    for (const auto& a : loadAccounts())
        if (a.userId == userId) return a;
    return std::nullopt;
}

// If several records share a name, the one saved longest ago is returned.
std::optional<AccountRecord> NativeConfigMgr::FindAccount(const std::string& userName) const {
    for (const auto& a : loadAccounts())
        if (a.userName == userName) return a;
    return std::nullopt;
}

void NativeConfigMgr::SaveAccount(const AccountRecord& record) {
    auto accounts = loadAccounts();
    // Removing the old record before appending keeps one per user id and moves it to the end:
    // saving 1 into 1, 2, 3 leaves 2, 3, 1.
    std::erase_if(accounts, [&](const AccountRecord& a) { return a.userId == record.userId; });
    accounts.push_back(record);
    storeAccounts(accounts);
}

void NativeConfigMgr::RemoveAccount(int64_t userId) {
    auto accounts = loadAccounts();
    auto before = accounts.size();
    std::erase_if(accounts, [&](const AccountRecord& a) { return a.userId == userId; });
    // The store is written only if a record really went away.
    if (accounts.size() != before) storeAccounts(accounts);
}

std::optional<std::vector<AccountRecord>> NativeConfigMgr::GetAccountList() const {
    auto accounts = loadAccounts();
    if (accounts.empty()) return std::nullopt;
    return accounts;
}

std::optional<AccountRecord> NativeConfigMgr::GetLastLoginAccount() const {
    auto accounts = loadAccounts();
    if (accounts.empty()) return std::nullopt;
    return accounts.back();
}

std::optional<AccountRecord> NativeConfigMgr::GetLastLoginAccountByType(int loginType) const {
    auto accounts = loadAccounts();
    // Searched from the end, so the latest login of that type is found even when a login of
    // another type came after it.
    for (auto it = accounts.rbegin(); it != accounts.rend(); ++it)
        if (it->loginType == loginType) return *it;
    return std::nullopt;
}

}  // namespace runtime
