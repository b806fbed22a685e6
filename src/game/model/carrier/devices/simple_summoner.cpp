/*
 * Launches ships at intervals from a list of templates and keeps track of those still alive. Init
 * takes the config's lists and starts one routine that waits, plays the wind-up clip, spawns
 * through the network manager and works out the next wait. Before a ship appears, SetUp gives it
 * its data and adds it to the live list; its death takes it off again, and the size of that list
 * decides whether the routine holds. A pause kills the live summons but leaves the routine
 * running, while disabling the component or finishing the mission ends both and destroys the
 * component.
 */
#include "game/model/carrier/devices/simple_summoner.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "base/math/random.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/camera/math_utils.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/wait_helpers.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/fx/effect_helper.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/battle/visuals/hit_pool.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/objects_manager.h"

#include <algorithm>

namespace corvane {

namespace {

// Keeps a state index inside a list: with three entries, 5 gives 2 and -1 gives 0, so states past
// the end reuse the last entry. The list must not be empty, since the upper bound would then be
// below the lower; callers test for that first.
template <class T>
size_t Capped(int32_t index, const std::vector<T>& list) {
    return static_cast<size_t>(std::clamp(index, 0, static_cast<int32_t>(list.size()) - 1));
}

DamageReason KillReason(bool immediately) {
    return immediately ? DamageReason::Destroy : DamageReason::Damage;
}

} // namespace

// Summons

void SimpleSummonerProjectile::Describe(Fields<SimpleSummonerProjectile>& f) {
    f("Animation", &SimpleSummonerProjectile::_animation);
    f("Clip", &SimpleSummonerProjectile::_clip);
    f("Body", &SimpleSummonerProjectile::_body);
}

void SimpleSummonerProjectile::ProcessDeath(bool immediately) {
    if (!_body)
        return;
    // Immortality forced on the summon would let it play its death and live on; it goes on either path.
    _body->ForceImmortal = false;
    // The death clip is used only if the player is already playing something; otherwise the body
    // is killed at once.
    if (!immediately && _animation && _clip && _animation->IsPlaying()) {
        _animation->Stop();
        _animation->Play(_clip);
        // A second call restarts the clip and its wait, so only one delayed kill is pending.
        StopRoutine(_dying);
        _dying = StartRoutine(DieAfterClip());
        return;
    }
    _body->Kill(KillReason(immediately));
}

Routine SimpleSummonerProjectile::DieAfterClip() {
    co_yield Make<WaitForAnimationEnd>(_animation);
    // The body may have gone while the clip played.
    if (_body)
        _body->Kill(DamageReason::Damage);
}

void MultiBodySummonerProjectile::Describe(Fields<MultiBodySummonerProjectile>& f) {
    f("Bodies", &MultiBodySummonerProjectile::_bodies);
}

// Has no death clip: both paths kill at once and differ only in the reason given.
void MultiBodySummonerProjectile::ProcessDeath(bool immediately) {
    for (const Ref<Body>& body : _bodies)
        if (body)
            body->Kill(KillReason(immediately));
}

// The summoner

void SimpleSummoner::Describe(Fields<SimpleSummoner>& f) {
    f("PrecastAnimation", &SimpleSummoner::_precastAnimation);
    f("OverridePosition", &SimpleSummoner::_overridePosition);
    f("StartDelay", &SimpleSummoner::_startDelay);
    f("Pool", &SimpleSummoner::_pool);
    f("StageLayer", &SimpleSummoner::_stageLayer);
    f("Level", &SimpleSummoner::_level);
    f("ParentRotation", &SimpleSummoner::_parentRotation);
    f("ParentPosition", &SimpleSummoner::_parentPosition);
    f("PositionOffset", &SimpleSummoner::_positionOffset);
    f("FollowHorizontal", &SimpleSummoner::_followHorizontal);
    f("FollowVertical", &SimpleSummoner::_followVertical);
    f("FxPoint", &SimpleSummoner::_fxPoint);
    f("Effect", &SimpleSummoner::_effect);
    f("Hit", &SimpleSummoner::_hit);
    f("Fx", &SimpleSummoner::_fx);
    f("DestroyAtStateChanged", &SimpleSummoner::_destroyAtStateChanged);
    f("CastToTop", &SimpleSummoner::_castToTop);
    f("MaxProjectileCount", &SimpleSummoner::_maxProjectileCount);
    f("NoCollideBullets", &SimpleSummoner::_noCollideBullets);
}

Ptr<SummonerStats> SimpleSummoner::CurrentStats() const {
    return _stateStats.empty() ? nullptr : _stateStats[Capped(_stateIndex, _stateStats)];
}

// Null when there are no modes or the current state's entry is empty; the spawn loop then falls
// back on the stats' reload. The pointer leads into the config's own list.
const TurretFireMode* SimpleSummoner::CurrentFireMode() const {
    if (!_fireModes || _fireModes->empty())
        return nullptr;
    const std::optional<TurretFireMode>& mode = (*_fireModes)[Capped(_stateIndex, *_fireModes)];
    return mode ? &*mode : nullptr;
}

Ptr<AnimationClip> SimpleSummoner::CurrentPrecastClip() const {
    if (!_precastClips || _precastClips->empty())
        return nullptr;
    return (*_precastClips)[Capped(_stateIndex, *_precastClips)].Config();
}

Ref<SpawnPool> SimpleSummoner::Pool() const {
    const Ref<IPoolManager> pools = AppController::Pool();
    if (!pools)
        return nullptr;
    // An empty name skips the lookup, and a name without a pool falls back to the enemy ships'
    // pool.
    const Ref<SpawnPool> named = _pool.empty() ? nullptr : (*pools)[_pool];
    return named ? named : pools->EnemyShipsPool();
}

void SimpleSummoner::OnCreate() {
    // Holds the summoner until someone resumes it. This also sets the pause time stamp, which the
    // spawn loop uses up before its first summon.
    SetPause(true);
}

void SimpleSummoner::Init(const Ptr<SummonerDeviceConfig>& config) {
    _config = config;
    if (!config)
        return;
    // A placement's override may speak before the device slot hands the config out; its stats stand.
    if (!_overloaded)
        _stateStats = OrEmpty(config->Stats);
    // These two point into the config rather than copy from it, so they rely on _config keeping it
    // alive. The stats list is a copy of its own.
    _fireModes = config->FireModes ? &*config->FireModes : nullptr;
    _precastClips = config->PrecastClips ? &*config->PrecastClips : nullptr;
    // The mode of the state set at this moment decides the start delay; a later SetState does not
    // change it.
    if (const TurretFireMode* mode = CurrentFireMode())
        _startDelay = mode->StartDelay;
    _delay = _startDelay;
    // A repeated Init restarts the loop instead of running a second one beside it.
    StopRoutine(_currentSpawn);
    _currentSpawn = StartRoutine(SpawnRoutine());
    // The flag keeps a repeated Init from subscribing twice.
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay(); gameplay && !_finishHeard) {
        gameplay->MissionFinishEvent.Add(this, &SimpleSummoner::OnGameplayFinish);
        _finishHeard = true;
    }
}

