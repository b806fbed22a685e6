#pragma once

#include "engine/particles/particle_emitter.h"

namespace corvane {

// A burst wherever the player touches the screen: a copy of the emitter's object under this one. The copies are
// left to end by themselves.
class ParticleOnTouch final : public Component {
public:
    Ref<ParticleEmitter> m_particleEmitter;

    static void Describe(Fields<ParticleOnTouch>& f);

    void OnTick() override;
};

} // namespace corvane
