/*
 * Sells goods from a catalogue to local accounts and connects the mall to the plaza's requests,
 * the web routes and the payment plug-in. The catalogue is parsed and checked once, when the mall
 * is created; after that its lists are only read, while effects and orders change under a mutex. A
 * purchase finds its catalogue entry, checks it, then charges and gives inside one account update,
 * where the day's counts are kept too. Recharges take two steps: an order is created first, and
 * paying it credits the pack. Handlers turn request arguments into these calls and dispatch the
 * resulting code.
 */
#include "runtime/local/LocalMall.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "core/Checked.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/platform/FileUtils.h"
#include "runtime/RuntimeDefines.h"
#include "runtime/TimeRange.h"
#include "runtime/local/LocalSettings.h"
#include "core/Clock.h"
#include "runtime/ItemPrototype.h"
#include "runtime/ObjectMgr.h"
#include "runtime/RecordingPlugins.h"
#include "runtime/RoomSession.h"
#include "runtime/Runtime.h"
#include "runtime/local/LocalFeature.h"

namespace runtime::local {

namespace {

constexpr const char* kFeature = "mall";

// Tests the JSON type, not the value, so 3.0 and "3" are both refused where 3 is accepted.
bool isWhole(const core::Json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

// Reads one object of the catalogue: each key must be one the reader knows,
// with a value of its kind. error names the list, the entry and the key.
class Fields {
public:
    // A value that is no object fails here already. Every later read then returns at once, so find
    // is not reached on a list or a number.
    Fields(const core::Json& object, std::string where, std::string& error)
        : _object(object), _where(std::move(where)), _error(error) {
        if (!object.is_object()) fail("", "an object");
    }
    bool ok() const { return _ok; }
    // Like the other readers it returns the object itself, so calls can be chained. An absent
    // optional key leaves out untouched, which is how the defaults in the header's structs take
    // effect.
    Fields& whole(const char* key, int64_t& out, bool required = false) {
        return read(key, required, "a whole number of at least 0", [&](const core::Json& v) {
            const auto n = core::jsonWhole(v, 0);
            if (!isWhole(v) || !n) return false;
            out = *n;
            return true;
        });
    }
    Fields& text(const char* key, std::string& out, bool required = false) {
        return read(key, required, "a text", [&](const core::Json& v) {
            if (!v.is_string()) return false;
            out = v.get<std::string>();
            return true;
        });
    }
    Fields& flag(const char* key, bool& out) {
        return read(key, false, "true or false", [&](const core::Json& v) {
            if (!v.is_boolean()) return false;
            out = v.get<bool>();
            return true;
        });
    }
    Fields& goods(const char* key, MallGoods& out) {
        return read(key, false, "{\"wealth\", \"gold\", \"diamond\", \"items\"}", [&](const core::Json& v) {
            if (!v.is_object()) return false;
            // Amounts go straight into out while the keys are walked, so a bad key can leave it
            // half filled. That does no harm because the failed read makes create drop the whole
            // mall.
            for (auto it = v.begin(); it != v.end(); ++it) {
                const std::string& k = it.key();
                const core::Json& x = it.value();
                int64_t* target = k == "wealth" ? &out.wealth : k == "gold" ? &out.gold : k == "diamond" ? &out.diamond : nullptr;
                if (target) {
                    const auto n = core::jsonWhole(x, 0);
                    if (!isWhole(x) || !n) return false;
                    *target = *n;
                } else if (k != "items" || !readItemCounts(x, out.items)) {
                    return false;
                }
            }
            return true;
        });
    }
    // A whole number, or a non-empty list of them.
    Fields& wholes(const char* key, std::vector<int64_t>& out) {
        return read(key, false, "a whole number of at least 0 or a list of them", [&](const core::Json& v) {
            // A single value is wrapped so that one loop serves both forms: 14 is read as [14].
            const core::Json list = v.is_array() ? v : core::Json::array({v});
            // Collected apart from out, so a bad element leaves the default in place instead of a
            // partial list.
            std::vector<int64_t> read;
            for (const core::Json& x : list) {
                const auto n = core::jsonWhole(x, 0);
                if (!isWhole(x) || !n) return false;
                read.push_back(*n);
            }
            // A row with an empty list would appear under no kind, so it is refused. Leaving the
            // key out is different: the row then keeps its default kind 0.
            if (read.empty()) return false;
            out = std::move(read);
            return true;
        });
    }
    Fields& list(const char* key, core::Json& out) {
        return read(key, false, "a list", [&](const core::Json& v) {
            if (!v.is_array()) return false;
            out = v;
            return true;
        });
    }
    // Every key of the object was read.
    bool done() {
        // A misspelt optional key would otherwise silently keep its default. A row with "prize" is
        // refused with: "mall" rows[2] "prize" needs to be one of the known keys.
        if (_ok)
            for (auto it = _object.begin(); it != _object.end(); ++it)
                if (!_known.count(it.key())) return fail(it.key(), "to be one of the known keys"), false;
        return _ok;
    }

private:
    // The shared path of all readers: take converts and stores the value and returns false when it
    // is of the wrong kind. The text in what becomes the end of the error message.
    template <class F>
    Fields& read(const char* key, bool required, const char* what, F&& take) {
        // After the first failure nothing more is read, so error keeps describing the first
        // problem in the entry.
        if (!_ok) return *this;
        // Noted before the lookup, so the key is accepted whether or not the object holds it.
        _known.insert(key);
        auto it = _object.find(key);
        if (it == _object.end()) {
            if (required) fail(key, what);
        } else if (!take(*it)) {
            fail(key, what);
        }
        return *this;
    }
    void fail(const std::string& key, const char* what) {
        if (!_ok) return;
        _ok = false;
        _error = "\"mall\" " + _where + (key.empty() ? "" : " \"" + key + "\"") + " needs " + what;
    }
    // A reference, not a copy: the JSON value must outlive this reader. The same holds for the
    // error text it writes to.
    const core::Json& _object;
    std::string _where;
    std::string& _error;
    std::set<std::string> _known;
    bool _ok = true;
};

// Gives the mall's part of the account for writing, and creates it or replaces a value that is no
// object. The reference points into the account's features, so take it again after other code may
// have added a feature there.
core::Json& mallState(LocalAccount& a) {
    core::Json& state = a.features[kFeature];
    if (!state.is_object()) state = core::Json::object();
    return state;
}

// The reading counterpart of mallState: it works on a const account and creates nothing.
const core::Json& stateOf(const LocalAccount& a) { return core::member(a.features, kFeature); }

// Units of a row bought today (the count of another day is 0).
int64_t boughtToday(const core::Json& state, int64_t rowId, const std::string& today) {
    // No timer clears the counts. A stored day other than today simply makes them read as 0, and
    // settle empties them at the next purchase.
    if (core::jsonText(core::member(state, "day")) != today) return 0;
    return core::jsonInt(core::member(core::member(state, "bought"), std::to_string(rowId)));
}

// Units of a row the user may still buy today.
int64_t unitsLeft(const core::Json& state, const MallRow& r, const std::string& today) {
    // The clamp matters when the catalogue's limit drops below what was already bought: limit 5
    // with 7 bought gives 0, not -2. A row without a limit reports 99, the most a single purchase
    // accepts.
    return r.dailyLimit ? std::max<int64_t>(r.dailyLimit - boughtToday(state, r.id, today), 0) : LocalMall::kMaxCount;
}

int64_t rechargesPaid(const core::Json& state, int64_t rechargeId) {
    return core::jsonInt(core::member(core::member(state, "recharges"), std::to_string(rechargeId)));
}

// An empty range or one that does not parse counts as outside, so buyItem then charges the normal
// price.
bool inRange(const std::string& range, int64_t now) {
    TimeRange r;
    return !range.empty() && r.Parse(range) && r.IsInRange(now);
}

}  // namespace

// Multiplies the goods of one unit: gold 10 and two of item 5, given 3 times, add 30 gold and 6 of
// item 5. It changes only the account object, so callers run it inside an account update to have
// it saved. The day's counts are not touched here; settle writes those.
void giveGoods(LocalAccount& a, const MallGoods& goods, int64_t times) {
    a.wealth += goods.wealth * times;
    a.gold += goods.gold * times;
    a.diamond += goods.diamond * times;
    for (const auto& [id, count] : goods.items) a.items[id] += count * times;
}

// Builds the mall in stages: the top-level keys, then each list entry by entry, then the prices of
// a shop table. The first problem ends it with null and error set, so a partly read catalogue is
// not returned.
std::unique_ptr<LocalMall> LocalMall::create(const core::Json& catalogue, std::shared_ptr<LocalAccounts> accounts,
                                             std::string& error) {
    std::unique_ptr<LocalMall> mall(new LocalMall(std::move(accounts)));
    if (catalogue.is_null()) return mall;  // a deployment that sells nothing
    Fields top(catalogue, "catalogue", error);
    // Lists left out of the catalogue stay null JSON, whose size is 0, so the loops below run no
    // times for them.
    core::Json items, rows, recharges;
    int64_t paymentResult = 0;
    std::string pricesFrom;
    top.list("items", items).list("rows", rows).list("recharges", recharges).whole("paymentResult", paymentResult);
    top.text("pricesFrom", pricesFrom);
    if (!top.done()) return nullptr;
    // With a shop table the prices it gives are left out here.
    const bool priced = pricesFrom.empty();
    mall->_paymentResult = static_cast<int>(paymentResult);
    for (size_t i = 0; i < items.size(); ++i) {
        MallItem m;
        Fields f(items[i], "items[" + std::to_string(i) + "]", error);
        // The price is required here only when the catalogue names no shop table. With one, a
        // missing price passes for now and takePrices decides whether the table supplies it.
        f.whole("itemId", m.itemId, true).text("name", m.name, true).whole("price", m.price, priced);
        f.whole("type", m.type).whole("imageId", m.imageId).whole("activityPrice", m.activityPrice).whole("sort", m.sort);
        f.text("intro", m.intro).text("activityTimeRange", m.activityTimeRange);
        f.flag("onsale", m.onsale).flag("hotFlag", m.hotFlag).flag("newFlag", m.newFlag).flag("allowPresent", m.allowPresent);
        if (!f.done()) return nullptr;
        mall->_items.push_back(std::move(m));
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        MallRow r;
        Fields f(rows[i], "rows[" + std::to_string(i) + "]", error);
        f.whole("id", r.id, true).text("currency", r.currency, true).whole("price", r.price, priced);
        f.wholes("kind", r.kinds).text("name", r.name).whole("dailyLimit", r.dailyLimit).goods("gives", r.gives);
        f.whole("vipLevel", r.vipLevel);
        f.text("effect", r.effect);
        if (!f.done()) return nullptr;
        // settle takes the wealth purse for whatever is neither gold nor diamond. Without this
        // check a misspelt currency would charge wealth.
        if (r.currency != "gold" && r.currency != "diamond" && r.currency != "wealth") {
            error = "\"mall\" rows[" + std::to_string(i) + "] \"currency\" needs \"gold\", \"diamond\" or \"wealth\"";
            return nullptr;
        }
        mall->_rows.push_back(std::move(r));
    }
    for (size_t i = 0; i < recharges.size(); ++i) {
        MallRecharge r;
        Fields f(recharges[i], "recharges[" + std::to_string(i) + "]", error);
        // A pack's price is optional with or without a table, and stays 0 when nothing gives it.
        // Neither ordering nor paying reads it here.
        f.whole("id", r.id, true).whole("limit", r.limit).whole("price", r.price).goods("gives", r.gives);
        if (!f.done()) return nullptr;
        mall->_recharges.push_back(std::move(r));
    }
    // Must come last, because it writes the table's prices into the entries that the loops above
    // have stored.
    if (!priced && !mall->takePrices(catalogue, pricesFrom, error)) return nullptr;
    return mall;
}

namespace {

// The entry of a catalogue list with this id, or null.
const core::Json* entryOf(const core::Json& list, const char* key, int64_t id) {
    if (!list.is_array()) return nullptr;
    // An entry without a usable id reads as -1. That matches nothing, since priceOf drops negative
    // ids before it asks.
    for (const auto& entry : list)
        if (core::jsonInt(core::member(entry, key), -1) == id) return &entry;
    return nullptr;
}

}  // namespace

// Reads the shop table, copies its prices into the entries already loaded, and checks that each
// item and row ends up with exactly one source for its price. It needs the raw catalogue as well,
// because a stored price of 0 does not tell whether the key was written.
bool LocalMall::takePrices(const core::Json& catalogue, const std::string& file, std::string& error) {
    // Checked before the file is opened, so a path that fails the test is not read at all.
    if (!engine::FileUtils::isSafeRelative(file)) {
        error = "\"mall\" \"pricesFrom\" needs the path of a shipped file (relative, no \"..\")";
        return false;
    }
    std::string why;
    const auto read = core::parseJson(engine::FileUtils::getInstance()->getStringFromFile(file), &why);
    // Gives table something to refer to when parsing fails. A parse failure and a table that is no
    // object then end in the same error, with why telling them apart.
    static const core::Json kNone;
    const core::Json& table = read ? *read : kNone;
    if (!table.is_object()) {
        error = "\"mall\" \"pricesFrom\" '" + file + "' needs a shop table (" + (why.empty() ? "not an object" : why) + ")";
        return false;
    }
    // One price, one place: an entry the table prices gives none of its own.
    auto take = [&](const char* list, const char* key, int64_t id, int64_t price, int64_t* out) {
        const core::Json* entry = entryOf(core::member(catalogue, list), key, id);
        // The table may price things this catalogue does not sell; those are passed over without
        // an error.
        if (!entry || !out) return true;
        if (entry->contains("price")) {
            error = "\"mall\" " + std::string(list) + " " + std::to_string(id) + " \"price\" is given by '" + file + "'";
            return false;
        }
        *out = price;
        return true;
    };
    // The price field of the entry of list whose id field is id, or null.
    auto priceField = [](auto& list, auto idField, int64_t id) -> int64_t* {
        // Returns a pointer into the mall's own vector, so writing through it sets the price that
        // purchases charge. The field that holds the id is a parameter because items use itemId
        // while rows and recharges use id.
        for (auto& entry : list)
            if (entry.*idField == id) return &entry.price;
        return nullptr;
    };
    // Items sold for wealth are the runtime's items; the others, and the
    // cannons, are mall rows; the gold sets are recharge packs.
    std::set<std::pair<std::string, int64_t>> given;
    // Picks the list for one table row and sets the price there. For example, buyId 12 at price
    // 500 with moneyUnit "Wealth" goes to the item whose itemId is 12; with another unit it goes
    // to the mall row whose id is 12.
    auto priceOf = [&](const core::Json& row, const char* idKey, bool wealthItem, bool recharge) {
        const int64_t id = core::jsonInt(core::member(row, idKey), -1);
        const int64_t price = core::jsonInt(core::member(row, "price"), -1);
        // A table row without a usable id or price is skipped, not refused. If an item or a row
        // depended on it, the final loop reports the missing price.
        if (id < 0 || price < 0) return true;
        const char* list = recharge ? "recharges" : wealthItem ? "items" : "rows";
        // The list name is part of the key because an item and a mall row may share a number, and
        // pricing one must not count for the other.
        given.insert({list, id});
        return take(list, wealthItem ? "itemId" : "id", id, price,
                    recharge     ? priceField(_recharges, &decltype(_recharges)::value_type::id, id)
                    : wealthItem ? priceField(_items, &decltype(_items)::value_type::itemId, id)
                                 : priceField(_rows, &decltype(_rows)::value_type::id, id));
    };
    for (const auto& row : core::member(table, "ItemConfig"))
        if (!priceOf(row, "buyId", core::jsonText(core::member(row, "moneyUnit")) == "Wealth", false)) return false;
    for (const auto& row : core::member(table, "CannonConfig"))
        if (!priceOf(row, "buyId", false, false)) return false;
    // Unlike the two lists above, this is an object of named sets, each holding its own rows,
    // hence the extra loop. The names of the sets are not used.
    const core::Json& sets = core::member(table, "GoldSets");
    if (sets.is_object())
        for (const auto& [name, set] : sets.items())
            for (const auto& row : set)
                if (!priceOf(row, "id", false, true)) return false;
    // What the table does not price keeps a price of its own.
    for (const char* list : {"items", "rows"}) {
        const core::Json& entries = core::member(catalogue, list);
        const char* key = std::string(list) == "items" ? "itemId" : "id";
        // Finds entries priced neither by themselves nor by the table, which would otherwise sell
        // for 0. Recharges are not part of this check.
        for (const auto& entry : entries)
            if (!entry.contains("price") && !given.count({list, core::jsonInt(core::member(entry, key))})) {
                error = "\"mall\" " + std::string(list) + " " + std::to_string(core::jsonInt(core::member(entry, key))) +
                        " needs \"price\" (not in '" + file + "')";
                return false;
            }
    }
    return true;
}

void LocalMall::addEffect(const std::string& name, Effect effect) {
    // The same mutex is taken by buyMallItem when it looks an effect up. Registering a name a
    // second time replaces the earlier effect.
    std::lock_guard lock(_mutex);
    _effects[name] = std::move(effect);
}

const MallItem* LocalMall::item(int64_t itemId) const {
    // Returns the first match. The pointer stays good as long as the mall does, because the list
    // no longer changes once create has returned.
    for (const auto& i : _items)
        if (i.itemId == itemId) return &i;
    return nullptr;
}

const MallRow* LocalMall::row(int64_t rowId) const {
    for (const auto& r : _rows)
        if (r.id == rowId) return &r;
    return nullptr;
}

const MallRecharge* LocalMall::recharge(int64_t rechargeId) const {
    for (const auto& r : _recharges)
        if (r.id == rechargeId) return &r;
    return nullptr;
}

core::Json LocalMall::itemList(int64_t userId, int64_t kind, const std::string& today) const {
    core::Json list = core::Json::array();
    auto account = _accounts->find(userId);
    // An unknown user gets an empty list. In purchasableTimes each asked row is still answered,
    // with 0 units.
    if (!account) return list;
    const core::Json& state = stateOf(*account);
    for (const auto& r : _rows) {
        // A row can belong to several kinds, so the same row may appear in more than one list.
        if (std::find(r.kinds.begin(), r.kinds.end(), kind) == r.kinds.end()) continue;
        list.push_back({{"mallItemId", r.id}, {"name", r.name}, {"price", r.price},
                        {"userPurchasableTimes", unitsLeft(state, r, today)}});
    }
    return list;
}

core::Json LocalMall::purchasableTimes(int64_t userId, const std::vector<int64_t>& rowIds, const std::string& today) const {
    core::Json list = core::Json::array();
    auto account = _accounts->find(userId);
    for (int64_t id : rowIds) {
        const MallRow* r = row(id);
        // A row the mall does not know also gets an entry, so the answer has one entry for each
        // asked id and keeps their order, duplicates included.
        const int64_t left = r && account ? unitsLeft(stateOf(*account), *r, today) : 0;
        list.push_back({{"mallItemId", id}, {"userPurchasableTimes", left}});
    }
    return list;
}

// Does all checks and changes in one account update. It relies on update dropping the change when
// the callback returns false: the extra at the end can still refuse after the purse was charged
// and the goods were added.
int LocalMall::settle(int64_t userId, const MallRow& row, int64_t count, const std::string& today, const Extra& extra) {
    // This value remains when the callback does not run at all, so an update that fails early is
    // not reported as a success.
    int code = MALL_BUY_ERR_FAILURE;
    const int64_t total = row.price * count;
    const bool saved = _accounts->update(userId, [&](LocalAccount& a) {
        core::Json& state = mallState(a);
        // Read before the day is rolled over, and used both for the limit and for the new count.
        // With limit 5 and 3 bought, 2 more pass since 5 is not above 5, while 3 more are refused.
        const int64_t bought = boughtToday(state, row.id, today);
        // This comes before the limit and the purse, so an account without the needed VIP level
        // gets that refusal first. When no check is set, such a row does not sell.
        if (row.vipLevel) {
            code = _vipCheck ? _vipCheck(a, row.vipLevel) : MALL_BUY_ERR_FAILURE;
            if (code != MALL_BUY_ERR_SUCCESS) return false;
        }
        if (row.dailyLimit && bought + count > row.dailyLimit)
            return code = row.vipLevel ? MALL_BUY_ERR_ARISTOCRAT_BUY_LIMIT : MALL_BUY_ERR_REACH_LIMIT_TIMES, false;
        // A reference into the account, so the subtraction below charges the chosen purse
        // directly.
        int64_t& purse = row.currency == "gold" ? a.gold : row.currency == "diamond" ? a.diamond : a.wealth;
        if (purse < total) {
            code = row.currency == "gold"     ? MALL_BUY_ERR_GOLD_NOT_ENOUGH
                   : row.currency == "wealth" ? MALL_BUY_ERR_WEALTH_NOT_ENOUGH
                                              : MALL_BUY_ERR_FAILURE;
            return false;
        }
        purse -= total;
        giveGoods(a, row.gives, count);
        // Must run before the day is overwritten, because it compares the stored day. On a new day
        // bought is 0, so after the reset the row's count becomes just count.
        if (core::jsonText(core::member(state, "day")) != today) state["bought"] = core::Json::object();
        state["day"] = today;
        state["bought"][std::to_string(row.id)] = bought + count;
        // Last: the effect may add state of its own to the account's features,
        // which moves the mall's (state is not used after this).
        if (extra) {
            // The extra sees the account already charged and supplied. An empty result refuses the
            // purchase, and an amount that checkedAdd cannot add to the wealth does the same.
            auto more = extra(a);
            auto paid = more ? core::checkedAdd(a.wealth, *more) : std::nullopt;
            if (!paid) return code = MALL_BUY_ERR_FAILURE, false;
            a.wealth = *paid;
        }
        code = MALL_BUY_ERR_SUCCESS;
        return true;
    });
    if (!saved && code == MALL_BUY_ERR_SUCCESS) code = MALL_BUY_ERR_FAILURE;  // the file was not written
    return code;
}

// Finds the row, checks the count and the user, then settles directly or through the row's effect.
// While a table holds the wealth, rows that charge or give wealth or name an effect are refused
// early; a gold row that gives only items still sells.
int LocalMall::buyMallItem(int64_t userId, int64_t rowId, int64_t count, const std::string& today, bool wealthHeld) {
    const MallRow* r = row(rowId);
    if (!r || count < 1 || count > kMaxCount || !_accounts->find(userId)) return MALL_BUY_ERR_FAILURE;
    // A table that holds the wealth writes it back when the player leaves.
    if (wealthHeld && (r->currency == "wealth" || r->gives.wealth || !r->effect.empty())) return MALL_BUY_ERR_WEALTH_LOCKED;
    int code = MALL_BUY_ERR_FAILURE;
    if (r->effect.empty()) {
        code = settle(userId, *r, count, today, nullptr);
    } else {
        // Copied under the lock and called after it is released. The mutex is not recursive, so an
        // effect that came back to addEffect or createOrder would otherwise block itself.
        Effect effect;
        {
            std::lock_guard lock(_mutex);
            auto it = _effects.find(r->effect);
            if (it != _effects.end()) effect = it->second;
        }
        // True both for a name that was not found and for one registered with an empty function.
        if (!effect) {
            GC_WARN("local plaza: mall row {} names the effect {}, which nothing serves", rowId, r->effect);
            return MALL_BUY_ERR_FAILURE;
        }
        // The effect decides whether to settle, and what it returns becomes the purchase's code.
        // The function it receives refers to this call's variables, so it must not be kept for use
        // after the effect returns.
        code = effect(userId, count, [&](const Extra& extra) { return settle(userId, *r, count, today, extra); });
    }
    GC_LOG("local plaza: user {} bought mall row {} x{}: code {}", userId, rowId, count, code);
    return code;
}

// Sells an item kind for wealth, without rows, daily limits or effects. Since it always charges
// wealth, it is refused outright while a table holds it.
int LocalMall::buyItem(int64_t userId, int64_t itemId, int64_t count, int64_t now, bool wealthHeld) {
    const MallItem* m = item(itemId);
    if (!m || !m->onsale) return BUY_ITEM_ERR_CANT_FIND;
    if (count < 1 || count > kMaxCount) return BUY_ITEM_ERR_DENYED;
    if (wealthHeld) return BUY_ITEM_ERR_WEALTH_LOCKED;
    // The activity price needs both a value above 0 and a running range. With price 100 and
    // activity price 80, a unit costs 80 inside the range and 100 outside it.
    const int64_t unit = m->activityPrice > 0 && inRange(m->activityTimeRange, now) ? m->activityPrice : m->price;
    int code = BUY_ITEM_ERR_DENYED;
    const bool saved = _accounts->update(userId, [&](LocalAccount& a) {
        if (a.wealth < unit * count) return code = BUY_ITEM_ERR_NOT_ENOUGH_MONEY, false;
        a.wealth -= unit * count;
        a.items[itemId] += count;
        code = BUY_ITEM_ERR_SUCCESS;
        return true;
    });
    // The callback agreed but update reported failure, so the success code must not reach the
    // caller.
    if (!saved && code == BUY_ITEM_ERR_SUCCESS) code = BUY_ITEM_ERR_DENYED;
    GC_LOG("local plaza: user {} bought item {} x{} for wealth: code {}", userId, itemId, count, code);
    return code;
}

int LocalMall::present(int64_t fromUserId, int64_t toUserId, int64_t itemId, int64_t amount) {
    const MallItem* m = item(itemId);
    // The item's sort is also the largest amount of one present: with sort 10, amounts 1 to 10
    // pass. An item whose sort is left at 0 cannot be presented.
    if (!m || !m->allowPresent || amount < 1 || amount > m->sort) return 3;
    // The receiver is looked up before anything is taken, so a wrong id costs the sender nothing.
    if (fromUserId == toUserId || !_accounts->find(toUserId)) return 1;
    int code = 3;
    // The sender's side goes first, which proves that the amount is held before the receiver gets
    // any. If this update fails for another reason than too few items, code stays 3.
    const bool taken = _accounts->update(fromUserId, [&](LocalAccount& a) {
        auto it = a.items.find(itemId);
        if (it == a.items.end() || it->second < amount) return code = 2, false;
        // An entry that reaches 0 is removed, so giving away the last one leaves no item with a
        // count of zero.
        if ((it->second -= amount) == 0) a.items.erase(it);
        return true;
    });
    if (!taken) return code;
    const bool given = _accounts->update(toUserId, [&](LocalAccount& a) {
        a.items[itemId] += amount;
        return true;
    });
    if (!given) {
        // The receiver's file was not written: the sender keeps the items.
        _accounts->update(fromUserId, [&](LocalAccount& a) {
            a.items[itemId] += amount;
            return true;
        });
        return 3;
    }
    GC_LOG("local plaza: user {} gave {} of item {} to user {}", fromUserId, amount, itemId, toUserId);
    return 0;
}

// Compares the limit with paid orders, not created ones. With limit 1 and nothing paid the answer
// is true; once payOrder has counted one, 1 < 1 makes it false.
bool LocalMall::mayBuyRecharge(int64_t userId, int64_t rechargeId) const {
    auto account = _accounts->find(userId);
    for (const auto& r : _recharges)
        if (r.id == rechargeId) return account && (!r.limit || rechargesPaid(stateOf(*account), r.id) < r.limit);
    return false;
}

std::string LocalMall::createOrder(int64_t userId, int64_t rechargeId) {
    // An unknown user, an unknown pack and a used-up limit all give the empty id, which the web
    // routes turn into a refusal.
    if (!mayBuyRecharge(userId, rechargeId)) return {};
    std::string id = "L" + randomHex(12);
    std::lock_guard lock(_mutex);
    // Orders live in this map and are not written to the account file; only the count of paid
    // recharges is stored there.
    _orders[id] = {userId, rechargeId, false};
    GC_LOG("local plaza: user {} ordered recharge {}", userId, rechargeId);
    return id;
}

bool LocalMall::payOrder(const std::string& orderId) {
    Order order;
    {
        std::lock_guard lock(_mutex);
        auto it = _orders.find(orderId);
        if (it == _orders.end() || it->second.paid) return false;
        // Marked under the lock before the credit starts, so a second call for the same order
        // finds it paid and returns false instead of crediting twice. The account update itself
        // runs without the lock.
        it->second.paid = true;
        order = it->second;
    }
    const MallRecharge* pack = nullptr;
    for (const auto& r : _recharges)
        if (r.id == order.rechargeId) pack = &r;
    // A missing pack skips the update and falls through to the failure path below.
    const bool paid = pack && _accounts->update(order.userId, [&](LocalAccount& a) {
        giveGoods(a, pack->gives, 1);
        // Listeners run after the goods are added and before the count is raised, so a first
        // recharge still shows 0 paid here.
        for (const auto& listener : _rechargePaid) listener(a, *pack);
        // Taken after the listeners because they may add features, which can move the mall's state
        // and leave an earlier reference dangling.
        core::Json& counts = mallState(a)["recharges"];
        counts[std::to_string(pack->id)] = rechargesPaid(mallState(a), pack->id) + 1;
        return true;
    });
    // Nothing was credited, so the mark is taken back and the same order can be paid again.
    if (!paid) {
        std::lock_guard lock(_mutex);
        _orders[orderId].paid = false;
        return false;
    }
    GC_LOG("local plaza: user {} paid recharge {}", order.userId, order.rechargeId);
    return true;
}

}  // namespace runtime::local

// ---- the feature: the plaza's mall requests, the recharge routes, the payment plug-in ----

namespace runtime::local {

namespace {

// The payment plug-in of the local deployment: the player "pays" at once, with
// the result the catalogue chooses; a paid order's pack reaches the account
// before the plug-in reports success, as a channel's server would credit it.
class LocalPaymentPlugin : public RecordingPaymentPlugin {
public:
    explicit LocalPaymentPlugin(std::shared_ptr<LocalMall> mall) : _mall(std::move(mall)) {
        name = kName;
        platform = "local";
    }
    static constexpr const char* kName = "LocalPay";
    void payForProduct(const StrStrMap& product) override {
        // The base class handles the call first; the answer is given further down, once the order
        // is settled.
        RecordingPaymentPlugin::payForProduct(product);
        int code = _mall->paymentResult();
        auto order = product.find("OrderId");
        // The order is paid only when the configured result is 0. A result of 2 leaves it unpaid
        // and answers 2, while a result of 0 with a missing or refused order answers 1.
        if (code == 0 && (order == product.end() || !_mall->payOrder(order->second))) code = 1;  // kPayFail
        answer(code, code == 0 ? "" : "本地支付未完成");
    }

private:
    std::shared_ptr<LocalMall> _mall;
};

// Midnight after now by this machine's clock: the daily counts renew then.
int64_t nextMidnight() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    // mktime carries the day over, so no month lengths are needed here: 31 January becomes day 32,
    // which it turns into 1 February.
    tm.tm_mday += 1;
    return static_cast<int64_t>(std::mktime(&tm));
}

// A missing argument reads as 0. For a query that is kind 0, the default list; for a purchase it
// is a count that gets refused.
int64_t argOf(const Request& r, size_t i) { return i < r.args.size() ? r.args[i].toInt() : 0; }

core::RefPtr<ItemPrototype> prototypeOf(const MallItem& m) {
    auto p = core::make<ItemPrototype>();
    p->itemId = m.itemId;
    p->type = m.type;
    p->imageId = m.imageId;
    p->name = m.name;
    p->intro = m.intro;
    p->allowPresent = m.allowPresent;
    p->onsale = m.onsale;
    p->hotFlag = m.hotFlag;
    p->newFlag = m.newFlag;
    p->price = m.price;
    p->activityPrice = m.activityPrice;
    p->sort = m.sort;
    if (!m.activityTimeRange.empty()) {
        auto range = core::make<TimeRange>();
        // A range that does not parse is left unset, which matches buyItem: it charges no activity
        // price for it either.
        if (range->Parse(m.activityTimeRange)) p->activityTimeRange = range;
    }
    return p;
}

}  // namespace

// Creates the mall for the backend and registers its handlers. The handlers share ownership of the
// mall but refer to the plaza and the web service, which must therefore outlive them.
void installLocalMall(LocalBackend& backend) {
    std::string error;
    std::shared_ptr<LocalMall> mall = LocalMall::create(backend.features(kFeature), backend.accounts, error);
    if (!mall) {
        backend.refusals.push_back("mall: " + error);
        // A null catalogue yields a mall that sells nothing. The code below then always has a mall
        // to work with, and a bad catalogue shows up as a refusal in the backend's list.
        mall = LocalMall::create(core::Json(), backend.accounts, error);
    }
    backend.mall = mall;
    LocalPlaza& plaza = backend.plaza;
    core::RefPtr<LocalPaymentPlugin> payment = core::make<LocalPaymentPlugin>(mall);

    // The client learns the item kinds and the payment channel at login.
    plaza.onLogin([mall, payment](Runtime& rt, int64_t) {
        for (const auto& m : mall->items()) rt.objectMgr().addItemPrototype(prototypeOf(m));
        rt.agentManager().addIAPPlugin(LocalPaymentPlugin::kName, payment);
    });
    plaza.serve("SendMallQueryItemList", [&plaza, mall](Runtime& rt, const Request& r) {
        const int64_t user = plaza.loggedInUser();
        // Without a logged-in user the request ends here and no event is dispatched. The other
        // plaza handlers do the same.
        if (!user) return;
        const core::Json list = mall->itemList(user, argOf(r, 0), LocalBackend::today());
        rt.plaza().dispatch(PlazaSessionEventType::EVENT_MALL_QUERY_ITEM_LIST, {0, nextMidnight(), core::Value(list)});
    });
    plaza.serve("SendBuyMallItem", [&plaza, mall](Runtime& rt, const Request& r) {
        const int64_t user = plaza.loggedInUser();
        if (!user) return;
        const int code =
            mall->buyMallItem(user, argOf(r, 0), argOf(r, 1), LocalBackend::today(), plaza.tableHoldsWealth());
        // Runs for refused purchases as well, and ahead of the event that carries the code.
        plaza.announceOutsideChanges();
        // A purchase made in a room answers on that room's session.
        if (auto* room = dynamic_cast<RoomSession*>(r.source.lock().get())) {
            room->dispatch(RoomSessionEventType::EVENT_BUY_MALL, {code});
            return;
        }
        // Also reached when the source no longer exists: lock then gives null and the cast finds
        // no room.
        rt.plaza().dispatch(PlazaSessionEventType::EVENT_BUY_MALL, {code});
    });
    plaza.serve("SendQueryUserItemPurchasableTimes", [&plaza, mall](Runtime& rt, const Request& r) {
        const int64_t user = plaza.loggedInUser();
        if (!user || r.args.size() < 3) return;
        std::vector<int64_t> ids;
        // Entries that are not integers are skipped, so the answer can be shorter than the list
        // sent.
        for (const auto& id : r.args[2].json())
            if (id.is_number_integer()) ids.push_back(id.get<int64_t>());
        rt.plaza().dispatch(PlazaSessionEventType::EVENT_MALL_QUERY_MALL_ITEM_INFO,
                            {core::Value(mall->purchasableTimes(user, ids, LocalBackend::today()))});
    });
    plaza.serve("SendBuyItemPacket", [&plaza, mall](Runtime& rt, const Request& r) {
        const int64_t user = plaza.loggedInUser();
        if (!user) return;
        // The clock's time is passed in to decide whether an activity price applies to this
        // purchase.
        const int code = mall->buyItem(user, argOf(r, 0), argOf(r, 1), core::theClock().epochSeconds(),
                                       plaza.tableHoldsWealth());
        plaza.announceOutsideChanges();
        rt.plaza().dispatch(PlazaSessionEventType::EVENT_BUY_ITEM, {code});
    });
    plaza.serve("SendPresentItem", [&plaza, mall](Runtime& rt, const Request& r) {
        const int64_t user = plaza.loggedInUser();
        if (!user) return;
        const int code = mall->present(user, argOf(r, 0), argOf(r, 1), argOf(r, 2));
        // Arguments 0 to 2 are receiver, item and amount; 3 asks for a mail, with 4 as its title
        // and 5 as its text. The mail goes out only after a present that succeeded and when a
        // sender function is set, because calling an empty function would throw.
        const bool byMail = r.args.size() > 3 && r.args[3].toBool();
        if (code == 0 && byMail && mall->presentMail())
            mall->presentMail()(argOf(r, 0), r.args.size() > 4 ? r.args[4].toText() : "",
                                r.args.size() > 5 ? r.args[5].toText() : "");
        plaza.announceOutsideChanges();
        rt.plaza().dispatch(PlazaSessionEventType::EVENT_PRESENT_ITEM, {code});
    });

    using W = LocalWebService;
    W& web = backend.web;
    web.serve(W::Post, "/v2/Recharge/UserPurchaseCountCheck", W::SignedIn, [mall](const W::Call& c) {
        // Asks the same question createOrder asks again later, and creates no order itself.
        const bool may = mall->mayBuyRecharge(c.user, c.number("RechargeId"));
        return core::Json{{"IsSuccess", may}, {"Message", may ? "" : "该商品已达购买上限"}};
    });
    // The phone road's order (the payment plug-in pays it) and the desktop's
    // (its payment page pays it); the page is this service's own.
    web.serve(W::Post, "/v2/Recharge/Order", W::SignedIn, [mall](const W::Call& c) {
        const std::string order = mall->createOrder(c.user, c.number("RechargeId"));
        if (order.empty()) return W::refused("该商品暂时无法购买");
        return core::Json{{"IsSuccess", true}, {"Message", ""}, {"OrderId", order}};
    });
    // Creates the order just as the route above does, but returns the address of the page that
    // pays it instead of the bare id.
    web.serve(W::Post, "/recharge/", W::SignedIn, [mall, &web](const W::Call& c) {
        const std::string order = mall->createOrder(c.user, c.number("RechargeId"));
        if (order.empty()) return W::refused("该商品暂时无法购买");
        return core::Json{{"IsSuccess", true}, {"Message", ""},
                          {"Url", web.baseUrl() + "/recharge/pay?OrderId=" + order}};
    });
    web.serveRaw(W::Get, "/recharge/pay", W::Public, [mall](const W::Call& c) {
        // Opening the page is the payment. A configured result other than 0 stops before payOrder,
        // so the order stays unpaid; the status is 200 either way and the text tells the outcome.
        const bool paid = mall->paymentResult() == 0 && mall->payOrder(c.text("OrderId"));
        return W::Raw{200, paid ? "<html><body>支付成功</body></html>" : "<html><body>支付未完成</body></html>"};
    });
}

}  // namespace runtime::local
