/*
 * Runs the VIP dialog and its privilege list from the config's VIP table. showLayer puts the
 * dialog on the running scene; onEnter subscribes to the hall events, asks the server how often
 * each package may still be bought, then fills the head through setVipInfo and the browsable part
 * through showLevel. _vip holds the level the player has and _display the one being looked at;
 * onBtnBuy compares them. The server's counts land in _times, which decides the state of the buy
 * button. A purchase ends in onBuyResult, whose callback asks for the counts again and shows the
 * rewards.
 */
#include "marlinor/Hall/Vip/LayerVip.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/core/MallPurchase.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/MsgBoxLayer.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Hall/Config/VipConfig.h"
#include "marlinor/Hall/Vip/NodeHeroInfo.h"
#include "runtime/Myself.h"
#include "runtime/PlazaSession.h"
#include "runtime/PropertyData.h"

namespace marlinor {

using namespace engine;
using core::jsonInt;
using core::jsonText;
using core::member;

namespace {

// A missing config, table or row gives one shared null value. It is static because a reference is
// returned, and it lets callers chain member() without checking each step.
const core::Json& levelRow(int64_t level) {
    static const core::Json none;
    auto* config = SunvaleConfig::getInstance();
    SunvaleConfig::Table table = config ? config->VipConfig() : nullptr;
    const core::Json* row = table ? VipConfig::row(*table, level) : nullptr;
    return row ? *row : none;
}

// Gives 0 without a table, and queryPurchasableTimes then sends an empty id list.
int64_t levelCount() {
    auto* config = SunvaleConfig::getInstance();
    SunvaleConfig::Table table = config ? config->VipConfig() : nullptr;
    return table ? VipConfig::length(*table) : 0;
}

// Brings a level into 1 to kTopLevel: 0 becomes 1 and 11 becomes 10. The arrows and the "next
// level" sum can therefore step past an end without a check of their own.
int64_t heldLevel(int64_t level) { return std::clamp<int64_t>(level, 1, LayerVip::kTopLevel); }

}  // namespace

// ---- the full privilege list ----

core::RefPtr<ui::Widget> LayerVipAllPrivileges::makeLine(const std::string& text, std::optional<double> maxWidth) {
    ui::RichText::Defaults look;
    look.color = Color3B{0x8b, 0xcf, 0xff};
    look.fontSize = 30;
    // The text is placed inside the XML unescaped, which is what lets its own markup work and also
    // why parsing can fail on it.
    auto line = ui::RichText::createWithXML("<img src='" + std::string(kBullet) + "'/> " + text + " ", look);
    if (!line) {
        // A text whose markup is broken shows as it stands.
        line = ui::RichText::create();
        line->pushBackElement(ui::RichElementText::create(0, look.color, 255, " " + text + " ", "", look.fontSize));
    }
    // The layout must be done before the size is read, because the width test below needs the
    // measured single line.
    line->formatText();
    const Size one = line->getLaidOutSize();
    if (maxWidth && one.width > *maxWidth) {
        line->ignoreContentAdaptWithSize(false);
        line->setContentSize({*maxWidth, one.height * 2});
    }
    return line;
}

void LayerVipAllPrivileges::show(int64_t level) {
    LayerBase::show();
    Node* root = getRootNode();
    Utility::setChildText(root, "numVipLevel", std::to_string(level));
    const core::Json& row = levelRow(level);
    // Pairs each list view of the layout with the config key that fills it.
    const std::pair<const char*, const char*> lists[] = {{"listviewFuncPrivilege", "funcPrivileges"},
                                                         {"listviewProbPrivilege", "oddsPrivileges"}};
    for (const auto& [listName, key] : lists) {
        auto* list = Utility::seekChildByName<ui::ListView>(root, listName);
        // The layer is kept and shown again for other levels, so the previous level's lines must
        // go first.
        list->removeAllItems();
        list->setScrollBarEnabled(false);
        // Lines from "funcPrivileges" wrap at kMaxLineWidth; the odds lines keep their natural
        // width.
        const bool limited = std::string_view(key) == "funcPrivileges";
        for (const auto& text : member(row, key))
            if (text.is_string())
                list->pushBackCustomItem(makeLine(text.get<std::string>(), limited ? std::optional(kMaxLineWidth) : std::nullopt).get());
    }
}

// ---- the dialog ----

LayerVip* LayerVip::showLayer() {
    // Without a running scene nothing is made and null is returned. Otherwise the scene keeps the
    // layer alive, so the returned pointer is good only until hide() takes the layer off.
    auto* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    auto layer = LayerBase::create<LayerVip>();
    scene->addChild(layer.get());
    layer->show();
    return layer.get();
}

void LayerVip::registerAction() {
    // The action ignores its arguments and reports false when there was no scene to show the
    // dialog on.
    lobbyActions().add(kShowVipLayer, [](const core::Args&) { return showLayer() != nullptr; });
}

void LayerVip::initUI(const core::Args&) {
    Node* root = getRootNode();
    if (auto* ani = Utility::seekAniByName(root, "aniLimitGet")) ani->play("ani", true);
    Utility::seekChildByName(root, "imgFrozenTip")->setVisible(false);
    // The hero card is drawn above its neighbours.
    auto hero = NodeHeroInfo::create();
    // A plain pointer for later calls from showLevel; the node tree owns the card once it has
    // replaced the placeholder.
    _hero = hero.get();
    Utility::replaceNodeByName(root, "nodeHeroInfo", 10, [hero] { return core::RefPtr<Node>(hero); });
    Utility::addClickEventForChild(root, "btnLeft", [this] { showLevel(_display - 1); });
    Utility::addClickEventForChild(root, "btnRight", [this] { showLevel(_display + 1); });
    Utility::addClickEventForChild(root, "btnBuy", [this] { onBtnBuy(); });
    Utility::addClickEventForChild(root, "btnRecharge", [this] {
        runLobbyAction(kShowShopPage, {core::Value(int64_t{1})});
        hide();
    });
    Utility::addClickEventForChild(root, "btnAllDetails", [this] {
        // Made at the first tap and kept as a child of this dialog, so the plain pointer stays
        // good as long as the child does. The level is passed at each tap, since _display may have
        // changed.
        if (!_allPrivileges) {
            auto made = LayerBase::create<LayerVipAllPrivileges>();
            made->setPosition(0, 0);
            addChild(made.get());
            _allPrivileges = made.get();
        }
        _allPrivileges->show(_display);
    });
    Utility::addClickEventForChild(root, "btnDetails", [this] {
        if (!_upgradeDetails) {
            auto made = LayerBase::create<LayerVipUpgradeDetails>();
            made->setPosition(0, 0);
            addChild(made.get());
            _upgradeDetails = made.get();
        }
        _upgradeDetails->show();
    });
}

// Sets the final state directly: touches on and swallowed, full scale, visible. No opening
// animation is started here that would bring the scale to 1.
void LayerVip::show() {
    _touchListener->setEnabled(true);
    _touchListener->setSwallowTouches(true);
    _rootNode->setScale(1);
    setVisible(true);
}

// Removal may drop the last reference to the dialog, so code that calls hide() should touch no
// member afterwards; the callers here make it their last step.
void LayerVip::hide() { removeFromParent(); }

void LayerVip::onEnter() {
    LayerBase::onEnter();
    auto* hub = hall::theHallEventMgr;
    // Both handlers are registered before the query below is sent, so that its answer finds a
    // receiver.
    hub->registerUiHandler(hall::HallEventType::EVENT_MALL_QUERY_MALL_ITEM_INFO, this,
                           [this](const core::Args& v) { onPurchasableTimes(core::arg(v, 0).json()); });
    hub->registerUiHandler(hall::HallEventType::EVENT_UPDATE_ARISTOCRAT_INFO, this, [this](const core::Args& v) {
        // Refreshes the head alone; the level being browsed stays where it is.
        if (core::arg(v, 0).toInt() == 1) setVipInfo(Utility::getSelfVipInfo());
    });
    queryPurchasableTimes();
    // Must come before showLevel, which opens on the _vip.level stored here. A level of 0 opens on
    // level 1.
    setVipInfo(Utility::getSelfVipInfo());
    showLevel(_vip.level);
}

// Sends one package id per level, from level 1 upwards. The order matters because isPurchasable
// reads the answer by position; each level adds an entry whatever its row holds, so the positions
// do not shift.
void LayerVip::queryPurchasableTimes() {
    const int64_t n = levelCount();
    runtime::Uint32Vector ids;
    for (int64_t level = 1; level <= n; ++level)
        ids.push_back(static_cast<uint32_t>(jsonInt(member(member(levelRow(level), "vipPkg"), "pkgId"))));
    runtime::thePlazaSession->SendQueryUserItemPurchasableTimes(runtime::theMyself->GetId(), n, ids);
}

// Ten points count as one yuan, rounded up: 95 points short gives (95 + 9) / 10 = 10, and 5 short
// gives 1. Nothing short gives 0.
int64_t LayerVip::moneyNeeded(int64_t needExp, int64_t points) {
    const int64_t short_ = needExp - points;
    return short_ <= 0 ? 0 : (short_ + 9) / 10;
}

void LayerVip::setVipInfo(const Utility::VipInfo& info) {
    _vip = info;
    Node* root = getRootNode();
    // At the top level the next level is held at 10, so the bar then measures against level 10's
    // own needExp.
    const int64_t next = heldLevel(info.level + 1);
    const int64_t need = jsonInt(member(levelRow(next), "needExp"));
    Utility::setChildText(root, "numVipLevelGolden", std::to_string(next));
    Utility::setChildText(root, "numExperience", fmt::format("{}/{}", info.point, need));
    // A need of 0 counts as full, which also avoids a division by zero. With 250 points of 1000
    // the bar stands at 25; above 100 it is capped, and fractions are cut off.
    const double percent = need > 0 ? static_cast<double>(info.point) / static_cast<double>(need) * 100 : 100;
    auto* bar = Utility::seekChildByName<ui::Slider>(root, "sliderExpBar");
    bar->setPercent(static_cast<int>(std::min(percent, 100.0)));
    bar->setColor(info.isFrozen ? Color3B{80, 80, 80} : Color3B{255, 255, 255});
    Utility::setChildText(root, "numNeedMoney", std::to_string(moneyNeeded(need, info.point)));
    const bool full = percent >= 100;
    Utility::seekChildByName(root, "imgUpgrade")->setVisible(!full);
    // Of the frozen tip, the experience numbers and the full-bar image exactly one is visible:
    // frozen wins, then full decides between the other two. imgUpgrade depends on the bar alone.
    Utility::seekChildByName(root, "imgFrozenTip")->setVisible(info.isFrozen);
    Utility::seekChildByName(root, "numExperience")->setVisible(!info.isFrozen && !full);
    Utility::seekChildByName(root, "imgChineseGzjyym")->setVisible(full && !info.isFrozen);
}

void LayerVip::showLevel(int64_t level) {
    _display = heldLevel(level);
    Node* root = getRootNode();
    Utility::setChildText(root, "numVipLevelSilver", std::to_string(_display));
    Utility::seekChildByName(root, "btnLeft")->setVisible(_display != 1);
    Utility::seekChildByName(root, "btnRight")->setVisible(_display != kTopLevel);
    const core::Json& row = levelRow(_display);

    const core::Json& privileges = member(row, "displayPrivileges");
    size_t i = 0;
    // The layout fixes the number of slots. Slots beyond the config's list, or whose entry is not
    // an object, are hidden: two privileges on four slots hide the last two.
    for (const auto& child : Utility::seekChildByName(root, "panelPartPrivilege")->getChildren()) {
        const core::Json& p = privileges.is_array() && i < privileges.size() ? privileges[i] : core::Json();
        ++i;
        child->setVisible(p.is_object());
        if (!p.is_object()) continue;
        Utility::setChildImage(child.get(), "tag", kImages + jsonText(member(p, "tag")) + ".png");
        Utility::setChildText(child.get(), "privilege", jsonText(member(p, "txt")));
    }

    const core::Json& pkg = member(row, "vipPkg");
    Utility::setChildText(root, "numNeedCoin", std::to_string(jsonInt(member(pkg, "price"))));
    const core::Json& items = member(pkg, "items");
    const core::Json& first = items.is_array() && !items.empty() ? items[0] : core::Json();
    const core::Json& second = items.is_array() && items.size() > 1 ? items[1] : core::Json();
    Node* left = Utility::seekChildByName(root, "panelLimitPackageLeft");
    Utility::setChildImage(left, "imgItem", jsonText(member(first, "image")), true);
    // The left item is written in units of ten thousand with the rest cut off, so 250000 reads
    // "x25万" and 19999 reads "x1万". The right item shows its plain amount.
    Utility::setChildText(left, "num", "x" + std::to_string(jsonInt(member(first, "amount")) / 10000) + "万");
    Node* right = Utility::seekChildByName(root, "panelLimitPackageRight");
    Utility::setChildImage(right, "imgItem", jsonText(member(second, "image")), true);
    Utility::setChildText(right, "num", "x" + std::to_string(jsonInt(member(second, "amount"))));
    // Reads _display, so it must follow the assignment at the top.
    showPurchasable();
    _hero->resetWithHeroId(jsonInt(member(row, "heroId")));
}

// Only a number equal to 0 blocks the package. Before the answer arrives, for a level outside the
// list or for an entry without a number, the result is true. Level 3 reads entry 2.
bool LayerVip::isPurchasable(int64_t level) const {
    if (!_times.is_array() || level < 1 || static_cast<size_t>(level) > _times.size()) return true;
    const core::Json& times = member(_times[static_cast<size_t>(level - 1)], "userPurchasableTimes");
    return !(times.is_number() && times.get<double>() == 0);
}

// Called both when the level changes and when the counts arrive, since either can come first.
void LayerVip::showPurchasable() {
    Node* root = getRootNode();
    const bool can = isPurchasable(_display);
    auto* buy = Utility::seekChildByName<ui::Button>(root, "btnBuy");
    buy->setEnabled(can);
    buy->setColor(can ? Color3B{255, 255, 255} : Color3B{100, 100, 100});
    Utility::setChildImage(root, "imgBuyText", std::string(kImages) + (can ? "sunvale/textCanBuy.png" : "sunvale/textCanNotBuy.png"), true);
    Utility::seekChildByName(root, "aniLimitGet")->setVisible(can);
}

void LayerVip::onPurchasableTimes(const core::Json& list) {
    // A malformed answer leaves the earlier counts in place.
    if (!list.is_array()) {
        GC_WARN("LayerVip: the purchasable counts are not a list; dropped");
        return;
    }
    _times = list;
    showPurchasable();
}

void LayerVip::onBtnBuy() {
    // The checks run in order: a frozen VIP is stopped first, then a level above the player's own,
    // and the price is asked last. A player of level 3 can reach the price question for levels 1
    // to 3.
    if (_vip.isFrozen) {
        MsgBoxLayer::showVipFrozenTip();
        return;
    }
    // The dialog may be gone by the time a message box is answered, so the callbacks hold it
    // weakly and test it before use.
    core::WeakRef<LayerVip> self(this);
    if (_display > _vip.level) {
        MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_AND_NO, kLevelTooLow, [self] {
            runLobbyAction(kShowShopPage, {core::Value(int64_t{1})});
            if (auto layer = self.lock()) layer->hide();
        });
        return;
    }
    // Level and package id are fixed at the tap, so the confirmed purchase is the one the question
    // named.
    const int64_t level = _display;
    const core::Json& pkg = member(levelRow(level), "vipPkg");
    const int64_t pkgId = jsonInt(member(pkg, "pkgId"));
    MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_AND_NO, fmt::format(kConfirmBuy, jsonInt(member(pkg, "price"))),
                            [self, level, pkgId] {
                                auto layer = self.lock();
                                if (!layer || layer->_buying) return;
                                // Set before the request goes out, so that an answer arriving at
                                // once would still clear it afterwards.
                                layer->_buying = true;
                                hall::buyMallItem(pkgId, 1, 0,
                                                  hall::askerReply<int64_t>(layer.get(), [l = layer.get(), level](int64_t code) {
                                                      l->onBuyResult(static_cast<int>(code), level);
                                                  }));
                            });
}

// The result belongs to the package bought, whatever level is on display by now.
void LayerVip::onBuyResult(int code, int64_t level) {
    // Cleared for every code, so a failed purchase can be tried again.
    _buying = false;
    // A copy, not a reference, because the callback below carries the package with it.
    const core::Json pkg = member(levelRow(level), "vipPkg");
    core::WeakRef<LayerVip> self(this);
    Utility::excuteMallBuyResult(code, jsonInt(member(pkg, "price")), [self, pkg] {
        // The new counts update the buy button if the dialog still exists; the rewards are shown
        // either way.
        if (auto layer = self.lock()) layer->queryPurchasableTimes();
        LayerShowReward::showRewards(LayerShowReward::entriesOf(member(pkg, "items")));
    });
}

}  // namespace marlinor
