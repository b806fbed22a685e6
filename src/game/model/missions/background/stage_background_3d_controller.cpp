/*
 * Streams pooled scenery through the camera's view and sways the whole layer with the player's
 * ship. OnCreate builds one SpawnController for each BackgroundSpawner; the controller holds a
 * pointer to that spawner, through which it sees the speeds that AddSpeed and OnFixedUpdate
 * change. Shift first moves the layer, then lets each controller move its objects, return those
 * that have left and spawn the next. PreloadEnumerator works from the spawners alone, so it can
 * run on a template before OnCreate. A second path, started by the carrier's neutral position,
 * plays clips as the carrier's effects change.
 */
#include "game/model/missions/background/stage_background_3d_controller.h"

#include "base/fields/fields.h"
#include "base/math/random.h"
#include "base/math/scalar.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/foundation/scene_object_extensions.h"
#include "game/model/battle/controller/gameplay_options.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/effects/effect_config.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/carrier/battle/carrier_behaviour.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {
namespace {

// The frame's share of the ship's x that the layer is moved by.
constexpr float ParallaxFactor = 0.0625f * 0.5f;

// Tells whether a box lies wholly behind a plane whose normal points into the view. Reach is the
// box's half-size along the normal: with normal (0, 1, 0) and extents (1, 2, 0) it is 2, so a
// centre 1.5 behind the plane still counts as visible and one 2.5 behind does not.
bool Outside(const Plane& plane, const Bounds& bounds) {
    const Vector3 n = plane.Normal;
    const float reach =
        std::abs(n.x) * bounds.Extents.x + std::abs(n.y) * bounds.Extents.y + std::abs(n.z) * bounds.Extents.z;
    return plane.SignedDistanceTo(bounds.Center) + reach < 0;
}

// An object that carries a marker with a pool goes back to that pool; one without is destroyed.
// Null is accepted, since a spawned entry may have lost its object.
void ReturnToPool(const Ref<SceneObject>& object) {
    if (!object)
        return;
    if (const Ref<PoolMarker> marker = object->GetComponent<PoolMarker>(); marker && marker->Pool())
        marker->Despawn();
    else
        object->Destroy();
}

// Reuses the state the player already has for the clip and adds the clip if there is none, so
// repeated calls give the same state instead of piling up new ones.
Ref<ClipState> StateFor(AnimationPlayer& player, const Ptr<AnimationClip>& clip) {
    for (const Ptr<ClipState>& state : player.States())
        if (state->Clip() == clip)
            return state;
    return player.AddClip(clip);
}

// Gives null while there is no pool manager, so callers have to check the result.
Ref<SpawnPool> BackgroundsPool() {
    const Ref<IPoolManager> pools = AppController::Pool();
    return pools ? pools->BackgroundsPool() : nullptr;
}

} // namespace

void BackgroundAnimationEffect::Describe(Fields<BackgroundAnimationEffect>& f) {
    f("StartEffect", &BackgroundAnimationEffect::StartEffect);
    f("Effect", &BackgroundAnimationEffect::Effect);
    f("EndEffect", &BackgroundAnimationEffect::EndEffect);
    f("EffectChanger", &BackgroundAnimationEffect::EffectChanger);
}

// The two additional speeds are left out: they are running state, changed by AddSpeed and
// OnFixedUpdate.
void BackgroundSpawner::Describe(Fields<BackgroundSpawner>& f) {
    f("Slots", &BackgroundSpawner::Slots);
    f("Prefabs", &BackgroundSpawner::Prefabs);
    f("PreloadCount", &BackgroundSpawner::PreloadCount);
    f("Direction", &BackgroundSpawner::Direction);
    f("Delay", &BackgroundSpawner::Delay);
    f("Period", &BackgroundSpawner::Period);
    f("Speed", &BackgroundSpawner::Speed);
    f("TransitionSpeed", &BackgroundSpawner::TransitionSpeed);
    f("StaticScale", &BackgroundSpawner::StaticScale);
    f("PlayOnce", &BackgroundSpawner::PlayOnce);
    f("CanSpawn", &BackgroundSpawner::CanSpawn);
    f("RandomLoopCount", &BackgroundSpawner::RandomLoopCount);
}

