#pragma once
// The fishing app's bag: a grid of the items the player owns (the bag item
// table's rows, refreshed from the user record) and of the unredeemed web
// prizes (WeChat red packets and phone fares), with a detail panel and one
// action button for the selected cell. In a battle (bag type 1) the action
// button never shows.
//
// The bag works on its own copy of the item table. An equip or take-off
// result is applied to the cell whose button sent the request, not to
// whatever cell is selected when the answer comes; an answer with no request
// of this bag pending is not its own.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "core/Ref.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Hall/Bag/NodeBagItem.h"

namespace engine::ui {
class Button;
class ScrollView;
}  // namespace engine::ui

namespace marlinor {



class LayerBag : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/bag/layerBag.csb";
    static constexpr const char* kShowAction = "LayerBag.show";
    static constexpr int kColumns = 4;
    static constexpr int kBattleZ = 3;
    static constexpr int64_t kRedPacketPrize = 7;
    static constexpr int64_t kPhoneFarePrize = 5;
    static constexpr const char* kExchangeFailed = "兑换失败";
    static constexpr const char* kExchanged = "兑换成功！";
    // The hall's QR-code dialog, as the hall registers it.
    static constexpr const char* kHallQRCodeScreen = "WeChatQRCodeLayer";
    static constexpr const char* kTimeLeftPrefix = "剩余时间:";

    LayerBag() : LayerBase({kCsbFile, {0, 0, 0, 0}, true, true}) {}

    int bagType() const { return _bagType; }
    // The cell of an item id (a web prize: its template id); null when none.
    NodeBagItem* cellOf(int64_t itemId) const;
    NodeBagItem* selectedCell() const { return _selected; }
    std::vector<NodeBagItem*> cells() const;
    engine::ui::Button* actionButton() const { return _btn; }
    void showItemDetail(NodeBagItem* cell);
    void onActionButton();
    // The prize ids still to redeem of a template.
    std::vector<int64_t> prizeIds(int64_t templateId) const;

    void onEnter() override;
    void onExit() override;

    // The refreshed record: amount, time left, equipped and listing from the
    // user record (sending SendUseItem and SendEquipSlotUnwield where the
    // item needs it), and the current status.
    static void refreshItemRecord(core::Json& record);

protected:
    void initData(const core::Args& args) override;
    void initUI(const core::Args& args) override;

private:
    struct Prizes {
        int64_t type = 0;
        std::vector<int64_t> ids;
    };
    void addItem(const core::Json& record);
    void layoutGrid();
    void onItemUpdate(int64_t itemId);
    void onEquipResult(int64_t result, bool equip);
    void onPrizeList(bool ok, const core::Json& reply);
    void redeem(int64_t templateId);
    void onRedeemResult(bool ok, const core::Json& reply);
    void removeCell(NodeBagItem* cell);

    int _bagType = 0;
    core::Json _items;  // this bag's copy of the item table's rows
    engine::ui::ScrollView* _grid = nullptr;
    engine::ui::Button* _btn = nullptr;
    std::map<int64_t, core::RefPtr<NodeBagItem>> _cells;
    std::vector<NodeBagItem*> _order;
    NodeBagItem* _selected = nullptr;
    NodeBagItem* _first = nullptr;
    std::map<int64_t, NodeBagItem*> _equipped;  // slot id -> cell
    NodeBagItem* _equipRequest = nullptr;       // the cell whose equip or take-off is pending
    std::map<int64_t, Prizes> _prizes;          // template id -> prizes
    std::optional<int64_t> _exchanging;         // the template of the exchange under way
};

// The bag's class name in the lobby's layer registry and the battle's
// "LayerBag.show" action; the present dialog's "LayerPresentItem.showByItemId".
void registerBagLayers();

}  // namespace marlinor
