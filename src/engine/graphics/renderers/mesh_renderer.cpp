/*
 * Adds its mesh to the draw list under the object's draw matrix, painted with the renderer's
 * material, overrides and colour, or adds nothing without a mesh.
 */
#include "engine/graphics/renderers/mesh_renderer.h"

#include "engine/scene/scene_object.h"

namespace corvane {

namespace {

const Registered<MeshRenderer> registered;

} // namespace

void MeshRenderer::Describe(Fields<MeshRenderer>& f) {
    f.Base<Renderer>();
    f("Mesh", &MeshRenderer::Mesh);
    f("Color", &MeshRenderer::Color);
}

void MeshRenderer::Draw(DrawList& list) {
    if (!Mesh)
        return;
    list.SetPaint(PaintWith(nullptr, Color));
    list.AddMesh(*Mesh, Node().DrawMatrix());
}

} // namespace corvane
