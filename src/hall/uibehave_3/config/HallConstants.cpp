/*
 * Keeps one process-wide password text behind a getter and a setter, empty until set.
 */
#include "hall/uibehave_3/config/HallConstants.h"

#include <utility>

#include "core/Log.h"

namespace hall::HallConstants {

namespace {
std::string& bankPassword() {
    static std::string value;
    return value;
}
}  // namespace

const std::string& DEFAULT_BANK_PASSWORD() { return bankPassword(); }

void setDefaultBankPassword(std::string password) {
    // The text is registered here, before the move below empties the parameter.
    if (!password.empty()) core::addSecretLiteral(password);
    bankPassword() = std::move(password);
}

}  // namespace hall::HallConstants
