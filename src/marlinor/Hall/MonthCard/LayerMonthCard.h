#pragma once
// The lobby's month-card dialog: the cards on sale, or, while the player
// holds a card, that card with its days left and today's collect button (or
// the collected mark). The web service's card state decides the view; a card
// bought here refreshes it. Opened by class name ("LayerMonthCard") from the
// lobby's month-card button.
#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Hall/Shop/NodeShop.h"

namespace engine::ui {
class ScrollView;
}  // namespace engine::ui

namespace marlinor {

// One card on sale: the wealth at purchase, the daily wealth and the price;
// a tap pays for it.
class NodeMonthCardItem : public NodeShopBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/monthCard/nodeMonthCardItem.csb";
    static core::RefPtr<NodeMonthCardItem> create(const core::Json& card);

protected:
    void initUI() override;
    void onBtnBuy() override;
};

class LayerMonthCard : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/monthCard/layerMonthCard.csb";
    static constexpr const char* kWealthPicture = "marlinor/hall/images/items/41000.png";
    static constexpr const char* kCollectFailed = "获取月卡奖励失败，请重试！";
    static constexpr int kColumns = 3;

    static void registerLayer();

    LayerMonthCard() : LayerBase({kCsbFile, {0, 0, 0, 0}, true, true}) {}
    void onEnter() override;

    // The held card's view is shown (else the cards on sale).
    bool showsHeldCard() const;
    void onCardState(bool ok, const core::Json& reply);
    void onCollected(bool ok, const core::Json& reply);

protected:
    void initUI(const core::Args& args) override;

private:
    void showCardsOnSale();

    engine::ui::ScrollView* _cards = nullptr;
    engine::Node* _heldCard = nullptr;
};

}  // namespace marlinor
