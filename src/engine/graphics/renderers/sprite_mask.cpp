/*
 * Keeps the mask listed in the render queue while it is enabled, and draws its shape when asked,
 * as one textured quad of the sprite, or as nothing where there is no sprite.
 */
#include "engine/graphics/renderers/sprite_mask.h"

#include "engine/graphics/graphics.h"
#include "engine/scene/scene_object.h"

namespace corvane {

namespace {

const Registered<SpriteMask> registered;

} // namespace

void SpriteMask::Describe(Fields<SpriteMask>& f) {
    f("Sprite", &SpriteMask::Sprite);
}

void SpriteMask::DrawShape(DrawList& list) const {
    if (!Sprite)
        return;
    list.SetPaint({.Picture = Sprite->Atlas.Get()});
    list.AddQuad(Sprite->LocalRect(), Sprite->Uv(), Node().DrawMatrix());
}

void SpriteMask::OnEnable() {
    Graphics::Get().Queue().AddMask(*this);
}

void SpriteMask::OnDisable() {
    Graphics::Get().Queue().RemoveMask(*this);
}

} // namespace corvane
