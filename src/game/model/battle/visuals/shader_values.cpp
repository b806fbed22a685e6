/*
 * Feeds values to shaders, mostly through per-renderer overrides, which leave the material itself
 * alone. The components differ in when they write: the single colour on each tick, the colour and
 * float lists and the portal's position on enable, and the random phases once on creation. The
 * texture scroller instead changes a material it takes from its renderer.
 */
#include "game/model/battle/visuals/shader_values.h"

#include "base/fields/fields.h"
#include "base/math/random.h"
#include "base/math/scalar.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

#include <cmath>

namespace corvane {
namespace {

const Registered<PerRendererData, SetPerRenderData, PortalParametersController, VirusFluctuationRandomizer,
                 TextureScroller, SortingLayerController, FogController>
    registered;

const PropertyId PortalCenter("_PortalCenter");
const PropertyId PortalDirection("_PortalDirection");
const PropertyId PhaseOffset("_PhaseOffset");

} // namespace

void PerRendererData::Describe(Fields<PerRendererData>& f) {
    f("_color", &PerRendererData::_color);
    // Gathered by OnPrepare; listed so that copies of the template keep it.
    f("_renderer", &PerRendererData::_renderer);
}

void PerRendererData::OnPrepare() {
    if (!_renderer)
        _renderer = Node().GetComponent<Renderer>();
}

// Written on each tick, so a change of _color shows without any further call.
void PerRendererData::OnTick() {
    if (_renderer)
        _renderer->Overrides.SetColor(ColorName, _color);
}

void SetPerRenderData::Describe(Fields<SetPerRenderData>& f) {
    f("_colors", &SetPerRenderData::_colors);
    f("_floats", &SetPerRenderData::_floats);
    f("_renderer", &SetPerRenderData::_renderer);
}

// Looks the renderer up on first need and keeps it, so OnEnable and OnDisable work on the same
// one.
Ref<Renderer> SetPerRenderData::Target() {
    if (!_renderer)
        _renderer = Node().GetComponent<Renderer>();
    return _renderer;
}

void SetPerRenderData::OnEnable() {
    const Ref<Renderer> renderer = Target();
    if (!renderer)
        return;
    for (const PropertyColor& color : _colors)
        color.Set(renderer->Overrides);
    for (const PropertyFloat& value : _floats)
        value.Set(renderer->Overrides);
}

void SetPerRenderData::OnDisable() {
    // This clears the renderer's overrides as a whole, not just the values set here. Other
    // components on the same renderer have to write theirs again, as PerRendererData does on its
    // next tick.
    if (const Ref<Renderer> renderer = Target())
        renderer->Overrides.Clear();
}

void PortalParametersController::Describe(Fields<PortalParametersController>& f) {
    f("shipRenderers", &PortalParametersController::shipRenderers);
}

void PortalParametersController::OnEnable() {
    const Vector3 center = Node().Position();
    // The portal faces along its local x axis: unrotated that is (1, 0, 0), and a quarter turn
    // about z makes it (0, 1, 0). Both vectors are read only here, so a portal that moves while
    // enabled keeps its old values in the shader.
    const Vector3 direction = Node().Rotation() * Vector3(1, 0, 0);
    for (const Ref<MeshRenderer>& renderer : shipRenderers) {
        if (!renderer)
            continue;
        renderer->Overrides.SetVector(PortalCenter, {center.x, center.y, center.z, 0});
        renderer->Overrides.SetVector(PortalDirection, {direction.x, direction.y, direction.z, 0});
    }
}

void VirusFluctuationRandomizer::Describe(Fields<VirusFluctuationRandomizer>& f) {
    f("_subMesh", &VirusFluctuationRandomizer::_subMesh);
}

void VirusFluctuationRandomizer::OnCreate() {
    // Each renderer draws its own phase from a full turn in radians, so the parts do not fluctuate
    // in step.
    for (const Ref<MeshRenderer>& renderer : _subMesh)
        if (renderer)
            renderer->Overrides.SetFloat(PhaseOffset, Random::Current().Range(0.f, 2 * Math::Pi));
}

void TextureScroller::Describe(Fields<TextureScroller>& f) {
    f("_speed", &TextureScroller::_speed);
}

void TextureScroller::OnCreate() {
    if (const Ref<Renderer> renderer = Node().GetComponent<Renderer>())
        _material = &renderer->OwnMaterial();
}

void TextureScroller::OnTick() {
    // There is nothing to scroll if no renderer was found on creation.
    if (!_material)
        return;
    const Vector2 offset = _material->MainTextureOffset() + _speed * Time::Delta();
    // Drops the whole part, so the offset stays small and keeps its float precision over a long
    // run: 0.95 plus 0.1 becomes 0.05. fmod keeps the sign, so a negative speed gives offsets
    // between -1 and 0, and -1.05 becomes -0.05.
    _material->SetMainTextureOffset({std::fmod(offset.x, 1.f), std::fmod(offset.y, 1.f)});
}

} // namespace corvane
