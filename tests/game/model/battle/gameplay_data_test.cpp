/*
 * Pins down the rules of the battle's shared record: whom the enemy side aims at, which enemies
 * escaped, how platforms and progress are counted, and what Destroy wipes. The fixture installs
 * one GameplayData in Gameplay and the tests change it directly. PlayerTargetSelector and
 * TargetHelper get no data as an argument; they find the player through what SetData installed, so
 * setting it to null stands for being outside a battle.
 */
#include "game/model/battle/controller/gameplay_data.h"

#include "battle_fixture.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/targeting/target_helper.h"
#include "game/model/battle/targeting/target_selector.h"
#include "game/model/coop/network_id.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_point_config.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using L = BodyLayer;

struct GameplayDataTest : BattleFixture {
    // Data has a default member initializer, so it exists before this body hands it over. The
    // destructor takes it back out, so that Gameplay does not go on holding a finished test's
    // data.
    GameplayDataTest() { Gameplay->SetData(Data); }
    ~GameplayDataTest() override { Gameplay->SetData(nullptr); }

    // An enemyId of 0 adds no NetworkId component at all, which is a different case from a
    // component whose id is 0.
    Made ShipAt(std::string name, Vector2 at, BodyLayer layer, uint64_t enemyId = 0) {
        return Spawn({.Name = std::move(name), .At = at, .Layer = layer, .Before = [enemyId](SceneObject& node, Body&) {
                          node.AddComponent<Ship>();
                          if (enemyId != 0)
                              node.AddComponent<NetworkId>()->EnemyId = enemyId;
                      }});
    }
    // Gathers its body, as a ship's template does.
    static Ref<Ship> ShipOf(const Made& made) {
        const Ref<Ship> ship = made.Node->GetComponent<Ship>();
        ship->OnPrepare();
        return ship;
    }

    Ptr<GameplayData> Data = Make<GameplayData>(7);
    Ptr<MechanicConfig> Mechanics = ResourceSystem::CreateSingleton<MechanicConfig>();
};

// The order of preference is the newest living additional target, then the local ship, then the
// remote one. While an additional target lives, both player ships have IsTargetable false, so the
// flag and AnyPlayerTarget have to change together.
TEST_F(GameplayDataTest, EnemiesAimAtTheLatestLivingAdditionalTargetAndThenAtThePlayers) {
    const Made local = ShipAt("local", {50, 10}, L::LocalPlayer);
    const Made remote = ShipAt("remote", {60, 10}, L::RemotePlayer);
    Data->RemotePlayerShip = ShipOf(remote);
    EXPECT_EQ(Data->AnyPlayerTarget().Get(), remote.Body.Get()) << "the partner's ship when there is no local one";
    Data->PlayerShip = ShipOf(local);
    EXPECT_EQ(Data->AnyPlayerTarget().Get(), local.Body.Get());

    const Made first = Spawn({.Name = "first", .At = {30, 20}, .Layer = L::PlayerFriendlyShip});
    const Made second = Spawn({.Name = "second", .At = {70, 20}, .Layer = L::PlayerFriendlyShip});
    const Made dead = Spawn({.Name = "dead", .Layer = L::PlayerFriendlyShip});
    // Killed before it is added, so the add itself has to turn it down; otherwise it would be the
    // newest target, as it is added after second.
    dead.Body->Kill(DamageReason::Damage);
    Data->AddAdditionalTarget(first.Body);
    Data->AddAdditionalTarget(second.Body);
    Data->AddAdditionalTarget(dead.Body);
    Data->AddAdditionalTarget(nullptr);
    EXPECT_EQ(Data->AnyPlayerTarget().Get(), second.Body.Get()) << "the one added last; dead and null never join";
    EXPECT_FALSE(local.Body->IsTargetable);
    EXPECT_FALSE(remote.Body->IsTargetable);

    // The aim falls back to first, and the players stay untargetable because one escort still
    // lives.
    second.Body->Kill(DamageReason::Damage);
    EXPECT_EQ(Data->AnyPlayerTarget().Get(), first.Body.Get());
    EXPECT_FALSE(local.Body->IsTargetable);
    first.Body->Kill(DamageReason::Damage);
    EXPECT_TRUE(local.Body->IsTargetable) << "the last one's death gives the players back";
    EXPECT_TRUE(remote.Body->IsTargetable);
    EXPECT_EQ(Data->AnyPlayerTarget().Get(), local.Body.Get());

    // What the enemy side's searches find.
    const Ref<PlayerTargetSelector> selector = Place<PlayerTargetSelector>(Vector3(50, 90, 0));
    // The target type is relative to the searcher: for the NormalEnemy layer, EnemyShip means the
    // player's side.
    EXPECT_EQ(selector->GetTarget(L::NormalEnemy, TargetType::EnemyShip, nullptr).Get(), local.Body.Get());
    EXPECT_EQ(
        TargetHelper::GetBestTarget({50, 60}, -Vector3::Up, L::NormalEnemy, TargetType::EnemyShip, 0.1f, 180, {}, 10)
            .Get(),
        local.Body.Get());
    // The ship at {50, 10} is straight below {50, 60}, so the search along -Up finds it and the
    // same search along Up must come back empty.
    EXPECT_FALSE(
        TargetHelper::GetBestTarget({50, 60}, Vector3::Up, L::NormalEnemy, TargetType::EnemyShip, 0.1f, 180, {}, 10))
        << "the player target still has to lie in the searcher's sector";
}

