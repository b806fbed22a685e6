/*
 * These tests run effects that need whole ships: a glide to a screen point, blocked steering,
 * weapons fired when enemies die, and random spawn positions. Most add a config to a crewed ship's
 * effect holder, let frames pass and then look at the ship's body, its controller or the weapons
 * the effect owns. Deaths are announced by raising Gameplay's events directly, so no enemy has to
 * be shot. The spawn entry test calls MakeSpawnData on effects that were never added to a holder.
 */
#include "game/model/battle/combat/body.h"
#include "game/model/battle/effects/spawning/spawning_effects.h"
#include "game/model/battle/effects/visuals/ship_state_effects.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/weapons/weapon_base.h"
#include "game/model/carrier/slots/turret_slot.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/missions/player_controller.h"
#include "kinds_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class ShipKindsTest : public KindsFixture {};

TEST_F(ShipKindsTest, AMoveGlidesToItsScreenPointFromTheNextFrameOn) {
    struct Case {
        std::string Name;
        Vector2 Position;
        float MoveTime;
        EffectType Type;
        Vector3 Halfway;
        Vector3 End;
    };
    // The camera shows the square from (0, 0) to (100, 100); the ships start at (20, 20, 3).
    for (const Case& c : {
             // Screen 0.5 is world 50. After one of two seconds the ship is halfway, at 20 + (50 -
             // 20) / 2 = 35 on both axes, and its depth of 3 is kept. The second case shows that
             // screen y grows upwards: (0, 1) becomes (0, 100).
             Case{"timed", {0.5f, 0.5f}, 2, EffectType::Persistent, {35, 35, 3}, {50, 50, 3}},
             Case{"the top left corner at once", {0, 1}, 0, EffectType::Persistent, {0, 100, 3}, {0, 100, 3}},
             Case{"instant", {1, 0}, 2, EffectType::Instant, {100, 0, 3}, {100, 0, 3}},
         }) {
        const Ref<Ship> ship = Crewed({}, c.Name, {20, 20});
        ship->Node().SetPosition({20, 20, 3});
        // The instant case also sets a MoveTime of 2, yet it has to be at its end by the first
        // check, so the type overrides the time.
        const Ptr<MoveToPositionEffectConfig> config = Record<MoveToPositionEffectConfig>(c.Type);
        config->Position = c.Position;
        config->MoveTime = c.MoveTime;
        const Ptr<IEffect> move = Effects(ship)->Add(config, SlotKind::None, false);
        EXPECT_EQ(ship->Body()->Position(), Vector3(20, 20, 3)) << c.Name << ": not before the next frame";
        // The timed ship covers about 42.4 units in 2 seconds, or 21.2 a second, so the tolerance
        // of 0.5 leaves room for a start some 0.02 seconds late.
        Run(1);
        // The glide begins a frame after the start.
        EXPECT_LT((ship->Body()->Position() - c.Halfway).Length(), 0.5f) << c.Name;
        // This makes 2.5 seconds in all, past the longest MoveTime, so each ship must be resting
        // at its end.
        Run(1.5f);
        EXPECT_LT((ship->Body()->Position() - c.End).Length(), 0.01f) << c.Name;
        EXPECT_FALSE(move->AsPersistent()->Active()) << c.Name << ": done";
        Effects(ship)->Remove(move);
    }
    const Ref<Ship> ship = Crewed({}, "cancelled", {20, 20});
    // No frame runs between the add and the removal, so the pending start has to be dropped as
    // well. The depth is 0 here because this ship is never placed at 3.
    Effects(ship)->Remove(Effects(ship)->Add(Record<MoveToPositionEffectConfig>(), SlotKind::None, false));
    Run(1);
    EXPECT_EQ(ship->Body()->Position(), Vector3(20, 20, 0)) << "removed in the frame of its start";
}

// Once arrived, a move is off the loop for good: a pause and resume of its bonus does not bring back its automatic
// removal, and it stays held until its bonus or holder lets it go.
TEST_F(ShipKindsTest, AnArrivedMoveStaysOffTheLoopThroughAPause) {
    const Ref<Ship> ship = Crewed({}, "mover", {20, 20});
    const Ptr<MoveToPositionEffectConfig> config = Record<MoveToPositionEffectConfig>();
    config->Position = {0.5f, 0.5f};
    config->MoveTime = 1;
    // Automatic removal is on, yet the move is still held after it has arrived, since removal
    // happens on the loop that the move has left.
    const Ptr<IEffect> move = Effects(ship)->Add(config, SlotKind::None, true);
    Run(2);
    ASSERT_FALSE(move->AsPersistent()->Active()) << "arrived";
    ASSERT_TRUE(Effects(ship)->HasEffect(*config));
    Effects(ship)->Pause({move});
    Effects(ship)->Resume({move});
    // If Resume had put the move back on the loop, this second would be enough for automatic
    // removal to take it.
    Run(1);
    EXPECT_TRUE(Effects(ship)->HasEffect(*config));
}

