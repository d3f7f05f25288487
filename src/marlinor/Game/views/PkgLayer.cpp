/*
 * Makes the layer and returns it as a counted reference.
 */
#include "marlinor/Game/views/PkgLayer.h"

namespace marlinor {

core::RefPtr<PkgLayer> PkgLayer::create() { return core::make<PkgLayer>(); }

}  // namespace marlinor
