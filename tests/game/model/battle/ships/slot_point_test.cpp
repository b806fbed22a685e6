#include "game/model/battle/ships/slot_point.h"

#include "game/ground/foundation/pools/pool_manager.h"
#include "game/ground/foundation/pools/pool_manager_config.h"
#include "game/model/battle/weapons/spawner.h"
#include "game/model/battle/weapons/weapon_shelf.h"
#include "ship_fixture.h"
#include "support/allocations.h"
#include "support/sanitizers.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class SlotPointTest : public ShipFixture {
protected:
    SlotPointTest() {
        SetBase(Plain());
        Live(Master);
        Base->WeaponPauseEvent.Add(&Listener, [this](SlotPoint&) { ++PauseEvents; });
        Base->WeaponTriggerBlockedEvent.Add(&Listener, [this](SlotPoint&) { ++BlockEvents; });
    }

    Ref<Ship> Master = MakeShip({{SlotPointType::BaseWeapon}, {SlotPointType::Drone, SlotKind::Right, 0}});
    Ref<SlotPoint> Base = Master->SlotPoints()[0];
    Object Listener;
    int PauseEvents = 0;
    int BlockEvents = 0;
};

TEST_F(SlotPointTest, ASpawnedWeaponIsAChildWithItsTemplatesAuthoredFields) {
    const Ref<WeaponBase> weapon = Base->Weapon();
    ASSERT_TRUE(weapon);
    EXPECT_EQ(weapon->Node().Parent().Get(), &Base->Node());
    EXPECT_NE(&weapon->Node(), Assets->Templates[GunId].Get());
    EXPECT_FALSE(weapon->AutoFire);
    EXPECT_EQ(weapon->FireStartDelay, 0);
    EXPECT_EQ(weapon.As<Gun>()->DefaultBulletPrefab, Shot);
    EXPECT_EQ(weapon->Owner, Master->Body());
    // A new life spawns a new weapon and destroys the old one.
    Live(Master);
    EXPECT_NE(Base->Weapon(), weapon);
    Steps();
    EXPECT_FALSE(weapon);
}

TEST_F(SlotPointTest, PausesAreCountedAndOnlyTheOwnTypeReachesTheWeapon) {
    ASSERT_TRUE(Base->Weapon());
    Base->Pause(true, SlotPointMask::BaseWeapon, false);
    Base->Pause(true, SlotPointMask::BaseWeapon, false);
    Base->Pause(false, SlotPointMask::BaseWeapon, false);
    EXPECT_TRUE(Base->WeaponPaused());
    EXPECT_TRUE(Base->Weapon()->Paused());
    EXPECT_EQ(PauseEvents, 1);
    Base->Pause(false, SlotPointMask::BaseWeapon, false);
    Base->Pause(false, SlotPointMask::BaseWeapon, false);
    EXPECT_FALSE(Base->Weapon()->Paused());
    EXPECT_EQ(Base->PauseCounter(SlotPointType::BaseWeapon), 0);
    EXPECT_EQ(PauseEvents, 2);

    // Another type's request is kept for the drones but leaves this weapon alone.
    Base->Pause(true, SlotPointMask::MegaBoost, false);
    EXPECT_EQ(Base->PauseCounter(SlotPointType::MegaBoost), 1);
    EXPECT_FALSE(Base->Weapon()->Paused());
    EXPECT_EQ(PauseEvents, 2);
}

TEST_F(SlotPointTest, AResetPauseWakesThePausedWeaponSilently) {
    Base->Pause(true, SlotPointMask::All, false);
    ASSERT_TRUE(Base->Weapon()->Paused());
    Base->ResetPause();
    EXPECT_FALSE(Base->WeaponPaused());
    EXPECT_FALSE(Base->Weapon()->Paused());
    EXPECT_EQ(PauseEvents, 1);
    // Later requests work from zero again.
    Base->Pause(true, SlotPointMask::BaseWeapon, false);
    EXPECT_TRUE(Base->Weapon()->Paused());
    Base->Pause(false, SlotPointMask::BaseWeapon, false);
    EXPECT_FALSE(Base->Weapon()->Paused());
}

