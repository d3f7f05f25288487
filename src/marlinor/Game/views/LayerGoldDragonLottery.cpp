#include "marlinor/Game/views/LayerGoldDragonLottery.h"

namespace marlinor {

core::RefPtr<LayerGoldDragonLottery> LayerGoldDragonLottery::create() { return core::make<LayerGoldDragonLottery>(); }

}  // namespace marlinor