TEST_F(ShipKindsTest, SteeringReturnsWhenTheLastInputBlockEnds) {
    // The controller is added while the ship is being built, so the effect finds it on the ship's
    // node.
    const Ref<Ship> ship = Crewed({}, "player", {50, 50}, BodyLayer::LocalPlayer,
                                  [](SceneObject& node) { node.AddComponent<PlayerController>(); });
    const Ref<PlayerController> controller = ship->Node().GetComponent<PlayerController>();
    const Ptr<DisablePlayerInputEffectConfig> config = Record<DisablePlayerInputEffectConfig>();
    const Ptr<IEffect> first = Effects(ship)->Add(config, SlotKind::None, false);
    // The second block has a config of its own, so two separate effects hold the controller, and
    // ending the first must not hand steering back.
    const Ptr<IEffect> second = Effects(ship)->Add(Record<DisablePlayerInputEffectConfig>(), SlotKind::None, false);
    EXPECT_FALSE(controller->Enabled());
    Effects(ship)->Remove(first);
    EXPECT_FALSE(controller->Enabled());
    Effects(ship)->Remove(second);
    EXPECT_TRUE(controller->Enabled());

    const Ref<Ship> enemy = Crewed({}, "enemy");
    // The enemy has no PlayerController, so the effect ends up inactive at once instead of
    // failing.
    EXPECT_FALSE(Effects(enemy)->Add(config, SlotKind::None, false)->AsPersistent()->Active()) << "nothing to steer";
}

class SpawnWeaponTest : public ShipKindsTest {
protected:
    // Rows are optional because a table may have empty entries, which the effect has to skip.
    Ptr<SpawnWeaponOnEnemyDeathEffectConfig> Table(std::vector<std::optional<SpawnWeaponData>> rows) {
        const Ptr<SpawnWeaponOnEnemyDeathEffectConfig> config = Record<SpawnWeaponOnEnemyDeathEffectConfig>();
        config->WeaponTable = std::move(rows);
        return config;
    }

    // The default probability of 1 keeps chance out of the shot counts.
    static SpawnWeaponData Row(Rank rank, uint32_t weapon, float probability = 1) {
        return {rank, SceneObjectLinkSafe(AssetId<SceneObject>(weapon)), probability};
    }

    // The lookup uses at, so a rank without a weapon of its own throws instead of reading as zero
    // shots.
    static int Shots(const SpawnWeaponOnEnemyDeathEffect& effect, Rank rank) {
        return effect.Weapons().at(rank).Weapon->ShootsFired;
    }

    Ref<Ship> Enemy(Rank rank) {
        const Ref<Ship> enemy = Crewed({}, "enemy", {50, 80});
        enemy->Data()->SetRank(rank);
        return enemy;
    }
};

TEST_F(SpawnWeaponTest, AnEnemysDeathFiresTheWeaponOfItsRankOrElseOfNone) {
    for (const Rank rank : {Rank::A}) {
        // Rank A gets a copy of the first stat row with only the rank changed. This comes before
        // any ship is given that rank.
        StatParamRank row = Mechanics->StatParams[0].StatBonuses->front();
        row.Rank = rank;
        Mechanics->StatParams[0].StatBonuses->push_back(row);
    }
    const Ref<Ship> holder = Crewed({}, "holder", {50, 20}, BodyLayer::LocalPlayer);
    const Ptr<IEffect> effect = Effects(holder)->Add(
        Table({Row(Rank::C, GunId), std::nullopt, Row(Rank::None, StrongGunId)}), SlotKind::None, false);
    auto& spawner = dynamic_cast<SpawnWeaponOnEnemyDeathEffect&>(*effect);
    // Three rows with one empty make two weapons, one for each rank named.
    ASSERT_EQ(spawner.Weapons().size(), 2u);
    EXPECT_EQ(spawner.Weapons().at(Rank::C).Weapon->Node().Parent(), &holder->Node())
        << "the weapons hang under the holder";
    // Rank C has its own row and fires it. Rank A has none and falls back to the None row, and the
    // time-out fires neither, so each weapon ends with one shot.
    Gameplay->EnemyShipDeadEvent(Enemy(Rank::C), DamageReason::Damage);
    Gameplay->EnemyShipDeadEvent(Enemy(Rank::A), DamageReason::EffectDamage);
    Gameplay->EnemyShipDeadEvent(Enemy(Rank::C), DamageReason::Timeout);
    Steps(2);
    EXPECT_EQ(Shots(spawner, Rank::C), 1) << "a time-out does not fire";
    EXPECT_EQ(Shots(spawner, Rank::None), 1) << "rank A has no row of its own";
    // This reference is taken before the removal and does not keep the weapon alive; it turns
    // false once the weapon is destroyed.
    const Ref<WeaponBase> weapon = spawner.Weapons().at(Rank::C).Weapon;
    Effects(holder)->Remove(effect);
    Steps(1);
    EXPECT_FALSE(weapon) << "its weapons go with it";
    // Raised after the effect has gone: a handler still subscribed would reach for weapons that no
    // longer exist.
    Gameplay->EnemyShipDeadEvent(Enemy(Rank::C), DamageReason::Damage);
}

