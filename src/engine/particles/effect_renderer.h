#pragma once

#include "engine/graphics/renderers/renderer.h"
#include "engine/graphics/sprite.h"

namespace corvane {

// What emitters, trails and lines share: a sprite, geometry that lies in the world, and a place in the frame after the
// late hooks, when everything has moved.
class EffectRenderer : public Renderer {
public:
    // Without one, or a material with a texture, a soft round glow is drawn.
    Ptr<corvane::Sprite> Sprite;
    // Stands for Material::Additive where there is no material.
    bool Additive = false;

    static void Describe(Fields<EffectRenderer>& f);

protected:
    // Has Advance called in each frame from now on, for as long as the component is enabled and IsBusy.
    void Wake();
    virtual void Advance() {}
    virtual bool IsBusy() const { return false; }

    Paint PaintOf(const corvane::Sprite* sprite) const;

private:
    friend class EffectSystem;

    bool _listed = false;
};

} // namespace corvane
