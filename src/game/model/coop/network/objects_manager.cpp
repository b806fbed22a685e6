/*
 * Spawns and destroys networked objects and keeps the tables that lead from ids to live parts,
 * enemies and spawn records. `Spawn` queues a task; `RunSpawn` makes the object through
 * `LocalSpawnPrefab`, which gives ids to its parts, registers them and sends a `SpawnMessage`. The
 * spawn callback hears the result, then `Finish` tells the waiting listeners and lets the queue
 * start the next task, so spawns run one at a time. `Destroy` tells the partner first, and
 * `OnDespawn` then takes the parts out of the tables. After `Release` no further spawn starts.
 */
#include "game/model/coop/network/objects_manager.h"

#include "base/error.h"
#include "base/log.h"
#include "engine/scene/scene_object.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/foundation/pools/pool.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network_id.h"

#include <array>

namespace corvane {

// Runs the routine at once. `hold` keeps the task alive: the routine may reach `Finish`, whose
// continuation clears the queue's `_running` reference while this task's code is still on the
// stack.
void ObjectsManager::SpawnTask::Execute(Action continuation) {
    _continuation = std::move(continuation);
    const Ptr<SpawnTask> hold(this);
    _routine(*this);
}

// The queue still counts this task as running while the listeners are called, so a spawn that one
// of them asks for waits its turn. A listener that throws a std::exception is logged and the
// others are still called.
void ObjectsManager::SpawnTask::Finish() {
    const Ptr<SpawnTask> hold(this);
    CompleteEvent.RaiseEach([](const Signal<>::Listener& listener) {
        try {
            listener();
        } catch (const std::exception& failure) {
            Log::Error("{0}: {1}", "Network post spawn error: ", failure.what());
        }
    });
    // Moved out before the call, so the task no longer holds the continuation while later tasks
    // run inside it.
    std::exchange(_continuation, {})();
}

namespace {

// Fills the block pool's shelf for the map's entries with room for `count` of them, so that the spawns of the battle
// take their entries from it.
template <class Map>
void MakeRoom(Map& map, size_t count) {
    for (uint64_t key = 0; key < count; ++key)
        map.try_emplace(key);
    map.clear();
}

} // namespace

ObjectsManager::ObjectsManager(INetworkManager& network) : _network(&network) {
    // Twice the room, because `ApplyIds` enters a part under its object id and again under its
    // secondary id when it has one.
    MakeRoom(_objectById, 2 * SpareByteBuffers);
    MakeRoom(_enemyIdToNetworkId, SpareByteBuffers);
    MakeRoom(_prefabById, SpareByteBuffers);
    // All blocks are taken before the first is given back; giving each back at once could hand out
    // the same block every time.
    std::array<void*, SpareByteBuffers> tasks{};
    for (void*& task : tasks)
        task = BlockPool::Take(sizeof(SpawnTask));
    for (void* task : tasks)
        BlockPool::Give(task, sizeof(SpawnTask));
    // Room for the spawn bytes of the most objects that live at once, made with the battle.
    _spareBytes.reserve(SpareByteBuffers);
    for (size_t i = 0; i < SpareByteBuffers; ++i)
        _spareBytes.emplace_back().reserve(SpareByteRoom);
}

// The buffer comes back empty but keeps its capacity. With no spare left, the caller gets a new
// one without room. `RemoveObject` refills the list.
Bytes ObjectsManager::SpareBytes() {
    if (_spareBytes.empty())
        return {};
    Bytes bytes = std::move(_spareBytes.back());
    _spareBytes.pop_back();
    bytes.clear();
    return bytes;
}

ObjectsManager::~ObjectsManager() {
    Release();
}

uint64_t ObjectsManager::NewId() {
    // The lowest bit keeps the two sides' ids apart. It is fixed for the whole game, since the relay's master role
    // may move to the other side when a player drops out: 0 on the side that created the room, else 1 (also alone).
    const uint64_t side = _network && _network->IsMaster() && !_network->IsSinglePlayer() ? 0 : 1;
    // Bit 0 is the side and bit 1 stays 0: a counter of 5 gives 20 on side 0 and 21 on side 1.
    return (_nextNetworkId++ << 2) | side;
}

// Gathers the parts of the whole tree, inactive ones included, into the spare list. The member is
// left empty meanwhile, so a nested call gathers into a list of its own. Pair it with `GiveBack`
// to keep the room.
std::vector<Ref<NetworkId>> ObjectsManager::TakeParts(const SceneObject& root) {
    std::vector<Ref<NetworkId>> parts = std::exchange(_spareParts, {});
    parts.clear();
    root.Walk(Inactive::Include, [&](const SceneObject& object) {
        object.AppendComponents(parts);
        return true;
    });
    return parts;
}

// Clearing first drops the references to the parts. When nested calls give back several lists, the
// one with the most room stays.
void ObjectsManager::GiveBack(std::vector<Ref<NetworkId>>&& parts) {
    parts.clear();
    if (parts.capacity() >= _spareParts.capacity())
        _spareParts = std::move(parts);
}

// Gives each part a new id but registers nothing; `ApplyIds` does that. Template ids must be
// unique within the object, since a later part with the same one overwrites the earlier link.
NetworkLinks ObjectsManager::GenerateNetworkIds(const SceneObject& root) {
    NetworkLinks links;
    std::vector<Ref<NetworkId>> parts = TakeParts(root);
    for (const Ref<NetworkId>& id : parts) {
        id->SetObjectId(NewId());
        links.Ids[id->PrefabObjectId()] = id->ObjectId();
    }
    GiveBack(std::move(parts));
    return links;
}

// Reads the ids that the parts have now, without giving new ones.
NetworkLinks ObjectsManager::GetNetworkLinks(const SceneObject& root) {
    NetworkLinks links;
    for (const Ref<NetworkId>& id : root.GetComponentsInChildren<NetworkId>(Inactive::Include))
        links.Ids[id->PrefabObjectId()] = id->ObjectId();
    return links;
}

void ObjectsManager::ApplyIds(const Ref<NetworkId>& root, const NetworkLinks& links, uint64_t enemyId,
                              bool setRemoteOwnership, bool setLocalOwnership) {
    std::vector<Ref<NetworkId>> parts = TakeParts(root->Node());
    for (const Ref<NetworkId>& id : parts) {
        // A part whose template id is not in the links keeps the id it had.
        if (const auto linked = links.Ids.find(id->PrefabObjectId()); linked != links.Ids.end())
            id->SetObjectId(linked->second);
        const bool isRoot = id == root;
        // Only the root's entry carries the enemy id, so removing a child part does not mark the
        // enemy inactive.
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
    GiveBack(std::move(parts));
    // Replaces the whole entry, also the pending one that `Spawn` made, so later requests for this
    // enemy get the object at once.
    if (enemyId != 0)
        _enemyIdToNetworkId[enemyId] = EnemyObject{root, links, true, false, {}};
}

// Finds a part by its object id or its secondary id, since both are keys of the table; null for an
// unknown id.
Ref<NetworkId> ObjectsManager::Find(uint64_t id) const {
    const auto found = _objectById.find(id);
    return found == _objectById.end() ? nullptr : found->second.Id;
}

// Null for an unknown enemy and for one whose spawn is still pending, as that entry has no object
// yet.
Ref<SceneObject> ObjectsManager::EnemySceneObject(uint64_t enemyId) const {
    const auto found = _enemyIdToNetworkId.find(enemyId);
    if (found == _enemyIdToNetworkId.end() || !found->second.Object)
        return nullptr;
    return &found->second.Object->Node();
}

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
            const Ptr<SpawnTask> pending = _spawnQueue->FindByEnemyId(enemyId);
            // The entry can still be pending with no task left, when the spawn ended before
            // `ApplyIds` registered the object. The request is then answered without one.
            if (!pending) {
                spawnData.CallSpawnCallback(false, nullptr);
                return;
            }
            // The object is looked up when the task completes, not now. The flag is false even if
            // there is an object, because this request did not spawn it.
            pending->CompleteEvent.Add({this, [this, callback = std::move(spawnData.SpawnCallback), enemyId] {
                                            callback(false, EnemySceneObject(enemyId));
                                        }});
            return;
        }
        // Entered before the task is queued: an idle queue runs it at once, and a second request
        // made from its callbacks must already find the enemy.
        _enemyIdToNetworkId[enemyId] = EnemyObject{nullptr, {}, false, true, {}};
    }
    _spawnQueue->RunTask(enemyId, {this, [this, spawnData = std::move(spawnData), useNetwork](SpawnTask& task) mutable {
                                       RunSpawn(task, spawnData, useNetwork);
                                   }});
}

