#pragma once
// The lobby's record of the guest account the web API generated for this
// device: the user's "marlinor.ini" (name, saved flag, the day the card was
// last shown) and the password, which is kept in the credential store, never
// in the file. A file of an earlier build that still holds the password in
// plain text is read as before, and the value moves into the store.
//
// The card shows on a lobby entry of a guest login when it was never shown,
// or when the guest has no bound phone, never saved the card and it was last
// shown on another day. Days are full local dates, so the same day of a later
// month is another day.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Ref.h"
#include "runtime/Config.h"

namespace marlinor {

struct GuestCredentials {
    std::string account;
    std::string password;
};

class GuestCard {
public:
    static constexpr const char* kFile = "marlinor.ini";
    static constexpr const char* kAccount = "marlinorInfo.Account";
    static constexpr const char* kPassword = "marlinorInfo.Passward";
    static constexpr const char* kIsSave = "marlinorInfo.IsSave";
    static constexpr const char* kDay = "marlinorInfo.day";

    // Opens the file in the user's folder and reads the credentials.
    explicit GuestCard(const std::string& userDir);

    const std::optional<GuestCredentials>& credentials() const { return _credentials; }
    // A successful generation: the credentials are written at once.
    void store(const GuestCredentials& credentials);
    // Whether the card shows today (a local date as YYYYMMDD) for this login.
    bool shouldShow(int64_t today, bool guestLogin, bool boundPhone) const;
    // Today is written as the day of the last show, and the file saved.
    void markShown(int64_t today);
    core::RefPtr<runtime::Config> file() const { return _ini; }

private:
    std::string secretKey() const;

    core::RefPtr<runtime::Config> _ini;
    std::string _userDir;
    std::optional<GuestCredentials> _credentials;
};

}  // namespace marlinor
