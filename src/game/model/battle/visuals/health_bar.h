#pragma once

#include "base/math/vector.h"
#include "engine/scene/component.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/mechanics/gameplay_config.h"

#include <vector>

namespace corvane {

class Body;

// The part of a health bar template that is scaled with the hit points.
class FxHealthBar final : public Component {
public:
    static void Describe(Fields<FxHealthBar>& f);

    Ref<SceneObject> ProgressBar;
};

// A bar that floats over its target in battle and shrinks with the hit points. The kinds say what the target is and
// where the hit points come from.
class HealthBar : public Component, public ILateUpdateListener {
public:
    // The narrowest that the bar gets while the target lives.
    static constexpr float MinScale = 0.045f;

    static void Describe(Fields<HealthBar>& f);

    virtual Ref<SceneObject> Target() const = 0;
    virtual float HitPoints() const = 0;
    virtual float HitPointsMax() const = 0;

    const Ref<SceneObject>& BarObject() const { return _barObject; }
    void OnLateUpdate() override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::UI; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnHitPointsChanged(Body& body, DamageReason reason);
    // False outside a battle, where the bar has switched itself off.
    bool Created() const { return _created; }

private:
    float Fraction() const;

    HealthBarType _type = HealthBarType::Small;
    Ref<SceneObject> _barObject;
    bool _showOnFirstHit = true;
    bool _firstHit = false;
    Vector3 _currentScale = Vector3::One;
    Vector3 _baseScale = Vector3::One;
    Vector3 _offset = Vector3::One;
    bool _created = false;
};

// The bar of one body.
class BodyHealthBar final : public HealthBar {
public:
    static void Describe(Fields<BodyHealthBar>& f);

    Ref<SceneObject> Target() const override;
    float HitPoints() const override;
    float HitPointsMax() const override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Ref<Body> _body;
};

// The bar of a boss made of separate parts: the sums of their hit points.
class MultipleBodyHealthBar final : public HealthBar {
public:
    static void Describe(Fields<MultipleBodyHealthBar>& f);

    Ref<SceneObject> Target() const override { return _target; }
    float HitPoints() const override;
    float HitPointsMax() const override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::vector<Ref<Body>> _bodies;
    Ref<SceneObject> _target;
};

} // namespace corvane
