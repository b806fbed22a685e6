// What the two sides tell each other of their objects: this side's roots for the partner to mirror, the partner's
// spawns, hit points, deaths, pickups and sleeps, and the enemies that a re-sync keeps. The registry itself, its ids
// and the local spawns are in objects_manager.cpp.

#include "base/log.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/model/battle/collectables/pickup_item.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/coop/network/force_re_sync.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/coop/network_id.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace corvane {

// Brings the partner's mirror of this side's objects up to date: a keep list first, then a spawn
// for each root that has a stored spawn record. On the receiving side OnSpawnMessage skips a plain
// or owned object whose ids are still registered, so the spawns make only what is missing there.
void ObjectsManager::SendSyncLocalObjectMsg() {
    if (_released || !_network)
        return;
    // An owning pointer to itself keeps the registry alive until the method returns, whatever the
    // sends set off.
    const Ptr<ObjectsManager> hold(this);
    std::vector<Ref<NetworkId>> roots;
    for (const Ref<NetworkId>& root : _localObjects)
        if (root && root->HasObjectId())
            roots.push_back(root);
    // A ship goes before the drones that name its slot points: by parent, then by ascending object id.
    std::sort(roots.begin(), roots.end(),
              [](const Ref<NetworkId>& a, const Ref<NetworkId>& b) { return a->ObjectId() < b->ObjectId(); });
    // Sent even when no root is left: an empty keep list makes the receiver remove every object
    // that it mirrors.
    _network->Send(DestroyAllRemoteExcept(roots));

    std::vector<SpawnMessage> messages;
    for (const Ref<NetworkId>& root : roots) {
        // A root without a record can't be described to the partner, so no spawn goes out for it,
        // though its id is on the keep list.
        const auto stored = _prefabById.find(root->ObjectId());
        if (stored == _prefabById.end())
            continue;
        // A reference, so the placement written next also replaces the one kept in the record.
        SpawnData& data = stored->second;
        data.Position = root->Node().Position();
        data.Rotation = root->Node().Rotation();
        SpawnMessage message;
        message.Prefab = data.Prefab;
        message.NetworkIds = GetNetworkLinks(root->Node());
        message.SetOwnership = data.SetOwner;
        if (data.Pool)
            message.Pool = data.Pool->PoolName;
        message.UniqueEnemyId = data.UniqueEnemyId;
        // 0 means no parent. A parent that has gone or lost its id gives 0 too, and the object is
        // then spawned free.
        message.ParentId = data.Parent && data.Parent->HasObjectId() ? data.Parent->ObjectId() : 0;
        // The position is not a fraction of the screen, so the receiver must not scale it by its
        // camera rectangle.
        message.ScreenSpawn = false;
        message.Position = data.Position;
        message.Rotation = data.Rotation;
        message.CustomData = data.CustomData;
        messages.push_back(std::move(message));
    }
    // The receiver drops a spawn whose parent it can't find. Free objects have parent 0 and go
    // first, and the stable sort keeps ascending ids within one parent: ids 5 (free), 7 (under 5)
    // and 9 (free) go out as 5, 9, 7.
    std::stable_sort(messages.begin(), messages.end(),
                     [](const SpawnMessage& a, const SpawnMessage& b) { return a.ParentId < b.ParentId; });
    for (const SpawnMessage& message : messages)
        _network->Send(message);
}

void ObjectsManager::DestroyRemoteObjects() {
    const Ptr<ObjectsManager> hold(this);
    // Returning an object to its pool takes it out of the set at once: the sweep walks a copy.
    const std::vector<Ref<NetworkId>> remote(_remoteObjects.begin(), _remoteObjects.end());
    _remoteObjects.clear();
    // Removing one root can end another in the copy, so each is tested only when its turn comes.
    for (const Ref<NetworkId>& root : remote)
        if (root)
            RemoveRemote(root);
}

