/*
 * Flies story missions with drones mounted and checks where the drones stay, when they die and
 * return, and how abilities, bonuses, ships and skins act on a flight. Choices of ship, mates and
 * skins go through the ship manager and the server before Start, and the battle is then read
 * through the gameplay manager. The helpers look up mounts and living drones afresh on every call,
 * because ships and drones can die and be replaced during a flight. Tests drive time by hand with
 * the client's Run and WaitUntil, so a check sees the state after a known stretch of play.
 */
#include "base/math/vector.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/battle/ai/ai_base.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/effects/effect_config.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/mission_result.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/missions/stage_interpreter.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "support/client/battle_flight.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace corvane {
namespace {

// The first story mission flown with the Moth on the left mount and the Wasp on the right.
class Drones : public testing::Test, public Object {
protected:
    // Boots but does not start a flight, unlike a fixture that plays at once, since the tests
    // first have to settle what is owned and mounted. AllowsCheats is set before Boot because Add
    // gets its items through a cheat request.
    Drones() {
        client.ServerSetup.AllowsCheats = true;
        client.Boot();
        gameplay = AppController::Gameplay();
    }

    // Finds the account's item for a config path. The loaded config is dereferenced at once, so
    // the path has to name one that exists.
    static Ptr<ItemData> Owned(std::string_view path) {
        return AppController::Item()->Item(*ResourceSystem::Load<ItemConfig>(ConfigUtils::IdOf(path)));
    }

    // Gives the account one unit of the item by way of the server. The callback sets a local flag,
    // which is polled while the client runs, and two more seconds let the client settle before the
    // item is used.
    void Add(std::string_view path) {
        bool answered = false;
        AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(CheatRequestFactory::CheatAddItem(
            1, ResourceId(ConfigUtils::IdOf(path)), {this, [&] { answered = true; }}));
        client.WaitUntil([&] { return answered; });
        client.Run(2);
    }

    // Has to come before Start. The Moth is added first, while the Wasp is mounted without being
    // added, here and in the other tests, so the account is expected to own it from the start.
    void Equip() {
        Add("drones/Moth");
        ASSERT_TRUE(Owned("drones/Moth"));
        AppController::Ship()->SetMate(SlotKind::Left, Owned("drones/Moth"));
        AppController::Ship()->SetMate(SlotKind::Right, Owned("drones/Wasp"));
        client.Run(3);
    }

    // Gives no result back, so a test asserts on PlayerShip() right after it.
    void Start() {
        if (!FlyStory(client, *this))
            return;
    }

    // Asks the battle data each time instead of keeping the ship, because there may be no data
    // outside a battle and the ship may be another one after a resurrection. Gives null when there
    // is no battle.
    Ref<Ship> PlayerShip() const { return gameplay->Data() ? gameplay->Data()->PlayerShip : nullptr; }

    // Takes the first drone slot of that side, or null if the ship has none.
    static Ref<SlotPoint> Mount(const Ship& ship, SlotKind kind) {
        const std::vector<Ref<SlotPoint>> mounts = ship.FindSlots(SlotPointType::Drone, kind);
        return mounts.empty() ? nullptr : mounts.front();
    }

    // The living drone at the mount, if any.
    static Ref<Ship> Drone(const Ship& ship, SlotKind kind) {
        const Ref<SlotPoint> mount = Mount(ship, kind);
        if (!mount)
            return nullptr;
        // A mount's list may still hold mates that are gone, dead or switched off. Those are
        // passed over, so null means that no drone is flying there.
        for (const Ref<Ship>& mate : mount->Mates())
            if (mate && mate->Body() && !mate->Body()->IsDead() && mate->Node().IsActiveInHierarchy())
                return mate;
        return nullptr;
    }

