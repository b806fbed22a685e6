#pragma once

#include "base/block_pool.h"
#include "base/bytes.h"
#include "base/callback.h"
#include "base/object.h"
#include "base/signal.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/model/coop/network/network_messages.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

namespace corvane {

class INetworkManager;
class NetworkId;
class Pool;
class SceneObject;

// A spawn request for the objects registry.
struct SpawnData {
    SceneObjectLinkSafe Prefab;
    // Local placement; the world placement of a free object.
    Vector3 Position;
    Quaternion Rotation;
    // With the new instance, before it is registered.
    Callback<void(Ref<SceneObject>)> PreSpawnCallback;
    // When the request is done: whether this request spawned the object, and the object.
    Callback<void(bool, Ref<SceneObject>)> SpawnCallback;
    // The object belongs to this client (its ship, its drones).
    bool SetOwner = false;
    Ref<corvane::Pool> Pool;
    // The id of an enemy that both clients spawn; 0 for other objects.
    uint64_t UniqueEnemyId = 0;
    // The networked object to attach the new one to; none for a free object.
    Ref<NetworkId> Parent;
    // For the partner's pre-spawn listeners.
    std::optional<std::vector<uint8_t>> CustomData;

    void CallPreSpawnCallback(const Ref<SceneObject>& object) const { PreSpawnCallback(object); }
    void CallSpawnCallback(bool spawned, const Ref<SceneObject>& object) const { SpawnCallback(spawned, object); }
};

// The networked objects of one game: gives every networked part of a spawned object an id and finds the part by it.
class IObjectsManager {
public:
    virtual ~IObjectsManager() = default;

    // Every object spawned through the registry.
    Signal<Ref<SceneObject>> ObjectSpawnEvent;
    // Objects spawned for the partner, after and before their ids are set.
    Signal<Ref<SceneObject>> RemoteObjectSpawnEvent;
    Signal<Ref<SceneObject>, const std::optional<std::vector<uint8_t>>&> RemoteObjectPreSpawnEvent;

    // Whether a destruction of the enemy was sent or received.
    virtual bool EnemyDestroyed(uint64_t enemyId) = 0;
    // Returns the object to its pool, and tells the partner unless `localOnly`.
    virtual void Destroy(const Ref<NetworkId>& id, bool localOnly) = 0;
    virtual void Spawn(SpawnData spawnData, bool useNetwork) = 0;
    // An empty buffer for a spawn's bytes, with room from an object that has gone, or none.
    virtual Bytes SpareBytes() { return {}; }
    // The part registered under the id or the secondary id; null for none.
    virtual Ref<NetworkId> Find(uint64_t id) const = 0;

    // For a full synchronisation of the battle: the shared enemies that are pending or alive (with `forceOnly`,
    // only the alive ones marked `ForceReSync`), and the hit points of their networked bodies by object id.
    virtual std::vector<uint64_t> GetAliveEnemiesIds(bool forceOnly) const = 0;
    virtual std::vector<std::pair<uint64_t, int32_t>> GetAliveEnemiesHps(bool forceOnly) const = 0;
    // Destroys every alive shared enemy but those kept, telling the partner.
    virtual void DestroyAllEnemyExcept(const std::vector<uint64_t>& enemyIdToKeep) = 0;
    // Lowers each named body to the given hit points; never raises them.
    virtual void SetHps(const std::vector<std::pair<uint64_t, int32_t>>& hps) = 0;
};

// The registry. The network manager makes a new one for every game, alone too, and releases it when the game ends.
class ObjectsManager final : public Object, public IObjectsManager {
public:
    // One queued spawn. The queue goes on once the task finishes.
    class SpawnTask final : public Object {
    public:
        // One a spawn: the memory of the last is used again.
        static void* operator new(size_t size) { return BlockPool::Take(size); }
        static void operator delete(void* block, size_t size) noexcept { BlockPool::Give(block, size); }

        SpawnTask(uint64_t enemyId, Callback<void(SpawnTask&)> routine)
            : EnemyId(enemyId), _routine(std::move(routine)) {}