void ObjectsManager::RemoveRemote(const Ref<NetworkId>& root) {
    // The argument may refer into an `_objectById` entry that the removal erases, as it does from
    // OnDestroyMessage. It is read here, once, and not touched afterwards. It must not be null.
    const Ref<SceneObject> object = &root->Node();
    DestroyOrMoveToPool(object);
    // OnDespawn is also the callback that MakeObject hands to a pool, so for an object that lives
    // on in its pool this may be a second call.
    if (object)
        OnDespawn(object);
}

void ObjectsManager::OnDestroyAllRemoteExcept(const DestroyAllRemoteExcept& message) {
    const Ptr<ObjectsManager> hold(this);
    const std::set<uint64_t> keep(message.Ids.begin(), message.Ids.end());
    // A copy, because RemoveRemote changes the set during the walk.
    const std::vector<Ref<NetworkId>> remote(_remoteObjects.begin(), _remoteObjects.end());
    for (const Ref<NetworkId>& root : remote) {
        if (!root) {
            _remoteObjects.erase(root);
            continue;
        }
        // The partner names objects by its own ids, which a part here may hold as its object id or
        // as its secondary one. A match on either keeps the root.
        if ((root->HasObjectId() && keep.contains(root->ObjectId())) ||
            (root->HasSecondaryObjectId() && keep.contains(root->SecondaryObjectId())))
            continue;
        _remoteObjects.erase(root);
        RemoveRemote(root);
    }
    // Roots that died during the sweep, without a removal of their own, leave null entries behind.
    std::erase_if(_remoteObjects, [](const Ref<NetworkId>& root) { return !root; });
}

// One destroyed part is enough to refuse the whole object. Empty links give false.
bool ObjectsManager::AnyDestroyed(const NetworkLinks& links) const {
    for (const auto& [prefabId, objectId] : links.Ids)
        if (_destroyMessages.Contains(objectId))
            return true;
    return false;
}

bool ObjectsManager::AnyRegistered(const NetworkLinks& links) const {
    // Goes through FindLive, so an entry whose root has died doesn't count and its id can be
    // registered anew.
    for (const auto& [prefabId, objectId] : links.Ids)
        if (FindLive(objectId))
            return true;
    return false;
}

// Sorts the partner's spawn three ways: dropped when its ids are destroyed or already in use,
// linked to this side's own copy for a shared enemy, or queued to be made here for anything else.
void ObjectsManager::OnSpawnMessage(const SpawnMessage& message) {
    if (_released)
        return;
    const Ptr<ObjectsManager> hold(this);
    // A message without ids gets empty links, which pass both checks below.
    const NetworkLinks links = message.NetworkIds.value_or(NetworkLinks{});
    if (AnyDestroyed(links)) {
        Log::Info("Cancel spawn, object already destroyed");
        return;
    }
    // An owned object that exists here already, or a plain object whose ids another object holds: spawning it again
    // would double it or overwrite the registered parts.
    if ((message.SetOwnership || message.UniqueEnemyId == 0) && AnyRegistered(links))
        return;

    const uint64_t enemyId = message.UniqueEnemyId;
    if (enemyId != 0) {
        const auto registered = _enemyIdToNetworkId.find(enemyId);
        if (registered == _enemyIdToNetworkId.end()) {
            // The partner never spawns a shared enemy here: it waits for this side's own copy.
            _enemyDelayLinks.insert_or_assign(enemyId, links);
            return;
        }
        if (registered->second.Pending) {
            // The local spawn is still queued or running, so there are no parts to link yet.
            // Linking waits for the task's completion, with the id and links copied because the
            // message may be gone by then.
            if (const Ptr<SpawnTask> pending = _spawnQueue->FindByEnemyId(enemyId)) {
                pending->CompleteEvent.Add({this, [this, enemyId, links] { LinkLogged(enemyId, links); }});
                return;
            }
        }
        // The partner must not be able to throw out of message handling.
        LinkLogged(enemyId, links);
        return;
    }

    // Only a template that can be registered is taken from a pool: the partner may name anything.
    Ref<SceneObject> prefab;
    // A failed lookup leaves the template null, and the test below then drops the spawn.
    try {
        prefab = message.Prefab.Config();
    } catch (const std::exception& failure) {
        Log::Warning("{0}", failure.what());
    }
    if (!prefab || !prefab->GetComponent<NetworkId>()) {
        Log::Error("Remote spawn dropped, the template is missing or has no NetworkId on its root: {0}",
                   message.Prefab.ToString());
        return;
    }
    // Queued under enemy id 0, which FindByEnemyId is not asked for here. The message is captured
    // by value, since the task may run after this call's argument has gone.
    _spawnQueue->RunTask(0, {this, [this, message](SpawnTask& task) {
                                 const Ptr<SpawnTask> held(&task);
                                 try {
                                     RemoteSpawn(message);
                                 } catch (const std::exception& failure) {
                                     Log::Error("Network remote spawn error: {0}", failure.what());
                                 }
                                 // Outside the try block, so a failed spawn finishes as well;
                                 // otherwise the queue would stay stuck on this task.
                                 task.Finish();
                             }});
}

