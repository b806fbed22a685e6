/*
 * Builds a bar from a template, keeps it placed over a target and scales its width by the share of
 * hit points left. The base's OnCreate finds or instantiates the bar object and sets _created
 * last; the kinds then subscribe to their bodies, whose events drive OnHitPointsChanged. That
 * handler rescales, reveals or hides the bar, while OnLateUpdate only moves it. Because the
 * subscription lasts from creation to destruction, a bar that has switched itself off still hears
 * the hit that shows it.
 */
#include "game/model/battle/visuals/health_bar.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "base/math/scalar.h"
#include "engine/graphics/renderers/renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/camera/math_utils.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/model/battle/combat/body.h"
#include "game/model/mechanics/mechanic_config.h"

#include <cmath>

namespace corvane {
namespace {

const Registered<FxHealthBar, BodyHealthBar, MultipleBodyHealthBar> registered;

// Without a scene manager (tools, previews of parts) nothing tells us otherwise.
bool InBattleScene() {
    const Ref<ISceneManager> scenes = AppController::Scene();
    if (!scenes)
        return true;
    return scenes->SceneId() == ConfigId<SceneConfig>(SceneManagerConfig::Instance()->GameScene);
}

// Keeps x and y: position (2, 3, 5) with scale (-1, 1, 1) becomes (2, 3, 0) with scale (1, 1, 1).
void Normalize(SceneObject& node) {
    Vector3 position = node.LocalPosition();
    position.z = 0;
    node.SetLocalPosition(position);
    const Vector3 scale = node.LocalScale();
    node.SetLocalScale({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    node.SetLocalRotation(Quaternion::Identity);
}

} // namespace

void FxHealthBar::Describe(Fields<FxHealthBar>& f) {
    f("ProgressBar", &FxHealthBar::ProgressBar);
}

void HealthBar::Describe(Fields<HealthBar>& f) {
    f("Type", &HealthBar::_type);
    f("BarObject", &HealthBar::_barObject);
    f("ShowOnFirstHit", &HealthBar::_showOnFirstHit);
}

void BodyHealthBar::Describe(Fields<BodyHealthBar>& f) {
    f.Base<HealthBar>();
    f("Body", &BodyHealthBar::_body);
}

void MultipleBodyHealthBar::Describe(Fields<MultipleBodyHealthBar>& f) {
    f.Base<HealthBar>();
    f("Bodies", &MultipleBodyHealthBar::_bodies);
    f("Target", &MultipleBodyHealthBar::_target);
}

// Building

void HealthBar::OnCreate() {
    // Returning here leaves _created false, so later hit point events change nothing, though the
    // kinds still subscribe.
    if (!InBattleScene()) {
        Node().SetActive(false);
        return;
    }
    if (!Target())
        Log::Error("Target is empty at {0}", Node().Name());
    if (!_barObject) {
        const SceneObjectLink prefab = GameplayConfig::Instance()->GetHealthBar(_type);
        const Ref<SceneObject> bar = prefab ? prefab.Config() : nullptr;
        if (!bar) {
            Log::Error("No prefab {0}", Node().Name());
        } else {
            // At the component's own place: the origin of its transform, not of the world.
            const Ref<SceneObject> made = Instantiate(bar, Ref(&Node()));
            if (made) {
                made->SetLocalPosition(Vector3::Zero);
                made->SetLocalRotation(Quaternion::Identity);
            }
            const Ref<FxHealthBar> fx = made ? made->GetComponent<FxHealthBar>() : nullptr;
            if (fx)
                _barObject = fx->ProgressBar;
            else
                Log::Error("FxHealthBar not found in {0}", bar->Name());
        }
    }
    if (!_barObject) {
        Log::Error("Bar not found for {0}", Node().Name());
        return;
    }
    // Read before Normalize, which would zero the z of the offset.
    _offset = Node().LocalPosition();
    _baseScale = _barObject->LocalScale();
    _currentScale = _baseScale;
    Normalize(Node());
    Normalize(*_barObject);
    // Cancels the scale inherited from the parents: a local 2 under a parent of 3 has a world
    // scale of 6, and 2 / 6 brings the world scale to 1. An axis near zero would spoil the
    // division, so the step is then skipped.
    const Vector3 world = Node().WorldScale();
    if (!Math::Approximately(world.x, 0) && !Math::Approximately(world.y, 0) && !Math::Approximately(world.z, 0)) {
        const Vector3 local = Node().LocalScale();
        Node().SetLocalScale({local.x / world.x, local.y / world.y, local.z / world.z});
    }
    const Ref<Renderer> own = Node().GetComponent<Renderer>();
    const Ref<Renderer> bar = _barObject->GetComponent<Renderer>();
    // Draws the bar over this object's own renderer.
    if (own && bar)
        bar->SortingOrder = own->SortingOrder + 1;
    _created = true;
}

// 30 of 120 hit points give 0.25; a maximum of 0 gives a full bar instead of a division by zero.
float HealthBar::Fraction() const {
    const float max = HitPointsMax();
    return max > 0 ? HitPoints() / max : 1;
}

void HealthBar::OnEnable() {
    LoopManager::Register(this);
    if (!_created)
        return;
    _currentScale.x = _baseScale.x * Fraction();
    if (_showOnFirstHit && !_firstHit)
        Node().SetActive(false);
}

void HealthBar::OnDisable() {
    LoopManager::Unregister(this);
    _firstHit = false;
}

void HealthBar::OnHitPointsChanged(Body&, DamageReason) {
    if (!_created)
        return;
    if (HitPoints() <= 0) {
        Node().SetActive(false);
        return;
    }
    _currentScale.x = _baseScale.x * Fraction();
    if (_showOnFirstHit && !_firstHit) {
        // Set before switching on: SetActive leads to OnEnable, which would hide the bar again
        // while the flag is false.
        _firstHit = true;
        Node().SetActive(true);
    }
    // Bounds the scale, not the fraction: with a base of 1, 2 of 100 hit points give 0.02, raised
    // to 0.045. Death has returned above, so a living target keeps a visible sliver.
    if (_currentScale.x < MinScale)
        _currentScale.x = MinScale;
    _barObject->SetLocalScale(_currentScale);
}

void HealthBar::OnLateUpdate() {
    const Ref<SceneObject> target = Target();
    if (!target)
        return;
    const Ref<Camera> camera = GameCamera::GameplayCamera();
    const float offset = MechanicConfig::Instance()->HealthBarOffset;
    // The offset is added in world axes, so a turning target does not swing the bar round it.
    Node().SetPositionAndRotation(MathUtils::Project(camera.Get(), target->Position() + _offset, offset),
                                  Quaternion::Identity);
}

// The kinds

Ref<SceneObject> BodyHealthBar::Target() const {
    return _body ? Ref(&_body->Node()) : nullptr;
}

float BodyHealthBar::HitPoints() const {
    return _body ? _body->Hitpoints() : 0;
}

float BodyHealthBar::HitPointsMax() const {
    return _body ? _body->HitpointsMax() : 0;
}

void BodyHealthBar::OnCreate() {
    HealthBar::OnCreate();
    if (_body)
        _body->HitpointsChangedEvent.Add(this, &BodyHealthBar::OnHitPointsChanged);
}

void BodyHealthBar::OnDestroy() {
    if (_body)
        _body->HitpointsChangedEvent.RemoveAll(corvane::Owner(this));
}

// Null parts are left out of both sums, so they do not shrink the bar. Parts at 40 of 100 and 0 of
// 50 show 40 / 150, about 0.27.
float MultipleBodyHealthBar::HitPoints() const {
    float sum = 0;
    for (const Ref<Body>& body : _bodies)
        if (body)
            sum += body->Hitpoints();
    return sum;
}

float MultipleBodyHealthBar::HitPointsMax() const {
    float sum = 0;
    for (const Ref<Body>& body : _bodies)
        if (body)
            sum += body->HitpointsMax();
    return sum;
}

void MultipleBodyHealthBar::OnCreate() {
    HealthBar::OnCreate();
    for (const Ref<Body>& body : _bodies)
        if (body)
            body->HitpointsChangedEvent.Add(this, &MultipleBodyHealthBar::OnHitPointsChanged);
}

void MultipleBodyHealthBar::OnDestroy() {
    for (const Ref<Body>& body : _bodies)
        if (body)
            body->HitpointsChangedEvent.RemoveAll(corvane::Owner(this));
}

} // namespace corvane