void SimpleSummoner::SetState(int i) {
    // The loop looks up stats, mode and clip by this index as it needs them, so a wait already
    // begun keeps its length.
    _stateIndex = i;
    if (_destroyAtStateChanged)
        ProjectileDeath(false);
}

// Resuming only clears the flag, which the loop sees on its next frame. Pausing also kills the
// live summons and notes the time for the loop to use.
void SimpleSummoner::SetPause(bool value) {
    _paused = value;
    if (!value)
        return;
    ProjectileDeath(false);
    _lastPauseTimeStamp = Time::Now();
}

Routine SimpleSummoner::SpawnRoutine() {
    // Without a positive start delay the routine ends before any summon.
    if (_delay <= 0)
        co_return;
    while (true) {
        // The hold is tested only here, at the start of a round. When a death frees a place under
        // the cap, a full delay still passes before the next summon, and a pause during the wait
        // does not cut that wait short.
        while (_maxProjectileReached || _paused)
            co_yield NextFrame{};

        const Ptr<AnimationClip> clip = CurrentPrecastClip();
        if (!clip || !_precastAnimation) {
            co_yield WaitSeconds{_delay};
        } else {
            // The wind-up ends with the wait: it starts one clip length before when there is room, else it is sped
            // up to fit.
            const float lead = std::max(0.0f, _delay - clip->Length());
            if (lead > 0)
                co_yield WaitSeconds{lead};
            // Checked again because the player may have gone during the lead wait.
            if (_precastAnimation) {
                _precastAnimation->Stop();
                _precastAnimation->SetClip(clip);
                const Ref<ClipState> state = _precastAnimation->State(clip->Name());
                // With a delay of 5 and a clip of 2 seconds, the lead is 3 and the clip runs at
                // speed 1. With a delay of 1 the lead is 0 and the same clip runs at speed 2.
                if (state)
                    state->Speed = clip->Length() > _delay && _delay > 0 ? clip->Length() / _delay : 1;
                _precastAnimation->Play(clip);
            }
            // Runs even without the player, so the two waits add up to _delay.
            co_yield WaitSeconds{_delay - lead};
        }

        // A pause was noted since the last round, so this round summons nothing and only sets the
        // next wait.
        if (_lastPauseTimeStamp) {
            // Time spent paused counts toward the next summon, never more than a whole start delay.
            _delay = _startDelay - (Time::Now() - *_lastPauseTimeStamp);
            // With a start delay of 5, a pause begun 2 seconds ago leaves 3. One begun 7 seconds
            // ago gives -2, which is reset to 5.
            if (_delay <= 0 || _delay > _startDelay)
                _delay = _startDelay;
            _lastPauseTimeStamp.reset();
        } else {
            const Ptr<SummonerStats> stats = CurrentStats();
            if (stats)
                Spawn(*stats);
            // Counts rounds, including those in which Spawn found nothing to launch.
            ++_currentInRow;
            const TurretFireMode* mode = CurrentFireMode();
            // With MaxShootsAtOnce 3, FireRate 2 and FireInterval 5, the first two rounds are each
            // followed by 0.5 seconds and the third by 5. A maximum of zero or less means no
            // bursts, only the steady rate.
            if (mode && mode->MaxShootsAtOnce > 0 && mode->MaxShootsAtOnce <= static_cast<float>(_currentInRow)) {
                _currentInRow = 0;
                _delay = mode->FireInterval;
            } else {
                _delay = mode ? 1 / mode->FireRate : stats ? stats->SpawnReload() : 0;
            }
        }
        // Written as a negation so that a NaN delay ends the loop as well. After that only another
        // Init starts it again.
        if (!(_delay > 0))
            co_return;
    }
}