Bounds StageBackground3DController::SpawnedObject::CurrentBounds() const {
    const Vector3 at = Object ? Object->Position() : Vector3{};
    if (!LocalBounds)
        return Bounds(at, Vector3{});
    // The box was measured once, at the spawn, and is carried along with the position; a later
    // change of scale or rotation does not alter it. Extents are half-sizes and the constructor
    // takes a full size, hence the doubling.
    return Bounds(LocalBounds->Center + at, LocalBounds->Extents * 2);
}

// Keeps a pointer to the spawner, so the vector that holds it must not reallocate or shrink while
// this controller lives. The room and the leaving planes have to be ready before the first Spawn
// at the end.
StageBackground3DController::SpawnController::SpawnController(BackgroundSpawner& spawner,
                                                              const std::optional<Frustum>& planes, uint64_t seed)
    : _spawner(&spawner), _random(seed) {
    // Room for the scenery that is in view at once, so that a spawn in play takes none.
    _spawnedObjects.reserve(RoomForSpawned);
    for (const Ref<SceneObject>& slot : spawner.Slots)
        if (slot)
            slot->ReserveChildren(slot->ChildCount() + RoomForSpawned);
    _boundinfPlanes = LeavingPlanes(spawner.Direction, planes);
    // Any draw may pick any template: each has room in the pool for all that can be in view at once. The battle's
    // loading gives it that room already (PreloadEnumerator); this makes what a layer placed elsewhere needs more.
    if (const Ref<SpawnPool> pool = BackgroundsPool(); pool && !spawner.PlayOnce)
        if (const int most = MostInView(spawner, _boundinfPlanes); most > 0)
            for (const SceneObjectLinkSafe& link : spawner.Prefabs)
                if (const Ref<SceneObject> prefab = corvane::Load(link.Id()))
                    pool->EnsurePrefabPool(prefab, most);
    // Shift spawns once the distance reaches Period, so starting below zero puts the delay in
    // front of a full period: with Delay 3 and Period 5 the first object comes after 8.
    if (spawner.Delay > 0)
        _distance = -spawner.Delay;
    else
        Spawn();
}

void StageBackground3DController::SpawnController::Shift(float delta) {
    // The same step moves the objects and counts toward the next spawn, so extra speed leaves the
    // spacing between objects as it was.
    const float step = (_spawner->Speed + _spawner->_additionalSpeed) * delta;
    const Vector3 movement = _spawner->Direction * step;
    // A leaver's place goes to the last object not yet looked at, so each one moves once and the list shrinks once.
    size_t count = _spawnedObjects.size();
    for (size_t i = 0; i < count;) {
        SpawnedObject& spawned = _spawnedObjects[i];
        // In its slot's units, which are the world's in a battle and stay the layer's own under a scaled frame.
        if (spawned.Object)
            spawned.Object->SetLocalPosition(spawned.Object->LocalPosition() + movement);
        const Bounds bounds = spawned.CurrentBounds();
        // Passing any one leaving side is enough. An entry whose reference is empty is dropped as
        // well, so that it does not hold a place.
        const bool gone = !spawned.Object || std::ranges::any_of(_boundinfPlanes, [&](const Plane& plane) {
            return Outside(plane, bounds);
        });
        if (!gone) {
            ++i;
            continue;
        }
        ReturnToPool(spawned.Object);
        --count;
        // The index stays put after this, so the object moved in gets its own step and test in the
        // same pass. If B leaves from A, B, C, D, then D takes B's place and is looked at next,
        // before C.
        if (i != count)
            _spawnedObjects[i] = std::move(_spawnedObjects[count]);
    }
    _spawnedObjects.resize(count);

    _distance += step;
    // Without a period an object comes with each shift that moves, and none while the stage stands still.
    if (_distance >= _spawner->Period && (_spawner->Period > 0 || step > 0)) {
        // Spawning after the move leaves a new object at its slot for this shift. The count
        // restarts from zero and drops any excess, so even a long step makes one object at most.
        Spawn();
        _distance = 0;
    }
}

