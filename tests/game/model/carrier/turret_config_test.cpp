/*
 * Checks the arithmetic behind a turret's hit points, damage, fire rate and bullet choice on
 * hand-built values, then how its config is stored and looked up. The tests climb from a single
 * level progression through stats and modes to a whole TurretConfig that combines them. Absent and
 * empty tables get separate cases because they can give different results: an error, a zero or a
 * neutral factor. The last tests need configs that can be found by id, so they run on a fixture
 * that registers them.
 */
#include "game/model/carrier/turrets/turret_config.h"

#include "base/error.h"
#include "game/model/mechanics/balance_configs.h"

namespace corvane {
namespace {

// Entries are optional in the config's own type, so a plain list is wrapped one by one. Table({})
// gives a table that is present but empty, which CalcDamage treats as an error.
std::optional<std::vector<std::optional<TurretStatProgress>>> Table(std::vector<TurretStatProgress> entries) {
    std::optional<std::vector<std::optional<TurretStatProgress>>> table(std::in_place);
    for (const TurretStatProgress& entry : entries)
        table->push_back(entry);
    return table;
}

// Leaving out factors leaves DamageMult absent, and CalcDamage then throws; a test that wants a
// neutral factor passes an empty list.
TurretStateMode Mode(float shots, float rate, float interval, std::optional<std::vector<float>> factors = {}) {
    TurretStateMode mode;
    mode.FireModeTable.emplace(1, TurretFireMode{.MaxShootsAtOnce = shots, .FireRate = rate, .FireInterval = interval});
    mode.DamageMult = std::move(factors);
    return mode;
}

// Value is Base + Rate * level + DeltaRate * (level / Delta) with whole division: level 12 gives
// 100 + 120 + 2 * 50 = 320, while level 4 has no step yet.
TEST(TurretStatProgress, AddsAStepForEveryWholeDelta) {
    const TurretStatProgress progress{.Base = 100, .Rate = 10, .Delta = 5, .DeltaRate = 50};
    const std::pair<int32_t, float> cases[] = {{0, 100}, {4, 140}, {5, 200}, {12, 320}};
    for (const auto& [level, value] : cases)
        EXPECT_EQ(progress.Value(level), value) << "level " << level;
    EXPECT_EQ((TurretStatProgress{.Base = 1, .Rate = 2, .Delta = 0, .DeltaRate = 50}.Value(3)), 7)
        << "a Delta of 0 has no steps";
}

// The multiplier is a bonus on top of 1: (100 + 50) * (1 + 0.2) = 180. A multiplier of 0 is
// therefore neutral.
TEST(TurretStats, EachPairAddsThenMultiplies) {
    const TurretStats stats{.HitpointsMul = 0.2f, .HitpointsAdd = 50, .DamageMull = 1, .FireIntervalAdd = -0.5f};
    EXPECT_FLOAT_EQ(stats.Hitpoints(100), 180);
    EXPECT_FLOAT_EQ(stats.Damage(10), 20);
    EXPECT_FLOAT_EQ(stats.FireInterval(1), 0.5f);
    EXPECT_EQ(TurretStats().BulletSpeed(7), 7);
}

// Three shots at 6 a second last 0.5 s and the pause adds 0.5 s, so the mean is 3 / 1 = 3 a
// second.
TEST(TurretFireMode, AveragesABurstAndItsPause) {
    EXPECT_FLOAT_EQ((TurretFireMode{.MaxShootsAtOnce = 3, .FireRate = 6, .FireInterval = 0.5f}.CalcFireRate()), 3);
    EXPECT_EQ(TurretFireMode().CalcFireRate(), 0) << "0 / 0 is no rate";
    EXPECT_EQ(TurretStateMode{.FireModeTable = std::vector<std::optional<TurretFireMode>>{}}.CalcFireRate(0), 0);
    EXPECT_THROW(TurretStateMode().CalcFireRate(0), Error) << "a state needs its fire mode table";
}

// Without a turret manager the multipliers are 1.
TEST(TurretConfig, DamageAndHitPointsFollowTheirTables) {
    TurretConfig turret;
    EXPECT_EQ(turret.CurrentHitPoints(9), 0);
    // Missing WeaponParams is an error, yet params without a damage table count as 0, just as
    // absent hit points do.
    EXPECT_THROW(turret.CurrentDamage(9), Error);
    turret.WeaponParams.emplace();
    EXPECT_EQ(turret.CurrentDamage(9), 0);
    turret.Hitpoints = TurretStatProgress{.Base = 100, .Rate = 10};
    turret.WeaponParams->DamageTable = Table({{.Base = 1}, {.Base = 2, .Rate = 1}});
    EXPECT_EQ(turret.CurrentHitPoints(3), 130);
    // The gun comes first and the level second: entry 1 at level 4 is 2 + 1 * 4 = 6.
    EXPECT_EQ(turret.CurrentDamage(5, 4), 6) << "gun 5 of two tables takes entry 1";
}

TEST(TurretConfig, DpsCountsItsGunsAtTheRateOfTheFirstFireMode) {
    TurretConfig turret;
    turret.WeaponParams.emplace();
    turret.WeaponParams->DamageTable = Table({{.Base = 10}, {.Base = 20}});
    turret.WeaponParams->ModeTable.emplace(1, Mode(3, 6, 0.5f, std::vector<float>{1, 0.5f}));
    EXPECT_FLOAT_EQ(turret.CurrentDps(nullptr, 0, 0), 3 * 10);
    turret.GearScoreGunCount = 2;
    EXPECT_FLOAT_EQ(turret.CurrentDps(nullptr, 0, 0), 3 * 10 + 3 * 20 * 0.5f);
    const TurretStats stats{.DamageMull = 1, .DamageAdd = 10};
    // Stats apply to each gun before its factor: (10 + 10) * 2 = 40 and (20 + 10) * 2 = 60, the
    // latter then halved.
    EXPECT_FLOAT_EQ(turret.CurrentDps(&stats, 0, 0), 3 * 40 + 3 * 60 * 0.5f);
    turret.GearScoreGunCount = 0;
    EXPECT_EQ(turret.CurrentDps(nullptr, 0, 0), 0);
    EXPECT_THROW(turret.CurrentDps(nullptr, 0, 1), Error) << "no such state";
}

TEST(TurretStateMode, DamageIsNeverNegativeAndNeedsItsTables) {
    const TurretStateMode mode = Mode(1, 1, 0, std::vector<float>{});
    const auto table = Table({{.Base = 10}});
    const TurretStats drain{.DamageAdd = -50};
    EXPECT_EQ(mode.CalcDamage(table, &drain, 0, 0), 0);
    EXPECT_EQ(mode.CalcDamage(table, nullptr, 3, 0), 10) << "an empty factor list counts 1";
    EXPECT_THROW(mode.CalcDamage(Table({}), nullptr, 0, 0), Error);
    EXPECT_THROW(Mode(1, 1, 0).CalcDamage(table, nullptr, 0, 0), Error) << "absent factors";
}

TEST(TurretStateMode, BulletsChangeAtTheirLevels) {
    TurretStateMode mode;
    EXPECT_THROW(mode.GetBulletPrefabs(0), Error);
    mode.Bullets.emplace();
    // The list is out of order and names level 10 twice. The highest level not above the asked one
    // wins, and of equals the later entry: level 19 takes bullet 4, not 2.
    for (const auto& [level, bullet] : {std::pair{20, 3u}, {0, 1u}, {10, 2u}, {10, 4u}})
        mode.Bullets->push_back(TurretBulletsInfo{level, std::vector{BulletLinkSafe(AssetId<Bullet>(bullet))}});
    const std::pair<int32_t, uint32_t> cases[] = {{0, 1}, {9, 1}, {10, 4}, {19, 4}, {20, 3}, {99, 3}};
    for (const auto& [level, bullet] : cases)
        EXPECT_EQ(mode.GetBulletPrefabs(level).at(0).Id().Id, bullet) << "level " << level;
    EXPECT_THROW(mode.GetBulletPrefabs(-1), Error);
}

TEST_F(BalanceConfigs, TurretWeaponsKeepAnAbsentTableApartFromAnEmptyOne) {
    TurretConfig written;
    // ModeTable is made present but empty while DamageTable stays absent, so the round trip has
    // both states to tell apart.
    written.WeaponParams.emplace().ModeTable.emplace();
    written.WeaponParams->Stats = TurretStats{.BulletSpeedAdd = 2};
    const Ptr<TurretConfig> read = RoundTrip(written);
    EXPECT_FALSE(read->WeaponParams->DamageTable.has_value());
    EXPECT_TRUE(read->WeaponParams->ModeTable->empty());
    EXPECT_EQ(read->WeaponParams->Stats->BulletSpeedAdd, 2);
    EXPECT_FALSE(read->Hitpoints.has_value());
    EXPECT_EQ(read->GearScoreGunCount, 1);
}

class Turrets : public BalanceConfigs {
protected:
    Ptr<TurretConfig> Turret(uint32_t id, const Ptr<TurretClassConfig>& turretClass, Rank rank = Rank::C) {
        // The config is registered under its id, which lets links such as
        // ConfigId<TurretConfig>(60u) find it even when the caller drops the pointer.
        auto turret = ResourceSystem::Create<TurretConfig>(Args("Turrets/T{0}", id), id);
        turret->TurretClass = ConfigId<TurretClassConfig>(turretClass->ConfigId());
        turret->Rank = rank;
        return turret;
    }

