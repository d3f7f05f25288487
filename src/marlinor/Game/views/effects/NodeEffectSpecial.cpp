/*
 * Puts an amount and a named picture on a reusable badge, plays its animation once and lets a
 * timed sequence shrink and hide it. The view id has no influence on the node.
 */
#include "marlinor/Game/views/effects/NodeEffectSpecial.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/ui/ImageView.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

core::RefPtr<NodeEffectSpecial> NodeEffectSpecial::create(int viewId) { return core::make<NodeEffectSpecial>(viewId); }

NodeEffectSpecial::NodeEffectSpecial(int) {
    auto [root, timeline] = Utility::createNodeAndAni(kLayout);
    _root = root;
    _timeline = timeline;
    addChild(_root);
    setVisible(false);
}

void NodeEffectSpecial::showWithType(int64_t amount, const std::string& picture) {
    // Ends a sequence still running from an earlier win; the scale is then restored because that
    // sequence takes it down to 0.
    stopAllActions();
    setScale(1);
    setVisible(true);
    if (auto* num = Utility::seekChildByName(_root.get(), "numWealth"))
        Utility::setLabelText(num, std::to_string(amount));
    if (auto* img = Utility::seekChildByName<engine::ui::ImageView>(_root.get(), "imgMonster")) {
        img->loadTexture(std::string(kPictureFolder) + picture + ".png");
        // Lets the widget take each picture's own size, as the pictures may differ.
        img->ignoreContentAdaptWithSize(true);
    }
    if (_timeline) _timeline->play("ani", false);
    runAction(engine::Sequence::create(engine::DelayTime::create(kShowTime), engine::ScaleTo::create(kShrinkTime, 0),
                                       engine::Hide::create()));
    GameSoundMgr::playEffect(kSound);
}

}  // namespace marlinor
