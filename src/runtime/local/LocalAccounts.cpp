/*
 * Reads the account list once at construction and from then on answers from memory, writing the
 * whole list back through save() after a change. An operation on the accounts takes the lock first
 * and then uses byId(), create() and save(), which rely on it being held. The mutex is not
 * recursive, so a method that locks must not call another that does. Callers receive copies,
 * because a pointer into the vector goes stale when it grows. Once load() has marked the store
 * damaged, save() refuses and the file on disk stays as it is.
 */
#include "runtime/local/LocalAccounts.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/Checked.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/platform/FileUtils.h"
#include "runtime/RuntimeDefines.h"

namespace runtime::local {

namespace {

std::string toHex(const unsigned char* bytes, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// An empty stored digest means the account has no such secret, so nothing matches it. Otherwise
// the secret is hashed with the account's salt and compared by CRYPTO_memcmp, whose time does not
// depend on where the texts differ. It reads the same length from both, so the sizes are compared
// first.
bool sameDigest(const std::string& salt, const std::string& stored, const std::string& secret) {
    if (stored.empty() || secret.empty()) return false;
    const std::string given = saltedDigest(salt, secret);
    return given.size() == stored.size() && CRYPTO_memcmp(given.data(), stored.data(), given.size()) == 0;
}

// A client key has the device id and up to three serials; more parts are not a client's.
constexpr size_t kMaxKeyParts = 4;

// Empty parts are skipped: "a,,b" gives a and b, and an empty key gives none. Stopping at
// kMaxKeyParts bounds the digests registerGuest() computes per guest. After the last part start
// moves past the size, which ends the loop.
std::vector<std::string> splitKey(const std::string& clientKey) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= clientKey.size() && parts.size() < kMaxKeyParts) {
        size_t comma = clientKey.find(',', start);
        if (comma == std::string::npos) comma = clientKey.size();
        if (comma > start) parts.push_back(clientKey.substr(start, comma - start));
        start = comma + 1;
    }
    return parts;
}

core::Json toJson(const LocalAccount& a) {
    core::Json items = core::Json::object();
    for (const auto& [id, count] : a.items) items[std::to_string(id)] = count;
    return {{"userId", a.userId},           {"account", a.account},
            {"nickname", a.nickname},       {"userType", a.userType},
            {"salt", a.salt},               {"passwordDigest", a.passwordDigest},
            {"serialDigest", a.serialDigest}, {"phone", a.phone},
            {"phoneTokenDigest", a.phoneTokenDigest}, {"bankPasswordDigest", a.bankPasswordDigest},
            {"wealth", a.wealth},           {"gold", a.gold},
            {"diamond", a.diamond},         {"bankWealth", a.bankWealth},
            {"faceId", a.faceId},           {"items", items},
            {"features", a.features}};
}

// An entry is read whole or not at all: a field of the wrong kind (a wealth
// of "lots", a nickname of 5) makes the file damaged, so it is kept aside
// rather than read as 0 and saved over the player's balance.
std::optional<LocalAccount> fromJson(const core::Json& j) {
    if (!j.is_object()) return std::nullopt;
    bool ok = true;
    // An absent number reads as 0 and leaves ok alone; one of the wrong kind or out of range
    // clears ok, and the entry is refused once the fields are read.
    auto whole = [&](const char* key, int64_t low, int64_t high) -> int64_t {
        const core::Json& v = core::member(j, key);
        if (core::isAbsent(v)) return 0;
        auto n = core::jsonInteger(v, low, high);
        ok = ok && n.has_value();
        return n.value_or(0);
    };
    auto text = [&](const char* key) -> std::string {
        const core::Json& v = core::member(j, key);
        if (core::isAbsent(v)) return {};
        ok = ok && v.is_string();
        return v.is_string() ? v.get<std::string>() : std::string();
    };
    LocalAccount a;
    // Unlike the fields after it, the user id is required: 0 lies outside the range and marks a
    // missing or invalid one.
    a.userId = core::jsonInteger(core::member(j, "userId"), 1, LocalAccounts::kMaxUserId).value_or(0);
    a.account = text("account");
    a.nickname = text("nickname");
    a.userType = static_cast<int>(whole("userType", INT32_MIN, INT32_MAX));
    a.salt = text("salt");
    a.passwordDigest = text("passwordDigest");
    a.serialDigest = text("serialDigest");
    a.phone = text("phone");
    a.phoneTokenDigest = text("phoneTokenDigest");
    a.bankPasswordDigest = text("bankPasswordDigest");
    // The store never keeps a balance below 0.
    a.wealth = whole("wealth", 0, INT64_MAX);
    a.gold = whole("gold", 0, INT64_MAX);
    a.diamond = whole("diamond", 0, INT64_MAX);
    a.bankWealth = whole("bankWealth", 0, INT64_MAX);
    a.faceId = whole("faceId", INT64_MIN, INT64_MAX);
    if (!ok || a.userId == 0) return std::nullopt;
    const core::Json& items = core::member(j, "items");
    if (!core::isAbsent(items) && !items.is_object()) return std::nullopt;
    if (items.is_object())
        for (auto it = items.begin(); it != items.end(); ++it) {
            const auto id = core::parseWhole(it.key());
            const auto count = core::jsonInteger(it.value(), 0);
            if (!id || !count) return std::nullopt;
            a.items[*id] = *count;
        }
    const core::Json& features = core::member(j, "features");
    if (!features.is_null() && !features.is_object()) return std::nullopt;
    if (features.is_object()) a.features = features;
    return a;
}

}  // namespace

