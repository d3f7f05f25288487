/*
 * Moves a node's opacity or colour from the value it has at the start to an end value.
 * startWithTarget() reads the start from the node and update() blends from there, so a later
 * start, as in a repeat, begins from the look the node has by then.
 */
#include "engine/actions/ActionLook.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/actions/ActionValues.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
using action_values::channel;
// The sum is an int, so it can leave the byte range before the clamp: 200 + 100 gives 255, and 30
// - 50 gives 0.
uint8_t shifted(uint8_t from, int by) { return static_cast<uint8_t>(std::clamp(from + by, 0, 255)); }
}  // namespace

core::RefPtr<FadeTo> FadeTo::create(double duration, uint8_t opacity) { return core::make<FadeTo>(duration, opacity); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getOpacity();
}

Action::StepKind FadeTo::stepKind() const {
    // FadeIn and FadeOut differ only in their end.
    const auto& type = typeid(*this);
    return type == typeid(FadeTo) || type == typeid(FadeIn) || type == typeid(FadeOut) ? StepKind::Fade : StepKind::Other;
}

void FadeTo::update(double t) {
    if (_target) _target->setOpacity(channel(_start, _end, t));
}

core::RefPtr<TintTo> TintTo::create(double duration, uint8_t r, uint8_t g, uint8_t b) {
    return core::make<TintTo>(duration, Color3B{r, g, b});
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getColor();
}

void TintTo::update(double t) {
    if (!_target) return;
    _target->setColor({channel(_start.r, _end.r, t), channel(_start.g, _end.g, t), channel(_start.b, _end.b, t)});
}

core::RefPtr<TintBy> TintBy::create(double duration, int dr, int dg, int db) {
    return core::make<TintBy>(duration, dr, dg, db);
}

void TintBy::startWithTarget(Node* target) {
    TintTo::startWithTarget(target);
    // Needs the _start that the base call has just read. The end is worked out anew at each start,
    // so tints add up: red 100 with _dr 30 ends at 130, and a second round at 160.
    _end = {shifted(_start.r, _dr), shifted(_start.g, _dg), shifted(_start.b, _db)};
}

}  // namespace engine
