/*
 * Builds the shop from the shop table and shows one page of it at a time. initUI reads the page
 * list once and makes one button per page; showPage checks the number and opens the layer, and
 * switchPage does the change for both showPage and the button taps. On each switch the items are
 * read from the table again, packed into boards and stacked in the shared scroll view. Page
 * numbers start at 1 throughout, while the arrays behind them start at 0. registerActions connects
 * the shop to the lobby actions, the gold offer lookup and the hall's screens.
 */
#include "marlinor/Hall/Shop/LayerShop.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "hall/common/ScreenRegistry.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Config/ShopConfig.h"
#include "marlinor/Hall/Shop/NodeShop.h"

namespace marlinor {

using namespace engine;

namespace {

// A missing or non-numeric first argument gives the fallback; a fraction is cut, so 2.9 means page
// 2.
int64_t pageArg(const core::Args& args, int64_t fallback) {
    auto page = args.empty() ? std::nullopt : args[0].number();
    return page ? static_cast<int64_t>(*page) : fallback;
}

}  // namespace

// A non-null result tells that the layer was made and attached, not that the page exists, since
// showPage's answer is not passed on.
LayerShop* LayerShop::showWithPageId(int64_t pageId) {
    auto* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    auto layer = LayerBase::create<LayerShop>();
    scene->addChild(layer.get());
    layer->showPage(pageId);
    return layer.get();
}

void LayerShop::registerActions() {
    lobbyActions().add(kShowShopPage, [](const core::Args& args) {
        return showWithPageId(pageArg(args, kDefaultPage)) != nullptr;
    });
    // A purchase short of V币 offers the smallest pack that covers it.
    Utility::setFixedGoldOfferLookup([](int64_t shortfall) -> std::optional<Utility::GoldOffer> {
        auto* config = SunvaleConfig::getInstance();
        SunvaleConfig::Table table = config ? config->ShopConfig() : nullptr;
        const core::Json* row = table ? ShopConfig::getFixedGoldBuyInfo(*table, shortfall) : nullptr;
        // Without a table or a matching row there is no offer, and the caller has to cope with the
        // empty result.
        if (!row) return std::nullopt;
        return Utility::GoldOffer{core::jsonInt(core::member(*row, "price")), core::Value(*row)};
    });
    // The hall's recharge requests: shown on the recharge page, then attached by the hall.
    hall::screenRegistry().add("LayerShop", [] {
        auto layer = LayerBase::create<LayerShop>();
        layer->showPage(kRechargePage);
        return core::RefPtr<Node>(layer);
    });
}

void LayerShop::initUI(const core::Args&) {
    Node* root = getRootNode();
    _scroll = Utility::seekChildByName<ui::ScrollView>(root, "scrollviewShopItems");
    _scroll->setSwallowTouches(true);
    _scroll->setPropagateTouchEvents(false);
    Utility::replaceNodeByName(root, "panelVipInfo", 0, [] { return core::RefPtr<Node>(PanelVipInfo::create()); });
    Utility::addClickEventForChild(root, "btnDetails", [] { runLobbyAction(kShowVipLayer); });

    auto* config = SunvaleConfig::getInstance();
    SunvaleConfig::Table table = config ? config->ShopConfig() : nullptr;
    if (table) _pages = core::member(*table, "PageConfig");
    // Anything but an array becomes an empty one, so no buttons are made and showPage refuses each
    // number.
    if (!_pages.is_array()) _pages = core::Json::array();

    auto* list = Utility::seekChildByName<ui::ListView>(root, "listviewBtns");
    auto* model = Utility::seekChildByName<ui::Widget>(list, "btnDefault");
    // The template comes out of the list itself, so it must be set as the model before the items
    // are removed.
    list->setItemModel(model);
    list->removeAllItems();
    const int64_t pages = static_cast<int64_t>(_pages.size());
    for (int64_t id = 1; id <= pages; ++id) {
        list->pushBackDefaultItem();
        auto* button = dynamic_cast<ui::Button*>(list->getItem(static_cast<int>(id - 1)));
        if (!button) continue;
        button->setTag(static_cast<int>(id));
        button->addClickEventListener([this, id](core::Ref*) { switchPage(id); });
        const core::Json& page = _pages[static_cast<size_t>(id - 1)];
        if (auto* text = Utility::seekChildByName<ui::ImageView>(button, "text")) {
            text->loadTexture(core::jsonText(core::member(page, "imageChinese")));
            text->ignoreContentAdaptWithSize(true);
        }
        // The end pieces belong to the outer buttons: with three pages, page 1 shows imgTop and
        // page 3 shows imgBottom. A single page shows both.
        if (auto* top = Utility::seekChildByName(button, "imgTop")) top->setVisible(id == 1);
        if (auto* bottom = Utility::seekChildByName(button, "imgBottom")) bottom->setVisible(id == pages);
        markButton(button, false);
        _buttons.push_back(button);
    }
}

// The selected button is disabled, so a tap cannot reload the page already shown; the others are
// dimmed to half brightness and stay tappable.
void LayerShop::markButton(ui::Button* button, bool selected) {
    button->setEnabled(!selected);
    button->setColor(selected ? Color3B{255, 255, 255} : Color3B{127, 127, 127});
    if (auto* bg = Utility::seekChildByName<ui::ImageView>(button, "imgBg")) bg->loadTexture(selected ? kBtnCur : kBtnOther);
}

void LayerShop::showWith(const core::Args& args) { showPage(pageArg(args, kDefaultPage)); }

bool LayerShop::showPage(int64_t pageId) {
    // The check comes before show(), so a bad number leaves the layer as it was. It counts buttons
    // and not table rows, because switchPage indexes _buttons.
    if (pageId < 1 || pageId > static_cast<int64_t>(_buttons.size())) {
        GC_LOG("shop: no page {}", pageId);
        return false;
    }
    LayerBase::show();
    switchPage(pageId);
    return true;
}

void LayerShop::switchPage(int64_t pageId) {
    if (pageId < 1 || pageId > static_cast<int64_t>(_buttons.size())) return;
    // _current is 0 until the first page is chosen, and then there is no button to release.
    // Releasing the old one before marking the new one matters when both are the same: showing the
    // current page again still ends with its button selected.
    if (_current > 0) markButton(_buttons[static_cast<size_t>(_current - 1)], false);
    markButton(_buttons[static_cast<size_t>(pageId - 1)], true);
    _current = pageId;
    _scroll->removeAllChildren();

    auto* config = SunvaleConfig::getInstance();
    SunvaleConfig::Table table = config ? config->ShopConfig() : nullptr;
    const core::Json& page = _pages[static_cast<size_t>(pageId - 1)];
    // Without a table this is a null value and not an array, so the loop is skipped and the page
    // stays empty.
    const core::Json& items = table ? ShopConfig::pageItems(*table, page) : core::Json();
    const std::string kind = core::jsonText(core::member(page, "nodeType"));
    std::vector<core::RefPtr<NodeShopBoard>> boards;
    if (items.is_array()) {
        for (size_t i = 0; i < items.size(); ++i) {
            // A new board starts at each multiple of the capacity: with four entries per board,
            // nine items open boards at 0, 4 and 8. An item that yields no entry is skipped but
            // still counts, so its board simply holds fewer.
            if (i % NodeShopBoard::kCapacity == 0) boards.push_back(NodeShopBoard::create());
            if (auto entry = NodeShopBase::create(kind, items[i])) boards.back()->addItem(entry.get());
        }
    }
    if (boards.empty()) return;

    // One centred column, rows 5 % of a cell apart, the first at the top.
    Node* cellPanel = boards.front()->root() ? Utility::seekOptionalChildByName(boards.front()->root(), "panel") : nullptr;
    const Size cell = cellPanel ? cellPanel->getContentSize() : Size{0, 0};
    const double row = cell.height * 1.05;
    const Size view = _scroll->getContentSize();
    // The inner area is never lower than the view. With cells 100 high a row takes 105, so three
    // boards need 315: a view of 250 scrolls over 315, while a view of 400 keeps 400 and the
    // boards start at its top.
    const double inner = std::max(view.height, static_cast<double>(boards.size()) * row);
    _scroll->setInnerContainerSize({view.width, inner});
    const double x = (view.width - cell.width) / 2;
    for (size_t i = 0; i < boards.size(); ++i) {
        // y is the board's lower edge, as the anchor is its bottom left corner. With inner 315 and
        // cells 100 high the boards sit at 212.5, 107.5 and 2.5: gaps of 5 between them, and half
        // a gap above the first and below the last.
        const double y = inner - (cell.height * 0.05) / 2 - static_cast<double>(i + 1) * row + cell.height * 0.05;
        boards[i]->setAnchorPoint({0, 0});
        boards[i]->setPosition(x, y);
        _scroll->addChild(boards[i].get());
    }
    // The scroll view is shared by all pages, so it is sent back to the top and does not stay
    // where the previous page was left.
    _scroll->jumpToTop();
}

}  // namespace marlinor
