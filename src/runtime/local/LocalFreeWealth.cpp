/*
 * Answers the relief, lottery and money-box requests that arrive from web routes, plaza requests
 * and mall purchases, all through one shared object. A change to a user follows one path: stateOf
 * copies the record out of the account, the copy is altered, and toJson puts it back in the same
 * account callback that moves the wealth. The winners, the random generator and the stakes'
 * remainders live only in memory, under _mutex. The constructor moves an old state file first, and
 * if that does not read, _damaged makes the per-user operations refuse or report 0.
 * installLocalFreeWealth creates the object and connects it to the backend.
 */
#include "runtime/local/LocalFreeWealth.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/Checked.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/platform/FileUtils.h"
#include "runtime/RoomSession.h"
#include "runtime/Runtime.h"
#include "runtime/RuntimeDefines.h"
#include "runtime/local/LocalFeature.h"

namespace runtime::local {

namespace {

// A refusal is an ordinary reply object, so a caller in this code tells it from an answer by
// IsSuccess alone; claimRelief does so with what reliefInfo returns.
core::Json refused(const char* message) { return {{"IsSuccess", false}, {"Message", message}}; }

// A wheel's prizes as the server draws them: the entry id the client's file
// names, what it pays (wealth; 0 for nothing) and its weight.
struct Prize {
    int64_t itemId;
    const char* name;
    int64_t wealth;
    int weight;
    int64_t item = 0;  // an item paid instead of wealth
};
// The weights of each of the four tables add up to 100, so a weight reads as a percentage: entry
// 103 comes up in 15 draws of 100. pick adds the weights up itself, so a table with another total
// still works.
constexpr Prize kLuckyPrizes[] = {{101, "1000金蛋", 1000, 30}, {102, "谢谢参与", 0, 30}, {103, "5000金蛋", 5000, 15},
                                  {104, "奖券x10", 0, 10},     {105, "2万金蛋", 20000, 8}, {106, "喇叭x1", 0, 4},
                                  {107, "10万金蛋", 100000, 2}, {108, "话费10元", 0, 1}};
// The fishing wheel's ten sectors (its prize ids); the warheads are items.
constexpr Prize kFishLuckyPrizes[] = {{378, "谢谢参与", 0, 30},        {379, "500金蛋", 500, 25},
                                      {380, "黑铁弹头", 0, 10, 41026},  {381, "2000金蛋", 2000, 15},
                                      {384, "青铜弹头", 0, 6, 41027},   {382, "5000金蛋", 5000, 8},
                                      {385, "白银弹头", 0, 3, 41028},   {383, "10000金蛋", 10000, 2},
                                      {386, "黄金弹头", 0, 1, 41029},   {387, "话费18.88", 0, 0}};
constexpr Prize kWealthPrizes[] = {{201, "1000金蛋", 1000, 40}, {202, "谢谢参与", 0, 30}, {203, "5000金蛋", 5000, 15},
                                   {205, "2万金蛋", 20000, 10}, {207, "10万金蛋", 100000, 5}};
// Each of the cat's entries pays wealth. The cat reply of draw relies on that: it carries the
// amount won and not the entry's id.
constexpr Prize kCatPrizes[] = {{1, "1万金蛋", 10000, 60},   {2, "5万金蛋", 50000, 25},  {3, "20万金蛋", 200000, 10},
                                {4, "50万金蛋", 500000, 4}, {5, "99万金蛋", 990000, 1}};

// Draws one entry by weight. The result refers into the table it was given; the tables are static
// constants, so draw can keep the address after the lock is gone.
template <size_t N>
const Prize& pick(const Prize (&prizes)[N], std::mt19937& random) {
    int total = 0;
    for (const auto& p : prizes) total += p.weight;
    // The roll is lowered by each weight until it reaches 0 or less. In kLuckyPrizes a roll of 61
    // becomes 31, then 1, then -14 at entry 103, so rolls 61 to 75 all give 103. Entries of weight
    // 0 are passed over.
    int at = std::uniform_int_distribution<int>(1, total)(random);
    for (const auto& p : prizes)
        if (p.weight > 0 && (at -= p.weight) <= 0) return p;
    // A roll is at most the total, so it has reached 0 by the last weighted entry; this return
    // only closes the function.
    return prizes[0];
}

}  // namespace

// The accounts must be usable before this runs, because the constructor already looks users up and
// updates them while it moves the old file.
LocalFreeWealth::LocalFreeWealth(std::shared_ptr<LocalAccounts> accounts, std::string file)
    : _accounts(std::move(accounts)), _file(std::move(file)) {
    moveOldFile();
}

// The keys written here are the ones fromJson reads back. A field added to User has to be added in
// both places, or its value is lost at the next write.
core::Json LocalFreeWealth::toJson(const User& u) {
    return {{"day", u.day}, {"reliefUsed", u.reliefUsed}, {"luckyUsed", u.luckyUsed}, {"catDraws", u.catDraws},
            {"savings", u.savings}};
}

std::optional<LocalFreeWealth::User> LocalFreeWealth::fromJson(const core::Json& j) {
    // The day has to be a string but may be empty: a record first written by the money box or a
    // cat frame has no day yet.
    if (!j.is_object() || !core::member(j, "day").is_string()) return std::nullopt;
    User u;
    u.day = core::member(j, "day").get<std::string>();
    // Each count is read through a pointer to its field, which overwrites the default. The
    // starting savings therefore apply only to an account without a record, never to a stored one.
    for (auto [key, field] : {std::pair{"reliefUsed", &u.reliefUsed}, std::pair{"luckyUsed", &u.luckyUsed},
                              std::pair{"catDraws", &u.catDraws}, std::pair{"savings", &u.savings}}) {
        auto n = core::jsonInteger(core::member(j, key), 0);
        // One count that cannot be read rejects the whole record, so a half-read state is never
        // written back over the stored one.
        if (!n) return std::nullopt;
        *field = *n;
    }
    return u;
}

std::optional<LocalFreeWealth::User> LocalFreeWealth::stateOf(const LocalAccount& a, const std::string& today) {
    const core::Json& kept = core::member(a.features, kFeature);
    // An absent record means a new user and gives the defaults. A record that is present but
    // unreadable gives nothing, so that damage is not taken for a new user with full savings.
    std::optional<User> u = core::isAbsent(kept) ? std::optional<User>(User{}) : fromJson(kept);
    if (!u) {
        GC_ERROR("local plaza: user {}'s free wealth is not in the format; it is left as it is", a.userId);
        return std::nullopt;
    }
    // The daily counts start again when the stored day differs from today; cat draws and savings
    // carry over. This changes only the copy, and the account gets the new day with the next
    // operation that writes. An empty today means the caller does not care about the day, and both
    // the day and the counts stay as stored.
    if (!today.empty() && u->day != today) {
        u->day = today;
        u->reliefUsed = u->luckyUsed = 0;
    }
    return u;
}

// An earlier build kept the state in a file of its own: each user's moves
// into the account (one write each; a kill in between moves the rest at the
// next start), then the file goes.
void LocalFreeWealth::moveOldFile() {
    auto& files = *engine::FileUtils::getInstance();
    const auto file = files.readSavedFile(_file);
    // With no old file there is nothing to move, which is not damage. A file that exists but could
    // not be read leaves j empty and ends in the damaged branch below.
    if (file.state == engine::FileUtils::SavedFile::State::Missing) return;
    std::optional<core::Json> j;
    if (file.state == engine::FileUtils::SavedFile::State::Read) j = core::parseJson(file.text);
    // The whole file is checked into this map before the first account is touched, so one bad
    // entry means that nobody's state is moved.
    std::map<int64_t, User> users;
    bool ok = j && j->is_object();
    const core::Json none = core::Json::object();
    for (const auto& [id, u] : (ok ? *j : none).items()) {
        auto userId = core::parseWhole(id, 1, LocalAccounts::kMaxUserId);
        auto user = fromJson(u);
        if (!userId || !user) {
            ok = false;
            break;
        }
        users[*userId] = *user;
    }
    if (!ok) {
        _damaged = true;
        GC_ERROR("local plaza: {} does not read; {}; free wealth is refused until it is mended", _file,
                 files.keepDamagedCopyNote(_file));
        return;
    }
    for (const auto& entry : users) {
        const int64_t userId = entry.first;
        // An entry whose user has no account is passed over, and it goes when the file is removed
        // at the end.
        if (!_accounts->find(userId)) continue;
        const bool moved = _accounts->update(userId, [&](LocalAccount& a) {
            // The account's own record wins. After an interrupted move it may already be newer
            // than the file, and copying the file's entry again would bring back spent draws or
            // savings.
            if (!core::isAbsent(core::member(a.features, kFeature))) return false;  // moved already
            a.features[kFeature] = toJson(entry.second);
            return true;
        });
        // A false result from update can mean that the state was there already or that the change
        // did not happen. Looking at the account again tells them apart; in the second case the
        // file stays, and the next start tries the rest.
        auto now = _accounts->find(userId);
        if (!moved && !(now && !core::isAbsent(core::member(now->features, kFeature)))) {
            GC_ERROR("local plaza: the free wealth of {} could not be moved into the account file", _file);
            return;
        }
    }
    files.removeFile(_file);
}

core::Json LocalFreeWealth::reliefInfo(int64_t userId, const std::string& today) {
    auto account = _accounts->find(userId);
    if (!account) return refused("用户不存在");
    auto u = _damaged ? std::nullopt : stateOf(*account, today);
    if (!u) return refused("领取失败，请稍后重试");
    // The stored count may be above the daily limit, which makes this negative. Status treats that
    // as none left, and the reply shows 0.
    const int64_t left = kReliefTimes - u->reliefUsed;
    // Purse and bank count together, so wealth put in the bank does not make a player poor. With
    // 1500 in the purse and 400 in the bank the sum is 1900, below 2000, and relief may be
    // claimed. A sum that overflows counts as rich.
    const bool low = core::checkedAdd(account->wealth, account->bankWealth).value_or(INT64_MAX) < kReliefWealth;
    // 0 claimable now; 1 claims left but not low; 2 none left today.
    const int status = left <= 0 ? 2 : low ? 0 : 1;
    return {{"IsSuccess", true}, {"Message", ""}, {"Status", status}, {"Wealth", kReliefWealth},
            {"CurrentCount", std::max<int64_t>(left, 0)}, {"TotalCount", kReliefTimes}};
}

core::Json LocalFreeWealth::claimRelief(int64_t userId, const std::string& today) {
    // This first look gives an early refusal without a write. The rules that decide are the ones
    // checked inside the update, since the account can change between the two.
    core::Json info = reliefInfo(userId, today);
    // A refused info has no Status, so the status test alone does not settle it; IsSuccess has to
    // be true as well.
    if (core::jsonInt(core::member(info, "Status")) != 0 || !core::jsonTruthy(core::member(info, "IsSuccess")))
        return refused("当前不能领取救济金");
    // The count and the wealth in one write, checked again inside it.
    const bool claimed = _accounts->update(userId, [&](LocalAccount& a) {
        auto u = stateOf(a, today);
        if (!u || u->reliefUsed >= kReliefTimes ||
            core::checkedAdd(a.wealth, a.bankWealth).value_or(INT64_MAX) >= kReliefWealth)
            return false;
        ++u->reliefUsed;
        a.wealth += kReliefWealth;
        a.features[kFeature] = toJson(*u);
        return true;
    });
    if (!claimed) return refused("领取失败，请稍后重试");
    GC_LOG("local plaza: user {} claimed relief of {}", userId, kReliefWealth);
    // Read again after the write, so the reply shows the remaining claims and whether the user is
    // still low. A claim at 1900 leaves 3900, and the status becomes 1 while claims are left.
    info = reliefInfo(userId, today);
    info["Message"] = "领取成功";
    return info;
}

core::Json LocalFreeWealth::lotteryCounts(int64_t userId, const std::string& today) {
    auto account = _accounts->find(userId);
    auto u = account && !_damaged ? stateOf(*account, today) : std::nullopt;
    if (!u) return refused("用户不存在");
    core::Json lottery = core::Json::array();
    // The hall's and the fishing app's wheels show the same number because both come from
    // luckyUsed: two draws in one leave a single draw in the other. The two cats share catDraws in
    // the same way.
    lottery.push_back({{"Id", kLuckyLottery}, {"Count", std::max<int64_t>(kLuckyDraws - u->luckyUsed, 0)}});
    lottery.push_back({{"Id", kCatLottery}, {"Count", u->catDraws}});
    lottery.push_back({{"Id", kFishLuckyLottery}, {"Count", std::max<int64_t>(kLuckyDraws - u->luckyUsed, 0)}});
    lottery.push_back({{"Id", kFishCatLottery}, {"Count", u->catDraws}});
    return {{"IsSuccess", true}, {"Message", ""}, {"Lottery", std::move(lottery)}};
}

core::Json LocalFreeWealth::draw(int64_t userId, int64_t lotteryId, const std::string& today) {
    if (!_accounts->find(userId)) return refused("用户不存在");
    if (_damaged) return refused("抽奖失败，请稍后重试");
    const bool fishing = lotteryId == kFishLuckyLottery || lotteryId == kFishCatLottery;
    const bool lucky = lotteryId == kLuckyLottery || lotteryId == kFishLuckyLottery;
    const bool cat = lotteryId == kCatLottery || lotteryId == kFishCatLottery;
    // Unknown ids stop here. The choices below treat whatever is not a lucky or wealth lottery as
    // a cat, so a new lottery id must be added to these flags and to the table choice.
    if (!lucky && !cat && lotteryId != kWealthLottery) return refused("抽奖不存在");
    const Prize* prize = nullptr;
    {
        // The lock covers the shared generator only and ends before the account is updated. No
        // account callback in this code takes _mutex, while addWinner reads an account with it
        // held; keep to that one direction.
        std::lock_guard lock(_mutex);
        prize = lotteryId == kLuckyLottery       ? &pick(kLuckyPrizes, _random)
                : lotteryId == kFishLuckyLottery ? &pick(kFishLuckyPrizes, _random)
                : lotteryId == kWealthLottery    ? &pick(kWealthPrizes, _random)
                                                 : &pick(kCatPrizes, _random);
    }
    const int64_t fee = lotteryId == kWealthLottery ? kWealthLotteryFee : 0;
    const char* refusal = "抽奖失败，请稍后重试";
    int64_t left = 0;
    // The draw counted and its prize paid in one write.
    const bool drawn = _accounts->update(userId, [&](LocalAccount& a) {
        // The prize is already chosen here, but nothing is paid until the count or fee has been
        // checked. The checks alter only the copy u, so each early return leaves the account as it
        // was.
        auto u = stateOf(a, today);
        if (!u) return false;
        if (lucky) {
            // The comma expression sets the message for the reply and then returns false, which
            // turns the change down.
            if (u->luckyUsed >= kLuckyDraws) return refusal = "今日抽奖次数已用完", false;
            left = kLuckyDraws - ++u->luckyUsed;
        } else if (cat) {
            if (u->catDraws <= 0) return refusal = "您还没有招财进宝的机会", false;
            left = --u->catDraws;
        } else if (a.wealth < fee) {
            return refusal = "金蛋不足", false;
        }
        // The fee was checked above, so the subtraction cannot go below 0. If the prize would
        // overflow the purse, the draw is refused before its count is stored, and the user keeps
        // the chance.
        auto wealth = core::checkedAdd(a.wealth - fee, prize->wealth);
        if (!wealth) return false;
        a.wealth = *wealth;
        // An item prize adds one piece to the account's stock of that item id.
        if (prize->item) ++a.items[prize->item];
        a.features[kFeature] = toJson(*u);
        return true;
    });
    if (!drawn) return refused(refusal);
    {
        std::lock_guard lock(_mutex);
        // Reached only after the draw was accepted, so a refused one is not listed. Entries that
        // pay neither wealth nor an item are left off the list.
        if (prize->wealth > 0 || prize->item) addWinner(lotteryId, userId, prize->name, prize->wealth);
    }
    GC_LOG("local plaza: user {} drew {} in lottery {}", userId, prize->wealth, lotteryId);
    // The cat's client reply has its own shape: the amount sits as Count in a one-element package
    // list. In the other reply the wealth lottery reports 0 opportunities, because left is set
    // only for counted draws.
    if (cat)
        return {{"IsSuccess", true}, {"Message", ""}, {"GiftPkgModel", core::Json::array({core::Json{{"Count", prize->wealth}}})},
                {"Opportunities", left}};
    // The hall's lucky bag answers its nothing-won entry as 0, as the server does.
    return {{"IsSuccess", true}, {"Message", ""}, {"ItemId", !fishing && prize->itemId == 102 ? 0 : prize->itemId},
            {"Opportunities", left}};
}

// The caller must hold _mutex, as draw does. An item prize has no wealth, so its Param is "0" and
// the name alone tells what was won.
void LocalFreeWealth::addWinner(int64_t lotteryId, int64_t userId, const std::string& prize, int64_t amount) {
    auto account = _accounts->find(userId);
    auto& list = _winners[lotteryId];
    // New winners go to the front, which keeps the list newest first. Since one is added at a
    // time, removing one from the back is enough to hold the limit.
    list.insert(list.begin(), {{"Nickname", account ? account->nickname : std::string("玩家")},
                               {"ItemName", prize},
                               {"Param", std::to_string(amount)}});
    if (list.size() > kWinnersKept) list.pop_back();
}

void LocalFreeWealth::seedWinners(const core::Json& winners) {
    if (core::isAbsent(winners)) return;
    if (!winners.is_object()) {
        GC_WARN("local plaza: the free wealth's winners are no object; none seeded");
        return;
    }
    std::lock_guard lock(_mutex);
    for (const auto& [id, list] : winners.items()) {
        auto lotteryId = core::parseWhole(id);
        if (!lotteryId || !list.is_array()) {
            GC_WARN("local plaza: winners of lottery \"{}\" are no list; left out", id);
            continue;
        }
        auto& seeded = _winners[*lotteryId];
        for (const auto& r : list) {
            if (!core::member(r, "Nickname").is_string() || !core::member(r, "ItemName").is_string()) {
                GC_WARN("local plaza: a winner of lottery {} has no Nickname or ItemName; left out", *lotteryId);
                continue;
            }
            // The seed list is newest first as well, so what is cut off beyond 100 records is the
            // oldest part.
            if (seeded.size() >= kWinnersKept) break;
            seeded.push_back({{"Nickname", r["Nickname"]}, {"ItemName", r["ItemName"]},
                              {"Param", core::jsonText(core::member(r, "Param"), "0")}});
        }
    }
}

// Copies the records out under the lock, so the reply does not depend on later draws. A lottery
// without winners, or a page size of 0 or less, gives an empty list and still a success.
core::Json LocalFreeWealth::drawResults(int64_t lotteryId, int64_t pageSize) const {
    std::lock_guard lock(_mutex);
    core::Json records = core::Json::array();
    auto it = _winners.find(lotteryId);
    if (it != _winners.end())
        for (const auto& r : it->second) {
            if (static_cast<int64_t>(records.size()) >= pageSize) break;
            records.push_back(r);
        }
    return {{"IsSuccess", true}, {"Message", ""}, {"Records", std::move(records)}};
}

core::Json LocalFreeWealth::feeValue(int64_t lotteryId) const {
    if (lotteryId != kWealthLottery) return refused("抽奖不存在");
    return {{"IsSuccess", true}, {"Message", ""}, {"FeeValue", kWealthLotteryFee}, {"FeeType", 1}};
}

// Passes no day because savings do not depend on it. The result is 0 for an unknown user, an
// unreadable record or a damaged old file, so 0 does not prove an empty box.
int64_t LocalFreeWealth::savings(int64_t userId) {
    auto account = _accounts->find(userId);
    auto u = account && !_damaged ? stateOf(*account, "") : std::nullopt;
    return u ? u->savings : 0;
}

bool LocalFreeWealth::readMoneyBox(const core::Json& data, MoneyBox& rules, std::string& error) {
    // Absent rules are valid and leave the caller's defaults: a share of 0 and no limits.
    if (core::isAbsent(data)) return true;
    const core::Json& share = core::member(data, "share");
    const core::Json& limits = core::member(data, "limits");
    const bool shareOk = share.is_number() && share.get<double>() >= 0 && share.get<double>() <= 1;
    const bool limitsOk = limits.is_array() && std::all_of(limits.begin(), limits.end(), [](const core::Json& l) {
                              return l.is_number_integer() && l.get<int64_t>() >= 0;
                          });
    // All the checks come before the first assignment, so rules that are refused leave the
    // caller's object untouched. An empty limits list passes, and saveFromStakes then adds
    // nothing.
    if (!data.is_object() || !shareOk || !limitsOk) {
        error = "\"moneyBox\" is not {\"share\": 0..1, \"limits\": [whole numbers, 0 or more]}";
        return false;
    }
    rules.share = share.get<double>();
    rules.limits = limits.get<std::vector<int64_t>>();
    return true;
}

// The rules and the ladder are set without the lock, so this has to run before stakes come in; the
// installer calls it ahead of onBattleStakes.
void LocalFreeWealth::setMoneyBox(MoneyBox rules, std::shared_ptr<const LocalVipLadder> ladder) {
    _moneyBox = std::move(rules);
    _ladder = std::move(ladder);
}

int64_t LocalFreeWealth::saveFromStakes(int64_t userId, int64_t staked) {
    // Small stakes add up: the share below a whole unit waits for the next ones.
    int64_t saved = 0;
    {
        std::lock_guard lock(_mutex);
        double& share = _unsavedShare[userId];
        // With a share of 0.005, a stake of 150 gives 0.75 and saves nothing; a second one makes
        // 1.5, saves 1 and leaves 0.5 waiting. Negative stakes count as 0. The remainder is kept
        // in memory only and starts at 0 after a restart.
        share += static_cast<double>(std::max<int64_t>(staked, 0)) * _moneyBox.share;
        // The cap keeps the conversion to a whole number within range; anything above it stays in
        // the share for the next call.
        saved = static_cast<int64_t>(std::min(std::floor(share), 1e15));
        share -= static_cast<double>(saved);
    }
    int64_t now = savings(userId);
    // An empty limits list must stop here, because the index below uses its size minus 1.
    if (_damaged || saved <= 0 || _moneyBox.limits.empty()) return now;
    _accounts->update(userId, [&](LocalAccount& a) {
        auto u = stateOf(a, "");
        if (!u) return false;
        const VipStanding vip = _ladder ? _ladder->standing(a) : VipStanding{};
        const size_t level = vip.isFrozen ? 0 : static_cast<size_t>(std::max<int64_t>(vip.level, 0));
        // With limits of 100000, 200000 and 300000, level 1 gets 200000 and level 5 gets the last,
        // 300000. A negative level counts as 0.
        const int64_t limit = _moneyBox.limits[std::min(level, _moneyBox.limits.size() - 1)];
        // A box above its limit (the level fell) keeps what it holds.
        if (u->savings >= limit) return false;
        // The box is filled up to the limit and the excess is dropped: 99990 plus 30 under a limit
        // of 100000 gives 100000. A sum that overflows also ends at the limit.
        u->savings = std::min(limit, core::checkedAdd(u->savings, saved).value_or(limit));
        now = u->savings;
        a.features[kFeature] = toJson(*u);
        return true;
    });
    return now;
}

int LocalFreeWealth::breakMoneyBox(int64_t userId, const LocalMall::Settle& settle) {
    if (_damaged) return MALL_BUY_ERR_FAILURE;
    int64_t paid = 0;
    // The box emptied and its savings paid with the purchase, in one write.
    const int code = settle([&](LocalAccount& a) -> std::optional<int64_t> {
        auto u = stateOf(a, "");
        // An empty box returns nothing, which turns the purchase down, so the user is not charged
        // for breaking it.
        if (!u || u->savings <= 0) return std::nullopt;
        // The 0 is stored in the record, so a broken box stays empty and does not return to the
        // starting savings.
        paid = std::exchange(u->savings, 0);
        a.features[kFeature] = toJson(*u);
        return paid;
    });
    if (code == MALL_BUY_ERR_SUCCESS) GC_LOG("local plaza: user {} broke the money box for {}", userId, paid);
    return code;
}

// The user id is not needed, as settle hands over the account. Three frames add three draws to
// those still unused; a total that overflows refuses the purchase.
int LocalFreeWealth::buyCatFrames(int64_t, int64_t count, const LocalMall::Settle& settle) {
    if (_damaged) return MALL_BUY_ERR_FAILURE;
    // The frames charged and their draws given in one write.
    return settle([&](LocalAccount& a) -> std::optional<int64_t> {
        auto u = stateOf(a, "");
        auto draws = u ? core::checkedAdd(u->catDraws, count) : std::nullopt;
        if (!draws) return std::nullopt;
        u->catDraws = *draws;
        a.features[kFeature] = toJson(*u);
        return 0;
    });
}

}  // namespace runtime::local