// Picks one side for each axis the direction moves along: (1, -1, 0) gives planes 1 and 2. The
// side that objects come in through is left out, so one spawned beyond it is not taken for gone
// before it has entered.
std::vector<Plane> StageBackground3DController::SpawnController::LeavingPlanes(Vector3 direction,
                                                                               const std::optional<Frustum>& planes) {
    std::vector<Plane> leaving;
    const auto keep = [&](float along, int negative, int positive) {
        // Without a camera nothing is ever out of view.
        if (!planes)
            return;
        if (along < 0)
            leaving.push_back(planes->Planes[static_cast<size_t>(negative)]);
        else if (along > 0)
            leaving.push_back(planes->Planes[static_cast<size_t>(positive)]);
    };
    keep(direction.x, 0, 1);
    keep(direction.y, 2, 3);
    keep(direction.z, 4, 5);
    return leaving;
}

int StageBackground3DController::SpawnController::MostInView(const BackgroundSpawner& spawner,
                                                             const std::vector<Plane>& leaving) {
    const float length = spawner.Direction.Length();
    // Without a period an object comes with each shift, and without a side to leave through none goes.
    if (spawner.Period <= 0 || length <= 0 || leaving.empty())
        return 0;
    const Vector3 direction = spawner.Direction / length;
    float farthest = 0;
    // Every pair of slot and template is tried, since the draw may combine any of them; the
    // longest way decides.
    for (const Ref<SceneObject>& slot : spawner.Slots) {
        if (!slot)
            continue;
        for (const SceneObjectLinkSafe& link : spawner.Prefabs) {
            const Ref<SceneObject> prefab = corvane::Load(link.Id());
            if (!prefab)
                continue;
            const std::optional<Bounds> local = CalculateBounds(*prefab);
            // Matches where Spawn puts the object: at the template's own local position under the
            // slot.
            const Vector3 at = slot->Position() + prefab->LocalPosition();
            const Bounds bounds(local ? local->Center + at : at, local ? local->Size() : Vector3{});
            // The way to the first side of the view that it has wholly passed.
            float way = std::numeric_limits<float>::infinity();
            for (const Plane& plane : leaving) {
                const Vector3 n = plane.Normal;
                // How much nearer the plane comes for each unit travelled; zero or less means that
                // this side is never reached. With the far edge of the box 11 units inside the
                // plane, a straight approach of 1 gives a way of 11, and a slanted one of 0.5
                // gives 22.
                const float toward = -Vector3::Dot(n, direction);
                if (toward <= 0)
                    continue;
                const float reach = std::abs(n.x) * bounds.Extents.x + std::abs(n.y) * bounds.Extents.y +
                                    std::abs(n.z) * bounds.Extents.z;
                way = std::min(way, std::max(0.0f, (plane.SignedDistanceTo(bounds.Center) + reach) / toward));
            }
            // One pair that never leaves makes the whole count unbounded, which is reported as 0.
            // The constructor then asks for no extra room, and the preload falls back on
            // PreloadCount.
            if (!std::isfinite(way))
                return 0;
            farthest = std::max(farthest, way);
        }
    }
    // One spawn a period of the spawner's movement: those on their way, and the one made in the shift before a
    // leaver goes.
    const float most = std::floor(farthest / (spawner.Period * length)) + 2;
    return static_cast<int>(std::min(most, static_cast<float>(RoomForSpawned)));
}

// Draws again while the slot equals the last one, up to RandomLoopCount times, so a repeat is
// unlikely but possible. The bound also ends the loop when there is a single slot. The slot list
// must not be empty. As _lastRandom starts at 0, the first draw already tries to avoid slot 0.
int StageBackground3DController::SpawnController::PickSlot() {
    const int count = static_cast<int>(_spawner->Slots.size());
    Random& random = _random;
    int draw = random.Range(0, count);
    if (_spawner->RandomLoopCount <= 0)
        return draw;
    for (int attempt = 0; draw == _lastRandom && attempt < _spawner->RandomLoopCount; ++attempt)
        draw = random.Range(0, count);
    if (draw != _lastRandom)
        _lastRandom = draw;
    return draw;
}

