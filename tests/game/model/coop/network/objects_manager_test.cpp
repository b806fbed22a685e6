#include "game/model/coop/network/objects_manager.h"

#include "base/manual_wall_clock.h"
#include "game/ground/app/container/app_container.h"
#include "game/ground/foundation/dispatcher/main_thread.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/model/battle/battle_fixture.h"
#include "game/model/battle/held_assets.h"
#include "game/model/coop/network/force_re_sync.h"
#include "game/model/coop/network/network_manager.h"
#include "game/model/coop/network/network_manager_config.h"
#include "game/model/coop/network/object_messages.h"
#include "game/model/coop/network_id.h"
#include "game/model/mechanics/mechanic_config.h"
#include "support/allocations.h"
#include "support/coop/fake_relay.h"
#include "support/sanitizers.h"

namespace corvane {
namespace {

constexpr uint32_t EnemyTemplate = 41;
constexpr uint32_t ShipTemplate = 42;
constexpr uint32_t BareTemplate = 43;
constexpr const char* EnemyRootGuid = "0f8e6a52-3c1d-4b7a-9e21-5d4c3b2a1f01";
constexpr const char* EnemyPartGuid = "0f8e6a52-3c1d-4b7a-9e21-5d4c3b2a1f02";
constexpr const char* ShipGuid = "0f8e6a52-3c1d-4b7a-9e21-5d4c3b2a1f03";

// Two registries, each behind its own network manager, joined through the in-memory relay, in one battle world. Both
// sides' copies live side by side; the network manager that the battle's components reach is the acting side's.
class CoopRegistry : public BattleFixture, public Object {
protected:
    CoopRegistry() {
        ResourceSystem::CreateSingleton<NetworkManagerConfig>();
        ResourceSystem::CreateSingleton<MechanicConfig>();
        pool->PoolName = "Enemies";
        relay.Install();
        AppController::Set(Service::Of<IAssetManager>(assets));
        assets->Templates[EnemyTemplate] = MakeEnemyTemplate();
        assets->Templates[ShipTemplate] = MakeTemplate("ship", ShipGuid);
        assets->Templates[BareTemplate] = SceneObject::Create("bare");
        assets->Templates[BareTemplate]->SetActive(false);
        for (Ptr<NetworkManager>* manager : {&host, &guest}) {
            *manager = Make<NetworkManager>();
            (*manager)->Init(*container, {});
        }
        host->LeaveEvent.Add(this, [this](bool local) { hostTrace += local ? "Leave(local) " : "Leave(partner) "; });
        host->RemoteLeaveWarningEvent.Add(this, [this] { hostTrace += "Warning "; });
        host->RemoteRestoreEvent.Add(this, [this] { hostTrace += "Restore "; });
        guest->RemoteLeaveWarningEvent.Add(this, [this] { guestTrace += "Warning "; });
        guest->RemoteRestoreEvent.Add(this, [this] { guestTrace += "Restore "; });
        Listen();
    }

    // Each game has a registry of its own: a test listens again once its game has started.
    void Listen() {
        for (Ptr<NetworkManager>* manager : {&host, &guest}) {
            // What an owner does with a body that has come in.
            (*manager)->Objects().ObjectSpawnEvent.Add(this, [](Ref<SceneObject> instance) {
                instance->SetActive(true);
                if (const Ref<Body> body = instance->GetComponent<Body>())
                    body->SetBodyLayerDefault(BodyLayer::NormalEnemy, true);
            });
        }
        guest->Objects().RemoteObjectSpawnEvent.Add(this, [this](Ref<SceneObject>) { ++guestRemoteSpawns; });
        host->Objects().RemoteObjectSpawnEvent.Add(this, [this](Ref<SceneObject>) { ++hostRemoteSpawns; });
    }

    ~CoopRegistry() override {
        host->OnShutdown();
        guest->OnShutdown();
        MainThread::Release();
    }

    static Ref<SceneObject> MakeTemplate(const char* name, const char* guid) {
        const Ref<SceneObject> root = SceneObject::Create(name);
        root->SetActive(false);
        SetField(*root->AddComponent<NetworkId>(), "PrefabObjectId", std::string(guid));
        return root;
    }