// ---- the feature: its web routes and plaza requests ----

namespace runtime::local {

// Each effect holds a shared pointer, so the free wealth lives as long as the mall can call it.
// The money box effect ignores the count, since a box is emptied whole.
void addFreeWealthEffects(LocalMall& mall, std::shared_ptr<LocalFreeWealth> freeWealth) {
    mall.addEffect(LocalFreeWealth::kMoneyBoxEffect, [freeWealth](int64_t user, int64_t, const LocalMall::Settle& settle) {
        return freeWealth->breakMoneyBox(user, settle);
    });
    mall.addEffect(LocalFreeWealth::kCatFrameEffect,
                   [freeWealth](int64_t user, int64_t count, const LocalMall::Settle& settle) {
                       return freeWealth->buyCatFrames(user, count, settle);
                   });
}

void installLocalFreeWealth(LocalBackend& backend) {
    auto freeWealth = std::make_shared<LocalFreeWealth>(backend.accounts, backend.file("free-wealth.json"));
    freeWealth->seedWinners(core::member(backend.features("freeWealth"), "winners"));
    using W = LocalWebService;
    W& web = backend.web;
    // The relief record (what the relief dialog and button show, and what the
    // rooms' wealth gate reads) and the claims come from the same store, so a
    // claim is always seen in the next record.
    web.serve(W::Get, "/v2/Game/ReliefWealth", W::SignedIn,
              [freeWealth](const W::Call& c) { return freeWealth->reliefInfo(c.user, LocalBackend::today()); });
    web.serve(W::Post, "/v2/Game/ReliefWealth", W::SignedIn,
              [freeWealth](const W::Call& c) { return freeWealth->claimRelief(c.user, LocalBackend::today()); });
    web.serve(W::Get, "/v2/Login/UserInfo", W::SignedIn,
              [freeWealth](const W::Call& c) { return freeWealth->lotteryCounts(c.user, LocalBackend::today()); });
    web.serve(W::Post, "/v2/Lottery/DrawResult", W::SignedIn, [freeWealth](const W::Call& c) {
        return freeWealth->draw(c.user, c.number("LotteryId"), LocalBackend::today());
    });
    web.serve(W::Get, "/v2/SavingBox/Amount", W::SignedIn, [freeWealth](const W::Call& c) {
        return core::Json{{"IsSuccess", true}, {"Message", ""}, {"SavingBoxAmount", freeWealth->savings(c.user)}};
    });
    // Winners and fees are public.
    web.serve(W::Get, "/v2/Lottery/DrawResults", W::Public, [freeWealth](const W::Call& c) {
        // A page size of 0 or below becomes 1, and 500 becomes 100, the number of winners a list
        // can hold.
        return freeWealth->drawResults(c.number("LotteryId"), std::clamp<int64_t>(c.number("PageSize"), 1, 100));
    });
    web.serve(W::Get, "/v2/Activity/CurrentFeeValue", W::Public,
              [freeWealth](const W::Call& c) { return freeWealth->feeValue(c.number("LotteryId")); });

    LocalPlaza& plaza = backend.plaza;
    // The fishing game's profile carries what its money box holds.
    plaza.serve("updateGameData", [&plaza, freeWealth](Runtime& rt, const Request&) {
        const int64_t user = plaza.loggedInUser();
        // Without a logged-in user there is no profile to report, and no event is sent.
        if (!user) return;
        const core::Json profile = {{"saving_box_amount", freeWealth->savings(user)}};
        rt.plaza().dispatch(PlazaSessionEventType::EVENT_USER_QUERY_GAME_PROFILE, {profile.dump()});
    });
    // A battle's money box asks the room to store the battle's data first; the
    // local table keeps nothing apart from the account, so it is stored at once.
    plaza.serve("SendPersistGameExtData", [](Runtime&, const Request& r) {
        if (auto* room = dynamic_cast<RoomSession*>(r.source.lock().get()))
            room->dispatch(RoomSessionEventType::EVENT_PERSIST_GAME_EXT_DATA, {int64_t{0}});
    });
    // The battle's stakes fill the money box.
    LocalFreeWealth::MoneyBox moneyBox;
    // Rules that do not read are recorded as a refusal of the backend, and moneyBox keeps its
    // defaults, so the rest is still installed with a box that does not fill.
    std::string error;
    if (!LocalFreeWealth::readMoneyBox(core::member(backend.features("freeWealth"), "moneyBox"), moneyBox, error))
        backend.refusals.push_back("freeWealth: " + error);
    freeWealth->setMoneyBox(std::move(moneyBox),
                            std::make_shared<LocalVipLadder>(backend.features(LocalVipLadder::kFeature)));
    plaza.onBattleStakes([freeWealth](Runtime&, int64_t user, int64_t staked) {
        freeWealth->saveFromStakes(user, staked);
    });
    // The money box and the fortune cat's head frame are rows of the mall.
    if (backend.mall) addFreeWealthEffects(*backend.mall, freeWealth);
}

}  // namespace runtime::local
