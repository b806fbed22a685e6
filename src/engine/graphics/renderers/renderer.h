#pragma once

#include "base/signal.h"
#include "engine/graphics/drawing/draw_list.h"
#include "engine/graphics/drawing/drawable.h"
#include "engine/scene/component.h"

namespace corvane {

// A component that cameras draw and that knows whether any of them sees it. A subclass gives its bounds and its
// geometry; one that overrides OnEnable or OnDisable calls these too.
class Renderer : public Component, public Drawable {
public:
    Ptr<corvane::Material> Material; // Shared. Null is Material::Default().
    corvane::SortingLayer SortingLayer = corvane::SortingLayer::Default;
    int SortingOrder = 0;
    corvane::MaskInteraction MaskInteraction = corvane::MaskInteraction::None;

    // Shader values of this renderer alone, which win over the material's.
    PropertyBlock Overrides;

    // When it comes into the view of the first camera, and when it has left that of the last or is disabled.
    Signal<> BecameVisible;
    Signal<> BecameInvisible;

    static void Describe(Fields<Renderer>& f);

    // Gives the renderer a copy of its material, unless it has one already, and returns that.
    corvane::Material& OwnMaterial();

    // As of the last frame that was drawn.
    bool IsVisible() const { return _visible; }

    // In the object's own space. Geometry that lies in the world overrides WorldBounds instead.
    virtual Bounds LocalBounds() const { return {}; }
    virtual Bounds WorldBounds() const;

    std::optional<DrawOrder> OrderFor(const Camera* camera, const Frustum& frustum) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The material and the overrides, with a texture and a colour.
    Paint PaintWith(const Texture* texture = nullptr, Color tint = Color::White) const {
        return {Material.Get(), texture, &Overrides, tint};
    }

private:
    friend class RenderQueue;
    void SetVisible(bool visible);

    Ref<corvane::Material> _ownMaterial;
    bool _visible = false;
    size_t _visibilitySlot = SIZE_MAX; // Among the queue's renderers in the order of memory.
};

} // namespace corvane
