/*
 * Runs a hammer that idles, counts down and strikes towards the bottom of the screen. OnUpdate
 * runs the timer and starts Shoot, which plays the precast and cast clips, holds the rail
 * meanwhile, then sets the timer again and returns to the idle loop. Each strike measures its
 * reach, and UpdateLength turns that reach and _lengthNormalized into the head's position and the
 * ray's scale. Without states from Init no strike begins. In the battle scene SetPause may cut a
 * strike, so it shares the routine, the timer and the saved idle clip with Shoot.
 */
#include "game/model/carrier/devices/hammer_slot.h"

#include "base/fields/fields.h"
#include "base/math/geometry.h"
#include "base/math/scalar.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderers/renderer.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/camera/math_utils.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/windows/wait_helpers.h"
#include "game/model/carrier/devices/targeting_rail_slot.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

const PropertyId& TilingGlobal() {
    static const PropertyId id("_TilingLength");
    return id;
}

} // namespace

void HammerSlot::Describe(Fields<HammerSlot>& f) {
    f("Box", &HammerSlot::_box);
    f("Ray", &HammerSlot::_ray);
    f("RayRenderer", &HammerSlot::_rayRenderer);
    f("LengthNormalized", &HammerSlot::_lengthNormalized);
    f("BurstEmmiter", &HammerSlot::_burstEmmiter);
    f("BurstPerUnit", &HammerSlot::_burstPerUnit);
    f("Animation", &HammerSlot::_animation);
    f("BoxSize", &HammerSlot::_boxSize);
    f("RailSlot", &HammerSlot::_railSlot);
    f("OnPauseClip", &HammerSlot::_onPauseClip);
    f("OnUnPauseClip", &HammerSlot::_onUnPauseClip);
}

// The head's rest is taken once, before the first update. Taking it again at a phase change that comes in mid-strike
// would take the lowered head for its rest and shift the hammer for good.
void HammerSlot::RecordRest() {
    // Both Init and OnStart ask for the rest; whichever comes first with a box present records it,
    // and later calls change nothing.
    if (_restRecorded || !_box)
        return;
    _startBoxPosition = _box->LocalPosition();
    _restRecorded = true;
}

void HammerSlot::OnStart() {
    RecordRest();
}

void HammerSlot::OnEnable() {
    LoopManager::Register(this);
    PlayIdle();
}

void HammerSlot::OnDisable() {
    LoopManager::Unregister(this);
}

void HammerSlot::Init(const Ptr<HammerDeviceConfig>& config) {
    RecordRest();
    _config = config;
    if (!config)
        return;
    _states = config->States ? &*config->States : nullptr;
    // A strike under way keeps its clip; the set-up clip would cut it.
    if (_animation && !Striking())
        if (const Ptr<AnimationClip> clip = config->AnimationOnActive.Config())
            _animation->Play(clip);
}

const HammerState* HammerSlot::CurrentState() const {
    if (!_states || _states->empty())
        return nullptr;
    // An index past the end uses the last state: with three states, index 5 gives entry 2. The
    // empty list has returned above, because clamp needs an upper bound that is not below the
    // lower one.
    const int32_t last = static_cast<int32_t>(_states->size()) - 1;
    const std::optional<HammerState>& state = (*_states)[static_cast<size_t>(std::clamp(_stateIndex, 0, last))];
    return state ? &*state : nullptr;
}

void HammerSlot::OnUpdate(float deltaTime) {
    if (!_pause && !Striking() && _states && !_states->empty()) {
        _timer -= deltaTime;
        if (_timer <= 0)
            _shootRoutine = StartRoutine(Shoot());
    }
    // Runs during strikes and pauses too, so that the head and the ray follow _lengthNormalized
    // whatever the timer does.
    UpdateLength();
}

void HammerSlot::UpdateLength() {
    // With a reach of 4 and a normalized length of 0.5 the head sits 2 below its rest and the ray
    // is scaled to 2.
    const float length = _maxLength * _lengthNormalized;
    if (_box) {
        Vector3 at = _box->LocalPosition();
        at.y = _startBoxPosition.y - length;
        _box->SetLocalPosition(at);
    }
    if (_ray) {
        Vector3 scale = _ray->LocalScale();
        scale.y = length;
        _ray->SetLocalScale(scale);
    }
    if (_rayRenderer)
        _rayRenderer->OwnMaterial().SetFloat(TilingGlobal(), length);
}

void HammerSlot::SaveIdle() {
    // Must run before another clip is played, or that clip would be remembered as the idle one.
    _lastIdleClip = _animation ? _animation->Clip() : nullptr;
    const Ref<ClipState> state = _animation && _lastIdleClip ? _animation->State(_lastIdleClip->Name()) : nullptr;
    _lastIdleTime = state ? state->Time() : 0;
}

void HammerSlot::PlayIdle() {
    if (!_config || !_animation)
        return;
    _idle = _config->StateAnimation.Config();
    if (!_idle)
        return;
    _animation->SetClip(_idle);
    // A different idle clip, as after a new config, does not take over the time saved for the old
    // one.
    const bool resumes = _idle == _lastIdleClip;
    _animation->Play(_idle);
    // The idle loop goes on where the strike or the pause cut it.
    if (resumes)
        if (const Ref<ClipState> state = _animation->State(_idle->Name()))
            state->SetTime(_lastIdleTime);
}

