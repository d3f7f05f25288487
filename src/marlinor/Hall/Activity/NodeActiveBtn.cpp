/*
 * Loads the tab's layout, keeps plain pointers to the button, dot and badge inside it, and shows
 * or hides the last two as ActivityConfig reports. The handler is added on entering and removed on
 * leaving, under the same owner pointer.
 */
#include "marlinor/Hall/Activity/NodeActiveBtn.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Config/ActivityConfig.h"

namespace marlinor {

core::RefPtr<NodeActiveBtn> NodeActiveBtn::create(int64_t activityId) {
    auto node = core::make<NodeActiveBtn>();
    node->init(activityId);
    return node;
}

void NodeActiveBtn::init(int64_t activityId) {
    _activityId = activityId;
    setName("NodeActiveBtn_" + std::to_string(activityId));
    auto root = engine::layout::LayoutLoader::createNode(kLayout);
    _btn = Utility::seekChildByName<engine::ui::Button>(root.get(), "btnDefault");
    _btn->setSwallowTouches(false);
    _redDot = Utility::seekChildByName(root.get(), "imgRedDot");
    _tip = Utility::seekChildByName(root.get(), "red_tip");
    // Both marks start hidden; only onStatus shows them.
    _redDot->setVisible(false);
    _tip->setVisible(false);
    setContentSize(_btn->getContentSize());
    addChild(root);
}

void NodeActiveBtn::onEnter() {
    engine::ui::Widget::onEnter();
    // Held weakly, so the stored handler does not keep the tab alive and a late report finds
    // nothing to call.
    core::WeakRef<NodeActiveBtn> self(this);
    ActivityConfig::getInstance()->addEventHandler(this, _activityId, [self](int64_t kind, int64_t count) {
        if (auto node = self.lock()) node->onStatus(kind, count);
    });
}

void NodeActiveBtn::onExit() {
    ActivityConfig::getInstance()->removeEventHandler(this);
    engine::ui::Widget::onExit();
}

void NodeActiveBtn::onStatus(int64_t kind, int64_t count) {
    if (kind == 0) {
        _redDot->setVisible(count > 0);
        return;
    }
    _tip->setVisible(count > 0);
    // At zero the old number stays in the hidden badge.
    if (count > 0) Utility::seekChildByName<engine::ui::Text>(_tip, "numCount")->setString(std::to_string(count));
}

}  // namespace marlinor
