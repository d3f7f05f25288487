/*
 * Turns the player's quests into a sorted list of pack ids and shows one pack at a time.
 * updatePkgState fills _pkgs and selects the first pack; the arrows and the pack event then move
 * _curPkgId and _curPage over that list. Each change of pack reloads the picture and texts and
 * then refreshes the arrows, so they have to be kept together. Buying and closing are handed to
 * callbacks when the owner has set them.
 */
#include "marlinor/Game/views/Pkg/PkgLayer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/input/Event.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/views/Config/PkgConfig.h"
#include "runtime/Myself.h"
#include "runtime/PlazaSession.h"

namespace marlinor {

using namespace engine;

const std::vector<PkgLayer::QuestPkg>& PkgLayer::questPkgs() {
    static const std::vector<QuestPkg> map = {
        {653, 324, "imgPkg_1.png"}, {654, 325, "imgPkg_2.png"}, {655, 326, "imgPkg_3.png"},
        {656, 327, "imgPkg_4.png"}, {657, 328, "imgPkg_5.png"},
    };
    return map;
}

bool PkgLayer::isValidPkg(int64_t pkgId) { return !pictureOf(pkgId).empty(); }

// Quest 655 gives pack 326; a quest outside the table gives nothing, which updatePkgState uses to
// skip it.
std::optional<int64_t> PkgLayer::pkgOfQuest(int64_t questId) {
    for (const auto& q : questPkgs())
        if (q.questId == questId) return q.pkgId;
    return std::nullopt;
}

std::string PkgLayer::pictureOf(int64_t pkgId) {
    for (const auto& q : questPkgs())
        if (q.pkgId == pkgId) return std::string(kPictureFolder) + q.picture;
    return {};
}

std::string PkgLayer::contentsOf(int64_t pkgId) {
    const PkgConfig::Pkg* row = PkgConfig::getPkg(pkgId);
    std::string text;
    // The conditional makes a temporary vector that the loop keeps alive to its end; a pack
    // without a row loops over an empty one. The line break goes before each entry but the first,
    // so two rewards give two lines with no blank line after them.
    for (const auto& entry : row ? row->rechargeSuccessMsg : std::vector<PkgConfig::RewardEntry>{})
        text += (text.empty() ? "" : "\n") + entry.name + " ×" + std::to_string(entry.amount);
    return text;
}

std::string PkgLayer::priceOf(int64_t pkgId) {
    const PkgConfig::Pkg* row = PkgConfig::getPkg(pkgId);
    return row ? "¥" + std::to_string(row->price) : std::string();
}

core::RefPtr<PkgLayer> PkgLayer::create() { return LayerBase::create<PkgLayer>(); }

PkgLayer::PkgLayer() : LayerBase({kCsbFile, {0, 0, 0, 0}, false}) {}

void PkgLayer::initUI(const core::Args&) {
    setScale(kLayerScale);
    _imgPkg = Utility::seekChildByName<ui::ImageView>(_rootNode.get(), "imgPkg");
    // The buttons and texts are sought under the picture, not the root, so the layout must keep
    // them inside imgPkg.
    _btnBuy = Utility::seekChildByName<ui::Widget>(_imgPkg, "btnBuy");
    _btnLeft = Utility::seekChildByName<ui::Widget>(_imgPkg, "btnLeft");
    _btnRight = Utility::seekChildByName<ui::Widget>(_imgPkg, "btnRight");
    _textName = Utility::seekChildByName<ui::Text>(_imgPkg, "textName");
    _textItems = Utility::seekChildByName<ui::Text>(_imgPkg, "textItems");
    _textPrice = Utility::seekChildByName<ui::Text>(_imgPkg, "textPrice");
    // The buy callback runs before the click sound, as the player hears it.
    if (_btnBuy) {
        _btnBuy->addClickEventListener([this](core::Ref*) {
            // Reads the current pack at the tap, so one listener serves every page.
            buy(_curPkgId);
            GameSoundMgr::playEffect(kClickSound);
        });
    }
    Utility::addClickEventForChild(_imgPkg, "btnLeft", [this] { onBtnLeft(); });
    Utility::addClickEventForChild(_imgPkg, "btnRight", [this] { onBtnRight(); });
}

void PkgLayer::registerEventListener(const core::Args&) {
    GameEvents::addEvent(GameEvents::OpenDiscountPkgLayer.id, this, [](Node* target, EventCustom* event) {
        auto* layer = static_cast<PkgLayer*>(target);
        const core::Json& pkgId = core::member(event->getUserData().json(), "pkgId");
        // A missing or non-numeric id is dropped here, so that it is not turned into some number
        // and looked up as a pack.
        if (!pkgId.is_number()) {
            GC_WARN("PkgLayer: a pack request without a pack id dropped");
            return;
        }
        layer->onOpenDiscountPkg(core::jsonInt(pkgId));
    });
}

void PkgLayer::show() {
    if (!isValidPkg(_curPkgId)) return;
    updateArrows();
    LayerBase::show();
}

void PkgLayer::onBtnClose() {
    if (_closeAction)
        _closeAction();
    else
        hide();
}

void PkgLayer::buy(int64_t pkgId) {
    if (_buy) _buy(pkgId);
}

void PkgLayer::updatePkgState() {
    ++_stateUpdates;
    auto* me = runtime::theMyself;
    // Until the quests are there, the old list, page and pack stay as they are and no button event
    // is posted.
    if (!me || !me->hasQuests()) return;
    _pkgs.clear();
    const int64_t now = runtime::thePlazaSession->GetServerTime();
    for (const auto& [id, quest] : me->GetQuests()) {
        if (!quest) continue;
        const runtime::TimeRange* range = quest->GetTimeRange();
        // A quest with no time range, or an invalid one, counts as not limited in time; a valid
        // range has to contain the server's time.
        if (range && range->IsValid() && !range->IsInRange(now)) continue;
        const auto category = quest->GetCategoryId().number();
        if (static_cast<int64_t>(category.value_or(0)) !=
            NeritServiceString::QuestCategoryDefine::QUEST_CATEGORY_DISPKG)
            continue;
        if (quest->IsRewarded()) continue;
        if (auto pkg = pkgOfQuest(quest->GetId())) _pkgs.push_back(*pkg);
    }
    // The arrows take front and back as the ends of the list, and the page number is a position in
    // it, so the order has to be settled before either is used.
    std::sort(_pkgs.begin(), _pkgs.end());
    if (!_pkgs.empty()) {
        // A rebuild goes back to the first pack, whichever page was open. It changes the content
        // but does not show the layer; an empty list hides it.
        _curPage = 1;
        _curPkgId = _pkgs.front();
        loadCurPkgPicture();
        updateArrows();
    } else {
        hide();
    }
    GameEvents::triggerEventUpdatePkgBtn(!_pkgs.empty());
}

void PkgLayer::onBtnLeft() {
    // Pages count from 1 and the list from 0: from page 2 the step leads to page 1, which is
    // _pkgs[0].
    if (_curPage <= 1) return;
    --_curPage;
    _curPkgId = _pkgs[static_cast<size_t>(_curPage - 1)];
    loadCurPkgPicture();
    updateArrows();
}

void PkgLayer::onBtnRight() {
    // Also stops on an empty list, as 1 >= 0, so the index below stays in range. With three packs,
    // page 2 moves on to page 3, _pkgs[2], and page 3 stays.
    if (_curPage >= static_cast<int>(_pkgs.size())) return;
    ++_curPage;
    _curPkgId = _pkgs[static_cast<size_t>(_curPage - 1)];
    loadCurPkgPicture();
    updateArrows();
}

void PkgLayer::onOpenDiscountPkg(int64_t pkgId) {
    if (!isValidPkg(pkgId) || _pkgs.empty()) return;
    _curPkgId = pkgId;
    loadCurPkgPicture();
    // A pack no longer available keeps the page it had; it is still shown
    // and can still be bought (the purchase-count check decides on phones).
    auto at = std::find(_pkgs.begin(), _pkgs.end(), pkgId);
    // In the list 324, 326, 327, a request for 326 is found at offset 1 and becomes page 2.
    if (at != _pkgs.end()) _curPage = static_cast<int>(at - _pkgs.begin()) + 1;
    show();
}

void PkgLayer::loadCurPkgPicture() {
    if (_imgPkg) _imgPkg->loadTexture(pictureOf(_curPkgId));
    const PkgConfig::Pkg* row = PkgConfig::getPkg(_curPkgId);
    if (_textName) _textName->setString(row ? row->name : std::string());
    if (_textItems) _textItems->setString(contentsOf(_curPkgId));
    if (_textPrice) _textPrice->setString(priceOf(_curPkgId));
}

// Goes by the pack shown, not the page: a single available pack hides both arrows, while a pack
// outside the list, such as 325 among 324 and 326, shows both. The empty test comes first because
// front and back must not be called on an empty list.
void PkgLayer::updateArrows() {
    if (_btnLeft) _btnLeft->setVisible(_pkgs.empty() || _curPkgId != _pkgs.front());
    if (_btnRight) _btnRight->setVisible(_pkgs.empty() || _curPkgId != _pkgs.back());
}

}  // namespace marlinor
