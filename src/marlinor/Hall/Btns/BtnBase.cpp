/*
 * Builds the common part of a lobby button: its layout, tap handling, red dot and optional number.
 * make() looks a kind up in the registry, and create<T>() constructs the button and then runs
 * build(), which hands over to the subclass through initUI and onBtnClick.
 */
#include "marlinor/Hall/Btns/BtnBase.h"

#include "core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Btns/LobbyButtons.h"

namespace marlinor {

using namespace engine;

// The family fills the registry when it is first asked for.
BtnBase::Kinds& BtnBase::kinds() {
    // The entries go into a local registry first, because calling kinds() while its static is
    // still being initialised would re-enter that initialisation.
    static Kinds registry = [] {
        Kinds family;
        registerLobbyButtons(family);
        return family;
    }();
    return registry;
}

core::RefPtr<BtnBase> BtnBase::make(std::string_view btnType) {
    auto button = kinds().create(btnType);
    if (!button) GC_LOG("lobby: no function button of kind {}", btnType);
    return button;
}

BtnBase::BtnBase(std::string kind, std::string layout) : _kind(std::move(kind)), _layout(std::move(layout)) {
    setName(_kind);
    // Turned round in place: list 1 turns its buttons by half a circle.
    setAnchorPoint(Vec2(0.5, 0.5));
}

// Kept out of the constructor because initUI is virtual and would not reach the subclass from
// there. It is called last, when _root, _btn and _imgRedDot are already set.
void BtnBase::build() {
    _root = layout::LayoutLoader::createNode(kLayoutFolder + _layout);
    addChild(_root.get());
    _btn = Utility::seekChildByName<ui::Button>(_root.get(), "btn");
    _btn->addClickEventListener([this](core::Ref*) {
        GameSoundMgr::playEffect(Utility::kClickSound);
        onBtnClick();
    });
    _btn->setScale9Enabled(false);
    setContentSize(_btn->getContentSize());
    _imgRedDot = Utility::seekOptionalChildByName(_root.get(), "imgRedDot");
    initUI();
}

bool BtnBase::isTipVisible() const { return _imgRedDot && _imgRedDot->isVisible(); }

void BtnBase::setTipVisible(bool visible) {
    if (_imgRedDot) _imgRedDot->setVisible(visible);
}

// The dot follows n even when there is no number widget; 0 or less hides it.
void BtnBase::setTipNumber(int64_t n) {
    if (_numTip) Utility::setLabelText(_numTip, std::to_string(n));
    setTipVisible(n > 0);
}

}  // namespace marlinor