    // Distance from the mount and the angle from the up axis, clockwise positive, in degrees.
    struct Place {
        float Distance;
        float Angle;
    };
    // Needs both the mount and a living drone, as neither is checked for null; callers wait for
    // the drone first.
    static Place PlaceOf(const Ship& ship, SlotKind kind) {
        const Vector3 from = Mount(ship, kind)->Node().Position();
        const Vector3 to = Drone(ship, kind)->Node().Position();
        const float dx = to.x - from.x, dy = to.y - from.y;
        // The arguments of atan2 are swapped from the usual y, x, which turns the zero direction
        // to up and makes clockwise positive. A drone straight to the right, at dx = 1 and dy = 0,
        // gives 90; one straight to the left gives -90.
        return {std::sqrt(dx * dx + dy * dy), std::atan2(dx, dy) * 180 / std::numbers::pi_v<float>};
    }

    ClientDriver client;
    Ref<GameplayManager> gameplay;
};

TEST_F(Drones, TheShipFliesWithItsDronesBesideItsMountsAndTheyDieAndReturnWithIt) {
    Equip();
    Start();
    const Ref<Ship> ship = PlayerShip();
    ASSERT_TRUE(ship);
    // The result of the wait is not looked at; the assert on both drones below is what tells
    // whether they came.
    client.WaitUntil([&] { return Drone(*ship, SlotKind::Left) && Drone(*ship, SlotKind::Right); }, 5);
    const Ref<Ship> left = Drone(*ship, SlotKind::Left), right = Drone(*ship, SlotKind::Right);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->Config()->ConfigId(), ConfigUtils::IdOf("ships/MothHull"));
    EXPECT_EQ(right->Config()->ConfigId(), ConfigUtils::IdOf("ships/WaspHull"));
    EXPECT_EQ(right->Body()->CurrentLayer, BodyLayer::LocalPlayerDrone);

    // Over some re-picks of their spots, sampled each half second once the first move is flown. The mission's
    // enemies may shoot a drone down meanwhile, which is not what this watches.
    left->Body()->SetImmortal(true);
    // Both drones are made immortal because PlaceOf would have no drone to measure if one were
    // shot down between samples.
    right->Body()->SetImmortal(true);
    client.Run(1);
    for (int sample = 0; sample < 16; ++sample) {
        const Place r = PlaceOf(*ship, SlotKind::Right), l = PlaceOf(*ship, SlotKind::Left);
        // The right drone belongs between 0.5 and 1.5 units from its mount and between 45 and 135
        // degrees, with a little slack at either end. The left one has the same ring with the
        // signs of its angles turned. Sixteen samples half a second apart cover eight seconds.
        EXPECT_GE(r.Distance, 0.5f - 0.11f) << sample;
        EXPECT_LE(r.Distance, 1.5f + 0.11f) << sample;
        EXPECT_GE(r.Angle, 45 - 1.0f) << sample;
        EXPECT_LE(r.Angle, 135 + 1.0f) << sample;
        EXPECT_GE(l.Distance, 0.5f - 0.11f) << sample;
        EXPECT_LE(l.Distance, 1.5f + 0.11f) << sample;
        EXPECT_GE(l.Angle, -135 - 1.0f) << "mirrored: " << sample;
        EXPECT_LE(l.Angle, -45 + 1.0f) << "mirrored: " << sample;
        client.Run(0.5f);
    }

    // Immortality has to be lifted before the ship is killed, or the drones could not be seen to
    // die with it.
    left->Body()->SetImmortal(false);
    right->Body()->SetImmortal(false);
    ship->Body()->Kill(DamageReason::Damage);
    client.Run(0.5f);
    EXPECT_FALSE(Drone(*ship, SlotKind::Left)) << "the drones die with their ship";
    EXPECT_FALSE(Drone(*ship, SlotKind::Right));

