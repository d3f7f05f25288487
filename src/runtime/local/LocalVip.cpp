#include "runtime/local/LocalVip.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "runtime/AristocratInfo.h"
#include "runtime/Myself.h"
#include "runtime/Runtime.h"
#include "runtime/local/LocalFeature.h"

namespace runtime::local {

LocalVipStanding LocalVipStanding::of(const core::Json& userFeature, const core::Json& settings) {
    const core::Json& from = userFeature.is_object() ? userFeature : settings;
    LocalVipStanding s;
    s.level = std::max<int64_t>(0, core::jsonInt(core::member(from, "level")));
    s.point = std::max<int64_t>(0, core::jsonInt(core::member(from, "point")));
    return s;
}

void installLocalVip(LocalBackend& backend) {
    const core::Json settings = backend.features(LocalVipStanding::kFeature);
    auto accounts = backend.accounts;
    backend.plaza.onLogin([accounts, settings](Runtime& rt, int64_t user) {
        auto account = accounts->find(user);
        const core::Json& own = account ? core::member(account->features, LocalVipStanding::kFeature) : core::Json();
        const LocalVipStanding s = LocalVipStanding::of(own, settings);
        auto info = core::make<AristocratInfo>();
        info->level = s.level;
        info->point = s.point;
        rt.myself().setAristocratInfo(1, info);
    });
}

}  // namespace runtime::local
