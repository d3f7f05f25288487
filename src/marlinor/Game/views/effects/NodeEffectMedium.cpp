/*
 * Shows a win amount on a reusable badge with one of two looping animations, chosen by whether the
 * caller passes a picture name. A single delayed action hides it again; the view id given at
 * creation changes nothing.
 */
#include "marlinor/Game/views/effects/NodeEffectMedium.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/ui/ImageView.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

core::RefPtr<NodeEffectMedium> NodeEffectMedium::create(int viewId) { return core::make<NodeEffectMedium>(viewId); }

NodeEffectMedium::NodeEffectMedium(int) {
    auto [root, timeline] = Utility::createNodeAndAni(kLayout);
    _root = root;
    _timeline = timeline;
    addChild(_root);
    setVisible(false);
}

void NodeEffectMedium::showWithType(int64_t amount, const std::optional<std::string>& picture) {
    // Drops the hide action of an earlier win, which would cut the new one's 3 s short.
    stopAllActions();
    setVisible(true);
    if (auto* num = Utility::seekChildByName(_root.get(), "numWealth"))
        Utility::setLabelText(num, std::to_string(amount));
    // A picture named x is read from x.png in the icon folder; without a picture, imgRole is not
    // touched and keeps what it had.
    if (picture) {
        if (auto* img = Utility::seekChildByName<engine::ui::ImageView>(_root.get(), "imgRole"))
            img->loadTexture(std::string(kIconFolder) + *picture + ".png");
        if (_timeline) _timeline->play("roleEffect", true);
    } else if (_timeline) {
        _timeline->play("wealthEffect", true);
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kShowTime), engine::Hide::create()));
    GameSoundMgr::playEffect(kSound);
}

}  // namespace marlinor
