/*
 * Makes the chooser node, which stays hidden until startPay.
 */
#include "marlinor/Game/views/PayLayer.h"

namespace marlinor {

core::RefPtr<PayLayer> PayLayer::create(const PkgConfig::Pkg& row) { return core::make<PayLayer>(row); }

}  // namespace marlinor
