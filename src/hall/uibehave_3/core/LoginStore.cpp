/*
 * Saves and finds guest and phone logins. storeMobile and emptyMobile both look a slot up with
 * findMobileSlot and write it through setMobileSlot, which updates number, token and count before
 * a single flush. The class holds no data itself, so each call goes to the backing stores afresh.
 */
#include "hall/uibehave_3/core/LoginStore.h"

#include <algorithm>
#include <optional>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/storage/UserDefault.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "runtime/NativeConfigMgr.h"

namespace hall {

namespace {

engine::UserDefault& storage() { return *engine::UserDefault::getInstance(); }

runtime::CredentialStore* secrets() {
    return &runtime::theConfigMgr->GetCredentialStore();
}

// A missing store and a missing key both read as "", so callers can't tell them apart.
std::string secret(const std::string& key) {
    auto* store = secrets();
    if (!store) return {};
    return store->get(key).value_or("");
}

void putSecret(const std::string& key, const std::string& value) {
    auto* store = secrets();
    if (!store) return;
    // An empty value removes the entry instead of storing "", and secret() reads both the same
    // way. This is how emptying a slot drops its token.
    if (value.empty()) {
        store->remove(key);
    } else if (!store->put(key, value)) {
        GC_WARN("LoginStore: {} could not be kept", key);
    }
}

// Each change is written at once: a login slot must survive the process ending
// right after the login.
void flush() {
    if (!storage().flush()) GC_WARN("LoginStore: the key-value storage could not be written");
}

}  // namespace

std::string LoginStore::guestSerial() { return secret(std::string(HallConstants::KEY_GUEST_SERIAL)); }

void LoginStore::setGuestSerial(const std::string& serial) {
    putSecret(std::string(HallConstants::KEY_GUEST_SERIAL), serial);
}

std::string LoginStore::mobileKey(int64_t slot) { return "mobile-" + std::to_string(slot); }
std::string LoginStore::mobileTokenKey(int64_t slot) { return "mobile-token-" + std::to_string(slot); }

// A negative stored count is lifted to 0, so that n + 1 in storeMobile is at least 1;
// setMobileSlot ignores slots below 1.
int64_t LoginStore::mobileCount() { return std::max<int64_t>(0, storage().getIntegerForKey(kMobileCount, 0)); }

std::string LoginStore::mobileNumber(int64_t slot) {
    if (slot < 1) return {};
    return storage().getStringForKey(mobileKey(slot), "");
}

std::string LoginStore::mobileToken(int64_t slot) {
    if (slot < 1) return {};
    return secret(mobileTokenKey(slot));
}

void LoginStore::setMobileSlot(int64_t slot, const std::string& number, const std::string& token) {
    if (slot < 1) return;
    storage().setStringForKey(mobileKey(slot), number);
    putSecret(mobileTokenKey(slot), token);
    // With a count of 3, rewriting slot 2 leaves it at 3, while writing slot 4 raises it to 4.
    if (slot > mobileCount()) storage().setIntegerForKey(kMobileCount, slot);
    flush();
}

int64_t LoginStore::lastMobileLogin() {
    if (!storage().hasKey(kLastMobileLogin)) return 1;
    // The slot is kept as text, matching the setter; text that is no whole number falls back to
    // slot 1.
    return core::parseWhole(storage().getStringForKey(kLastMobileLogin, "1")).value_or(1);
}

void LoginStore::setLastMobileLogin(int64_t slot) {
    storage().setStringForKey(kLastMobileLogin, std::to_string(slot));
    flush();
}

int64_t LoginStore::findMobileSlot(const std::string& number) {
    // Free slots hold an empty number, so without this test an empty search would match one of
    // them.
    if (number.empty()) return 0;
    const int64_t n = mobileCount();
    for (int64_t i = 1; i <= n; ++i)
        if (mobileNumber(i) == number) return i;
    return 0;
}

int64_t LoginStore::storeMobile(const std::string& number, const std::string& token) {
    int64_t slot = findMobileSlot(number);
    if (slot == 0) {
        const int64_t n = mobileCount();
        // With slots 1 to 3 in use and slot 2 emptied, a new number takes slot 2; with none free
        // it takes slot 4.
        for (int64_t i = 1; i <= n && slot == 0; ++i)
            if (mobileNumber(i).empty()) slot = i;
        if (slot == 0) slot = n + 1;
    }
    setMobileSlot(slot, number, token);
    return slot;
}

void LoginStore::emptyMobile(const std::string& number) {
    // Slot 0 means not found and tests false, so an unknown number writes nothing.
    if (int64_t slot = findMobileSlot(number)) setMobileSlot(slot, "", "");
}

}  // namespace hall
