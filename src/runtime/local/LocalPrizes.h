#pragma once
// The local deployment's prizes a player has won and can still exchange:
// phone credit and red packets, each with a template, a name, a count and a
// description. A new player is given the deployment's starter prizes once.
// Exchanging one takes one off its count; phone credit needs a bound phone,
// and a red packet exchanged leaves a cash envelope to be paid out, which
// pays its amount into the hand (there is no WeChat purse locally). What it
// keeps per user is the account's "prizes" feature data:
// {"seeded", "nextId", "items": [...], "envelopes": {prize id: wealth}}.
#include <cstdint>
#include <memory>
#include <string>

#include "core/Json.h"
#include "runtime/local/LocalAccounts.h"

namespace runtime::local {

struct LocalBackend;

class LocalPrizes {
public:
    static constexpr const char* kFeature = "prizes";
    static constexpr int64_t kPhoneCredit = 5, kRedPacket = 7;

    // settings: {"starter": [{"PrizeTemplateId", "PrizeName", "PrizeNum", "PrizeType", "PrizeDetail", "Wealth"}]}
    LocalPrizes(std::shared_ptr<LocalAccounts> accounts, const core::Json& settings);

    core::Json list(int64_t userId, int64_t page, int64_t pageSize);
    core::Json detail(int64_t userId, int64_t prizeId);
    core::Json exchange(int64_t userId, int64_t prizeId);
    core::Json payEnvelope(int64_t userId, int64_t envelopeId);

private:
    void seed(int64_t userId);

    std::shared_ptr<LocalAccounts> _accounts;
    core::Json _starter;
};

void installLocalPrizes(LocalBackend& backend);

}  // namespace runtime::local
