#pragma once
// The buy-N-items dialog: 1 to 99 units of one offer, its picture, name, text
// and total price. Kind "wealth" (a head-frame pack that gives wealth) and
// "battery" (a cannon pack) are paid in V币 through the mall; kind "tool" (an
// item of the runtime) in wealth through the item purchase.
//
// Opened (registry "DetailsLayer" with (nothing, record, kind)) by the shop's
// wealth, tools and cannon pages (as the shop's child), the hall scene's
// notice of an expired cannon, and the user centre's bag. Its layout is shared
// with the item purchase dialog (PropDetailsLayer).
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "core/Value.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/ui/shop/PurchaseRules.h"

namespace hall {

class DetailsLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/props_details_layer";
    static constexpr const char* kWealthImage = "images/Misc3/wealth_img.png";
    static constexpr int64_t kMetalSlug = 41094, kStreetFighter = 41095;

    // record: a shop pack (wealth, battery) or an item prototype, or its record (tool).
    static core::RefPtr<DetailsLayer> create(const core::Value& record, const std::string& kind);

    void onPlusBtnClick();
    void onMinusBtnClick();
    virtual void onBuyBtnClick();
    void handleBuyMallResult(int64_t result);
    virtual void handleBuyItemResult(int64_t result);

    int64_t count() const { return _count.value(); }
    // The total of the count at the unit price in force.
    int64_t total() const { return _count.value() * unitPrice(); }

    void onEnter() override;

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

    virtual int64_t unitPrice() const;
    // Name, text and price as the count now reads.
    virtual void showCount();
    void showWaiting(bool on);
    bool isTool() const { return _kind == "tool"; }
    int64_t itemId() const;

    core::Json _record;
    std::string _kind;
    std::optional<int64_t> _special;  // tool: the special price in force at opening
    purchase::BuyCount _count;
    bool _waiting = false;
    engine::Node* _bg = nullptr;
    engine::ui::Text* _name = nullptr;
    engine::ui::Text* _text = nullptr;
    engine::ui::Text* _countText = nullptr;
    engine::ui::Text* _price = nullptr;
    engine::ui::Button* _plus = nullptr;
    engine::ui::Button* _minus = nullptr;
};

}  // namespace hall