// A carrier turret fires the weapon of its config's rank at its level; a body outside a turret slot fires nothing.
TEST_F(SpawnWeaponTest, ATurretsDeathFiresTheWeaponOfTheTurretsRank) {
    const Ref<Ship> holder = Crewed({}, "holder", {50, 20}, BodyLayer::LocalPlayer);
    const Ptr<IEffect> effect =
        Effects(holder)->Add(Table({Row(Rank::B, GunId), Row(Rank::None, StrongGunId)}), SlotKind::None, false);
    auto& spawner = dynamic_cast<SpawnWeaponOnEnemyDeathEffect&>(*effect);
    const Ref<SceneObject> mount = SceneObject::Create("turret slot");
    const Ref<TurretSlot> slot = mount->AddComponent<TurretSlot>();
    slot->Config = Make<TurretConfig>();
    slot->Config->Rank = Rank::B;
    slot->Level = 7;
    // The turret's body hangs under the node with the slot, and that parent is where its rank and
    // level come from. The loose body below has no such parent.
    const Ref<Body> turret = SceneObject::Create("turret", mount)->AddComponent<Body>();
    turret->SetBodyLayer(BodyLayer::NormalEnemy, true);
    Gameplay->TurretDeadEvent(*turret, DamageReason::Damage);
    Gameplay->TurretDeadEvent(*turret, DamageReason::Timeout);
    const Ref<Body> loose = SceneObject::Create("loose")->AddComponent<Body>();
    Gameplay->TurretDeadEvent(*loose, DamageReason::Damage);
    Steps(2);
    EXPECT_EQ(Shots(spawner, Rank::B), 1);
    EXPECT_EQ(spawner.Weapons().at(Rank::B).Weapon->Data.Level, 7);
    // The loose body does not fall back to the None row, unlike a ship whose rank has no row.
    EXPECT_EQ(Shots(spawner, Rank::None), 0) << "no turret slot, no shot";
}

TEST_F(ShipKindsTest, SpawnEntriesKeepTheirOffsetsInsideTheField) {
    struct Case {
        float Left;
        float Right;
        float Min;
        float Max;
    };
    const Ref<Ship> ship = Crewed();
    const Ptr<IEffect> made = Record<SpawnShipEffectConfig>()->MakeEffect();
    const auto& spawner = dynamic_cast<SpawnShipEffect&>(*made);
    // The bounds fit an x between Left - 8 and 8 - Right: 8 and 0 give 0 to 8, while 8 and 8 leave
    // the single point 0. Taken as they are, 12 and -3 would give 4 to 11, but x must still stay
    // within 0 to 8.
    for (const Case& c : {Case{8, 0, 0, 8}, Case{8, 8, 0, 0}, Case{12, -3, 0, 8}, Case{0, 0, -8, 8}}) {
        // Both start outside the field, so the first entry replaces them.
        float low = 100;
        float high = -100;
        for (int i = 0; i < 200; ++i) {
            const SpawnShipConfig entry =
                spawner.MakeSpawnData({.OffsetLeftX = c.Left, .OffsetRightX = c.Right, .Z = 2});
            low = std::min(low, entry.Data.Position.x);
            high = std::max(high, entry.Data.Position.x);
            EXPECT_FLOAT_EQ(entry.Data.Position.z, 2);
        }
        EXPECT_GE(low, c.Min - 0.001f) << c.Left << " " << c.Right;
        EXPECT_LE(high, c.Max + 0.001f) << c.Left << " " << c.Right;
        EXPECT_LT(high - low, c.Max - c.Min + 0.001f);
    }
    const Ptr<IEffect> objects = Record<SpawnPrefabEffectConfig>()->MakeEffect();
    float widest = 0;
    for (int i = 0; i < 200; ++i)
        widest = std::max(
            widest, std::abs(dynamic_cast<SpawnPrefabEffect&>(*objects).MakeSpawnData({.OffsetX = 2}).Position.x));
    EXPECT_LE(widest, 6.001f);
    // An offset of 2 leaves 8 - 2 = 6 on each side. With even draws, 200 of them all staying
    // within 5 is practically impossible, so this shows that the outer part is used.
    EXPECT_GT(widest, 5) << "from -6 to 6";
}

} // namespace
} // namespace corvane
