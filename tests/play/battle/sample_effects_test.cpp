#include "engine/animation/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/sound/sound_background_manager.h"
#include "game/ground/engine_utils/sound/sound_events_chain.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/model/battle/collectables/collectable.h"
#include "game/model/battle/collectables/collectable_maker.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/damage_blocker.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/effects/aura_holder.h"
#include "game/model/battle/effects/bonus_config.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/battle/weapons/bullet.h"
#include "game/model/battle/weapons/weapon_base.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/coop/network_id.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/screens/battle/gameplay_bonuses.h"
#include "game/presentation/screens/battle/gameplay_hud.h"
#include "local_server/modes/mode_progress.h"
#include "support/client/battle_flight.h"
#include "support/client/battle_watch.h"
#include "support/client/client_driver.h"
#include "support/client/pilot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

namespace corvane {
namespace {

uint32_t IdOf(std::string_view path) {
    return ConfigUtils::IdOf(path);
}

Ptr<BonusConfig> Power(std::string_view name) {
    return ConfigId<BonusConfig>(IdOf(Args("ship_powers/{0}", name))).Load();
}

Ref<SceneObject> Child(const SceneObject& root, std::string_view name) {
    for (const Ptr<SceneObject>& child : root.Children())
        if (child->Name() == name)
            return child;
    return nullptr;
}

// The sample game's own powers in the story's missions at Easy: the abilities of the three fighters, the shield that
// the Kestrel's gives, the pickups that the stages drop, and the phases of the two bosses. What the battle plays is
// read from the sound layer, frame by frame.
class SampleEffects : public testing::Test, public Object {
protected:
    // On an account whose story is cleared up to `cleared`.
    void Boot(int32_t cleared) {
        client.ServerSetup.AllowsCheats = true;
        client.ServerSetup.ShapeNewAccount = [cleared](ServerData& model) {
            ServerData::Mode& story = ModeProgress::Record(
                model, ResourceId(MechanicConfig::Instance()->StoryModeConfig.Id().Id), ClientDriver::Epoch);
            for (int32_t number = 1; number <= cleared; ++number) {
                auto point = Make<ServerData::MapModePoint>();
                point->number = number;
                point->complexity = static_cast<int32_t>(MissionComplexity::Easy);
                point->count = 1;
                story.points->push_back(point);
            }
        };
        client.Boot();
        gameplay = AppController::Gameplay();
    }

    // Owns the ship, as a cheat gives it, and flies it.
    void FlyIn(std::string_view path) {
        if (path == "ships/Kestrel")
            return;
        bool answered = false;
        AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(
            CheatRequestFactory::CheatAddItem(1, ResourceId(IdOf(path)), {this, [&] { answered = true; }}));
        client.WaitUntil([&] { return answered; });
        client.Run(2);
        const Ptr<ShipData> ship = AppController::Ship()->ShipData(*ResourceSystem::Load<ItemConfig>(IdOf(path)));
        ASSERT_TRUE(ship) << path;
        AppController::Ship()->SetPlayerShip(ship);
        client.Run(2);
    }

    void Start(int32_t point) {
        std::optional<bool> started;
        AppController::Mode()->StartMission(
            {.Mode = ConfigId<ModeConfig>(MechanicConfig::Instance()->StoryModeConfig.Id().Id),
             .Point = point,
             .Complexity = MissionComplexity::Easy},
            std::nullopt, {this, [&](bool ok, uint64_t) { started = ok; }});
        client.WaitUntil([&] { return started.has_value(); });
        ASSERT_TRUE(started.value_or(false));
        client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
        heard.clear();
    }

    Ref<Ship> Player() const { return gameplay->Data() ? gameplay->Data()->PlayerShip : nullptr; }

    // Notes the clips that sound in this frame.
    void Listen() {
        for (const Voice& voice : AudioSystem::Current().Voices())
            if (voice.Clip)
                heard.insert(voice.Clip->Name());
    }
    bool Heard(const std::string& clip) const { return heard.contains(clip); }

    // Frames until the condition holds, listening; with the pilot flying when there is one.
    bool Await(const std::function<bool()>& condition, float patience, Pilot* pilot = nullptr) {
        const auto check = [&] {
            Listen();
            return condition();
        };
        if (pilot)
            return pilot->FlyUntil(check, patience);
        for (int frame = 0; frame < static_cast<int>(patience * 60); ++frame) {
            if (check())
                return true;
            client.Run(1 / 60.0f);
        }
        return check();
    }