    gameplay->Context()->Resurrect()->Resurrect(SpawnType::PaidResurrect, false);
    client.WaitUntil([&] { return PlayerShip() && !PlayerShip()->Body()->IsDead(); }, 5);
    // Fetched again after the resurrection, and the drones are looked for on this ship and not
    // through the earlier reference.
    const Ref<Ship> again = PlayerShip();
    ASSERT_TRUE(again);
    client.WaitUntil([&] { return Drone(*again, SlotKind::Left) && Drone(*again, SlotKind::Right); }, 5);
    EXPECT_TRUE(Drone(*again, SlotKind::Left)) << "and return with its resurrection";
    EXPECT_TRUE(Drone(*again, SlotKind::Right));
}

// The Wasp's Sting Burst: the Wasp on the left puts its burst gun on the left ability mount alone, and a tap on its
// side's button fires a second's stream from there, counted as a drone ability used; the mount then cools down.
TEST_F(Drones, TheWaspsButtonFiresItsStingBurstFromTheAbilityMountOfItsSide) {
    AppController::Ship()->SetMate(SlotKind::Left, Owned("drones/Wasp"));
    client.Run(3);
    Start();
    const Ref<Ship> ship = PlayerShip();
    ASSERT_TRUE(ship);
    client.WaitUntil([&] { return Drone(*ship, SlotKind::Left) != nullptr; }, 5);
    const auto mount = [&](SlotKind kind) {
        const std::vector<Ref<SlotPoint>> mounts = ship->FindSlots(SlotPointType::MateAbility, kind);
        return mounts.empty() ? nullptr : mounts.front();
    };
    const Ref<SlotPoint> sting = mount(SlotKind::Left);
    // Both sides must have an ability mount, since the right one is dereferenced below to show
    // that it is empty.
    ASSERT_TRUE(sting && mount(SlotKind::Right));
    ASSERT_TRUE(sting->Weapon()) << "the burst gun is on the Wasp's side";
    EXPECT_FALSE(mount(SlotKind::Right)->Weapon()) << "and on no other";
    // The tap is held back until the button can take it; a tap sent too early would leave nothing
    // to count.
    client.WaitUntil([] { return ClientDriver::CanTap("Safe/Controls/DroneLeft/Slot"); }, 3);
    client.Run(1);
    client.Tap("Safe/Controls/DroneLeft/Slot");
    int firing = 0;
    for (int frame = 0; frame < 120; ++frame) {
        client.Run(1 / 60.0f);
        // Adds 1 for a frame in which the mount fires. The loop covers two seconds at 60 frames
        // each, so a stream of one second comes to about 60, between the bounds of 40 and 90.
        // Watching for twice the length is what lets the upper bound catch a stream that does not
        // stop.
        firing += sting->IsFiring();
    }
    EXPECT_GT(firing, 40) << "the tap fires about a second's stream";
    EXPECT_LT(firing, 90) << "and no more";
    EXPECT_EQ(gameplay->Context()->Overdrive()->GetUsedBoosterItem().MateCount, 1);
    EXPECT_EQ(gameplay->Context()->Overdrive()->Count(), 2) << "it spends no mega boost charge";
    client.Tap("Safe/Controls/DroneLeft/Slot");
    // Half a second is inside the length of a stream, so a second burst would still be firing at
    // this point if the cooldown had let it start.
    client.Run(0.5f);
    EXPECT_FALSE(sting->IsFiring()) << "the mount cools down before the next";
}

