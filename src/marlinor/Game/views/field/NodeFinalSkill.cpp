/*
 * Looks up the skin's row and builds the whole effect in the constructor: the copies, the
 * adjustments tied to the skill's name, the mirroring and a timed removal. For the own view it
 * also schedules update, which spreads the catch boxes over the skill's duration. Each box is a
 * NodeFinalSkillNet child that collects and sends its catch by itself. A skin without a row leaves
 * an empty node that removes itself.
 */
#include "marlinor/Game/views/field/NodeFinalSkill.h"

#include <initializer_list>

#include "core/Log.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/layout/AnimationManager.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/models/GameCore.h"
#include "marlinor/Game/views/field/NodeFinalSkillNet.h"

namespace marlinor {

namespace {

// The descendant reached by 1-based child positions (drawing order), one per
// level; null when the effect file has no such child.
engine::Node* childAt(engine::Node* node, std::initializer_list<size_t> positions) {
    for (size_t p : positions) {
        // A null from one level passes through the rest, so lookups can be nested without checks
        // between them. Position 0 is refused because p - 1 would wrap around to a huge index.
        if (!node || p == 0) return nullptr;
        node = node->getChildAt(p - 1);
    }
    return node;
}

// The positions are siblings under node, unlike childAt, where each one goes a level deeper: {1,
// 3} hides the first and the third child.
void hideChildren(engine::Node* node, std::initializer_list<size_t> positions) {
    for (size_t p : positions)
        if (auto* child = childAt(node, {p})) child->setVisible(false);
}

// Copies and their offsets by the row's skillNum.
std::vector<engine::Vec2> copyOffsets(int skillNum) {
    // The offsets are added to the row's position: with position (100, 0), a skillNum of 2 puts
    // copies at (130, 120) and (130, -120). Any value other than 2 or 3 gives a single copy at the
    // position itself.
    switch (skillNum) {
        case 2: return {{30, 120}, {30, -120}};
        case 3: return {{0, 120}, {120, 0}, {0, -120}};
        default: return {{0, 0}};
    }
}

int ownViewId() {
    GameClient* client = GameCore::getInstance()->getGameClient();
    // With -1 no seat from 0 up counts as the own one, so no catch boxes are made.
    return client ? client->getMyViewId() : -1;
}

}  // namespace

core::RefPtr<NodeFinalSkill> NodeFinalSkill::create(int viewId, int64_t skinId) {
    return create(viewId, skinId, ownViewId());
}

core::RefPtr<NodeFinalSkill> NodeFinalSkill::create(int viewId, int64_t skinId, int myViewId) {
    return core::make<NodeFinalSkill>(viewId, skinId, myViewId);
}

std::string NodeFinalSkill::effectPath(const std::string& skillName) {
    return kEffectFolder + skillName + "/" + skillName + ".ccbi";
}

std::string NodeFinalSkill::extraEffectPath(const std::string& skillName) {
    return kEffectFolder + skillName + "/" + skillName + "_extra.ccbi";
}

NodeFinalSkill::NodeFinalSkill(int viewId, int64_t skinId, int myViewId)
    : _viewId(viewId), _skinId(skinId), _myViewId(myViewId) {
    setName("NodeFinalSkill");
    const auto* row = FinalSkillConfig::getSkill(skinId);
    if (!row) {
        // Every cannon skin has a row; a skin without one shows and sends nothing.
        GC_WARN("NodeFinalSkill: no final skill of skin {}", skinId);
        // The node has no parent yet during construction, so the removal is left to an action that
        // runs once it is in the scene.
        runAction(engine::RemoveSelf::create());
        return;
    }
    _skillDuration = row->skillDuration;
    _rect = row->rect;
    buildEffect(*row);
    // Scaling the whole node mirrors the copies together with their offsets: a copy at x 30
    // appears at -30. Rows with flipLimit set are left unmirrored.
    if ((_viewId == 2 || _viewId == 3) && !row->flipLimit) setScaleX(-1);
    if (_viewId == _myViewId) scheduleUpdate();
    // A skill of 5 s is removed after 9 s.
    runAction(engine::Sequence::create(engine::DelayTime::create(_skillDuration + kLingerSeconds),
                                       engine::RemoveSelf::create()));
}

void NodeFinalSkill::buildEffect(const FinalSkillConfig::Skill& row) {
    const std::string path = effectPath(row.skillName);
    for (const auto& offset : copyOffsets(row.skillNum)) {
        // Overwritten in each round, so after the loop it holds the last copy's node and animation
        // manager.
        _effect = Utility::getccbiNodeAndAniMgr(path);
        engine::Node* copy = _effect.node.get();
        copy->setPosition(row.pos + offset);
        copy->setScale(row.scaleX, row.scaleY);
        if (_effect.animationManager) _effect.animationManager->runAnimationsForSequenceIdTweenDuration(0, 0);
        // Has to happen before the next round replaces _effect: from here on the child list keeps
        // the copy alive, while _copies holds plain pointers.
        addChild(copy);
        _copies.push_back(copy);
        // Comes after the row's position and scale are set, because some skills replace the scale.
        // It runs for each copy, so an extra effect is added once per copy.
        adjustCopy(row.skillName, copy);
    }
}

// Effects added here are children of the skill node, not of a copy: they share its mirroring, but
// not the row's position or scale, and they are not listed in _copies.
engine::Node* NodeFinalSkill::addEffect(const std::string& path, double scale, const engine::Vec2& position) {
    auto effect = Utility::getccbiNodeAndAniMgr(path);
    effect.node->setScale(scale);
    effect.node->setPosition(position);
    if (effect.animationManager) effect.animationManager->runAnimationsForSequenceIdTweenDuration(0, 0);
    addChild(effect.node);
    return effect.node.get();
}

// Each hero's effect file has parts that only some seats or sizes want; the
// positions name children of the shipped effect files. A child a file lacks
// is skipped.
void NodeFinalSkill::adjustCopy(const std::string& name, engine::Node* copy) {
    if (name == "nvwangdefennu") {
        hideChildren(childAt(copy, {2}), {1, 31});
    } else if (name == "daribeizhou") {
        const auto screen = engine::Director::getInstance()->getWinSize();
        addEffect(extraEffectPath(name), 1, {screen.width / 2, screen.height / 2});
    } else if (name == "guanmenfanggou") {
        if (auto* child = childAt(copy, {47})) child->setScale(20);
    } else if (name == "tiantingshenglongba") {
        addEffect(extraEffectPath(name), 0.5, {-250, 150});
    } else if (name == "tulongzhan") {
        engine::Node* extra = addEffect(extraEffectPath(name), 0.5, {0, 0});
        // Goes down to the first child of the extra's first child and hides two of that node's
        // children.
        hideChildren(childAt(extra, {1, 1}), {1, 3});
    } else if (name == "jianyu") {
        // Hides the whole node for 0.5 s, shows it for 3.5 s and hides it again. Only visibility
        // changes; the timed removal runs on beside it.
        setVisible(false);
        runAction(engine::Sequence::create(engine::DelayTime::create(0.5), engine::Show::create(),
                                           engine::DelayTime::create(3.5), engine::Hide::create()));
    } else if (name == "huitianmiedi") {
        // Replaces the scale taken from the row.
        copy->setScale(0.7);
        hideChildren(childAt(copy, {1, 1}), {4});
        engine::Node* second = addEffect(effectPath(name), 1.5, {0, 450});
        engine::Node* inner = childAt(second, {1, 1});
        hideChildren(inner, {1, 2, 3});
        // The fourth child of inner stays visible and loses only its first child.
        hideChildren(childAt(inner, {4}), {1});
    } else if (name == "kuangmozhan") {
        hideChildren(copy, {2});
    } else if (name == "anyingmingbao") {
        hideChildren(copy, {1, 2, 3});
    } else if (name == "tiantingliuxingquan") {
        hideChildren(addEffect(extraEffectPath(name), 1, {0, 0}), {1});
    } else if (name == "heileijiandiyuzhenzhen") {
        hideChildren(childAt(copy, {1, 1}), {8, 9});
    } else if (name == "hufenghuanyu") {
        hideChildren(copy, {5});
    }
}

// Makes at most one box per frame, the first after a full interval. With a 5 s skill the interval
// is 1 s; at frames of 0.3 s the boxes come at 1.2, 2.4, 3.6, 4.8 and 6 s, since the overshoot is
// dropped. The linger time leaves room for such late boxes before the node is removed.
void NodeFinalSkill::update(double dt) {
    _timeCount += dt;
    // Each wait counts from the frame that made the previous box.
    if (_timeCount >= _skillDuration / _attackTimes && _count < _attackTimes) {
        _timeCount = 0;
        ++_count;
        auto box = NodeFinalSkillNet::create(_rect);
        box->setPosition(0, 0);
        addChild(box);
    }
}

}  // namespace marlinor
