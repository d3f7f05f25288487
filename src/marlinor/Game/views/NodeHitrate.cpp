#include "marlinor/Game/views/NodeHitrate.h"

namespace marlinor {

core::RefPtr<NodeHitrate> NodeHitrate::create(Hooks hooks) { return core::make<NodeHitrate>(std::move(hooks)); }

}  // namespace marlinor
