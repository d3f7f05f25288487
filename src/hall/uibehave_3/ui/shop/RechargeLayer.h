#pragma once
// The recharge dialog: the recharge tab sells V币 packs for money, the props
// tab the runtime's items for wealth (through the item purchase dialog), the
// diamond tab diamond packs for money. Its head shows wealth and diamonds and
// keeps them current.
//
// Opened by the item purchase dialog when wealth is short (its parent turned
// to the recharge tab, or a new one on the running scene); registry
// "RechargeLayer" opens it on the recharge tab.
#include <string>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/ui/shop/RechargePayLayer.h"
#include "runtime/ChannelPlugins.h"

namespace hall {

class RechargeLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/recharge_ui";
    static constexpr int kRecharge = 0, kProps = 1, kDiamond = 2;

    // new + showWithRecharge.
    static core::RefPtr<RechargeLayer> create();
    // new: no tab built yet.
    static core::RefPtr<RechargeLayer> createEmpty() { return DialogBase::create<RechargeLayer>(); }

    void showWithRecharge() { onPageBtnClick(kRecharge); }
    void showWithProps() { onPageBtnClick(kProps); }
    void showWithDiamond() { onPageBtnClick(kDiamond); }
    void onPageBtnClick(int tab);
    int shownTab() const { return _tab; }

    void onRechargeBtnClick(const core::Json& pack);
    // The result of a payment made at once, and of one made through its picker.
    void onIAPPluginCallback(int64_t code, const core::Value& message, runtime::PaymentPlugin* plugin);
    void onPickerPaid(int64_t code);
    void onUserUpdate();

    void onEnter() override;

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    struct Tab {
        engine::Node* panel = nullptr;
        engine::ui::ScrollView* list = nullptr;
        core::RefPtr<engine::ui::Widget> entry;
        engine::Node* selected = nullptr;
    };
    // The recharge and the diamond tab list their packs the same way.
    void iniRechargeInfo() { iniPackInfo(kRecharge); }
    void iniRechargeDiamondInfo() { iniPackInfo(kDiamond); }
    void iniPackInfo(int tab);
    void iniPropsInfo();
    core::RefPtr<engine::ui::Widget> addEntry(int tab);

    Tab _tabs[3];
    int _tab = -1;
    bool _diamondHidden = false;
    // One payment at a time: set while a payment of its own (at once or
    // through its picker) awaits its result; it filters no result.
    bool _paying = false;
    std::string _rechargeName, _rechargeImg;
    core::WeakRef<RechargePayLayer> _picker;
    engine::Node* _bg = nullptr;
    engine::Node* _propsEmpty = nullptr;
    engine::ui::Text* _wealth = nullptr;
    engine::ui::Text* _diamond = nullptr;
};

}  // namespace hall
