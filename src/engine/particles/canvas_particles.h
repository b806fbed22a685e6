#pragma once

#include "engine/canvas/graphics/graphic.h"

namespace corvane {

class ParticleEmitter;

// Draws the emitter on its object as a part of the canvas: in the order of the tree, in canvas units, and under the
// masks and the group alpha above it. Cameras then leave the emitter out.
class CanvasParticles : public Graphic {
public:
    CanvasParticles() { TakesHits = false; }

    void OnEnable() override;
    void OnDisable() override;
    void Draw(DrawList& list, float alpha) override;

private:
    void BuildMesh(GraphicMesh&) override {}

    Ref<ParticleEmitter> _emitter;
};

} // namespace corvane
