/*
 * Sets a turret up on its slot and reads back what reached its guns, lasers, body and mounted
 * weapon. The fixture registers bullet and weapon templates and builds a slot with a turret
 * beneath it; InitTurret then binds that turret to a config, optional stats and a level. Changes
 * of state, offset or stats go through the slot or its weapon, which picks a state mode and passes
 * its values on to the guns. Battle tests follow InitTurret with UpdateProperties and, in some,
 * ResetState.
 */
#include "game/model/carrier/slots/turret_slot.h"

#include "game/model/battle/battle_fixture.h"
#include "game/model/battle/held_assets.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/battle/weapons/gun.h"
#include "game/model/battle/weapons/laser.h"
#include "game/model/battle/weapons/laser_sequence.h"
#include "game/model/carrier/turrets/turret_config.h"

namespace corvane {
namespace {

constexpr uint32_t FirstBullet = 61;
constexpr uint32_t SecondBullet = 62;
constexpr uint32_t MountWeapon = 63;

TurretFireMode Fire(float shots, float rate, float interval, float delay = 0) {
    return {.MaxShootsAtOnce = shots, .FireRate = rate, .FireInterval = interval, .StartDelay = delay};
}

// A state mode with the given fire modes, both bullets from level 0 and a damage factor of 1.
TurretStateMode SlotMode(std::vector<TurretFireMode> fires, float bulletSpeed = 1) {
    TurretStateMode mode;
    mode.FireModeTable.emplace();
    for (const TurretFireMode& fire : fires)
        mode.FireModeTable->push_back(fire);
    mode.Bullets.emplace();
    // Both bullets share one entry, so their order here is the order in which guns draw them: gun
    // 0 the first, gun 1 the second, gun 2 the first again.
    mode.Bullets->push_back(
        TurretBulletsInfo{.Level = 0,
                          .BulletPrefabs = std::vector<BulletLinkSafe>{BulletLinkSafe(AssetId<Bullet>(FirstBullet)),
                                                                       BulletLinkSafe(AssetId<Bullet>(SecondBullet))}});
    mode.BulletSpeedMultipler = bulletSpeed;
    mode.DamageMult = std::vector<float>{1};
    return mode;
}

class TurretSlotTest : public BattleFixture {
protected:
    TurretSlotTest() {
        // The manager must be in place before a test resolves a link. Assets and Holder can be
        // used here because member initialisers run before the constructor's body.
        AppController::Set(Service::Of<IAssetManager>(Assets));
        for (const uint32_t id : {FirstBullet, SecondBullet}) {
            const Ref<SceneObject> bullet = SceneObject::Create("bullet " + std::to_string(id));
            // Switched off before the component is added, so the template is not active at the
            // moment it gets its bullet.
            bullet->SetActive(false);
            bullet->AddComponent<TestBullet>();
            Assets->Templates[id] = bullet;
        }
        // Under an inactive holder, as the content keeps templates.
        const Ref<SceneObject> weapon = SceneObject::Create("mounted gun", Holder);
        weapon->AddComponent<Gun>();
        Assets->Templates[MountWeapon] = weapon;
    }

    // Hit points 100 + 10 a level; damage 5 + 1 a level for the first gun and 50 for the others; three modes of
    // rising rate.
    Ptr<TurretConfig> Config() {
        const Ptr<TurretConfig> config = Make<TurretConfig>();
        config->Hitpoints = TurretStatProgress{.Base = 100, .Rate = 10};
        WeaponParams& params = config->WeaponParams.emplace();
        params.DamageTable.emplace();
        params.DamageTable->push_back(TurretStatProgress{.Base = 5, .Rate = 1});
        params.DamageTable->push_back(TurretStatProgress{.Base = 50});
        params.ModeTable.emplace();
        // With state modes at 2, 4 and 8 shots a second, the rate found on a gun tells which mode
        // was chosen.
        for (const float rate : {2.0f, 4.0f, 8.0f})
            params.ModeTable->push_back(SlotMode({Fire(3, rate, 1)}));
        return config;
    }

    // A turret slot whose turret has a body, `guns` guns on the slot's side and one mount.
    struct Turret {
        Ref<TurretSlot> Slot;
        Ref<SceneObject> Instance;
        std::vector<Ref<Gun>> Guns;
        Ref<SlotPoint> Mount;
    };

