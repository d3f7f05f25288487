#pragma once
// The money box: wealth the server saves up for the player, bought out for a
// fixed V币 price. Shows the saved amount, whether the box is full and the
// box limits of the player's VIP level and the next. In a battle the query
// waits for the room to store the battle's data, and the purchase goes
// through the room's session.
//
// The box counts as full from 180 000 wealth, a fixed amount below every VIP
// limit (level 0 holds 180 万): kept as the game has it.
#include <cstdint>

#include "core/Json.h"
#include "core/Ref.h"
#include "marlinor/Common/LayerBase.h"

namespace runtime {
class RoomSession;
}

namespace marlinor {

class LayerMoneyBox : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/freeWealth/layerMoneyBox.csb";
    static constexpr int64_t kMallItem = 159;
    static constexpr int64_t kPrice = 180;
    static constexpr int64_t kFullAmount = 180000;
    static constexpr int64_t kTopVipLevel = 10;
    static constexpr const char* kFrozenQuestion =
        "因您的贵族处于冻结状态，您本次购买只能获得上限180万金蛋，是否继续购买？";
    static constexpr const char* kShakeSound = "sunvaleSound/Shaky_gold.mp3";

    LayerMoneyBox() : LayerBase({kCsbFile, {0, 0, 0, 0}, true, true}) {}

    static std::string buyQuestion(bool frozen, int64_t amount);
    static bool isFull(int64_t amount) { return amount >= kFullAmount; }

    void showSavedAmount(bool ok, const core::Json& reply);
    void showVipLimits();
    void onBtnBuy();
    void onBuyResult(int64_t result);
    void onPersisted(int64_t result);
    int64_t savedAmount() const { return _amount; }

    void onEnter() override;
    void onExit() override;

protected:
    void initData(const core::Args& args) override;
    void initUI(const core::Args& args) override;

private:
    void setFull(bool full);

    core::WeakRef<runtime::RoomSession> _room;
    bool _inBattle = false;
    int64_t _amount = 0;
    bool _full = false;
};

}  // namespace marlinor