TEST_F(GameplayDataTest, AnAdditionalTargetThatIsRemovedStopsCountingAndOutsideABattleNothingIsAimedAt) {
    const Made local = ShipAt("local", {50, 10}, L::LocalPlayer);
    Data->PlayerShip = ShipOf(local);
    const Made escort = Spawn({.Name = "escort", .At = {50, 30}, .Layer = L::PlayerFriendlyShip});
    Data->AddAdditionalTarget(escort.Body);
    Data->RemoveAdditionalTarget(escort.Body);
    EXPECT_TRUE(local.Body->IsTargetable);
    EXPECT_EQ(Data->AnyPlayerTarget().Get(), local.Body.Get());
    // The escort dies after its removal, so its death must leave the flag as the removal set it.
    escort.Body->Kill(DamageReason::Damage);
    EXPECT_TRUE(local.Body->IsTargetable) << "no longer listened to";

    // The local ship is still alive and Data still refers to it, so the empty answers below come
    // from no data being installed, not from a lack of bodies.
    Gameplay->SetData(nullptr);
    const Ref<PlayerTargetSelector> selector = Place<PlayerTargetSelector>(Vector3(50, 90, 0));
    EXPECT_FALSE(selector->GetTarget(L::NormalEnemy, TargetType::EnemyShip, nullptr));
    EXPECT_FALSE(
        TargetHelper::GetBestTarget({50, 60}, -Vector3::Up, L::NormalEnemy, TargetType::EnemyShip, 0.1f, 180, {}, 10));
    EXPECT_FALSE(GameplayData::Empty()->AnyPlayerTarget());
    EXPECT_EQ(GameplayData::Empty()->State, GameplayState::None);
}

