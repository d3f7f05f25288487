#include "runtime/local/LocalFreeWealth.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/platform/FileUtils.h"
#include "runtime/RoomSession.h"
#include "runtime/Runtime.h"
#include "runtime/RuntimeDefines.h"
#include "runtime/local/LocalFeature.h"

namespace runtime::local {

namespace {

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
constexpr Prize kCatPrizes[] = {{1, "1万金蛋", 10000, 60},   {2, "5万金蛋", 50000, 25},  {3, "20万金蛋", 200000, 10},
                                {4, "50万金蛋", 500000, 4}, {5, "99万金蛋", 990000, 1}};

template <size_t N>
const Prize& pick(const Prize (&prizes)[N], std::mt19937& random) {
    int total = 0;
    for (const auto& p : prizes) total += p.weight;
    int at = std::uniform_int_distribution<int>(1, total)(random);
    for (const auto& p : prizes)
        if (p.weight > 0 && (at -= p.weight) <= 0) return p;
    return prizes[0];
}

}  // namespace

LocalFreeWealth::LocalFreeWealth(std::shared_ptr<LocalAccounts> accounts, std::string file)
    : _accounts(std::move(accounts)), _file(std::move(file)) {
    std::error_code ec;
    if (!std::filesystem::exists(_file, ec)) return;
    auto j = core::parseJson(engine::FileUtils::getInstance()->getStringFromFile(_file));
    if (!j || !j->is_object()) {
        GC_WARN("local plaza: {} does not read; free wealth starts afresh", _file);
        return;
    }
    for (const auto& [id, u] : j->items()) {
        auto userId = core::parseNumber(id);
        if (!userId || !u.is_object()) continue;
        User& user = _users[static_cast<int64_t>(*userId)];
        user.day = core::jsonText(core::member(u, "day"));
        user.reliefUsed = core::jsonInt(core::member(u, "reliefUsed"));
        user.luckyUsed = core::jsonInt(core::member(u, "luckyUsed"));
        user.catDraws = core::jsonInt(core::member(u, "catDraws"));
        user.savings = core::jsonInt(core::member(u, "savings"));
    }
}

bool LocalFreeWealth::save() const {
    core::Json j = core::Json::object();
    for (const auto& [id, u] : _users)
        j[std::to_string(id)] = {{"day", u.day}, {"reliefUsed", u.reliefUsed}, {"luckyUsed", u.luckyUsed},
                                 {"catDraws", u.catDraws}, {"savings", u.savings}};
    if (engine::FileUtils::getInstance()->writeStringToFile(j.dump(1), _file, 0600)) return true;
    GC_ERROR("local plaza: free wealth could not be written to {}", _file);
    return false;
}

LocalFreeWealth::User& LocalFreeWealth::user(int64_t userId, const std::string& today) {
    User& u = _users[userId];
    if (u.day != today) {
        u.day = today;
        u.reliefUsed = u.luckyUsed = 0;
    }
    return u;
}

core::Json LocalFreeWealth::reliefInfo(int64_t userId, const std::string& today) {
    auto account = _accounts->find(userId);
    if (!account) return refused("用户不存在");
    std::lock_guard lock(_mutex);
    const User& u = user(userId, today);
    const int64_t left = kReliefTimes - u.reliefUsed;
    const bool low = account->wealth + account->bankWealth < kReliefWealth;
    // 0 claimable now; 1 claims left but not low; 2 none left today.
    const int status = left <= 0 ? 2 : low ? 0 : 1;
    return {{"IsSuccess", true}, {"Message", ""}, {"Status", status}, {"Wealth", kReliefWealth},
            {"CurrentCount", std::max<int64_t>(left, 0)}, {"TotalCount", kReliefTimes}};
}

core::Json LocalFreeWealth::claimRelief(int64_t userId, const std::string& today) {
    core::Json info = reliefInfo(userId, today);
    if (core::jsonInt(core::member(info, "Status")) != 0 || !core::jsonTruthy(core::member(info, "IsSuccess")))
        return refused("当前不能领取救济金");
    {
        std::lock_guard lock(_mutex);
        User& u = user(userId, today);
        ++u.reliefUsed;
        if (!save() || !_accounts->addWealth(userId, kReliefWealth)) {
            --u.reliefUsed;
            return refused("领取失败，请稍后重试");
        }
    }
    GC_LOG("local plaza: user {} claimed relief of {}", userId, kReliefWealth);
    info = reliefInfo(userId, today);
    info["Message"] = "领取成功";
    return info;
}

core::Json LocalFreeWealth::lotteryCounts(int64_t userId, const std::string& today) {
    std::lock_guard lock(_mutex);
    const User& u = user(userId, today);
    core::Json lottery = core::Json::array();
    lottery.push_back({{"Id", kLuckyLottery}, {"Count", std::max<int64_t>(kLuckyDraws - u.luckyUsed, 0)}});
    lottery.push_back({{"Id", kCatLottery}, {"Count", u.catDraws}});
    lottery.push_back({{"Id", kFishLuckyLottery}, {"Count", std::max<int64_t>(kLuckyDraws - u.luckyUsed, 0)}});
    lottery.push_back({{"Id", kFishCatLottery}, {"Count", u.catDraws}});
    return {{"IsSuccess", true}, {"Message", ""}, {"Lottery", std::move(lottery)}};
}

core::Json LocalFreeWealth::draw(int64_t userId, int64_t lotteryId, const std::string& today) {
    auto account = _accounts->find(userId);
    if (!account) return refused("用户不存在");
    std::lock_guard lock(_mutex);
    User& u = user(userId, today);
    const Prize* prize = nullptr;
    int64_t left = 0;
    const bool fishing = lotteryId == kFishLuckyLottery || lotteryId == kFishCatLottery;
    if (lotteryId == kLuckyLottery || lotteryId == kFishLuckyLottery) {
        if (u.luckyUsed >= kLuckyDraws) return refused("今日抽奖次数已用完");
        prize = lotteryId == kLuckyLottery ? &pick(kLuckyPrizes, _random) : &pick(kFishLuckyPrizes, _random);
        ++u.luckyUsed;
        left = kLuckyDraws - u.luckyUsed;
    } else if (lotteryId == kWealthLottery) {
        if (account->wealth < kWealthLotteryFee) return refused("金蛋不足");
        prize = &pick(kWealthPrizes, _random);
    } else if (lotteryId == kCatLottery || lotteryId == kFishCatLottery) {
        if (u.catDraws <= 0) return refused("您还没有招财进宝的机会");
        prize = &pick(kCatPrizes, _random);
        --u.catDraws;
        left = u.catDraws;
    } else {
        return refused("抽奖不存在");
    }
    const int64_t fee = lotteryId == kWealthLottery ? kWealthLotteryFee : 0;
    if (!save() || !_accounts->addWealth(userId, prize->wealth - fee)) return refused("抽奖失败，请稍后重试");
    if (prize->item && !_accounts->update(userId, [&](LocalAccount& a) { return ++a.items[prize->item], true; }))
        GC_ERROR("local plaza: user {}'s prize item {} could not be kept", userId, prize->item);
    if (prize->wealth > 0 || prize->item) addWinner(lotteryId, userId, prize->name, prize->wealth);
    GC_LOG("local plaza: user {} drew {} in lottery {}", userId, prize->wealth, lotteryId);
    if (lotteryId == kCatLottery || lotteryId == kFishCatLottery)
        return {{"IsSuccess", true}, {"Message", ""}, {"GiftPkgModel", core::Json::array({core::Json{{"Count", prize->wealth}}})},
                {"Opportunities", left}};
    // The hall's lucky bag answers its nothing-won entry as 0, as the server does.
    return {{"IsSuccess", true}, {"Message", ""}, {"ItemId", !fishing && prize->itemId == 102 ? 0 : prize->itemId},
            {"Opportunities", left}};
}

void LocalFreeWealth::addWinner(int64_t lotteryId, int64_t userId, const std::string& prize, int64_t amount) {
    auto account = _accounts->find(userId);
    auto& list = _winners[lotteryId];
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
            if (seeded.size() >= kWinnersKept) break;
            seeded.push_back({{"Nickname", r["Nickname"]}, {"ItemName", r["ItemName"]},
                              {"Param", core::jsonText(core::member(r, "Param"), "0")}});
        }
    }
}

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

