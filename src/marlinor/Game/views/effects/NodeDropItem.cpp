/*
 * Fills a ready layout with an item's picture and count, loops its animation and lets one delayed
 * action park and hide it. The node is built hidden and reused for each item, and the seat passed
 * in has no effect on it.
 */
#include "marlinor/Game/views/effects/NodeDropItem.h"

#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

core::RefPtr<NodeDropItem> NodeDropItem::create(int seat) { return core::make<NodeDropItem>(seat); }

NodeDropItem::NodeDropItem(int) {
    auto [root, timeline] = Utility::createNodeAndAni(kLayout);
    _root = root;
    _timeline = timeline;
    addChild(_root);
    setVisible(false);
}

void NodeDropItem::showDropItem(int64_t count, int64_t itemId) {
    // The previous hide action has to go first: with a second item at 2 s, it would otherwise hide
    // that item after only 1 s.
    stopAllActions();
    setVisible(true);
    const std::string frame = std::to_string(itemId) + ".png";
    engine::Node* img = Utility::seekChildByName(_root.get(), "imgItem");
    // The layout may hold either widget type; both look the picture up as a sprite frame, so item
    // 12 needs a loaded frame named 12.png.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(img)) {
        sprite->setSpriteFrame(frame);
    } else if (auto* image = dynamic_cast<engine::ui::ImageView*>(img)) {
        image->loadTexture(frame, engine::ui::TextureResType::PLIST);
        image->ignoreContentAdaptWithSize(true);
    }
    if (auto* num = Utility::seekChildByName(_root.get(), "numWealth"))
        Utility::setLabelText(num, "." + std::to_string(count));
    if (_timeline) _timeline->play("ItemEffect", true);
    GameSoundMgr::playEffect(kSound);
    runAction(engine::Sequence::create(engine::DelayTime::create(kShowTime), engine::CallFunc::create([this] {
                                           if (_timeline) _timeline->gotoFrameAndPause(kRestFrame);
                                           setVisible(false);
                                       })));
}

}  // namespace marlinor
