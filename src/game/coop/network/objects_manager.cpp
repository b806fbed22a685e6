/*
 * Spawns objects one at a time, gives their networked parts ids and keeps the tables that find
 * them by object id or enemy id. Spawn queues a task; RunSpawn makes the object, answers the
 * requester and finishes the task, which answers those who waited and starts the next. With the
 * network in use, LocalSpawnPrefab registers the ids and sends a spawn message, and Destroy or a
 * return to the pool takes the ids out again. One registry serves one game: after Release it
 * accepts no more spawns.
 */
#include "game/coop/network/objects_manager.h"

#include "base/error.h"
#include "base/log.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/coop/network/i_network_manager.h"
#include "game/coop/network_id.h"
#include "game/foundation/pools/pool.h"
#include "game/foundation/pools/pool_marker_extensions.h"

namespace corvane {

// The routine has to end in Finish, or the queue stays stuck behind this task. The hold is needed
// because the continuation drops the queue's reference while this call is still on the stack.
void ObjectsManager::SpawnTask::Execute(Action continuation) {
    _continuation = std::move(continuation);
    const Ptr<SpawnTask> hold(this);
    _routine(*this);
}

void ObjectsManager::SpawnTask::Finish() {
    const Ptr<SpawnTask> hold(this);
    CompleteEvent.RaiseEach([](const Signal<>::Listener& listener) {
        // One listener's failure is logged and must not keep the continuation below from running.
        try {
            listener();
        } catch (const std::exception& failure) {
            Log::Error("{0}: {1}", "Network post spawn error: ", failure.what());
        }
    });
    std::exchange(_continuation, {})();
}

ObjectsManager::ObjectsManager(INetworkManager& network) : _network(&network) {}

ObjectsManager::~ObjectsManager() {
    Release();
}

uint64_t ObjectsManager::NewId() {
    // The lowest bit keeps the two sides' ids apart. It is fixed for the whole game, since the relay's master role
    // may move to the other side when a player drops out: 0 on the side that created the room, else 1 (also alone).
    const uint64_t side = _network && _network->IsMaster() && !_network->IsSinglePlayer() ? 0 : 1;
    // Counter 5 gives 5 << 2 = 20, so the id is 20 on the side that created the room and 21
    // otherwise. The second bit stays 0.
    return (_nextNetworkId++ << 2) | side;
}

// Gives each part, inactive ones too, a new object id and files it under the part's
// PrefabObjectId, the key by which ApplyIds finds it again.
NetworkLinks ObjectsManager::GenerateNetworkIds(const SceneObject& root) {
    NetworkLinks links;
    for (const Ref<NetworkId>& id : root.GetComponentsInChildren<NetworkId>(Inactive::Include)) {
        id->SetObjectId(NewId());
        links.Ids[id->PrefabObjectId()] = id->ObjectId();
    }
    return links;
}

NetworkLinks ObjectsManager::GetNetworkLinks(const SceneObject& root) {
    NetworkLinks links;
    for (const Ref<NetworkId>& id : root.GetComponentsInChildren<NetworkId>(Inactive::Include))
        links.Ids[id->PrefabObjectId()] = id->ObjectId();
    return links;
}

// Parts missing from the links keep the ids they have, and a part with a secondary id is entered
// under that too. Only the root's entry carries the enemy id and only the root joins an ownership
// set, so removing a child does not mark the enemy inactive.
void ObjectsManager::ApplyIds(const Ref<NetworkId>& root, const NetworkLinks& links, uint64_t enemyId,
                              bool setRemoteOwnership, bool setLocalOwnership) {
    for (const Ref<NetworkId>& id : root->Node().GetComponentsInChildren<NetworkId>(Inactive::Include)) {
        if (const auto linked = links.Ids.find(id->PrefabObjectId()); linked != links.Ids.end())
            id->SetObjectId(linked->second);
        const bool isRoot = id == root;
        const NetworkObject entry{root, id, isRoot ? enemyId : 0};
        if (id->HasObjectId())
            _objectById[id->ObjectId()] = entry;
        if (id->HasSecondaryObjectId())
            _objectById[id->SecondaryObjectId()] = entry;
        if (isRoot && setRemoteOwnership)
            _remoteObjects.insert(id);
        if (isRoot && setLocalOwnership)
            _localObjects.insert(id);
    }
    // Replaces the pending entry that Spawn reserved, so later requests for this enemy are
    // answered at once.
    if (enemyId != 0)
        _enemyIdToNetworkId[enemyId] = EnemyObject{root, links, true, false};
}

Ref<NetworkId> ObjectsManager::Find(uint64_t id) const {
    const auto found = _objectById.find(id);
    return found == _objectById.end() ? nullptr : found->second.Id;
}

Ref<SceneObject> ObjectsManager::EnemySceneObject(uint64_t enemyId) const {
    const auto found = _enemyIdToNetworkId.find(enemyId);
    if (found == _enemyIdToNetworkId.end() || !found->second.Object)
        return nullptr;
    return &found->second.Object->Node();
}

// With two networked requests for enemy 7, the first gets true with the object and the second
// false with the same object, either at once or when the pending spawn completes. Enemy id 0 skips
// this check, so such requests spawn each time.
void ObjectsManager::Spawn(SpawnData spawnData, bool useNetwork) {
    if (_released) {
        spawnData.CallSpawnCallback(false, nullptr);
        return;
    }
    const uint64_t enemyId = spawnData.UniqueEnemyId;
    if (enemyId != 0) {
        if (const auto registered = _enemyIdToNetworkId.find(enemyId); registered != _enemyIdToNetworkId.end()) {
            // An enemy spawns at most once per game; a later request hears of the first one's object.
            if (!registered->second.Pending) {
                spawnData.CallSpawnCallback(false, EnemySceneObject(enemyId));
                return;
            }
            const Ptr<SpawnTask> pending = FindByEnemyId(enemyId);
            // The entry is still pending but its task is gone when the first spawn ended before
            // ApplyIds, for instance by failing; there is no object to hand over.
            if (!pending) {
                spawnData.CallSpawnCallback(false, nullptr);
                return;
            }
            pending->CompleteEvent.Add({this, [this, callback = std::move(spawnData.SpawnCallback), enemyId] {
                                            callback(false, EnemySceneObject(enemyId));
                                        }});
            return;
        }
        // Reserved before the task runs, so a request made from its callbacks finds the entry and
        // waits instead of spawning a second enemy.
        _enemyIdToNetworkId[enemyId] = EnemyObject{nullptr, {}, false, true};
    }
    RunTask(enemyId, {this, [this, spawnData = std::move(spawnData), useNetwork](SpawnTask& task) {
                          RunSpawn(task, spawnData, useNetwork);
                      }});
}

// The requester hears first, then Finish tells the waiting requests. A spawn that throws or yields
// nothing is reported as false with a null object.
void ObjectsManager::RunSpawn(SpawnTask& task, const SpawnData& spawnData, bool useNetwork) {
    const Ptr<ObjectsManager> hold(this);
    Ref<SceneObject> spawned;
    try {
        spawned = LocalSpawnPrefab(spawnData, useNetwork);
    } catch (const std::exception& failure) {
        Log::Error("Network spawn error: {0}", failure.what());
        spawned = nullptr;
    }
    // A failing listener is logged like a failing spawn: the queue goes on, or no object would spawn again this game.
    try {
        spawnData.CallSpawnCallback(static_cast<bool>(spawned), spawned);
    } catch (const std::exception& failure) {
        Log::Error("Network spawn error: {0}", failure.what());
    }
    task.Finish();
}

Ref<SceneObject> ObjectsManager::LocalSpawnPrefab(const SpawnData& spawnData, bool useNetwork) {
    const Ref<SceneObject> prefab = spawnData.Prefab.Config();
    const Ref<SceneObject> parent = spawnData.Parent ? &spawnData.Parent->Node() : nullptr;
    Ref<SceneObject> instance;
    if (spawnData.Pool) {
        // The pool is handed OnDespawn so that a returned object leaves the tables; an object
        // without a pool gets this from Destroy.
        instance = spawnData.Pool->Spawn(prefab, spawnData.Position, spawnData.Rotation, parent,
                                         {this, &ObjectsManager::OnDespawn});
    } else {
        instance = Instantiate(prefab, parent, Keep::WorldPlacement);
    }
    if (!instance)
        return nullptr;
    instance->SetLocalPosition(spawnData.Position);
    instance->SetLocalRotation(spawnData.Rotation);

    // Both calls run before this spawn has given the object its ids, so listeners cannot find it
    // in the tables yet.
    spawnData.CallPreSpawnCallback(instance);
    ObjectSpawnEvent(instance);
    // The callbacks may have released the registry or destroyed the object; ids entered now would
    // come after the Release that cleared the tables.
    if (!useNetwork || _released || !instance)
        return instance;

    const Ref<NetworkId> root = instance->GetComponent<NetworkId>();
    if (!root)
        throw StateError("A template spawned with the network has no NetworkId on its root: " +
                         spawnData.Prefab.ToString());
    const NetworkLinks links = GenerateNetworkIds(*instance);
    ApplyIds(root, links, spawnData.UniqueEnemyId, false, spawnData.SetOwner);
    _prefabById[root->ObjectId()] = spawnData;
    // The partner's copy of a shared enemy is linked once co-op reception is in place; alone nothing waits here.
    _enemyDelayLinks.erase(spawnData.UniqueEnemyId);
    root->SetEnemyId(spawnData.UniqueEnemyId);

    SpawnMessage message;
    message.Prefab = spawnData.Prefab;
    message.Position = spawnData.Position;
    message.Rotation = spawnData.Rotation;
    message.NetworkIds = links;
    message.SetOwnership = spawnData.SetOwner;
    if (spawnData.Pool)
        message.Pool = spawnData.Pool->PoolName;
    message.UniqueEnemyId = spawnData.UniqueEnemyId;
    message.ParentId = spawnData.Parent && spawnData.Parent->HasObjectId() ? spawnData.Parent->ObjectId() : 0;
    message.ScreenSpawn = true;
    message.CustomData = spawnData.CustomData;
    if (_network)
        _network->Send(message);
    return instance;
}

// The tables are cleared first, because RemoveObject looks the entries up by the ids that are
// reset afterwards.
void ObjectsManager::OnDespawn(Ref<SceneObject> instance) {
    if (!instance)
        return;
    for (const Ref<NetworkId>& id : instance->GetComponentsInChildren<NetworkId>(Inactive::Include)) {
        RemoveObject(*id);
        id->ResetIds();
    }
}

// The enemy's entry is only marked inactive and not erased: it still bars a second spawn and still
// gives EnemyDestroyed its links.
void ObjectsManager::RemoveObject(NetworkId& id) {
    const auto unregister = [&](bool has, uint64_t objectId) {
        if (!has)
            return;
        const auto found = _objectById.find(objectId);
        if (found == _objectById.end())
            return;
        if (found->second.UniqueEnemyId != 0)
            if (const auto enemy = _enemyIdToNetworkId.find(found->second.UniqueEnemyId);
                enemy != _enemyIdToNetworkId.end())
                enemy->second.Active = false;
        _objectById.erase(found);
    };
    unregister(id.HasObjectId(), id.ObjectId());
    unregister(id.HasSecondaryObjectId(), id.SecondaryObjectId());
    if (id.HasObjectId())
        _prefabById.erase(id.ObjectId());
    if (id.HasSecondaryObjectId())
        _prefabById.erase(id.SecondaryObjectId());
    const Ref<NetworkId> ref(&id);
    _remoteObjects.erase(ref);
    _localObjects.erase(ref);
}

// An object missing from the table is ignored, so nothing is sent for it. The id is recorded and
// sent before the object goes, because despawning resets it. With localOnly it is not recorded, so
// EnemyDestroyed does not count it.
void ObjectsManager::Destroy(const Ref<NetworkId>& id, bool localOnly) {
    if (!id || !id->HasObjectId() || !_objectById.contains(id->ObjectId()))
        return;
    const Ptr<ObjectsManager> hold(this);
    if (!localOnly) {
        _destroyMessages.insert(id->ObjectId());
        if (_network)
            _network->Send(DestroyObjectMessage(id->ObjectId()));
    }
    const Ref<SceneObject> object = &id->Node();
    DestroyOrMoveToPool(object);
    // A destroyed object is not returned to a pool, so its parts leave the tables here.
    if (object)
        OnDespawn(object);
}

// True once an object linked to the enemy, a child part included, was destroyed without localOnly.
// With links 1 to 21 and 2 to 25, destroying object 25 is enough.
bool ObjectsManager::EnemyDestroyed(uint64_t enemyId) {
    if (enemyId == 0)
        return false;
    const auto found = _enemyIdToNetworkId.find(enemyId);
    if (found == _enemyIdToNetworkId.end())
        return false;
    const NetworkLinks* links = found->second.Ids();
    if (!links) {
        Log::Error("EnemyObject expired {0}", enemyId);
        return false;
    }
    for (const auto& [prefabId, objectId] : links->Ids)
        if (_destroyMessages.contains(objectId))
            return true;
    return false;
}

void ObjectsManager::RunTask(uint64_t enemyId, Callback<void(SpawnTask&)> routine) {
    _spawnQueue.push_back(Make<SpawnTask>(enemyId, std::move(routine)));
    RunNext();
}

void ObjectsManager::RunNext() {
    // One task at a time: a spawn requested from a running one's callbacks waits for it, within the same call.
    if (_runningTask || _released || _spawnQueue.empty())
        return;
    // Marked as running before it executes, because a spawn finishes inside Execute. If A's
    // callback asks for B, B waits in the queue; A's continuation then clears the marker and
    // starts B before the first Spawn returns.
    _runningTask = std::move(_spawnQueue.front());
    _spawnQueue.pop_front();
    _runningTask->Execute({this, [this] {
                               _runningTask = nullptr;
                               RunNext();
                           }});
}

// The caller asks only for ids other than 0, as tasks without an enemy carry 0.
Ptr<ObjectsManager::SpawnTask> ObjectsManager::FindByEnemyId(uint64_t enemyId) const {
    if (_runningTask && _runningTask->EnemyId == enemyId)
        return _runningTask;
    for (const Ptr<SpawnTask>& task : _spawnQueue)
        if (task->EnemyId == enemyId)
            return task;
    return nullptr;
}

// Final for this registry, and may be repeated: the destructor calls it again. Queued requests are
// dropped without an answer; a running task ends by itself, and RunNext then starts no other.
void ObjectsManager::Release() {
    _released = true;
    _spawnQueue.clear();
    RemoteObjectSpawnEvent.Clear();
    RemoteObjectPreSpawnEvent.Clear();
    // The table is taken out first, so the walk goes over a copy that no other method can change.
    for (const auto& [objectId, entry] : std::exchange(_objectById, {}))
        if (entry.Id)
            entry.Id->ResetIds();
    _enemyIdToNetworkId.clear();
    _enemyDelayLinks.clear();
    _remoteObjects.clear();
    _localObjects.clear();
    _prefabById.clear();
    _destroyMessages.clear();
}

void ObjectsManager::SendSyncLocalObjectMsg() {
    NotBuilt("re-sending the local objects to a partner who came back");
}

void ObjectsManager::DestroyRemoteObjects() {
    NotBuilt("removing the partner's objects");
}

void ObjectsManager::OnSpawnMessage(const SpawnMessage&) {
    NotBuilt("spawning an object for the partner");
}

void ObjectsManager::OnHitpointsChangedMessage(const HitpointsChangedMessage&) {
    NotBuilt("applying the partner's hit-point changes");
}

void ObjectsManager::OnBeforeDestroyMessage(const BeforeDestroyObjectMessage&) {
    NotBuilt("the partner's notice before an object is destroyed");
}

void ObjectsManager::OnDestroyMessage(const DestroyObjectMessage&) {
    NotBuilt("destroying an object that the partner destroyed");
}

void ObjectsManager::OnDestroyAllRemoteExcept(const DestroyAllRemoteExcept&) {
    NotBuilt("the full synchronisation of the partner's objects");
}

void ObjectsManager::OnPickupObjectMessage(const PickupObjectMessage&) {
    NotBuilt("a pickup that the partner took");
}

void ObjectsManager::OnShipSleepMessage(const ShipSleepMessage&) {
    NotBuilt("the partner's ship going to sleep or waking");
}

} // namespace corvane
