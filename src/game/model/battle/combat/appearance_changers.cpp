/*
 * Changes how an object looks depending on whether its body layer belongs to the local player or
 * the partner. Each of the three components asks Appearance::IsRemote first and leaves everything
 * as it is for layers of neither side. AlphaChanger builds one or more small changers per
 * renderer, which remember the starting opacity and scale from it, so switching sides back and
 * forth doesn't add up. MaterialChanger swaps materials and VisualChanger switches child objects
 * on and off.
 */
#include "game/model/battle/combat/appearance_changers.h"

#include "base/fields/fields.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/particles/particle_emitter.h"
#include "engine/particles/ribbons.h"
#include "engine/scene/scene_object.h"

namespace corvane {
namespace {

const Registered<AlphaChanger, MaterialChanger::Entry, MaterialChanger, VisualChanger> registered;

// A renderer qualifies only if it has a material and that material has the factor property;
// setting it elsewhere would be pointless.
bool HasAlphaFactor(const Renderer& renderer) {
    return renderer.Material && renderer.Material->HasProperty(MaterialPropertyAlphaChanger::AlphaFactor());
}

std::optional<Gradient> ScaleAlpha(const std::optional<Gradient>& gradient, float factor) {
    if (!gradient)
        return std::nullopt;
    // Works on a copy, so the captured gradient stays at its original alpha for the next call.
    Gradient scaled = *gradient;
    if (scaled.AlphaKeys)
        for (GradientAlphaKey& key : *scaled.AlphaKeys)
            key.Alpha *= factor;
    return scaled;
}

} // namespace

std::optional<bool> Appearance::IsRemote(BodyLayer layer) {
    switch (layer) {
    case BodyLayer::LocalPlayer:
    case BodyLayer::LocalPlayerBullets:
    case BodyLayer::FragileLocalPlayerBullets:
    case BodyLayer::LocalPlayerDrone:
    case BodyLayer::LocalPlayerAura: return false;
    case BodyLayer::RemotePlayer:
    case BodyLayer::RemotePlayerBullets:
    case BodyLayer::FragileRemotePlayerBullets:
    case BodyLayer::RemotePlayerDrone: return true;
    default: return std::nullopt;
    }
}

// The kinds

SpriteAlphaChanger::SpriteAlphaChanger(Ref<SpriteRenderer> renderer, float localAlpha, float remoteAlpha)
    : IAlphaChanger(localAlpha, remoteAlpha), _renderer(std::move(renderer)), _alpha(_renderer->Color.a) {}

void SpriteAlphaChanger::Apply(bool isRemote) {
    // Multiplies the remembered alpha, not the current one. From 0.8 with a remote factor of 0.5
    // it gives 0.4, however often it is applied, and a local factor of 1 brings 0.8 back.
    if (_renderer)
        _renderer->Color.a = _alpha * Factor(isRemote);
}

TrailAlphaChanger::TrailAlphaChanger(Ref<TrailRenderer> renderer, float localAlpha, float remoteAlpha)
    : IAlphaChanger(localAlpha, remoteAlpha), _renderer(std::move(renderer)) {
    if (_renderer && _renderer->Colors.AlphaKeys)
        _originalAlphaKeys = *_renderer->Colors.AlphaKeys;
    // Sized once here to match the captured keys, so Apply can write by index.
    _cashedAlphaKeys.resize(_originalAlphaKeys.size());
}

void TrailAlphaChanger::Apply(bool isRemote) {
    if (!_renderer)
        return;
    const float f = Factor(isRemote);
    for (size_t i = 0; i < _originalAlphaKeys.size(); ++i)
        _cashedAlphaKeys[i] = {_originalAlphaKeys[i].Alpha * f, _originalAlphaKeys[i].Time};
    // Starts from the trail's present gradient and replaces its alpha keys alone, so the colour
    // keys stay as they are now.
    Gradient gradient = _renderer->Colors;
    gradient.AlphaKeys = _cashedAlphaKeys;
    _renderer->Colors = gradient;
}

ParticleSystemAlphaChanger::ParticleSystemAlphaChanger(Ref<ParticleEmitter> renderer, float localAlpha,
                                                       float remoteAlpha)
    : IAlphaChanger(localAlpha, remoteAlpha), _renderer(std::move(renderer)) {
    _startColor = _renderer->StartColor;
    _colorBySpeed = _renderer->ColorBySpeed;
    _colorOverLifetime = _renderer->ColorOverLife;
}

ParticleColor ParticleSystemAlphaChanger::ModifyMinMaxGradient(const ParticleColor& value, float factor) {
    ParticleColor result = value;
    // A value may hold one colour or gradient, or a second to range between. Both ends are scaled
    // alike, so the range keeps its proportions: alphas 0.4 and 0.8 at factor 0.5 become 0.2 and
    // 0.4.
    result.Color.a *= factor;
    if (result.OrColor)
        result.OrColor->a *= factor;
    result.Gradient = ScaleAlpha(value.Gradient, factor);
    result.OrGradient = ScaleAlpha(value.OrGradient, factor);
    return result;
}

void ParticleSystemAlphaChanger::Apply(bool isRemote) {
    if (!_renderer)
        return;
    const float f = Factor(isRemote);
    _renderer->StartColor = ModifyMinMaxGradient(_startColor, f);
    // Only modules that are on.
    if (_renderer->ColorBySpeed && _colorBySpeed)
        _renderer->ColorBySpeed = ModifyMinMaxGradient(*_colorBySpeed, f);
    // The module has to be on now and to have been on at capture, as otherwise there is no
    // original to scale.
    if (_renderer->ColorOverLife && _colorOverLifetime)
        _renderer->ColorOverLife = ModifyMinMaxGradient(*_colorOverLifetime, f);
}

const PropertyId& MaterialPropertyAlphaChanger::AlphaFactor() {
    static const PropertyId id("_AlphaFactor");
    return id;
}

MaterialPropertyAlphaChanger::MaterialPropertyAlphaChanger(Ref<Renderer> renderer, float localAlpha, float remoteAlpha)
    : IAlphaChanger(localAlpha, remoteAlpha), _renderer(std::move(renderer)) {}

void MaterialPropertyAlphaChanger::Apply(bool isRemote) {
    // Writes the factor itself, with no starting value to multiply, and does so through the
    // renderer's overrides, leaving the material's own value alone.
    if (_renderer)
        _renderer->Overrides.SetFloat(AlphaFactor(), Factor(isRemote));
}

// The components

void AlphaChanger::Describe(Fields<AlphaChanger>& f) {
    f("LocalAlpha", &AlphaChanger::_localAlpha);
    f("RemoteAlpha", &AlphaChanger::_remoteAlpha);
    f("Renderer", &AlphaChanger::_renderer);
}

void AlphaChanger::OnPrepare() {
    // A list that was set up beforehand is taken as the full choice; nothing is added to it.
    if (!_renderer.empty())
        return;
    for (const Ref<Renderer>& renderer : Node().GetComponentsInChildren<Renderer>(Inactive::Include))
        if (renderer.As<SpriteRenderer>() || renderer.As<TrailRenderer>() || renderer.As<ParticleEmitter>() ||
            HasAlphaFactor(*renderer))
            _renderer.push_back(renderer);
}

void AlphaChanger::OnCreate() {
    if (_renderer.empty())
        _renderer = Node().GetComponentsInChildren<Renderer>(Inactive::Include);
    // The changers read their starting opacity as they are built, so this has to happen before the
    // first Apply. Until then the list is empty and Apply changes nothing.
    _changers.clear();
    for (const Ref<Renderer>& renderer : _renderer) {
        if (!renderer)
            continue;
        if (const Ref<SpriteRenderer> sprite = renderer.As<SpriteRenderer>())
            _changers.push_back(std::make_unique<SpriteAlphaChanger>(sprite, _localAlpha, _remoteAlpha));
        else if (const Ref<TrailRenderer> trail = renderer.As<TrailRenderer>())
            _changers.push_back(std::make_unique<TrailAlphaChanger>(trail, _localAlpha, _remoteAlpha));
        else if (const Ref<ParticleEmitter> particles = renderer.As<ParticleEmitter>())
            _changers.push_back(std::make_unique<ParticleSystemAlphaChanger>(particles, _localAlpha, _remoteAlpha));
        // Stands outside the chain above, so a sprite whose material has the factor gets two
        // changers, and a renderer of no known kind can still get this one.
        if (HasAlphaFactor(*renderer))
            _changers.push_back(std::make_unique<MaterialPropertyAlphaChanger>(renderer, _localAlpha, _remoteAlpha));
    }
}

void AlphaChanger::Apply(BodyLayer layer) {
    const std::optional<bool> remote = Appearance::IsRemote(layer);
    if (!remote)
        return;
    for (const std::unique_ptr<IAlphaChanger>& changer : _changers)
        changer->Apply(*remote);
}

void MaterialChanger::Entry::Describe(Fields<Entry>& f) {
    f("Renderer", &Entry::Renderer);
    f("RemoteMaterial", &Entry::RemoteMaterial);
}

void MaterialChanger::Describe(Fields<MaterialChanger>& f) {
    f("Items", &MaterialChanger::_items);
}

void MaterialChanger::Apply(BodyLayer layer) {
    const std::optional<bool> remote = Appearance::IsRemote(layer);
    if (!remote)
        return;
    for (Entry& entry : _items) {
        // An entry without a remote material keeps its look on the partner's side.
        if (!entry.Renderer || (*remote && !entry.RemoteMaterial))
            continue;
        // Captured once, before the first write. Taking it again on a second remote call would
        // store the remote material as the original.
        if (!entry.Captured) {
            entry.OriginalMaterial = entry.Renderer->Material;
            entry.Captured = true;
        }
        entry.Renderer->Material = *remote ? entry.RemoteMaterial : entry.OriginalMaterial;
    }
}

void VisualChanger::Describe(Fields<VisualChanger>& f) {
    f("Local", &VisualChanger::_local);
    f("Remote", &VisualChanger::_remote);
}

void VisualChanger::Apply(BodyLayer layer) {
    const std::optional<bool> remote = Appearance::IsRemote(layer);
    if (!remote)
        return;
    // Both sets are switched on every call, so going from one side to the other needs no reset. An
    // object in both lists follows the remote one, which is handled last.
    for (const Ref<SceneObject>& object : _local)
        if (object)
            object->SetActive(!*remote);
    for (const Ref<SceneObject>& object : _remote)
        if (object)
            object->SetActive(*remote);
}

} // namespace corvane