    Turret MakeTurret(int guns = 1, bool inverseRotation = true) {
        Turret made;
        const Ref<SceneObject> node = SceneObject::Create("turret slot");
        // The slot stays inactive until _inverseRotation is written, so it is switched on with the
        // value the test asked for already in place.
        node->SetActive(false);
        made.Slot = node->AddComponent<TurretSlot>();
        SetField(*made.Slot, "_inverseRotation", inverseRotation);
        node->SetActive(true);
        const Made body = Spawn({.Name = "turret", .Parent = node});
        made.Instance = body.Node;
        // An offset other than zero lets a test see that InitTurret moves the turret onto its
        // slot.
        made.Instance->SetLocalPosition({3, 4, 0});
        // As a mount's weapons are, with the turret's body as their owner.
        for (int i = 0; i < guns; ++i) {
            const Ref<Gun> gun = SceneObject::Create("gun " + std::to_string(i), made.Instance)->AddComponent<Gun>();
            gun->Init(body.Body, BodyLayer::NormalEnemy);
            made.Guns.push_back(gun);
        }
        const Ref<SceneObject> mount = SceneObject::Create("mount", made.Instance);
        made.Mount = mount->AddComponent<SlotPoint>();
        made.Mount->WeaponByLevel.push_back(
            {.MinLevel = 0, .MaxLevel = 99, .Prefab = SceneObjectLink(AssetId<SceneObject>(MountWeapon))});
        return made;
    }

