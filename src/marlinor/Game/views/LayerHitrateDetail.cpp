#include "marlinor/Game/views/LayerHitrateDetail.h"

namespace marlinor {

core::RefPtr<LayerHitrateDetail> LayerHitrateDetail::create() { return core::make<LayerHitrateDetail>(); }

}  // namespace marlinor