        const uint64_t EnemyId;
        Signal<> CompleteEvent;

        void Execute(Action continuation);
        void Finish();

    private:
        Callback<void(SpawnTask&)> _routine;
        Action _continuation;
    };

    // The spawn queue: one task at a time, in the order of request; a task runs until it finishes. A spawn requested
    // from a running one's callbacks waits for it, within the same call.
    class SpawnTaskExecuter final : public Object {
    public:
        void RunTask(uint64_t enemyId, Callback<void(SpawnTask&)> routine);
        // The running task when it carries the enemy id, else the first queued one that does.
        Ptr<SpawnTask> FindByEnemyId(uint64_t enemyId) const;
        // Drops the queued tasks; the running one still finishes, and nothing runs after it.
        void Stop();

    private:
        void RunNext();

        // Its blocks come from the block pool, as a queue that walks on takes new ones.
        std::deque<Ptr<SpawnTask>, BlockPool::Allocator<Ptr<SpawnTask>>> _queue;
        Ptr<SpawnTask> _running;
        bool _stopped = false;
    };

    explicit ObjectsManager(INetworkManager& network);
    ~ObjectsManager() override;

    bool EnemyDestroyed(uint64_t enemyId) override;
    void Destroy(const Ref<NetworkId>& id, bool localOnly) override;
    void Spawn(SpawnData spawnData, bool useNetwork) override;
    Bytes SpareBytes() override;
    Ref<NetworkId> Find(uint64_t id) const override;
    std::vector<uint64_t> GetAliveEnemiesIds(bool forceOnly) const override;
    std::vector<std::pair<uint64_t, int32_t>> GetAliveEnemiesHps(bool forceOnly) const override;
    void DestroyAllEnemyExcept(const std::vector<uint64_t>& enemyIdToKeep) override;
    void SetHps(const std::vector<std::pair<uint64_t, int32_t>>& hps) override;

    // Drops the queued spawns, forgets every listener but those of `ObjectSpawnEvent`, and resets the ids of every
    // registered part. The objects stay where they are.
    void Release();

    // Every part's template id mapped to its current object id.
    static NetworkLinks GetNetworkLinks(const SceneObject& root);

    // The partner's side of the registry: what the network manager calls when the partner comes back or goes, and
    // for each object message that arrives.
    void SendSyncLocalObjectMsg();
    void DestroyRemoteObjects();
    void OnSpawnMessage(const SpawnMessage& message);
    void OnHitpointsChangedMessage(const HitpointsChangedMessage& message);
    void OnBeforeDestroyMessage(const BeforeDestroyObjectMessage& message);
    void OnDestroyMessage(const DestroyObjectMessage& message);
    void OnDestroyAllRemoteExcept(const DestroyAllRemoteExcept& message);
    void OnPickupObjectMessage(const PickupObjectMessage& message);
    void OnShipSleepMessage(const ShipSleepMessage& message);

private:
    struct NetworkObject {
        Ref<NetworkId> Object;      // The root.
        Ref<NetworkId> Id;          // This part.
        uint64_t UniqueEnemyId = 0; // On the root's own entry only.
    };

    // One shared enemy. Without an object it is the mark of a spawn that is still queued.
    struct EnemyObject {
        Ref<NetworkId> Object;
        NetworkLinks LocalIds;
        bool Active = false;
        bool Pending = false;
        // The partner's ids that its parts were linked to; a destroy message may name these. Linked at each of the
        // partner's spawns: the nodes come from the block pool.
        std::set<uint64_t, std::less<>, BlockPool::Allocator<uint64_t>> PartnerIds;

        // The links while the object exists.
        const NetworkLinks* Ids() const { return Object ? &LocalIds : nullptr; }
    };