int64_t LocalFreeWealth::savings(int64_t userId) {
    std::lock_guard lock(_mutex);
    return _users[userId].savings;
}

int LocalFreeWealth::breakMoneyBox(int64_t userId, const LocalMall::Settle& settle) {
    std::lock_guard lock(_mutex);
    User& u = _users[userId];
    if (u.savings <= 0) return MALL_BUY_ERR_FAILURE;
    // The box is emptied on file first: a purchase cut short loses the savings
    // rather than paying them twice.
    const int64_t paid = u.savings;
    u.savings = 0;
    if (!save()) {
        u.savings = paid;
        return MALL_BUY_ERR_FAILURE;
    }
    const int code = settle(paid);
    if (code != MALL_BUY_ERR_SUCCESS) {
        u.savings = paid;
        save();
        return code;
    }
    GC_LOG("local plaza: user {} broke the money box for {}", userId, paid);
    return code;
}

int LocalFreeWealth::buyCatFrames(int64_t userId, int64_t count, const LocalMall::Settle& settle) {
    std::lock_guard lock(_mutex);
    User& u = _users[userId];
    const int code = settle(0);
    if (code != MALL_BUY_ERR_SUCCESS) return code;
    u.catDraws += count;
    if (!save()) GC_ERROR("local plaza: user {}'s cat draws could not be kept", userId);
    return code;
}

}  // namespace runtime::local

// ---- the feature: its web routes and plaza requests ----

namespace runtime::local {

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
        return freeWealth->drawResults(c.number("LotteryId"), std::clamp<int64_t>(c.number("PageSize"), 1, 100));
    });
    web.serve(W::Get, "/v2/Activity/CurrentFeeValue", W::Public,
              [freeWealth](const W::Call& c) { return freeWealth->feeValue(c.number("LotteryId")); });

    LocalPlaza& plaza = backend.plaza;
    // The fishing game's profile carries what its money box holds.
    plaza.serve("updateGameData", [&plaza, freeWealth](Runtime& rt, const Request&) {
        const int64_t user = plaza.loggedInUser();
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
    // The money box and the fortune cat's head frame are rows of the mall.
    if (backend.mall) addFreeWealthEffects(*backend.mall, freeWealth);
}

}  // namespace runtime::local
