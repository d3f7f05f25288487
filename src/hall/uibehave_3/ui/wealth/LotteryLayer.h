#pragma once
// The hall's prize wheel. Kind 0, the lucky-bag wheel, spends the draws the
// server grants, with a daily limit on this device; kind 1, the wealth wheel,
// charges each draw a fee the server announces. The wheel spins until the draw
// answer comes and then runs to rest on the won entry.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/core/DialogBase.h"

namespace hall {

class LotteryLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/lottery_layer";
    static constexpr const char* kCollectionLayout = "ui/ui_3/collection_lottery_layer";
    static constexpr const char* kRuleFile = "lottery/rule.json";
    static constexpr const char* kCollectionRuleFile = "lottery/collection_rule.json";
    static constexpr const char* kNotHitName = "谢谢参与";
    static constexpr int kWinners = 30;

    // The ways to more draws that the ways file may name, by number.
    using Approach = std::function<void()>;
    static const Approach* approach(int64_t approachId);

    // new(nil, kind): kind 0 (absent) or 1.
    static core::RefPtr<LotteryLayer> create(int kind = 0);

    void onEnter() override;
    void onExit() override;

    void onDrawBtnClick();
    void onRuleBtnClick();
    void onWaysBtnClick();
    void onRechargeBtnClick();
    void handleDrawResults(bool ok, const core::Json& reply);
    void handleDraw(bool ok, const core::Json& reply);
    void handleFee(bool ok, const core::Json& reply);
    void handleRewardClosed();
    void showWealth();

    int kind() const { return _kind; }
    const std::vector<core::Json>& entries() const { return _entries; }
    std::optional<int64_t> drawsLeft() const { return _drawsLeft; }
    bool spinning() const { return _spinning; }

    // The day a draw counts for: the sign-in information's Today, else the device clock.
    static std::string today();

protected:
    void onCreate(const core::Args& args) override;
    void onEnterTransitionFinish() override;
    void onClose() override;

private:
    const core::Json& file() const;
    const core::Json& lotteryId() const;
    void setButtonsEnabled(bool on);
    void stopSpinning();
    void countDraw(int64_t opportunities);
    void runToRest(const core::Json* won);
    void fillWinners(const core::Json& records);

    int _kind = 0;
    engine::Node* _bg = nullptr;
    engine::Node* _wheel = nullptr;
    engine::ui::ScrollView* _winnersList = nullptr;
    core::RefPtr<engine::ui::Widget> _winnerRow;
    core::RefPtr<engine::ui::Widget> _wayRow;
    std::vector<core::Json> _entries;
    std::optional<int64_t> _drawsLeft;  // kind 0
    std::optional<int64_t> _fee;        // kind 1
    std::optional<int64_t> _maxCount;  // draws a day on this device; none when the file sets none
    int64_t _notHitItem = 0;
    std::string _prizeName;
    int64_t _prizeType = 0;
    bool _ruleLoaded = false;
    bool _spinning = false;
};

}  // namespace hall
