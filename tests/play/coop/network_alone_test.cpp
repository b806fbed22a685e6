/*
 * Runs the coop network in its single-player mode and checks its handshake events, its object
 * registry and a resting ship's position messages, then two plain conversions to text and to
 * screen points. The fixture boots a client; its tests start a game with StartAlone, go on to
 * SetReady and Play where they need them, and end with Exit. Drone builds spawn requests whose
 * answers gather in the shared results vector in the order the callbacks run, and Root reads an
 * object's network part by its index there. The registry belongs to one game, so the ids count
 * from 5 again in the next.
 */
#include "base/error.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/network_transform.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/coop/network_id.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

using testing::ElementsAre;

class NetworkAlone : public testing::Test {
protected:
    NetworkAlone() {
        client.Boot();
        // As in a battle, no lobby camera moves what the screen shows.
        for (const Ref<Camera>& camera : World::Current().FindComponents<Camera>())
            camera->Node().SetActive(false);
        network = AppController::Network();
        owner = Make<Object>();
    }

    // The player and matched events are raised inside this call, so listeners for them have to be
    // added before it.
    void StartAlone() { network->StartGame({.SinglePlayer = true}); }

    // A drone from the enemy pool: a plain sample template that is given a networked root before it is registered,
    // as a ship template carries one. The callback hears what the request gave.
    SpawnData Drone(uint64_t enemyId = 0) {
        SpawnData data;
        data.Prefab = SceneObjectLinkSafe(
            AssetId<SceneObject>(AssetResolver::MakeId("Assets/Bundles/common/stages/way_point.template")));
        // GetOrAddComponent and not a plain add: an instance that comes back from the pool may
        // still carry the part from an earlier request.
        data.PreSpawnCallback = {owner, [](Ref<SceneObject> instance) { instance->GetOrAddComponent<NetworkId>(); }};
        data.Pool = AppController::Pool()->EnemyShipsPool();
        // Zero stands for no enemy, so such requests spawn each time, while a second request for
        // the same nonzero id in one game is refused.
        data.UniqueEnemyId = enemyId;
        data.SpawnCallback = {owner,
                              [this](bool spawned, Ref<SceneObject> object) { results.push_back({spawned, object}); }};
        return data;
    }

    Ref<NetworkId> Root(size_t result) { return results.at(result).second->GetComponent<NetworkId>(); }

    // Declared first and so destroyed last: the references and objects below are released while
    // the client still exists.
    ClientDriver client;
    Ref<INetworkManager> network;
    Ptr<Object> owner;
    std::vector<std::pair<bool, Ref<SceneObject>>> results;
};

TEST_F(NetworkAlone, EachStepOfTheHandshakeIsDoneBeforeItsCallReturnsAndNothingIsConnected) {
    std::vector<std::string> events;
    // The name is copied because the action outlives this call, but events is held by reference,
    // so the listeners have to be removed before the test returns.
    const auto note = [&](std::string name) { return Action(owner, [&events, name] { events.push_back(name); }); };
    // The setup pointer is null in a game alone, so the plain "player" is what the checks expect.
    network->PlayerEvent.Add(
        {owner, [&](const SetupMessage* setup) { events.push_back(setup ? "player with setup" : "player"); }});
    network->MatchedEvent.Add(note("matched"));
    network->ReadyEvent.Add(note("ready"));
    network->PlayEvent.Add(note("play"));

    StartAlone();
    EXPECT_THAT(events, ElementsAre("player", "matched"));
    EXPECT_TRUE(network->IsSinglePlayer());
    EXPECT_FALSE(network->IsConnected());
    EXPECT_FALSE(network->IsRemotePlayerConnected());
    EXPECT_FALSE(network->IsPrimaryPlayer());

    EXPECT_THROW(network->Play(), StateError);
    network->SetReady();
    // A repeated SetReady or Play neither throws nor raises its event again.
    network->SetReady();
    EXPECT_THAT(events, ElementsAre("player", "matched", "ready"));
    network->Play();
    network->Play();
    EXPECT_THAT(events, ElementsAre("player", "matched", "ready", "play"));
    network->Exit();

    // The battle may declare itself ready and playing from a listener: the events still come before the start
    // returns, and in order.
    events.clear();
    // This listener is added after the one that notes "matched", so that name is recorded before
    // SetReady and Play raise their own events from in here.
    network->MatchedEvent.Add({owner, [&] {
                                   network->SetReady();
                                   network->Play();
                               }});
    StartAlone();
    EXPECT_THAT(events, ElementsAre("player", "matched", "ready", "play"));
    network->Exit();
    network->MatchedEvent.RemoveAll(owner);
    network->PlayerEvent.RemoveAll(owner);
    network->ReadyEvent.RemoveAll(owner);
    network->PlayEvent.RemoveAll(owner);
}

