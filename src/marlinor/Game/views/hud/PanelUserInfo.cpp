/*
 * Fills a card from a user and opens or shuts it with paired animations. The scale runs on the
 * loaded layout and the fade on the panel itself, so show() and hide() each stop the actions of
 * both nodes before they start new ones. Filling the card does not open it; resetWithUser() and
 * show() are separate steps.
 */
#include "marlinor/Game/views/hud/PanelUserInfo.h"

#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionTransform.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Widget.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/models/GameClient.h"
#include "marlinor/Game/models/GameCore.h"
#include "runtime/game/GameUser.h"

namespace marlinor {

core::RefPtr<PanelUserInfo> PanelUserInfo::create(int viewId) { return core::make<PanelUserInfo>(viewId); }

PanelUserInfo::PanelUserInfo(int) {
    _root = engine::layout::LayoutLoader::createNode(kLayout);
    addChild(_root);
    // A plain pointer to the same node that _root keeps alive.
    _content = _root.get();
    // Lets the fade that runs on this node reach the layout below it.
    setCascadeOpacityEnabled(true);
    if (auto* panel = Utility::seekChildByName<engine::ui::Widget>(_root.get(), "panel"))
        panel->addClickEventListener([this](core::Ref*) { hide(); });
    // The hide step runs once at creation, so the card starts shut.
    _content->setScale(0);
    setVisible(false);
    setOpacity(0);
}

// A null user leaves the card as it is. The hero texts change only while a game client exists,
// since the seat's current skin comes from there; otherwise the earlier ones stay.
void PanelUserInfo::resetWithUser(runtime::GameUser* user) {
    if (!user) return;
    if (auto* name = Utility::seekChildByName(_root.get(), "textName"))
        Utility::setLabelText(name, user->GetNickName());
    setWealth(user->GetWealth());
    GameClient* client = GameCore::getInstance() ? GameCore::getInstance()->getGameClient() : nullptr;
    if (client) setSkinId(client->getCurCannonSkin(user->GetChairId()));
}

// A skin without texts returns before any label is touched, so name and skill never mix two skins.
void PanelUserInfo::setSkinId(int64_t skinId) {
    const auto* text = CannonSkinConfig::getSkinText(skinId);
    if (!text) return;
    if (auto* n = Utility::seekChildByName(_root.get(), "textHero")) Utility::setLabelText(n, text->SkinName);
    if (auto* n = Utility::seekChildByName(_root.get(), "textSkillName")) Utility::setLabelText(n, text->SkillName);
    if (auto* n = Utility::seekChildByName(_root.get(), "textSkill")) Utility::setLabelText(n, text->SkillText);
}

void PanelUserInfo::setWealth(int64_t amount) {
    _wealth = amount;
    if (auto* n = Utility::seekChildByName(_root.get(), "numWealth")) Utility::setLabelText(n, std::to_string(amount));
}

void PanelUserInfo::show() {
    GameSoundMgr::playEffect(kOpenSound);
    // Stopping the actions also cancels the callback at the end of a running hide(), which would
    // otherwise make the reopened card invisible.
    _content->stopAllActions();
    stopAllActions();
    _content->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kTime, 1)));
    setVisible(true);
    runAction(engine::FadeTo::create(kTime, kShownOpacity));
}

void PanelUserInfo::hide() {
    GameSoundMgr::playEffect(kCloseSound);
    _content->stopAllActions();
    stopAllActions();
    // The card turns invisible only after the shrink has finished. The fade below takes the same
    // kTime, so both end together.
    _content->runAction(engine::Sequence::create(engine::EaseBackIn::create(engine::ScaleTo::create(kTime, 0)),
                                                 engine::CallFunc::create([this] { setVisible(false); })));
    runAction(engine::FadeTo::create(kTime, 0));
}

}  // namespace marlinor