void StageBackground3DController::SpawnController::Spawn() {
    BackgroundSpawner& spawner = *_spawner;
    // A change of CanSpawn is noticed here and not when it is made: to re-arm PlayOnce, spawning
    // has to be off during at least one call of Spawn.
    if (spawner.CanSpawn != _spawnStatus) {
        _spawnStatus = spawner.CanSpawn;
        if (!_spawnStatus)
            _spawned = false;
    }
    if ((spawner.PlayOnce && _spawned) || !spawner.CanSpawn || spawner.Slots.empty() || spawner.Prefabs.empty())
        return;
    const Ref<SceneObject> slot = spawner.Slots[static_cast<size_t>(PickSlot())];
    // Slot first, then template: both come from the same seeded source, so changing the order or
    // adding a draw changes the scenery that a seed produces.
    const int pick = _random.Range(0, static_cast<int>(spawner.Prefabs.size()));
    const Ref<SceneObject> prefab = corvane::Load(spawner.Prefabs[static_cast<size_t>(pick)].Id());
    const Ref<SpawnPool> pool = BackgroundsPool();
    if (!prefab || !pool)
        return;
    const Ref<SceneObject> object = pool->Spawn(prefab, prefab->LocalPosition(), prefab->LocalRotation(), slot);
    if (!object)
        return;
    // Set after the spawn, so that the object ends with the template's local scale whatever it had
    // under its slot.
    if (spawner.StaticScale)
        object->SetLocalScale(prefab->LocalScale());
    _spawnedObjects.push_back({object, CalculateBounds(*object)});
    // Reached after a successful spawn alone, so a PlayOnce spawner whose template or pool was not
    // available tries again at its next turn.
    _spawned = true;
}

void StageBackground3DController::Describe(Fields<StageBackground3DController>& f) {
    f("Spawners", &StageBackground3DController::_spawners);
    f("BackgroundEffect", &StageBackground3DController::_backgroundEffect);
    f("HorizontalParallax", &StageBackground3DController::_horizontalParallax);
}

void StageBackground3DController::OnCreate() {
    _camera = Camera::Main();
    // The view is taken once: the controllers keep these planes, and a camera that moves later
    // does not change where objects leave. Without a camera they get no planes and their objects
    // stay.
    const std::optional<Frustum> planes = _camera ? std::optional(_camera->GetFrustum()) : std::nullopt;
    _controllers.clear();
    _controllers.reserve(_spawners.size());
    // The seed is read before the controller is added, so the first spawner gets DecorationSeed
    // itself, the second one more, and so on. Reordering spawners therefore changes their scenery.
    for (BackgroundSpawner& spawner : _spawners)
        _controllers.emplace_back(spawner, planes, DecorationSeed + _controllers.size());
    _basePosition = Node().Position();
    IGameplayContext* context = ContextNullable();
    // Outside a battle the layer still streams its objects; with no ship to follow, it does not
    // sway.
    if (!context)
        return;
    _shipSpawn = context->PlayerShipSpawnEvent.Subscribe(
        this, [this](const Ref<Ship>& ship, SpawnType) { OnPlayerShipSpawn(ship); });
    const Ptr<ModePointData>& point = context->Options().Point;
    // The carrier's effects matter on carrier points alone, so other modes do not listen for it.
    if (point && point->Config() && point->Config()->PointType == ModePointType::Carrier)
        if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
            gameplay->ShowNeutralPosition.Add(this, [this](const Ref<CarrierBehaviour>& carrier) {
                GameplayOnShowNeutralPosition(carrier ? carrier->Node().GetComponent<Ship>() : nullptr);
            });
}

void StageBackground3DController::OnDisable() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->ShowNeutralPosition.RemoveAll(this);
    if (_carrierEffects)
        _carrierEffects->EffectsChangeEvent.RemoveAll(this);
}

void StageBackground3DController::GameplayOnShowNeutralPosition(const Ref<Ship>& carrier) {
    // The holder doubles as the mark that a carrier has been seen, and it is kept even when the
    // layer has no clips to play.
    if (_carrierEffects || !carrier)
        return;
    _carrierEffects = carrier->EffectHolder();
    if (!_carrierEffects || !_backgroundEffect || !_backgroundEffect->HaveEffect())
        return;
    _animation = Node().GetComponent<AnimationPlayer>();
    if (!_animation)
        return;
    // Having the start clip set must not start it; playing waits for the carrier's effects to
    // change.
    _animation->PlayAutomatically = false;
    _animation->SetClip(_backgroundEffect->StartEffect);
    StateFor(*_animation, _backgroundEffect->Effect)->Wrap = ClipWrap::Loop;
    _carrierEffects->EffectsChangeEvent.Add(this, &StageBackground3DController::OnCarrierEffectsChanged);
}