Ref<SceneObject> ObjectsManager::MakeObject(const Ref<SceneObject>& prefab, const Ref<Pool>& pool, Vector3 position,
                                            Quaternion rotation, const Ref<SceneObject>& parent) {
    // Only the pool is given OnDespawn. An object made by Instantiate has no such callback, so
    // whoever destroys it must tell the registry.
    const Ref<SceneObject> instance =
        pool ? pool->Spawn(prefab, position, rotation, parent, {this, &ObjectsManager::OnDespawn})
             : Instantiate(prefab, parent, Keep::WorldPlacement);
    if (!instance)
        return nullptr;
    // Set after creation on both routes, because Instantiate is told to keep the world placement.
    // Position (1, 0) under an unrotated, unscaled parent at (10, 0) ends at (11, 0) in the world.
    instance->SetLocalPosition(position);
    instance->SetLocalRotation(rotation);
    return instance;
}

void ObjectsManager::RemoteSpawn(const SpawnMessage& message) {
    const NetworkLinks links = message.NetworkIds.value_or(NetworkLinks{});
    // A destroy message may have arrived while this spawn waited in the queue, so the test made on
    // arrival is repeated.
    if (AnyDestroyed(links)) {
        Log::Info("Cancel spawn, object already destroyed");
        return;
    }
    // Spawns queued before this one may have taken the ids meanwhile.
    if (AnyRegistered(links))
        return;
    Ref<SceneObject> parent;
    if (message.ParentId != 0) {
        const auto found = _objectById.find(message.ParentId);
        // An object whose parent is unknown or dead is dropped, not spawned free. The parent is
        // the part that carries the id, which need not be the root.
        if (found == _objectById.end() || !found->second.Object || !found->second.Id)
            return;
        parent = &found->second.Id->Node();
    }
    Vector3 position = message.Position;
    // The position holds fractions of the visible rectangle. With x = -8 and width = 16, a
    // fraction of 0.5 gives 0.5 * 16 - 8 = 0, the middle of this side's screen.
    if (message.ScreenSpawn) {
        const Rect rect = GameCamera::ScreenRect();
        position.x = position.x * rect.width + rect.x;
        position.y = position.y * rect.height + rect.y;
    }
    Ref<SpawnPool> pool;
    if (message.Pool) {
        const Ref<IPoolManager> pools = AppController::Pool();
        pool = pools ? (*pools)[*message.Pool] : nullptr;
        // A named pool that doesn't exist drops the spawn; it doesn't fall back to a plain copy.
        if (!pool) {
            Log::Error("Remote spawn dropped, no pool {0}", *message.Pool);
            return;
        }
    }
    const Ref<SceneObject> instance = MakeObject(message.Prefab.Config(), pool, position, message.Rotation, parent);
    if (!instance)
        return;

    RemoteObjectPreSpawnEvent(instance, message.CustomData);
    ObjectSpawnEvent(instance);
    // The listeners just called may have released the registry or destroyed the instance.
    if (_released || !instance)
        return;
    const Ref<NetworkId> root = instance->GetComponent<NetworkId>();
    if (!root)
        return;
    // Enemy id 0, as shared enemies are linked and don't come this way. What the sender owns is
    // marked as remotely owned here.
    ApplyIds(root, links, 0, message.SetOwnership, false);
    RemoteObjectSpawnEvent(instance);
}

