#pragma once
// The hall's shop: a column of shop buttons from the shop list and four
// pages: V币 packs bought with money (0, gold), head-frame packs that give
// wealth (1), the runtime's items for wealth (2, tools) and cannon skins (3).
// Packs pay through the channels (or the desktop web-pay dialog); the other
// pages open the buy-N-items dialog. A pack's payment result comes back to
// the shop (or to its picker, which hands it over); a mall purchase that
// failed for lack of V币 is finished by the top-up's own payment.
//
// Opened (registry "NewShopLayer", page 1, or with the page as the second
// creation value) by the hall scene's add-V币 (page 0) and add-wealth (page 1)
// buttons, the room list's short-wealth box, the relief dialog, the prize
// wheel, and the buy-N-items dialog when wealth is short. It names itself
// "newshop".
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/ui/shop/RechargePayLayer.h"
#include "runtime/ChannelPlugins.h"

namespace hall {

class NewShopLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/shop_layer";
    static constexpr const char* kSelectedTitle = "images/NewShop/font/";
    static constexpr const char* kDefaultPicture = "images/Package3/default.png";
    static constexpr int kGold = 0, kWealth = 1, kTool = 2, kBattery = 3;

    // new(): page 1; the page may follow.
    static core::RefPtr<NewShopLayer> create(int64_t page = kWealth);

    void showShopLayer(int64_t page);
    void onShopBtnClick(engine::ui::Button* button);
    void ongoldBtnClick(const core::Json& pack);
    void onIAPPluginCallback(int64_t code, const core::Value& message, runtime::PaymentPlugin* plugin);

    // The shown page's shop-list entry (null: none) and its list.
    const core::Json* shownEntry() const { return _shop.is_null() ? nullptr : &_shop; }
    engine::ui::ScrollView* pageList(int page) const;

    void onEnter() override;

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    struct Page {
        engine::Node* panel = nullptr;
        engine::ui::ScrollView* list = nullptr;
        core::RefPtr<engine::ui::Widget> entry;  // the template, out of the tree
    };
    void reloadShopList();
    void cleanList();
    void iniGoldRechargeInfo();
    void iniWealthRechargeInfo();
    void iniToolRechargeInfo();
    void iniBatteryRechargeInfo();
    core::RefPtr<engine::ui::Widget> addEntry(int page, const std::string& id);
    void openDetails(const core::Value& record);
    void showBadges(engine::Node* entry, const core::Json& pack);

    engine::Node* _bg = nullptr;
    engine::ui::ListView* _buttons = nullptr;
    Page _pages[4];
    engine::Node* _toolEmpty = nullptr;
    core::Json _shop;
    engine::ui::Button* _currentItem = nullptr;
    std::string _goldItemName, _goldItemImg;
    core::WeakRef<RechargePayLayer> _picker;
    bool _paying = false;  // a direct payment is under way: taps wait for it
};

}  // namespace hall
