/*
 * Checks the arithmetic and lookups behind platform statistics: class minimums and the bonuses
 * they unlock, energy, upgrade prices, progress ranges, device icons, gear score and carrier
 * power. The fixture installs a config manager and fills the mechanics singleton, and the configs
 * under test read their per-level values from there. Small factories build turrets, stats and
 * geometries, and each test combines them and compares the results with numbers worked out by
 * hand. ResourceSystem holds its state outside the fixture, so the destructor releases it after
 * each test.
 */
#include "game/ground/connection/data/carrier_descriptor.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/config_manager.h"
#include "game/ground/content/configs/configs_reader.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/platforms/platform_config.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/carrier/turret_manager.h"
#include "support/paths.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace corvane {
namespace {

// An empty config database with the carrier's mechanics and two turret classes, A and B.
class PlatformStats : public testing::Test {
protected:
    PlatformStats() {
        ResourceSystem::SetConfigs(Make<ConfigManager>(_resolver, _reader));
        Mechanics = ResourceSystem::CreateSingleton<CarrierMechanicsConfig>();
        A = ResourceSystem::Create<TurretClassConfig>("Classes/A");
        B = ResourceSystem::Create<TurretClassConfig>("Classes/B");
        // The upgrade info is optional and has to be emplaced before its fields are written. A
        // test that needs prices adds the table to this same object.
        Mechanics->PlatformUpgradeInfo.emplace();
        Mechanics->PlatformUpgradeInfo->EnergyByLevel = 2;
        // Rank B alone gets an entry, which lets a test ask for rank C and see what a missing rank
        // gives.
        Mechanics->PlatformUpgradeInfo->DamageMullByLevel = std::vector<std::optional<PlatformDamageMultiplierBuyRank>>{
            PlatformDamageMultiplierBuyRank{.Rank = Rank::B, .DamageMullByLevel = 0.05f}};
    }
    ~PlatformStats() override {
        AbstractManagerConfig::Release();
        ResourceSystem::ReleaseInstance();
    }

    Ptr<TurretConfig> Turret(const Ptr<TurretClassConfig>& turretClass, int32_t cost = 1, float hitpoints = 0) {
        // The counter gives each turret a path of its own, T1, T2 and so on, so that two turrets
        // of one test are not registered under the same name.
        auto turret = ResourceSystem::Create<TurretConfig>(Args("Turrets/T{0}", ++_turrets));
        turret->TurretClass = TurretClassConfigLinkSafe(turretClass);
        turret->EnergyCost = cost;
        turret->Hitpoints = TurretStatProgress{.Base = hitpoints};
        return turret;
    }
    static PlatformStatsEntry Min(const Ptr<TurretClassConfig>& turretClass, int32_t count) {
        return {.TurretClass = TurretClassConfigLink(turretClass), .MinCount = count};
    }
    // The base stats and the class bonus are separate parts: the base gives 500 hit points and 9
    // bullet speed, while the bonus depends on the minimum. By default the bonus is 0.1 damage and
    // its class link is empty, meaning that it belongs to no class in particular.
    static Ptr<PlatformStatsConfig> Stats(std::vector<std::optional<PlatformStatsEntry>> minimum,
                                          TurretStats bonus = {.DamageMull = 0.1f}, TurretClassConfigLink of = {}) {
        auto stats = Make<PlatformStatsConfig>();
        stats->BaseStats = TurretStats{.HitpointsMul = 1, .HitpointsAdd = 500, .BulletSpeedAdd = 9};
        stats->ClassBonus =
            PlatformStatsBonus{.TurretClass = of, .MinTurretsCount = std::move(minimum), .Stats = bonus};
        return stats;
    }
    // Made directly and not through ResourceSystem, which suffices where the geometry is passed as
    // a pointer. A test that refers to a geometry by id or link creates it by path instead.
    static Ptr<PlatformConfig> Geometry(int32_t slots, int32_t energy = 10, Rank rank = Rank::B) {
        auto geometry = Make<PlatformConfig>();
        geometry->TurretsCount = slots;
        geometry->EnergyCapacity = energy;
        geometry->Rank = rank;
        return geometry;
    }