void ObjectsManager::LinkLogged(uint64_t enemyId, const NetworkLinks& links) {
    try {
        LinkToExistedEnemy(enemyId, links);
    } catch (const std::exception& failure) {
        Log::Error("{0}", failure.what());
    }
}

// Pairs the parts of both copies by template id and registers each local part under the partner's
// id too. With local 7 -> 20 and partner 7 -> 90, part 20 gets the secondary id 90, and both keys
// lead to it. Parts linked before a throw stay linked.
void ObjectsManager::LinkToExistedEnemy(uint64_t enemyId, const NetworkLinks& newLinks) {
    const auto enemy = _enemyIdToNetworkId.find(enemyId);
    const NetworkLinks* local = enemy == _enemyIdToNetworkId.end() ? nullptr : enemy->second.Ids();
    if (!local) {
        Log::Error("EnemyObject expired {0}", enemyId);
        return;
    }
    const NetworkLinks localLinks = *local;
    for (const auto& [prefabId, localId] : localLinks.Ids) {
        const auto registered = _objectById.find(localId);
        if (registered == _objectById.end() || !registered->second.Object || !registered->second.Id)
            continue;
        const auto partner = newLinks.Ids.find(prefabId);
        if (partner == newLinks.Ids.end())
            continue;
        const Ref<NetworkId> part = registered->second.Id;
        if (part->HasSecondaryObjectId())
            throw StateError("Can't rewrite existed ObjectId (" + std::to_string(part->ObjectId()) + ":" +
                             std::to_string(part->SecondaryObjectId()) + ")");
        // A partner's id that names another part here would send its messages to the wrong object.
        if (const auto taken = _objectById.find(partner->second);
            taken != _objectById.end() && taken->second.Id != part)
            continue;
        part->SetSecondaryObjectId(partner->second);
        // Inserting into a std::map leaves iterators valid, so `registered` can still be read
        // here.
        _objectById[partner->second] = registered->second;
        enemy->second.PartnerIds.insert(partner->second);
    }
}

// The part itself may be null while its root lives, so callers test the result.
Ref<NetworkId> ObjectsManager::FindLive(uint64_t id) const {
    const auto found = _objectById.find(id);
    if (found == _objectById.end() || !found->second.Object)
        return nullptr;
    return found->second.Id;
}

void ObjectsManager::OnHitpointsChangedMessage(const HitpointsChangedMessage& message) {
    if (const Ref<NetworkId> part = FindLive(message.ObjectId))
        if (const Ref<Body> body = part->Node().GetComponent<Body>())
            body->HitpointsChangedMessage(message.Value);
}

// Must come before the destroy message: once the object is unregistered, the part isn't found and
// the reason is lost.
void ObjectsManager::OnBeforeDestroyMessage(const BeforeDestroyObjectMessage& message) {
    if (const Ref<NetworkId> part = FindLive(message.ObjectId))
        if (const Ref<Body> body = part->Node().GetComponent<Body>())
            body->BeforeNetworkDestroy(message.Reason);
}

void ObjectsManager::OnDestroyMessage(const DestroyObjectMessage& message) {
    const Ptr<ObjectsManager> hold(this);
    // Remembered in any case, so that a spawn of the object arriving later is cancelled.
    _destroyMessages.Insert(message.ObjectId);
    const auto found = _objectById.find(message.ObjectId);
    if (found == _objectById.end() || !found->second.Object)
        return;
    // The entry's root is passed on, so a message that names any part removes the whole object.
    RemoveRemote(found->second.Object);
}

