/*
 * Lets a canvas draw the emitter on the same object: OnEnable sets the flag that makes the
 * emitter's OrderFor refuse cameras, OnDisable clears it, and Draw multiplies the canvas's alpha
 * by this graphic's own.
 */
#include "engine/particles/canvas_particles.h"

#include "engine/particles/particle_emitter.h"
#include "engine/scene/scene_object.h"

namespace corvane {
namespace {
const Registered<CanvasParticles> registered;
}

void CanvasParticles::OnEnable() {
    Graphic::OnEnable();
    _emitter = Node().GetComponent<ParticleEmitter>();
    if (_emitter)
        _emitter->_drawnByCanvas = true;
}

void CanvasParticles::OnDisable() {
    if (_emitter)
        _emitter->_drawnByCanvas = false;
    Graphic::OnDisable();
}

void CanvasParticles::Draw(DrawList& list, float alpha) {
    if (_emitter)
        _emitter->DrawFaded(list, alpha * Color().a);
}

} // namespace corvane