// The salt, a colon and the secret are hashed as one text. SHA-256 yields 32 bytes, so the result
// has 64 characters. Any change to this form would stop the digests already stored from matching.
std::string saltedDigest(const std::string& salt, const std::string& secret) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    const std::string text = salt + ":" + secret;
    EVP_Digest(text.data(), text.size(), out, &n, EVP_sha256(), nullptr);
    return toHex(out, n);
}

std::string randomHex(size_t bytes) {
    std::vector<unsigned char> buf(bytes);
    // The system's generator, which OpenSSL's own is seeded from: asking
    // OpenSSL first sets its generator up, a few million instructions that
    // the web service's secret paid during the start-up.
    size_t got = 0;
    while (got < bytes) {
        // getrandom may fill only part of the buffer or be interrupted by a signal, so the loop
        // goes on from got; another error leaves it for the fallback, which fills the whole buffer
        // anew.
        const ssize_t n = ::getrandom(buf.data() + got, bytes - got, 0);
        if (n > 0) got += static_cast<size_t>(n);
        else if (n < 0 && errno != EINTR) break;
    }
    if (got < bytes && RAND_bytes(buf.data(), static_cast<int>(bytes)) != 1) throw std::runtime_error("no random bytes");
    return toHex(buf.data(), bytes);
}

LocalAccounts::LocalAccounts(std::string file, AccountDefaults defaults)
    : _file(std::move(file)), _defaults(std::move(defaults)) {
    load();
}

// Fills the store all or nothing. A missing file leaves it empty and usable. A file that cannot be
// read or parsed, lacks the accounts array or has one malformed entry leaves no accounts and sets
// _damaged, so a partial list is not saved over the full one.
void LocalAccounts::load() {
    auto& files = *engine::FileUtils::getInstance();
    const auto file = files.readSavedFile(_file);
    if (file.state == engine::FileUtils::SavedFile::State::Missing) return;
    std::string why = file.why;
    std::optional<core::Json> j;
    if (file.state == engine::FileUtils::SavedFile::State::Read) j = core::parseJson(file.text, &why);
    if (j && !(j->is_object() && core::member(*j, "accounts").is_array())) {
        why = "it holds no list of accounts";
        j.reset();
    }
    if (j)
        for (const auto& entry : core::member(*j, "accounts")) {
            auto a = fromJson(entry);
            if (!a) {
                why = "an account entry is malformed";
                j.reset();
                break;
            }
            // Ids in use push the counter up, so an outdated nextUserId cannot hand one out twice:
            // with accounts 10001 and 10005 and a nextUserId of 10003, the next id is 10006.
            _nextUserId = std::max(_nextUserId, a->userId + 1);
            _accounts.push_back(std::move(*a));
        }
    if (!j) {
        _accounts.clear();
        _damaged = true;
        GC_ERROR("local plaza: the account file {} cannot be read ({}); {}; no account is created or saved until "
                 "it is mended",
                 _file, why, files.keepDamagedCopyNote(_file));
        return;
    }
    _nextUserId = std::max(_nextUserId, core::jsonInteger(core::member(*j, "nextUserId"), 0, kMaxUserId).value_or(0));
}