void ObjectsManager::OnPickupObjectMessage(const PickupObjectMessage& message) {
    if (const Ref<NetworkId> part = FindLive(message.ObjectId))
        if (const Ref<PickupItem> pickup = part->Node().GetComponent<PickupItem>())
            pickup->OnNetworkPickup();
}

void ObjectsManager::OnShipSleepMessage(const ShipSleepMessage& message) {
    if (const Ref<NetworkId> part = FindLive(message.ObjectId))
        if (const Ref<Ship> ship = part->Node().GetComponent<Ship>())
            ship->OnShipSleepMessage(message);
}

std::vector<uint64_t> ObjectsManager::GetAliveEnemiesIds(bool forceOnly) const {
    std::vector<uint64_t> ids;
    for (const auto& [enemyId, enemy] : _enemyIdToNetworkId) {
        if (forceOnly) {
            if (enemy.Active && !enemy.Pending && enemy.Object && enemy.Object->Node().GetComponent<ForceReSync>())
                ids.push_back(enemyId);
        } else if (enemy.Pending || enemy.Active) {
            // Pending enemies count as present, although they may have no object yet.
            ids.push_back(enemyId);
        }
    }
    return ids;
}

std::vector<std::pair<uint64_t, int32_t>> ObjectsManager::GetAliveEnemiesHps(bool forceOnly) const {
    std::vector<std::pair<uint64_t, int32_t>> hps;
    for (const auto& [enemyId, enemy] : _enemyIdToNetworkId) {
        if (!enemy.Active || enemy.Pending || !enemy.Object)
            continue;
        if (forceOnly && !enemy.Object->Node().GetComponent<ForceReSync>())
            continue;
        // Switched-off children are included, so their bodies are reported as well.
        for (const Ref<Body>& body : enemy.Object->Node().GetComponentsInChildren<Body>(Inactive::Include)) {
            const Ref<NetworkId> id = body->Node().GetComponent<NetworkId>();
            // Rounded up, so a body with 0.3 left is reported as 1 and not as dead.
            if (id && id->HasObjectId())
                hps.emplace_back(id->ObjectId(), static_cast<int32_t>(std::ceil(body->Hitpoints())));
        }
    }
    return hps;
}

void ObjectsManager::DestroyAllEnemyExcept(const std::vector<uint64_t>& enemyIdToKeep) {
    const Ptr<ObjectsManager> hold(this);
    const std::set<uint64_t> keep(enemyIdToKeep.begin(), enemyIdToKeep.end());
    // Collected first, because Destroy can change the map being walked.
    std::vector<Ref<NetworkId>> doomed;
    for (const auto& [enemyId, enemy] : _enemyIdToNetworkId)
        if (enemy.Active && !enemy.Pending && enemy.Object && !keep.contains(enemyId))
            doomed.push_back(enemy.Object);
    for (const Ref<NetworkId>& root : doomed)
        Destroy(root, false);
}

// Applies the difference as damage: a body at 50 given 30 takes 20, while one at 25 is left alone.
void ObjectsManager::SetHps(const std::vector<std::pair<uint64_t, int32_t>>& hps) {
    const Ptr<ObjectsManager> hold(this);
    for (const auto& [objectId, value] : hps) {
        // Looked up afresh for each entry, as damage to an earlier body may have removed this one.
        const Ref<NetworkId> part = FindLive(objectId);
        if (!part)
            continue;
        const Ref<Body> body = part->Node().GetComponent<Body>();
        if (!body || body->IsDead() || body->IsImmortal() || !body->Node().IsActiveInHierarchy())
            continue;
        // Hit points only ever go down.
        if (body->Hitpoints() > static_cast<float>(value))
            body->ApplyDamage({DamageType::Unknown, body->Hitpoints() - static_cast<float>(value)}, Vector2::Zero,
                              false, DamageReason::Damage, nullptr);
    }
}

} // namespace corvane