    Ptr<TurretClassConfig> cannons = ResourceSystem::Create<TurretClassConfig>("Classes/Cannons", 50);
    Ptr<TurretClassConfig> beams = ResourceSystem::Create<TurretClassConfig>("Classes/Beams", 51);
};

TEST_F(Turrets, AreCountedByClassAndLoadedInPlace) {
    const Ptr<TurretConfig> bolt = Turret(60, cannons);
    const Ptr<TurretConfig> lance = Turret(61, beams);
    EXPECT_EQ(TurretConfig::CountTurretsByClass({bolt, nullptr, lance, bolt}, cannons), 2);
    EXPECT_EQ(TurretConfig::CountTurretsByClass({bolt}, nullptr), 0);
    // Results keep the positions of the ids, with null where nothing is found, so callers can
    // match them by index.
    const auto loaded = TurretConfig::LoadTurrets({ResourceId(61), ResourceId::Invalid, ResourceId(99)});
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[0], lance);
    EXPECT_EQ(loaded[1], nullptr);
    EXPECT_EQ(loaded[2], nullptr) << "an id that names no turret";
}

TEST_F(Turrets, ABoxOffersTheMissingTurretsOfItsRankInRangesThatHoldTheLevel) {
    Turret(60, cannons, Rank::B);
    Turret(61, beams, Rank::A);
    Turret(62, beams, Rank::B);
    TurretProvider box;
    box.TurretsByLevel.emplace();
    // Level 3 lies in both ranges, [1, 3] and [3, 5]. The blank link and the empty entry between
    // the ranges are skipped without ending the search. Max stands before Min because designated
    // initialisers must follow the order of declaration.
    box.TurretsByLevel->push_back(TurretsByLevelEntry{
        .MaxCoreLevel = 3,
        .MinCoreLevel = 1,
        .Turrets = std::vector<TurretConfigLink>{ConfigId<TurretConfig>(60u), {}, ConfigId<TurretConfig>(61u)}});
    box.TurretsByLevel->push_back(std::nullopt);
    box.TurretsByLevel->push_back(TurretsByLevelEntry{
        .MaxCoreLevel = 5, .MinCoreLevel = 3, .Turrets = std::vector<TurretConfigLink>{ConfigId<TurretConfig>(62u)}});
    const auto ids = [&](Rank rank, int32_t level) {
        std::vector<uint32_t> found;
        for (const TurretConfigLink& link : box.GetCheckedTurrets(rank, level))
            found.push_back(link.ConfigId());
        return found;
    };
    EXPECT_EQ(ids(Rank::B, 3), (std::vector<uint32_t>{60, 62})) << "both ends of a range hold";
    EXPECT_EQ(ids(Rank::B, 1), (std::vector<uint32_t>{60}));
    EXPECT_EQ(ids(Rank::A, 4), (std::vector<uint32_t>{}));
    EXPECT_EQ(ids(Rank::B, 6), (std::vector<uint32_t>{}));
}

} // namespace
} // namespace corvane
