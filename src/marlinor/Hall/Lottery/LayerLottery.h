#pragma once
// The lucky-bag wheel: ten prizes on a wheel, one draw per lucky bag (from
// the daily quests). A draw asks the hall's web API for the prize and spins
// the wheel to it; the prize pop-up follows when the wheel stops, or at once
// when the dialog closes first. It shows the draws left (and posts them for
// the lobby's lottery button), the rolling list of recent winners, the rules
// and the ways to get lucky bags.
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/ui/Widget.h"
#include "marlinor/Common/LayerBase.h"

namespace marlinor {

class LayerLotteryRule;
class LayerWayToGetLuckBag;

class LayerLottery : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/lottery/layerLottery.csb";
    static constexpr int kSectors = 10;
    static constexpr double kSector = 36;
    static constexpr double kFastTurn = 1080, kFastSeconds = 2, kSlowSeconds = 3;
    static constexpr const char* kNoDraws = "您当前没有抽奖机会,无法抽奖,\r\n请点击\"如何获取\"按钮查看获取途径!";
    static constexpr const char* kFailed = "数据获取失败，请稍后再试！";

    LayerLottery() : LayerBase({kCsbFile, {0, 0, 0, 0}, true, true}) {}

    // The second, slowing turn that brings sector k (from 1) to the pointer
    // from a wheel at rest at r degrees (0 to below 360).
    static double slowTurn(int sector, double rest);

    void setLotteryCount(const core::Json& count);
    int64_t lotteryCount() const { return _count; }
    void onBtnLottery();
    void onDrawAnswer(bool ok, const core::Json& reply);
    void spinTo(int64_t prizeId);
    void endLottery();
    bool drawing() const;

    void onEnter() override;
    void onExit() override;

protected:
    void initUI(const core::Args& args) override;

private:
    core::Json _table;
    int64_t _count = 0;
    std::optional<core::Json> _prize;  // the prize being shown
    LayerLotteryRule* _rule = nullptr;
    LayerWayToGetLuckBag* _ways = nullptr;
};

// The rules dialog: the table's rule text.
class LayerLotteryRule : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/lottery/layerLotteryRule.csb";
    LayerLotteryRule() : LayerBase({kCsbFile, {0, 0, 0, 0}, true}) {}

protected:
    void initUI(const core::Args& args) override;
};

// The ways to get lucky bags: one row per table entry, whose button runs its app command.
class LayerWayToGetLuckBag : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/lottery/layerWayToGetLuckBag.csb";
    LayerWayToGetLuckBag() : LayerBase({kCsbFile, {0, 0, 0, 0}, true}) {}

protected:
    void initUI(const core::Args& args) override;

private:
    core::RefPtr<engine::ui::Widget> _model;
};

// LayerLottery in the lobby's layer registry.
void registerLotteryLayers();

}  // namespace marlinor
