/*
 * Exchanges the red packet item in a user's account for the templates of the settings, and lists
 * the templates and the user's past exchanges. The day's counts and the open tickets are members
 * guarded by _mutex, while balances and records live in the account. A "weixin" exchange leaves a
 * record with status 0 and a random ticket; opening the payout link spends the ticket and sets the
 * record to status 1. Other kinds have status 1 from the start.
 */
#include "runtime/local/LocalRedPackets.h"

#include <algorithm>
#include <ctime>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "runtime/local/LocalFeature.h"
#include "runtime/local/LocalSite.h"
#include "runtime/local/LocalWebService.h"

namespace runtime::local {

namespace {

// The site's pages a payout link answers with.
constexpr const char* kPayoutDonePage = "payout/done.html";
constexpr const char* kPayoutUnknownPage = "payout/unknown.html";

// Puts an object with a records array in place before returning, so callers can append or loop
// without checks. It may change the account, so it is called inside updates; records reads without
// it.
core::Json& featureOf(LocalAccount& a) {
    core::Json& data = a.features[LocalRedPackets::kFeature];
    if (!data.is_object()) data = core::Json::object();
    if (!data["records"].is_array()) data["records"] = core::Json::array();
    return data;
}

// One page of a list (pages from 1), with the paging fields every list answers.
core::Json page(const core::Json& all, int64_t pageIndex, int64_t pageSize) {
    pageIndex = std::max<int64_t>(pageIndex, 1);
    // A page size of 0 becomes 1 and one of 500 becomes 100, so no request gets an endless page.
    pageSize = std::clamp<int64_t>(pageSize, 1, 100);
    core::Json items = core::Json::array();
    const auto total = static_cast<int64_t>(all.size());
    // With 25 entries and a size of 10, page 3 runs from index 20 to 24. Page 4 starts past the
    // end and has no items, though TotalNum still says 25.
    for (int64_t i = (pageIndex - 1) * pageSize; i < std::min(total, pageIndex * pageSize); ++i)
        items.push_back(all[static_cast<size_t>(i)]);
    return {{"IsSuccess", true}, {"Message", ""}, {"CurrentPageIndex", pageIndex}, {"TotalNum", total}, {"Items", items}};
}

}  // namespace

LocalRedPackets::LocalRedPackets(std::shared_ptr<LocalAccounts> accounts, const core::Json& settings)
    : _accounts(std::move(accounts)) {
    const core::Json& rows = core::member(settings, "templates");
    for (const core::Json& row : rows.is_array() ? rows : core::Json::array()) {
        Template t;
        t.id = core::jsonInt(core::member(row, "PrizeTemplateId"));
        t.sort = core::jsonInt(core::member(row, "Sort"));
        t.price = core::jsonInt(core::member(row, "price"));
        t.dailyQty = core::jsonInt(core::member(row, "dailyQty"));
        t.name = core::jsonText(core::member(row, "PrizeName"));
        t.kind = core::jsonText(core::member(row, "kind"));
        const core::Json& items = core::member(row, "items");
        // Only positive ids with positive counts are taken, so an exchange can never remove items
        // through this map.
        if (items.is_object())
            for (const auto& [id, count] : items.items())
                if (auto itemId = core::parseWhole(id); itemId && *itemId > 0 && core::jsonInt(count) > 0)
                    t.items[*itemId] = core::jsonInt(count);
        // A price must be above 0: exchange subtracts it from the held red packets, so 0 would
        // cost nothing and a negative one would add to them.
        if (t.id <= 0 || t.price <= 0) {
            GC_WARN("local red packets: template row without an id or a price left out");
            continue;
        }
        _templates.push_back(std::move(t));
    }
    // Rows with the same Sort keep their order in the settings. The list stays as it is from here
    // on, so pointers returned by find remain valid without the lock.
    std::stable_sort(_templates.begin(), _templates.end(), [](const Template& a, const Template& b) { return a.sort < b.sort; });
}

const LocalRedPackets::Template* LocalRedPackets::find(int64_t templateId) const {
    auto it = std::find_if(_templates.begin(), _templates.end(), [&](const Template& t) { return t.id == templateId; });
    return it == _templates.end() ? nullptr : &*it;
}

// Called under _mutex. A template without a daily quantity never runs out.
int64_t LocalRedPackets::leftToday(const Template& t) const {
    const std::string today = LocalBackend::today();
    // The day's change is noticed at the first call after it, which drops all the counts at once;
    // no timer is involved.
    if (today != _day) {
        _day = today;
        _takenToday.clear();
    }
    // A template without a limit reports 9999, which templateDetail also sends as its DailyQty.
    // With a quantity of 5 and 3 taken, 2 are left.
    return t.dailyQty <= 0 ? 9999 : std::max<int64_t>(0, t.dailyQty - _takenToday[t.id]);
}

core::Json LocalRedPackets::templateList(int64_t pageIndex, int64_t pageSize) const {
    core::Json all = core::Json::array();
    // One lock covers the whole list, so no exchange changes the counts between two rows.
    std::lock_guard lock(_mutex);
    for (const Template& t : _templates) {
        const bool soldOut = leftToday(t) == 0;
        all.push_back({{"PrizeTemplateId", t.id}, {"PrizeName", t.name}, {"Sort", t.sort},
                       {"StockStatus", soldOut ? 0 : 1}, {"IsDailyLimit", soldOut}});
    }
    return page(all, pageIndex, pageSize);
}

core::Json LocalRedPackets::templateDetail(int64_t templateId) {
    const Template* t = find(templateId);
    if (!t) return LocalWebService::refused("奖品不存在");
    std::lock_guard lock(_mutex);
    return {{"IsSuccess", true}, {"Message", ""}, {"PrizeTemplateId", t->id}, {"PrizeName", t->name},
            {"DailyQty", leftToday(*t)}};
}

core::Json LocalRedPackets::exchange(int64_t userId, int64_t templateId, const std::string& payoutBase) {
    const Template* t = find(templateId);
    if (!t) return LocalWebService::refused("奖品不存在");
    // Held from the stock check until the count is raised, so two requests cannot both take the
    // last one of the day.
    std::lock_guard lock(_mutex);
    if (leftToday(*t) == 0) return LocalWebService::refused("今日已兑完，请明天再来");
    const char* refusal = "兑换失败，请稍后再试";
    // Drawn before the update so that the record can carry it. An empty ticket means, from here
    // on, that the exchange has no payout link.
    const std::string ticket = t->kind == "weixin" ? randomHex(16) : "";
    const bool kept = _accounts->update(userId, [&](LocalAccount& a) {
        // This and the balance check come before any change, so a refused exchange leaves the
        // account's items and records as they were.
        if (t->kind == "phone" && a.phone.empty()) {
            refusal = "请先绑定手机";
            return false;
        }
        auto held = a.items.find(kRedPacketItem);
        if (held == a.items.end() || held->second < t->price) {
            refusal = "红包道具不足";
            return false;
        }
        // The price is taken through held before anything is added, since the additions may insert
        // new entries into the same map.
        held->second -= t->price;
        for (const auto& [id, count] : t->items) a.items[id] += count;
        core::Json record = {{"PrizeName", t->name},
                             {"PrizeExchangeTime", static_cast<int64_t>(std::time(nullptr))},
                             {"PrizeStatus", ticket.empty() ? 1 : 0}};
        if (!ticket.empty()) record["ticket"] = ticket;
        featureOf(a)["records"].push_back(std::move(record));
        return true;
    });
    if (!kept) return LocalWebService::refused(refusal);
    // Counted only once the account has kept the exchange, so a refusal uses up no stock.
    // leftToday above has already cleared an earlier day's counts.
    ++_takenToday[t->id];
    // Registered after the record is in the account, so a ticket that can be claimed has a record
    // to settle.
    if (!ticket.empty()) _tickets[ticket] = userId;
    GC_LOG("local plaza: user {} exchanged red packets for template {}", userId, t->id);
    core::Json out = {{"IsSuccess", true}, {"Message", ""}, {"ErrorCode", 0}, {"PrizeTemplateId", t->id}};
    // The payout link claims money: it goes only to the client, never into a log.
    if (!ticket.empty()) out["RedirectUrl"] = payoutBase + ticket;
    return out;
}

core::Json LocalRedPackets::records(int64_t userId, int64_t pageIndex, int64_t pageSize) const {
    auto account = _accounts->find(userId);
    if (!account) return LocalWebService::refused("用户不存在");
    core::Json all = core::Json::array();
    const core::Json& kept = core::member(core::member(account->features, kFeature), "records");
    // Only these three fields are copied, so the ticket of an open record does not reach the list.
    // Records were appended as they happened, so page 1 starts with the oldest.
    for (const core::Json& r : kept.is_array() ? kept : core::Json::array())
        all.push_back({{"PrizeName", core::member(r, "PrizeName")},
                       {"PrizeExchangeTime", core::member(r, "PrizeExchangeTime")},
                       {"PrizeStatus", core::member(r, "PrizeStatus")}});
    return page(all, pageIndex, pageSize);
}

bool LocalRedPackets::claim(const std::string& ticket) {
    int64_t userId = 0;
    {
        // The inner block lets go of the mutex before the account is updated.
        std::lock_guard lock(_mutex);
        auto it = _tickets.find(ticket);
        if (ticket.empty() || it == _tickets.end()) return false;
        userId = it->second;
        // Erased under the same lock that found it, so of two requests with one ticket only the
        // first gets any further.
        _tickets.erase(it);
    }
    return _accounts->update(userId, [&](LocalAccount& a) {
        for (core::Json& r : featureOf(a)["records"])
            if (core::jsonText(core::member(r, "ticket")) == ticket) {
                r["PrizeStatus"] = 1;
                // A settled record loses its ticket and can no longer match one. If no record
                // matches, the result is false and the route shows the unknown page.
                r.erase("ticket");
                return true;
            }
        return false;
    });
}

void installLocalRedPackets(LocalBackend& backend) {
    auto packets = std::make_shared<LocalRedPackets>(backend.accounts, backend.features(LocalRedPackets::kFeature));
    using W = LocalWebService;
    W& web = backend.web;
    // The template routes are shared with the prizes feature (the ticket shop's
    // awards): each answers its own kind and adds nothing to the other's answer.
    web.serve(W::Get, "/v2/Prize/PrizeTemplateList", W::SignedIn, [packets](const W::Call& c) {
        if (c.number("PrizeExchangeType") != LocalRedPackets::kExchangeType) return core::Json::object();
        return packets->templateList(c.number("PageIndex"), c.number("PageSize"));
    });
    web.serve(W::Post, "/v2/Prize/PrizeTemplateDetail", W::SignedIn, [packets](const W::Call& c) {
        const core::Json detail = packets->templateDetail(c.number("PrizeTemplateId"));
        // This request is told apart by the template id alone, so an id not found here is answered
        // with an empty object instead of the refusal.
        return core::member(detail, "IsSuccess") == core::Json(true) ? detail : core::Json::object();
    });
    web.serve(W::Post, "/v2/Prize/ItemExchangePrize", W::SignedIn, [packets, &web](const W::Call& c) {
        // The base ends in a slash, and exchange appends the ticket to it, which gives the path
        // the payout route below matches.
        return packets->exchange(c.user, c.number("PrizeTemplateId"), web.resolve("$local$/v2/Prize/Payout/"));
    });
    web.serve(W::Get, "/v2/Prize/PrizeExchangeLogList", W::SignedIn, [packets](const W::Call& c) {
        if (c.number("PrizeExchangeType") != LocalRedPackets::kExchangeType) return core::Json::object();
        return packets->records(c.user, c.number("PageIndex"), c.number("PageSize"));
    });
    // The page a payout link opens (in the messaging app, on a real server):
    // the site's receipt, or its page for a ticket that pays nothing.
    web.serveRaw(W::Get, "/v2/Prize/Payout/([0-9a-f]+)", W::Public, [packets, site = backend.site](const W::Call& c) {
        // claim both checks and spends the ticket, so opening the same link twice shows the
        // receipt first and then the unknown page with status 404. The route is public: the ticket
        // alone decides, with no login.
        if (!packets->claim(c.captures[0])) {
            W::Raw page = site->file(kPayoutUnknownPage);
            page.status = 404;
            return page;
        }
        return site->file(kPayoutDonePage);
    });
}

}  // namespace runtime::local
