#pragma once
// The particle effects of layouts: a node of kind "ParticleSystem" names its
// effect file under "particleFile" ("file" is the loader's embedded layout)
// and may set it to remove itself when finished ("autoRemoveOnFinish").
// The layout loader calls this with the engine's other kinds.
namespace engine {

void registerParticleLayoutKind();

}  // namespace engine
