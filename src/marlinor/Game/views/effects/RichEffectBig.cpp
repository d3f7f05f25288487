/*
 * Counts a win up in stages on a label driven by update(), while action sequences started together
 * in show() set the stages, the sounds, the particles and the final shrink. The sequences and
 * update() meet in _beginAmount, _endAmount and _hadShowTime: a stage writes them through
 * showStep() and each frame interpolates between them. The level worked out from the amount fixes
 * both the number of stages and the time until the shrink, so the last stage finishes before it.
 */
#include "marlinor/Game/views/effects/RichEffectBig.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

namespace {
// n reaches 18 at most here: the largest int64 amount has level 16, so its last power is 10^(15 +
// 3), which still fits.
int64_t tenPower(int n) {
    int64_t v = 1;
    for (int i = 0; i < n; ++i) v *= 10;
    return v;
}
std::string stepSound(int i) { return "sunvaleSound/ScoreUp0" + std::to_string(i) + ".mp3"; }
}  // namespace

core::RefPtr<RichEffectBig> RichEffectBig::create() { return core::make<RichEffectBig>(); }

RichEffectBig::RichEffectBig() {
    auto [root, timeline] = Utility::createNodeAndAni(kLayout);
    _root = root;
    _timeline = timeline;
    addChild(_root);
    _numWealth = Utility::seekChildByName(_root.get(), "numWealth");
    setVisible(false);
    scheduleUpdate();
}

// 250000 is divided to 25000 and then 2500, giving level 3. Exactly 10000 stays at level 1, and so
// do 0 and negative amounts.
int RichEffectBig::calculateLevel(int64_t amount) {
    int level = 1;
    double value = static_cast<double>(amount);
    while (value > 10000) {
        value /= 10;
        ++level;
    }
    return level;
}

// Stage n begins at 0.9 * (n - 1) s and counts for 0.5 s, so at level 4 the last one is done at
// 3.2 s, ahead of the shrink at 3.6 s.
double RichEffectBig::getAniTime(int level) { return level <= 3 ? 3.0 : 0.9 * level; }

void RichEffectBig::setParticles(bool on) {
    for (const char* name : {"particleGoldExplosion", "particleStar"})
        if (auto* p = Utility::seekChildByName<engine::ParticleSystem>(_root.get(), name)) {
            if (on)
                p->resetSystem();
            else
                p->stopSystem();
        }
}

void RichEffectBig::show(int64_t amount) {
    _endAmount = 0;
    _beginAmount = 0;
    setScale(1);
    _hadShowTime = 0;
    stopAllActions();
    _level = calculateLevel(amount);
    _shrinkTime = getAniTime(_level);
    const double gap = _stepInterval - _showTime;

    engine::Sequence::Actions steps;
    for (int i = 1; i < _level; ++i) {
        const int64_t target = tenPower(i + 3);
        // _endAmount is read when the action runs, not now, so each stage starts where the one
        // before ended. For 250000 the stages run from 0 to 10000, to 100000 and to 250000.
        steps.push_back(engine::CallFunc::create([this, target] { showStep(_endAmount, target); }));
        steps.push_back(engine::DelayTime::create(gap));
        steps.push_back(engine::CallFunc::create([i] { GameSoundMgr::playEffect(stepSound(i)); }));
        steps.push_back(engine::DelayTime::create(_showTime));
    }
    steps.push_back(engine::CallFunc::create([this, amount] { showStep(_endAmount, amount); }));
    steps.push_back(engine::DelayTime::create(gap));
    const int level = _level;
    steps.push_back(engine::CallFunc::create([level] { GameSoundMgr::playEffect(stepSound(level)); }));
    runAction(engine::Sequence::create(std::move(steps)));

    setParticles(false);
    setVisible(true);
    if (_timeline) _timeline->play("Effect", false);
    shrinkAni();
    runAction(engine::Sequence::create(engine::DelayTime::create(gap), engine::CallFunc::create([this] {
                                           setParticles(true);
                                           GameSoundMgr::playEffect(kSound);
                                       })));
}

void RichEffectBig::showStep(int64_t begin, int64_t end) {
    _beginAmount = begin;
    _endAmount = end;
    _hadShowTime = 0;
    _pulsed = false;
}

void RichEffectBig::update(double dt) {
    if (!isVisible()) return;
    _hadShowTime += dt;
    // Clamped so that a late frame does not pass the target. At 0.25 s into the stage from 10000
    // to 100000, p is 0.5 and the label reads 55000.
    const double p = std::min(_hadShowTime / _showTime, 1.0);
    const auto shown =
        _beginAmount + static_cast<int64_t>(std::floor(p * static_cast<double>(_endAmount - _beginAmount)));
    if (_numWealth) Utility::setLabelText(_numWealth, std::to_string(shown));
    // One pulse per stage; showStep() arms it again.
    if (p >= 1 && !_pulsed) {
        _pulsed = true;
        if (_numWealth) {
            _numWealth->stopAllActions();
            _numWealth->runAction(
                engine::Sequence::create(engine::EaseSineIn::create(engine::ScaleTo::create(_scaleTime, 1.4)),
                                         engine::EaseSineIn::create(engine::ScaleTo::create(_scaleTime, 1))));
        }
    }
}

// Leaves the node at scale 0 but still visible; show() sets the scale back.
void RichEffectBig::shrinkAni() {
    runAction(engine::Sequence::create(engine::DelayTime::create(_shrinkTime), engine::CallFunc::create([this] {
                                           if (_timeline) _timeline->pause();
                                       }),
                                       engine::ScaleTo::create(0.2, 1.2), engine::ScaleTo::create(0.3, 0)));
}

}  // namespace marlinor
