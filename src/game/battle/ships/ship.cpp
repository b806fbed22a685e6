#include "game/battle/ships/ship.h"

#include "base/fields/fields.h"
#include "engine/animation/animator.h"
#include "engine/physics/kinematic_body.h"
#include "engine/scene/scene_object.h"
#include "game/battle/combat/body.h"
#include "game/battle/effects/bonus_holder.h"
#include "game/battle/effects/effect_holder.h"
#include "game/battle/ships/ship_config.h"
#include "game/engine_utils/camera/default_visibility_checker.h"
#include "game/engine_utils/camera/visibility_checker.h"

namespace corvane {

void Ship::Describe(Fields<Ship>& f) {
    f("Damage", &Ship::_damage);
    f("Config", &Ship::_config);
    f("OffScreen", &Ship::_offScreen);
    f("AllowSleeping", &Ship::_allowSleeping);
    f("BaseVisual", &Ship::BaseVisual);
    f("AceVisual", &Ship::AceVisual);
    f("BaseFx", &Ship::BaseFx);
    f("AceFx", &Ship::AceFx);
    f("MarkerPlayer1", &Ship::MarkerPlayer1);
    f("MarkerPlayer2", &Ship::MarkerPlayer2);
    f("Ally", &Ship::Ally);
    f("RotationPowerY", &Ship::_rotationPowerY);
    f("MaxAngleY", &Ship::_maxAngleY);
    f("PolarityY", &Ship::_polarityY);
    f("RotationPowerX", &Ship::_rotationPowerX);
    f("MaxAngleX", &Ship::_maxAngleX);
    f("PolarityX", &Ship::_polarityX);
    f("RotationTime", &Ship::_rotationTime);
    f("ForceContinuousCollisionDetectionMode", &Ship::_forceContinuousCollisionDetectionMode);
    // Gathered by OnPrepare; listed so that copies of the template keep them.
    f("Body", &Ship::_body);
    f("BonusHolder", &Ship::_bonusHolder);
    f("EffectHolder", &Ship::_effectHolder);
    f("Animator", &Ship::_animator);
    f("Renderers", &Ship::_renderers);
}

void Ship::OnPrepare() {
    SceneObject& node = Node();
    _body = node.GetComponent<corvane::Body>();
    _bonusHolder = node.GetComponent<corvane::BonusHolder>();
    _effectHolder = node.GetComponent<corvane::EffectHolder>();
    _animator = node.GetComponent<corvane::Animator>();
    _rigidbody2D = node.GetComponent<KinematicBody>();
    _renderers.clear();
    for (const Ref<Renderer>& renderer : node.GetComponentsInChildren<Renderer>(Inactive::Include))
        if (!renderer->Node().GetComponent<ExcludeFromVisibilityChecker>())
            _renderers.push_back(renderer);
}

Ptr<ShipConfig> Ship::Config() const {
    return _config.Config();
}

float Ship::HitPoints() const {
    return _body ? _body->Hitpoints() : 0.0f;
}
float Ship::HitPointsMax() const {
    return _body ? _body->HitpointsMax() : 0.0f;
}
BodyLayer Ship::Layer() const {
    return _body ? _body->BodyLayerDefault : BodyLayer::None;
}

Ref<SceneObject> Ship::Self() const {
    return Ref<SceneObject>(&Node());
}

bool Ship::ForceAllowOffscreen() const {
    const Ptr<ShipConfig> config = Config();
    return config && (config->ControlType == ShipType::Player || config->SlotType == ItemSlotType::Mate);
}

Vector3 Ship::Position() const {
    return Node().Position();
}
void Ship::SetPosition(Vector3 position) {
    Node().SetPosition(position);
}
Quaternion Ship::Rotation() const {
    return Node().Rotation();
}
void Ship::SetRotation(Quaternion rotation) {
    Node().SetRotation(rotation);
}
Vector3 Ship::Velocity() const {
    return _currentAI ? _velocity : Vector3();
}

void Ship::SetAllowOffscreen(bool value) {
    _allowOffscreen = value;
    VisibilityChecker::AllowOffScreen(*this, value);
}

void Ship::SetVisualPowerWeapons(const Holder&, int) {
    NotBuilt("the ship's weapons, which the battle brings");
}
void Ship::OffScreen() {
    NotBuilt("the ship's life in battle, which the battle brings");
}
void Ship::OnFixedUpdate(float) {
    NotBuilt("the ship's life in battle, which the battle brings");
}
void Ship::OnCreate() {
    NotBuilt("the ship's life in battle, which the battle brings");
}
void Ship::OnEnable() {
    NotBuilt("the ship's life in battle, which the battle brings");
}
void Ship::OnDisable() {
    NotBuilt("the ship's life in battle, which the battle brings");
}

const Registered<Ship> registered;

} // namespace corvane