// Writes the full list, whichever account changed. When it returns false, memory is ahead of the
// file until the caller undoes its change.
bool LocalAccounts::save() const {
    if (_damaged) {
        GC_ERROR("local plaza: the account file {} is damaged; the change is not saved", _file);
        return false;
    }
    core::Json list = core::Json::array();
    for (const auto& a : _accounts) list.push_back(toJson(a));
    core::Json j = {{"nextUserId", _nextUserId}, {"accounts", std::move(list)}};
    // The file holds digests only, but still nobody else's business: 0600.
    if (engine::FileUtils::getInstance()->writeStringToFile(j.dump(1), _file, 0600)) return true;
    GC_ERROR("local plaza: could not write the account file {}", _file);
    return false;
}

// Appends an account with the defaults and a fresh salt but does not save it: the caller fills in
// what its kind of account needs and then calls save(). The pointer is good only until _accounts
// grows or the account is removed. The id is spent even if the account is dropped again.
LocalAccount* LocalAccounts::create(int userType) {
    if (_nextUserId > kMaxUserId) {
        GC_ERROR("local plaza: no user id is left for a new account");
        return nullptr;
    }
    LocalAccount a;
    a.userId = _nextUserId++;
    a.userType = userType;
    a.salt = randomHex(16);
    a.wealth = _defaults.wealth;
    a.gold = _defaults.gold;
    a.diamond = _defaults.diamond;
    a.bankWealth = _defaults.bankWealth;
    a.items = _defaults.items;
    // Needs the salt set above, since checks hash with the salt the account keeps.
    a.bankPasswordDigest = defaultBankPasswordDigest(a.salt);
    a.nickname = (userType == UT_GUEST ? "游客" : "玩家") + std::to_string(a.userId);
    _accounts.push_back(std::move(a));
    return &_accounts.back();
}

std::string LocalAccounts::defaultBankPasswordDigest(const std::string& salt) const {
    // With no default password the digest stays empty, which sameDigest() refuses whatever
    // password is given.
    return _defaults.bankPassword.empty() ? std::string() : saltedDigest(salt, _defaults.bankPassword);
}

LocalAccount* LocalAccounts::byId(int64_t userId) {
    for (auto& a : _accounts)
        if (a.userId == userId) return &a;
    return nullptr;
}

const LocalAccount* LocalAccounts::byId(int64_t userId) const {
    for (const auto& a : _accounts)
        if (a.userId == userId) return &a;
    return nullptr;
}

std::optional<LocalAccount> LocalAccounts::find(int64_t userId) const {
    std::lock_guard lock(_mutex);
    if (const auto* a = byId(userId)) return *a;
    return std::nullopt;
}

// The first account of that name decides, so a wrong password ends the search. Accounts without a
// login name are passed over, and an empty name finds none.
std::optional<LocalAccount> LocalAccounts::loginWithPassword(const std::string& account, const std::string& passwordMd5) {
    std::lock_guard lock(_mutex);
    for (const auto& a : _accounts)
        if (!a.account.empty() && a.account == account)
            return sameDigest(a.salt, a.passwordDigest, passwordMd5) ? std::optional(a) : std::nullopt;
    return std::nullopt;
}

// Each digest depends on its account's salt, so the serial cannot be looked up directly and is
// hashed again for each guest until one matches.
std::optional<LocalAccount> LocalAccounts::loginGuest(const std::string& serial) {
    std::lock_guard lock(_mutex);
    for (const auto& a : _accounts)
        if (a.userType == UT_GUEST && sameDigest(a.salt, a.serialDigest, serial)) return a;
    return std::nullopt;
}

std::optional<LocalAccount> LocalAccounts::loginWithPhoneToken(int64_t userId, const std::string& phone,
                                                               const std::string& token) {
    std::lock_guard lock(_mutex);
    const auto* a = byId(userId);
    if (!a || a->phone.empty() || a->phone != phone || !sameDigest(a->salt, a->phoneTokenDigest, token))
        return std::nullopt;
    return *a;
}

bool LocalAccounts::nicknameTaken(const std::string& nickname, int64_t except) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_accounts.begin(), _accounts.end(),
                       [&](const LocalAccount& a) { return a.userId != except && a.nickname == nickname; });
}

bool LocalAccounts::hasPhone(const std::string& phone) const {
    std::lock_guard lock(_mutex);
    // Accounts without a phone store an empty text, which an empty argument would otherwise match.
    return !phone.empty() &&
           std::any_of(_accounts.begin(), _accounts.end(), [&](const LocalAccount& a) { return a.phone == phone; });
}