void SimpleSummoner::Spawn(const SummonerStats& stats) {
    const std::vector<SceneObjectLinkSafe>& templates = stats.SumObjLink().OrEmpty();
    if (templates.empty())
        return;
    size_t index = 0;
    if (stats.RandomIndex()) {
        index = static_cast<size_t>(Random::Current().Range(0, static_cast<int>(templates.size())));
    } else {
        // The counter runs on across state changes, and the remainder fits it to whichever list is
        // current: a count of 4 with three templates picks index 1.
        index = static_cast<size_t>(_currentIndex) % templates.size();
        ++_currentIndex;
    }
    const SceneObjectLinkSafe& link = templates[index];
    // The template is read here only for its rotation and ship config; the request below carries
    // the link itself.
    const Ref<SceneObject> prefab = SceneObjectLink(link.Id()).Config();
    if (!prefab)
        return;

    const Vector3 here = Node().Position();
    // Without the parent's position, a followed axis takes the summoner's coordinate and ignores
    // the offset, while the other axis takes the offset as the coordinate itself. At (3, 4) with
    // offset (1, 2) and only horizontal following, the ship starts at (3, 2).
    Vector3 at = _parentPosition ? here + _positionOffset
                                 : Vector3(_followHorizontal ? here.x : _positionOffset.x,
                                           _followVertical ? here.y : _positionOffset.y, _positionOffset.z);
    const Quaternion rotation = _parentRotation ? Node().Rotation() : prefab->Rotation();

    const Ref<Ship> templateShip = prefab->GetComponent<Ship>();
    const Ptr<ShipConfig> shipConfig = templateShip ? templateShip->Config() : nullptr;
    // The summoner's own level wins when positive, then the ship's default, then 0, and the offset
    // is added in each case. No level of its own, a default of 10 and an offset of 2 give 12.
    const int32_t level = (_level > 0 ? _level : shipConfig ? shipConfig->DefaultLevel : 0) + _levelOffset;
    ShipSpawnData data;
    data.EffectiveLevel = level;
    data.Rank = shipConfig ? shipConfig->MinRank() : Rank::C;
    data.SpeedMultiplier = 1;
    data.Layer = BodyLayer::NormalEnemy;
    data.ShipConfigId = ConfigId<ShipConfig>::Invalid;
    data.PlayerType = PlayerType::None;
    data.StageLayer = _stageLayer;
    data.SlotId = -1;

    at = MathUtils::ProjectToCamera(at, 0);
    // Comes after the projection because it replaces the projected height. A screen from -5 with
    // height 10 and an offset of 1 gives 6.
    if (_castToTop) {
        const Rect screen = GameCamera::ScreenRect();
        at.y = _positionOffset.y + screen.y + screen.height;
    }

    SpawnData request;
    request.Prefab = link;
    request.Position = at;
    request.Rotation = rotation;
    request.SetOwner = false;
    request.Pool = Pool();
    request.UniqueEnemyId = 0;
    request.CustomData = data.ToArray();
    // The callback holds its own copy of the data, since it may run after this method has
    // returned.
    request.PreSpawnCallback =
        Callback<void(Ref<SceneObject>)>(this, [this, data](Ref<SceneObject> object) { SetUp(object, data); });
    const Ref<INetworkManager> network = AppController::Network();
    // Without a network manager the request is dropped, yet the loop counts the round as usual.
    if (network)
        network->Objects().Spawn(std::move(request), false);
}

