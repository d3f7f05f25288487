/*
 * Flattens a running action's nested objects into one pooled record and steps that record while no
 * part begins or ends. build() walks from the top action down to its running leaf and copies the
 * numbers in the order stepAs() reads them. release() writes back what stepping changed and then
 * unlinks, while detach() unlinks without saving. Each object on the path points at the record
 * through _chain, which must be cleared in all of them before the record returns to the pool.
 */
#include "engine/actions/ActionChain.h"

#include <algorithm>
#include <array>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionTransform.h"
#include "engine/actions/ActionValues.h"
#include "engine/actions/Speed.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
constexpr size_t kBlock = 256;
}  // namespace

// ---- Action's side ----

Action::~Action() {
    // Only reached with a record when an action goes without being stopped
    // (its node freed with it): its numbers have nowhere left to go.
    if (_chain) _chain->detach();
}

void Action::releaseChain() const { _chain->release(); }

// ---- the pool ----

ActionChain::Pool::~Pool() {
    // _top marks a record in use, as detach() clears it. release() writes into the actions, so
    // linked ones must still be alive here.
    for (auto& block : _blocks)
        for (size_t i = 0; i < kBlock; ++i)
            if (block[i]._top) block[i].release();
}

ActionChain* ActionChain::Pool::take() {
    if (!_free) {
        _blocks.push_back(std::make_unique<ActionChain[]>(kBlock));
        ActionChain* block = _blocks.back().get();
        // Linked from the back, so that records are handed out from block[0] upwards.
        for (size_t i = kBlock; i-- > 0;) {
            block[i]._pool = this;
            block[i]._nextFree = _free;
            _free = &block[i];
        }
    }
    ActionChain* r = _free;
    _free = r->_nextFree;
    r->_nextFree = nullptr;
    return r;
}

void ActionChain::Pool::give(ActionChain* r) {
    r->_nextFree = _free;
    _free = r;
}

// ---- building ----

ActionChain* ActionChain::build(Action* top, Node* node, Pool& pool) {
    using Kind = Action::StepKind;
    // Filled from the top down, so the last object is the leaf that release() writes to. Nothing
    // is linked until the whole shape is accepted, so an early return leaves the actions as they
    // were.
    Action* objects[kMaxObjects];
    int count = 0;
    auto take = [&](Action* a) {
        // An object has one _chain, so it can be part of one record at a time, and it must already
        // be running on this node.
        if (!a || a->_chain || a->_target != node || count == kMaxObjects) return false;
        objects[count++] = a;
        return true;
    };
    double numbers[kNumbers];
    int used = 0;

    // Step-driven wrappers: speed factors, at most one repeat forever.
    Action* a = top;
    if (!take(a)) return nullptr;
    Kind kind = a->stepKind();
    int speeds = 0;
    while (kind == Kind::Speed) {
        auto* s = static_cast<Speed*>(a);
        if (speeds == kMaxSpeeds || !take(s->_inner.get())) return nullptr;
        numbers[used++] = s->_speed;
        ++speeds;
        a = s->_inner.get();
        kind = a->stepKind();
    }
    if (kind == Kind::Forever) {
        auto* f = static_cast<RepeatForever*>(a);
        if (!take(f->_inner.get())) return nullptr;
        a = f->_inner.get();
        kind = a->stepKind();
    }
    // What is left is an interval, as the cast below needs. A Speed under a RepeatForever, or one
    // repeat directly inside another, is refused as well.
    if (kind == Kind::Other || kind == Kind::Speed || kind == Kind::Forever) return nullptr;
    auto* stepped = static_cast<ActionInterval*>(a);

    // Update-driven levels: each sequence's running part.
    int parts = 0;
    while (kind == Kind::Sequence) {
        auto* seq = static_cast<Sequence*>(a);
        const size_t i = seq->_current;
        // A part that has not started has no start values to copy yet; the objects must start it
        // first.
        if (parts == kMaxParts || !seq->_currentStarted || i >= seq->_actions.size()) return nullptr;
        numbers[used++] = seq->_duration;
        // The first part begins at 0, later ones where the part before ends: with _ends {1, 3, 4}
        // and part 1 running, the three numbers are 4, 1, 3.
        numbers[used++] = i ? seq->_ends[i - 1] : 0;
        numbers[used++] = seq->_ends[i];
        ++parts;
        a = seq->_actions[i].get();
        if (!take(a)) return nullptr;
        kind = a->stepKind();
    }

    Leaf leaf;
    switch (kind) {
    case Kind::Delay: leaf = kDelay; break;
    case Kind::MoveBy: {
        auto* m = static_cast<MoveBy*>(a);
        leaf = kMoveBy;
        for (double v : {m->_start.x, m->_start.y, m->_previous.x, m->_previous.y, m->_delta.x, m->_delta.y}) numbers[used++] = v;
        break;
    }
    case Kind::MoveTo: {
        auto* m = static_cast<MoveTo*>(a);
        leaf = kMoveTo;
        for (double v : {m->_start.x, m->_start.y, m->_delta.x, m->_delta.y, m->_end.x, m->_end.y}) numbers[used++] = v;
        break;
    }
    case Kind::RotateBy: {
        auto* r = static_cast<RotateBy*>(a);
        leaf = kRotateBy;
        for (double v : {r->_startX, r->_startY, r->_angle}) numbers[used++] = v;
        break;
    }
    case Kind::Fade: {
        auto* f = static_cast<FadeTo*>(a);
        leaf = kFade;
        numbers[used++] = f->_start;
        numbers[used++] = f->_end;
        break;
    }
    case Kind::Scale: {
        auto* s = static_cast<ScaleTo*>(a);
        leaf = kScale;
        for (double v : {s->_startX, s->_startY, s->_endX, s->_endY}) numbers[used++] = v;
        break;
    }
    default: return nullptr;
    }

    ActionChain* r = pool.take();
    r->_step = stepFor(speeds, parts, leaf);
    r->_top = top;
    r->_node = node;
    r->_speeds = static_cast<uint8_t>(speeds);
    r->_parts = static_cast<uint8_t>(parts);
    r->_leaf = leaf;
    r->_count = static_cast<uint8_t>(count);
    r->_elapsed = stepped->_elapsed;
    r->_duration = stepped->_duration;
    std::copy(numbers, numbers + used, r->_numbers);
    std::copy(objects, objects + count, r->_objects);
    r->_stepped = stepped;
    for (int i = 0; i < count; ++i) objects[i]->_chain = r;
    return r;
}

