/*
 * Keeps each user's month card under the account's features and offers it through three signed-in
 * web routes. The mall's count of paid recharges is the source: state() compares it with the count
 * this feature has already credited and turns the difference into days. receive() then spends one
 * day and pays the daily amount. It does not look at the mall's count itself, so a newly paid card
 * can be collected only after state() has credited it.
 */
#include "runtime/local/LocalMonthCard.h"

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "runtime/local/LocalFeature.h"

namespace runtime::local {

namespace {
// The mall keeps how many times each recharge was paid.
int64_t paidTimes(const LocalAccount& a, int64_t rechargeId) {
    // The mall's table is keyed by the recharge id written as text.
    return core::jsonInt(core::member(core::member(core::member(a.features, "mall"), "recharges"), std::to_string(rechargeId)));
}

// Makes the feature's object when the account has none. The reference points into the account, so
// it is used only inside the update callback that supplied the account.
core::Json& stateOf(LocalAccount& a) {
    core::Json& s = a.features[LocalMonthCard::kFeature];
    if (!s.is_object()) s = core::Json::object();
    return s;
}
}  // namespace

// A table that is not an array becomes an empty one: nothing is listed and no card can be found as
// held.
LocalMonthCard::LocalMonthCard(std::shared_ptr<LocalAccounts> accounts, core::Json cards)
    : _accounts(std::move(accounts)), _cards(cards.is_array() ? std::move(cards) : core::Json::array()) {}

// The first row with the id wins. The pointer leads into _cards, which is not changed after
// construction.
const core::Json* LocalMonthCard::cardOf(int64_t rechargeId) const {
    for (const auto& c : _cards)
        if (core::jsonInt(core::member(c, "RechargeId")) == rechargeId) return &c;
    return nullptr;
}

core::Json LocalMonthCard::list() const {
    core::Json items = core::Json::array();
    // Only an explicit false hides a card; a row without Listed stays in the list.
    for (const auto& c : _cards) {
        // A card another app sells from its own table is not in the hall's list.
        if (core::member(c, "Listed") == false) continue;
        items.push_back({{"RechargeId", core::member(c, "RechargeId")}, {"Name", core::member(c, "Name")},
                         {"Price", core::member(c, "Price")}, {"Wealth", core::member(c, "Wealth")},
                         {"DailyReturnWealth", core::member(c, "DailyReturnWealth")}});
    }
    return {{"IsSuccess", true}, {"Message", ""}, {"MonthCardItem", items}};
}

// Reading the state also credits new payments, so a GET can change the account. A user without a
// card gets a plain success without the MonthCard, Days and HasReceived keys.
core::Json LocalMonthCard::state(int64_t userId, const std::string& today) {
    core::Json reply = {{"IsSuccess", true}, {"Message", ""}};
    _accounts->update(userId, [&](LocalAccount& a) {
        core::Json& s = stateOf(a);
        bool changed = false;
        // A card paid since the last look adds its days.
        for (const auto& c : _cards) {
            const int64_t id = core::jsonInt(core::member(c, "RechargeId"));
            const std::string key = std::to_string(id);
            const int64_t paid = paidTimes(a, id);
            const int64_t counted = core::jsonInt(core::member(core::member(s, "counted"), key));
            // Payments already credited are skipped, which keeps repeated looks from adding the
            // same days again.
            if (paid <= counted) continue;
            s["counted"][key] = paid;
            // One card is held at a time: if several rows were newly paid, the last in table order
            // becomes the held card, while the days of all of them add up.
            s["rechargeId"] = id;
            // With 3 payments, 1 of them counted, 30 days a card and 4 days left, the result is 4
            // + 2 * 30 = 64.
            s["daysLeft"] = core::jsonInt(core::member(s, "daysLeft")) + (paid - counted) * core::jsonInt(core::member(c, "Days"));
            changed = true;
        }
        const core::Json* card = cardOf(core::jsonInt(core::member(s, "rechargeId")));
        const int64_t days = core::jsonInt(core::member(s, "daysLeft"));
        const bool receivedToday = core::jsonText(core::member(s, "lastReceived")) == today;
        // Collecting the last day leaves 0 days, so the second condition keeps the card visible,
        // marked as received, until that day ends.
        if (card && (days > 0 || receivedToday)) {
            reply["MonthCard"] = {{"Name", core::member(*card, "Name")},
                                  {"DailyReturnWealth", core::member(*card, "DailyReturnWealth")}};
            reply["Days"] = days;
            reply["HasReceived"] = receivedToday;
        }
        return changed;
    });
    return reply;
}

core::Json LocalMonthCard::receive(int64_t userId, const std::string& today) {
    int64_t daily = 0, daysLeft = 0;
    // This general text stands when the update fails without the callback having named a reason.
    const char* refusal = "月卡领取失败";
    const bool done = _accounts->update(userId, [&](LocalAccount& a) {
        core::Json& s = stateOf(a);
        const core::Json* card = cardOf(core::jsonInt(core::member(s, "rechargeId")));
        daysLeft = core::jsonInt(core::member(s, "daysLeft"));
        if (!card || daysLeft <= 0) {
            refusal = "您还没有月卡";
            return false;
        }
        if (core::jsonText(core::member(s, "lastReceived")) == today) {
            refusal = "今日已领取";
            return false;
        }
        daily = core::jsonInt(core::member(*card, "DailyReturnWealth"));
        a.wealth += daily;
        s["lastReceived"] = today;
        // The decrement comes first, so the account and the reply both hold the days left after
        // today: 30 becomes 29.
        s["daysLeft"] = --daysLeft;
        return true;
    });
    if (!done) return LocalWebService::refused(refusal);
    GC_LOG("local plaza: user {} collected the month card's {}", userId, daily);
    return {{"IsSuccess", true}, {"Message", ""}, {"DailyWealth", daily}, {"Days", daysLeft}};
}

void installLocalMonthCard(LocalBackend& backend) {
    // The three route handlers share this object and keep it alive.
    auto cards = std::make_shared<LocalMonthCard>(backend.accounts,
                                                  core::member(backend.features(LocalMonthCard::kFeature), "cards"));
    using W = LocalWebService;
    backend.web.serve(W::Get, "/v2/UserRechargeData/MonthCardList", W::SignedIn,
                      [cards](const W::Call&) { return cards->list(); });
    backend.web.serve(W::Get, "/v2/UserRechargeData/MonthCard", W::SignedIn,
                      [cards](const W::Call& c) { return cards->state(c.user, LocalBackend::today()); });
    backend.web.serve(W::Post, "/v2/UserRechargeData/MonthCard", W::SignedIn,
                      [cards](const W::Call& c) { return cards->receive(c.user, LocalBackend::today()); });
}

}  // namespace runtime::local
