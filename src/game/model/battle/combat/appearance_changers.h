#pragma once

#include "base/math/curve.h"
#include "engine/graphics/property_block.h"
#include "engine/particles/particle_values.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/model/battle/combat/body_layer.h"

#include <memory>
#include <optional>
#include <vector>

namespace corvane {

class Material;
class ParticleEmitter;
class Renderer;
class SpriteRenderer;
class TrailRenderer;

namespace Appearance {
// True for the partner's layers, false for our own, none for any other: those leave the look alone.
std::optional<bool> IsRemote(BodyLayer layer);
} // namespace Appearance

// Scales one renderer's opacity for our side or the partner's, always from the opacity it had when this was made.
class IAlphaChanger {
public:
    IAlphaChanger(float localAlpha, float remoteAlpha) : _localAlpha(localAlpha), _remoteAlpha(remoteAlpha) {}
    virtual ~IAlphaChanger() = default;
    virtual void Apply(bool isRemote) = 0;

protected:
    float Factor(bool isRemote) const { return isRemote ? _remoteAlpha : _localAlpha; }

    float _localAlpha;
    float _remoteAlpha;
};

class SpriteAlphaChanger final : public IAlphaChanger {
public:
    SpriteAlphaChanger(Ref<SpriteRenderer> renderer, float localAlpha, float remoteAlpha);
    void Apply(bool isRemote) override;

private:
    Ref<SpriteRenderer> _renderer;
    float _alpha = 1;
};

class TrailAlphaChanger final : public IAlphaChanger {
public:
    TrailAlphaChanger(Ref<TrailRenderer> renderer, float localAlpha, float remoteAlpha);
    void Apply(bool isRemote) override;

private:
    Ref<TrailRenderer> _renderer;
    std::vector<GradientAlphaKey> _originalAlphaKeys;
    std::vector<GradientAlphaKey> _cashedAlphaKeys;
};

class ParticleSystemAlphaChanger final : public IAlphaChanger {
public:
    ParticleSystemAlphaChanger(Ref<ParticleEmitter> renderer, float localAlpha, float remoteAlpha);
    void Apply(bool isRemote) override;

    // The colour value with every alpha scaled, its mode and keys' times kept.
    static ParticleColor ModifyMinMaxGradient(const ParticleColor& value, float factor);

private:
    Ref<ParticleEmitter> _renderer;
    ParticleColor _startColor;
    std::optional<ParticleColor> _colorBySpeed;
    std::optional<ParticleColor> _colorOverLifetime;
};

class MaterialPropertyAlphaChanger final : public IAlphaChanger {
public:
    static const PropertyId& AlphaFactor();

    MaterialPropertyAlphaChanger(Ref<Renderer> renderer, float localAlpha, float remoteAlpha);
    void Apply(bool isRemote) override;

private:
    Ref<Renderer> _renderer;
};

// Draws the partner's ships, drones and bullets see-through: scales the opacity of every renderer that it covers by
// the side of the layer that its body or weapon takes.
class AlphaChanger final : public Component {
public:
    static void Describe(Fields<AlphaChanger>& f);

    void Apply(BodyLayer layer);
    float GetLocalAlpha() const { return _localAlpha; }
    float GetRemoteAlpha() const { return _remoteAlpha; }

protected:
    void OnPrepare() override;
    void OnCreate() override;

private:
    float _localAlpha = 1;
    float _remoteAlpha = 0.5f;
    std::vector<Ref<Renderer>> _renderer;
    std::vector<std::unique_ptr<IAlphaChanger>> _changers;
};

// Gives the partner's objects other materials.
class MaterialChanger final : public Component {
public:
    struct Entry {
        Ref<corvane::Renderer> Renderer;
        Ptr<Material> RemoteMaterial;
        // Captured on first use.
        Ptr<Material> OriginalMaterial;
        bool Captured = false;

        static void Describe(Fields<Entry>& f);
    };

    static void Describe(Fields<MaterialChanger>& f);

    void Apply(BodyLayer layer);

private:
    std::vector<Entry> _items;
};

// Shows one set of child objects on our side and another on the partner's.
class VisualChanger final : public Component {
public:
    static void Describe(Fields<VisualChanger>& f);

    void Apply(BodyLayer layer);

private:
    std::vector<Ref<SceneObject>> _local;
    std::vector<Ref<SceneObject>> _remote;
};

} // namespace corvane
