#pragma once
// The local deployment's mall: the one place where wealth, V币 (gold) and
// diamonds buy things. Its catalogue is data (the deployment settings'
// "mall" feature): item kinds sold for wealth, mall rows sold for V币,
// diamonds or wealth, and the recharge packs that money buys. It answers the
// plaza's mall requests and the web service's recharge routes; every change
// of an account is one atomic update of the account file, so a purchase is
// either paid and given or neither. Rows whose purchase does more than give
// goods (breaking the money box, a fortune-cat draw) name an effect, which the
// feature that owns that state registers.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/Json.h"
#include "runtime/local/LocalAccounts.h"

namespace runtime::local {

struct MallGoods {
    int64_t wealth = 0, gold = 0, diamond = 0;
    std::map<int64_t, int64_t> items;  // item id -> count
};

// An item kind, sold for wealth by the plaza's item purchase, and the
// prototype the client gets at login.
struct MallItem {
    int64_t itemId = 0, type = 0, imageId = 0, price = 0, activityPrice = 0, sort = 0;
    std::string name, intro, activityTimeRange;  // the range as "YYYY-MM-DD hh:mm:ss~..." ("" = none)
    bool onsale = false, hotFlag = false, newFlag = false, allowPresent = false;
};

// A mall row, bought by its id.
struct MallRow {
    int64_t id = 0;
    std::vector<int64_t> kinds{0};  // the lists it is listed in (1: the mystery shop, 14: its button's count-down)
    std::string name;
    std::string currency;    // "gold", "diamond" or "wealth"
    int64_t price = 0;       // of one unit
    int64_t dailyLimit = 0;  // units a user may buy a day (0: no limit)
    int64_t vipLevel = 0;    // the lowest VIP level that may buy it (0: anyone)
    MallGoods gives;         // of one unit
    std::string effect;      // "" or the name of a registered effect
};

// A pack paid with money through an order.
struct MallRecharge {
    int64_t id = 0;
    int64_t limit = 0;  // orders a user may pay in all (0: no limit)
    int64_t price = 0;  // in whole yuan
    MallGoods gives;
};

class LocalMall {
public:
    // A catalogue may name a shipped shop table ("pricesFrom"): the prices of
    // its wealth items, mall rows and gold sets are read from there, and the
    // catalogue gives none of them again.
    static constexpr int64_t kMaxCount = 99;  // units one purchase may buy

    // Nothing, with error naming the key, when the catalogue is not in the format.
    static std::unique_ptr<LocalMall> create(const core::Json& catalogue, std::shared_ptr<LocalAccounts> accounts,
                                             std::string& error);

    // What an effect adds to a purchase, run inside the same change of the
    // account (one write of the account file, so a kill keeps both or
    // neither): its own state, and the wealth to pay besides the row's goods;
    // nothing refuses the purchase.
    using Extra = std::function<std::optional<int64_t>(LocalAccount&)>;
    // What an effect must call once to finish the purchase: charges the row,
    // gives its goods with the extra, and returns the purchase's code.
    using Settle = std::function<int(const Extra& extra)>;
    // An effect: its own checks and state around the purchase; returns the code.
    using Effect = std::function<int(int64_t userId, int64_t count, const Settle& settle)>;
    void addEffect(const std::string& name, Effect effect);
    // What tells a present's receiver by mail (the mailbox gives it): receiver, title, text.
    using PresentMail = std::function<void(int64_t receiverId, const std::string& title, const std::string& text)>;
    void setPresentMail(PresentMail mail) { _presentMail = std::move(mail); }
    const PresentMail& presentMail() const { return _presentMail; }

    // The rows of a kind for a user: mallItemId, name, price, userPurchasableTimes.
    core::Json itemList(int64_t userId, int64_t kind, const std::string& today) const;
    // The units of each row left to the user today, in the order asked:
    // mallItemId, userPurchasableTimes (0 for a row the mall does not sell).
    core::Json purchasableTimes(int64_t userId, const std::vector<int64_t>& rowIds, const std::string& today) const;

    // Who keeps the VIP standing: may this account buy a row of this VIP
    // level? MALL_BUY_ERR_SUCCESS, or the refusal's code. Without one, no VIP
    // row sells.
    using VipCheck = std::function<int(const LocalAccount& account, int64_t vipLevel)>;
    void setVipCheck(VipCheck check) { _vipCheck = std::move(check); }
    // Runs inside the account's update that pays a recharge, so what it adds
    // is saved with the pack's goods.
    using RechargePaid = std::function<void(LocalAccount& account, const MallRecharge& pack)>;
    void onRechargePaid(RechargePaid listener) { _rechargePaid.push_back(std::move(listener)); }
    // A mall purchase: a MALL_BUY_ERR_ code. wealthHeld: a game table holds the
    // user's wealth, so nothing may charge or pay it.
    int buyMallItem(int64_t userId, int64_t rowId, int64_t count, const std::string& today, bool wealthHeld = false);
    // An item purchase with wealth at time now: a BUY_ITEM_ERR_ code.
    int buyItem(int64_t userId, int64_t itemId, int64_t count, int64_t now, bool wealthHeld = false);
    // A present of held items: 0 given, 1 no such receiver (or oneself), 2 not
    // enough held, 3 refused (the kind is not presentable, or the amount is
    // outside 1..its sort).
    int present(int64_t fromUserId, int64_t toUserId, int64_t itemId, int64_t amount);

    // Recharge orders.
    bool mayBuyRecharge(int64_t userId, int64_t rechargeId) const;
    // A new order's id, or "" when the pack is unknown or may not be bought.
    std::string createOrder(int64_t userId, int64_t rechargeId);
    // Pays an order once: the pack's goods reach its user. False for an unknown
    // or already paid order.
    bool payOrder(const std::string& orderId);

    const std::vector<MallItem>& items() const { return _items; }
    const MallItem* item(int64_t itemId) const;
    const MallRow* row(int64_t rowId) const;
    const MallRecharge* recharge(int64_t rechargeId) const;
    // The effect the deployment gives a payment of the local payment plug-in.
    int paymentResult() const { return _paymentResult; }

private:
    bool takePrices(const core::Json& catalogue, const std::string& file, std::string& error);
    explicit LocalMall(std::shared_ptr<LocalAccounts> accounts) : _accounts(std::move(accounts)) {}
    int settle(int64_t userId, const MallRow& row, int64_t count, const std::string& today, const Extra& extra);

    std::shared_ptr<LocalAccounts> _accounts;
    std::vector<MallItem> _items;
    std::vector<MallRow> _rows;
    std::vector<MallRecharge> _recharges;
    int _paymentResult = 0;
    VipCheck _vipCheck;
    std::vector<RechargePaid> _rechargePaid;
    mutable std::mutex _mutex;  // effects and orders
    std::map<std::string, Effect> _effects;
    PresentMail _presentMail;
    struct Order {
        int64_t userId = 0, rechargeId = 0;
        bool paid = false;
    };
    std::map<std::string, Order> _orders;
};

// Adds goods to an account, and the day's counts of what it bought.
void giveGoods(LocalAccount& account, const MallGoods& goods, int64_t times);

}  // namespace runtime::local
