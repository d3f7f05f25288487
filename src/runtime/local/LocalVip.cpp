/*
 * Turns recharges into VIP points, points into levels, and levels into the right to buy restricted
 * goods. The ladder holds only settings; each player's points and frozen flag live in the
 * account's feature data. The installer hooks it into the mall, which asks it before a sale and
 * credits it after a paid recharge. Account changes then flow into the live record, with an event
 * when the standing moved.
 */
#include "runtime/local/LocalVip.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "runtime/AristocratInfo.h"
#include "runtime/Myself.h"
#include "runtime/RuntimeDefines.h"
#include "runtime/Runtime.h"
#include "runtime/local/LocalFeature.h"
#include "runtime/local/LocalMall.h"

namespace runtime::local {

LocalVipLadder::LocalVipLadder(const core::Json& settings) {
    _pointsPerYuan = std::max<int64_t>(core::jsonInt(core::member(settings, "pointsPerYuan")), 0);
    for (const auto& need : core::member(settings, "needExp"))
        if (need.is_number_integer()) _needExp.push_back(need.get<int64_t>());
    _startPoint = std::max<int64_t>(core::jsonInt(core::member(settings, "startPoint")), 0);
}

// The starting points apply only until the feature data exists; after that the stored number
// counts.
int64_t LocalVipLadder::pointOf(const LocalAccount& a) const {
    const core::Json& s = core::member(a.features, kFeature);
    return s.is_object() ? core::jsonInt(core::member(s, "point")) : _startPoint;
}

// Counts the thresholds reached, stopping at the first one missed, so the list must ascend. With
// 10, 50, 100 a player of 60 points is level 2; an empty list gives level 0.
int64_t LocalVipLadder::levelOf(int64_t point) const {
    int64_t level = 0;
    while (level < static_cast<int64_t>(_needExp.size()) && point >= _needExp[static_cast<size_t>(level)]) ++level;
    return level;
}

VipStanding LocalVipLadder::standing(const LocalAccount& a) const {
    const int64_t point = pointOf(a);
    return {levelOf(point), point, core::jsonTruthy(core::member(core::member(a.features, kFeature), "frozen"))};
}

void LocalVipLadder::credit(LocalAccount& a, int64_t yuan) const {
    // Read before the object is created: afterwards pointOf would find an object without points
    // and the starting points would be lost. From 20 starting points, 6 yuan at 10 points each
    // make 80.
    const int64_t point = pointOf(a);
    core::Json& s = a.features[kFeature];
    if (!s.is_object()) s = core::Json::object();
    s["point"] = point + yuan * _pointsPerYuan;
    s["frozen"] = false;  // any recharge thaws the privileges
}

int LocalVipLadder::mayBuy(const LocalAccount& a, int64_t vipLevel) const {
    const VipStanding v = standing(a);
    // Checked before the level, so a frozen player gets this code whatever level is asked for.
    if (v.isFrozen) return MALL_BUY_ERR_ARISTOCRAT_PRIV_FROZEN;
    return v.level >= vipLevel ? MALL_BUY_ERR_SUCCESS : MALL_BUY_ERR_FAILURE;
}

// Lists the levels above from up to to: 1 and 3 give "2,3". An unchanged or lower level gives an
// empty text.
std::string LocalVipLadder::gained(int64_t from, int64_t to) {
    std::string list;
    for (int64_t l = from + 1; l <= to; ++l) list += (list.empty() ? "" : ",") + std::to_string(l);
    return list;
}

namespace {

// The record's standing becomes now; the standing it had.
VipStanding fill(Runtime& rt, const VipStanding& now) {
    Myself& me = rt.myself();
    auto* held = me.GetAristocratInfoById(1);
    // Copied out before setAristocratInfo replaces the record; no record counts as level 0.
    const VipStanding before = held ? VipStanding{held->level, held->point, held->isFrozen} : VipStanding{};
    auto info = core::make<AristocratInfo>();
    info->level = now.level;
    info->point = now.point;
    info->isFrozen = now.isFrozen;
    me.setAristocratInfo(1, info);
    return before;
}

}  // namespace

void installLocalVip(LocalBackend& backend) {
    auto ladder = std::make_shared<LocalVipLadder>(backend.features(LocalVipLadder::kFeature));
    backend.mall->setVipCheck([ladder](const LocalAccount& a, int64_t level) { return ladder->mayBuy(a, level); });
    backend.mall->onRechargePaid([ladder](LocalAccount& a, const MallRecharge& pack) { ladder->credit(a, pack.price); });
    auto accounts = backend.accounts;
    backend.followAccounts(
        [ladder, accounts](Runtime& rt, int64_t user) {
            if (auto account = accounts->find(user)) fill(rt, ladder->standing(*account));
        },
        // A standing moved (in the battle too): the record follows, with the levels gained.
        [ladder, accounts](Runtime& rt, int64_t user) {
            auto account = accounts->find(user);
            if (!account) return;
            const VipStanding now = ladder->standing(*account);
            auto* held = rt.myself().GetAristocratInfoById(1);
            // Other account changes also lead here; without this test each would send a VIP event.
            if (held && held->level == now.level && held->point == now.point && held->isFrozen == now.isFrozen) return;
            const VipStanding before = fill(rt, now);
            GC_LOG("local plaza: user {} has VIP level {} with {} points", user, now.level, now.point);
            rt.plaza().dispatch(PlazaSessionEventType::EVENT_UPDATE_ARISTOCRAT_INFO,
                                {int64_t{1}, LocalVipLadder::gained(before.level, now.level)});
        });
}

}  // namespace runtime::local
