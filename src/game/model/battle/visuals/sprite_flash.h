#pragma once

#include "base/math/curve.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/combat/damage_value.h"

#include <vector>

namespace corvane {

class Body;
class MeshRenderer;
class Renderer;
struct BodyDamageInfo;

// How the hits of a kind of ship flash, shared by all its controllers.
class FlashControllerConfig final : public Asset {
public:
    static void Describe(Fields<FlashControllerConfig>& f);

    const Gradient& FlashGradient() const { return _gradient; }
    float Duration() const { return _duration; }
    float ResetOnHitDelay() const { return _resetOnHitDelay; }

private:
    Gradient _gradient;
    float _duration = 0.1f;
    float _resetOnHitDelay = 0.1f;
};

// Flashes a body's renderers through the gradient when it is hurt: once for a hit, or over and over while the effect
// system asks. Paced by the fixed step; hits within ResetOnHitDelay of a running flash's start are ignored.
class SpriteFlashController final : public Component, public IFixedUpdateListener {
public:
    static constexpr std::string_view HitColor = "_HitColorNew";

    static void Describe(Fields<SpriteFlashController>& f);

    const Ref<Renderer>& HitMesh() const { return _hitMesh; }
    bool IsFlashing() const { return _isFlashing; }
    bool Repeating() const { return _repeat; }
    const std::vector<Ref<Renderer>>& AllMeshes() const { return _allMeshes; }

    // The body's layer changed.
    void Apply(BodyLayer layer);
    void StartFlashing(bool repeat);
    void StopFlashing();
    void UpdateTimeInterval() { _finishTime = _duration; }
    // Only mesh renderers are taken.
    void AddSprite(const Ref<Renderer>& renderer);

    void OnPrepare() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFixedUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::FX; }

private:
    void OnDamage(Body& body, const BodyDamageInfo& info);
    void OnFakeDamage(Body& body, DamageType type);
    void Paint(Color color);
    void ResetColors() { Paint(Color(0, 0, 0, 0)); }

    Ptr<FlashControllerConfig> _config;
    Gradient _gradient = Gradient::Between(Color(0, 0, 0, 1), Color(0, 0, 0, 1));
    float _duration = 0.1f;
    float _resetOnHitDelay = 0.1f;
    Ref<Renderer> _hitMesh;
    std::vector<Ref<MeshRenderer>> _subMesh;
    std::vector<Ref<Renderer>> _formalSubMeshes;
    Ref<corvane::Body> _body;
    bool _isFlashing = false;
    float _finishTime = 1;
    float _timer = 0;
    bool _repeat = false;
    BodyLayer _bodyLayer{};
    std::vector<Ref<Renderer>> _allMeshes;
};

// Offers the renderers of its object to the flash controller above it when it starts.
class SpriteFlashMarker final : public Component {
public:
    static void Describe(Fields<SpriteFlashMarker>&) {}

    void OnStart() override;
};

} // namespace corvane