TEST_F(GameplayDataTest, AnEscapedEnemyCountsOnceByItsIdWhoeverSawItEscape) {
    std::vector<int32_t> told;
    const Object listener; // Goes before what it fills.
    Data->OffscreenShipsChangeEvent.Add(&listener, [&](int32_t count) { told.push_back(count); });
    const Made a = ShipAt("a", {10, 10}, L::NormalEnemy, 11);
    const Made none = ShipAt("none", {20, 10}, L::NormalEnemy);
    // Spawned by hand because ShipAt adds no NetworkId for id 0. Here the component exists and its
    // EnemyId keeps its default.
    const Made zero = Spawn({.Name = "zero", .Before = [](SceneObject& node, Body&) {
                                 node.AddComponent<Ship>();
                                 node.AddComponent<NetworkId>();
                             }});
    Data->AddOffScreenShip(*ShipOf(a));
    Data->AddOffScreenShip(*ShipOf(a));
    Data->AddOffScreenShip(*ShipOf(none));
    Data->AddOffScreenShip(*ShipOf(zero));
    EXPECT_EQ(told, std::vector<int32_t>{1}) << "a repeat, no id and id 0 change nothing";

    EXPECT_FALSE(Data->AddUniqueOffScreenShips({11}));
    // 11 is known already and 12 appears twice, so two ids are new: the count goes from 1 to 3.
    // The return value tells whether anything was new, hence false for {11} above.
    EXPECT_TRUE(Data->AddUniqueOffScreenShips({13, 12, 11, 12}));
    EXPECT_EQ(Data->OffscreenShipsCount(), 3);
    EXPECT_EQ(Data->OffScreenShips(), (std::vector<uint64_t>{11, 12, 13})) << "told to a partner in the order of ids";
    EXPECT_EQ(told, (std::vector<int32_t>{1, 3})) << "one event for the whole message";
    Data->ClearOffscreenShips();
    EXPECT_EQ(Data->OffscreenShipsCount(), 0);
}

TEST_F(GameplayDataTest, PlatformsAreFoundByIndexAndCompletedWhenPassed) {
    EXPECT_TRUE(Data->AllPlatformsCompleted()) << "a battle without platforms";
    EXPECT_FALSE(Data->HasPassedNotCompletedPlatforms());
    // Two entries share index 2 and only the first has Passed set, so Passed shows which one the
    // lookup took.
    Data->PlatformData = {{.PlatformIndex = 2, .Passed = true}, {.PlatformIndex = 5}, {.PlatformIndex = 2}};
    Data->SetCurrentPlatformData(2);
    ASSERT_TRUE(Data->CurrentPlatformData());
    EXPECT_TRUE(Data->CurrentPlatformData()->Passed) << "the first entry of that index";
    Data->CurrentPlatformData()->PickIndex = 1;
    // Growing the vector may move its elements. The list and CurrentPlatformData must both still
    // show PickIndex 1, so the current platform can be neither a copy nor a pointer into the old
    // storage.
    Data->PlatformData.push_back({.PlatformIndex = 7});
    EXPECT_EQ(Data->PlatformData[0].PickIndex, 1) << "what the battle writes reaches the list that the result sends";
    EXPECT_EQ(Data->CurrentPlatformData()->PickIndex, 1);
    Data->SetCurrentPlatformData(9);
    EXPECT_FALSE(Data->CurrentPlatformData());

    EXPECT_TRUE(Data->HasPassedNotCompletedPlatforms());
    // One of the four entries has been passed. Completing it leaves nothing passed and open, yet
    // the list as a whole stays incomplete.
    Data->CompletePassedPlatforms();
    EXPECT_FALSE(Data->HasPassedNotCompletedPlatforms());
    EXPECT_FALSE(Data->AllPlatformsCompleted());
    EXPECT_TRUE(Data->PlatformData[0].Completed);
}

TEST_F(GameplayDataTest, ProgressIsTheDistanceOrTheBossDamageByThePointsType) {
    // The weights matter to the MiniBoss cases: 20 of 40 in distance gives 0.5 * 0.5 = 0.25, and
    // 40 of 100 in damage adds 0.25 * 0.4 = 0.1, together 0.35.
    Mechanics->ProgressBossDamageMod = 0.25f;
    Mechanics->ProgressDistanceMod = 0.5f;
    using T = ModePointType;
    struct Case {
        T Type;
        float Position, Length, Damage, HitPoints, Progress;
    };
    for (const Case& c : {
             // Common is position over length, 10 / 40 = 0.25, and stops at 1 past the end. Boss
             // ignores the position: at 30 of 40 it gives 0 without damage and 40 / 100 = 0.4 with
             // it.
             Case{T::Common, 10, 40, 0, 0, 0.25f},
             Case{T::Common, 50, 40, 0, 0, 1},
             Case{T::Carrier, 0, 0, 0, 0, 0},
             Case{T::Boss, 30, 40, 0, 100, 0},
             Case{T::Boss, 30, 40, 40, 100, 0.4f},
             Case{T::MiniBoss, 20, 40, 0, 100, 0.25f},
             Case{T::MiniBoss, 20, 40, 40, 100, 0.35f},
         }) {
        Data->BossDamage = c.Damage;
        Data->BossHitPoints = c.HitPoints;
        EXPECT_FLOAT_EQ(Data->MissionProgress(c.Type, c.Position, c.Length), c.Progress)
            << static_cast<int>(c.Type) << " at " << c.Position << " with damage " << c.Damage;
    }
}

