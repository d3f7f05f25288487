#include "hall/uibehave_3/core/BankSession.h"

#include <algorithm>

namespace hall {

BankSession& BankSession::get() {
    static BankSession session;
    return session;
}

void BankSession::loginSent(const std::string& password) {
    setPassword(password);
    _awaited = true;
}

void BankSession::loginCancelled() {
    _awaited = false;
    wipe();
}

bool BankSession::loginAnswered(bool success) {
    const bool awaited = _awaited;
    _awaited = false;
    if (!success || !awaited) wipe();
    return awaited;
}

void BankSession::setPassword(const std::string& password) {
    wipe();
    _password = password;
}

void BankSession::wipe() {
    // The bytes are overwritten before the text is dropped, so the password
    // does not linger in freed memory.
    std::fill(_password.begin(), _password.end(), '\0');
    _password.clear();
}

}  // namespace hall