Routine HammerSlot::Shoot() {
    const HammerState* current = CurrentState();
    if (!_config || !current)
        co_return;
    // A copy, because the routine spans many frames: speed and period then come from the same
    // state even if the index or the config changes in mid-strike.
    const HammerState state = *current;
    SaveIdle();
    if (_animation)
        if (const Ptr<AnimationClip> precast = _config->Precast.Config())
            _animation->Play(precast);
    if (_railSlot)
        _railSlot->HoldForStrike(true);
    co_yield Make<WaitForAnimationEnd>(_animation);

    if (_animation)
        if (const Ptr<AnimationClip> cast = _config->Cast.Config()) {
            _animation->Play(cast);
            // Only the cast is sped up; a multiplier of 2 plays it in half the time, while the
            // precast keeps its own speed.
            if (const Ref<ClipState> clip = _animation->State(cast->Name()))
                clip->Speed = state.ShootSpeedMultiplier;
        }
    // The reach is measured only here, once a strike, so it fits where the hammer and the camera
    // are now and stays fixed while the head moves.
    CalcMaxLength();
    co_yield Make<WaitForAnimationEnd>(_animation);

    if (_railSlot)
        _railSlot->HoldForStrike(false);
    _shootRoutine = nullptr;
    // The period counts from the end of the strike: with a period of 3 the next one begins 3
    // seconds after this one is over.
    _timer = state.ShootPeriod;
    PlayIdle();
}

// The reach from the head's rest down to the bottom edge of the screen, less the head's own size.
void HammerSlot::CalcMaxLength() {
    const Ref<Camera> camera = GameCamera::GameplayCamera();
    const Ref<SceneObject> parent = _box ? _box->Parent() : nullptr;
    const Vector3 rest = (parent ? parent->Position() : Node().Position()) + _startBoxPosition;
    // The plane lies at the depth of the head's rest, so that the bottom edge of the screen is
    // measured at that depth.
    const Plane plane(Vector3(0, 0, -1), rest);
    Vector3 top = rest;
    Vector3 bottom = rest;
    if (camera) {
        top = MathUtils::Project(plane, camera->Node().Position(), rest, 0);
        const Rect pixels = camera->PixelRect();
        const Ray ray = camera->ScreenPointToRay(Vector2(pixels.x + pixels.width / 2, pixels.y));
        if (const std::optional<float> distance = plane.Raycast(ray))
            bottom = ray.Origin + ray.Direction * *distance;
    }
    // The length is applied to local position and scale, so the world distance is divided by the
    // node's scale: 10 units less a box size of 1, at scale 2, give 4.5. A scale near zero counts
    // as 1 to avoid dividing by it.
    const float scale = Math::Approximately(Node().LocalScale().y, 0) ? 1 : Node().LocalScale().y;
    _maxLength = ((bottom - top).Length() - _boxSize) / scale;
}

bool HammerSlot::InBattleScene() const {
    const Ref<ISceneManager> scenes = AppController::Scene();
    const Ptr<SceneManagerConfig>& config = SceneManagerConfig::Instance();
    // The validity test keeps an unset scene id from matching an equally unset id in the config.
    return scenes && config && scenes->SceneId().Valid() && scenes->SceneId() == config->GameScene.Id();
}

void HammerSlot::SetPause(bool value) {
    _pause = value;
    // Any other hold only stops the timer: a strike under way finishes.
    if (!InBattleScene() || !_isDamaged || !_onPauseClip || !_onUnPauseClip)
        return;
    if (value) {
        if (Striking()) {
            StopRoutine(_shootRoutine);
            // The cut strike lets go of its rail; the platform's hold keeps the rail still.
            if (_railSlot)
                _railSlot->HoldForStrike(false);
            if (_burstEmmiter && !_burstEmmiter->Bursts.empty()) {
                const int whole = static_cast<int>(_burstPerUnit);
                const int reached = static_cast<int>(_burstPerUnit * _lengthNormalized);
                // _burstPerUnit, cut to a whole number, is the least count: 20 gives 20 at a
                // normalized length of 0.5 and 30 at 1.5.
                _burstEmmiter->Bursts.front().Count = std::max(whole, reached);
            }
            const HammerState* state = CurrentState();
            // A cut strike is not resumed; the hammer waits a full period again.
            _timer = state ? state->ShootPeriod : 0;
            _shootRoutine = nullptr;
        } else {
            // Only outside a strike, since Shoot has already saved the idle clip and the precast
            // or cast would now replace it.
            SaveIdle();
        }
        if (_animation) {
            _animation->Stop();
            _animation->Play(_onPauseClip);
        }
        return;
    }
    if (_animation) {
        _animation->Stop();
        _animation->Play(_onUnPauseClip);
    }
    // Keeps a strike from starting before the clip is over: with a clip of 2 seconds, 0.5 left
    // becomes 2.5, while 3 left stays 3.
    if (_timer < _onUnPauseClip->Length())
        _timer += _onUnPauseClip->Length();
    // A cut strike may have left the head lowered; at length 0 the next UpdateLength puts it back
    // at its rest.
    _lengthNormalized = 0;
}

namespace {
const Registered<HammerSlot> registered;
}

} // namespace corvane