    Ptr<HeldAssets> Assets = Make<HeldAssets>();
    Ref<SceneObject> Holder = [] {
        const Ref<SceneObject> holder = SceneObject::Create("templates");
        holder->SetActive(false);
        return holder;
    }();
};

TEST_F(TurretSlotTest, TheStateAndItsOffsetPickTheModeClampedToTheTable) {
    const Turret turret = MakeTurret();
    turret.Slot->InitTurret(turret.Instance, Config(), std::nullopt, 0);
    const Ref<CarrierWeaponBehaviour> weapon = turret.Slot->Weapon();
    ASSERT_TRUE(weapon);
    const Ref<Gun>& gun = turret.Guns[0];
    // (state, offset) -> the mode's fire rate.
    const std::tuple<int, int, float> cases[] = {{0, 0, 2}, {1, 0, 4}, {1, -5, 2}, {2, 0, 8}, {2, 7, 8}, {0, 1, 4}};
    // The mode index is state + offset, held within the table: 1 - 5 gives mode 0 and 2 + 7 gives
    // mode 2. At SetState the previous row's offset is still in place, so the rate is read after
    // both calls.
    for (const auto& [state, offset, rate] : cases) {
        weapon->SetState(state);
        weapon->SetStateOffset(offset);
        EXPECT_FLOAT_EQ(gun->FireRate, rate) << "state " << state << " offset " << offset;
    }
}

TEST_F(TurretSlotTest, GunsTakeBulletsAndFireModesEachWrappedByItsOwnTable) {
    const Ptr<TurretConfig> config = Config();
    // State 0 gets three fire modes beside two bullets and two damage entries, so four guns wrap
    // at different places: gun 3 takes fire mode 0, the second bullet and damage entry 1.
    config->WeaponParams->ModeTable->front() =
        SlotMode({Fire(2.5f, 5, 1, 0.3f), Fire(4, 0, 2), Fire(1, 10, 0.5f)}, 1.5f);
    const Turret turret = MakeTurret(4);
    turret.Slot->InitTurret(turret.Instance, config, std::nullopt, 3);
    turret.Slot->Weapon()->UpdateGunSettings();

    const uint32_t bullets[] = {FirstBullet, SecondBullet, FirstBullet, SecondBullet};
    const float rates[] = {5, 0, 10, 5};
    // A gun's interval is the authored pause plus the time of one shot, 1 / rate: 1 + 1 / 5 = 1.2.
    const float intervals[] = {1 + 0.2f, 2 + 1, 0.5f + 0.1f, 1 + 0.2f};
    const int shots[] = {2, 4, 1, 2};
    // At level 3 the first damage entry gives 5 + 3 = 8 and the second stays at 50.
    const float damages[] = {8, 50, 8, 50};
    for (size_t i = 0; i < 4; ++i) {
        const Ref<Gun>& gun = turret.Guns[i];
        EXPECT_EQ(gun->CurrentBullet().Get(), Assets->Templates[bullets[i]]->GetComponent<Bullet>().Get()) << i;
        EXPECT_FLOAT_EQ(gun->FireRate, rates[i]) << i;
        EXPECT_NEAR(gun->FireInterval, intervals[i], 1e-5f) << i << ": a rate of 0 adds a whole second";
        EXPECT_EQ(gun->MaxShootsAtOnce, shots[i]) << i << ": shots at once are truncated";
        EXPECT_FLOAT_EQ(gun->TurretDamage(), damages[i]) << i;
        EXPECT_FLOAT_EQ(gun->ExtraBulletSpeedMultipier, 1.5f) << i;
        EXPECT_EQ(gun->FireStartAddRandomDelay, 0) << i;
    }
    EXPECT_FLOAT_EQ(turret.Guns[0]->FireStartDelay, 0.3f);
}

TEST_F(TurretSlotTest, TurretsOfOneConfigKeepTheirOwnStatsAndTheConfigIsNeverWritten) {
    const Ptr<TurretConfig> config = Config();
    const Turret first = MakeTurret();
    const Turret second = MakeTurret();
    // On the first turret these give damage 5 * 2 = 10, rate 2 + 2 = 4 and interval 1 * 2 + 1 / 4
    // = 2.25. The added shot time uses the raised rate, not the authored one.
    const TurretStats strong{.DamageMull = 1, .FireRateAdd = 2, .FireIntervalMul = 1, .BulletSpeedAdd = 1};
    first.Slot->InitTurret(first.Instance, config, strong, 0);
    second.Slot->InitTurret(second.Instance, config, TurretStats{}, 0);
    second.Slot->Weapon()->UpdateGunSettings();
    // The first turret reconfigured after the second was set up still fires with its own bonus.
    first.Slot->Weapon()->SetState(0);

    EXPECT_FALSE(config->WeaponParams->Stats) << "the config stays as authored";
    ASSERT_TRUE(first.Slot->Weapon()->Params() && first.Slot->Weapon()->Params()->Stats);
    EXPECT_FLOAT_EQ(first.Slot->Weapon()->Params()->Stats->DamageMull, 1);
    EXPECT_FLOAT_EQ(first.Guns[0]->TurretDamage(), 10);
    EXPECT_FLOAT_EQ(first.Guns[0]->FireRate, 4);
    EXPECT_FLOAT_EQ(first.Guns[0]->FireInterval, 2 + 0.25f);
    EXPECT_FLOAT_EQ(first.Guns[0]->ExtraBulletSpeedMultipier, 2);
    EXPECT_FLOAT_EQ(second.Guns[0]->TurretDamage(), 5);
    EXPECT_FLOAT_EQ(second.Guns[0]->FireRate, 2);

    // This configures the second turret with 5 + 1 = 6. If the two shared their stats, the first
    // would also drop to 6 when it is configured again right after.
    second.Slot->SetStats(TurretStats{.DamageAdd = 1});
    first.Slot->Weapon()->SetStateOffset(0);
    EXPECT_FLOAT_EQ(first.Guns[0]->TurretDamage(), 10) << "another turret's new stats do not reach this one";
    EXPECT_FLOAT_EQ(second.Guns[0]->TurretDamage(), 6);
}

TEST_F(TurretSlotTest, InBattleTheBodyTakesHitPointsTheEnemyLayerAndADestroyingContact) {
    const Turret turret = MakeTurret();
    // Hit points at level 4 start from 100 + 4 * 10 = 140, before the stats.
    turret.Slot->InitTurret(turret.Instance, Config(), TurretStats{.HitpointsMul = 1, .HitpointsAdd = 10}, 4);
    EXPECT_EQ(turret.Instance->LocalPosition(), Vector3()) << "the turret sits on its slot";
    turret.Slot->UpdateProperties();
    turret.Slot->ResetState();

    const Ref<Body>& body = turret.Slot->TurretBody();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->Turret, turret.Slot->Config) << "the battle reads the turret's config from its body";
    EXPECT_FLOAT_EQ(body->HitpointsMax(), (140 + 10) * 2);
    EXPECT_FLOAT_EQ(body->Hitpoints(), 300);
    EXPECT_EQ(body->BodyLayerDefault, BodyLayer::NormalEnemy);
    EXPECT_TRUE(body->Damage().IsInfinity());

