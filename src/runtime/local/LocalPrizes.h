#pragma once
// The local deployment's prizes: the ticket shop's awards, the prizes a player
// has won and can still exchange, and the records of what was exchanged (the
// red-packet shop is the red-packet feature's: on the template and record
// routes they share, each answers its own kind).
//
// - Awards cost prize tickets; wealth and diamond awards pay at once, goods and
//   phone credit wait for delivery (recorded as under review), a red-packet
//   award becomes a held prize. Each award has a stock, counted per player.
// - Held prizes: phone credit needs a bound phone, physical goods an address, a
//   red packet leaves a cash envelope that pays its amount into the hand
//   (there is no WeChat purse locally).
//
// A new player is given the deployment's starter prizes and tickets once. An
// exchange is one request and one change of the account: an answer lost on
// the way spends nothing again, and the next list shows what the server holds.
// Per user it keeps the account's "prizes" feature data: {"seeded", "nextId",
// "tickets", "items": [...], "envelopes": {prize id: wealth}, "awarded":
// {template id: count}, "log": [...]}.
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
    static constexpr int64_t kGoods = 0, kWealth = 1, kPhoneCredit = 5, kDiamond = 6, kRedPacket = 7;

    // settings: {"tickets": the starter tickets,
    //   "starter": [{"PrizeTemplateId", "PrizeName", "PrizeNum", "PrizeType", "PrizeDetail", "Wealth", "ExpireTime"}],
    //   "awards": [{"PrizeTemplateId", "PrizeName", "PrizeType", "ExchangePrice", "StockQty", "PrizeDetail", "Amount"}],
    // }
    LocalPrizes(std::shared_ptr<LocalAccounts> accounts, const core::Json& settings);

    core::Json list(int64_t userId, int64_t page, int64_t pageSize);
    core::Json detail(int64_t userId, int64_t prizeId);
    // Address fields are given for goods; phone credit goes to the bound number.
    struct Receiver {
        std::string address, name, tel;
        bool given() const { return !address.empty() && !name.empty() && !tel.empty(); }
    };
    core::Json exchange(int64_t userId, int64_t prizeId, const Receiver& receiver = {});
    core::Json payEnvelope(int64_t userId, int64_t envelopeId);

    // The ticket shop, a page (kind 2, the red-packet shop's, answers nothing here).
    core::Json templates(int64_t userId, int64_t exchangeType, int64_t page, int64_t pageSize);
    core::Json templateDetail(int64_t userId, int64_t templateId);
    core::Json exchangeAward(int64_t userId, int64_t templateId, int64_t amount, const Receiver& receiver);
    core::Json records(int64_t userId, int64_t exchangeType, int64_t page, int64_t pageSize);

    // The tickets the user holds (seeding a new player first).
    int64_t tickets(int64_t userId);
    static int64_t ticketsOf(const LocalAccount& account);

private:
    void seed(int64_t userId);
    const core::Json* award(int64_t templateId) const;

    std::shared_ptr<LocalAccounts> _accounts;
    core::Json _starter, _awards;
    int64_t _starterTickets = 0;
};

void installLocalPrizes(LocalBackend& backend);

}  // namespace runtime::local
