#pragma once
// The fortune cat: sells the fortune-cat head frame for V币, each purchase
// carrying one draw of the cat's lottery, shown on six rolling digit wheels
// that come to rest on the wealth won; lists the latest big winners and
// offers a draw bought earlier and not yet used.
//
// The wealth is credited to the display when the draw's answer comes; the
// reward display follows when the player collects it or the dialog closes.
// A mall result counts only while this dialog's own purchase is pending.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Hall/FreeWealth/NodeRollingNumber.h"

namespace marlinor {

class LayerFortuneCat : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/freeWealth/layerFortuneCat.csb";
    static constexpr int64_t kMallItem = 8;
    static constexpr int64_t kLotteryId = 90;
    static constexpr int64_t kPrice = 280;
    static constexpr int kWheels = 6;
    static constexpr int kMaxWinners = 5;
    static constexpr double kBigWin = 35;  // in 万
    static constexpr double kRollSeconds = 5;
    static constexpr const char* kBuyQuestion =
        "是否花费280V币购买招财猫头像框,购买后就有机会获得最高99万金蛋的额外奖励?";
    static constexpr const char* kUnusedQuestion = "您有招财进宝还未使用，是否使用？";
    static constexpr const char* kFailed = "数据获取失败，请稍后再试！";
    static constexpr const char* kStartSound = "sunvaleSound/catLotteryStart.mp3";
    static constexpr const char* kRunningSound = "sound/catLotteryRuning.mp3";
    static constexpr const char* kWinSound = "sunvaleSound/catWin.mp3";
    static constexpr const char* kFrameImage = "marlinor/hall/images/items/2212.png";
    static constexpr const char* kFrameName = "招财猫头像框";

    LayerFortuneCat() : LayerBase({kCsbFile, {0, 0, 0, 0}, true, true}) {}

    // The number a winner record's item name begins with; -1 when none.
    static double leadingNumber(const std::string& text);
    // Whether the record's prize is worth 350 000 or more.
    static bool isBigWin(const std::string& itemName);
    // The six digits the wheels show for an amount, units first.
    static std::array<int, kWheels> wheelDigits(int64_t amount);

    void onBtnBuy();
    void onBtnGetReward();
    void rollingToNum(int64_t amount);
    NodeRollingNumber* wheel(int i) const { return _wheels[static_cast<size_t>(i - 1)].get(); }
    std::optional<int64_t> pendingReward() const { return _pending; }

    void onEnter() override;
    void onExit() override;

protected:
    void initUI(const core::Args& args) override;

private:
    void onWinners(bool ok, const core::Json& reply);
    void onUserInfo(bool ok, const core::Json& reply);
    void onDraw(bool ok, const core::Json& reply);
    void setBuyEnabled(bool enabled);

    std::array<core::RefPtr<NodeRollingNumber>, kWheels> _wheels;
    std::optional<int64_t> _pending;
    int _runningSound = -1;
};

}  // namespace marlinor
