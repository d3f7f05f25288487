/*
 * Shows a calendar day through two alternative faces, of which setRewardInfo makes exactly one
 * visible. Reward and selection arrive in separate calls, and both end in showSelection(), so
 * their order does not matter.
 */
#include "marlinor/Hall/SignIn/NodeSignInDayItem.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/SignIn/NodeSignInItem.h"

namespace marlinor {

NodeSignInDayItem::Face NodeSignInDayItem::faceOf(engine::Node* bg) {
    return {bg, Utility::seekChildByName<engine::ui::ImageView>(bg, "imgItem"),
            Utility::seekChildByName<engine::ui::TextAtlas>(bg, "numItemAmount"), Utility::seekChildByName(bg, "chineseY")};
}

NodeSignInDayItem::NodeSignInDayItem(engine::Node* node)
    : _node(node),
      _granted(faceOf(Utility::seekChildByName(node, "imgBgSelected"))),
      _pending(faceOf(Utility::seekChildByName(node, "imgBgUnSelected"))),
      _aniSelected(Utility::seekChildByName(node, "aniSelected")) {
    _aniSelected->setVisible(false);
}

void NodeSignInDayItem::setRewardInfo(const core::Json& row) {
    const SignInCellLook look = signInCellLook(row);
    // Both faces get the same content, so switching between them needs visibility changes alone.
    for (const Face* face : {&_granted, &_pending}) {
        face->imgItem->loadTexture(look.image);
        face->numItemAmount->setString(look.amount);
        face->chineseY->setVisible(look.unitVisible);
    }
    _granted.bg->setVisible(look.granted);
    _pending.bg->setVisible(!look.granted);
    // The pending state may just have changed: a selected day that is now granted must lose its
    // animation.
    showSelection();
}

void NodeSignInDayItem::setSelected(bool selected) {
    _selected = selected;
    showSelection();
}

// The pending background's visibility doubles as the record of whether the day is still open.
void NodeSignInDayItem::showSelection() { _aniSelected->setVisible(_selected && _pending.bg->isVisible()); }

}  // namespace marlinor
