#include "plugin/vexoPluginSignIn/SignInLayer.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/ui/account/ReceiveRewardsLayer.h"
#include "hall/uibehave_3/ui/account/SignInRecord.h"

namespace hall::vexoPluginSignIn {

void SignInLayer::sendSignIn() {
    setWaiting(true);
    markInFlight();
    theVexoApiRequest->requestSingInDo(core::Value(classId()));
}

void SignInLayer::showGivenReward(const core::Json& reply) {
    bool present = false;
    const core::Json* row = signin::givenRewardRow(reply, present);
    if (!present || !row) return;
    const std::string digits = signin::digitsOf(core::jsonText(core::member(*row, "Name")));
    if (digits.empty()) return;
    RewardList list;
    theGameClientLibUtil->rewardConfig(list, core::Value(digits), "", "");
    addChild(ReceiveRewardsLayer::create(list));
}

}  // namespace hall::vexoPluginSignIn
