/*
 * Builds each ranking when it is asked for: the fixed players of the settings and a record made
 * from the user's account are sorted by one figure and numbered. The settings rows never change.
 * Opting out, the signature and praise are kept under "ranks" in the user's own account and laid
 * over the rows on reading, so one user's praise does not show in another's ranking. Three ranking
 * routes check the user id and session key themselves; the remaining routes take the signed-in
 * user from the web service.
 */
#include "runtime/local/LocalRanks.h"

#include <algorithm>
#include <vector>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "runtime/local/LocalFeature.h"
#include "runtime/local/LocalWebService.h"

namespace runtime::local {

namespace {

constexpr const char* kFeature = "ranks";
// Counted in bytes, not characters: a Chinese character usually takes three bytes in UTF-8, so the
// limit is about 40 of them.
constexpr size_t kMaxSignatureBytes = 120;

const char* valueKey(LocalRanks::Kind kind) {
    switch (kind) {
        case LocalRanks::WinRounds: return "WinRoundCount";
        case LocalRanks::OnlineTime: return "OnlineDuration";
        case LocalRanks::CatchFish: return "Score";
        // Leaves the switch for the shared return, which also gives a key to a value outside the
        // enum.
        case LocalRanks::Wealth: break;
    }
    return "Wealth";
}

const core::Json& featureOf(const LocalAccount& a) { return core::member(a.features, kFeature); }

// For use inside an update: it creates the feature object when it is missing or of another type,
// whereas featureOf only reads and changes nothing.
core::Json& ownFeature(LocalAccount& a) {
    if (!a.features.contains(kFeature) || !a.features[kFeature].is_object()) a.features[kFeature] = core::Json::object();
    return a.features[kFeature];
}

int64_t praisesGiven(const LocalAccount& a, int64_t userId) {
    return core::jsonInt(core::member(core::member(featureOf(a), "praised"), std::to_string(userId)));
}

}  // namespace

LocalRanks::LocalRanks(std::shared_ptr<LocalAccounts> accounts, core::Json settings)
    : _accounts(std::move(accounts)), _players(core::member(settings, "players")), _self(core::member(settings, "self")) {
    if (!_players.is_array()) _players = core::Json::array();
    if (!_self.is_object()) _self = core::Json::object();
}

core::Json LocalRanks::ranking(int64_t userId, Kind kind) const {
    auto account = _accounts->find(userId);
    if (!account) return LocalWebService::refused("用户不存在");
    const core::Json& own = featureOf(*account);
    // Kept per kind under its number as text, such as "7" for wealth. The default of 1 means a
    // user takes part until they opt out.
    const int64_t status = core::jsonInt(core::member(core::member(own, "status"), std::to_string(kind)), 1);
    // Won rounds, online time and score come from the account's features first and from the
    // settings' "self" otherwise; wealth is the account's real balance.
    core::Json me = {{"UserId", userId},
                     {"Nickname", account->nickname},
                     {"FaceId", account->faceId},
                     {"CustomFaceId", 0},
                     {"Wealth", account->wealth},
                     {"WinRoundCount", core::jsonInt(core::member(own, "WinRoundCount"),
                                                     core::jsonInt(core::member(_self, "WinRoundCount")))},
                     {"OnlineDuration", core::jsonInt(core::member(own, "OnlineDuration"),
                                                      core::jsonInt(core::member(_self, "OnlineDuration")))},
                     {"PraiseCount", core::jsonInt(core::member(own, "PraiseCount"))},
                     {"Score", core::jsonInt(core::member(own, "Score"), core::jsonInt(core::member(_self, "Score")))},
                     {"RBStatus", status}};
    if (core::member(own, "SignATure").is_string()) me["SignATure"] = core::member(own, "SignATure");

    std::vector<core::Json> ranked;
    for (const auto& p : _players) {
        // In the catch ranking, a player without a Score is left out instead of standing at 0.
        if (!p.is_object() || (kind == CatchFish && core::isAbsent(core::member(p, "Score")))) continue;
        core::Json r = p;
        // The row is copied and this user's own praises are added: 10 in the settings and 2 given
        // show as 12.
        r["PraiseCount"] = core::jsonInt(core::member(p, "PraiseCount")) +
                           praisesGiven(*account, core::jsonInt(core::member(p, "UserId")));
        ranked.push_back(std::move(r));
    }
    // A copy goes into the list, so me remains usable for MySelf. With status 0 the user is not
    // added, but still gets a record of their own.
    if (status == 1) ranked.push_back(me);
    const char* key = valueKey(kind);
    // Highest first, with ties in the order they were added. The user comes last, so against
    // players with 500 and 300, a user with 300 is ranked third.
    std::stable_sort(ranked.begin(), ranked.end(), [key](const core::Json& a, const core::Json& b) {
        return core::jsonInt(core::member(a, key)) > core::jsonInt(core::member(b, key));
    });
    core::Json records = core::Json::array();
    me["Rank"] = 0;
    for (size_t i = 0; i < ranked.size(); ++i) {
        ranked[i]["Rank"] = static_cast<int64_t>(i) + 1;
        // The id has to be read before the record is moved away on the next line.
        if (core::jsonInt(core::member(ranked[i], "UserId")) == userId) me["Rank"] = static_cast<int64_t>(i) + 1;
        records.push_back(std::move(ranked[i]));
    }
    const int64_t total = static_cast<int64_t>(records.size());
    return {{"IsSuccess", true}, {"Message", ""}, {"TotalCount", total}, {"Records", std::move(records)},
            {"MySelf", std::move(me)}};
}

core::Json LocalRanks::editStatus(int64_t userId, int64_t kind, int64_t status) {
    // CatchFish is not among the kinds accepted, so this request cannot take the user out of the
    // catch ranking. Checking both numbers first also keeps stray keys and values out of the
    // account.
    if ((kind != WinRounds && kind != OnlineTime && kind != Wealth) || (status != 0 && status != 1))
        return LocalWebService::refused("修改状态失败！");
    const bool kept = _accounts->update(userId, [&](LocalAccount& a) {
        // A missing "status" starts as null, which the second index turns into an object.
        ownFeature(a)["status"][std::to_string(kind)] = status;
        return true;
    });
    if (!kept) return LocalWebService::refused("修改状态失败！");
    return {{"IsSuccess", true}, {"Message", status == 1 ? "已参与排行" : "已退出排行"}};
}

core::Json LocalRanks::editSignature(int64_t userId, const std::string& text) {
    if (text.size() > kMaxSignatureBytes) return LocalWebService::refused("宣言太长了");
    const bool kept = _accounts->update(userId, [&](LocalAccount& a) {
        // An empty text is stored as well, and ranking then sends it as an empty signature, since
        // it only asks whether the value is a string.
        ownFeature(a)["SignATure"] = text;
        return true;
    });
    if (!kept) return LocalWebService::refused("修改宣言失败！");
    return {{"IsSuccess", true}, {"Message", ""}};
}

core::Json LocalRanks::praise(int64_t userId, int64_t clickUserId) {
    // Only players of the settings can be praised, so the praise map cannot grow beyond their ids.
    const bool known = std::any_of(_players.begin(), _players.end(), [&](const core::Json& p) {
        return core::jsonInt(core::member(p, "UserId")) == clickUserId;
    });
    if (!known || clickUserId == userId) return LocalWebService::refused("不能为该玩家点赞");
    const bool kept = _accounts->update(userId, [&](LocalAccount& a) {
        core::Json& praised = ownFeature(a)["praised"];
        // Each praise adds one to the count for that player, from 0 when none is kept; there is no
        // limit per day here.
        praised[std::to_string(clickUserId)] = praisesGiven(a, clickUserId) + 1;
        return true;
    });
    if (!kept) return LocalWebService::refused("点赞失败");
    return {{"IsSuccess", true}, {"Message", ""}};
}

void installLocalRanks(LocalBackend& backend) {
    auto ranks = std::make_shared<LocalRanks>(backend.accounts, backend.features(kFeature));
    auto accounts = backend.accounts;
    using W = LocalWebService;
    // The ranking requests carry the user as "uid" and the session key as "key".
    auto ranking = [ranks, accounts](LocalRanks::Kind kind) {
        return [ranks, accounts, kind](const W::Call& c) {
            auto user = core::parseWhole(c.text("uid"), 1);
            // The user id is whatever the request says, so the session key must belong to that id
            // before anything of the account is read.
            if (!user || !accounts->isSessionKey(*user, c.text("key"))) return W::refused("登录已过期，请重新登录");
            return ranks->ranking(*user, kind);
        };
    };
    backend.web.serve(W::Get, "/v2/Rank/UserWealth", W::Public, ranking(LocalRanks::Wealth));
    backend.web.serve(W::Get, "/v2/Rank/GameWinRound", W::Public, ranking(LocalRanks::WinRounds));
    backend.web.serve(W::Get, "/v2/Rank/UserEnliven", W::Public, ranking(LocalRanks::OnlineTime));
    backend.web.serve(W::Get, "/v2/Ranking/6/current", W::SignedIn,
                      [ranks](const W::Call& c) { return ranks->ranking(c.user, LocalRanks::CatchFish); });
    backend.web.serve(W::Post, "/v2/Rank/EditRBStatus", W::SignedIn, [ranks](const W::Call& c) {
        // The raw numbers are passed on; editStatus does the range checks.
        return ranks->editStatus(c.user, c.number("Type"), c.number("RBStatus"));
    });
    backend.web.serve(W::Post, "/v2/Rank/EditSignATure", W::SignedIn,
                      [ranks](const W::Call& c) { return ranks->editSignature(c.user, c.text("SignATure")); });
    backend.web.serve(W::Post, "/v2/Rank/UserPraise", W::SignedIn,
                      [ranks](const W::Call& c) { return ranks->praise(c.user, c.number("ClickUserId")); });
}

}  // namespace runtime::local
