/*
 * Launches ships at a steady rate while the weapon fires. OnFireStart and DoFixedUpdate feed a
 * timer, SpawnDue turns it into a number of whole intervals, and SpawnOne picks a prefab, place,
 * depth and level and passes a spawn request to the network manager's objects. The new ship gets
 * its data, items and owner in the request's callback. _interval doubles as a mark for the stopped
 * state, in which it is negative.
 */
#include "game/model/battle/weapons/spawner.h"

#include "base/fields/fields.h"
#include "base/math/random.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/camera/visibility_checker.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/weapons/weapon_filter.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/objects_manager.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

const Registered<Spawner, Weapon> registered;

} // namespace

void Spawner::Describe(Fields<Spawner>& f) {
    f.Base<WeaponBase>();
    f("FireRate", &Spawner::FireRate);
    f("RandomShip", &Spawner::RandomShip);
    f("SpawnAnimationName", &Spawner::SpawnAnimationName);
    f("OverrideMaxSpawn", &Spawner::_overrideMaxSpawn);
    f("ShipPrefabLinks", &Spawner::ShipPrefabLinks);
    f("AceShipPrefabLinks", &Spawner::AceShipPrefabLinks);
    f("MatchOffsetByIndex", &Spawner::_matchOffsetByIndex);
    f("ZOffsets", &Spawner::_zOffsets);
    f("DestroyAfterOwnerDeath", &Spawner::DestroyAfterOwnerDeath);
    f("SpeedMultiplier", &Spawner::SpeedMultiplier);
    f("LevelOffset", &Spawner::LevelOffset);
    f("StageLayer", &Spawner::StageLayer);
    f("ForceLayer", &Spawner::ForceLayer);
    f("NetworkSpawn", &Spawner::NetworkSpawn);
    f("NeedSetOwner", &Spawner::NeedSetOwner);
    f("UniqueNetworkEnemyId", &Spawner::UniqueNetworkEnemyId);
    f("PreloadShipCount", &Spawner::_preloadShipCount);
    f("CustomAI", &Spawner::CustomAI);
    f("CustomAIPath", &Spawner::CustomAIPath);
    f("CustomSplineAI", &Spawner::CustomSplineAI);
    f("CustomEntrySpline", &Spawner::CustomEntrySpline);
    f("CustomSpline", &Spawner::CustomSpline);
    f("SpawnPool", &Spawner::SpawnPool);
}

// Rate

void Spawner::UpdateInterval() {
    // A FireRate of 2 and a multiplier of 1.5 give an interval of 1/3.
    _interval = 1 / (FireRate * Data.FireRateMultipier);
}

void Spawner::OnInit() {
    _interval = -1;
    _shootIndex = 0;
}

void Spawner::OnFireStart() {
    UpdateInterval();
    // Starts with a full interval on the clock, so the first ship is due at once.
    _timer = _interval;
    SpawnDue();
}

void Spawner::OnFireStop() {
    _interval = -1;
}

void Spawner::OnWeaponDataChanged() {
    // Skipped while stopped, so that the negative mark survives a change of data. While firing,
    // the time gathered so far counts towards the new interval.
    if (_interval >= 0)
        UpdateInterval();
}

void Spawner::DoFixedUpdate(float deltaTime) {
    if (!IsFiring() || _interval < 0)
        return;
    _timer += deltaTime;
    SpawnDue();
}

void Spawner::SpawnDue() {
    // An _overrideMaxSpawn below 1 leaves the limit to MaxShoots(), and a negative limit becomes
    // 0.
    const int limit = std::max(0, _overrideMaxSpawn >= 1 ? _overrideMaxSpawn : MaxShoots());
    // Clamped before the cast: a rate of 0 gives an endless interval (inf / inf), a huge one a count past any int.
    const float due = std::floor(_timer / _interval);
    const int count = due >= 1 ? static_cast<int>(std::min(due, static_cast<float>(limit))) : 0;
    if (count == 0)
        return;
    // Takes off just the intervals used. With an interval of 0.5, a timer of 1.75 and a limit of
    // 2, three ships are due, two go out and 0.75 is left, so the third follows on the next step.
    _timer -= _interval * static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        // Runs before each ship, as SpawnOne reads the filtered rotation and position afresh.
        if (Filter())
            Filter()->UpdatePosition();
        SpawnOne();
    }
}

// One ship

Ref<Pool> Spawner::ChoosePool() const {
    const Ref<IPoolManager> pools = AppController::Pool();
    if (!pools)
        return nullptr;
    // A name with no pool behind it falls through to the default choice below.
    if (!SpawnPool.empty())
        if (const Ref<corvane::SpawnPool> named = (*pools)[SpawnPool])
            return named;
    return NetworkSpawn ? pools->PlayerShipsPool() : pools->EnemyShipsPool();
}

int32_t Spawner::LevelOf(const SceneObject& prefab) const {
    int32_t level = 0;
    // The owner's ship decides when there is one, and counts as 0 if it has no data; the prefab's
    // default level is used just without such a ship. An owner at 7, a LevelOffset of 2 and a
    // bonus of 1 give 10.
    if (Owner && Owner->Ship()) {
        level = Owner->Ship()->Data() ? Owner->Ship()->Data()->Level() : 0;
    } else if (const Ref<Ship> ship = prefab.GetComponent<Ship>()) {
        if (const Ptr<ShipConfig> config = ship->Config())
            level = config->DefaultLevel;
    }
    return level + LevelOffset + _bonusLevelOffset;
}

