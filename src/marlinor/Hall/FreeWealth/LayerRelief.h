#pragma once
// The fishing lobby's relief fund: the relief state the web client fetches
// (claimable, claims left with the next VIP level that gives more, none left,
// or switched off on this build), the claim, the links to the fortune cat and
// the money box, and the shop's wealth page.
//
// While it is open it owns the two relief answers of the web client; the
// earlier owner (the lobby's relief button) hears them again when it closes.
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "marlinor/Common/LayerBase.h"

namespace marlinor {

class LayerRelief : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/freeWealth/layerRelief.csb";
    static constexpr const char* kShowAction = "LayerRelief.show";
    static constexpr const char* kTip1 = "marlinor/hall/images/ReliefFund/chineseTip_1.png";
    static constexpr const char* kTip2 = "marlinor/hall/images/ReliefFund/chineseTip_2.png";
    static constexpr const char* kFrozenQuestion =
        "因贵族冻结本次只能领取1000救济金，充值任意金额可解冻贵族,是否继续领取?";
    static constexpr const char* kWealthImage = "marlinor/hall/images/items/41000.png";
    static constexpr const char* kWealthName = "金蛋";
    static constexpr int kSwitchedOff = 4;
    static constexpr double kTipMoveDown = 15;
    static constexpr double kMessageSeconds = 3;

    LayerRelief() : LayerBase({kCsbFile, {0, 0, 0, 0}, true, true}) {}

    // What the dialog shows for a relief record.
    void showReliefInfo(const core::Json& info);
    void onBtnGet();
    void onClaimAnswer(bool ok, const core::Json& reply);
    // The first VIP level above the player's own that gives more claims a day;
    // none while the privileges are frozen.
    static std::optional<int64_t> nextVipLevel(const core::Json& table, int64_t level, bool frozen);

    void onEnter() override;
    void onExit() override;

protected:
    void initUI(const core::Args& args) override;

private:
    core::Json _table;
    double _tip3Y = 0;
};

// LayerRelief in the lobby's layer registry, its action for the room choice
// and the battle, and the fortune cat's and money box's class names.
void registerFreeWealthLayers();

}  // namespace marlinor
