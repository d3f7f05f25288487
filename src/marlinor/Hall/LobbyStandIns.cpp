/*
 * Creates the trumpet strip as a bare node without content.
 */
#include "marlinor/Hall/LobbyStandIns.h"

namespace marlinor {

core::RefPtr<LayerTrumpet> LayerTrumpet::create() { return core::make<LayerTrumpet>(); }

}  // namespace marlinor
