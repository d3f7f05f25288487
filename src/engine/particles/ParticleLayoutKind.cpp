/*
 * Teaches the layout loader to build a ParticleSystem from JSON and to write one back under the
 * same two keys, so a saved node can be read again.
 */
#include "engine/particles/ParticleLayoutKind.h"

#include "engine/layout/LayoutKinds.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

void registerParticleLayoutKind() {
    using layout::LayoutLoader;
    LayoutLoader::registerKind<ParticleSystem>(
        "ParticleSystem",
        [](const core::Json& o) {
            // A layout without a file still gets an effect that ends.
            auto p = ParticleSystem::create(layout::detail::text(o, "particleFile").value_or(""));
            // An absent flag leaves the node's own default in place.
            if (auto remove = layout::detail::flag(o, "autoRemoveOnFinish")) p->setAutoRemoveOnFinish(*remove);
            // The returned reference is taken before p gives up its own.
            return core::RefPtr<Node>(p.get());
        },
        [](const Node& n, core::Json& o) {
            const auto& p = static_cast<const ParticleSystem&>(n);
            o["particleFile"] = p.getFile();
            o["autoRemoveOnFinish"] = p.isAutoRemoveOnFinish();
        });
}

}  // namespace engine
