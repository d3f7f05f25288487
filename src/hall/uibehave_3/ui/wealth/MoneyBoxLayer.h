#pragma once
// The money box: the wealth the server saved for the player in the fishing
// game, whether the box is full, its limit; the player breaks the box by
// buying a mall item, which pays the saved amount out.
#include <cstdint>
#include <string>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/ui/Button.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "runtime/RoomSession.h"

namespace hall {

namespace money_box {
// The limit of the file is in thousands of wealth.
inline constexpr int64_t kLimitUnit = 1000;
// Whether an amount fills a box of this limit.
bool isFull(int64_t amount, int64_t maxLimit);
// The purchase prompt with the price and the amount filled in.
std::string prompt(const std::string& price, int64_t amount);
}  // namespace money_box

class MoneyBoxLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/hall/money_banks_layer";
    static constexpr int64_t kGameId = 410;
    static constexpr const char* kRewardImage = "images/Misc3/wealth_img.png";

    static core::RefPtr<MoneyBoxLayer> create() { return DialogBase::create<MoneyBoxLayer>(); }

    void onEnter() override;
    void onExit() override;

    void handleUpdateMoneyBoxValue();
    void handleMoneyBoxInfo(bool ok, const core::Json& reply);
    void handlePersistGameExtData(int64_t result);
    void handleBuyMall(int64_t result);
    void onBoxClick();

    int64_t amount() const { return _amount; }
    bool isFull() const { return _full; }

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    void buyBox();
    void showAmount(double value);
    void failed();

    const core::Json* _config = nullptr;
    engine::Node* _root = nullptr;
    engine::Node* _touchArea = nullptr;
    engine::Node* _waiting = nullptr;
    engine::Node* _fullPanel = nullptr;
    engine::Node* _notFullPanel = nullptr;
    engine::Node* _limitRow = nullptr;
    core::RefPtr<runtime::RoomSession> _roomSession;
    int64_t _amount = 0;
    bool _full = true;
};

}  // namespace hall
