/*
 * Keeps each player's tickets, held prizes, cash envelopes and exchange records in the account's
 * feature data, and answers the prize web routes from them. Reads look the account up with find;
 * changes run inside an update callback, where the checks come before anything is charged or paid.
 * A red packet goes through up to three steps: exchangeAward (or the starter gift) makes it a held
 * prize, exchange turns that into an envelope, and payEnvelope turns the envelope into wealth.
 * Starter gifts are given by seed, which the shop and the prize list call first. Ticket changes
 * reach the client through the account follower set up at installation.
 */
#include "runtime/local/LocalPrizes.h"

#include <algorithm>
#include <ctime>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "runtime/Myself.h"
#include "runtime/PlazaSession.h"
#include "runtime/RuntimeDefines.h"
#include "runtime/Runtime.h"
#include "runtime/local/LocalFeature.h"
#include "runtime/local/LocalPlaza.h"
#include "runtime/local/LocalWebService.h"

namespace runtime::local {

namespace {

// Gives the feature data in a shape callers can index without checks: a missing or wrongly typed
// part is replaced by an empty one. The reference points into the account passed in, so it must
// not outlive the update callback that received it.
core::Json& dataOf(LocalAccount& a) {
    core::Json& data = a.features[LocalPrizes::kFeature];
    if (!data.is_object()) data = core::Json::object();
    // Both keys are made here, before a caller holds a reference into the
    // object: adding a key later would move its members.
    if (!data["items"].is_array()) data["items"] = core::Json::array();
    if (!data["envelopes"].is_object()) data["envelopes"] = core::Json::object();
    if (!data["log"].is_array()) data["log"] = core::Json::array();
    if (!data["awarded"].is_object()) data["awarded"] = core::Json::object();
    return data;
}

int64_t now() { return static_cast<int64_t>(std::time(nullptr)); }

// One page of a list, as every paged reply gives it.
core::Json page(const core::Json& all, int64_t index, int64_t size) {
    core::Json out{{"IsSuccess", true}, {"Message", ""}, {"CurrentPageIndex", index}, {"Items", core::Json::array()}};
    const int64_t total = all.is_array() ? static_cast<int64_t>(all.size()) : 0;
    // Pages count from 1: index 2 with size 10 gives first = 10 and rows 10 to 19. A page past the
    // end has empty Items, while TotalNum still tells the length of the whole list.
    const int64_t first = (index - 1) * size;
    for (int64_t i = std::max<int64_t>(first, 0); i < total && i < first + size; ++i) out["Items"].push_back(all[static_cast<size_t>(i)]);
    out["TotalNum"] = total;
    return out;
}

// The pointer leads into rows and is good only while rows stays unchanged; award passes _awards,
// which is not altered after the constructor. If a template is listed twice, the first row wins.
const core::Json* byTemplate(const core::Json& rows, int64_t templateId) {
    for (const core::Json& row : rows)
        if (core::jsonInt(core::member(row, "PrizeTemplateId")) == templateId) return &row;
    return nullptr;
}

// JSON object keys are text, so template 12 is looked up as "12", the same form in which
// exchangeAward writes the count.
int64_t countOf(const core::Json& counts, int64_t templateId) {
    return core::jsonInt(core::member(counts, std::to_string(templateId)));
}

// Newest first, as the record lists show them.
void record(core::Json& log, const core::Json& row, bool granted) {
    // The row may be a shop template or a held prize, as only its PrizeName is read. Status 0
    // marks an exchange that still waits for delivery.
    log.insert(log.begin(), core::Json{{"PrizeName", core::member(row, "PrizeName")},
                                       {"PrizeExchangeTime", now()},
                                       {"PrizeStatus", granted ? 1 : 0}});
}

// A held prize made from a template row.
core::Json heldPrize(LocalAccount& a, core::Json& data, const core::Json& row, int64_t type) {
    // The id joins the user and a counter kept in the account: user 12 with nextId 4 gets prize
    // 12004, and nextId becomes 5. The starter prizes are numbered from the same counter, so the
    // two do not give out one number twice.
    const int64_t next = core::jsonInt(core::member(data, "nextId"), 1);
    data["nextId"] = next + 1;
    core::Json prize{{"PrizeId", a.userId * 1000 + next},
                     {"PrizeTemplateId", core::member(row, "PrizeTemplateId")},
                     {"PrizeName", core::member(row, "PrizeName")},
                     {"PrizeNum", 1},
                     {"PrizeType", type},
                     {"PrizeDetail", core::member(row, "PrizeDetail")}};
    if (!core::isAbsent(core::member(row, "Wealth"))) prize["Wealth"] = core::member(row, "Wealth");
    data["items"].push_back(prize);
    return prize;
}

core::Json refused(const std::string& message) { return LocalWebService::refused(message.c_str()); }

// The prize as the list shows it (the description and the envelope amount stay out).
core::Json listed(const core::Json& prize) {
    core::Json out = core::Json::object();
    for (const char* key : {"PrizeId", "PrizeTemplateId", "PrizeName", "PrizeNum", "PrizeType"}) out[key] = core::member(prize, key);
    // The key is passed on only when the prize has it; a prize without it does not expire.
    if (!core::isAbsent(core::member(prize, "ExpireTime"))) out["ExpireTime"] = core::member(prize, "ExpireTime");
    return out;
}

// What keeps a prize of this kind from the player: a phone credit needs a
// bound number, goods an address to go to; null when nothing does.
const char* deliveryRefusal(int64_t type, const LocalAccount& a, const LocalPrizes::Receiver& receiver) {
    if (type == LocalPrizes::kPhoneCredit && a.phone.empty()) return "请先绑定手机";
    if (type == LocalPrizes::kGoods && !receiver.given()) return "请填写收货信息";
    return nullptr;
}

}  // namespace

LocalPrizes::LocalPrizes(std::shared_ptr<LocalAccounts> accounts, const core::Json& settings)
    : _accounts(std::move(accounts)),
      _starter(core::member(settings, "starter")),
      _awards(core::member(settings, "awards")),
      _starterTickets(core::jsonInt(core::member(settings, "tickets"))) {
    // Made arrays here so that seed, templates and byTemplate can walk them unchecked. A missing
    // table means no starter prizes or an empty shop.
    for (core::Json* rows : {&_starter, &_awards})
        if (!rows->is_array()) *rows = core::Json::array();
}

const core::Json* LocalPrizes::award(int64_t templateId) const { return byTemplate(_awards, templateId); }

// Only reads and does not seed, so the account follower can call it after a change without causing
// another.
int64_t LocalPrizes::ticketsOf(const LocalAccount& account) {
    return core::jsonInt(core::member(core::member(account.features, kFeature), "tickets"));
}

// The account is looked up after seeding, so a new player's starter tickets are already in the
// answer.
int64_t LocalPrizes::tickets(int64_t userId) {
    seed(userId);
    auto account = _accounts->find(userId);
    return account ? ticketsOf(*account) : 0;
}

// The seeded flag is set in the same update as the gifts, so a later call finds it and leaves
// before adding anything. The starter tickets are added to those held: 5 in the account and 10 in
// the settings make 15.
void LocalPrizes::seed(int64_t userId) {
    _accounts->update(userId, [&](LocalAccount& a) {
        core::Json& data = dataOf(a);
        if (core::jsonTruthy(core::member(data, "seeded"))) return false;
        data["seeded"] = true;
        data["tickets"] = core::jsonInt(core::member(data, "tickets")) + _starterTickets;
        int64_t next = core::jsonInt(core::member(data, "nextId"), 1);
        for (const core::Json& row : _starter) {
            // A copy, since the id and the expiry time belong to this player and must not get into
            // the shared _starter rows.
            core::Json prize = row;
            prize["PrizeId"] = userId * 1000 + next++;
            // A starter prize may expire some days after it was given (or have expired already).
            if (prize.contains("ExpireDays")) {
                // ExpireDays 7 gives a time 604800 seconds from now, and a negative number one
                // already past. Only the fixed time is stored, so the expiry does not move with
                // later reads.
                prize["ExpireTime"] = now() + core::jsonInt(prize["ExpireDays"]) * 86400;
                prize.erase("ExpireDays");
            }
            data["items"].push_back(prize);
        }
        // Two starter prizes of user 12 become 12001 and 12002 and leave nextId at 3, where
        // heldPrize goes on.
        data["nextId"] = next;
        return true;
    });
}

core::Json LocalPrizes::list(int64_t userId, int64_t index, int64_t pageSize) {
    seed(userId);
    auto account = _accounts->find(userId);
    if (!account) return refused("用户不存在");
    const core::Json& items = core::member(core::member(account->features, kFeature), "items");
    core::Json shown = core::Json::array();
    if (items.is_array())
        for (const core::Json& prize : items) shown.push_back(listed(prize));
    return page(shown, index, pageSize);
}

// Searches the caller's own prizes only, so another player's prize id gets the same answer as an
// unknown one.
core::Json LocalPrizes::detail(int64_t userId, int64_t prizeId) {
    auto account = _accounts->find(userId);
    if (!account) return refused("用户不存在");
    const core::Json& items = core::member(core::member(account->features, kFeature), "items");
    if (items.is_array())
        for (const core::Json& prize : items)
            if (core::jsonInt(core::member(prize, "PrizeId")) == prizeId) {
                core::Json out = listed(prize);
                out["IsSuccess"] = true;
                out["Message"] = "";
                out["PrizeDetail"] = core::member(prize, "PrizeDetail");
                return out;
            }
    return refused("奖品不存在");
}

// Uses up one unit of a held prize. Count, delivery needs and expiry are checked in that order,
// and the first that fails sets the refusal text and leaves before anything is taken. A red packet
// becomes an envelope; other kinds only get a record that waits for delivery.
core::Json LocalPrizes::exchange(int64_t userId, int64_t prizeId, const Receiver& receiver) {
    auto account = _accounts->find(userId);
    if (!account) return refused("用户不存在");
    // This text stands when the loop ends without finding the prize id.
    std::string refusal = "奖品不存在";
    const bool saved = _accounts->update(userId, [&](LocalAccount& a) {
        core::Json& data = dataOf(a);
        core::Json& items = data["items"];
        core::Json& envelopes = data["envelopes"];
        for (auto it = items.begin(); it != items.end(); ++it) {
            if (core::jsonInt(core::member(*it, "PrizeId")) != prizeId) continue;
            const int64_t type = core::jsonInt(core::member(*it, "PrizeType"));
            const int64_t count = core::jsonInt(core::member(*it, "PrizeNum"));
            if (count <= 0) {
                refusal = "奖品数量不足";
                return false;
            }
            if (const char* undeliverable = deliveryRefusal(type, a, receiver)) {
                refusal = undeliverable;
                return false;
            }
            const core::Json expiry = core::member(*it, "ExpireTime");
            // The comparison is strict, so a prize can still be exchanged in the very second of
            // its ExpireTime.
            if (!core::isAbsent(expiry) && core::jsonInt(expiry) < now()) {
                refusal = "奖品已过期";
                return false;
            }
            if (type == kRedPacket) {
                const std::string key = std::to_string(prizeId);
                // Adds to the envelope because a prize with PrizeNum above 1 can be exchanged
                // again before the first envelope is paid: two exchanges at Wealth 500 leave one
                // envelope of 1000 under the same prize id.
                envelopes[key] = core::jsonInt(core::member(envelopes, key)) + core::jsonInt(core::member(*it, "Wealth"));
            }
            // Must come before the erase below, as it reads the prize's name through the iterator.
            record(data["log"], *it, type == kRedPacket);
            (*it)["PrizeNum"] = count - 1;
            // PrizeNum 3 becomes 2 and the prize stays; the last unit removes it. The erase ends
            // the iterator, so the callback has to return here and not go round the loop again.
            if (count == 1) items.erase(it);
            return true;
        }
        return false;
    });
    if (!saved) return refused(refusal);
    GC_LOG("local web: user {} exchanged prize {}", userId, prizeId);
    return core::Json{{"IsSuccess", true}, {"Message", "兑换成功"}};
}

// The envelope is erased in the same update that pays it, so a repeated request finds no key and
// is refused, not paid twice.
core::Json LocalPrizes::payEnvelope(int64_t userId, int64_t envelopeId) {
    int64_t amount = -1;
    const bool saved = _accounts->update(userId, [&](LocalAccount& a) {
        core::Json& envelopes = dataOf(a)["envelopes"];
        const std::string key = std::to_string(envelopeId);
        if (!envelopes.contains(key)) return false;
        amount = core::jsonInt(envelopes[key]);
        envelopes.erase(key);
        // A negative amount pays nothing, though the envelope is used up all the same.
        a.wealth += std::max<int64_t>(amount, 0);
        return true;
    });
    if (!saved) return refused("红包不存在或已领取");
    GC_LOG("local web: user {} was paid a red packet of {}", userId, amount);
    return core::Json{{"IsSuccess", true}, {"Message", ""}};
}

core::Json LocalPrizes::templates(int64_t userId, int64_t exchangeType, int64_t index, int64_t pageSize) {
    // The red-packet shop's templates are the red-packet feature's.
    if (exchangeType == 2) return core::Json::object();
    seed(userId);
    if (!_accounts->find(userId)) return refused("用户不存在");
    core::Json shown = core::Json::array();
    for (const core::Json& row : _awards) {
        core::Json out = core::Json::object();
        // The list leaves out stock and description, which templateDetail gives for a single
        // award.
        for (const char* key : {"PrizeTemplateId", "PrizeName", "PrizeType", "ExchangePrice"}) out[key] = core::member(row, key);
        shown.push_back(out);
    }
    return page(shown, index, pageSize);
}

core::Json LocalPrizes::templateDetail(int64_t userId, int64_t templateId) {
    seed(userId);
    auto account = _accounts->find(userId);
    if (!account) return refused("用户不存在");
    const core::Json& data = core::member(account->features, kFeature);
    if (const core::Json* row = award(templateId)) {
        // Stock is counted per player: StockQty 5 with 2 already taken by this user leaves 3. The
        // floor of 0 below covers a StockQty set lower than what the player has taken.
        const int64_t left = core::jsonInt(core::member(*row, "StockQty")) - countOf(core::member(data, "awarded"), templateId);
        return {{"IsSuccess", true}, {"Message", ""}, {"PrizeName", core::member(*row, "PrizeName")},
                {"StockQty", std::max<int64_t>(left, 0)}, {"PrizeDetail", core::member(*row, "PrizeDetail")}};
    }
    // Another kind's template (a red packet's) is the red-packet feature's to answer.
    return core::Json::object();
}

// Charges the tickets and grants the award in one update. Tickets, stock and delivery needs are
// all checked before the first change, so a refusal costs nothing.
core::Json LocalPrizes::exchangeAward(int64_t userId, int64_t templateId, int64_t amount, const Receiver& receiver) {
    const core::Json* row = award(templateId);
    if (!row) return refused("奖品不存在");
    // The lower bound matters for the balance: a negative amount would make a negative price and
    // so add tickets. The upper one also limits how many held prizes one request can create.
    if (amount < 1 || amount > 100) return refused("兑换数量错误");
    seed(userId);
    const int64_t type = core::jsonInt(core::member(*row, "PrizeType"));
    const int64_t price = core::jsonInt(core::member(*row, "ExchangePrice")) * amount;
    // Stays as the answer when every check passed but update still reports failure.
    std::string refusal = "兑换失败，请稍后重试";
    const bool saved = _accounts->update(userId, [&](LocalAccount& a) {
        core::Json& data = dataOf(a);
        // Read inside the update, so that the check and the charge work on the same balance.
        const int64_t held = core::jsonInt(core::member(data, "tickets"));
        const int64_t taken = countOf(data["awarded"], templateId);
        if (held < price) {
            refusal = "奖券不足";
            return false;
        }
        if (taken + amount > core::jsonInt(core::member(*row, "StockQty"))) {
            refusal = "库存不足";
            return false;
        }
        if (const char* undeliverable = deliveryRefusal(type, a, receiver)) {
            refusal = undeliverable;
            return false;
        }
        // Amount 1000 taken 3 times pays 3000 wealth or diamonds at once. Red packets do not use
        // this value: 3 of them become three held prizes of PrizeNum 1, each with its own id.
        const int64_t value = core::jsonInt(core::member(*row, "Amount")) * amount;
        bool granted = true;
        switch (type) {
            case kWealth: a.wealth += value; break;
            case kDiamond: a.diamond += value; break;
            case kRedPacket:
                for (int64_t i = 0; i < amount; ++i) heldPrize(a, data, *row, kRedPacket);
                break;
            default: granted = false; break;  // delivered by hand: under review
        }
        // Goods and phone credit are charged and counted against the stock here too, although
        // their delivery is still to come.
        data["tickets"] = held - price;
        data["awarded"][std::to_string(templateId)] = taken + amount;
        record(data["log"], *row, granted);
        return true;
    });
    if (!saved) return refused(refusal.c_str());
    GC_LOG("local web: user {} exchanged award {} x{} for {} tickets", userId, templateId, amount, price);
    return {{"IsSuccess", true}, {"Message", "兑换成功"}, {"PrizeTemplateId", templateId}};
}

core::Json LocalPrizes::records(int64_t userId, int64_t exchangeType, int64_t index, int64_t pageSize) {
    if (exchangeType == 2) return core::Json::object();  // the red-packet feature's records
    auto account = _accounts->find(userId);
    if (!account) return refused("用户不存在");
    const core::Json& log = core::member(core::member(account->features, kFeature), "log");
    // A player who has exchanged nothing may have no log yet, and gets an empty page.
    return page(log.is_array() ? log : core::Json::array(), index, pageSize);
}

void installLocalPrizes(LocalBackend& backend) {
    // One object serves all the routes; each handler holds a shared pointer to it, which keeps it
    // alive after this function returns.
    auto prizes = std::make_shared<LocalPrizes>(backend.accounts, backend.features(LocalPrizes::kFeature));
    using W = LocalWebService;
    W& web = backend.web;
    // The limits on paging are set here, since page applies none of its own: index 0 is read as 1,
    // size 0 as 1 and size 500 as 100.
    const auto pageOf = [](const W::Call& c) { return std::max<int64_t>(c.number("PageIndex"), 1); };
    const auto sizeOf = [](const W::Call& c) { return std::clamp<int64_t>(c.number("PageSize"), 1, 100); };
    const auto receiverOf = [](const W::Call& c) {
        return LocalPrizes::Receiver{c.text("ReceiverAddress"), c.text("ReceiverName"), c.text("ContactTel")};
    };
    web.serve(W::Get, "/v2/Prize/PrizeTemplateList", W::SignedIn, [=](const W::Call& c) {
        return prizes->templates(c.user, c.number("PrizeExchangeType"), pageOf(c), sizeOf(c));
    });
    web.serve(W::Post, "/v2/Prize/PrizeTemplateDetail", W::SignedIn,
              [prizes](const W::Call& c) { return prizes->templateDetail(c.user, c.number("PrizeTemplateId")); });
    web.serve(W::Post, "/v2/Prize/PrizeTicketExchange", W::SignedIn, [=](const W::Call& c) {
        return prizes->exchangeAward(c.user, c.number("PrizeTemplateId"), c.number("ExchangeAmount"), receiverOf(c));
    });
    web.serve(W::Get, "/v2/Prize/PrizeExchangeLogList", W::SignedIn, [=](const W::Call& c) {
        return prizes->records(c.user, c.number("PrizeExchangeType"), pageOf(c), sizeOf(c));
    });
    // The tickets are the account's: the user record has them at login and after every change.
    auto accounts = backend.accounts;
    // The first callback goes through tickets, which seeds a new player; the second only compares
    // and reports.
    backend.followAccounts([prizes](Runtime& rt, int64_t userId) { rt.myself().setAwardTicket(prizes->tickets(userId)); },
                           [accounts](Runtime& rt, int64_t userId) {
                               auto account = accounts->find(userId);
                               if (!account) return;
                               const int64_t tickets = LocalPrizes::ticketsOf(*account);
                               // Account changes that leave the tickets alone stop here, so the
                               // client gets no user update for them.
                               if (tickets == rt.myself().GetAwardTicket()) return;
                               rt.myself().setAwardTicket(tickets);
                               // The field is marked before the event goes out, so that listeners
                               // can already see what changed.
                               rt.myself().markUpdated({USER_FIELD_AWARD_TICKET});
                               rt.plaza().dispatch(PlazaSessionEventType::EVENT_USER_UPDATE, {});
                           });
    web.serve(W::Post, "/v2/Prize/MyPrizeList", W::SignedIn,
              [=](const W::Call& c) { return prizes->list(c.user, pageOf(c), sizeOf(c)); });
    web.serve(W::Post, "/v2/Prize/PrizeDetail", W::SignedIn,
              [prizes](const W::Call& c) { return prizes->detail(c.user, c.number("PrizeId")); });
    web.serve(W::Post, "/v2/Prize/PrizeExchange", W::SignedIn,
              [=](const W::Call& c) { return prizes->exchange(c.user, c.number("PrizeId"), receiverOf(c)); });
    // CashEnvelopeId is the PrizeId of the red packet exchanged before, as exchange files the
    // envelope under that id.
    web.serve(W::Post, "/v2/CashEnvelope/Reward", W::SignedIn,
              [prizes](const W::Call& c) { return prizes->payEnvelope(c.user, c.number("CashEnvelopeId")); });
}

}  // namespace runtime::local