bool LocalAccounts::accountNameTaken(const std::string& account) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_accounts.begin(), _accounts.end(), [&](const LocalAccount& a) { return a.account == account; });
}

bool LocalAccounts::addNamedAccount(const std::string& account, const std::string& passwordMd5,
                                    const std::string& nickname, const std::string& phone) {
    std::lock_guard lock(_mutex);
    if (_damaged || account.empty() || passwordMd5.empty()) return false;
    // The name is compared here and not through accountNameTaken(), which would lock the mutex a
    // second time.
    for (const auto& a : _accounts)
        if (a.account == account) return false;
    LocalAccount* a = create(UT_NORMAL);
    if (!a) return false;
    a->account = account;
    if (!nickname.empty()) a->nickname = nickname;
    a->phone = phone;
    a->passwordDigest = saltedDigest(a->salt, passwordMd5);
    return save();
}

// Existing guests are looked for first, so a client that registers again gets its old account
// back. Both results stay empty when the store is damaged, the key has no parts, creation is not
// allowed or the save fails.
LocalAccounts::GuestRegistration LocalAccounts::registerGuest(const std::string& clientKey, bool mayCreate) {
    std::lock_guard lock(_mutex);
    GuestRegistration out;
    const auto parts = splitKey(clientKey);
    if (_damaged || parts.empty()) return out;
    for (const auto& a : _accounts) {
        if (a.userType != UT_GUEST) continue;
        for (const auto& part : parts)
            if (sameDigest(a.salt, a.serialDigest, part)) {
                out.existing.emplace_back(a, part);
                // One matching part is enough; going on could list the same guest twice.
                break;
            }
    }
    if (!out.existing.empty() || !mayCreate) return out;
    LocalAccount* a = create(UT_GUEST);
    if (!a) return out;
    a->serialDigest = saltedDigest(a->salt, parts.front());
    // The copy is taken before the save because pop_back() destroys the account if the save fails.
    // The lock has been held since create(), so the last element is still the new guest.
    LocalAccount made = *a;
    if (!save()) {
        _accounts.pop_back();
        return out;
    }
    out.created = std::move(made);
    return out;
}

// The accounts of the phone share one new token, each storing a digest of it under its own salt,
// so the plain token leaves only through the return value. Overwriting the digests ends the
// earlier token. An empty token in the result means failure.
std::pair<std::vector<LocalAccount>, std::string> LocalAccounts::issuePhoneToken(const std::string& phone) {
    std::lock_guard lock(_mutex);
    if (_damaged) return {{}, {}};
    const std::string token = randomHex(16);
    // These pointers stay good because create(), which can move the vector, runs only while this
    // list is empty.
    std::vector<LocalAccount*> bound;
    for (auto& a : _accounts)
        if (!phone.empty() && a.phone == phone) bound.push_back(&a);
    if (bound.empty()) {
        LocalAccount* a = create(UT_NORMAL);
        if (!a) return {{}, {}};
        a->phone = phone;
        bound.push_back(a);
    }
    std::vector<LocalAccount> out;
    for (auto* a : bound) {
        a->phoneTokenDigest = saltedDigest(a->salt, token);
        out.push_back(*a);
    }
    if (!save()) return {{}, {}};
    return {std::move(out), token};
}

std::optional<std::vector<LocalAccount>> LocalAccounts::accountsOfPhoneToken(const std::string& phone,
                                                                             const std::string& token) const {
    std::lock_guard lock(_mutex);
    std::vector<LocalAccount> out;
    for (const auto& a : _accounts)
        if (!phone.empty() && a.phone == phone && sameDigest(a.salt, a.phoneTokenDigest, token)) out.push_back(a);
    if (out.empty()) return std::nullopt;
    return out;
}

bool LocalAccounts::checkBankPassword(int64_t userId, const std::string& password) const {
    std::lock_guard lock(_mutex);
    const auto* a = byId(userId);
    return a && sameDigest(a->salt, a->bankPasswordDigest, password);
}

// Amounts of 0 or below are refused, since a negative deposit would be a withdrawal without the
// password. From 500 carried and 0 banked, depositing 200 leaves 300 and 200; if the save fails,
// both go back to 500 and 0.
bool LocalAccounts::deposit(int64_t userId, int64_t amount) {
    std::lock_guard lock(_mutex);
    auto* a = byId(userId);
    if (!a || amount <= 0 || amount > a->wealth) return false;
    a->wealth -= amount;
    a->bankWealth += amount;
    if (save()) return true;
    a->wealth += amount;
    a->bankWealth -= amount;
    return false;
}

