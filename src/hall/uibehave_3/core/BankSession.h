#pragma once
// The bank session in hand: the bank password the player typed at the bank
// login, held in memory for as long as the bank is open (withdrawals need it
// whether or not the player chose to remember it), and whether a bank login is
// still awaited (the player may cancel the wait; a late answer then opens no bank).
//
// Nothing here is written anywhere: a remembered password is stored with the
// saved account by the runtime (its credential store), never by this session.
#include <string>

namespace hall {

class BankSession {
public:
    static BankSession& get();

    // A bank login goes out with this password.
    void loginSent(const std::string& password);
    // The player cancelled the wait for the login: its answer opens nothing.
    void loginCancelled();
    // The login's answer arrived: true when it was still awaited. A refused
    // login wipes the password.
    bool loginAnswered(bool success);
    bool loginAwaited() const { return _awaited; }

    // The password withdrawals send while the bank is open.
    const std::string& password() const { return _password; }
    void setPassword(const std::string& password);
    // Overwrites the held password and forgets it (the bank closed, the login was refused).
    void wipe();

private:
    std::string _password;
    bool _awaited = false;
};

}  // namespace hall