// `hold` keeps the manager alive if a callback drops the last other reference to it.
void ObjectsManager::RunSpawn(SpawnTask& task, SpawnData& spawnData, bool useNetwork) {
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
    // Reached after a failed spawn too. The requester's own callback has run by now, so it hears
    // the result before the listeners of `CompleteEvent`.
    task.Finish();
}

Ref<SceneObject> ObjectsManager::LocalSpawnPrefab(SpawnData& spawnData, bool useNetwork) {
    const Ref<SceneObject> prefab = spawnData.Prefab.Config();
    const Ref<SceneObject> parent = spawnData.Parent ? &spawnData.Parent->Node() : nullptr;
    const Ref<SceneObject> instance =
        MakeObject(prefab, spawnData.Pool, spawnData.Position, spawnData.Rotation, parent);
    if (!instance)
        return nullptr;

    spawnData.CallPreSpawnCallback(instance);
    ObjectSpawnEvent(instance);
    // Checked again because the listeners just called may have released the manager or destroyed
    // the object.
    if (!useNetwork || _released || !instance)
        return instance;

    const Ref<NetworkId> root = instance->GetComponent<NetworkId>();
    // `RunSpawn` catches this, logs it and reports the spawn as failed.
    if (!root)
        throw StateError("A template spawned with the network has no NetworkId on its root: " +
                         spawnData.Prefab.ToString());
    const NetworkLinks links = GenerateNetworkIds(*instance);
    ApplyIds(root, links, spawnData.UniqueEnemyId, false, spawnData.SetOwner);
    // The partner's links can arrive before this side has spawned the enemy, and wait until now.
    // They are linked after `ApplyIds`, which replaces the enemy's entry and would lose anything
    // stored in it earlier.
    if (spawnData.UniqueEnemyId != 0)
        if (const auto waiting = _enemyDelayLinks.find(spawnData.UniqueEnemyId); waiting != _enemyDelayLinks.end()) {
            const NetworkLinks partner = std::move(waiting->second);
            _enemyDelayLinks.erase(waiting);
            LinkLogged(spawnData.UniqueEnemyId, partner);
        }
    root->SetEnemyId(spawnData.UniqueEnemyId);

    // The spawn's bytes move into the record kept for a partner who joins later; a spawn takes no copy of them.
    std::optional<Bytes> bytes = std::exchange(spawnData.CustomData, std::nullopt);
    SpawnData& kept = _prefabById[root->ObjectId()];
    kept = spawnData;
    kept.CustomData = std::move(bytes);
    // A message that no partner can hear is not made: the network drops it unsent.
    if (!_network || _network->IsSinglePlayer() || !_network->IsConnected())
        return instance;
    // Written into the message of the spawn before, which keeps the room of its links and bytes; a spawn sent from
    // within the sending writes into a message of its own.
    SpawnMessage message = std::move(_spawnMessage);
    // The message still holds the values of an earlier spawn, so every field must be set here,
    // also those that are empty this time; hence the reset of `Pool`.
    message.Prefab = spawnData.Prefab;
    message.Position = spawnData.Position;
    message.Rotation = spawnData.Rotation;
    message.NetworkIds = links;
    message.SetOwnership = spawnData.SetOwner;
    if (spawnData.Pool)
        message.Pool = spawnData.Pool->PoolName;
    else
        message.Pool.reset();
    message.UniqueEnemyId = spawnData.UniqueEnemyId;
    message.ParentId = spawnData.Parent && spawnData.Parent->HasObjectId() ? spawnData.Parent->ObjectId() : 0;
    // As fractions of the screen, so that it keeps its place on the partner's screen.
    const Rect rect = GameCamera::ScreenRect();
    message.ScreenSpawn = rect.width > 0 && rect.height > 0;
    // With a rectangle from x = -10 and a width of 20, x = 5 becomes 0.75. Nothing is clamped: x =
    // 15 becomes 1.25. A rectangle without area would divide by zero, so the position then stays
    // in world units.
    if (message.ScreenSpawn) {
        message.Position.x = (spawnData.Position.x - rect.x) / rect.width;
        message.Position.y = (spawnData.Position.y - rect.y) / rect.height;
    }
    // Taken from the kept record, because the bytes have already left `spawnData`.
    message.SetCustomData(kept.CustomData);
    _network->Send(message);
    _spawnMessage = std::move(message);
    return instance;
}

