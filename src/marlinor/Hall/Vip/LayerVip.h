#pragma once
// The VIP dialog: the player's standing (next level, points, the money still
// needed), and the ten levels to browse, each with its headline privileges,
// its hero and its once-a-day package bought with V币. Opened by name
// ("LayerVip.showLayer") on the player's own level; it shows and goes at
// once, without the pop-up animation. Two sub-dialogs hang off it, made on
// first use and kept: the level's full privilege list and the rules page.
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

// The full privilege list of one level: a line a privilege, the function
// privileges and the odds privileges in their own lists.
class LayerVipAllPrivileges : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/vip/layerVipAllPrivileges.csb";
    static constexpr const char* kBullet = "marlinor/hall/images/vip/dot_1.png";
    static constexpr double kMaxLineWidth = 720;

    LayerVipAllPrivileges() : LayerBase({kCsbFile, {0, 0, 0, 0}, true}) {}
    void show(int64_t level);
    // One line: the bullet and the text (its own markup applies), wrapped at
    // the width limit when given and wider.
    static core::RefPtr<engine::ui::Widget> makeLine(const std::string& text, std::optional<double> maxWidth);
};

// The VIP rules page: all of it is in its layout.
class LayerVipUpgradeDetails : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/vip/layerVipUpgradeDetails.csb";
    LayerVipUpgradeDetails() : LayerBase({kCsbFile, {0, 0, 0, 0}, true}) {}
};

class NodeHeroInfo;

class LayerVip : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/vip/layerVip.csb";
    static constexpr const char* kImages = "marlinor/hall/images/vip/";
    static constexpr int64_t kTopLevel = 10;
    static constexpr const char* kLevelTooLow = "您当前的贵族等级不足，是否升级贵族开启兑换？";
    static constexpr const char* kConfirmBuy = "是否花费{}V币购买贵族特惠礼包？";

    // Made, added to the running scene and shown on the player's own level.
    static LayerVip* showLayer();
    static void registerAction();

    LayerVip() : LayerBase({kCsbFile, {0, 0, 0, 0}, false}) {}
    void show() override;
    void hide() override;
    void onEnter() override;

    // The standing shown in the head of the dialog.
    void setVipInfo(const Utility::VipInfo& info);
    // A level's privileges, package and hero (held within 1 to the top level).
    void showLevel(int64_t level);
    int64_t levelOnDisplay() const { return _display; }
    NodeHeroInfo* heroCard() const { return _hero; }
    // The server's counts say nothing against the level's package today.
    bool isPurchasable(int64_t level) const;
    // The money still needed for the next level, in yuan (never below 0).
    static int64_t moneyNeeded(int64_t needExp, int64_t points);

    void onPurchasableTimes(const core::Json& list);
    // The answer to this dialog's purchase of the package of level.
    void onBuyResult(int code, int64_t level);

protected:
    void initUI(const core::Args& args) override;

private:
    void onBtnBuy();
    void queryPurchasableTimes();
    void showPurchasable();

    Utility::VipInfo _vip;
    int64_t _display = 1;
    bool _buying = false;                 // one purchase at a time: another tap buys nothing until its answer
    core::Json _times;                    // the server's list, entry i for level i + 1; null before it
    LayerVipAllPrivileges* _allPrivileges = nullptr;
    LayerVipUpgradeDetails* _upgradeDetails = nullptr;
    NodeHeroInfo* _hero = nullptr;
};

}  // namespace marlinor