    uint64_t NewId();
    // The networked parts of an object and of its switched-off children, in a list kept from spawn to spawn; a
    // registration within another's makes its own.
    std::vector<Ref<NetworkId>> TakeParts(const SceneObject& root);
    void GiveBack(std::vector<Ref<NetworkId>>&& parts);
    NetworkLinks GenerateNetworkIds(const SceneObject& root);
    void ApplyIds(const Ref<NetworkId>& id, const NetworkLinks& links, uint64_t enemyId, bool setRemoteOwnership,
                  bool setLocalOwnership);
    void RunSpawn(SpawnTask& task, SpawnData& spawnData, bool useNetwork);
    // Takes the spawn's bytes into the record that it keeps of the object.
    Ref<SceneObject> LocalSpawnPrefab(SpawnData& spawnData, bool useNetwork);
    // The one way that a spawn, local or the partner's, makes its object: from the pool when it names one, else a new
    // copy, placed at the spawn's local position and rotation under the parent.
    Ref<SceneObject> MakeObject(const Ref<SceneObject>& prefab, const Ref<Pool>& pool, Vector3 position,
                                Quaternion rotation, const Ref<SceneObject>& parent);
    void OnDespawn(Ref<SceneObject> instance);
    void RemoveObject(NetworkId& id);
    Ref<SceneObject> EnemySceneObject(uint64_t enemyId) const;
    // The part under the id while its root still exists.
    Ref<NetworkId> FindLive(uint64_t id) const;
    bool AnyDestroyed(const NetworkLinks& links) const;
    bool AnyRegistered(const NetworkLinks& links) const;
    void RemoteSpawn(const SpawnMessage& message);
    void RemoveRemote(const Ref<NetworkId>& root);
    // Throws StateError when a part is linked already.
    void LinkToExistedEnemy(uint64_t enemyId, const NetworkLinks& newLinks);
    void LinkLogged(uint64_t enemyId, const NetworkLinks& newLinks);

    // Filled with every spawn and emptied with every death: their nodes come from the block pool.
    template <class V>
    using ById = std::map<uint64_t, V, std::less<>, BlockPool::Allocator<std::pair<const uint64_t, V>>>;
    using ObjectSet = std::unordered_set<Ref<NetworkId>, std::hash<Ref<NetworkId>>, std::equal_to<Ref<NetworkId>>,
                                         BlockPool::Allocator<Ref<NetworkId>>>;

    Ref<INetworkManager> _network;
    ById<NetworkObject> _objectById;
    ById<EnemyObject> _enemyIdToNetworkId;
    // The partner's links of a shared enemy whose spawn came before this side's own, until this side spawns it: only
    // the links, whose nodes come from the block pool, not the message with its bytes.
    ById<NetworkLinks> _enemyDelayLinks;
    ObjectSet _remoteObjects;
    ObjectSet _localObjects;
    Ptr<SpawnTaskExecuter> _spawnQueue = Make<SpawnTaskExecuter>();
    ById<SpawnData> _prefabById;
    // The spawn bytes of objects that have gone, for the next spawns to write into.
    static constexpr size_t SpareByteBuffers = 64;
    static constexpr size_t SpareByteRoom = 128;
    std::vector<Bytes> _spareBytes;
    // Every object id destroyed in the game so far, sorted, with room for a battle's deaths from the start, so that
    // a death takes no memory.
    class DestroyedIds {
    public:
        DestroyedIds() { _ids.reserve(1024); }
        void Insert(uint64_t id) {
            const auto at = std::ranges::lower_bound(_ids, id);
            if (at == _ids.end() || *at != id)
                _ids.insert(at, id);
        }
        bool Contains(uint64_t id) const { return std::ranges::binary_search(_ids, id); }
        void Clear() { _ids.clear(); }

    private:
        std::vector<uint64_t> _ids;
    };
    DestroyedIds _destroyMessages;
    std::vector<Ref<NetworkId>> _despawnedIds; // Room for the ids of what despawns, kept between despawns.
    SpawnMessage _spawnMessage;                // The last spawn sent, whose room the next one writes into.
    std::vector<Ref<NetworkId>> _spareParts;
    uint64_t _nextNetworkId = 1;
    bool _released = false;
};

} // namespace corvane