void Spawner::SpawnOne() {
    const Quaternion rotation = FilteredRotation();
    Vector3 position = FilteredPosition() + rotation * Vector3::Up * Offset;
    // Giving up here comes before _shootIndex moves, so the turn in the list is kept, though
    // SpawnDue has already spent the interval.
    if (!OffscreenShooting && !VisibilityChecker::Contains(position))
        return;
    // An ace without a list of its own uses the normal one.
    const std::vector<SceneObjectLinkSafe>& list =
        Visual.IsAce && !AceShipPrefabLinks.empty() ? AceShipPrefabLinks : ShipPrefabLinks;
    const int previous = _shootIndex++;
    if (list.empty())
        return;
    const int count = static_cast<int>(list.size());
    const int shipIndex = RandomShip ? Random::Current().Range(0, count) : previous;
    float depth = 0;
    if (!_zOffsets.empty()) {
        // With matching on and lists of equal length the depth belongs to the ship, a random pick
        // included; otherwise it runs with the shot count. The remainder below is needed because a
        // running count outgrows the list.
        const int depthIndex = _matchOffsetByIndex && _zOffsets.size() == list.size() ? shipIndex : _shootIndex;
        depth = _zOffsets[static_cast<size_t>(depthIndex) % _zOffsets.size()];
    }
    const SceneObjectLinkSafe& link = list[static_cast<size_t>(shipIndex % count)];
    const Ref<SceneObject> prefab = link ? link.Config() : nullptr;
    if (!prefab)
        return;
    // Local ships go through the manager too, so without one nothing is launched, whatever
    // NetworkSpawn says.
    const Ref<INetworkManager> network = AppController::Network();
    if (!network)
        return;

    const BodyLayer layer = ForceLayer != BodyLayer::None ? ForceLayer : Layer;
    ShipSpawnData spawn(LevelOf(*prefab), Rank::C, layer, CustomAI, CustomAIPath, CustomSplineAI, CustomEntrySpline,
                        SpeedMultiplier, 0, CustomSpline, std::nullopt, nullptr, ConfigId<ShipConfig>(),
                        PlayerType::None, StageLayer, {}, false, SpawnType::Normal, true, 0, 0, 0, 0, -1);
    // The depth is taken from the node instead of the filtered position, and is set after the view
    // check has used the original point.
    position.z = Node().Position().z + depth;

    SpawnData data;
    data.Prefab = link;
    data.Position = position;
    data.Rotation = rotation;
    data.SetOwner = NeedSetOwner;
    data.Pool = ChoosePool();
    // Networked ships get numbers that rise by one with each request; local ones share 0 and leave
    // the counter alone.
    data.UniqueEnemyId = NetworkSpawn ? UniqueNetworkEnemyId + _nextUneid++ : 0;
    data.CustomData = spawn.ToArray();
    const Ref<Body> owner = Owner;
    // spawn and owner are captured by value, so the callback does not depend on SpawnOne's locals,
    // and the ship goes to the owner of the moment of launch even if Owner has changed since.
    data.PreSpawnCallback = {this, [this, spawn, owner](Ref<SceneObject> object) {
                                 const Ref<Ship> ship = object ? object->GetComponent<Ship>() : nullptr;
                                 if (!ship)
                                     return;
                                 ship->SetData(Make<ShipData>(ship->Config(), false), spawn, nullptr, nullptr);
                                 ship->UseItems();
                                 if (owner)
                                     ship->SetOwner(owner, nullptr, DestroyAfterOwnerDeath);
                             }};
    // The fire event is tied to the spawn callback, while the animation below is played as soon as
    // the request has been passed on.
    data.SpawnCallback = {this, [this](bool, Ref<SceneObject>) { DispatchFireEvent(); }};
    network->Objects().Spawn(std::move(data), NetworkSpawn);
    AnimationCheckAndPlay(SpawnAnimationName);
}

Routine Spawner::DoPreloadEnumerator(bool isAce) {
    // Chosen in the same way as for a launch, so that the copies made here are in the pool
    // SpawnOne names.
    const Ref<Pool> pool = ChoosePool();
    if (!pool)
        co_return;
    for (const SceneObjectLinkSafe& link : ShipPrefabLinks) {
        const Ref<SceneObject> prefab = link ? link.Config() : nullptr;
        if (!prefab)
            continue;
        pool->EnsurePrefabPool(prefab, _preloadShipCount);
        if (const Ref<Ship> ship = prefab->GetComponent<Ship>()) {
            // Rank and level are worked out as in SpawnOne, so that what is preloaded matches the
            // ships launched later.
            co_yield ship->PreloadEnumerator(static_cast<int>(Rank::C), LevelOf(*prefab), isAce, 1);
            // Its launches take their weapons from the shelf, as the stage's own ships do, one for each ship that
            // the bay keeps pooled.
            ship->WantWeapons(static_cast<int>(Rank::C), LevelOf(*prefab), _preloadShipCount);
        }
    }
}

} // namespace corvane