// The other formations of the sample, each flown by the right drone for a while: it keeps close to its mount.
TEST_F(Drones, EachFormationKeepsTheDroneByItsMount) {
    AppController::Ship()->SetMate(SlotKind::Right, Owned("drones/Wasp"));
    client.Run(3);
    Start();
    const Ref<Ship> ship = PlayerShip();
    ASSERT_TRUE(ship);
    client.WaitUntil([&] { return Drone(*ship, SlotKind::Right) != nullptr; }, 5);
    const Ref<Ship> drone = Drone(*ship, SlotKind::Right);
    ASSERT_TRUE(drone);
    // The four are swapped in on the same drone during one flight, so each begins from wherever
    // the last one left it.
    for (const char* formation : {"mate_around", "mate_fixed", "mate_front", "simple_mate"}) {
        const AIBaseLink link(
            AssetId<AIBase>(AssetResolver::MakeId("Assets/Bundles/common/ai/" + std::string(formation) + ".template")));
        drone->SetAI(link);
        ASSERT_TRUE(drone->CurrentAI()) << formation;
        // The name of the AI's node shows that the drone really took up this formation and is not
        // still flying the one before.
        EXPECT_EQ(drone->CurrentAI()->Node().Name(), formation);
        float farthest = 0;
        for (int frame = 0; frame < 120; ++frame) {
            client.Run(1 / 60.0f);
            // Keeps the largest distance over two seconds, so a short excursion counts even if the
            // drone comes back. The limit of 2.5 is looser than the ring checked for the drones'
            // own formation, as it has to fit four different ones.
            farthest = std::max(farthest, PlaceOf(*ship, SlotKind::Right).Distance);
        }
        EXPECT_LT(farthest, 2.5f) << formation;
    }
}

// The fleet's other ships, once owned and chosen, fly in their own templates with their drones.
TEST_F(Drones, EachShipOfTheFleetFliesWithItsDrone) {
    // Pairs the item's config path with the name that the flown ship's node is expected to have.
    for (const auto& [path, prefab] :
         {std::pair{"ships/Halcyon", "halcyon_ship"}, std::pair{"ships/Vanta", "vanta_ship"}}) {
        Add(path);
        const Ptr<ShipData> ship =
            AppController::Ship()->ShipData(*ResourceSystem::Load<ItemConfig>(ConfigUtils::IdOf(path)));
        ASSERT_TRUE(ship) << path;
        AppController::Ship()->SetPlayerShip(ship);
        // The drone is chosen anew on each pass, once the ship is set.
        AppController::Ship()->SetMate(SlotKind::Right, Owned("drones/Wasp"));
        client.Run(3);
        Start();
        const Ref<Ship> flown = PlayerShip();
        ASSERT_TRUE(flown) << path;
        EXPECT_EQ(flown->Node().Name(), prefab);
        client.WaitUntil([&] { return Drone(*flown, SlotKind::Right) != nullptr; }, 5);
        EXPECT_TRUE(Drone(*flown, SlotKind::Right)) << path;
        // The battle has to be over and the client settled before the next pass changes the ship
        // and starts another flight.
        gameplay->AbortGame();
        client.WaitUntil([&] { return !gameplay->IsRunning(); });
        client.Run(3);
    }
}

