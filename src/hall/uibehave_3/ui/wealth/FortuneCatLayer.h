#pragma once
// The fortune cat: the player buys the fortune-cat head frame (a mall item paid
// in V币); each purchase grants a draw, whose wealth the six digit reels roll
// to. The dialog lists recent big wins and offers draws still pending.
#include <optional>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/ui/wealth/FortuneCatReels.h"

namespace hall {

class FortuneCatLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/fortune_cat_layer";
    static constexpr const char* kBuyPrompt =
        "是否花费%dV币购买招财猫头像框,购买后就有机会获得最高99万金蛋的额外奖励?";
    static constexpr const char* kPendingPrompt = "您有招财进宝还未使用，是否使用？";
    static constexpr const char* kFrameImage = "items/img/2212.png";
    static constexpr const char* kWealthImage = "images/Misc3/wealth_img.png";
    // Big wins listed: above this amount, at most this many.
    static constexpr int64_t kBigWin = 350000;
    static constexpr int kBigWinRows = 5;
    // One reel step.
    static constexpr double kStepSeconds = 0.005;

    static core::RefPtr<FortuneCatLayer> create() { return DialogBase::create<FortuneCatLayer>(); }

    void onEnter() override;

    void onBuyBtnClick();
    void onCollectBtnClick();
    void handleUserLoginInfo(bool ok, const core::Json& reply);
    void handleCatLotteryInfo(bool ok, const core::Json& reply);
    void handleCatLotteryReward(bool ok, const core::Json& reply);
    void handleBuyMall(int64_t result);

    bool bought() const { return _bought; }
    int64_t drawsLeft() const { return _drawsLeft; }
    const FortuneCatReels& reels() const { return _reels; }

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    void sendDraw();
    // Shows what a draw won and makes buying live again; offerMore asks about draws still pending.
    void collect(bool offerMore);
    void askPending();
    void rollStep();
    void showReels();
    // Rolls the rows of the reels that were rolling up by one place; the reels that stopped bounce.
    void slideReels(unsigned rolling, unsigned stopped);
    engine::ui::Text* reelRow(int reel, int r) const;
    static constexpr int kReelRows = 3;
    static constexpr double kRowPitch = 86, kTopRowY = 40, kBounce = 10;
    void setBuyLive(bool live);

    const core::Json* _config = nullptr;
    engine::Node* _bg = nullptr;
    engine::ui::Button* _buyBtn = nullptr;
    engine::ui::Button* _collectBtn = nullptr;
    engine::ui::ListView* _winsList = nullptr;
    engine::Node* _waiting = nullptr;
    std::optional<core::Json> _gift;  // the won entry list of the last draw
    int64_t _drawsLeft = 0;
    bool _bought = false;
    bool _inRoom = false;
    FortuneCatReels _reels;
};

}  // namespace hall
