/*
 * Throws one node per item unit, which grows, hops down and flies to the end point. dropItems()
 * flattens the counts into a list of units and queues a delayed throw for each; onItemArrived()
 * counts the landings and the last one calls finish(), which runs the end hook and removes the
 * group. The end point is read as each node appears, so set it before calling dropItems().
 */
#include "marlinor/Game/views/effects/DropItems.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/scene/Sprite.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

core::RefPtr<DropItems> DropItems::create() { return core::make<DropItems>(); }

void DropItems::dropItems(const std::map<int64_t, int64_t>& items) {
    std::vector<int64_t> units;  // one item id per thrown node, by id ascending
    // Counts of 2 for id 5 and 1 for id 9 give 5, 5, 9. A count over the cap is cut to it, and
    // zero or a negative count adds nothing.
    for (const auto& [id, count] : items)
        for (int64_t u = 0; u < std::min(count, kMaxPerItem); ++u) units.push_back(id);
    _goalAmount = static_cast<int64_t>(units.size());
    _achivedAmount = 0;
    if (units.empty()) {
        // Finishing through an action puts off the hook and the removal until dropItems() has
        // returned, so the caller can still use the group.
        runAction(engine::CallFunc::create([this] { finish(); }));
        return;
    }
    const double n = static_cast<double>(units.size());
    for (size_t i = 1; i <= units.size(); ++i) {
        const int64_t id = units[i - 1];
        // Centres the row for a 1-based i: three units stand at -1, 0 and 1 times the spread, two
        // at -0.5 and 0.5.
        const engine::Vec2 start{kSpread * (static_cast<double>(i) - n / 2 - 0.5), kRaise};
        runAction(engine::Sequence::create(
            engine::DelayTime::create(kStagger * static_cast<double>(i)), engine::CallFunc::create([this, id, start] {
                auto [node, timeline] = Utility::createNodeAndAni(kItemLayout);
                if (timeline) timeline->gotoFrameAndPlay(0, true);
                // The picture is found by id alone: id 12 needs a sprite frame named "12.png".
                if (auto* item = Utility::seekChildByName<engine::Sprite>(node.get(), "item"))
                    item->setSpriteFrame(std::to_string(id) + ".png");
                node->setName("dropItem");
                node->setPosition(start);
                node->setScale(0);
                addChild(node);
                // The jump ends lower than it began, by its own height, so the flight's length is
                // measured from that point; from the start point the speed would be off.
                const engine::Vec2 landed{start.x, start.y - kJumpHeight};
                const double distance = std::hypot(_endPos.x - landed.x, _endPos.y - landed.y);
                engine::Node* raw = node.get();
                // Runs beside the sequence below, so the node grows from scale 0 while it is
                // already jumping.
                node->runAction(engine::ScaleTo::create(kGrowTime, 1));
                node->runAction(
                    engine::Sequence::create(engine::JumpBy::create(kJumpTime, {0, -kJumpHeight}, kJumpHeight, 2),
                                             engine::MoveTo::create(distance / kSpeed, _endPos),
                                             engine::CallFunc::create([this, raw] { onItemArrived(raw); })));
            })));
    }
}

void DropItems::onItemArrived(engine::Node* item) {
    // finish() may release the group, so this reference keeps it alive until the method returns.
    core::RefPtr<DropItems> keep(this);
    item->removeFromParent();
    if (++_achivedAmount >= _goalAmount) finish();
}

void DropItems::finish() {
    // Needed here as well, because the empty case calls finish() straight from an action and the
    // hook itself may remove the group.
    core::RefPtr<DropItems> keep(this);
    if (_funcMoveEnd) {
        // Taking the hook out first makes it run once, even if it leads back into finish().
        auto fn = std::move(_funcMoveEnd);
        _funcMoveEnd = nullptr;
        fn();
    }
    removeFromParent();
}

}  // namespace marlinor