void SimpleSummoner::SetUp(const Ref<SceneObject>& object, const ShipSpawnData& data) {
    const Ref<Ship> ship = object ? object->GetComponent<Ship>() : nullptr;
    // An object without a ship is reported and left untracked.
    if (!ship) {
        Log::Error("Ship not found in {0}", object ? object->Name() : std::string("null"));
        return;
    }
    if (const Ptr<ShipConfig> config = ship->Config()) {
        ship->SetData(Make<ShipData>(config, false), data, nullptr, nullptr);
        ship->UseItems();
    }
    const Ref<Body> body = object->GetComponentInChildren<Body>(Inactive::Include);
    const Ref<SummonerProjectile> projectile = object->GetComponentInChildren<SummonerProjectile>(Inactive::Include);
    if (_effect && _fxPoint)
        EffectHelper::Spawn(_effect.Config(), _hit.Config(), _fxPoint);
    // Only a summon with both a body and a projectile is tracked; others neither count toward the
    // cap nor die with a pause.
    if (!body || !projectile)
        return;
    body->DeathEvent.Add(this, &SimpleSummoner::OnSummonDeath);
    body->SetBodyLayer(_noCollideBullets ? BodyLayer::EnemyBullets : BodyLayer::NormalEnemy, true);
    _list.push_back(projectile);
    RecountCap();
}

// A maximum below 1 means no limit. With a maximum of 2, the loop holds from the second live
// summon until one dies.
void SimpleSummoner::RecountCap() {
    _maxProjectileReached = _maxProjectileCount >= 1 && static_cast<int32_t>(_list.size()) >= _maxProjectileCount;
}

void SimpleSummoner::OnSummonDeath(Body& body, DamageReason, bool) {
    // SetUp subscribes anew for each summon, so the handler must not stay on a body that has died.
    body.DeathEvent.Remove(this, &SimpleSummoner::OnSummonDeath);
    if (const Ref<SummonerProjectile> projectile =
            body.Node().GetComponentInChildren<SummonerProjectile>(Inactive::Include)) {
        std::erase(_list, projectile);
        RecountCap();
    }
}

void SimpleSummoner::ProjectileDeath(bool immediately) {
    // A copy: the list shrinks as the deaths come in.
    const std::vector<Ref<SummonerProjectile>> live = _list;
    for (const Ref<SummonerProjectile>& projectile : live)
        if (projectile)
            projectile->ProcessDeath(immediately);
}

void SimpleSummoner::OnGameplayFinish() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->MissionFinishEvent.Remove(this, &SimpleSummoner::OnGameplayFinish);
    // Cleared before Dead so that the handler is not removed a second time there.
    _finishHeard = false;
    Dead(true);
}

// Disabling is final, as it destroys the component; a temporary stop goes through SetPause.
void SimpleSummoner::OnDisable() {
    Dead(true);
}

// Kills the summons, stops the loop, leaves the mission event and destroys the component. The flag
// makes the unsubscribing harmless if this runs again.
void SimpleSummoner::Dead(bool immediately) {
    ProjectileDeath(immediately);
    StopRoutine(_currentSpawn);
    if (_finishHeard)
        if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
            gameplay->MissionFinishEvent.Remove(this, &SimpleSummoner::OnGameplayFinish);
    _finishHeard = false;
    Destroy();
}

namespace {
const Registered<SimpleSummonerProjectile, MultiBodySummonerProjectile, SimpleSummoner> registered;
}

} // namespace corvane