    // A shared enemy of 100 hit points with a networked part of 40.
    static Ref<SceneObject> MakeEnemyTemplate() {
        const Ref<SceneObject> root = MakeTemplate("enemy", EnemyRootGuid);
        root->AddComponent<KinematicBody>();
        root->AddComponent<SpriteRenderer>()->Sprite = Make<Sprite>(Texture::White(), 1.0f);
        SetField(*root->AddComponent<Body>(), "HitpointsMax", 100.0f);
        const Ref<SceneObject> part = SceneObject::Create("turret", root);
        SetField(*part->AddComponent<NetworkId>(), "PrefabObjectId", std::string(EnemyPartGuid));
        SetField(*part->AddComponent<Body>(), "HitpointsMax", 40.0f);
        return root;
    }

    static StartParameters Coop(bool isMaster) {
        return {.RoomName = "R", .IsMaster = isMaster, .MaxPower = 10, .CurrentPower = 8, .AllowReconnect = true};
    }

    void Run(double seconds, float step = 0.05f) {
        for (double spent = 0; spent < seconds - 1e-6; spent += step) {
            clock.Advance(TimeSpan::FromMilliseconds(step * 1000));
            TheWorld.Step(step);
        }
    }

    void BothPlay() {
        host->StartGame(Coop(true));
        Run(0.2);
        guest->StartGame(Coop(false));
        Run(0.2);
        host->SetReady();
        guest->SetReady();
        Run(0.2);
        host->Play();
        guest->Play();
        Run(0.2);
        ASSERT_TRUE(host->IsPlaying());
        ASSERT_TRUE(guest->IsPlaying());
        hostTrace.clear();
        guestTrace.clear();
        Listen();
    }

    // The battle's components reach this side's network manager.
    static void Acting(const Ptr<NetworkManager>& side) { AppController::Set(Service::Of<INetworkManager>(side)); }

    static ObjectsManager& Registry(const Ptr<NetworkManager>& side) {
        return static_cast<ObjectsManager&>(side->Objects());
    }

    // Spawns through the side's registry and gives the new object.
    // Shared enemies come from a pool, where a removed one is parked and still known to its entry.
    Ref<SceneObject> SpawnOn(const Ptr<NetworkManager>& side, uint32_t asset, uint64_t enemyId, bool owned,
                             std::optional<std::vector<uint8_t>> customData = std::nullopt) {
        Ref<SceneObject> spawned;
        SpawnData data;
        data.CustomData = std::move(customData);
        data.Prefab = SceneObjectLinkSafe(AssetId<SceneObject>(asset));
        data.Position = {50, 50, 0};
        data.UniqueEnemyId = enemyId;
        data.SetOwner = owned;
        if (enemyId != 0)
            data.Pool = pool;
        Object owner;
        data.SpawnCallback = {&owner, [&spawned](bool, Ref<SceneObject> object) { spawned = object; }};
        side->Objects().Spawn(std::move(data), true);
        return spawned;
    }

    static uint64_t IdOf(const Ref<SceneObject>& object) { return object->GetComponent<NetworkId>()->ObjectId(); }

    // A shared enemy spawned by both sides, the host first, with the partner's spawn message on its way meanwhile.
    struct Shared {
        Ref<SceneObject> Host, Guest;
    };
    Shared SpawnShared(uint64_t enemyId) {
        Shared shared;
        shared.Host = SpawnOn(host, EnemyTemplate, enemyId, false);
        Run(0.1);
        shared.Guest = SpawnOn(guest, EnemyTemplate, enemyId, false);
        Run(0.1);
        return shared;
    }

