/*
 * Fills the backpack page with item cells and prize cells, shows the selected one's details and
 * carries out its action. iniPacketInfo builds the item cells, then asks for the prizes unless a
 * switch hides them; addNextPagePrize appends those to the same _cells list. Selection, equipment
 * marks and queued equip requests all refer to cells by index into that list, so they are reset
 * together with it. Equip answers carry only a result and are matched to requests by order. A
 * prize goes from tap to detail reply to exchange, with _exchangeKind steering the last part.
 */
#include "hall/uibehave_3/ui/usercentre/PacketPage.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/core/AccountInput.h"
#include "hall/uibehave_3/ui/usercentre/BindMobileLayer.h"
#include "hall/uibehave_3/ui/lobby/HallScene.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/usercentre/UserInfoLayer.h"
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/Game.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/PlazaSession.h"
#include "runtime/RoomController.h"
#include "runtime/WaitingLayer.h"
#include "engine/ui/Grid.h"
#include "engine/ui/TextAtlas.h"

namespace hall {

using engine::layout::seekWidget;
namespace H = HallConstants;
namespace S = ClientString;
using backpack::Action;

namespace {

// The id is padded to three digits: 7 gives items/img/007.png, while 1234 is written in full.
std::string itemIcon(int64_t imageId) { return pictureOrDefault(fmt::format("items/img/{:03d}.png", imageId)); }

std::string prizeIcon(const core::Json& prize) {
    // The two defaults differ on purpose: a prize without a template id reads as -1 and a row
    // without an id as -2, so two missing ids never match.
    const int64_t templateId = core::jsonInt(core::member(prize, "PrizeTemplateId"), -1);
    const core::Json& table = theConfigMgr->getPrizeJson();
    if (table.is_array())
        for (const core::Json& row : table)
            if (core::jsonInt(core::member(row, "prizeId"), -2) == templateId)
                return pictureOrDefault(core::jsonText(core::member(row, "img")));
    return backpack::kDefaultIcon;
}

void openOnScene(std::string_view name, const core::Args& args = {}) {
    showOnRunningScene(HallScene::createScreen(name, args));
}

}  // namespace

PacketPage::PacketPage(UserInfoLayer& owner, engine::Node* panel) : _owner(owner) {
    _list = seekWidget<engine::ui::ScrollView>(panel, "item_list");
    auto* example = seekWidget<engine::ui::Widget>(panel, "item_example");
    // The clone is the pattern for every cell. The example itself leaves the panel so that it does
    // not show up beside the real cells.
    _template = example->clone();
    example->removeFromParent();
    _details = seekWidget<engine::Node>(panel, "details_panel");
    _itemTxt = seekWidget<engine::ui::Text>(_details, "item_txt");
    _iconImage = seekWidget<engine::ui::ImageView>(_details, "icon_image");
    _itemDesc = seekWidget<engine::ui::Text>(_details, "item_desc");
    _itemTime = seekWidget<engine::ui::Text>(_details, "item_time");
    _itemNum = seekWidget<engine::Node>(_details, "item_num");
    _numberImage = seekWidget<engine::ui::Text>(_details, "number_image");
    _actionBtn = seekWidget<engine::ui::Button>(_details, "item_action_btn");
    _tipText = seekWidget<engine::ui::Text>(panel, "tip_text");
    _tipText->setVisible(false);
    _waitingMark = seekWidget<engine::Node>(panel, "waiting_ani");
}

engine::Node* PacketPage::mark(const CellView& cell, const char* name) { return seekWidget<engine::Node>(cell.node, name); }

core::RefPtr<engine::ui::Widget> PacketPage::makeCell(const std::string& icon, int64_t shownCount) {
    auto cell = _template->clone();
    auto* iconImage = seekWidget<engine::ui::ImageView>(cell.get(), "item_icon");
    iconImage->loadTexture(icon);
    // The count is written with a slash in front, so 5 becomes "/5".
    seekWidget<engine::ui::TextAtlas>(cell.get(), "item_number")->setString("/" + std::to_string(shownCount));
    seekWidget<engine::Node>(cell.get(), "item_select")->setVisible(false);
    seekWidget<engine::Node>(cell.get(), "item_equip")->setVisible(false);
    return cell;
}

// Rebuilds the page from nothing. _cells holds raw node pointers and the selection, worn cells and
// queues hold indices into it, so all of them are cleared along with the list's children; keeping
// one would leave it pointing at a removed or different cell.
void PacketPage::iniPacketInfo() {
    _cells.clear();
    _packageList.clear();
    _selected.reset();
    _selectedPrototype = nullptr;
    _cannonCell.reset();
    _headCell.reset();
    _equips.clear();
    _unwields.clear();
    _listed = 0;
    _list->removeAllChildren();
    stopLoading();
    _loading = engine::layout::LayoutLoader::createNode(kLoadingAni);
    if (auto timeline = engine::layout::LayoutLoader::createTimeline(kLoadingAni)) {
        _loading->runAction(timeline);
        timeline->gotoFrameAndPlay(0, true);
    }
    _loading->setPosition(_waitingMark->getPosition());
    _waitingMark->getParent()->addChild(_loading.get());
    // Details and list stay hidden until showList, or the branch without prizes at the end,
    // decides what to show.
    _details->setVisible(false);
    _list->setVisible(false);

    const int64_t now = core::theClock().epochSeconds();
    // items and prototypes run in parallel: the same index means the same item in both, and
    // listing cells refer to items by it.
    std::vector<backpack::ItemIn> items;
    std::vector<runtime::ItemPrototype*> prototypes;
    for (const auto& [id, prototype] : runtime::theObjectMgr->GetItemPrototypeMap()) {
        (void)id;
        backpack::ItemIn in{prototype->itemId, prototype->type, prototype->countType, prototype->onBag};
        if (auto* record = runtime::theMyself->GetItemByID(prototype->itemId)) {
            in.hasRecord = true;
            in.recordCount = record->count;
            // The expiry is turned into an integer through its text form, so it can be compared
            // with now.
            in.recordExpired = core::Value(runtime::thePlazaController->formatTimeToString(record->timeExpired)).toInt();
        }
        items.push_back(in);
        prototypes.push_back(prototype.get());
    }
    const backpack::Listing listing = backpack::list(items);
    _packageList = listing.packageList;
    _listed = listing.listed;

    // The equipment marks, item by item in the map's order.
    std::vector<bool> equippedMark(items.size(), false);
    // Holds a slot exactly where equippedMark is true, which is what makes the dereference in the
    // cell loop valid.
    std::vector<std::optional<int64_t>> slotOf(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const backpack::ItemIn& in = items[i];
        if (runtime::theAppDelegateBase->isItemEquiped(in.itemId, H::ITEM_NERIT_SLOT)) {
            if (in.hasRecord && in.recordExpired < now && in.countType == 1) {
                // Worn past its time: taken off here, without a toast for it.
                _unwields.push_back({false, prototypes[i]->equipSlotId, std::nullopt, 0, true});
                // Queued before it is sent and without a cell, since no cells exist yet. The entry
                // still has to be there, because handleEquipSlotUnwield pops one for each answer.
                runtime::thePlazaSession->SendEquipSlotUnwield(prototypes[i]->equipSlotId);
            } else {
                equippedMark[i] = true;
                slotOf[i] = H::ITEM_NERIT_SLOT;
            }
        }
        // Checked after the other slot, so an item reported in both ends up recorded under the
        // head slot.
        if (runtime::theAppDelegateBase->isItemEquiped(in.itemId, H::ITEM_NERIT_HEAD)) {
            equippedMark[i] = true;
            slotOf[i] = H::ITEM_NERIT_HEAD;
        }
    }

    // SIZE_MAX stands for an item that has no cell.
    std::vector<size_t> firstCellOfItem(items.size(), SIZE_MAX);
    for (const backpack::Cell& c : listing.cells) {
        auto node = makeCell(itemIcon(prototypes[c.item]->imageId), c.shownCount);
        const size_t index = _cells.size();
        _cells.push_back({node.get(), items[c.item].itemId, core::Json(), c.entry});
        // An item may spread over several cells. Only its first one is remembered for selection
        // and can carry the equipment mark.
        if (!c.continues) {
            firstCellOfItem[c.item] = index;
            if (equippedMark[c.item]) {
                mark(_cells.back(), "item_equip")->setVisible(true);
                equippedCell(*slotOf[c.item]) = index;
            }
        }
        // Each cell by its item (and place), so a script can tap a chosen one.
        node->setName(c.continues ? fmt::format("item_{}_{}", items[c.item].itemId, c.entry) : fmt::format("item_{}", items[c.item].itemId));
        // The listener keeps the index and not a pointer into _cells, because prizes appended
        // later may move the vector's storage.
        seekWidget<engine::ui::Widget>(node.get(), "item_bg")->addClickEventListener([this, index](core::Ref*) {
            onItemClickBtnClick(index, true);
        });
        _list->addChild(node);
    }
    // This selection is made by code, not by a tap: passing false skips moveSelection, so the
    // select mark is set by hand. Nothing was selected before, so there is no old mark to clear.
    if (listing.selected) {
        const size_t cell = firstCellOfItem[*listing.selected];
        onItemClickBtnClick(cell, false);
        mark(_cells[cell], "item_select")->setVisible(true);
    }

    // With prizes on their way the loading animation keeps running; addNextPagePrize ends it
    // through showList. When the switch hides prizes, the rest of this method settles the page at
    // once.
    if (!theConfigMgr->HasSwitchOption(static_cast<uint32_t>(H::SWITCH_OPT_RED_PACKAGE_HIDE))) {
        theVexoApiRequest->requestPrizeList(1, backpack::kPrizePageSize, core::Value(int64_t{2}));
        return;
    }
    stopLoading();
    // Nothing listed means the tip text alone; one item or more means list and details without the
    // tip.
    const bool any = _listed > 0;
    _details->setVisible(any);
    _list->setVisible(any);
    _tipText->setVisible(!any);
    if (any) engine::ui::alignGrid(_list, theGameClientLibUtil->averageRows(_template.get(), kPerRow));
}

void PacketPage::stopLoading() {
    if (_loading) _loading->removeFromParent();
    _loading = nullptr;
}

void PacketPage::showList() {
    stopLoading();
    _details->setVisible(true);
    _list->setVisible(true);
    engine::ui::alignGrid(_list, theGameClientLibUtil->averageRows(_template.get(), kPerRow));
}

// The old mark goes off before the new one goes on, so tapping the selected cell again leaves it
// marked. The range test guards the old index; the new one must be valid.
void PacketPage::moveSelection(size_t cell) {
    if (_selected && *_selected < _cells.size()) mark(_cells[*_selected], "item_select")->setVisible(false);
    _selected = cell;
    mark(_cells[cell], "item_select")->setVisible(true);
}

void PacketPage::setActionImage(Action action) {
    const auto image = backpack::actionImage(action);
    // An action without a picture, or whose file is not there, hides the button altogether.
    if (!image || !engine::theFileUtils().isFileExist(*image)) {
        _actionBtn->setVisible(false);
        return;
    }
    _actionBtn->loadTextures(*image, *image);
    _actionBtn->setVisible(true);
}

void PacketPage::onItemClickBtnClick(size_t cell, bool tapped) {
    theAudioMgr->playClick();
    if (tapped) moveSelection(cell);
    else _selected = cell;
    // An unknown prototype leaves the details and _selectedPrototype as they were, although the
    // selection has already moved.
    auto* prototype = runtime::theObjectMgr->FindItemPrototype(_cells[cell].itemId);
    if (!prototype) return;
    _selectedPrototype = prototype;
    // Look-ups by id take the first record of that id.
    backpack::Entry e{prototype->itemId, 0, 0};
    for (const backpack::Entry& r : _packageList)
        if (r.itemId == prototype->itemId) {
            e = r;
            break;
        }
    const int64_t now = core::theClock().epochSeconds();
    _itemTxt->setString(prototype->name);
    _iconImage->loadTexture(itemIcon(prototype->imageId));
    _itemDesc->setString(prototype->intro);
    _itemNum->setVisible(true);
    const backpack::TimeText time = backpack::timeText(e.itemTimeExpired, now, prototype->countType);
    _itemTime->setVisible(time.text.has_value());
    if (time.text) _itemTime->setString(*time.text);
    _itemNum->setVisible(time.showNum);
    _numberImage->setString(std::to_string(e.itemNum));
    // Slot 0 means this kind cannot be worn, and the test below then skips the equipment look-up.
    const int64_t slot = backpack::slotOfKind(prototype->type);
    const Action action = backpack::actionFor(
        {prototype->type, e.itemNum, e.itemTimeExpired, now, prototype->countType, prototype->allowPresent,
         slot != 0 && runtime::theAppDelegateBase->isItemEquiped(prototype->itemId, slot)});
    setActionImage(action);
    _actionBtn->addClickEventListener([this](core::Ref*) { onItemAction(); });
}

// Sends the opposite of the current state and notes the cell to update when the answer comes. The
// entry is queued before sending, and the caller must have checked that _selected holds a cell.
void PacketPage::equipOrUnwield(const runtime::ItemPrototype& prototype, bool equipped) {
    const size_t cell = *_selected;
    if (!equipped) {
        _equips.push_back({true, prototype.equipSlotId, cell, prototype.imageId, false});
        runtime::thePlazaSession->SendEquipSlotEquip(prototype.equipSlotId, prototype.itemId);
    } else {
        _unwields.push_back({false, prototype.equipSlotId, cell, prototype.imageId, false});
        runtime::thePlazaSession->SendEquipSlotUnwield(prototype.equipSlotId);
    }
}

void PacketPage::onItemAction() {
    theAudioMgr->playClick();
    // A selected prize has no prototype, so this handler does nothing for it.
    if (!_selectedPrototype || !_selected) return;
    runtime::ItemPrototype& p = *_selectedPrototype;
    // Count, expiry and worn state are read afresh at the tap instead of being kept from the
    // selection, so an item that ran out while its details were open is treated as expired. An
    // item without a record keeps 0 for both values.
    int64_t n = 0, e = 0;
    for (const backpack::Entry& r : _packageList)
        if (r.itemId == p.itemId) {
            n = r.itemNum;
            e = r.itemTimeExpired;
            break;
        }
    const int64_t now = core::theClock().epochSeconds();
    const int64_t slot = backpack::slotOfKind(p.type);
    const bool equipped = slot != 0 && runtime::theAppDelegateBase->isItemEquiped(p.itemId, slot);
    const backpack::ActionIn in{p.type, n, e, now, p.countType, p.allowPresent, equipped};
    const core::Value none;
    // Leaving the switch with break closes the owner window at the end. The equip path returns
    // instead, because the page must stay to show the new mark; the present path returns because
    // it has already closed the window.
    switch (p.type) {
        case H::ITEM_NERIT_TYPE:
            if (n > 0) openOnScene("PlazaMessageLayer");
            else if (p.onsale) openOnScene("NewShopLayer", {none, core::Value(int64_t{2})});
            break;
        case H::ITEM_NERIT_TYPE2:
            if (n > 0) _owner.onRenameBtnClick();
            else if (p.onsale) openOnScene("NewShopLayer", {none, core::Value(int64_t{2})});
            break;
        case H::ITEM_NERIT_TYPE3:
            if (n > 0 && p.allowPresent) {
                openOnScene("PresentItemLayer", {none, core::Value(&p), core::Value(n)});
                _owner.onClose();
                return;
            }
            // An item that cannot be given away leads into the configured game, provided the game
            // and its tree node exist. The window closes either way.
            if (auto* game = runtime::theObjectMgr->GetGame(theConfigMgr->GetGameId()); game && game->GetGameTreeNode()) {
                runtime::thePlazaController->setSelectGameId(theConfigMgr->GetGameId());
                runtime::theRoomController->FastStartGame(game->GetGameTreeNode());
            }
            break;
        case H::ITEM_NERIT_TYPE4:
        case H::ITEM_NERIT_TYPE6:
        case H::ITEM_NERIT_TYPE7:
            // While valid, the item is put on or taken off. Otherwise the player is led to where
            // it can be had: the cat screen for one kind, a shop row's details for the other two.
            if (backpack::isValid(in)) {
                equipOrUnwield(p, equipped);
                return;
            }
            if (p.type == H::ITEM_NERIT_TYPE7) {
                openOnScene("FortuneCatLayer");
                break;
            }
            {
                const bool skin = p.type == H::ITEM_NERIT_TYPE4;
                const core::Json& shop = skin ? theConfigMgr->getShopBatteryJson() : theConfigMgr->getShopWealthJson();
                if (shop.is_array())
                    for (const core::Json& row : shop) {
                        // The tables are matched differently: a battery row by its numeric imageId
                        // against the item's id, a wealth row by its itemId compared as text. The
                        // first match opens the details and ends the loop.
                        const bool match = skin ? core::jsonInt(core::member(row, "imageId"), -1) == p.itemId
                                                : core::jsonText(core::member(row, "itemId")) == std::to_string(p.itemId);
                        if (!match) continue;
                        openOnScene("DetailsLayer", {none, core::Value(row), core::Value(skin ? "battery" : "wealth")});
                        break;
                    }
            }
            break;
        case H::ITEM_NERIT_TYPE5:
            // With none left, the game link is tried first. If it is not handled, or gives no
            // result, the download progress appears on the running scene. The id 410 is in both
            // the link and the download call, so the two have to change together.
            if (n > 0) {
                openOnScene("RedPacketLayer", {none, core::Value(int64_t{1})});
            } else if (!theVexoClientLogic->processAppUrl(std::string("rorevira://goto_game?&gameid=410")).value_or(false)) {
                if (auto* scene = engine::Director::getInstance()->getRunningScene())
                    screenServices().showDownloadProgress(*scene, 410);
            }
            break;
        default: break;
    }
    _owner.onClose();
}

void PacketPage::handleEquipSlotEquip(int64_t result) {
    // The oldest request is taken off before the result is looked at, so failures use up their
    // entry too. With A and B queued and A refused, B's answer still finds B; popping only on
    // success would pair it with A.
    std::optional<Pending> request;
    if (!_equips.empty()) {
        request = _equips.front();
        _equips.pop_front();
    }
    if (result != 0) {
        ToastLayer::show(std::string(S::STRING_EQUIP_FAILED));
        return;
    }
    // An answer without a request, or whose cell is out of range, changes no marks and only shows
    // the toast.
    if (request && request->cell && *request->cell < _cells.size()) {
        const size_t cell = *request->cell;
        // Two worn cells are tracked, and every slot other than ITEM_NERIT_SLOT counts as the head
        // slot.
        std::optional<size_t>& worn = equippedCell(request->slot == H::ITEM_NERIT_SLOT ? H::ITEM_NERIT_SLOT : H::ITEM_NERIT_HEAD);
        if (request->slot != H::ITEM_NERIT_SLOT)
            theHallEventMgr->sendUiHandler(HallEventType::EVENT_USING_PICTURE_FRAME, {request->imageId});
        // The cell worn before loses its mark first, so putting on the same cell again still ends
        // with the mark showing.
        if (worn && *worn < _cells.size()) mark(_cells[*worn], "item_equip")->setVisible(false);
        worn = cell;
        mark(_cells[cell], "item_equip")->setVisible(true);
        // The button turns over only if that cell is still selected; the player may have moved to
        // another one while the request was out.
        if (_selected == cell) setActionImage(Action::Unequip);
    }
    ToastLayer::show(std::string(S::STRING_EQUIP_SUCCEED));
}

void PacketPage::handleEquipSlotUnwield(int64_t result) {
    std::optional<Pending> request;
    // Popped before the result check, for the same pairing by order as in handleEquipSlotEquip.
    if (!_unwields.empty()) {
        request = _unwields.front();
        _unwields.pop_front();
    }
    if (result != 0) {
        ToastLayer::show(std::string(S::STRING_UNEQUIP_FAILED));
        return;
    }
    if (request && request->slot == H::ITEM_NERIT_HEAD)
        theHallEventMgr->sendUiHandler(HallEventType::EVENT_UNUSING_PICTURE_FRAME);
    // An automatic removal has no cell and skips this block. Its cell was built without the
    // equipment mark, so there is nothing to clear.
    if (request && request->cell && *request->cell < _cells.size()) {
        const size_t cell = *request->cell;
        mark(_cells[cell], "item_equip")->setVisible(false);
        std::optional<size_t>& worn = equippedCell(request->slot == H::ITEM_NERIT_SLOT ? H::ITEM_NERIT_SLOT : H::ITEM_NERIT_HEAD);
        // The worn cell is forgotten only if it is still this one; otherwise another cell has
        // taken the slot and must keep its place.
        if (worn == cell) worn.reset();
        if (_selected == cell) setActionImage(Action::Equip);
    }
    // Automatic removals succeed quietly, whereas an answer without a matching request still gets
    // the toast.
    if (!request || !request->automatic) ToastLayer::show(std::string(S::STRING_UNEQUIP_SUCCEED));
}

// ---- prizes ----

void PacketPage::addNextPagePrize(bool ok, const core::Json& reply) {
    // A failed request adds no cells but still reaches showList below, so the loading animation
    // ends and the items already built appear.
    if (ok) {
        if (reply.contains("TotalNum")) {
            theHallDataMgr->TotalPageIndex = backpack::totalPages(core::jsonInt(core::member(reply, "TotalNum")));
            theHallDataMgr->CurPageIndex = core::jsonInt(core::member(reply, "CurrentPageIndex"));
        }
        const core::Json& items = core::member(reply, "Items");
        if (items.is_array())
            for (const core::Json& prize : items) {
                const int64_t type = core::jsonInt(core::member(prize, "PrizeType"));
                // Only these two kinds get a cell. Skipped prizes do not raise _listed, so the
                // first one shown can still become the selection.
                if (type != 5 && type != 7) continue;
                auto node = makeCell(prizeIcon(prize), core::jsonInt(core::member(prize, "PrizeNum")));
                const size_t index = _cells.size();
                // A non-null prize is what tells this cell from an item cell;
                // onPrizeDetailCallBack relies on that difference.
                _cells.push_back({node.get(), 0, prize, 0});
                node->setName(fmt::format("prize_{}", core::jsonInt(core::member(prize, "PrizeId"))));
                seekWidget<engine::ui::Widget>(node.get(), "item_bg")->addClickEventListener([this, index](core::Ref*) {
                    onPrizeClickBtnClick(index, true);
                });
                _list->addChild(node);
                // Counting goes on from the items. With none listed the first prize makes it 1 and
                // is selected; with 3 items it makes 4 and the item's selection stays.
                ++_listed;
                if (_listed == 1) {
                    onPrizeClickBtnClick(index, false);
                    mark(_cells[index], "item_select")->setVisible(true);
                }
            }
    }
    showList();
}

void PacketPage::onPrizeClickBtnClick(size_t cell, bool tapped) {
    theAudioMgr->playClick();
    if (tapped) moveSelection(cell);
    else _selected = cell;
    // Dropping the prototype keeps onItemAction from acting on the item that was selected before.
    _selectedPrototype = nullptr;
    const core::Json& prize = _cells[cell].prize;
    _itemTxt->setString(core::jsonText(core::member(prize, "PrizeName")));
    _iconImage->loadTexture(prizeIcon(prize));
    _itemNum->setVisible(true);
    _itemTime->setVisible(false);
    // Only name and picture come from the cell. Count, description and button follow with the
    // detail reply, and the waiting layer stays up until then.
    runtime::WaitingLayer::show(true);
    theVexoApiRequest->requestPrizeDetail(core::Value(core::member(prize, "PrizeId")));
}

void PacketPage::onPrizeDetailCallBack(bool ok, const core::Json& reply) {
    runtime::WaitingLayer::show(false);
    if (!ok || !reply.is_object() || !core::jsonTruthy(core::member(reply, "IsSuccess"))) return;
    // The player may have moved to an ordinary item while the reply was under way; its details
    // must not be overwritten with a prize's.
    if (!_selected || _cells[*_selected].prize.is_null()) return;
    const int64_t count = core::jsonInt(core::member(reply, "PrizeNum"));
    _numberImage->setString(std::to_string(count));
    std::string desc = core::jsonText(core::member(reply, "PrizeDetail"));
    // A prize without a description shows its name there instead.
    if (desc.empty()) desc = core::jsonText(core::member(reply, "PrizeName"));
    _itemDesc->setString(desc);
    // A count above 0 offers use; 0 or less offers getting one.
    setActionImage(count > 0 ? Action::Use : Action::Get);
    _actionBtn->addClickEventListener([this](core::Ref*) { onUsePrizeItemBtnClick(); });
    // Kept for the exchange steps, which run later and read the kind from here, not from the
    // selection.
    _exchangeKind = core::jsonInt(core::member(_cells[*_selected].prize, "PrizeType"));
}

void PacketPage::onUsePrizeItemBtnClick() {
    if (!_selected) return;
    const core::Json& prize = _cells[*_selected].prize;
    runtime::WaitingLayer::show(true);
    // When no dialog can be made, the waiting layer just shown is taken down again here.
    if (auto dialog = HallScene::createScreen("PrizeDetailLayer", {core::Value(), core::Value(core::member(prize, "PrizeId")),
                                                                   core::Value(core::member(prize, "PrizeTemplateId"))}))
        _owner.addChild(dialog);
    else runtime::WaitingLayer::show(false);
}

// Kind 5 goes to a bound phone number: an unbound player binds first, and both ways meet in
// onBindMobileCallBack, which opens the confirmation. Other kinds send the exchange straight away.
void PacketPage::onExchangedPrize() {
    if (_exchangeKind == 5) {
        if (!runtime::theMyself->IsBindMobile()) {
            auto bind = BindMobileLayer::create();
            // The answer is tied to the owner window, which this page only holds by reference.
            bind->showWithExchange(askerReply<>(&_owner, [this] { onBindMobileCallBack(); }));
            showOnRunningScene(bind);
            return;
        }
        onBindMobileCallBack();
        return;
    }
    // The page's own exchange: a delivery its confirmation dialog makes answers that dialog.
    theVexoApiRequest->requestPrizeExchange(
        theHallDataMgr->PrizeId, std::nullopt, std::nullopt, std::nullopt,
        askerReply<bool, const core::Value&>(&_owner, [this](bool ok, const core::Value& r) {
            handlePrizeExchangeCallback(ok, r.json());
        }));
}

void PacketPage::onBindMobileCallBack() {
    // Checked again because binding takes time, and a detail reply arriving meanwhile may have
    // changed the kind.
    if (_exchangeKind != 5) return;
    const core::Json detail = theHallDataMgr->PrizeDetail ? *theHallDataMgr->PrizeDetail : core::Json();
    if (auto tip = HallScene::createScreen("BindTipLayer", {core::Value(), core::Value(detail), theHallDataMgr->PrizeId,
                                                            core::Value("confirm")}))
        _owner.addChild(tip);
}

void PacketPage::handlePrizeExchangeCallback(bool ok, const core::Json& reply) {
    runtime::WaitingLayer::show(false);
    const bool success = ok && core::jsonTruthy(core::member(reply, "IsSuccess"));
    // The payout of a red packet follows only an exchange that succeeded, and
    // the kind is the selected prize's own (the detail reply names no type).
    if (_exchangeKind == 7) {
        // Kind 7 takes two requests: the exchange here, then the payout, whose answer goes to
        // onWXPackageResult. Failures use the server's message when there was a reply and a fixed
        // text when there was none.
        if (success)
            theVexoApiRequest->requestRedPacketResult(
                theHallDataMgr->PrizeId, askerReply<bool, const core::Value&>(&_owner, [this](bool done, const core::Value& r) {
                    onWXPackageResult(done, r.json());
                }));
        else ToastLayer::show(ok ? account::messageOr(reply, S::STRING_REQUEST_AWARD_FAID)
                                 : std::string(S::STRING_REQUEST_AWARD_FAID));
        return;
    }
    if (!ok) {
        ToastLayer::show(std::string(S::STRING_REQUEST_AWARD_FAID));
        return;
    }
    if (!success) {
        ToastLayer::show(account::messageOr(reply, S::STRING_REQUEST_AWARD_FAID));
        return;
    }
    // The empty link makes the success panel offer its finish button instead of sharing.
    showBindTipLayer("");
    ToastLayer::show(std::string(S::STRING_EXCHANGE_SUCCEED));
}

void PacketPage::showBindTipLayer(const std::string& link) {
    const core::Json detail = theHallDataMgr->PrizeDetail ? *theHallDataMgr->PrizeDetail : core::Json();
    // Opened on the running scene and not as the owner's child, unlike the confirmation, so it
    // outlives the owner that closes right after.
    openOnScene("BindTipLayer", {core::Value(), core::Value(detail), theHallDataMgr->PrizeId, core::Value("success"),
                                 core::Value(link)});
    _owner.onClose();
}

void PacketPage::onWXPackageResult(bool ok, const core::Json& reply) {
    runtime::WaitingLayer::show(false);
    if (!ok) return;
    if (core::jsonTruthy(core::member(reply, "IsSuccess"))) {
        const std::string link = core::jsonText(core::member(reply, "RedirectUrl"));
        // With a link the success dialog takes over and closes the owner. Without one, a toast
        // reports success and the owner is closed here.
        if (!link.empty()) {
            showBindTipLayer(link);
            return;
        }
        ToastLayer::show(std::string(_exchangeKind == 7 ? S::STRING_EXCHANGE_TARIFFE_SUCCEED : S::STRING_EXCHANGE_SUCCEED));
        _owner.onClose();
        return;
    }
    // Three outcomes in order: no message gives the general failure toast; a message with an error
    // code gives the fixed bank card box, without the server's text; a message alone is shown as
    // it came.
    const std::string message = core::jsonText(core::member(reply, "Message"));
    if (message.empty()) ToastLayer::show(std::string(S::STRING_REQUEST_AWARD_FAID));
    else if (!core::member(reply, "ErrorCode").is_null()) runtime::MessageBoxLayer::show(std::string(S::STRING_BANK_CARD_NO_BIND));
    else ToastLayer::show(message);
}

}  // namespace hall
