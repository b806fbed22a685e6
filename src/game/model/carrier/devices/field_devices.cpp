/*
 * Sets the hit points of platform bodies and computes how a circular field turns and pushes
 * bullets. A consumer may announce itself on creation through a shared signal; SetData then fills
 * its body. A field stores itself in a bullet on contact, and its two effects scale one common
 * factor that fades with distance from the projected centre.
 */
#include "game/model/carrier/devices/field_devices.h"

#include "base/fields/fields.h"
#include "engine/physics/colliders.h"
#include "engine/scene/scene_object.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/camera/math_utils.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/damage_value.h"
#include "game/model/battle/weapons/bullet.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {

// HitPointsConsumer

void HitPointsConsumer::CoreHitpointsItem::Describe(Fields<CoreHitpointsItem>& f) {
    f("CoreLevel", &CoreHitpointsItem::CoreLevel);
    f("Hitpoints", &CoreHitpointsItem::Hitpoints);
}

void HitPointsConsumer::Describe(Fields<HitPointsConsumer>& f) {
    f("Body", &HitPointsConsumer::_body);
    f("CoreHitpoints", &HitPointsConsumer::_coreHitpoints);
    f("HitPoints", &HitPointsConsumer::_hitPoints);
    f("PointsMultipler", &HitPointsConsumer::_pointsMultipler);
    f("SpawnEventEnabled", &HitPointsConsumer::_spawnEventEnabled);
}

Signal<HitPointsConsumer&>& HitPointsConsumer::ConsumerSpawn() {
    // Built on first use, so listeners and consumers can come in any order and still share one
    // signal.
    static Signal<HitPointsConsumer&> event;
    return event;
}

void HitPointsConsumer::OnCreate() {
    if (_spawnEventEnabled)
        ConsumerSpawn()(*this);
}

void HitPointsConsumer::SetData(float points, int32_t coreLevel) {
    if (!_body)
        return;
    // Only an exact core level matches, not the nearest one below; a level without an entry adds
    // 0.
    const auto item = std::ranges::find(_coreHitpoints, coreLevel, &CoreHitpointsItem::CoreLevel);
    const float core = item == _coreHitpoints.end() ? 0 : item->Hitpoints;
    // With 50 from the core level, _hitPoints 100, a multiplier of 2 and 30 points, the maximum is
    // 50 + 100 + 60 = 210. A negative sum becomes 0.
    const float max = std::max(0.0f, core + _hitPoints + _pointsMultipler * points);
    _body->SetHitpointsMax(max);
    _body->SetHitpoints(max, DamageReason::Damage);
    // Whatever it may hit loses all its hit points; the consumer only what the other deals.
    _body->SetDamage(DamageValue::Infinity, false);
}

// Affector

void Affector::Describe(Fields<Affector>& f) {
    f("Power", &Affector::_power);
    f("Polarity", &Affector::_polarity);
    f("Collider", &Affector::_collider);
    f("Layer", &Affector::_layer);
    f("SpeedAdd", &Affector::_speedAdd);
    f("Splice", &Affector::_splice);
}

void Affector::OnCreate() {
    // Read once, so a later change of the collider's size does not reach the field. Without a
    // collider the radius is 0 and the field has no effect.
    _radius = _collider ? _collider->Radius() : 0;
    Node().SetLayer(static_cast<int>(_layer));
}

Vector3 Affector::ProjectedPosition() const {
    return MathUtils::Project(GameCamera::GameplayCamera().Get(), Node().Position(), 0);
}

float Affector::Factor(Vector3 position) const {
    const Vector2 c = ProjectedPosition().XY();
    const Vector2 p = position.XY();
    // The floor avoids a division by zero, which with a radius of 0 would give not a number.
    // Beyond it strength falls with distance: radius 2 gives 0.5 at distance 4 and 0.25 at 8.
    const float d = std::max((c - p).Length(), std::numeric_limits<float>::min());
    // For a centre at (0, 1), a bullet at (-1, 1) is left and one at (1, 1) is not. A bullet
    // exactly on the line counts as not left.
    const float side = IsLeft(c, p) ? -_polarity : _polarity;
    const float half = !_splice ? 0 : (p.y < c.y ? -_polarity : _polarity);
    return _radius / d * side * half;
}

// At the very centre the radius over the floored distance overflows; the field then does nothing rather than make the
// bullet's velocity infinite or not a number.
float Affector::CurrentPower(Vector3 position) const {
    const float power = Factor(position) * BalancingConst * _power;
    return std::isfinite(power) ? power : 0;
}

Vector2 Affector::CurrentSpeedAdditive(Vector3 position) const {
    // A zero component of _speedAdd times an infinite factor is not a number, so one bad component
    // drops the whole push.
    const Vector2 push = _speedAdd * Factor(position);
    return std::isfinite(push.x) && std::isfinite(push.y) ? push : Vector2();
}

void Affector::Enter(const Contact& contact) {
    if (const Ref<Bullet> bullet = contact.Other.Node().GetComponent<Bullet>())
        if (!bullet->CurrentAffector())
            bullet->SetCurrentAffector(Ref<Affector>(this));
}

void Affector::Exit(const Contact& contact) {
    if (const Ref<Bullet> bullet = contact.Other.Node().GetComponent<Bullet>())
        bullet->SetCurrentAffector(nullptr);
}

void GearScoreDevice::Describe(Fields<GearScoreDevice>& f) {
    f("Dps", &GearScoreDevice::Dps);
    f("HitPointsConsumerFactor", &GearScoreDevice::HitPointsConsumerFactor);
}

namespace {
const Registered<HitPointsConsumer::CoreHitpointsItem, HitPointsConsumer, Affector, GearScoreDevice> registered;
}

} // namespace corvane