TEST_F(NetworkAlone, AnExitFromInsideAListenerEndsTheGameThereAndTheNextOneStartsAfresh) {
    int matched = 0;
    // Exit runs while StartGame is still raising its events; StartGame has to notice that the game
    // is over and leave out the matched event.
    network->PlayerEvent.Add({owner, [&](const SetupMessage*) { network->Exit(); }});
    network->MatchedEvent.Add({owner, [&] { ++matched; }});
    StartAlone();
    EXPECT_EQ(matched, 0);
    // The game is over: nothing is ready to play.
    EXPECT_THROW(network->Play(), StateError);

    network->PlayerEvent.RemoveAll(owner);
    int ready = 0;
    network->ReadyEvent.Add({owner, [&] {
                                 ++ready;
                                 network->Exit();
                             }});
    StartAlone();
    EXPECT_EQ(matched, 1);
    network->SetReady();
    EXPECT_EQ(ready, 1);
    EXPECT_THROW(network->Play(), StateError);

    network->ReadyEvent.RemoveAll(owner);
    network->MatchedEvent.RemoveAll(owner);
    StartAlone();
    network->SetReady();
    network->Play();
    network->Exit();
}

TEST_F(NetworkAlone, AFailingSpawnListenerIsLoggedAndTheQueueGoesOn) {
    client.ExpectLog("the listener broke");
    StartAlone();
    IObjectsManager& objects = network->Objects();
    SpawnData failing = Drone(3);
    failing.SpawnCallback = {owner, [this](bool spawned, Ref<SceneObject> object) {
                                 results.push_back({spawned, object});
                                 throw StateError("the listener broke");
                             }};
    // The exception must not come out of Spawn, or the test would end here. The object is kept all
    // the same: it has taken id 5, so the next one gets 9.
    objects.Spawn(std::move(failing), true);
    objects.Spawn(Drone(), true);
    ASSERT_EQ(results.size(), 2u) << "the next request still spawns";
    EXPECT_TRUE(results[1].first);
    EXPECT_EQ(Root(1)->ObjectId(), 9u);
    objects.Spawn(Drone(3), true);
    ASSERT_EQ(results.size(), 3u) << "the failed listener's enemy is known, not pending";
    EXPECT_FALSE(results[2].first);
    EXPECT_EQ(results[2].second, results[0].second);
    network->Exit();
    // The refused third entry holds the same object as the first, so only spawned entries are
    // handed back; otherwise that object would go back twice.
    for (const auto& [spawned, object] : results)
        if (spawned)
            DestroyOrMoveToPool(object);
}

