/*
 * Tints a body's renderers by writing a colour override that the fixed step takes from a gradient.
 * Damage events from the body, or direct calls, start a flash; OnFixedUpdate advances it and
 * clears the tint when a single flash ends. OnCreate settles the timings and the renderer list,
 * and OnEnable then subscribes and resets the state. Markers must add their renderers after
 * OnCreate, since it empties the list.
 */
#include "game/model/battle/visuals/sprite_flash.h"

#include "base/fields/fields.h"
#include "base/math/scalar.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/model/battle/combat/body.h"

namespace corvane {
namespace {

const Registered<FlashControllerConfig, SpriteFlashController, SpriteFlashMarker> registered;

} // namespace

void FlashControllerConfig::Describe(Fields<FlashControllerConfig>& f) {
    f("_gradient", &FlashControllerConfig::_gradient);
    f("_duration", &FlashControllerConfig::_duration);
    f("_resetOnHitDelay", &FlashControllerConfig::_resetOnHitDelay);
}

void SpriteFlashController::Describe(Fields<SpriteFlashController>& f) {
    f("_config", &SpriteFlashController::_config);
    f("_gradient", &SpriteFlashController::_gradient);
    f("_duration", &SpriteFlashController::_duration);
    f("_resetOnHitDelay", &SpriteFlashController::_resetOnHitDelay);
    f("_hitMesh", &SpriteFlashController::_hitMesh);
    f("_subMesh", &SpriteFlashController::_subMesh);
    f("_formalSubMeshes", &SpriteFlashController::_formalSubMeshes);
    // Gathered by OnPrepare; listed so that copies of the template keep it.
    f("_body", &SpriteFlashController::_body);
}

void SpriteFlashController::OnPrepare() {
    if (!_body)
        _body = Node().GetComponent<corvane::Body>();
}

void SpriteFlashController::OnCreate() {
    OnPrepare();
    // A config, when set, replaces the component's own three values, so those matter only without
    // one.
    if (_config) {
        _duration = _config->Duration();
        _gradient = _config->FlashGradient();
        _resetOnHitDelay = _config->ResetOnHitDelay();
    }
    _allMeshes.clear();
    for (const Ref<MeshRenderer>& mesh : _subMesh)
        _allMeshes.push_back(mesh.Get());
    for (const Ref<Renderer>& renderer : _formalSubMeshes)
        _allMeshes.push_back(renderer);
}

void SpriteFlashController::OnEnable() {
    LoopManager::Register(this);
    if (_body) {
        _body->DamageEvent.Add(this, &SpriteFlashController::OnDamage);
        _body->FakeDamageEvent.Add(this, &SpriteFlashController::OnFakeDamage);
        // Only a starting value: later layer changes arrive through Apply.
        _bodyLayer = _body->CurrentLayer;
    }
    // A flash cut short by a disable (a pooled ship going back) must not run on in the next life.
    _isFlashing = false;
    _timer = 0;
    _repeat = false;
    _finishTime = _duration;
    ResetColors();
}

void SpriteFlashController::OnDisable() {
    LoopManager::Unregister(this);
    if (_body) {
        _body->DamageEvent.RemoveAll(this);
        _body->FakeDamageEvent.RemoveAll(this);
    }
}

void SpriteFlashController::OnDamage(Body& body, const BodyDamageInfo& info) {
    if (body.IsDead()) {
        StopFlashing();
        return;
    }
    if (info.Damage.Value > 0 && info.Local)
        StartFlashing(false);
}

void SpriteFlashController::OnFakeDamage(Body& body, DamageType) {
    if (!body.IsImmortal() && !body.IsDead())
        StartFlashing(false);
}

void SpriteFlashController::StartFlashing(bool repeat) {
    // Until the timer reaches the delay, a new request is dropped whole, its repeat flag included.
    // With a delay of 0.05, a hit at 0.04 is ignored and one at 0.06 restarts the gradient from
    // zero.
    if (_isFlashing && _timer < _resetOnHitDelay)
        return;
    if (_bodyLayer == BodyLayer::RemotePlayer || !_hitMesh)
        return;
    _timer = 0;
    _isFlashing = true;
    _repeat = repeat;
}

void SpriteFlashController::StopFlashing() {
    if (_bodyLayer == BodyLayer::RemotePlayer)
        return;
    if (_isFlashing) {
        _isFlashing = false;
        ResetColors();
    }
    _repeat = false;
}

void SpriteFlashController::Apply(BodyLayer layer) {
    // The flash has to end before the layer is stored: once that is RemotePlayer, StopFlashing
    // returns early and could no longer end a repeating flash.
    if (layer == BodyLayer::RemotePlayer && _isFlashing) {
        _isFlashing = false;
        ResetColors();
    }
    _bodyLayer = layer;
}

void SpriteFlashController::AddSprite(const Ref<Renderer>& renderer) {
    if (renderer && renderer.As<MeshRenderer>())
        _allMeshes.push_back(renderer);
}

void SpriteFlashController::OnFixedUpdate(float deltaTime) {
    // A duration near zero would make the division below meaningless, so nothing is painted.
    if (!_isFlashing || Math::Approximately(_duration, 0))
        return;
    Paint(_gradient.Evaluate(_timer / _duration));
    // The check follows the painting, so the step that reaches the end still evaluates the
    // gradient. With a duration of 0.1 and steps of 0.04 the ratios are 0, 0.4, 0.8 and 1.2; then
    // a single flash is cleared and a repeating one starts again at 0.
    if (_timer >= _finishTime) {
        _isFlashing = _repeat;
        if (!_repeat)
            ResetColors();
        _timer = 0;
    } else {
        _timer += deltaTime;
    }
}

void SpriteFlashController::Paint(Color color) {
    if (_hitMesh)
        _hitMesh->Overrides.SetColor(HitColor, color);
    for (const Ref<Renderer>& renderer : _allMeshes)
        if (renderer)
            renderer->Overrides.SetColor(HitColor, color);
}

void SpriteFlashMarker::OnStart() {
    const Ref<SceneObject> parent = Node().Parent();
    // The search begins at the parent, so a controller on the marker's own object is not
    // considered.
    const Ref<SpriteFlashController> controller =
        parent ? parent->GetComponentInParent<SpriteFlashController>(Inactive::Include) : nullptr;
    if (!controller)
        return;
    for (const Ref<Renderer>& renderer : Node().GetComponents<Renderer>())
        controller->AddSprite(renderer);
}

} // namespace corvane