    // Searched for under the mount, since this gun is a copy made from the template and is not in
    // turret.Guns.
    const Ref<Gun> mounted = turret.Mount->Node().GetComponentInChildren<Gun>();
    ASSERT_TRUE(mounted) << "the mount's weapon is respawned";
    EXPECT_EQ(mounted->Owner, body);
    EXPECT_EQ(mounted->Data.Level, 4);
    EXPECT_FLOAT_EQ(mounted->FireRate, 2) << "and configured with the others";
}

TEST_F(TurretSlotTest, NewStatsLeaveADeadTurretDeadAndRaiseALiveOne) {
    const Turret turret = MakeTurret();
    turret.Slot->InitTurret(turret.Instance, Config(), TurretStats{}, 0);
    turret.Slot->UpdateProperties();
    const Ref<Body>& body = turret.Slot->TurretBody();
    int deaths = 0;
    const Ptr<Object> listener = Make<Object>();
    // Counting through the event catches a body that was raised and died again, which its final
    // hit points alone would not show.
    body->DeathEvent.Add(listener, [&](Body&, DamageReason, bool) { ++deaths; });

    // The body stands at 100 of 100; raising the maximum to 150 adds the same 50 to the current
    // value.
    turret.Slot->SetStats(TurretStats{.HitpointsAdd = 50});
    EXPECT_FLOAT_EQ(body->Hitpoints(), 150) << "a live turret gains what its maximum gains";

    body->Kill(DamageReason::Damage);
    ASSERT_EQ(deaths, 1);
    // On a live turret the larger maximum would raise the current value too; a dead one stays at 0
    // while its weapon is still updated.
    turret.Slot->SetStats(TurretStats{.HitpointsAdd = 500, .DamageAdd = 1});
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->IsDead()) << "so it cannot die a second time";
    EXPECT_FLOAT_EQ(body->Hitpoints(), 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_FLOAT_EQ(turret.Slot->Weapon()->Params()->Stats->DamageAdd, 1) << "the weapon still takes the stats";
}

TEST_F(TurretSlotTest, OnlyASlotWithoutInverseRotationTurnsItsTurret) {
    for (const bool inverse : {true, false}) {
        const Turret turret = MakeTurret(1, inverse);
        // The turn is measured against the rotation before InitTurret, so it does not depend on
        // how the turret was spawned. Without inverse rotation it is a half turn.
        const Quaternion before = turret.Instance->LocalRotation();
        turret.Slot->InitTurret(turret.Instance, Config(), std::nullopt, 0);
        const float turned = Quaternion::Angle(before, turret.Instance->LocalRotation());
        EXPECT_NEAR(turned, inverse ? 0 : 180, 1e-3f) << inverse;
    }
}

TEST_F(TurretSlotTest, AWeaponWithoutModesOrBulletsForItsLevelIsLeftAsItWas) {
    // There are two ways to have nothing to configure from: a mode table that is present but
    // empty, and modes whose bullets start at level 10 while the turret is level 2. Each mode is
    // changed, so no state could help.
    const Ptr<TurretConfig> empty = Config();
    empty->WeaponParams->ModeTable->clear();
    const Ptr<TurretConfig> lowLevel = Config();
    for (std::optional<TurretStateMode>& mode : *lowLevel->WeaponParams->ModeTable)
        mode->Bullets->front()->Level = 10;
    Logs.Expect("the weapon is not configured");
    for (const Ptr<TurretConfig>& config : {empty, lowLevel}) {
        const Turret turret = MakeTurret();
        // The value 7 matches none of the config's rates of 2, 4 and 8, so a gun that was written
        // to after all would show it.
        turret.Guns[0]->FireRate = 7;
        turret.Slot->InitTurret(turret.Instance, config, std::nullopt, 2);
        turret.Slot->UpdateProperties();
        turret.Slot->ResetState();
        EXPECT_FLOAT_EQ(turret.Guns[0]->FireRate, 7);
    }
}

TEST_F(TurretSlotTest, ALaserTakesItsSequenceTimesFromTheFirstFireModeAndEachBeamItsDamage) {
    const Ptr<TurretConfig> config = Config();
    config->WeaponParams->GunTypeClass = GunType::Laser;
    // Unlike on a gun, no shot time is added to the interval: the rate becomes 3 * 2 = 6, used as
    // a length, and the interval 4 + 1 = 5.
    config->WeaponParams->ModeTable->front() = SlotMode({Fire(1, 3, 4, 0.5f)});
    const Turret turret = MakeTurret(0);
    const Ref<SceneObject> rail = SceneObject::Create("rail", turret.Instance);
    const Ref<LaserSequence> sequence = rail->AddComponent<LaserSequence>();
    std::vector<Ref<Laser>> lasers;
    // The beams hang below the sequence's node, and their order picks the damage entry: at level 2
    // beam 0 takes 5 + 2 = 7 and beam 1 takes 50.
    for (int i = 0; i < 2; ++i)
        lasers.push_back(SceneObject::Create("beam", rail)->AddComponent<Laser>());
    turret.Slot->InitTurret(turret.Instance, config, TurretStats{.FireRateMul = 1, .FireIntervalAdd = 1}, 2);
    turret.Slot->Weapon()->UpdateGunSettings();

    EXPECT_FLOAT_EQ(sequence->FireLength(), 6) << "a laser's rate is the length of its burst";
    EXPECT_FLOAT_EQ(sequence->FireInterval(), 5);
    EXPECT_FLOAT_EQ(sequence->StartDelay, 0.5f);
    EXPECT_FLOAT_EQ(lasers[0]->Damage.Value, 7);
    EXPECT_FLOAT_EQ(lasers[1]->Damage.Value, 50);
}

} // namespace
} // namespace corvane
