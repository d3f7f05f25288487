#pragma once
// The user centre's backpack page: the items of the runtime's prototypes with
// the user's records, then the prizes the user can still exchange; the
// selected entry's details and its one action; the two equipment slots.
// Built anew each time the page is selected. Equip and unwield results are
// applied to the cell of the request they answer (requests are answered in
// order), so a result never lands on whatever happens to be selected.
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "core/Json.h"
#include <nlohmann/json.hpp>
#include "core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "hall/uibehave_3/ui/usercentre/BackpackModel.h"

namespace runtime {
class ItemPrototype;
}

namespace hall {

class UserInfoLayer;

class PacketPage {
public:
    static constexpr const char* kLoadingAni = "animation/waiting_ani";
    static constexpr int kPerRow = 4;

    PacketPage(UserInfoLayer& owner, engine::Node* panel);

    // Builds the page anew (iniPacketInfo).
    void iniPacketInfo();
    void stopLoading();
    void releaseTemplate() { _template = nullptr; }

    // Hub events, forwarded by the user centre.
    void handleEquipSlotEquip(int64_t result);
    void handleEquipSlotUnwield(int64_t result);
    void addNextPagePrize(bool ok, const core::Json& reply);
    void onPrizeDetailCallBack(bool ok, const core::Json& reply);
    void onExchangedPrize();
    // The answers to the page's own exchange and red-packet payout.
    void handlePrizeExchangeCallback(bool ok, const core::Json& reply);
    void onWXPackageResult(bool ok, const core::Json& reply);

    // What the page shows, for the tests.
    struct CellView {
        engine::ui::Widget* node = nullptr;
        int64_t itemId = 0;        // items
        core::Json prize;          // prizes
        size_t entry = 0;          // its record in the package list (items)
    };
    const std::vector<CellView>& cells() const { return _cells; }
    const std::vector<backpack::Entry>& packageList() const { return _packageList; }
    int listed() const { return _listed; }
    std::optional<size_t> selectedCell() const { return _selected; }
    bool isLoading() const { return static_cast<bool>(_loading); }

private:
    struct Pending {
        bool equip = false;
        int64_t slot = 0;
        std::optional<size_t> cell;
        int64_t imageId = 0;
        bool automatic = false;
    };

    core::RefPtr<engine::ui::Widget> makeCell(const std::string& icon, int64_t shownCount);
    void onItemClickBtnClick(size_t cell, bool tapped);
    void onItemAction();
    void onPrizeClickBtnClick(size_t cell, bool tapped);
    void onUsePrizeItemBtnClick();
    void onBindMobileCallBack();
    void showBindTipLayer(const std::string& link);
    void moveSelection(size_t cell);
    void showList();
    void equipOrUnwield(const runtime::ItemPrototype& prototype, bool equipped);
    void setActionImage(backpack::Action action);
    std::optional<size_t>& equippedCell(int64_t slot) { return slot == 41001 ? _cannonCell : _headCell; }
    static engine::Node* mark(const CellView& cell, const char* name);

    UserInfoLayer& _owner;
    engine::ui::ScrollView* _list = nullptr;
    engine::Node* _details = nullptr;
    engine::ui::Text* _tipText = nullptr;
    engine::Node* _waitingMark = nullptr;
    engine::ui::Text* _itemTxt = nullptr;
    engine::ui::ImageView* _iconImage = nullptr;
    engine::ui::Text* _itemDesc = nullptr;
    engine::ui::Text* _itemTime = nullptr;
    engine::Node* _itemNum = nullptr;
    engine::ui::Text* _numberImage = nullptr;
    engine::ui::Button* _actionBtn = nullptr;
    core::RefPtr<engine::ui::Widget> _template;
    core::RefPtr<engine::Node> _loading;

    std::vector<CellView> _cells;
    std::vector<backpack::Entry> _packageList;
    std::optional<size_t> _selected;
    runtime::ItemPrototype* _selectedPrototype = nullptr;
    std::optional<size_t> _cannonCell, _headCell;
    std::deque<Pending> _equips, _unwields;
    int _listed = 0;
    int64_t _exchangeKind = 0;
};

}  // namespace hall