void ObjectsManager::OnDespawn(Ref<SceneObject> instance) {
    if (!instance)
        return;
    // Into a list that keeps its room from one despawn to the next; one that despawns meanwhile gathers into its own.
    std::vector<Ref<NetworkId>> ids = std::move(_despawnedIds);
    ids.clear();
    instance->Walk(Inactive::Include, [&](const SceneObject& object) {
        object.AppendComponents(ids);
        return true;
    });
    // Each part is removed before its ids are reset, since the tables are searched by those ids.
    for (const Ref<NetworkId>& id : ids) {
        RemoveObject(*id);
        id->ResetIds();
    }
    ids.clear();
    _despawnedIds = std::move(ids);
}

void ObjectsManager::RemoveObject(NetworkId& id) {
    const auto unregister = [&](bool has, uint64_t objectId) {
        if (!has)
            return;
        const auto found = _objectById.find(objectId);
        if (found == _objectById.end())
            return;
        // The enemy's entry is only marked inactive, not erased: `Spawn` relies on finding it to
        // refuse a second spawn.
        if (found->second.UniqueEnemyId != 0)
            if (const auto enemy = _enemyIdToNetworkId.find(found->second.UniqueEnemyId);
                enemy != _enemyIdToNetworkId.end())
                enemy->second.Active = false;
        _objectById.erase(found);
    };
    unregister(id.HasObjectId(), id.ObjectId());
    unregister(id.HasSecondaryObjectId(), id.SecondaryObjectId());
    const auto forget = [this](uint64_t objectId) {
        const auto stored = _prefabById.find(objectId);
        if (stored == _prefabById.end())
            return;
        // Buffers are kept only up to the reserved capacity, so the spare list never has to grow
        // here; one beyond that is freed with its record.
        if (stored->second.CustomData && _spareBytes.size() < _spareBytes.capacity())
            _spareBytes.push_back(std::move(*stored->second.CustomData));
        _prefabById.erase(stored);
    };
    if (id.HasObjectId())
        forget(id.ObjectId());
    if (id.HasSecondaryObjectId())
        forget(id.SecondaryObjectId());
    const Ref<NetworkId> ref(&id);
    _remoteObjects.erase(ref);
    _localObjects.erase(ref);
}