// A speed effect of 0 stops the stage; the drones still follow the ship as it flies across the screen.
TEST_F(Drones, WhileASpeedOfZeroStopsTheStageTheDronesStillFollowTheShip) {
    Equip();
    Start();
    const Ref<Ship> ship = PlayerShip();
    ASSERT_TRUE(ship);
    client.WaitUntil([&] { return Drone(*ship, SlotKind::Left) && Drone(*ship, SlotKind::Right); }, 5);
    client.Run(1);
    // An empty object that serves as the key of the multiplier: the same one has to be handed to
    // RemoveSpeedMultiplier to lift it again.
    const Ptr<Object> effect = Make<Object>();
    gameplay->SetSpeedMultiplier(*effect, 0, 0);
    client.Run(0.5f);
    const auto stage = [&] { return gameplay->Context()->Stage()->Controller()->Interpreter()->Position(); };
    // Read half a second after the multiplier is set, and compared again once the ship has flown
    // and rested.
    const float stopped = stage();
    const Vector3 start = ship->Position();
    const Vector3 rightFrom = Drone(*ship, SlotKind::Right)->Position();
    // Four units to the left and back up, over two seconds.
    for (int frame = 1; frame <= 120; ++frame) {
        // The place is worked out from the start and not added up, so no rounding gathers and the
        // ship's own movement cannot shift the path. Frame 60 puts it 2 left and 1 up, frame 120
        // puts it 4 left and 2 up.
        ship->SetPosition(start + Vector3(-4.0f * frame / 120, 2.0f * frame / 120, 0));
        client.Run(1 / 60.0f);
        for (const SlotKind kind : {SlotKind::Left, SlotKind::Right}) {
            const Ref<Ship> drone = Drone(*ship, kind);
            ASSERT_TRUE(drone) << frame;
            const Vector3 at = drone->Position();
            // A division by the zero speed anywhere in the drone's movement would show here as an
            // infinite or NaN coordinate, on the frame where it first happens.
            ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << frame;
        }
    }
    client.Run(1);
    EXPECT_NEAR(stage(), stopped, 1e-4f) << "the stage stays";
    for (const SlotKind kind : {SlotKind::Left, SlotKind::Right})
        EXPECT_LT(PlaceOf(*ship, kind).Distance, 2.5f) << "by its mount once the ship stops";
    const Vector3 rightTo = Drone(*ship, SlotKind::Right)->Position();
    // The ship went 4 left and 2 up. A drone may sit elsewhere around its mount than it did at the
    // start, so one unit of slack is left on either axis.
    EXPECT_LT(rightTo.x - rightFrom.x, -3.0f) << "the drone went along";
    EXPECT_GT(rightTo.y - rightFrom.y, 1.0f);
    EXPECT_EQ(gameplay->Data()->State, GameplayState::Started);
    gameplay->RemoveSpeedMultiplier(*effect, 0);
    client.Run(1);
    // Shows that the standstill came from the multiplier and not from a stage that had already
    // come to its end.
    EXPECT_GT(stage(), stopped + 0.5f) << "and moves on when the effect ends";
}

// The flown ship is the local player's own: a nova bomb set off from it destroys the enemies on the screen and spares
// the ship and its drones.
TEST_F(Drones, ANovaBombFromTheShipDestroysTheEnemiesAndSparesTheShipAndItsDrones) {
    Equip();
    Start();
    const Ref<Ship> ship = PlayerShip();
    ASSERT_TRUE(ship);
    // Searches the whole world for ships and keeps the enabled, living ones whose config marks
    // them as enemies, which leaves out the player's ship, its drones and any that are switched
    // off.
    const auto enemies = [] {
        std::vector<Ref<Ship>> found;
        for (const Ref<Ship>& each : World::Current().FindComponents<Ship>())
            if (each->IsActiveAndEnabled() && each->Config() && each->Config()->ControlType == ShipType::Enemy &&
                each->Body() && !each->Body()->IsDead())
                found.push_back(each);
        return found;
    };
    client.WaitUntil(
        [&] { return Drone(*ship, SlotKind::Left) && Drone(*ship, SlotKind::Right) && !enemies().empty(); }, 20);
    // The list is taken before the bomb goes off, because afterwards the same search would skip
    // the dead and have nothing to check.
    const std::vector<Ref<Ship>> targets = enemies();
    ASSERT_FALSE(targets.empty());
    const Ptr<EffectConfig> bomb = ResourceSystem::Load<EffectConfig>(ConfigUtils::IdOf("bonuses/NovaBombEffect"));
    ASSERT_TRUE(bomb);
    // No frame runs between this call and the checks on the targets, so the bomb has to do its
    // work within Add.
    ship->EffectHolder()->Add(bomb, SlotKind::None, true);
    for (const Ref<Ship>& enemy : targets)
        EXPECT_TRUE(!enemy || !enemy->Body() || enemy->Body()->IsDead()) << enemy->Node().Name();
    EXPECT_FALSE(ship->Body()->IsDead());
    EXPECT_TRUE(Drone(*ship, SlotKind::Left) && Drone(*ship, SlotKind::Right));
    client.Run(1);
    // A second later the battle is still on: clearing the screen has not ended the mission.
    EXPECT_EQ(gameplay->Data()->State, GameplayState::Started);
}

