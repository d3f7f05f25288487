#pragma once
// The item purchase dialog: one shop row bought in a count of 1 to 99, for
// wealth (the plaza's item purchase) or V币 (a mall purchase). Opened by name
// ("LayerShopItemDetail.showItem" of the lobby actions) from the shop's
// entries, the head panel and the dialogs that sell one item. It stays open
// until the answer to its own purchase arrives, which reaches it through the
// purchase (hall::buyMallItem, hall::buyItemPacket), not the hub.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "marlinor/Common/LayerBase.h"

namespace marlinor {

class LayerShopItemDetail : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/shop/layerShopItemDetial.csb";
    static constexpr int64_t kMinCount = 1;
    static constexpr int64_t kMaxCount = 99;
    static constexpr const char* kWealth = "Wealth";
    static constexpr const char* kWealthShort = "您的金蛋不足，是否马上补充？";

    // Made, added to the running scene, shown and filled with count 1.
    static LayerShopItemDetail* showItem(const core::Json& row);
    static void registerAction();

    LayerShopItemDetail() : LayerBase({kCsbFile, {0, 0, 0, 0}, true, true}) {}
    void setItem(const core::Json& row);
    void setCount(int64_t count);
    int64_t count() const { return _count; }
    int64_t totalPrice() const { return _totalPrice; }

protected:
    void initUI(const core::Args& args) override;

private:
    void buy();
    void onBuyItem(int code);
    void onBuyMall(int code);
    bool paysWealth() const;

    core::Json _row;
    int64_t _count = kMinCount;
    int64_t _totalPrice = 0;
    core::Json _goods = core::Json::array();
    bool _buying = false;  // one purchase at a time: another tap buys nothing until its answer
};

}  // namespace marlinor