    // One line of a loot table of the sample, thrown up at `at`.
    void Drop(std::string_view table, std::string_view prefab, const Vector3& at) {
        const Ptr<CollectableMaker> sample = ConfigId<CollectableMaker>(IdOf(Args("loot/{0}", table))).Load();
        ASSERT_TRUE(sample && sample->Items) << table;
        for (const std::optional<CollectableMakerItem>& line : *sample->Items) {
            if (!line || !line->Prefab || line->Prefab.Config()->Name() != prefab)
                continue;
            CollectableMaker one;
            CollectableMakerItem item = *line;
            item.MinCount = item.MaxCount = 1;
            item.ChanceOrWeight = 1;
            one.Items = std::vector<std::optional<CollectableMakerItem>>{item};
            gameplay->Context()->Collectable()->GenerateAndSpawn(at, one, CollectableReason::Death);
            return;
        }
        FAIL() << table << " drops no " << prefab;
    }

    // A ship of the stages launched into the battle at `at`, given its data and the abilities of its rank as the stage
    // gives them.
    Ref<Ship> Launch(std::string_view prefab, const Vector3& at) {
        return LaunchEnemy(*this, Args("Assets/Bundles/common/stages/{0}.template", prefab), at, EnemyGear::OfItsRank);
    }

    // The bonus row of the battle's display.
    static Ref<GameplayBonusContainer> BonusRow() {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        const Ref<GameplayHUDSelector> selector = screen ? screen.As<GameplayHUDSelector>() : nullptr;
        if (!selector || !selector->Hud())
            return nullptr;
        const std::vector<Ref<GameplayBonusContainer>> rows =
            selector->Hud()->GetComponentsInChildren<GameplayBonusContainer>();
        return rows.empty() ? nullptr : rows.front();
    }
    static Ref<GameplayBonusItem> ItemOf(const BonusConfig& config) {
        const Ref<GameplayBonusContainer> row = BonusRow();
        if (row)
            for (const Ref<GameplayBonusItem>& item : row->Items())
                if (item && item->BonusData() && item->BonusData()->Config().Get() == &config)
                    return item;
        return nullptr;
    }

