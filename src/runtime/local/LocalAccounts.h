#pragma once
// The local plaza's accounts: guests, named accounts and phone accounts with
// their user record and bank. They live in one JSON file, rewritten whole
// through a temporary file and a rename after every change, so a client
// killed in the middle of a login or a deposit loses nothing. Passwords,
// guest serials, phone tokens and bank passwords are kept only as salted
// SHA-256 digests. The plaza (main thread) and the web service (its own
// thread) share one store, so every operation takes the store's lock.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Json.h"

namespace runtime::local {

struct LocalAccount {
    int64_t userId = 0;
    std::string account;   // the login name ("" for guests and phone accounts)
    std::string nickname;
    int userType = 0;      // UT_GUEST or UT_NORMAL
    std::string salt;      // one per account, for all its digests
    std::string passwordDigest;  // of the password's MD5 text, as the client sends it
    std::string serialDigest;    // guests: of the serial that logs them in
    std::string phone;           // bound phone number ("" = none)
    std::string phoneTokenDigest;
    std::string bankPasswordDigest;
    int64_t wealth = 0, gold = 0, diamond = 0, bankWealth = 0;
    int64_t faceId = 0;
    std::map<int64_t, int64_t> items;  // item id -> count
    // What each feature of the local backend keeps for the user (mail, quests,
    // sign-in...), by feature name: a JSON object each feature reads and checks itself.
    core::Json features = core::Json::object();
};

// What a new account starts with, and the accounts a deployment ships.
struct AccountDefaults {
    int64_t wealth = 0, gold = 0, diamond = 0, bankWealth = 0;
    std::map<int64_t, int64_t> items;
    std::string bankPassword;  // the default bank password
};

class LocalAccounts {
public:
    // User ids stay below 2^53, so every reader of them, JSON numbers read as
    // doubles included, gets them exactly, and the next id never overflows.
    static constexpr int64_t kMaxUserId = (int64_t{1} << 53) - 1;

    // file: where the accounts live. A missing file is an empty plaza; an
    // unreadable one is logged, kept aside as "<file>.bad" and started afresh.
    LocalAccounts(std::string file, AccountDefaults defaults);

    // Logins. Nothing when refused.
    std::optional<LocalAccount> loginWithPassword(const std::string& account, const std::string& passwordMd5);
    std::optional<LocalAccount> loginGuest(const std::string& serial);
    std::optional<LocalAccount> loginWithPhoneToken(int64_t userId, const std::string& phone, const std::string& token);
    std::optional<LocalAccount> find(int64_t userId) const;
    // Some account is bound to that phone.
    bool hasPhone(const std::string& phone) const;

    // Whether another account than except goes by this nickname.
    bool nicknameTaken(const std::string& nickname, int64_t except) const;
    // Whether an account logs in by this name.
    bool accountNameTaken(const std::string& account) const;

    // A named account (seeded by the deployment); false when the name is taken.
    bool addNamedAccount(const std::string& account, const std::string& passwordMd5, const std::string& nickname,
                         const std::string& phone = "");

    // Guest registration: the guests whose serial is one of the client key's
    // parts; when there are none, a new guest whose serial is the first part
    // (unless mayCreate is false: the web service caps what one address makes).
    struct GuestRegistration {
        std::vector<std::pair<LocalAccount, std::string>> existing;  // with their serials
        std::optional<LocalAccount> created;
    };
    GuestRegistration registerGuest(const std::string& clientKey, bool mayCreate = true);

    // A phone number that passed its SMS code: the accounts bound to it (a new
    // phone account when none is) and a fresh token that logs them in.
    std::pair<std::vector<LocalAccount>, std::string> issuePhoneToken(const std::string& phone);
    // The accounts of a number whose token is still good; nothing when it is not.
    std::optional<std::vector<LocalAccount>> accountsOfPhoneToken(const std::string& phone, const std::string& token) const;

    // Bank. False when refused (wrong password, not enough).
    bool checkBankPassword(int64_t userId, const std::string& password) const;
    bool deposit(int64_t userId, int64_t amount);
    bool withdraw(int64_t userId, const std::string& password, int64_t amount);
    bool changeBankPassword(int64_t userId, const std::string& oldPassword, const std::string& newPassword);
    // The deployment's default bank password, as the account keeps it (a new
    // account starts with it); empty when the deployment has none.
    std::string defaultBankPasswordDigest(const std::string& salt) const;
    // What a game table settled: the account's carried wealth becomes this. False
    // for an unknown user, a negative amount, or a file that was not written.
    bool setWealth(int64_t userId, int64_t wealth);

    // Wealth and premium currency paid in or out from outside the plaza (the web
    // service's relief and prizes, mall purchases); false for an unknown user,
    // a balance that would fall below 0, or a file that was not written.
    bool addWealth(int64_t userId, int64_t wealthDelta, int64_t goldDelta = 0);
    // Any other change of one account, made at once: change runs under the
    // store's lock on the account (it must not call the store) and returns
    // false to refuse; a refusal, a balance or item count below 0, or a file
    // that could not be written leaves the account as it was. A kept change
    // counts as a change from outside the plaza, which then tells the client.
    bool update(int64_t userId, const std::function<bool(LocalAccount&)>& change);
    // Rises with every such change, so the plaza can tell the client (any thread may read it).
    uint64_t outsideChanges() const { return _outsideChanges.load(); }
    // The carried wealth such changes moved for a user since the last call
    // (the wealth a game table holding it takes in). A table's own settling
    // (setWealth) is not among them.
    int64_t takeOutsideWealth(int64_t userId);

    // The session key of a user's current login, held in memory only, which
    // web requests must carry.
    void setSessionKey(int64_t userId, const std::string& key);
    bool isSessionKey(int64_t userId, const std::string& key) const;

    const std::string& file() const { return _file; }
    // The file was there but could not be read. A copy is kept, the file is
    // left as it is, and nothing is created or saved until it is mended by
    // hand: a fresh account would replace the player's wealth with a default.
    bool damaged() const { return _damaged; }

private:
    void load();
    bool save() const;
    // Nothing once the user ids are used up.
    LocalAccount* create(int userType);
    LocalAccount* byId(int64_t userId);
    const LocalAccount* byId(int64_t userId) const;

    std::string _file;
    AccountDefaults _defaults;
    mutable std::mutex _mutex;
    std::vector<LocalAccount> _accounts;
    int64_t _nextUserId = 10001;
    std::map<int64_t, std::string> _sessionKeys;
    std::atomic<uint64_t> _outsideChanges{0};
    std::map<int64_t, int64_t> _outsideWealth;  // by user, since the last take
    bool _damaged = false;
};

// Salted SHA-256 as lower-case hex, and fresh random hex from the system's generator.
std::string saltedDigest(const std::string& salt, const std::string& secret);
std::string randomHex(size_t bytes);

}  // namespace runtime::local
