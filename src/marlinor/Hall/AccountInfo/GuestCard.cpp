/*
 * Keeps a guest's account name in an ini file and the password in the credential store, and
 * decides when the card is shown. The constructor joins the two halves into _credentials, which
 * stays empty unless both are there. shouldShow reads the day that markShown writes, so the caller
 * has to mark each showing.
 */
#include "marlinor/Hall/AccountInfo/GuestCard.h"

#include <filesystem>

#include "core/Log.h"
#include "runtime/NativeConfigMgr.h"

namespace marlinor {

GuestCard::GuestCard(const std::string& userDir) : _ini(core::make<runtime::Config>()), _userDir(userDir) {
    _ini->SetSource((std::filesystem::path(userDir) / kFile).string());
    auto& secrets = runtime::theConfigMgr->GetCredentialStore();
    std::string password = secrets.get(secretKey()).value_or("");
    if (_ini->HasKey(kPassword)) {
        // An earlier build kept it in the file: it moves into the store.
        const std::string plain = _ini->GetStringDefault(kPassword, "");
        if (password.empty()) password = plain;
        // The plain text leaves the file only once the store has taken it, or when it is empty;
        // after a failed put it stays for the next start.
        if (plain.empty() || secrets.put(secretKey(), plain)) {
            _ini->Remove(kPassword);
            _ini->Save();
        } else {
            GC_WARN("GuestCard: the guest password could not be moved into the credential store");
        }
    }
    const std::string account = _ini->GetStringDefault(kAccount, "");
    if (!account.empty() && !password.empty()) _credentials = GuestCredentials{account, password};
}

// The folder is part of the key, so each user folder has its own password entry.
std::string GuestCard::secretKey() const { return _userDir + "/" + kPassword; }

void GuestCard::store(const GuestCredentials& credentials) {
    if (credentials.account.empty() || credentials.password.empty()) return;
    // The password goes first: if the store refuses it, neither the file nor _credentials changes.
    if (!runtime::theConfigMgr->GetCredentialStore().put(secretKey(), credentials.password)) {
        GC_WARN("GuestCard: the guest password could not be kept");
        return;
    }
    _credentials = credentials;
    _ini->SetString(kAccount, credentials.account);
    _ini->Save();
}

bool GuestCard::shouldShow(int64_t today, bool guestLogin, bool boundPhone) const {
    if (!_credentials || !guestLogin) return false;
    const std::string day = _ini->GetStringDefault(kDay, "");
    // A card never shown appears even with a phone bound or the card saved.
    if (day.empty()) return true;
    return !boundPhone && !_ini->GetBoolDefault(kIsSave, false) && day != std::to_string(today);
}

void GuestCard::markShown(int64_t today) {
    _ini->SetString(kDay, std::to_string(today));
    _ini->Save();
}

}  // namespace marlinor