bool LocalAccounts::setWealth(int64_t userId, int64_t wealth) {
    std::lock_guard lock(_mutex);
    auto* a = byId(userId);
    if (!a || wealth < 0) return false;
    const int64_t before = a->wealth;
    if (before == wealth) return true;
    a->wealth = wealth;
    // _outsideWealth is left alone, so a table does not get its own settlement back through
    // takeOutsideWealth().
    if (save()) return true;
    a->wealth = before;
    return false;
}

// Both amounts go through one update(), so if either balance ends below 0, neither change is kept.
bool LocalAccounts::addWealth(int64_t userId, int64_t wealthDelta, int64_t goldDelta) {
    return update(userId, [&](LocalAccount& a) {
        a.wealth += wealthDelta;
        a.gold += goldDelta;
        return true;
    });
}

bool LocalAccounts::update(int64_t userId, const std::function<bool(LocalAccount&)>& change) {
    std::lock_guard lock(_mutex);
    auto* a = byId(userId);
    if (!a) return false;
    // A full copy, since change may touch any field and a refusal puts the whole account back.
    LocalAccount before = *a;
    // The rules are checked after change has run, so it may leave a balance negative and rely on
    // the rollback here. The user id must not change because byId() and the maps go by it, and
    // features must stay an object for the code that indexes it by name.
    bool kept = change(*a) && a->userId == before.userId && a->wealth >= 0 && a->gold >= 0 && a->diamond >= 0 &&
                a->bankWealth >= 0 && a->features.is_object();
    for (const auto& [id, count] : a->items) kept = kept && count >= 0;
    if (!kept || !save()) {
        *a = std::move(before);
        return false;
    }
    if (a->wealth != before.wealth) {
        // Moves add up between takes: a payment of 50 and then a cost of 80 give -30. If the sum
        // would overflow, the earlier total stays.
        int64_t& moved = _outsideWealth[userId];
        moved = core::checkedAdd(moved, a->wealth - before.wealth).value_or(moved);
    }
    ++_outsideChanges;
    return true;
}

// Taking removes the total, so an amount is handed out once; 0 means that nothing moved or that
// the moves cancelled out.
int64_t LocalAccounts::takeOutsideWealth(int64_t userId) {
    std::lock_guard lock(_mutex);
    auto it = _outsideWealth.find(userId);
    if (it == _outsideWealth.end()) return 0;
    const int64_t moved = it->second;
    _outsideWealth.erase(it);
    return moved;
}

void LocalAccounts::setSessionKey(int64_t userId, const std::string& key) {
    std::lock_guard lock(_mutex);
    // A new login replaces the key, so requests carrying the former one no longer pass
    // isSessionKey().
    _sessionKeys[userId] = key;
}

bool LocalAccounts::isSessionKey(int64_t userId, const std::string& key) const {
    std::lock_guard lock(_mutex);
    auto it = _sessionKeys.find(userId);
    return it != _sessionKeys.end() && !key.empty() && it->second == key;
}

// The reverse of deposit(), limited by the banked wealth, and it asks for the bank password.
bool LocalAccounts::withdraw(int64_t userId, const std::string& password, int64_t amount) {
    std::lock_guard lock(_mutex);
    auto* a = byId(userId);
    if (!a || amount <= 0 || amount > a->bankWealth || !sameDigest(a->salt, a->bankPasswordDigest, password))
        return false;
    a->bankWealth -= amount;
    a->wealth += amount;
    if (save()) return true;
    a->bankWealth += amount;
    a->wealth -= amount;
    return false;
}

// An empty new password is refused because sameDigest() would never accept it afterwards. The salt
// stays the same, since the account's other digests depend on it.
bool LocalAccounts::changeBankPassword(int64_t userId, const std::string& oldPassword, const std::string& newPassword) {
    std::lock_guard lock(_mutex);
    auto* a = byId(userId);
    if (!a || newPassword.empty() || !sameDigest(a->salt, a->bankPasswordDigest, oldPassword)) return false;
    const std::string before = a->bankPasswordDigest;
    a->bankPasswordDigest = saltedDigest(a->salt, newPassword);
    if (save()) return true;
    a->bankPasswordDigest = before;
    return false;
}

}  // namespace runtime::local