    ManualWallClock clock{DateTime(2030, 1, 1)};
    FakeRelay relay;
    Ptr<HeldAssets> assets = Make<HeldAssets>();
    Ref<SpawnPool> pool = SceneObject::Create("pool")->AddComponent<SpawnPool>();
    Ptr<AppContainer> container = Make<AppContainer>();
    Ptr<NetworkManager> host, guest;
    std::string hostTrace, guestTrace;
    int hostRemoteSpawns = 0;
    int guestRemoteSpawns = 0;
};

TEST_F(CoopRegistry, EachSidesIdsKeepTheirCreatorsBitAfterTheRoleMoves) {
    BothPlay();
    const Ref<SceneObject> first = SpawnOn(host, ShipTemplate, 0, true);
    EXPECT_EQ(IdOf(first), 4u);
    const Ref<SceneObject> partner = SpawnOn(guest, ShipTemplate, 0, true);
    EXPECT_EQ(IdOf(partner), 5u);
    Run(0.2);
    // The creator leaves: the relay's master role goes to the guest, its bit does not.
    host->Exit();
    Run(0.1);
    ASSERT_TRUE(guest->IsPrimaryPlayer());
    const Ref<SceneObject> later = SpawnOn(guest, ShipTemplate, 0, true);
    EXPECT_EQ(IdOf(later) & 3u, 1u);
}

TEST_F(CoopRegistry, HitsOnASharedEnemyArriveMergedAndAKillRemovesItOnBothSides) {
    BothPlay();
    std::vector<float> changes;
    guest->ReceivedEvent.Add(this, [&changes](const MessageBase& message) {
        if (message.Type() == MessageType::HitPointsChanged)
            changes.push_back(static_cast<const HitpointsChangedMessage&>(message).Value);
    });
    const Shared enemy = SpawnShared(7);
    ASSERT_TRUE(enemy.Host && enemy.Guest);
    const Ref<Body> hostBody = enemy.Host->GetComponent<Body>();
    const Ref<Body> guestBody = enemy.Guest->GetComponent<Body>();
    // The guest's copy knows the host's ids as its second ones, part by part.
    const Ref<NetworkId> guestRoot = enemy.Guest->GetComponent<NetworkId>();
    EXPECT_EQ(guestRoot->SecondaryObjectId(), IdOf(enemy.Host));
    EXPECT_EQ(guest->Objects().Find(IdOf(enemy.Host)), guestRoot);

    Acting(host);
    hostBody->ApplyDamage({DamageType::Base, 30}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    Run(0.05);
    hostBody->ApplyDamage({DamageType::Base, 20}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    Run(0.3);
    EXPECT_EQ(changes, std::vector<float>{-50});
    EXPECT_FLOAT_EQ(guestBody->Hitpoints(), 50);
    EXPECT_FLOAT_EQ(hostBody->Hitpoints(), 50);

    const uint64_t guestId = IdOf(enemy.Guest);
    hostBody->Kill(DamageReason::Damage);
    Run(0.3);
    EXPECT_FALSE(enemy.Host->IsActiveInHierarchy());
    EXPECT_FALSE(enemy.Guest->IsActiveInHierarchy());
    EXPECT_EQ(guest->Objects().Find(guestId), nullptr);
    // The destroy message named the host's ids; the guest's entry kept them from the link.
    EXPECT_TRUE(host->Objects().EnemyDestroyed(7));
    EXPECT_TRUE(guest->Objects().EnemyDestroyed(7));
}

TEST_F(CoopRegistry, ACutLinkWarnsThenRestoresWithoutADoubledShipOrACollidingId) {
    Logs.Allow("Disconnect DisconnectedCause Timeout");
    Logs.Allow("Can't connect to server");
    BothPlay();
    const Ref<SceneObject> hostShip = SpawnOn(host, ShipTemplate, 0, true);
    Run(0.2);
    ASSERT_EQ(guestRemoteSpawns, 1);
    const Ref<NetworkId> guestCopy = guest->Objects().Find(IdOf(hostShip));
    ASSERT_TRUE(guestCopy);

    relay.AcceptsConnect = false;
    relay.Clients().at(1)->Drop(RelayDisconnectCause::Timeout);
    Run(15);
    EXPECT_EQ(hostTrace, "Warning ");
    // Each failed attempt to come back warns the guest again.
    EXPECT_EQ(guestTrace.find("Restore"), std::string::npos);
    EXPECT_EQ(guestTrace.substr(0, 8), "Warning ");
    relay.AcceptsConnect = true;
    Run(2);
    EXPECT_NE(hostTrace.find("Restore"), std::string::npos) << hostTrace;
    EXPECT_NE(guestTrace.find("Restore"), std::string::npos) << guestTrace;
    // The host re-sent its ship; the guest still has its one copy.
    EXPECT_EQ(guestRemoteSpawns, 1);
    EXPECT_EQ(guest->Objects().Find(IdOf(hostShip)), guestCopy);

    const Ref<SceneObject> guestShip = SpawnOn(guest, ShipTemplate, 0, true);
    Run(0.2);
    EXPECT_NE(IdOf(guestShip), IdOf(hostShip));
    EXPECT_EQ(hostRemoteSpawns, 1);
    const Ref<NetworkId> hostCopy = host->Objects().Find(IdOf(guestShip));
    ASSERT_TRUE(hostCopy);
    EXPECT_NE(&hostCopy->Node(), hostShip.Get());
}

TEST_F(CoopRegistry, APartnerWhoStaysAwayLeavesAndTakesItsShip) {
    BothPlay();
    const Ref<SceneObject> guestShip = SpawnOn(guest, ShipTemplate, 0, true);
    Run(0.2);
    const Ref<NetworkId> copy = host->Objects().Find(IdOf(guestShip));
    ASSERT_TRUE(copy);
    guest->Exit();
    Run(29.8);
    EXPECT_EQ(hostTrace, "Warning ");
    EXPECT_TRUE(copy);
    Run(0.5);
    EXPECT_EQ(hostTrace, "Warning Leave(partner) ");
    EXPECT_FALSE(copy);
}

// The registry's own rules for what the partner sends, message by message.
TEST_F(CoopRegistry, ThePartnersSpawnsAreCheckedBeforeAnythingIsMade) {
    Logs.Expect("Remote spawn dropped");
    ObjectsManager& registry = Registry(guest);
    const auto message = [](uint32_t asset, uint64_t id, bool owned) {
        SpawnMessage spawn;
        spawn.Prefab = SceneObjectLinkSafe(AssetId<SceneObject>(asset));
        spawn.NetworkIds = NetworkLinks{{{Guid::TryParse(ShipGuid).value(), id}}};
        spawn.SetOwnership = owned;
        spawn.Position = {10, 20, 0};
        return spawn;
    };
    // A missing template, and one without a root NetworkId: nothing is taken, and the queue goes on.
    registry.OnSpawnMessage(message(99, 8, true));
    registry.OnSpawnMessage(message(BareTemplate, 12, true));
    EXPECT_EQ(guestRemoteSpawns, 0);
    registry.OnSpawnMessage(message(ShipTemplate, 16, true));
    ASSERT_EQ(guestRemoteSpawns, 1);
    const Ref<NetworkId> ship = registry.Find(16);
    ASSERT_TRUE(ship);
    EXPECT_EQ(ship->Node().Position(), Vector3(10, 20, 0));

    // The same owned object again, and a plain object under its ids: the registered part keeps them.
    registry.OnSpawnMessage(message(ShipTemplate, 16, true));
    registry.OnSpawnMessage(message(ShipTemplate, 16, false));
    EXPECT_EQ(guestRemoteSpawns, 1);
    EXPECT_EQ(registry.Find(16), ship);

    // A destruction that overtook its spawn cancels it.
    registry.OnDestroyMessage(DestroyObjectMessage(20));
    registry.OnSpawnMessage(message(ShipTemplate, 20, true));
    EXPECT_EQ(guestRemoteSpawns, 1);
    EXPECT_EQ(registry.Find(20), nullptr);

    // A parent that is not registered drops the spawn; the next one still runs.
    SpawnMessage orphan = message(ShipTemplate, 24, true);
    orphan.ParentId = 400;
    registry.OnSpawnMessage(orphan);
    registry.OnSpawnMessage(message(ShipTemplate, 28, true));
    EXPECT_EQ(registry.Find(24), nullptr);
    EXPECT_TRUE(registry.Find(28));
}

TEST_F(CoopRegistry, ASharedEnemyIsLinkedOnceAndItsFullSyncHelpersFollowTheEntries) {
    Logs.Expect("Can't rewrite existed ObjectId (4:5)");
    BothPlay();
    const Shared enemy = SpawnShared(7);
    ObjectsManager& registry = Registry(host);
    // The partner's spawn of the enemy once more: its parts are linked already.
    SpawnMessage again;
    again.Prefab = SceneObjectLinkSafe(AssetId<SceneObject>(EnemyTemplate));
    again.UniqueEnemyId = 7;
    again.NetworkIds = ObjectsManager::GetNetworkLinks(*enemy.Guest);
    registry.OnSpawnMessage(again);
    EXPECT_EQ(enemy.Host->GetComponent<NetworkId>()->SecondaryObjectId(), 5u);

    // Pending enemies count as alive, unless only the marked ones are asked for.
    SpawnData pending;
    pending.Prefab = SceneObjectLinkSafe(AssetId<SceneObject>(EnemyTemplate));
    pending.UniqueEnemyId = 9;
    pending.Pool = pool;
    std::vector<uint64_t> whilePending;
    pending.PreSpawnCallback = {this, [&](Ref<SceneObject>) { whilePending = registry.GetAliveEnemiesIds(false); }};
    registry.Spawn(std::move(pending), true);
    EXPECT_EQ(whilePending, (std::vector<uint64_t>{7, 9}));
    EXPECT_TRUE(registry.GetAliveEnemiesIds(true).empty());
    enemy.Host->AddComponent<ForceReSync>();
    EXPECT_EQ(registry.GetAliveEnemiesIds(true), std::vector<uint64_t>{7});
    const uint64_t root = IdOf(enemy.Host);
    const Ref<SceneObject> turret = enemy.Host->Children().at(0);
    const uint64_t part = turret->GetComponent<NetworkId>()->ObjectId();
    const Ref<Body> rootBody = enemy.Host->GetComponent<Body>();
    rootBody->ApplyDamage({DamageType::Base, 12.5f}, Vector2::Zero, false, DamageReason::Damage, nullptr);
    ASSERT_FLOAT_EQ(rootBody->Hitpoints(), 87.5f);
    const auto partHp = static_cast<int32_t>(turret->GetComponent<Body>()->Hitpoints());
    // Rounded up to whole points.
    EXPECT_EQ(registry.GetAliveEnemiesHps(true),
              (std::vector<std::pair<uint64_t, int32_t>>{{root, 88}, {part, partHp}}));

    // Hit points only go down.
    registry.SetHps({{root, 120}, {part, 25}});
    EXPECT_FLOAT_EQ(rootBody->Hitpoints(), 87.5f);
    EXPECT_FLOAT_EQ(turret->GetComponent<Body>()->Hitpoints(), 25);

    // Only the kept enemy stays, and the partner hears of the other.
    registry.DestroyAllEnemyExcept({7});
    Run(0.2);
    EXPECT_TRUE(enemy.Host);
    EXPECT_TRUE(registry.EnemyDestroyed(9));
    EXPECT_FALSE(registry.EnemyDestroyed(7));
}

// The partner's spawn of each enemy of a wave, with the bytes that its pre-spawn listeners read, arrives after this
// side's own, or before it, when it waits for this side's spawn. Once a first wave has passed, the messages of the next
// are read into the room of the last, wait and are linked without the heap; only the block pool's shelves, which grow
// with the enemies that a game has known, go to it now and then.
class CoopWaves : public CoopRegistry {
protected:
    // Two waves of shared enemies with the partner's spawns before or after this side's own; the partner's spawns of
    // the second wave that took memory as they were read and linked or set to wait, one frame each.
    size_t SecondWaveAllocating(bool partnerFirst) {
        BothPlay();
        const std::vector<uint8_t> custom(48, 7);
        std::vector<Ref<SceneObject>> own;
        const auto wave = [&](uint64_t first) {
            own.clear();
            const auto ownSpawns = [&] {
                for (uint64_t enemy = first; enemy < first + Wave; ++enemy)
                    own.push_back(SpawnOn(host, EnemyTemplate, enemy, false, custom));
                Run(0.1);
            };
            if (!partnerFirst)
                ownSpawns();
            size_t allocating = 0;
            for (uint64_t enemy = first; enemy < first + Wave; ++enemy) {
                // Every other one without its bytes, so that the data comes and goes between messages.
                SpawnOn(guest, EnemyTemplate, enemy, false, enemy % 2 == 0 ? std::optional(custom) : std::nullopt);
                allocating += AllocationsOf([&] { host->OnUpdate(0.05f); }) > 0 ? 1 : 0;
            }
            if (partnerFirst)
                ownSpawns();
            return allocating;
        };
        wave(1);
        // The first wave dies on both sides before the next comes, as a battle's waves do.
        for (const Ref<SceneObject>& enemy : own) {
            const uint64_t id = IdOf(enemy);
            for (const Ptr<NetworkManager>& side : {host, guest}) {
                const Ref<NetworkId> root = side->Objects().Find(id);
                EXPECT_TRUE(root);
                if (root)
                    side->Objects().Destroy(root, true);
            }
        }
        Run(0.1);
        const size_t allocating = wave(1 + Wave);
        for (const Ref<SceneObject>& enemy : own) {
            EXPECT_TRUE(enemy);
            if (enemy)
                EXPECT_NE(enemy->GetComponent<NetworkId>()->SecondaryObjectId(), 0u) << "linked to the partner's copy";
        }
        return allocating;
    }

    static constexpr uint64_t Wave = 100;
};

TEST_F(CoopWaves, ThePartnersSpawnsAfterTheOwnAreReadAndLinkedWithoutAskingTheHeap) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the sanitizer allocates for itself";
    EXPECT_LE(SecondWaveAllocating(false), Wave / 20);
}

// A spawn that comes first waits with the partner's links alone, not with a copy of its message and bytes.
TEST_F(CoopWaves, ThePartnersSpawnsBeforeTheOwnWaitAndAreLinkedWithoutAskingTheHeap) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the sanitizer allocates for itself";
    EXPECT_LE(SecondWaveAllocating(true), Wave / 20);
}

TEST_F(CoopRegistry, TheOwnObjectsAreSentAgainParentsFirst) {
    BothPlay();
    const Ref<SceneObject> ship = SpawnOn(host, ShipTemplate, 0, true);
    SpawnData drone;
    drone.Prefab = SceneObjectLinkSafe(AssetId<SceneObject>(ShipTemplate));
    drone.SetOwner = true;
    drone.Parent = ship->GetComponent<NetworkId>();
    host->Objects().Spawn(std::move(drone), true);
    ship->SetPosition({30, 40, 0});
    Run(0.2);
    ASSERT_EQ(guestRemoteSpawns, 2);

    std::vector<uint64_t> parents;
    std::vector<uint64_t> kept;
    guest->ReceivedEvent.Add(this, [&](const MessageBase& message) {
        if (message.Type() == MessageType::Spawn) {
            const auto& spawn = static_cast<const SpawnMessage&>(message);
            parents.push_back(spawn.ParentId);
            if (spawn.ParentId == 0) {
                EXPECT_FALSE(spawn.ScreenSpawn);
                EXPECT_EQ(spawn.Position, Vector3(30, 40, 0));
            }
        } else if (message.Type() == MessageType::DestroyAllRemoteExcept) {
            kept = static_cast<const DestroyAllRemoteExcept&>(message).Ids;
        }
    });
    Registry(host).SendSyncLocalObjectMsg();
    Run(0.2);
    EXPECT_EQ(kept, (std::vector<uint64_t>{4, 8}));
    EXPECT_EQ(parents, (std::vector<uint64_t>{0, 4}));
    // Both exist on the guest already.
    EXPECT_EQ(guestRemoteSpawns, 2);

    // Without the drone among the kept ones, the guest's copy of it goes.
    const Ref<NetworkId> droneCopy = guest->Objects().Find(8);
    ASSERT_TRUE(droneCopy);
    Registry(guest).OnDestroyAllRemoteExcept(DestroyAllRemoteExcept(std::vector<uint64_t>{4}));
    Run(0.1);
    EXPECT_FALSE(droneCopy);
    EXPECT_TRUE(guest->Objects().Find(4));
}

} // namespace
} // namespace corvane