    ClientDriver client;
    Ref<GameplayManager> gameplay;
    std::set<std::string> heard;
};

// The gun on the ship's mount of this name.
Ref<WeaponBase> GunAt(const Ship& ship, std::string_view mount) {
    const Ref<SceneObject> object = Child(ship.Node(), mount);
    const Ref<SlotPoint> slot = object ? object->GetComponent<SlotPoint>() : nullptr;
    return slot ? slot->Weapon() : nullptr;
}

// The player's bolts in flight that have left from the mount of this name, a little way ahead of it.
int BoltsFrom(World& world, const Ship& ship, std::string_view mount) {
    const Ref<SceneObject> object = Child(ship.Node(), mount);
    if (!object)
        return 0;
    const Vector3 at = object->Position();
    int count = 0;
    for (const Ref<Bullet>& bolt : world.FindComponents<Bullet>()) {
        const Vector3 where = bolt->Node().Position();
        if (!bolt->InPool && bolt->Node().IsActiveInHierarchy() && std::abs(where.x - at.x) < 0.12f &&
            where.y > at.y - 0.05f && where.y < at.y + 3)
            ++count;
    }
    return count;
}

Ref<AuraCollider> Aura(const Ship& ship, AuraType type) {
    const Ref<EffectHolder> holder = ship.EffectHolder();
    return holder && holder->Auras() ? holder->Auras()->GetAuraCollider(type) : nullptr;
}

// Each fighter's ability, in the first mission with the pilot at the controls: it comes by itself when its time has
// come, looks and sounds as it does, and does what its text says.
TEST_F(SampleEffects, EachFighterHasAnAbilityOfItsOwnThatComesOnItsTimeWithItsLookAndSound) {
    Boot(0);
    struct Case {
        const char* Path;
        const char* Sound;
        float After; // Seconds of flight before it first comes.
        std::function<bool(corvane::Ship&)> Shows;
        std::function<void(corvane::Ship&)> Does;
    };
    const std::vector<Case> cases = {
        {"ships/Kestrel", "aegis_up", 8,
         [](Ship& ship) {
             const Ref<DamageBlocker> plate = ship.Node().GetComponentInChildren<DamageBlocker>();
             return plate && plate->Node().IsActiveInHierarchy();
         },
         [&](Ship& ship) {
             // The plate stands in front of the hull, whole, and on the hull's side of the battle, so that the
             // enemies' shots meet it.
             const Ref<DamageBlocker> plate = ship.Node().GetComponentInChildren<DamageBlocker>();
             ASSERT_TRUE(plate && plate->Body());
             EXPECT_EQ(plate->StateIndex(), 0);
             EXPECT_TRUE(Shown(plate->Node(), "whole"));
             EXPECT_FALSE(Shown(plate->Node(), "broken"));
             EXPECT_EQ(plate->Body()->BodyLayerDefault, ship.Body()->BodyLayerDefault);
             EXPECT_FALSE(plate->Body()->IsDead());
         }},
        {"ships/Halcyon", "volley", 10,
         [](Ship& ship) { return GunAt(ship, "volley_left") && GunAt(ship, "volley_right"); },
         [&](Ship& ship) {
             EXPECT_TRUE(Shown(ship.Node(), "power_glow")) << "the hull glows while the pods fire";
             int left = 0, right = 0;
             for (int frame = 0; frame < 60; ++frame) {
                 client.Run(1 / 60.0f);
                 left = std::max(left, BoltsFrom(client.GetWorld(), ship, "volley_left"));
                 right = std::max(right, BoltsFrom(client.GetWorld(), ship, "volley_right"));
             }
             EXPECT_GT(left, 0) << "the left pod fires";
             EXPECT_GT(right, 0) << "and so does the right one";
             client.Run(3.2f);
             EXPECT_FALSE(GunAt(ship, "volley_left")) << "four seconds later the pods fold away";
             EXPECT_FALSE(GunAt(ship, "volley_right"));
             EXPECT_FALSE(Shown(ship.Node(), "power_glow"));
         }},
        {"ships/Vanta", "pulse", 8,
         [](Ship& ship) {
             const Ref<AuraCollider> ring = Aura(ship, AuraType::Killer);
             return ring && ring->Enabled();
         },
         [&](Ship& ship) {
             const Ref<AuraCollider> ring = Aura(ship, AuraType::Killer);
             EXPECT_NEAR(ring->Radius(), 2.5f, 0.01f);
             EXPECT_TRUE(Shown(ship.Node(), "pulse_burst")) << "a ring bursts out of the hull";
             // A bulwark that comes within the ring takes its blow of 60.
             const Ref<Ship> enemy = Launch("bulwark", ship.Node().Position() + Vector3(0, 8, 0));
             ASSERT_TRUE(enemy && enemy->Body());
             client.Run(1 / 60.0f);
             const float before = enemy->Body()->Hitpoints();
             enemy->Node().SetPosition(ship.Node().Position() + Vector3(1.6f, 0.8f, 0));
             client.Run(3 / 60.0f);
             EXPECT_TRUE(enemy->Body()->IsDead() || enemy->Body()->Hitpoints() <= before - 59)
                 << before << " -> " << enemy->Body()->Hitpoints();
             client.Run(1.5f);
             EXPECT_FALSE(ring->Enabled()) << "a second and a half later the ring is gone";
             EXPECT_FALSE(Shown(ship.Node(), "pulse_burst"));
         }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Path);
        FlyIn(row.Path);
        Start(1);
        const Ref<Ship> ship = Player();
        ASSERT_TRUE(ship);
        ASSERT_EQ(ship->Config().Get(), ResourceSystem::Load<ItemConfig>(IdOf(row.Path)).Get());
        Pilot pilot(client);
        EXPECT_FALSE(Await([&] { return row.Shows(*ship); }, row.After - 1, &pilot)) << "not before its time";
        EXPECT_FALSE(Heard(row.Sound));
        ASSERT_TRUE(Await([&] { return row.Shows(*ship); }, 3, &pilot)) << "it comes by itself";
        pilot.Lift();
        client.Run(0.1f);
        Listen();
        EXPECT_TRUE(Heard(row.Sound)) << "with its sound";
        row.Does(*ship);
        gameplay->AbortGame();
        client.WaitUntil([&] { return !gameplay->IsRunning(); });
        client.Run(3);
    }
}

// The Kestrel's plate is the shield of the sample: it takes the hits meant for the hull, cracks at each, shatters with
// its sound at the third, and comes back eight seconds later. The third mission's aimed fire finds a ship that stays
// where it is; its hull is kept whole until the plate is up, since it is the plate that is looked at.
TEST_F(SampleEffects, TheKestrelsPlateTakesTheHitsMeantForTheHullAndShattersWithItsSound) {
    Boot(2);
    Start(3);
    const Ref<Ship> ship = Player();
    ASSERT_TRUE(ship && ship->Body());
    const Ref<Body> hull = ship->Body();
    const auto plate = [&] {
        const Ref<DamageBlocker> found = ship->Node().GetComponentInChildren<DamageBlocker>();
        return found && found->Node().IsActiveInHierarchy() && found->Body() && !found->Body()->IsDead() ? found
                                                                                                         : nullptr;
    };
    ASSERT_TRUE(Await(
        [&] {
            hull->Heal(hull->HitpointsMax(), DamageReason::Damage);
            return static_cast<bool>(plate());
        },
        10));
    const Ref<DamageBlocker> held = plate();
    const float whole = hull->Hitpoints();
    std::set<std::string> looks;
    float underPlate = whole;
    ASSERT_TRUE(Await(
        [&] {
            if (!plate())
                return true;
            underPlate = hull->Hitpoints();
            for (const char* look : {"whole", "cracked", "broken"})
                if (Shown(held->Node(), look))
                    looks.insert(look);
            return false;
        },
        40))
        << "the stage's fire breaks it";
    EXPECT_EQ(looks, (std::set<std::string>{"whole", "cracked", "broken"})) << "one look a hit";
    EXPECT_FLOAT_EQ(underPlate, whole) << "no hit reached the hull while the plate held";
    client.Run(0.2f);
    Listen();
    EXPECT_TRUE(Heard("aegis_break")) << "it shatters with its sound";

    // Eight seconds on, a new one.
    heard.clear();
    EXPECT_FALSE(Await(
        [&] {
            hull->Heal(hull->HitpointsMax(), DamageReason::Damage);
            return static_cast<bool>(plate());
        },
        7.5f));
    EXPECT_TRUE(Await(
        [&] {
            hull->Heal(hull->HitpointsMax(), DamageReason::Damage);
            return static_cast<bool>(plate());
        },
        1));
    client.Run(0.1f);
    Listen();
    EXPECT_TRUE(Heard("aegis_up"));
}

// Quitting the client in flight takes a whole plate down with the ship: its shattering sound was never loaded, and
// by then no asset can be, so the sound is resolved when the plate comes up. Nothing may be logged on the way out.
TEST_F(SampleEffects, QuittingWithAWholePlateUpEndsItQuietly) {
    Boot(0);
    Start(1);
    const Ref<Ship> ship = Player();
    ASSERT_TRUE(ship && ship->Body());
    ASSERT_TRUE(Await(
        [&] {
            ship->Body()->Heal(ship->Body()->HitpointsMax(), DamageReason::Damage);
            const Ref<DamageBlocker> plate = ship->Node().GetComponentInChildren<DamageBlocker>();
            return plate && plate->Node().IsActiveInHierarchy();
        },
        10));
    client.Run(0.5f);
    // The client quits in flight as the test ends, as a player who closes the game does, rather than through the
    // restart that compares its state with a fresh login, which leaves the battle first.
    client.ChecksMirror = false;
}

// The two timed power-ups that the stages drop: the pilot flies into the pickup, which chimes; its bonus raises the
// nose gun's figure for its time while its icon in the bonus row empties, and then both are gone.
TEST_F(SampleEffects, ATimedPowerUpRaisesItsFigureForItsTimeWhileItsIconEmpties) {
    Boot(0);
    struct Case {
        const char* Table;
        const char* Pickup;
        const char* Bonus;
        float Seconds;
        float Share;
        float WeaponData::* Figure;
    };
    for (const Case& row :
         {Case{"DamageDrop", "power_damage", "DamagePowerUp", 4, 0.2f, &WeaponData::DamageMultipier},
          Case{"RapidFireDrop", "power_rate", "RapidFire", 6, 0.5f, &WeaponData::FireRateMultipier}}) {
        SCOPED_TRACE(row.Pickup);
        Start(1);
        const Ref<Ship> ship = Player();
        ASSERT_TRUE(ship);
        const Ptr<BonusConfig> config = Power(row.Bonus);
        ASSERT_TRUE(config && config->Icon);
        const Ref<WeaponBase> nose = GunAt(*ship, "nose");
        ASSERT_TRUE(nose);
        const float plain = nose->Data.*row.Figure;
        Pilot pilot(client);
        pilot.Fly(1);
        Drop(row.Table, row.Pickup, ship->Node().Position() + Vector3(0, 1.5f, 0));
        ASSERT_TRUE(Await([&] { return static_cast<bool>(ship->BonusHolder()->FindBonus(*config)); }, 6, &pilot))
            << "the pilot takes it";
        client.Run(0.1f);
        Listen();
        EXPECT_TRUE(Heard("power_up")) << "with a chime";
        EXPECT_NEAR(nose->Data.*row.Figure, plain * (1 + row.Share), 0.01f);
        const Ref<GameplayBonusItem> item = ItemOf(*config);
        ASSERT_TRUE(item) << "its icon shows in the row";
        EXPECT_EQ(item->Icon->Sprite(), config->Icon.Config());
        client.Run(0.5f);
        const float early = item->Mask->FillAmount();
        EXPECT_GT(early, 0.75f);
        client.Run(row.Seconds / 2 - 0.5f);
        EXPECT_NEAR(item->Mask->FillAmount(), 0.5f, 0.15f) << "half empty at half time";
        EXPECT_NEAR(nose->Data.*row.Figure, plain * (1 + row.Share), 0.01f);
        client.Run(row.Seconds / 2 + 0.3f);
        EXPECT_FALSE(ship->BonusHolder()->FindBonus(*config));
        EXPECT_FALSE(ItemOf(*config)) << "its time over, it leaves the row";
        EXPECT_NEAR(nose->Data.*row.Figure, plain, 0.01f);
        pilot.Lift();
        gameplay->AbortGame();
        client.WaitUntil([&] { return !gameplay->IsRunning(); });
        client.Run(3);
        heard.clear();
    }
}

// The magnet that the stages drop: taken, it hums and hangs its field about the ship, and for eight seconds it draws
// in coins from well beyond the ship's reach; then they lie where they fall again. The ship holds still here, so that
// only the magnet can bring a coin to it.
TEST_F(SampleEffects, TheMagnetPickupDrawsInCoinsFromAfarForEightSeconds) {
    Boot(0);
    Start(1);
    const Ref<Ship> ship = Player();
    ASSERT_TRUE(ship && ship->Body());
    const Ref<IGameplayScoreSystem> score = gameplay->Context()->Score();
    const auto keep = [&] {
        ship->Body()->Heal(ship->Body()->HitpointsMax(), DamageReason::Damage);
        return false;
    };
    const Vector3 afar(2.2f, 3.6f, 0);
    Drop("EnemyCoins", "coin", ship->Node().Position() + afar);
    Await(keep, 2);
    EXPECT_EQ(score->Coins(), 0) << "a coin four units off stays where it is";

    Drop("MagnetDrop", "magnet_pickup", ship->Node().Position());
    const Ptr<BonusConfig> magnet = Power("MagnetPull");
    ASSERT_TRUE(magnet);
    ASSERT_TRUE(Await([&] { return keep() || static_cast<bool>(ship->BonusHolder()->FindBonus(*magnet)); }, 2));
    client.Run(0.1f);
    Listen();
    EXPECT_TRUE(Heard("magnet")) << "it hums as it is taken";
    EXPECT_TRUE(Shown(ship->Node(), "magnet_aura")) << "and its field hangs about the ship";
    EXPECT_TRUE(ItemOf(*magnet)) << "its icon shows in the row";
    const Ref<AuraCollider> pull = Aura(*ship, AuraType::Magnet);
    ASSERT_TRUE(pull && pull->Enabled());
    EXPECT_NEAR(pull->Radius(), 8, 0.01f);
    ASSERT_TRUE(Await([&] { return keep() || score->Coins() >= 1; }, 3)) << "the coin that lay off is drawn in";
    const int32_t drawn = score->Coins();
    Drop("EnemyCoins", "coin", ship->Node().Position() - Vector3(afar.x, -afar.y, 0));
    EXPECT_TRUE(Await([&] { return keep() || score->Coins() > drawn; }, 3)) << "and so is a new one";

    ASSERT_TRUE(Await([&] { return keep() || !ship->BonusHolder()->FindBonus(*magnet); }, 8));
    client.Run(0.2f);
    EXPECT_FALSE(Shown(ship->Node(), "magnet_aura"));
    EXPECT_FALSE(ItemOf(*magnet));
    const int32_t after = score->Coins();
    Drop("EnemyCoins", "coin", ship->Node().Position() + afar);
    Await(keep, 2);
    EXPECT_EQ(score->Coins(), after) << "eight seconds on, a coin off the ship stays off";
}

// Each of the two bosses, launched into a running battle as the stage launches its ships, turns at the shares of its
// hit points where its phases begin: each phase with its ring, its roar and its guns, and the last with the music of
// its last stand, which leaves with the boss.
TEST_F(SampleEffects, EachBossChangesPhaseAtItsThresholdsWithALookASoundAndItsGuns) {
    Boot(0);
    struct Phase {
        float Share;
        const char* Look;
        const char* Firing;
        const char* Silent;
        bool LastStand;
    };
    struct Case {
        const char* Prefab;
        std::vector<Phase> Phases;
    };
    const std::vector<Case> cases = {
        {"dreadnought", {{0.5f, "warden_fury_glow", "scatter", "fan_left", true}}},
        {"harrow",
         {{0.6f, "harrow_lash_glow", "spine_left", "wing_left", false},
          {0.25f, "harrow_swarm_glow", "scatter", "spine_left", true}}},
    };
    const Ptr<SoundEventsChain> lastStand = client.Load<SoundEventsChain>("BossFuryMusic");
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Prefab);
        Start(1);
        const Ref<Ship> player = Player();
        ASSERT_TRUE(player);
        player->PauseWeapons(true, SlotPointMask::BaseWeapon, false);
        const Ref<Ship> boss = Launch(row.Prefab, player->Node().Position() + Vector3{0, 7, 0});
        ASSERT_TRUE(boss);
        const Ref<Body> hull = boss->Body();
        const Vector3 post = boss->Node().Position();
        const auto hold = [&](float seconds) {
            for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
                boss->Node().SetPosition(post);
                player->Body()->Heal(player->Body()->HitpointsMax(), DamageReason::Damage);
                client.Run(1 / 60.0f);
                Listen();
            }
        };
        hold(0.5f);
        const Ptr<SoundEventsChain> music = AppController::Sound()->Background()->History().back();
        const char* before = nullptr;
        for (const Phase& phase : row.Phases) {
            SCOPED_TRACE(phase.Look);
            heard.clear();
            hull->ApplyDamage({DamageType::Base, hull->Hitpoints() - hull->HitpointsMax() * (phase.Share + 0.03f)}, {},
                              true, DamageReason::Damage, nullptr);
            hold(0.5f);
            EXPECT_FALSE(Shown(boss->Node(), phase.Look)) << "not yet, just above its share";
            EXPECT_FALSE(Heard("boss_phase"));
            hull->ApplyDamage({DamageType::Base, hull->HitpointsMax() * 0.06f}, {}, true, DamageReason::Damage,
                              nullptr);
            hold(0.5f);
            EXPECT_TRUE(Shown(boss->Node(), phase.Look)) << "its ring";
            if (before)
                EXPECT_FALSE(Shown(boss->Node(), before)) << "in place of the last phase's";
            EXPECT_TRUE(Heard("boss_phase")) << "its roar";
            ASSERT_TRUE(GunAt(*boss, phase.Firing) && GunAt(*boss, phase.Silent));
            EXPECT_FALSE(GunAt(*boss, phase.Firing)->Paused()) << phase.Firing;
            EXPECT_TRUE(GunAt(*boss, phase.Silent)->Paused()) << phase.Silent;
            EXPECT_EQ(AppController::Sound()->Background()->History().back() == lastStand, phase.LastStand)
                << "the music of the last stand";
            before = phase.Look;
            hold(1.5f); // Until the roar has died away.
        }
        hull->Kill(DamageReason::Damage);
        client.Run(0.5f);
        EXPECT_EQ(AppController::Sound()->Background()->History().back(), music) << "the music goes back";
        gameplay->AbortGame();
        client.WaitUntil([&] { return !gameplay->IsRunning(); });
        client.Run(3);
    }
}

} // namespace
} // namespace corvane
