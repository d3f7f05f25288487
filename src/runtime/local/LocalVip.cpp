#include "runtime/local/LocalVip.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "core/FrameInbox.h"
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
}

int64_t LocalVipLadder::levelOf(int64_t point) const {
    int64_t level = 0;
    while (level < static_cast<int64_t>(_needExp.size()) && point >= _needExp[static_cast<size_t>(level)]) ++level;
    return level;
}

VipStanding LocalVipLadder::standing(const LocalAccount& a) const {
    const core::Json& s = core::member(a.features, kFeature);
    const int64_t point = core::jsonInt(core::member(s, "point"));
    return {levelOf(point), point, core::jsonTruthy(core::member(s, "frozen"))};
}

void LocalVipLadder::credit(LocalAccount& a, int64_t yuan) const {
    core::Json& s = a.features[kFeature];
    if (!s.is_object()) s = core::Json::object();
    s["point"] = core::jsonInt(core::member(s, "point")) + yuan * _pointsPerYuan;
    s["frozen"] = false;  // any recharge thaws the privileges
}

int LocalVipLadder::mayBuy(const LocalAccount& a, int64_t vipLevel) const {
    const VipStanding v = standing(a);
    if (v.isFrozen) return MALL_BUY_ERR_ARISTOCRAT_PRIV_FROZEN;
    return v.level >= vipLevel ? MALL_BUY_ERR_SUCCESS : MALL_BUY_ERR_FAILURE;
}

std::string LocalVipLadder::gained(int64_t from, int64_t to) {
    std::string list;
    for (int64_t l = from + 1; l <= to; ++l) list += (list.empty() ? "" : ",") + std::to_string(l);
    return list;
}

namespace {

// The user record to keep in step, looked at again whenever an account changes.
struct VipWatch {
    std::shared_ptr<LocalVipLadder> ladder;
    std::shared_ptr<LocalAccounts> accounts;
    Runtime* runtime = nullptr;
    int64_t user = 0;
    uint64_t seen = 0;
    int poller = 0;

    ~VipWatch() {
        if (poller) core::theFrameInbox().removePoller(poller);
    }
    // The record's standing; the previous one.
    VipStanding fill(const VipStanding& now) {
        Myself& me = runtime->myself();
        auto* held = me.GetAristocratInfoById(1);
        const VipStanding before = held ? VipStanding{held->level, held->point, held->isFrozen} : VipStanding{};
        auto info = core::make<AristocratInfo>();
        info->level = now.level;
        info->point = now.point;
        info->isFrozen = now.isFrozen;
        me.setAristocratInfo(1, info);
        return before;
    }
    void refresh() {
        if (!runtime || !user || accounts->outsideChanges() == seen) return;
        seen = accounts->outsideChanges();
        auto account = accounts->find(user);
        if (!account) return;
        const VipStanding now = ladder->standing(*account);
        auto* held = runtime->myself().GetAristocratInfoById(1);
        if (held && held->level == now.level && held->point == now.point && held->isFrozen == now.isFrozen) return;
        const VipStanding before = fill(now);
        const std::string levels = LocalVipLadder::gained(before.level, now.level);
        GC_LOG("local plaza: user {} has VIP level {} with {} points", user, now.level, now.point);
        runtime->plaza().dispatch(PlazaSessionEventType::EVENT_UPDATE_ARISTOCRAT_INFO, {int64_t{1}, levels});
    }
};

}  // namespace

void installLocalVip(LocalBackend& backend) {
    auto ladder = std::make_shared<LocalVipLadder>(backend.features(LocalVipLadder::kFeature));
    backend.mall->setVipCheck([ladder](const LocalAccount& a, int64_t level) { return ladder->mayBuy(a, level); });
    backend.mall->onRechargePaid([ladder](LocalAccount& a, const MallRecharge& pack) { ladder->credit(a, pack.price); });
    auto watch = std::make_shared<VipWatch>();
    watch->ladder = ladder;
    watch->accounts = backend.accounts;
    std::weak_ptr<VipWatch> weak = watch;
    watch->poller = core::theFrameInbox().addPoller([weak] {
        if (auto w = weak.lock()) w->refresh();
    });
    // The plaza keeps the handler, and with it the watch, for its life.
    backend.plaza.onLogin([watch](Runtime& rt, int64_t userId) {
        watch->runtime = &rt;
        watch->user = userId;
        watch->seen = watch->accounts->outsideChanges();
        if (auto account = watch->accounts->find(userId)) watch->fill(watch->ladder->standing(*account));
    });
}

}  // namespace runtime::local