// ---- a frame ----

template <int Speeds, int Parts, ActionChain::Leaf L>
bool ActionChain::stepAs(ActionChain& c, double dt) {
    // What Speed::step, RepeatForever::step, ActionInterval::step and
    // Sequence::update compute, in their order, stopping before any of them
    // would finish something.
    double* n = c._numbers;
    // Leaves n at the first sequence's numbers, or at the leaf's if there is no sequence.
    for (int i = 0; i < Speeds; ++i) dt = dt * *n++;
    const double elapsed = c._elapsed + std::max(0.0, dt);
    if (elapsed + kActionTimeEpsilon >= c._duration) return false;
    double t = elapsed / c._duration;
    for (int i = 0; i < Parts; ++i, n += 3) {
        if (t >= 1) return false;
        const double now = std::clamp(t, 0.0, 1.0) * n[0];
        if (now + kActionTimeEpsilon >= n[2]) return false;
        // Turns the sequence's time into its part's progress: with duration 4 and a part from 1 to
        // 3, t = 0.375 gives now = 1.5 and so t = 0.25 for the next level.
        t = (now - n[1]) / (n[2] - n[1]);
    }
    c._elapsed = elapsed;
    // Every number is read and written back before the node is told: a
    // setter a node overrides may end this record.
    Node* node = c._node;
    if constexpr (L == kMoveBy) {
        Vec2 start{n[0], n[1]};
        const Vec2 p = action_values::movedBy(node->getPosition(), start, {n[2], n[3]}, {n[4], n[5]}, t);
        n[0] = start.x;
        n[1] = start.y;
        // The position set now is the previous one that the next frame compares with.
        n[2] = p.x;
        n[3] = p.y;
        node->setPosition(p);
    } else if constexpr (L == kMoveTo) {
        node->setPosition(action_values::movedTo({n[0], n[1]}, {n[2], n[3]}, {n[4], n[5]}, t));
    } else if constexpr (L == kRotateBy) {
        // Both are worked out before the first setter, which may end the record and free its
        // numbers for another action.
        const double x = action_values::turnedBy(n[0], n[2], t), y = action_values::turnedBy(n[1], n[2], t);
        node->setRotationSkewX(x);
        node->setRotationSkewY(y);
    } else if constexpr (L == kFade) {
        node->setOpacity(action_values::channel(static_cast<uint8_t>(n[0]), static_cast<uint8_t>(n[1]), t));
    } else if constexpr (L == kScale) {
        const double x = action_values::scaledTo(n[0], n[2], t), y = action_values::scaledTo(n[1], n[3], t);
        node->setScaleX(x);
        node->setScaleY(y);
    } else {
        (void)node;
        (void)t;
    }
    return true;
}

template <int Speeds, int Parts, size_t... L>
constexpr auto ActionChain::stepsFor(std::index_sequence<L...>) {
    return std::array<StepFn, kLeaves>{&stepAs<Speeds, Parts, static_cast<Leaf>(L)>...};
}

ActionChain::StepFn ActionChain::stepFor(int speeds, int parts, Leaf leaf) {
    static_assert(kMaxSpeeds == 2 && kMaxParts == 2, "one row of step functions per count");
    constexpr auto leaves = std::make_index_sequence<kLeaves>();
    // RepeatForever has no dimension here, since it passes time through unchanged until a round
    // ends. A Speed over a Sequence whose running part is a MoveBy picks steps[1][1][kMoveBy].
    static constexpr std::array<StepFn, kLeaves> steps[kMaxSpeeds + 1][kMaxParts + 1] = {
        {stepsFor<0, 0>(leaves), stepsFor<0, 1>(leaves), stepsFor<0, 2>(leaves)},
        {stepsFor<1, 0>(leaves), stepsFor<1, 1>(leaves), stepsFor<1, 2>(leaves)},
        {stepsFor<2, 0>(leaves), stepsFor<2, 1>(leaves), stepsFor<2, 2>(leaves)},
    };
    return steps[speeds][parts][leaf];
}

// ---- handing back ----

void ActionChain::release() {
    // Written to the field directly: _chain is still set, so a method that calls settle() would
    // come back here.
    _stepped->_elapsed = _elapsed;
    // MoveBy is the one leaf whose numbers change while stepping. With one speed and one sequence
    // they begin at 1 + 3 = 4.
    if (_leaf == kMoveBy) {
        const double* n = _numbers + _speeds + 3 * _parts;
        auto* m = static_cast<engine::MoveBy*>(_objects[_count - 1]);
        m->_start = {n[0], n[1]};
        m->_previous = {n[2], n[3]};
    }
    detach();
}

void ActionChain::detach() {
    // Cleared before give(), after which the record may serve another action.
    for (int i = 0; i < _count; ++i) _objects[i]->_chain = nullptr;
    _top = nullptr;
    _pool->give(this);
}

}  // namespace engine
