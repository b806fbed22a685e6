/*
 * Ties a drawable component to the render queue while it is enabled. For a given camera it yields
 * a sorting key, or nothing if the layer or the frustum leaves it out. Changes of visibility are
 * signalled from one place, SetVisible.
 */
#include "engine/graphics/renderers/renderer.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/scene_object.h"

namespace corvane {

void Renderer::Describe(Fields<Renderer>& f) {
    f("Material", &Renderer::Material);
    f("SortingLayer", &Renderer::SortingLayer);
    f("SortingOrder", &Renderer::SortingOrder);
    f("MaskInteraction", &Renderer::MaskInteraction);
}

Material& Renderer::OwnMaterial() {
    // A material assigned since the last copy differs from the remembered one and is copied
    // afresh; otherwise the same copy comes back.
    if (!Material || _ownMaterial != Material) {
        Material = (Material ? *Material : corvane::Material::Default()).Clone();
        _ownMaterial = Material;
    }
    return *Material;
}

Bounds Renderer::WorldBounds() const {
    return LocalBounds().Transformed(Node().LocalToWorld());
}

std::optional<DrawOrder> Renderer::OrderFor(const Camera* camera, const Frustum& frustum) {
    const SceneObject& node = Node();
    if (!camera || !camera->SeesLayer(node.Layer()))
        return std::nullopt;
    // What glides is drawn up to a step behind its bounds.
    Bounds bounds = WorldBounds();
    if (!frustum.Intersects(bounds)) {
        // Tries again where it is drawn: at x = 10 but drawn at 9.5, the centre moves by -0.5.
        bounds.Center += node.DrawMatrix().Position() - node.Position();
        if (!frustum.Intersects(bounds))
            return std::nullopt;
    }
    // No material means the default one, which is alpha-blended.
    const bool isOpaque = Material && Material->Blend == BlendMode::Opaque;
    return DrawOrder{SortingLayer, SortingOrder, node.Position(), isOpaque, MaskInteraction, &node};
}

void Renderer::OnEnable() {
    Graphics::Get().Queue().AddRenderer(*this);
}

void Renderer::OnDisable() {
    Graphics::Get().Queue().Remove(*this);
    SetVisible(false);
}

void Renderer::SetVisible(bool visible) {
    // The new value is stored before the signal, so handlers read it from IsVisible.
    if (std::exchange(_visible, visible) != visible)
        (visible ? BecameVisible : BecameInvisible)();
}

} // namespace corvane