TEST_F(NetworkAlone, ObjectIdsAreFiveNineAndThirteenInEveryGameAndTheRegistryIsNewEachTime) {
    for (int battle = 0; battle < 2; ++battle) {
        SCOPED_TRACE(battle);
        results.clear();
        StartAlone();
        IObjectsManager& objects = network->Objects();
        std::vector<Ref<SceneObject>> spawnedEvents;
        objects.ObjectSpawnEvent.Add({owner, [&](Ref<SceneObject> object) { spawnedEvents.push_back(object); }});

        // The ship, then two of the stage's drones; none of them has a stage id.
        SpawnData ship = Drone();
        // The owner flag does not change the numbering: the ship takes 5, and each networked
        // object after it four more, 9 and then 13.
        ship.SetOwner = true;
        objects.Spawn(std::move(ship), true);
        objects.Spawn(Drone(), true);
        objects.Spawn(Drone(), true);
        ASSERT_EQ(results.size(), 3u);
        EXPECT_TRUE(results[0].first);
        EXPECT_EQ(Root(0)->ObjectId(), 5u);
        EXPECT_EQ(Root(1)->ObjectId(), 9u);
        EXPECT_EQ(Root(2)->ObjectId(), 13u);
        EXPECT_EQ(objects.Find(9), Root(1));
        EXPECT_FALSE(objects.Find(4));
        EXPECT_EQ(spawnedEvents.size(), 3u);

        // Without the network the object has no ids.
        objects.Spawn(Drone(), false);
        ASSERT_EQ(results.size(), 4u);
        EXPECT_TRUE(results[3].first);
        EXPECT_FALSE(Root(3)->HasObjectId());
        // The spawn event is raised for this object too, so a listener cannot count on an id being
        // there.
        EXPECT_EQ(spawnedEvents.size(), 4u);

        network->Exit();
        // The registry of the game that has ended knows nothing, and its parts have no ids any more.
        EXPECT_FALSE(network->Objects().Find(5));
        EXPECT_FALSE(Root(0)->HasObjectId());
        EXPECT_FALSE(Root(1)->HasObjectId());
        for (const auto& [spawned, object] : results)
            DestroyOrMoveToPool(object);
    }
}

TEST_F(NetworkAlone, AnEnemySpawnsOnceAGameAndItsDestructionIsRememberedUnlessLocal) {
    StartAlone();
    IObjectsManager& objects = network->Objects();

    // Requests made from inside a running spawn are queued behind it. The second one for enemy 7 finds the first
    // still pending, waits for it and hears of its object.
    SpawnData first = Drone(6);
    first.SpawnCallback = {owner, [&](bool spawned, Ref<SceneObject> object) {
                               results.push_back({spawned, object});
                               // The outer spawn is still running, so both calls return without
                               // having called back, which the size check below relies on.
                               objects.Spawn(Drone(7), true);
                               objects.Spawn(Drone(7), true);
                               EXPECT_EQ(results.size(), 1u);
                           }};
    objects.Spawn(std::move(first), true);
    objects.Spawn(Drone(7), true);
    // The answers come in queue order: enemy 6, the two queued requests for 7, then the one made
    // from outside. Only the first of the three for 7 spawns.
    ASSERT_EQ(results.size(), 4u);
    EXPECT_TRUE(results[0].first);
    EXPECT_TRUE(results[1].first);
    EXPECT_NE(results[1].second, results[0].second);
    for (size_t later : {2u, 3u}) {
        EXPECT_FALSE(results[later].first);
        EXPECT_EQ(results[later].second, results[1].second);
    }
    EXPECT_EQ(Root(1)->EnemyId, 7u);
    EXPECT_EQ(Root(1)->ObjectId(), 9u);

    objects.Spawn(Drone(8), true);
    ASSERT_EQ(results.size(), 5u);
    // The second argument marks a local destruction: enemy 7 goes with true and is not recorded as
    // destroyed, enemy 8 goes with false and is.
    objects.Destroy(Root(1), true);
    objects.Destroy(Root(4), false);
    EXPECT_FALSE(objects.Find(9));
    EXPECT_FALSE(objects.Find(13));
    EXPECT_FALSE(Root(1)->HasObjectId());
    EXPECT_FALSE(objects.EnemyDestroyed(7));
    EXPECT_TRUE(objects.EnemyDestroyed(8));
    EXPECT_FALSE(objects.EnemyDestroyed(0));
    EXPECT_FALSE(objects.EnemyDestroyed(99));

    // A destroyed enemy is not spawned again in this game; a reused instance carries no earlier ids.
    results.clear();
    objects.Spawn(Drone(7), true);
    ASSERT_EQ(results.size(), 1u);
    // EnemyDestroyed(7) is false, yet the request is refused: having spawned once is enough to bar
    // it.
    EXPECT_FALSE(results[0].first);
    objects.Spawn(Drone(9), true);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[1].first);
    EXPECT_EQ(Root(1)->ObjectId(), 17u);
    EXPECT_EQ(Root(1)->EnemyId, 9u);
    network->Exit();
}

