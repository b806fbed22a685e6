#pragma once

#include "base/math/vector.h"
#include "base/signal.h"
#include "engine/physics/contact.h"
#include "engine/scene/component.h"
#include "game/model/battle/combat/body_layer.h"

#include <vector>

namespace corvane {

class Body;
class CircleCollider;

// A platform body whose hit points come from the platform's hit-point stat and the carrier's core level. It destroys
// whatever it may hit, and loses only what the other deals.
class HitPointsConsumer final : public Component {
public:
    struct CoreHitpointsItem {
        int32_t CoreLevel = 0;
        float Hitpoints = 0;

        static void Describe(Fields<CoreHitpointsItem>& f);
    };

    static void Describe(Fields<HitPointsConsumer>& f);

    // Raised for each consumer made with its spawn event on, wherever it is made, so that the platforms can give
    // consumers made later their data.
    static Signal<HitPointsConsumer&>& ConsumerSpawn();

    // The platform's hit-point points and the carrier's core level.
    void SetData(float points, int32_t coreLevel);

    float HitPoints() const { return _hitPoints; }
    float HitPointsMultiplier() const { return _pointsMultipler; }
    const std::vector<CoreHitpointsItem>& CoreHitpointsItems() const { return _coreHitpoints; }
    const Ref<corvane::Body>& Body() const { return _body; }

    void OnCreate() override;

private:
    Ref<corvane::Body> _body;
    std::vector<CoreHitpointsItem> _coreHitpoints;
    float _hitPoints = 0;
    float _pointsMultipler = 0;
    bool _spawnEventEnabled = false;
};

// A circular field that bends and pushes the bullets flying through it, with opposite signs above and below its centre
// and on either side of the line from the origin through it. A bullet is held by one field at a time: the first it
// enters.
class Affector final : public Component, public IContactListener {
public:
    static constexpr float BalancingConst = 100;

    static void Describe(Fields<Affector>& f);

    // Added to the angular velocity of a bullet at that world position; 0 where it would not be a finite number.
    float CurrentPower(Vector3 position) const;
    // Added to its velocity, in its own frame: x to its left, y along its heading; zero where it is not finite.
    Vector2 CurrentSpeedAdditive(Vector3 position) const;
    // Its centre on the battle plane, as the gameplay camera sees it.
    Vector3 ProjectedPosition() const;
    static bool IsLeft(Vector2 a, Vector2 b) { return a.y * b.x - a.x * b.y < 0; }

    void OnCreate() override;
    void OnTriggerEnter(const Contact& contact) override { Enter(contact); }
    void OnTriggerExit(const Contact& contact) override { Exit(contact); }
    void OnContactEnter(const Contact& contact) override { Enter(contact); }
    void OnContactExit(const Contact& contact) override { Exit(contact); }
    ContactHook Hears() const override {
        return ContactHook::TriggerEnter | ContactHook::TriggerExit | ContactHook::ContactEnter |
               ContactHook::ContactExit;
    }

private:
    // The common factor of both effects, before the power or the push.
    float Factor(Vector3 position) const;
    void Enter(const Contact& contact);
    static void Exit(const Contact& contact);

    float _power = 0;
    float _polarity = 0;
    Ref<CircleCollider> _collider;
    BodyLayer _layer = BodyLayer::None;
    Vector2 _speedAdd;
    bool _splice = false;
    float _radius = 0;
};

// Authoring values for a platform's gear score; no battle rule reads them.
class GearScoreDevice final : public Component {
public:
    float Dps = 0;
    float HitPointsConsumerFactor = 0;

    static void Describe(Fields<GearScoreDevice>& f);
};

} // namespace corvane