// Does nothing for a part that is not registered, so a repeated call sends no second message.
void ObjectsManager::Destroy(const Ref<NetworkId>& id, bool localOnly) {
    if (!id || !id->HasObjectId() || !_objectById.contains(id->ObjectId()))
        return;
    const Ptr<ObjectsManager> hold(this);
    // Recorded and sent while the part still has its id, which `OnDespawn` resets. A local-only
    // destroy does neither, so `EnemyDestroyed` does not learn of it from here.
    if (!localOnly) {
        _destroyMessages.Insert(id->ObjectId());
        if (_network)
            _network->Send(DestroyObjectMessage(id->ObjectId()));
    }
    const Ref<SceneObject> object = &id->Node();
    DestroyOrMoveToPool(object);
    // A destroyed object is not returned to a pool, so its parts leave the tables here.
    if (object)
        OnDespawn(object);
}

// False also for id 0 and for an enemy that was never entered; true needs a recorded destroy
// message for one of its ids on either side.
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
    if (AnyDestroyed(*links))
        return true;
    // A destroy message names the side that destroyed it: the partner's ids count as well.
    for (const uint64_t partnerId : found->second.PartnerIds)
        if (_destroyMessages.Contains(partnerId))
            return true;
    return false;
}

// With nothing running, the task starts before this returns; otherwise it waits behind those
// queued earlier.
void ObjectsManager::SpawnTaskExecuter::RunTask(uint64_t enemyId, Callback<void(SpawnTask&)> routine) {
    if (_stopped)
        return;
    _queue.push_back(Make<SpawnTask>(enemyId, std::move(routine)));
    RunNext();
}

// The `_running` check keeps spawns from nesting: if A's callback asks for B and C, both wait
// until A finishes. A's continuation then starts B, and B's starts C.
void ObjectsManager::SpawnTaskExecuter::RunNext() {
    if (_running || _stopped || _queue.empty())
        return;
    const Ptr<SpawnTaskExecuter> hold(this);
    _running = std::move(_queue.front());
    _queue.pop_front();
    _running->Execute({this, [this] {
                           _running = nullptr;
                           RunNext();
                       }});
}

// Looks at the running task too, as it has already left the queue.
Ptr<ObjectsManager::SpawnTask> ObjectsManager::SpawnTaskExecuter::FindByEnemyId(uint64_t enemyId) const {
    if (_running && _running->EnemyId == enemyId)
        return _running;
    for (const Ptr<SpawnTask>& task : _queue)
        if (task->EnemyId == enemyId)
            return task;
    return nullptr;
}

// Waiting tasks are dropped unrun. A running one goes on to its end, and `RunNext` then starts no
// other.
void ObjectsManager::SpawnTaskExecuter::Stop() {
    _stopped = true;
    _queue.clear();
}

// The flag is set first, so a spawn asked for during the cleanup is refused. A second call, as
// from the destructor, finds the tables already empty.
void ObjectsManager::Release() {
    _released = true;
    _spawnQueue->Stop();
    RemoteObjectSpawnEvent.Clear();
    RemoteObjectPreSpawnEvent.Clear();
    // The table is emptied before the ids are reset, so the loop walks a copy that nothing else
    // can change. The objects themselves are not destroyed.
    for (const auto& [objectId, entry] : std::exchange(_objectById, {}))
        if (entry.Id)
            entry.Id->ResetIds();
    _enemyIdToNetworkId.clear();
    _enemyDelayLinks.clear();
    _remoteObjects.clear();
    _localObjects.clear();
    _prefabById.clear();
    _destroyMessages.Clear();
}

} // namespace corvane