namespace corvane {
namespace {

TEST_F(CoopRegistry, ASpawnAskedForInsideASpawnWaitsForItAndReleaseForgetsEveryId) {
    ObjectsManager& registry = Registry(host);
    std::vector<std::string> order;
    Ref<SceneObject> first;
    Ref<SceneObject> heardBySecond;
    SpawnData outer;
    outer.Prefab = SceneObjectLinkSafe(AssetId<SceneObject>(EnemyTemplate));
    outer.UniqueEnemyId = 7;
    outer.Pool = pool;
    outer.PreSpawnCallback = {this, [&](Ref<SceneObject>) {
                                  SpawnData inner;
                                  inner.Prefab = SceneObjectLinkSafe(AssetId<SceneObject>(EnemyTemplate));
                                  inner.UniqueEnemyId = 7;
                                  inner.SpawnCallback = {this, [&](bool spawned, Ref<SceneObject> object) {
                                                             order.push_back(spawned ? "inner spawned" : "inner told");
                                                             heardBySecond = object;
                                                         }};
                                  registry.Spawn(std::move(inner), true);
                                  order.push_back("outer pre-spawn");
                              }};
    outer.SpawnCallback = {this, [&](bool spawned, Ref<SceneObject> object) {
                               order.push_back(spawned ? "outer spawned" : "outer told");
                               first = object;
                           }};
    registry.Spawn(std::move(outer), true);
    EXPECT_EQ(order, (std::vector<std::string>{"outer pre-spawn", "outer spawned", "inner told"}));
    ASSERT_TRUE(first);
    EXPECT_EQ(heardBySecond, first);

    const Ref<NetworkId> root = first->GetComponent<NetworkId>();
    const uint64_t id = root->ObjectId();
    registry.Release();
    EXPECT_EQ(registry.Find(id), nullptr);
    EXPECT_FALSE(root->HasObjectId());
    EXPECT_FALSE(first->Children().at(0)->GetComponent<NetworkId>()->HasObjectId());
    // A released registry spawns nothing more.
    EXPECT_FALSE(SpawnOn(host, ShipTemplate, 0, true));
}

// A spawn's bytes go to the partner as it spawns and again with the own objects, from the record that keeps them; once
// a pooled object has gone, its buffer is handed to the next spawn with its room.
TEST_F(CoopRegistry, ASpawnsBytesReachThePartnerTwiceAndTheirRoomServesTheNextSpawn) {
    BothPlay();
    std::vector<Bytes> heard;
    guest->ReceivedEvent.Add(this, [&](const MessageBase& message) {
        if (message.Type() == MessageType::Spawn)
            heard.push_back(static_cast<const SpawnMessage&>(message).CustomData.value_or(Bytes{9}));
    });
    const auto spawn = [&](uint32_t asset, uint64_t enemyId, Bytes bytes) {
        Ref<SceneObject> spawned;
        SpawnData data;
        data.Prefab = SceneObjectLinkSafe(AssetId<SceneObject>(asset));
        data.Position = {50, 50, 0};
        data.UniqueEnemyId = enemyId;
        data.SetOwner = enemyId == 0;
        if (enemyId != 0)
            data.Pool = pool;
        data.CustomData = std::move(bytes);
        Object owner;
        data.SpawnCallback = {&owner, [&spawned](bool, Ref<SceneObject> object) { spawned = object; }};
        host->Objects().Spawn(std::move(data), true);
        return spawned;
    };
    ASSERT_TRUE(spawn(ShipTemplate, 0, {1, 2, 3}));
    Run(0.2);
    Registry(host).SendSyncLocalObjectMsg();
    Run(0.2);
    EXPECT_EQ(heard, (std::vector<Bytes>{{1, 2, 3}, {1, 2, 3}}));

    Bytes bytes = host->Objects().SpareBytes();
    EXPECT_TRUE(bytes.empty());
    bytes.assign({4, 5});
    const uint8_t* const room = bytes.data();
    const Ref<SceneObject> enemy = spawn(EnemyTemplate, 7, std::move(bytes));
    ASSERT_TRUE(enemy);
    DestroyOrMoveToPool(enemy);
    const Bytes again = host->Objects().SpareBytes();
    EXPECT_TRUE(again.empty());
    EXPECT_EQ(again.data(), room);
}

// The spawns sent are written one after another into the same message: each carries its own pool and bytes only.
TEST_F(CoopRegistry, EachSpawnSentCarriesItsOwnPoolAndBytesAlone) {
    BothPlay();
    using Heard = std::pair<std::optional<std::string>, std::optional<Bytes>>;
    std::vector<Heard> heard;
    guest->ReceivedEvent.Add(this, [&](const MessageBase& message) {
        if (message.Type() == MessageType::Spawn) {
            const auto& spawn = static_cast<const SpawnMessage&>(message);
            heard.emplace_back(spawn.Pool, spawn.CustomData);
        }
    });
    ASSERT_TRUE(SpawnOn(host, EnemyTemplate, 7, false, Bytes{4, 5}));
    ASSERT_TRUE(SpawnOn(host, ShipTemplate, 0, true));
    ASSERT_TRUE(SpawnOn(host, EnemyTemplate, 8, false, Bytes{}));
    Run(0.2);
    EXPECT_EQ(heard,
              (std::vector<Heard>{{"Enemies", Bytes{4, 5}}, {std::nullopt, std::nullopt}, {"Enemies", Bytes{}}}));
}

} // namespace
} // namespace corvane
