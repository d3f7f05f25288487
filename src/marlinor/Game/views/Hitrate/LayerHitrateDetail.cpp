/*
 * Lists the next hit-rate levels and runs the unlock from button to server. The battle feeds in
 * the gems held, the room limit and the highest unlocked level, and the button's checks work on
 * those stored values. With enough gems the unlock is sent at once; otherwise a confirmed purchase
 * comes first and its result sends the unlock. Sending changes nothing here: the list moves on
 * when setMaxLevel is called with the new level.
 */
#include "marlinor/Game/views/Hitrate/LayerHitrateDetail.h"

#include <algorithm>
#include <string>

#include "core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ScrollView.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/core/MallPurchase.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/models/GameCore.h"
#include "marlinor/Game/views/Hitrate/HitrateConfig.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"

namespace marlinor {

using engine::layout::seekWidget;
namespace HC = hall::HallConstants;

namespace {

constexpr int64_t kVbPage = 1;  // the fishing shop's V币 page
constexpr const char* kFrozenTip = "因您长期未获得贵族点，贵族特权暂被冻结，充值任意金额后即可解冻。";
constexpr const char* kVipLowTip = "您的贵族等级不足，是否升级贵族？";
constexpr const char* kGoldLowTip = "V币不足，是否前往购买？";
const engine::Color3B kFullColour{255, 255, 255};

// An OK/Cancel box whose OK runs fn.
void askThen(const std::string& text, std::function<void()> fn) {
    runtime::MessageBoxLayer::show(text, HC::MSGBOX_TYPE_OK_CANCEL,
                                   [fn = std::move(fn)](runtime::MessageBoxLayer* box) {
                                       if (box->getResult() == HC::MSGBOX_RESULT_OK) fn();
                                   });
}

void openVbShop() { runLobbyAction(kShowShopPage, {kVbPage}); }

void sendUnlock(int level) {
    // Without a game client the request is dropped silently. Levels end at 30, so the narrowing to
    // 16 bits loses nothing.
    if (auto* client = GameCore::getInstance()->getGameClient()) client->sendUnlockBonus(static_cast<uint16_t>(level));
}

}  // namespace

core::RefPtr<LayerHitrateDetail> LayerHitrateDetail::create() { return LayerBase::create<LayerHitrateDetail>(); }

LayerHitrateDetail::LayerHitrateDetail() : LayerBase(LayerClassFields{kLayout, {0, 0, 0, 0}, false}) {}

void LayerHitrateDetail::initUI(const core::Args&) {
    engine::Node* root = getRootNode();
    // The entry template leaves the layout first: its gem label shares the layer's name.
    auto* item = seekWidget<engine::Node>(root, "panelItem");
    // The reference is taken before the node leaves its parent, which may hold the last other one;
    // setMaxLevel clones this template for its entries.
    _itemTemplate = core::RefPtr<engine::Node>(item);
    item->removeFromParent();
    _scrollView = seekWidget<engine::ui::ScrollView>(root, "scrollView");
    _numStone = seekWidget<engine::Node>(root, "numStone");
    _numNeedStone = seekWidget<engine::Node>(root, "numNeedStone");
    seekWidget<engine::ui::Button>(root, "btnUnlock");
    Utility::addClickEventForChild(root, "btnUnlock", [this] { onBtnUnlock(); });
    updateCurStone();
}

// Scrolled back once hidden, so the next opening starts with the next level in place again.
void LayerHitrateDetail::onHideEnd() { jumpToRest(); }

// ---- the battle's calls ----

void LayerHitrateDetail::updateCurStone() { updateCurStone(Utility::getItemAmount(HitrateConfig::STONE_ITEM_ID)); }

void LayerHitrateDetail::updateCurStone(int64_t stones) {
    // The count shown is also the one the unlock button compares with the price, so both change
    // together here.
    _stone = stones;
    Utility::setLabelText(_numStone, std::to_string(stones));
}

void LayerHitrateDetail::setMaxLevel(int level) {
    _maxLevel = level;
    const int next = level + 1;
    const auto* nextRow = HitrateConfig::getLevel(next);
    // No row means nothing is left to unlock. The old entries stay in the list, since the layer
    // closes.
    if (!nextRow) {
        // Hidden already (a battle that starts with every level unlocked): no close sound.
        if (isVisible()) hide();
        return;
    }
    _scrollView->removeAllChildren();
    _levels.clear();
    for (int i = 0; i < 2; ++i) {
        auto spacer = _itemTemplate->cloneTree();
        spacer->setVisible(false);
        _scrollView->addChild(spacer.get());
    }
    // With level 5 unlocked, next is 6 and last is min(5 + 1 + 3, 30) = 9, so 6 to 9 are listed.
    // With 28 unlocked, the cap leaves 29 and 30.
    const int last = std::min(level + 1 + kLaterShown, HitrateConfig::MAX_LEVEL);
    for (int l = next; l <= last; ++l) {
        const auto* row = HitrateConfig::getLevel(l);
        if (!row) continue;
        auto entry = _itemTemplate->cloneTree();
        Utility::setLabelText(seekWidget<engine::Node>(entry.get(), "numRate"), row->rate);
        Utility::setLabelText(seekWidget<engine::Node>(entry.get(), "numVip"), std::to_string(row->vip));
        Utility::setLabelText(seekWidget<engine::Node>(entry.get(), "numNeedStone"), std::to_string(row->stone));
        Utility::setLabelText(seekWidget<engine::Node>(entry.get(), "textTip"),
                              "花费" + row->rate + "倍金蛋获得" + row->rate + "倍的命中率加成");
        seekWidget<engine::Node>(entry.get(), "imgVipBg")->setVisible(row->vip != 0);
        // The next level alone is shown in full colour without a lock; the later ones keep the
        // template's look.
        if (l == next) {
            entry->setColor(kFullColour);
            seekWidget<engine::Node>(entry.get(), "imgLock")->setVisible(false);
        }
        _scrollView->addChild(entry.get());
        _levels.push_back(l);
    }
    engine::ui::alignGrid(_scrollView, {.lines = engine::ui::Grid::Lines::Columns, .perLine = 1});
    Utility::setLabelText(_numNeedStone, std::to_string(nextRow->stone));
    jumpToRest();
}

// ---- the unlock ----

void LayerHitrateDetail::onBtnUnlock() {
    const int next = _maxLevel + 1;
    const auto* row = HitrateConfig::getLevel(next);
    if (!row) return;
    // Same as asking whether the next level exceeds the room's limit: with a limit of 10, a player
    // at 9 may unlock 10, but one at 10 is refused 11.
    if (_maxLevel >= _limitLevel) {
        runtime::MessageBoxLayer::show(HitrateConfig::getRoomTip(next), HC::MSGBOX_TYPE_OK);
        return;
    }
    const auto vip = Utility::getSelfVipInfo();
    // Tested before the plain level check, for a player whose VIP level would suffice were it not
    // frozen. A level that needs no VIP ignores the freeze, and a frozen level that is too low
    // falls through to the upgrade question.
    if (vip.isFrozen && vip.level >= row->vip && row->vip > 0) {
        askThen(kFrozenTip, openVbShop);
        return;
    }
    if (vip.level < row->vip) {
        askThen(kVipLowTip, openVbShop);
        return;
    }
    if (row->stone <= _stone) {
        sendUnlock(next);
        return;
    }
    // Fixed when the box opens, so the amount bought is the amount the text names. A price of 50
    // with 20 held gives 30 missing gems, costing 30 V币.
    const int64_t missing = missingStones();
    askThen("解锁" + row->rate + "倍命中率加成,共需宝石 X" + std::to_string(row->stone) + " ,是否消耗 " +
                std::to_string(missing) + " V币补足缺少的宝石？点击确定自动购买宝石并解锁成功。",
            [self = core::WeakRef<LayerHitrateDetail>(this), missing] {
                // One gem costs one V币.
                const int64_t gold = runtime::theMyself->GetGold();
                if (gold < missing) {
                    askThen(kGoldLowTip, openVbShop);
                    return;
                }
                auto layer = self.lock();
                if (!layer || layer->_buying) return;
                layer->_buying = true;
                hall::buyMallItem(HitrateConfig::STONE_MALL_ID, missing, 0,
                                  hall::askerReply<int64_t>(layer.get(), [l = layer.get(), missing](int64_t result) {
                                      l->onBuyMallResult(static_cast<int>(result), missing);
                                  }));
            });
}

void LayerHitrateDetail::onBuyMallResult(int result, int64_t price) {
    // Cleared before the early return, so a reply that arrives after the layer was hidden does not
    // block the next purchase.
    _buying = false;
    // Worked out again from the current highest level, which may have changed while the purchase
    // was under way.
    const int next = _maxLevel + 1;
    if (!HitrateConfig::getLevel(next) || !isVisible()) return;
    Utility::excuteMallBuyResult(result, price, [next] { sendUnlock(next); });
}

void LayerHitrateDetail::jumpToRest() { _scrollView->jumpToPercentHorizontal(kListPercent); }

int64_t LayerHitrateDetail::missingStones() const {
    const auto* row = HitrateConfig::getLevel(_maxLevel + 1);
    // Positive when the price exceeds the gems held, which onBtnUnlock has checked before it asks.
    // Holding more than the price would give a negative number.
    return row ? row->stone - _stone : 0;
}

}  // namespace marlinor