    Ptr<CarrierMechanicsConfig> Mechanics;
    Ptr<TurretClassConfig> A;
    Ptr<TurretClassConfig> B;

private:
    TempDir _dir;
    Ptr<AssetResolver> _resolver = Make<AssetResolver>();
    Ptr<IConfigsReader> _reader = Make<JsonConfigBaseReader>(_dir.Path());
    int _turrets = 0;
};

TEST_F(PlatformStats, MinimumCountsAddUpByClassAndSurplusOfOneClassMakesUpForNoOther) {
    const Ptr<TurretConfig> a = Turret(A);
    const Ptr<TurretConfig> b = Turret(B);
    // The null in aab is an empty slot between turrets. It must neither count towards a class nor
    // end the counting, or the B behind it would be missed.
    const std::vector<Ptr<TurretConfig>> aaa{a, a, a}, aab{a, nullptr, a, b}, aaab{a, a, a, b};
    struct Case {
        const char* What;
        std::vector<std::optional<PlatformStatsEntry>> Minimum;
        std::vector<Ptr<TurretConfig>> Installed;
        bool Holds;
    };
    // Entries of one class are summed: A 2 and A 1 ask for three A. The two A of aab then fail,
    // although its B is present, and aaab passes. In the second case the third A is surplus and
    // does not stand in for the missing B.
    const Case cases[] = {
        {"no minimum", {}, {}, true},
        {"B is missing", {Min(A, 2), Min(B, 1)}, aaa, false},
        {"met, past an empty slot", {Min(A, 2), Min(B, 1)}, aab, true},
        {"a second entry of A raises it to 3", {Min(A, 2), Min(B, 1), Min(A, 1)}, aab, false},
        {"three A and a B", {Min(A, 2), Min(B, 1), Min(A, 1)}, aaab, true},
        {"an entry without a class is skipped", {PlatformStatsEntry{.MinCount = 5}, Min(A, 1)}, aaa, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Stats(c.Minimum)->Validate(c.Installed), c.Holds) << c.What;

    // The minimum of one B is already met by aab, so another B is not needed there, while aaa has
    // none and still needs it.
    const Ptr<PlatformStatsConfig> stats = Stats({Min(A, 2), Min(B, 1)});
    EXPECT_TRUE(stats->TurretNeedToBonus(aab, ConfigId<TurretClassConfig>(B)) == false);
    EXPECT_TRUE(stats->TurretNeedToBonus(aaa, ConfigId<TurretClassConfig>(B)));
    EXPECT_TRUE(stats->IsInfluencedBy(ConfigId<TurretClassConfig>(A)));
}

// The automatic arrangement reads the minimum otherwise: a later entry of a class replaces the earlier one.
TEST_F(PlatformStats, TheArrangementTakesTheLastEntryOfAClassAsItsMinimum) {
    const Ptr<TurretConfig> a = Turret(A);
    // Returns the classes still short of their minimum, given the turrets already used. The stats
    // are built just to get at their class bonus.
    const auto missing = [&](std::vector<std::optional<PlatformStatsEntry>> minimum,
                             const std::vector<Ptr<TurretConfig>>& used) {
        return TurretManager::GetBestTurretClasses(*Stats(std::move(minimum))->ClassBonus, used);
    };
    EXPECT_THAT(missing({Min(A, 2), Min(A, 1)}, {a}), testing::IsEmpty()) << "one A meets the later 1";
    // The same two entries in the other order: the later 2 now counts, so one A is not enough and
    // A is reported.
    EXPECT_THAT(missing({Min(A, 1), Min(A, 2)}, {a}), testing::ElementsAre(A));
    EXPECT_THAT(missing({Min(B, 1), Min(A, 1)}, {a, nullptr}), testing::ElementsAre(B))
        << "an empty slot counts for no class";
}

TEST_F(PlatformStats, TheClassBonusGainsDamageByEnergyLevelOnlyWhenItGivesDamage) {
    EXPECT_FLOAT_EQ(Stats({})->GetClassBonusStats(3, Rank::B).DamageMull, 0.25f) << "0.1 + 3 x 0.05";
    EXPECT_FLOAT_EQ(Stats({})->GetClassBonusStats(3, Rank::C).DamageMull, 0.1f) << "no entry for the rank";
    // The bonus gives hit points and no damage, so the energy levels add nothing. Were the level
    // part added regardless, three levels would give 0.15.
    EXPECT_FLOAT_EQ(Stats({}, {.HitpointsAdd = 50})->GetClassBonusStats(3, Rank::B).DamageMull, 0.0f);

    const Ptr<TurretConfig> a = Turret(A);
    const Ptr<TurretConfig> b = Turret(B);
    // This bonus has two conditions: the installed turrets must include an A, and the turret asked
    // about must itself be of class A. The three checks below meet both, then break one at a time.
    const Ptr<PlatformStatsConfig> forA = Stats({Min(A, 1)}, {.DamageMull = 0.1f}, TurretClassConfigLink(A));
    EXPECT_FLOAT_EQ(forA->CalcStats(a.Get(), {a}, 0, Rank::B).DamageMull, 0.1f);
    EXPECT_FLOAT_EQ(forA->CalcStats(b.Get(), {a, b}, 0, Rank::B).DamageMull, 0.0f) << "of another class";
    EXPECT_FLOAT_EQ(forA->CalcStats(a.Get(), {b}, 0, Rank::B).DamageMull, 0.0f) << "the minimum fails";
    EXPECT_TRUE(forA->HasDamageClassBonus(a.Get(), {a}));
    EXPECT_FALSE(forA->HasHitPointsClassBonus(a.Get(), {a})) << "the bonus gives no hit points";

    // No turret is given, yet the bonus applies, because an empty class link leaves nothing to
    // match against. The minimum of one A still has to be met by the installed turrets.
    const TurretStats everyTurret = Stats({Min(A, 1)})->CalcStats(nullptr, {a}, 0, Rank::B);
    EXPECT_FLOAT_EQ(everyTurret.DamageMull, 0.1f) << "a bonus of no class reaches no turret too";
    EXPECT_FLOAT_EQ(everyTurret.HitpointsAdd, 500);
    // The base stats do set 9 here, so the 0 shows that CalcStats leaves this field out of its
    // result.
    EXPECT_FLOAT_EQ(everyTurret.BulletSpeedAdd, 0) << "bullet speed is not carried over";
}

TEST_F(PlatformStats, EnergyPricesAndProviderRanges) {
    const auto stats = Make<PlatformStatsConfig>();
    stats->EnergyCapacity = 5;
    // 10 from the geometry, 5 from the stats and 3 levels at 2 each, the fixture's EnergyByLevel,
    // make 21.
    EXPECT_EQ(Geometry(3, 10)->CalcEnergy(*stats, 3), 21);

    PlatformUpgradeInfo& upgrades = *Mechanics->PlatformUpgradeInfo;
    // Without a price table no level can be bought.
    EXPECT_EQ(upgrades.MaxEnergyLevel(), 0);
    upgrades.PriceItemTable = std::vector<std::optional<PlatformPriceItem>>{
        PlatformPriceItem{.Rank = Rank::C, .UpgradePrices = std::vector{1, 2, 3, 4, 5}},
        PlatformPriceItem{.Rank = Rank::B, .UpgradePrices = std::vector{1, 2, 3, 4}},
        PlatformPriceItem{.Rank = Rank::A, .UpgradePrices = std::vector{1, 2, 3, 4, 5, 6}}};
    // The lists hold 5, 4 and 6 prices, and the result is the length of the shortest. The shortest
    // is placed in the middle so that taking the first or the last list would fail.
    EXPECT_EQ(upgrades.MaxEnergyLevel(), 4);

    const auto first = ResourceSystem::Create<PlatformConfig>("Platforms/First");
    const auto second = ResourceSystem::Create<PlatformConfig>("Platforms/Second");
    PlatformProvider provider;
    provider.Geometries = std::vector<std::optional<PlatformProviderGeometry>>{
        PlatformProviderGeometry{
            .MinProgress = 1, .MaxProgress = 10, .Resources = std::vector{PlatformConfigLinkSafe(first)}},
        PlatformProviderGeometry{
            .MinProgress = 10, .MaxProgress = 20, .Resources = std::vector{PlatformConfigLinkSafe(second)}}};
    // Both ends of a range are inclusive, so progress 10 lies in 1 to 10 and also in 10 to 20, and
    // the order of the list decides. 20 still belongs to the second range and 21 to neither.
    EXPECT_EQ(provider.GetGeometries(10), std::vector{PlatformConfigLinkSafe(first)}) << "the first range wins";
    EXPECT_EQ(provider.GetGeometries(20), std::vector{PlatformConfigLinkSafe(second)});
    EXPECT_FALSE(provider.GetGeometries(21));
    EXPECT_FALSE(provider.GetStats(5)) << "no stats ranges";
}

TEST_F(PlatformStats, DeviceIconsCountEachDeviceAndGearScoreTakesExactCoreLevels) {
    const ObstacleConfigLink d1(ConfigId<ObstacleConfig>(11)), d2(ConfigId<ObstacleConfig>(12));
    // The second device lists no obstacles and so gets no icon. The d2 on the platform belongs to
    // no device and is not counted, which leaves one icon with the two d1.
    Mechanics->PlatformUiDevices = std::vector<std::optional<CarrierMechanicsConfig::PlatformUIDeviceInfo>>{
        CarrierMechanicsConfig::PlatformUIDeviceInfo{.Obstacles = std::vector{d1}},
        CarrierMechanicsConfig::PlatformUIDeviceInfo{}};
    const Ptr<PlatformConfig> geometry = Geometry(3);
    geometry->Obstacles = std::vector{d1, d1, d2};
    ASSERT_EQ(geometry->UiDeviceInfos().size(), 1u);
    EXPECT_EQ(geometry->UiDeviceInfos()[0].Count, 2);
    EXPECT_EQ(geometry->GetObstacleAtIndex(2), d2);
    // The index is one past the last obstacle, and the answer is an empty link.
    EXPECT_FALSE(geometry->GetObstacleAtIndex(3));

    GearScoreDeviceItem device;
    device.HitpointsBase = 10;
    device.PlatformBonusMultiplier = 2;
    device.HitpointsMultiplier = 3;
    device.CoreHitpointsItem =
        std::vector<std::optional<DeviceCoreHitpointsItem>>{DeviceCoreHitpointsItem{.CoreLevel = 1, .Hitpoints = 100},
                                                            DeviceCoreHitpointsItem{.CoreLevel = 5, .Hitpoints = 500}};
    // The second argument is multiplied by PlatformBonusMultiplier, 1 x 2, and added to the base
    // and the core's hit points before the whole is tripled: 3 x 512 = 1536.
    EXPECT_FLOAT_EQ(device.GetHitPoints(5, 1), 3 * (500 + 10 + 2));
    // Level 3 has no entry of its own, and neither 100 nor 500 nor a value between them is used: 3
    // x (0 + 10 + 0) = 30.
    EXPECT_FLOAT_EQ(device.GetHitPoints(3, 0), 30) << "between two levels the core adds nothing";
}

TEST_F(PlatformStats, PlatformDataCountsEnergyReplacesSlotsAndSortsByHitPoints) {
    const auto stats = Stats({});
    const Ptr<TurretConfig> three = Turret(A, 3), four = Turret(A, 4), x = Turret(B, 1);
    const PlatformData platform(PlatformId(1), Geometry(3, 10), stats, {three, nullptr, four}, 1, 0);
    // The turrets cost 3 and 4 out of 10, and the empty slot costs nothing.
    EXPECT_EQ(platform.GetEnergyLeft(), 3);
    // The argument names a slot whose turret is left out of the cost, here the one costing 4, so
    // 10 - 3 = 7 is what a replacement in that slot could use.
    EXPECT_EQ(platform.GetEnergyLeft(2), 7);
    // The result is not clamped at zero: 5 - 7 shows by how much the platform is overspent.
    EXPECT_EQ(PlatformData(PlatformId(1), Geometry(3, 5), stats, {three, four}, 1, 0).GetEnergyLeft(), -2);
    // The turrets have no hit points of their own, so this is the 500 of the base stats, which
    // appears once although two turrets are installed.
    EXPECT_EQ(platform.HitPoints(), 500);
    EXPECT_EQ(platform.CurrentHitPoints(1), 0) << "an empty slot";
    EXPECT_EQ(platform.GetTurretConfig(5), nullptr);

    // Three slots but an array of one turret. Placing x in slot 2 has to lengthen the array and
    // leave a null in slot 1.
    const PlatformData shorter(PlatformId(2), Geometry(3), stats, {three}, 1, 0);
    EXPECT_THAT(shorter.ReplaceTurret(2, x), testing::ElementsAre(three, nullptr, x))
        << "a slot past the end of a short array still takes the turret";
    // An index outside the geometry's slots gives the turrets back unchanged, not padded. With
    // three slots, 3 is the first index past the end.
    EXPECT_THAT(shorter.ReplaceTurret(-1, x), testing::ElementsAre(three));
    EXPECT_THAT(shorter.ReplaceTurret(3, x), testing::ElementsAre(three)) << "no such slot";
    EXPECT_THAT(PlatformData(PlatformId(3), Geometry(2), stats, {three, four}, 1, 0).ReplaceTurret(0, x),
                testing::ElementsAre(x, four));

    // Builds a platform without turrets, so its hit points come from the stats alone and its
    // energy from the geometry.
    auto withHitPoints = [&](float hitpoints, int32_t energy) {
        auto s = Make<PlatformStatsConfig>();
        s->BaseStats = TurretStats{.HitpointsAdd = hitpoints};
        return Make<PlatformData>(PlatformId(1), Geometry(1, energy), s, std::vector<Ptr<TurretConfig>>{}, 1, 0);
    };
    std::vector<Ptr<PlatformData>> sorted{withHitPoints(100, 5), withHitPoints(200, 3), withHitPoints(100, 9)};
    // A negative CompareTo puts the left platform first. More hit points lead, so 200 precedes
    // both of 100 in spite of its lower energy. Between equals the larger energy leads: 9 before
    // 5, the reverse of their order in the input.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& l, const auto& r) { return l->CompareTo(*r) < 0; });
    std::vector<std::pair<float, int32_t>> order;
    for (const auto& p : sorted)
        order.emplace_back(p->HitPoints(), p->GetEnergyCapacity());
    EXPECT_THAT(order, testing::ElementsAre(testing::Pair(200, 3), testing::Pair(100, 9), testing::Pair(100, 5)));
}

TEST_F(PlatformStats, CarrierPowerSumsTurretHitPointsOfPlatformsWhoseConfigsLoad) {
    // The descriptor refers to configs by id, so these are created through ResourceSystem, where
    // the ids can be resolved.
    const auto geometry = ResourceSystem::Create<PlatformConfig>("Platforms/Power");
    geometry->TurretsCount = 3;
    const auto stats = ResourceSystem::Create<PlatformStatsConfig>("PlatformStats/Power");
    const Ptr<TurretConfig> first = Turret(A, 1, 150.4f), second = Turret(A, 1, 200.3f);
    CarrierDescriptor carrier;
    // No geometry was created under id 999, so the first platform is left out along with its valid
    // turret. The second has an empty id between its two turrets, which adds nothing.
    carrier.Platforms = std::vector<PlatformDescriptor>{
        {.Geometry = ResourceId(999), .Stats = stats->ToResourceId(), .Turrets = std::vector{first->ToResourceId()}},
        {.Geometry = geometry->ToResourceId(),
         .Stats = stats->ToResourceId(),
         .Turrets = std::vector{first->ToResourceId(), ResourceId(), second->ToResourceId()}},
    };
    // 150.4 + 200.3 is 350.7, and the integer result is 350, not 351. Counting the first platform
    // too would give about 501.
    EXPECT_EQ(PlatformData::CalcPower(carrier), 350);
    EXPECT_EQ(PlatformData::CreatePlatformData(nullptr), nullptr);
}

} // namespace
} // namespace corvane
