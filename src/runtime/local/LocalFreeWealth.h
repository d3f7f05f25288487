#pragma once
// The local deployment's free wealth: relief wealth for a player who runs
// low, the lucky-bag wheel's daily draws, the fortune cat's draws bought with
// its head frame, the money box that a mall purchase breaks, and the winners
// lists. The two purchases are rows of the mall whose effects live here. The web service (its own thread) and the plaza (the main thread)
// share it. What it keeps per user lives in the user's account (its feature
// state "freeWealth"), so that an operation (a claim, a draw, a broken box, a
// frame bought) is one change of the account file with the wealth it pays:
// a client killed at any moment has done all of it or none. A
// "free-wealth.json" of an earlier build is moved into the accounts once and
// removed; one that does not read is copied aside and free wealth refuses
// everything until it is mended, so no damage becomes a fresh money box.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/Json.h"
#include "runtime/local/LocalAccounts.h"
#include "runtime/local/LocalMall.h"
#include "runtime/local/LocalVip.h"

namespace runtime::local {

class LocalFreeWealth {
public:
    // The deployment's rules.
    static constexpr int64_t kReliefWealth = 2000;     // one claim, and the line below which it may be claimed
    static constexpr int64_t kReliefTimes = 3;         // claims a day
    static constexpr int64_t kLuckyDraws = 3;          // lucky-bag draws a day
    static constexpr int64_t kLuckyLottery = 1, kWealthLottery = 2, kCatLottery = 3;
    // The fishing app's lucky-bag wheel and fortune cat: the same daily draws
    // and cat draws as the hall's, under the fishing lotteries' ids.
    static constexpr int64_t kFishLuckyLottery = 47, kFishCatLottery = 90;
    static constexpr int64_t kWealthLotteryFee = 1000;
    // The mall effects of the money box's and the fortune cat's rows.
    static constexpr const char* kMoneyBoxEffect = "moneyBox";
    static constexpr const char* kCatFrameEffect = "fortuneCat";
    static constexpr int64_t kStartSavings = 80000;    // what a new player's money box holds
    static constexpr size_t kWinnersKept = 100;        // the newest winners a lottery lists

    LocalFreeWealth(std::shared_ptr<LocalAccounts> accounts, std::string file);

    // The web replies (JSON objects with IsSuccess and Message).
    core::Json reliefInfo(int64_t userId, const std::string& today);
    core::Json claimRelief(int64_t userId, const std::string& today);
    core::Json lotteryCounts(int64_t userId, const std::string& today);
    core::Json draw(int64_t userId, int64_t lotteryId, const std::string& today);
    core::Json drawResults(int64_t lotteryId, int64_t pageSize) const;
    // The deployment's earlier winners, by lottery id ({"47": [{"Nickname",
    // "ItemName", "Param"}, ...]}, newest first); a run's draws come before them.
    // A list or record not in that form is logged and left out.
    void seedWinners(const core::Json& winners);
    core::Json feeValue(int64_t lotteryId) const;
    int64_t savings(int64_t userId);

    // The money box fills as the player stakes in the battle: share of each
    // stake, up to the limit of the player's VIP level (limits by level, the
    // last one for the levels above; frozen privileges count as level 0).
    // The deployment's "freeWealth" data gives them as "moneyBox": {"share",
    // "limits"}; without them the box does not fill.
    struct MoneyBox {
        double share = 0;
        std::vector<int64_t> limits;
    };
    // False, with error, for rules not in that format.
    static bool readMoneyBox(const core::Json& data, MoneyBox& rules, std::string& error);
    void setMoneyBox(MoneyBox rules, std::shared_ptr<const LocalVipLadder> ladder);
    // What the user staked in the battle since the last call; the savings after.
    int64_t saveFromStakes(int64_t userId, int64_t staked);

    // Mall effects (MALL_BUY_ERR_ codes): breaking the box pays its savings
    // with the purchase; each head frame bought gives one cat draw.
    int breakMoneyBox(int64_t userId, const LocalMall::Settle& settle);
    int buyCatFrames(int64_t userId, int64_t count, const LocalMall::Settle& settle);

    static constexpr const char* kFeature = "freeWealth";

private:
    struct User {
        std::string day;  // the day the daily counts are for
        int64_t reliefUsed = 0, luckyUsed = 0, catDraws = 0, savings = kStartSavings;
    };
    // The user's state in the account (a fresh one when it has none);
    // nothing when it is not in the format, which is logged.
    static std::optional<User> stateOf(const LocalAccount& a, const std::string& today);
    static core::Json toJson(const User& u);
    static std::optional<User> fromJson(const core::Json& j);
    void moveOldFile();
    void addWinner(int64_t lotteryId, int64_t userId, const std::string& prize, int64_t amount);

    std::shared_ptr<LocalAccounts> _accounts;
    std::string _file;
    bool _damaged = false;  // the old file did not read: everything is refused
    mutable std::mutex _mutex;
    std::map<int64_t, std::vector<core::Json>> _winners;
    std::mt19937 _random{std::random_device{}()};
    MoneyBox _moneyBox;
    std::map<int64_t, double> _unsavedShare;  // by user: the stakes' share below a whole unit
    std::shared_ptr<const LocalVipLadder> _ladder;
};

// Gives the mall the two effects (the rows naming them are the catalogue's).
void addFreeWealthEffects(LocalMall& mall, std::shared_ptr<LocalFreeWealth> freeWealth);

}  // namespace runtime::local
