#include "game/model/coop/network/objects_manager.h"

#include "base/error.h"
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
#include "game/model/coop/network_id.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace corvane {

void ObjectsManager::SpawnTask::Execute(Action continuation) {
    _continuation = std::move(continuation);
    const Ptr<SpawnTask> hold(this);
    _routine(*this);
}

void ObjectsManager::SpawnTask::Finish() {
    const Ptr<SpawnTask> hold(this);
    CompleteEvent.RaiseEach([](const Signal<>::Listener& listener) {
        try {
            listener();
        } catch (const std::exception& failure) {
            Log::Error("{0}: {1}", "Network post spawn error: ", failure.what());
        }
    });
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
    MakeRoom(_objectById, 2 * SpareByteBuffers);
    MakeRoom(_enemyIdToNetworkId, SpareByteBuffers);
    MakeRoom(_prefabById, SpareByteBuffers);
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
    return (_nextNetworkId++ << 2) | side;
}

std::vector<Ref<NetworkId>> ObjectsManager::TakeParts(const SceneObject& root) {
    std::vector<Ref<NetworkId>> parts = std::exchange(_spareParts, {});
    parts.clear();
    root.Walk(Inactive::Include, [&](const SceneObject& object) {
        object.AppendComponents(parts);
        return true;
    });
    return parts;
}

void ObjectsManager::GiveBack(std::vector<Ref<NetworkId>>&& parts) {
    parts.clear();
    if (parts.capacity() >= _spareParts.capacity())
        _spareParts = std::move(parts);
}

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
    GiveBack(std::move(parts));
    if (enemyId != 0)
        _enemyIdToNetworkId[enemyId] = EnemyObject{root, links, true, false, {}};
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
            if (!pending) {
                spawnData.CallSpawnCallback(false, nullptr);
                return;
            }
            pending->CompleteEvent.Add({this, [this, callback = std::move(spawnData.SpawnCallback), enemyId] {
                                            callback(false, EnemySceneObject(enemyId));
                                        }});
            return;
        }
        _enemyIdToNetworkId[enemyId] = EnemyObject{nullptr, {}, false, true, {}};
    }
    _spawnQueue->RunTask(enemyId, {this, [this, spawnData = std::move(spawnData), useNetwork](SpawnTask& task) mutable {
                                       RunSpawn(task, spawnData, useNetwork);
                                   }});
}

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
    if (!useNetwork || _released || !instance)
        return instance;

    const Ref<NetworkId> root = instance->GetComponent<NetworkId>();
    if (!root)
        throw StateError("A template spawned with the network has no NetworkId on its root: " +
                         spawnData.Prefab.ToString());
    const NetworkLinks links = GenerateNetworkIds(*instance);
    ApplyIds(root, links, spawnData.UniqueEnemyId, false, spawnData.SetOwner);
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
    if (message.ScreenSpawn) {
        message.Position.x = (spawnData.Position.x - rect.x) / rect.width;
        message.Position.y = (spawnData.Position.y - rect.y) / rect.height;
    }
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