TEST_F(GameplayDataTest, DestroyKillsTheShipsAndForgetsWhatTheBattleGathered) {
    const Made local = ShipAt("local", {50, 10}, L::LocalPlayer);
    const Made remote = ShipAt("remote", {60, 10}, L::RemotePlayer);
    const Made escort = Spawn({.Name = "escort", .At = {50, 30}, .Layer = L::PlayerFriendlyShip});
    std::vector<DamageReason> reasons;
    int speedChanges = 0;
    const Object listener; // Goes before what it counts, so that the teardown's deaths tell nobody.
    for (const Made& made : {local, remote})
        made.Body->DeathEvent.Add(&listener, [&](Body&, DamageReason reason, bool) { reasons.push_back(reason); });
    Data->PlayerShip = ShipOf(local);
    Data->RemotePlayerShip = ShipOf(remote);
    Data->AddAdditionalTarget(escort.Body);
    // The fields that Destroy resets are first moved away from their rest values, so that a
    // forgotten reset shows. LastTimeScale gets 0 because it rests at 1.
    Data->State = GameplayState::Started;
    Data->PlatformData = {{.PlatformIndex = 1}};
    Data->AddUniqueOffScreenShips({4});
    Data->EnemyTags().push_back({.Count = 2});
    Data->FirstPass = Data->Master = Data->IsSpectator = Data->IsRemoteCompleteMission = true;
    Data->LastTimeScale = 0;
    Data->ShipGearScore = Data->CarrierGearScore = 40;
    Data->TimeLimit = 30;
    Data->CollectableGreed.SetValue(3);
    Data->BackgroundSpeed->ChangeEvent.Add(&listener, [&] { ++speedChanges; });

    Data->Destroy();
    // This would raise ChangeEvent and count a change if the listener were still attached.
    Data->BackgroundSpeed->SetMultiplier(2, 0);
    EXPECT_EQ(speedChanges, 0) << "the speed's listeners are gone";
    EXPECT_EQ(Data->CollectableGreed.Value(), 0);
    EXPECT_EQ(reasons, (std::vector<DamageReason>{DamageReason::Destroy, DamageReason::ExitGameplay}));
    EXPECT_EQ(Data->State, GameplayState::None);
    EXPECT_FALSE(Data->PlayerShip);
    EXPECT_FALSE(Data->RemotePlayerShip);
    EXPECT_FALSE(Data->AnyPlayerTarget()) << "the escort is forgotten too";
    EXPECT_TRUE(Data->PlatformData.empty());
    EXPECT_EQ(Data->OffscreenShipsCount(), 0);
    EXPECT_TRUE(Data->EnemyTags().empty());
    EXPECT_FALSE(Data->FirstPass || Data->Master || Data->IsSpectator || Data->IsRemoteCompleteMission);
    EXPECT_EQ(Data->LastTimeScale, 1);
    EXPECT_EQ(Data->ShipGearScore + Data->CarrierGearScore, 0);
    EXPECT_EQ(Data->TimeLimit, 30) << "kept until the next start replaces the data";
    EXPECT_EQ(Data->FlightId, 7u);
}

} // namespace
} // namespace corvane
