#pragma once
// The native half of the configuration manager: the deployment's settings
// (base URLs, numbered integer, boolean and text settings, switch options,
// app identity), the logged-in user's folder, and the saved accounts, which
// live in the credential store because they hold password digests, tokens and
// bank passwords.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "runtime/AccountRecord.h"
#include "runtime/Config.h"
#include "runtime/CredentialStore.h"

namespace runtime {

class NativeConfigMgr : public core::Ref {
public:
    NativeConfigMgr(std::shared_ptr<CredentialStore> credentials, std::string userDataRoot);

    // Settings, by the index tables' numbers. Unset values read as "", 0 and false.
    std::string GetUrl(int index, bool full = true) const;
    int64_t GetUInt32Config(int index) const;
    bool GetBoolConfig(int index) const;
    std::string GetStrConfig(int index) const;
    // Stores a per-user flag that GetBoolConfig returns from then on (kept in the user's folder).
    void WriteUserBoolConfig(int index, bool value);
    bool HasSwitchOption(uint32_t bit) const { return (_switchOptions & bit) != 0; }

    int64_t GetAppId() const { return _appId; }
    int64_t GetGameId() const { return _gameId; }
    const std::string& GetAppName() const { return _appName; }
    // An edition of the runtime may lack the app type.
    bool HasAppType() const { return _appType.has_value(); }
    int64_t GetAppType() const { return _appType.value_or(0); }
    const std::string& GetAppSecret() const { return _appSecret; }
    bool IsOnlyGame() const { return _onlyGame; }
    bool IsAppVerified() const { return _appVerified; }

    // The logged-in user's folder, ending with a separator; the data root's
    // "guest/" folder before any login.
    std::string GetCurrentUserDir() const;

    // Saved accounts, the most recently saved last.
    std::optional<AccountRecord> FindAccount(int64_t userId) const;
    std::optional<AccountRecord> FindAccount(const std::string& userName) const;
    // Replaces the record of the same user id and makes it the last login.
    void SaveAccount(const AccountRecord& record);
    void RemoveAccount(int64_t userId);
    // Nothing when no account is saved.
    std::optional<std::vector<AccountRecord>> GetAccountList() const;
    std::optional<AccountRecord> GetLastLoginAccount() const;
    std::optional<AccountRecord> GetLastLoginAccountByType(int loginType) const;

    // Optional native routines of the signed web service; absent unless set.
    using SignRoutine = std::function<std::string(const std::string& url, const std::string& headers,
                                                  const std::string& query, const std::string& body)>;
    bool HasMicroServiceSign() const { return static_cast<bool>(_sign); }
    std::string GetMicroServiceSign(const std::string& url, const std::string& headers, const std::string& query,
                                    const std::string& body) const;
    bool HasMillisecondsString() const { return static_cast<bool>(_millis); }
    std::string GetMillisecondsString() const { return _millis ? _millis() : std::string(); }
    bool HasRandomUUID() const { return static_cast<bool>(_uuid); }
    std::string RandomUUID() const { return _uuid ? _uuid() : std::string(); }

    // The deployment's settings, filled at start-up (or by a test).
    void setUrl(int index, std::string url) { _urls[index] = std::move(url); }
    void setUInt32Config(int index, int64_t value) { _uints[index] = value; }
    void setBoolConfig(int index, bool value) { _bools[index] = value; }
    void setStrConfig(int index, std::string value) { _strings[index] = std::move(value); }
    void setSwitchOptions(uint32_t bits) { _switchOptions = bits; }
    void setAppId(int64_t id) { _appId = id; }
    void setGameId(int64_t id) { _gameId = id; }
    void setAppName(std::string name) { _appName = std::move(name); }
    void setAppType(std::optional<int64_t> type) { _appType = type; }
    // The secret is masked in every log line from now on.
    void setAppSecret(std::string secret);
    void setOnlyGame(bool v) { _onlyGame = v; }
    void setAppVerified(bool v) { _appVerified = v; }
    void setMicroServiceSign(SignRoutine routine) { _sign = std::move(routine); }
    void setMillisecondsString(std::function<std::string()> routine) { _millis = std::move(routine); }
    void setRandomUUID(std::function<std::string()> routine) { _uuid = std::move(routine); }
    // The user whose folder GetCurrentUserDir gives (0 = none); loads that user's native flags.
    void setCurrentUser(int64_t userId);
    const std::string& userDataRoot() const { return _root; }
    // The store for the other secrets the client keeps (login tokens, the guest serial).
    CredentialStore& GetCredentialStore() const { return *_credentials; }

private:
    std::vector<AccountRecord> loadAccounts() const;
    void storeAccounts(const std::vector<AccountRecord>& accounts);

    std::shared_ptr<CredentialStore> _credentials;
    std::string _root;
    int64_t _currentUser = 0;
    std::map<int, std::string> _urls, _strings;
    std::map<int, int64_t> _uints;
    std::map<int, bool> _bools;
    core::RefPtr<Config> _userFlags;
    uint32_t _switchOptions = 0;
    int64_t _appId = 0, _gameId = 0;
    std::string _appName, _appSecret;
    std::optional<int64_t> _appType;
    bool _onlyGame = false, _appVerified = false;
    SignRoutine _sign;
    std::function<std::string()> _millis, _uuid;
};

extern NativeConfigMgr* theConfigMgr;

}  // namespace runtime