// Runs on any change of the carrier's effects, not just the one that matters here. The looping
// middle clip keeps the player busy, which is how a running sequence is recognised: it is not
// restarted while the effect lasts, and the end clip replaces it when the effect goes.
void StageBackground3DController::OnCarrierEffectsChanged() {
    const Ptr<EffectConfig> changer = _backgroundEffect ? _backgroundEffect->EffectChanger.Config() : nullptr;
    if (!changer || !_carrierEffects || !_animation)
        return;
    if (_carrierEffects->HasEffect(*changer)) {
        if (_animation->IsPlaying())
            return;
        _animation->Play(_backgroundEffect->StartEffect);
        _animation->PlayQueued(StateFor(*_animation, _backgroundEffect->Effect)->Name());
    } else if (_animation->IsPlaying()) {
        _animation->Play(_backgroundEffect->EndEffect);
    }
}

void StageBackground3DController::OnPlayerShipSpawn(const Ref<Ship>& ship) {
    _playerShip = ship;
}

void StageBackground3DController::AddSpeed(float add) {
    for (BackgroundSpawner& spawner : _spawners)
        spawner._additionalTargetSpeed += add;
}

void StageBackground3DController::Shift(float delta) {
    const float frame = Time::Delta();
    // A frame with almost no time, as when the game is paused, leaves the sway untouched instead
    // of smoothing over a near-zero step.
    if (_playerShip && frame > 0.0001f) {
        // MaxOffset is a multiplier here, not a limit: a ship at x 16 with MaxOffset 2 gives 16 *
        // 0.03125 * 2 = 1.
        const float target = _playerShip->Node().Position().x * ParallaxFactor * _horizontalParallax.MaxOffset;
        _currentOffset = Math::SmoothDamp(_currentOffset, target, _currentOffsetVelocity,
                                          _horizontalParallax.OffsetSmoothTime, _horizontalParallax.MaxSpeed, frame);
        // The sign is turned on the result alone, so the smoothing state stays the same either
        // way.
        const float offset = _horizontalParallax.Invert ? -_currentOffset : _currentOffset;
        Node().SetPosition(_basePosition + Vector3(offset, 0, 0));
    }
    for (SpawnController& controller : _controllers)
        controller.Shift(delta);
}

// Closes a share of each spawner's gap to its target, at most all of it. With TransitionSpeed 2
// and a step of 0.02, a target of 10 gives 0.4 and then 0.784.
void StageBackground3DController::OnFixedUpdate(float deltaTime) {
    for (BackgroundSpawner& spawner : _spawners)
        spawner._additionalSpeed = Math::Lerp(spawner._additionalSpeed, spawner._additionalTargetSpeed,
                                              Math::Clamp01(spawner.TransitionSpeed * deltaTime));
}

Routine StageBackground3DController::PreloadEnumerator() {
    // The layer is made as play begins, under the battle's camera: its spawners' templates have their room for all that
    // can be in view at once from the loading, so that the frame in which play begins makes none of them.
    const Ref<Camera> camera = Camera::Main();
    const std::optional<Frustum> planes = camera ? std::optional(camera->GetFrustum()) : std::nullopt;
    for (const BackgroundSpawner& spawner : _spawners) {
        const int most =
            spawner.PlayOnce
                ? 0
                : SpawnController::MostInView(spawner, SpawnController::LeavingPlanes(spawner.Direction, planes));
        for (const SceneObjectLinkSafe& link : spawner.Prefabs) {
            const Ref<SceneObject> prefab = corvane::Load(link.Id());
            const Ref<SpawnPool> pool = BackgroundsPool();
            // The larger number wins: PreloadCount 5 with 8 in view makes room for 8, and a
            // PlayOnce spawner gets PreloadCount.
            if (prefab && pool)
                pool->EnsurePrefabPool(prefab, std::max(spawner.PreloadCount, most));
            co_yield NextFrame{};
        }
    }
}

const Registered<StageBackground3DController> registered;

} // namespace corvane