// A life steal on the flown ship heals it from the damage that it deals to enemies, not from what it takes.
TEST_F(Drones, AVampireOnTheShipHealsItFromTheDamageItDeals) {
    Start();
    const Ref<Ship> ship = PlayerShip();
    ASSERT_TRUE(ship);
    const Ref<Body> hull = ship->Body();
    // Brought down to a fifth of the maximum so that there is room to heal; on a full hull the
    // gain could not be seen.
    hull->SetHitpoints(hull->HitpointsMax() * 0.2f, DamageReason::Damage);
    client.Run(0.1f);
    // Read after the last frame that this test runs. From here on everything happens in direct
    // calls, so no shot or collision can change the hit points between the checks.
    const float low = hull->Hitpoints();
    const Ptr<EffectConfig> vampire = ResourceSystem::Load<EffectConfig>(ConfigUtils::IdOf("bonuses/VampireEffect"));
    ASSERT_TRUE(vampire);
    ship->EffectHolder()->Add(vampire, SlotKind::None, true);
    // The damage events are raised by hand with 50 each, without a real hit. The first stands for
    // damage taken and must leave the hull as it is; the second stands for damage dealt and must
    // add 50 / 10 = 5.
    gameplay->PlayerShipDamageEvent({DamageType::Base, 50}, true);
    EXPECT_FLOAT_EQ(hull->Hitpoints(), low) << "taken damage heals nothing";
    gameplay->EnemyDamageEvent({DamageType::Base, 50}, true);
    EXPECT_NEAR(hull->Hitpoints(), low + 5, 1e-3f) << "a tenth of what it dealt";
}

// The ace skin keeps the ship's own template, whose look it switches inside; a plain ship shows its plain hull.
TEST_F(Drones, AnOwnedAceSkinFliesTheShipsOwnTemplateWithTheAceLookAndItsMounts) {
    // A look counts as shown when its child exists and is active in the hierarchy. A missing child
    // reads as not shown.
    const auto hull = [](const Ship& ship, const char* name) {
        const Ref<SceneObject> child = ship.Node().Find(name);
        return child && child->IsActiveInHierarchy();
    };
    // The first flight is the baseline: the account's ship before the skin is owned, with the
    // plain hull on and the ace hull off.
    Start();
    const Ref<Ship> plain = PlayerShip();
    ASSERT_TRUE(plain);
    ASSERT_TRUE(plain->Config());
    EXPECT_EQ(plain->Config()->ConfigId(), ConfigUtils::IdOf("ships/Kestrel"));
    EXPECT_FALSE(plain->IsAce());
    EXPECT_TRUE(hull(*plain, "hull"));
    EXPECT_FALSE(hull(*plain, "hull_ace"));
    gameplay->AbortGame();
    client.WaitUntil([&] { return !gameplay->IsRunning(); });
    client.Run(3);

    // Nothing picks the skin after it is added, so owning it is enough for the next flight to show
    // it.
    Add("ship_skins/KestrelAce");
    AppController::Ship()->SetMate(SlotKind::Right, Owned("drones/Wasp"));
    client.Run(3);
    Start();
    const Ref<Ship> ship = PlayerShip();
    ASSERT_TRUE(ship);
    // The template's name together with the two hull checks shows that the look changed inside the
    // ship's own template and that no other one was spawned.
    EXPECT_EQ(ship->Node().Name(), "kestrel_ship");
    EXPECT_TRUE(ship->IsAce());
    EXPECT_FALSE(hull(*ship, "hull"));
    EXPECT_TRUE(hull(*ship, "hull_ace"));
    // The mounts have to work under the ace look as well, which a drone turning up on the right
    // one proves.
    client.WaitUntil([&] { return Drone(*ship, SlotKind::Right) != nullptr; }, 5);
    EXPECT_TRUE(Drone(*ship, SlotKind::Right));
}

} // namespace
} // namespace corvane