TEST_F(SlotPointTest, TheOffLookIsCountedApartFromThePause) {
    Base->Pause(true, SlotPointMask::BaseWeapon, true);
    Base->Pause(false, SlotPointMask::BaseWeapon, false);
    EXPECT_FALSE(Base->WeaponPaused());
    EXPECT_TRUE(Base->OffVisualVisible());
    EXPECT_EQ(PauseEvents, 2);

    // On a paused slot only the off look changes, and that is told too.
    Base->Pause(true, SlotPointMask::BaseWeapon, false);
    Base->Pause(true, SlotPointMask::BaseWeapon, true);
    EXPECT_EQ(Base->OffVisualCounter(SlotPointType::BaseWeapon), 2);
    EXPECT_EQ(PauseEvents, 3);
}

TEST_F(SlotPointTest, ATriggerBlockKeepsAManualWeaponFromFiring) {
    Steps(2);
    ASSERT_TRUE(Base->CanTriggerFire());
    Base->TriggerBlock(true, SlotPointMask::BaseWeapon);
    Base->TriggerBlock(true, SlotPointMask::All);
    EXPECT_FALSE(Base->CanTriggerFire());
    int used = 0;
    Base->UsedEvent.Add(&Listener, [&](SlotPoint&) { ++used; });
    Base->TriggerFire(false);
    EXPECT_FALSE(Base->IsUsed());
    EXPECT_EQ(used, 0);
    Base->TriggerBlock(false, SlotPointMask::BaseWeapon);
    EXPECT_FALSE(Base->CanTriggerFire());
    Base->TriggerBlock(false, SlotPointMask::All);
    EXPECT_TRUE(Base->CanTriggerFire());
    EXPECT_EQ(BlockEvents, 2);

    Base->TriggerFire(false);
    EXPECT_TRUE(Base->IsUsed());
    EXPECT_EQ(used, 1);
    EXPECT_TRUE(Base->IsFiring());
}

