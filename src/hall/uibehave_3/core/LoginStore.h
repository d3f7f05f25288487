#pragma once
// The login's local keys. What would log a player in by itself (the guest
// serial, the login token of each saved phone number) lives in the runtime's
// credential store; the key-value storage holds only the phone numbers, the
// number of slots in use and the slot of the last mobile login.
//
// Phone slots are numbered from 1 to "mobile-count". A slot is emptied (its
// number and token set to ""), never removed, so the count never falls.
#include <cstdint>
#include <string>

namespace hall {

class LoginStore {
public:
    // The guest serial of the last guest login, "" when none is kept.
    static std::string guestSerial();
    static void setGuestSerial(const std::string& serial);

    // "mobile-count", 0 when absent.
    static int64_t mobileCount();
    // The number of slot i, "" for a free or unknown slot.
    static std::string mobileNumber(int64_t slot);
    static std::string mobileToken(int64_t slot);
    // Writes both halves of slot i and raises "mobile-count" to i when it is below.
    static void setMobileSlot(int64_t slot, const std::string& number, const std::string& token);
    // "last-mobile-login": the slot of the last mobile login, 1 when absent.
    static int64_t lastMobileLogin();
    static void setLastMobileLogin(int64_t slot);

    // The first slot from 1 to "mobile-count" holding the number, 0 when none does.
    static int64_t findMobileSlot(const std::string& number);
    // Stores a number with its token: in the slot that already holds the number
    // (its old token is stale), else in the first free slot, else in a new slot.
    // Returns the slot used.
    static int64_t storeMobile(const std::string& number, const std::string& token);
    // Empties the first slot holding the number; the count stays.
    static void emptyMobile(const std::string& number);

    // The storage keys, as the key-value file and the credential store name them.
    static std::string mobileKey(int64_t slot);
    static std::string mobileTokenKey(int64_t slot);
    static constexpr const char* kMobileCount = "mobile-count";
    static constexpr const char* kLastMobileLogin = "last-mobile-login";
};

}  // namespace hall
