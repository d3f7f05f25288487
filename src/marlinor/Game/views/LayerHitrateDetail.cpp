/*
 * Records the gem count and highest level it is given, without showing them. The enter and exit
 * handlers pass straight to the base class, and the button, purchase and scroll handlers do
 * nothing.
 */
#include "marlinor/Game/views/LayerHitrateDetail.h"

namespace marlinor {

core::RefPtr<LayerHitrateDetail> LayerHitrateDetail::create() { return LayerBase::create<LayerHitrateDetail>(); }

LayerHitrateDetail::LayerHitrateDetail() : LayerBase(LayerClassFields{kLayout, {0, 0, 0, 0}, false}) {}

void LayerHitrateDetail::initData(const core::Args&) {}
void LayerHitrateDetail::initUI(const core::Args&) {}
void LayerHitrateDetail::registerEventListener(const core::Args&) {}
void LayerHitrateDetail::onHideEnd() {}
void LayerHitrateDetail::onEnter() { LayerBase::onEnter(); }
void LayerHitrateDetail::onExit() { LayerBase::onExit(); }
// Unlike the overload with a count, this one leaves the stored gems as they are.
void LayerHitrateDetail::updateCurStone() {}
void LayerHitrateDetail::updateCurStone(int64_t stones) { _stone = stones; }
void LayerHitrateDetail::setMaxLevel(int level) { _maxLevel = level; }
void LayerHitrateDetail::onBtnUnlock() {}
void LayerHitrateDetail::onBuyMallResult(int) {}
void LayerHitrateDetail::jumpToRest() {}
// Zero whatever the stored gems and level are.
int64_t LayerHitrateDetail::missingStones() const { return 0; }

}  // namespace marlinor