TEST_F(SlotPointTest, TheWeaponTableTakesTheFirstRowForTheRankAndLevel) {
    const SceneObjectLink gun{AssetId<SceneObject>(GunId)};
    const SceneObjectLink strong{AssetId<SceneObject>(StrongGunId)};
    Base->WeaponByLevel = {
        WeaponBaseByLevel{.MinRank = Rank::A, .MinLevel = 1, .MaxLevel = 10, .Prefab = strong},
        WeaponBaseByLevel{
            .MinRank = Rank::C, .UseMaxRank = true, .MaxRank = Rank::B, .MinLevel = 1, .MaxLevel = 20, .Prefab = gun},
    };
    const struct {
        Rank rank;
        int level;
        SceneObjectLink expected;
    } cases[] = {
        {Rank::X, 10, strong}, {Rank::A, 1, strong}, {Rank::B, 10, gun},  {Rank::C, 20, gun},
        {Rank::A, 11, {}},     {Rank::C, 0, {}},     {Rank::None, 5, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Base->GetPrefabLink(c.rank, c.level), c.expected) << static_cast<int>(c.rank) << " " << c.level;

    Base->ReSpawnWeapon(Rank::C, 30, Master->Body(), WeaponData::Default);
    EXPECT_FALSE(Base->Weapon());
    EXPECT_FALSE(Base->CanTriggerFire());
    EXPECT_EQ(Base->FireInterval(), 0);
}

TEST_F(SlotPointTest, BonusWeaponParamsScaleTheShipsData) {
    const WeaponData data{.Level = 4,
                          .DamageMultipier = 2,
                          .FireRateMultipier = 3,
                          .BulletSpeedMultipier = 1,
                          .SpecialFireIntervalMultiplier = 1,
                          .SpecialDamageMultiplier = 5};
    Base->UpdateWeaponData(data);
    const BonusWeaponParams bonus{.DamageMultiplier = 0.5f,
                                  .FireRateMultiplier = -0.5f,
                                  .BulletSpeedMultiplier = 1,
                                  .SpecialFireIntervalMultiplier = 0.25f};
    Base->AddBonusWeaponParams(bonus);
    const WeaponData& applied = Base->Weapon()->Data;
    EXPECT_FLOAT_EQ(applied.DamageMultipier, 3);
    EXPECT_FLOAT_EQ(applied.FireRateMultipier, 1.5f);
    EXPECT_FLOAT_EQ(applied.BulletSpeedMultipier, 2);
    EXPECT_FLOAT_EQ(applied.SpecialFireIntervalMultiplier, 1.25f);
    // The bonuses have no special-damage field; the bullet-speed bonus scales it.
    EXPECT_FLOAT_EQ(applied.SpecialDamageMultiplier, 10);
    EXPECT_EQ(applied.Level, 4);

    // They outlive a new life of the ship and a new weapon.
    Live(Master);
    EXPECT_FLOAT_EQ(Base->Weapon()->Data.DamageMultipier, 1.5f);
    Base->RemoveBonusWeaponParams(bonus);
    EXPECT_FLOAT_EQ(Base->Weapon()->Data.DamageMultipier, 1);
}

TEST_F(SlotPointTest, ADroneTakesItsMountsCountersAndLeavesWithItsDeath) {
    const Ref<SlotPoint> mount = Master->SlotPoints()[1];
    mount->Pause(true, SlotPointMask::MegaBoost, false);
    mount->TriggerBlock(true, SlotPointMask::BaseWeapon);
    const Ref<Ship> drone = MakeShip({{SlotPointType::MegaBoost}, {SlotPointType::BaseWeapon}}, "drone");
    Live(drone);
    const Ref<SlotPoint> boost = drone->SlotPoints()[0];
    const Ref<SlotPoint> gun = drone->SlotPoints()[1];
    int boostPauses = 0;
    int gunBlocks = 0;
    boost->WeaponPauseEvent.Add(&Listener, [&](SlotPoint&) { ++boostPauses; });
    gun->WeaponTriggerBlockedEvent.Add(&Listener, [&](SlotPoint&) { ++gunBlocks; });
    ASSERT_TRUE(mount->AddMate(drone));
    EXPECT_FALSE(mount->AddMate(drone));
    EXPECT_TRUE(boost->WeaponPaused());
    EXPECT_TRUE(boost->Weapon()->Paused());
    EXPECT_FALSE(gun->WeaponPaused());
    EXPECT_FALSE(gun->Weapon()->Paused());
    EXPECT_TRUE(gun->WeaponTriggerBlocked());
    // Each hold that the drone takes over is told once, on its own signal.
    EXPECT_EQ(boostPauses, 1);
    EXPECT_EQ(gunBlocks, 1);

    // Requests at the mount reach the drone.
    mount->Pause(false, SlotPointMask::MegaBoost, false);
    EXPECT_FALSE(boost->Weapon()->Paused());
    mount->Pause(true, SlotPointMask::BaseWeapon, false);
    EXPECT_TRUE(gun->Weapon()->Paused());

    drone->Body()->Kill(DamageReason::Damage);
    EXPECT_TRUE(mount->Mates().empty());
    mount->Pause(false, SlotPointMask::BaseWeapon, false);
    EXPECT_EQ(gun->PauseCounter(SlotPointType::BaseWeapon), 1); // no longer reached
    EXPECT_FALSE(gun->Weapon());                                // its weapons went with it
}

TEST_F(SlotPointTest, AResetTimerOnAFiringWeaponWaitsForTheBurstToEnd) {
    Steps(2);
    Base->TriggerFire(false);
    ASSERT_TRUE(Base->IsFiring());
    Base->Weapon()->FireLength = 0.1f;
    Base->ResetTimer();
    EXPECT_TRUE(Base->IsFiring());
    Steps(20);
    ASSERT_FALSE(Base->IsFiring());
    // A weapon in its cool-down counts as ready once its timer is reset.
    EXPECT_TRUE(Base->CanTriggerFire());

    // A reset still waiting when the ship's life ends is not carried over to the next life's weapon.
    Base->TriggerFire(false);
    Base->ResetTimer();
    Live(Master);
    Steps(2);
    Base->Weapon()->FireLength = 0.1f;
    Base->TriggerFire(false);
    ASSERT_TRUE(Base->IsFiring());
    Steps(20);
    ASSERT_FALSE(Base->IsFiring());
    EXPECT_FALSE(Base->CanTriggerFire());
}

// The weapons that a stage's spawns give their ships are copied while the mission loads: a spawn takes a copy that has
// never lived, with its template's values and its hooks run as it comes to life, and copies in play only once the
// shelf is empty.
TEST_F(SlotPointTest, ASpawnTakesItsWeaponFromTheShelfAndCopiesOnlyOnceItIsEmpty) {
    const Ref<SceneObject> gun = Assets->Templates[GunId];
    // Only the base mount has a weapon for rank C at level 1; the drone mount asks for none.
    Master->WantWeapons(static_cast<int>(Rank::C), 1, 2);
    WeaponShelf& shelf = WeaponShelf::Instance();
    shelf.Want(gun, 1);
    ASSERT_TRUE(RunToEnd(shelf.Stock()));
    ASSERT_EQ(shelf.Held(*gun), 3);
    ASSERT_EQ(shelf.Held(*Assets->Templates[StrongGunId]), 0);

    Live(Master);
    EXPECT_EQ(shelf.Held(*gun), 2);
    const Ref<WeaponBase> taken = Base->Weapon();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->Node().Parent().Get(), &Base->Node());
    EXPECT_TRUE(taken->IsActiveAndEnabled());
    EXPECT_FALSE(taken->AutoFire);
    EXPECT_EQ(taken->FireStartDelay, 0);
    EXPECT_EQ(taken.As<Gun>()->DefaultBulletPrefab, Shot);
    EXPECT_EQ(taken->Owner, Master->Body());
    EXPECT_EQ(taken->State, WeaponState::None);

    if (!UnderAddressSanitizer) {
        Steps();
        EXPECT_EQ(AllocationsOf([&] { Base->ReSpawnWeapon(Rank::C, 1, Master->Body(), WeaponData::Default); }), 0u);
        EXPECT_EQ(shelf.Held(*gun), 1);
    } else {
        Base->ReSpawnWeapon(Rank::C, 1, Master->Body(), WeaponData::Default);
    }
    EXPECT_NE(Base->Weapon(), taken);

    Live(Master);
    EXPECT_EQ(shelf.Held(*gun), 0);
    Live(Master);
    const Ref<WeaponBase> copied = Base->Weapon();
    ASSERT_TRUE(copied);
    EXPECT_TRUE(copied->IsActiveAndEnabled());
    EXPECT_EQ(copied.As<Gun>()->DefaultBulletPrefab, Shot);
    Steps();
    EXPECT_FALSE(taken);
}