void ObjectsManager::Destroy(const Ref<NetworkId>& id, bool localOnly) {
    if (!id || !id->HasObjectId() || !_objectById.contains(id->ObjectId()))
        return;
    const Ptr<ObjectsManager> hold(this);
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

void ObjectsManager::SpawnTaskExecuter::RunTask(uint64_t enemyId, Callback<void(SpawnTask&)> routine) {
    if (_stopped)
        return;
    _queue.push_back(Make<SpawnTask>(enemyId, std::move(routine)));
    RunNext();
}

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

Ptr<ObjectsManager::SpawnTask> ObjectsManager::SpawnTaskExecuter::FindByEnemyId(uint64_t enemyId) const {
    if (_running && _running->EnemyId == enemyId)
        return _running;
    for (const Ptr<SpawnTask>& task : _queue)
        if (task->EnemyId == enemyId)
            return task;
    return nullptr;
}

void ObjectsManager::SpawnTaskExecuter::Stop() {
    _stopped = true;
    _queue.clear();
}

void ObjectsManager::Release() {
    _released = true;
    _spawnQueue->Stop();
    RemoteObjectSpawnEvent.Clear();
    RemoteObjectPreSpawnEvent.Clear();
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

void ObjectsManager::SendSyncLocalObjectMsg() {
    if (_released || !_network)
        return;
    const Ptr<ObjectsManager> hold(this);
    std::vector<Ref<NetworkId>> roots;
    for (const Ref<NetworkId>& root : _localObjects)
        if (root && root->HasObjectId())
            roots.push_back(root);
    // A ship goes before the drones that name its slot points: by parent, then by ascending object id.
    std::sort(roots.begin(), roots.end(),
              [](const Ref<NetworkId>& a, const Ref<NetworkId>& b) { return a->ObjectId() < b->ObjectId(); });
    _network->Send(DestroyAllRemoteExcept(roots));

    std::vector<SpawnMessage> messages;
    for (const Ref<NetworkId>& root : roots) {
        const auto stored = _prefabById.find(root->ObjectId());
        if (stored == _prefabById.end())
            continue;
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
        message.ParentId = data.Parent && data.Parent->HasObjectId() ? data.Parent->ObjectId() : 0;
        message.ScreenSpawn = false;
        message.Position = data.Position;
        message.Rotation = data.Rotation;
        message.CustomData = data.CustomData;
        messages.push_back(std::move(message));
    }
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
    for (const Ref<NetworkId>& root : remote)
        if (root)
            RemoveRemote(root);
}

void ObjectsManager::RemoveRemote(const Ref<NetworkId>& root) {
    const Ref<SceneObject> object = &root->Node();
    DestroyOrMoveToPool(object);
    if (object)
        OnDespawn(object);
}

void ObjectsManager::OnDestroyAllRemoteExcept(const DestroyAllRemoteExcept& message) {
    const Ptr<ObjectsManager> hold(this);
    const std::set<uint64_t> keep(message.Ids.begin(), message.Ids.end());
    const std::vector<Ref<NetworkId>> remote(_remoteObjects.begin(), _remoteObjects.end());
    for (const Ref<NetworkId>& root : remote) {
        if (!root) {
            _remoteObjects.erase(root);
            continue;
        }
        if ((root->HasObjectId() && keep.contains(root->ObjectId())) ||
            (root->HasSecondaryObjectId() && keep.contains(root->SecondaryObjectId())))
            continue;
        _remoteObjects.erase(root);
        RemoveRemote(root);
    }
    std::erase_if(_remoteObjects, [](const Ref<NetworkId>& root) { return !root; });
}

bool ObjectsManager::AnyDestroyed(const NetworkLinks& links) const {
    for (const auto& [prefabId, objectId] : links.Ids)
        if (_destroyMessages.Contains(objectId))
            return true;
    return false;
}

bool ObjectsManager::AnyRegistered(const NetworkLinks& links) const {
    for (const auto& [prefabId, objectId] : links.Ids)
        if (FindLive(objectId))
            return true;
    return false;
}

void ObjectsManager::OnSpawnMessage(const SpawnMessage& message) {
    if (_released)
        return;
    const Ptr<ObjectsManager> hold(this);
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
    _spawnQueue->RunTask(0, {this, [this, message](SpawnTask& task) {
                                 const Ptr<SpawnTask> held(&task);
                                 try {
                                     RemoteSpawn(message);
                                 } catch (const std::exception& failure) {
                                     Log::Error("Network remote spawn error: {0}", failure.what());
                                 }
                                 task.Finish();
                             }});
}

Ref<SceneObject> ObjectsManager::MakeObject(const Ref<SceneObject>& prefab, const Ref<Pool>& pool, Vector3 position,
                                            Quaternion rotation, const Ref<SceneObject>& parent) {
    const Ref<SceneObject> instance =
        pool ? pool->Spawn(prefab, position, rotation, parent, {this, &ObjectsManager::OnDespawn})
             : Instantiate(prefab, parent, Keep::WorldPlacement);
    if (!instance)
        return nullptr;
    instance->SetLocalPosition(position);
    instance->SetLocalRotation(rotation);
    return instance;
}

void ObjectsManager::RemoteSpawn(const SpawnMessage& message) {
    const NetworkLinks links = message.NetworkIds.value_or(NetworkLinks{});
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
        if (found == _objectById.end() || !found->second.Object || !found->second.Id)
            return;
        parent = &found->second.Id->Node();
    }
    Vector3 position = message.Position;
    if (message.ScreenSpawn) {
        const Rect rect = GameCamera::ScreenRect();
        position.x = position.x * rect.width + rect.x;
        position.y = position.y * rect.height + rect.y;
    }
    Ref<SpawnPool> pool;
    if (message.Pool) {
        const Ref<IPoolManager> pools = AppController::Pool();
        pool = pools ? (*pools)[*message.Pool] : nullptr;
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
    if (_released || !instance)
        return;
    const Ref<NetworkId> root = instance->GetComponent<NetworkId>();
    if (!root)
        return;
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
        _objectById[partner->second] = registered->second;
        enemy->second.PartnerIds.insert(partner->second);
    }
}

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
        for (const Ref<Body>& body : enemy.Object->Node().GetComponentsInChildren<Body>(Inactive::Include)) {
            const Ref<NetworkId> id = body->Node().GetComponent<NetworkId>();
            if (id && id->HasObjectId())
                hps.emplace_back(id->ObjectId(), static_cast<int32_t>(std::ceil(body->Hitpoints())));
        }
    }
    return hps;
}

void ObjectsManager::DestroyAllEnemyExcept(const std::vector<uint64_t>& enemyIdToKeep) {
    const Ptr<ObjectsManager> hold(this);
    const std::set<uint64_t> keep(enemyIdToKeep.begin(), enemyIdToKeep.end());
    std::vector<Ref<NetworkId>> doomed;
    for (const auto& [enemyId, enemy] : _enemyIdToNetworkId)
        if (enemy.Active && !enemy.Pending && enemy.Object && !keep.contains(enemyId))
            doomed.push_back(enemy.Object);
    for (const Ref<NetworkId>& root : doomed)
        Destroy(root, false);
}

void ObjectsManager::SetHps(const std::vector<std::pair<uint64_t, int32_t>>& hps) {
    const Ptr<ObjectsManager> hold(this);
    for (const auto& [objectId, value] : hps) {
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
