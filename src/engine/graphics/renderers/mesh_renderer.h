#pragma once

#include "engine/graphics/mesh.h"
#include "engine/graphics/renderers/renderer.h"

namespace corvane {

// Holds a mesh and shows it with the renderer's material.
class MeshRenderer : public Renderer {
public:
    Ptr<corvane::Mesh> Mesh; // Shared.
    corvane::Color Color = corvane::Color::White;

    static void Describe(Fields<MeshRenderer>& f);

    Bounds LocalBounds() const override { return Mesh ? Mesh->LocalBounds() : Bounds(); }
    void Draw(DrawList& list) override;
};

} // namespace corvane