TEST_F(NetworkAlone, AnExitFromASpawnCallbackDropsTheQueuedSpawns) {
    StartAlone();
    IObjectsManager& objects = network->Objects();
    SpawnData first = Drone();
    first.SpawnCallback = {owner, [&](bool spawned, Ref<SceneObject> object) {
                               results.push_back({spawned, object});
                               objects.Spawn(Drone(), true);
                               // Exit comes with one request still waiting in the queue. Its
                               // callback must not run, neither now nor in the next game, where a
                               // lone result with id 5 shows it.
                               network->Exit();
                           }};
    objects.Spawn(std::move(first), true);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(Root(0)->HasObjectId());
    EXPECT_FALSE(network->Objects().Find(5));

    StartAlone();
    results.clear();
    network->Objects().Spawn(Drone(), true);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(Root(0)->ObjectId(), 5u);
    network->Exit();
}

TEST_F(NetworkAlone, AShipAtRestMakesOnlyItsForcedPositionMessages) {
    StartAlone();
    const Ref<SceneObject> ship = SceneObject::Create("Ship");
    ship->AddComponent<NetworkId>();
    const Ref<NetworkTransform> transform = ship->AddComponent<NetworkTransform>();
    ASSERT_FALSE(transform->IsRemote());
    const auto updatedFrames = [&](int frames) {
        int updated = 0;
        for (int frame = 0; frame < frames; ++frame) {
            client.Step();
            // The flag is read once after each frame, so the sum is the number of frames that had
            // it set.
            updated += transform->Updated;
        }
        return updated;
    };
    // Nothing until the handshake's end forces the first five after the enable; then one for each wake-up.
    EXPECT_EQ(updatedFrames(20), 0);
    network->SetReady();
    EXPECT_EQ(updatedFrames(20), 5);
    transform->WakeUp();
    EXPECT_EQ(updatedFrames(20), 1);
    // This sets the flag at once, without waiting for a frame. The steps that follow clear it
    // again, so they count 0.
    transform->SendForceUpdate();
    EXPECT_TRUE(transform->Updated);
    EXPECT_EQ(updatedFrames(20), 0);
    network->Exit();
    ship->DestroyNow();
}

TEST(StartParameters, TheirTextNamesEveryField) {
    // Fields that are not set appear with their defaults, text is quoted, and a whole number is
    // written without decimals.
    EXPECT_EQ(
        (StartParameters{.SinglePlayer = true, .RoomName = "r7", .MaxPower = 12.5f, .CurrentPower = 3}).ToString(),
        "(StartParameters){ SinglePlayer=True, RoomName=\"r7\", IsMaster=False, MaxPower=12.5, CurrentPower=3, "
        "AllowReconnect=False }");
}

TEST(PositionMessages, APlaceIsAStepOfTheScreenRectangleClampedIntoIt) {
    // The lowest x and y, then the width and height: x runs from -2 to 2 and y from -4 to 4.
    const Rect rect(-2, -4, 4, 8);
    struct Case {
        Vector3 Position;
        ScreenPoint Point;
    };
    // A coordinate becomes its share of the side times 255, cut to a whole number: x = 0 gives (0
    // + 2) / 4 * 255 = 127.5, so 127. Beyond the edges, -9 is clamped to 0 and 9 to 255; z plays
    // no part.
    for (const Case& test : {Case{{-2, -4, 3}, {0, 0}}, Case{{0, 0, 0}, {127, 127}}, Case{{-9, -9, 0}, {0, 0}},
                             Case{{2, 4, 0}, {255, 255}}, Case{{9, 0, 0}, {255, 127}}}) {
        SCOPED_TRACE(test.Position.x);
        EXPECT_EQ(FastUpdatePositionMessage::ToPoint(test.Position, rect), test.Point);
    }
    EXPECT_EQ(FastUpdatePositionMessage(1, {0, 0}, false).GetPosition(rect), Vector3(-2, -4, 0));
    EXPECT_EQ(FastUpdatePositionMessage(1, {255, 255}, false).GetPosition(rect), Vector3(2, 4, 0));
}

} // namespace
} // namespace corvane