// The ships that a bay launches are the bay's own: they are asked for as the bay's owner is preloaded, and take
// their weapons from the shelf as the stage's ships do, one for each ship that the bay keeps pooled.
TEST_F(SlotPointTest, ABaysShipsHaveTheirWeaponsOnTheShelf) {
    ResourceSystem::CreateSingleton<PoolManagerConfig>();
    const Ptr<PoolManager> pools = Make<PoolManager>();
    AppController::Set(Service::Of<IPoolManager>(pools));
    constexpr uint32_t CraftId = 50;
    const Ref<Ship> craft = MakeShip({{SlotPointType::BaseWeapon, SlotKind::None, StrongGunId}}, "craft");
    craft->Node().SetActive(false);
    Assets->Templates[CraftId] = &craft->Node();
    const Ref<Spawner> bay = SceneObject::Create("bay")->AddComponent<Spawner>();
    bay->ShipPrefabLinks = {SceneObjectLinkSafe(AssetId<SceneObject>(CraftId))};

    const Ref<SceneObject> strong = Assets->Templates[StrongGunId];
    WeaponShelf& shelf = WeaponShelf::Instance();
    ASSERT_TRUE(RunToEnd(bay->PreloadEnumerator(false)));
    ASSERT_TRUE(RunToEnd(shelf.Stock()));
    EXPECT_EQ(shelf.Held(*strong), 2) << "the two ships that the bay pools by default";

    const Ref<SlotPoint> mount = craft->SlotPoints()[0];
    mount->ReSpawnWeapon(Rank::C, 0, craft->Body(), WeaponData::Default);
    ASSERT_TRUE(mount->Weapon());
    EXPECT_EQ(shelf.Held(*strong), 1) << "a launched ship's weapon came off the shelf";
}

} // namespace
} // namespace corvane
