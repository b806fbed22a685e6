/*
 * Checks how calculators turn game state into a number, how that number is compared with a
 * threshold, and how conditions built on them are read and evaluated. The fake managers stand
 * behind the real interfaces; the Calcers fixture registers them in a container, which the tests
 * pass to Calc and Subscribe. A test sets state on a fake, reads the value, then raises the
 * manager's event by hand to see whether the subscriber is told. The comparison and stream tests
 * need no container.
 */
#include "base/fields/type_of.h"
#include "base/stream/network_stream.h"
#include "game/ground/app/container/app_container.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/content/configs/record_stream.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/economy/technologies/i_technology_manager.h"
#include "game/model/mechanics/conditions/calcers.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/modes/i_mode_manager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane {
namespace {

// The tolerance lies between 0.0005 and 0.002, the nearest differences tried on either side of it.
// Within it the strict comparisons fail and the inclusive ones hold, so 5.0005 still counts as
// less than or equal to 5, and 4.9995 is not less than 5.
TEST(CalcerComparison, CountsValuesWithinTheToleranceAsEqual) {
    struct Case {
        float Actual;
        bool Less, LessOrEqual, Equal, MoreOrEqual, More;
    };
    const Case cases[] = {
        {5.0f, false, true, true, true, false},    {5.0005f, false, true, true, true, false},
        {4.9995f, false, true, true, true, false}, {5.002f, false, false, false, true, true},
        {4.998f, true, true, false, false, false}, {std::nanf(""), false, false, false, false, false},
    };
    // The NaN row expects false for all five types. Writing one comparison as the negation of
    // another, such as MoreOrEqual as not Less, would break that row.
    for (const Case& c : cases) {
        EXPECT_EQ(CalcerComparison::Holds(EqualType::Less, c.Actual, 5), c.Less) << c.Actual;
        EXPECT_EQ(CalcerComparison::Holds(EqualType::LessOrEqual, c.Actual, 5), c.LessOrEqual) << c.Actual;
        EXPECT_EQ(CalcerComparison::Holds(EqualType::Equal, c.Actual, 5), c.Equal) << c.Actual;
        EXPECT_EQ(CalcerComparison::Holds(EqualType::MoreOrEqual, c.Actual, 5), c.MoreOrEqual) << c.Actual;
        EXPECT_EQ(CalcerComparison::Holds(EqualType::More, c.Actual, 5), c.More) << c.Actual;
    }
    // The two values are equal, so only the unknown type can make this false.
    EXPECT_FALSE(CalcerComparison::Holds(static_cast<EqualType>(7), 5, 5)) << "an unknown type never holds";
}

// The stream holds the comparison type as an int32, the calculator's config id as a uint32 and the
// threshold as a single. The order is part of the format: swapping two writes would put the wrong
// bits into the fields.
TEST(CalcerCondition, ReadsItsFieldsInOrderWithTheirDefaults) {
    const CalcerCondition fresh;
    EXPECT_EQ(fresh.EqualType, EqualType::Less);
    EXPECT_EQ(fresh.Value, 1.0f);

    NetworkStream stream;
    stream.WriteInt32(3);
    stream.WriteUInt32(4321);
    stream.WriteSingle(2.5f);
    // ClientCalcer is read from the same three fields in the same order as the CalcerCondition
    // further down.
    ClientCalcer read;
    NetworkStream in(stream.ToArray());
    ReadValue(in, TypeOf<ClientCalcer>(), &read);
    EXPECT_EQ(read.EqualType, EqualType::MoreOrEqual);
    EXPECT_EQ(read.CalcerConfig.ConfigId(), 4321u);
    EXPECT_EQ(read.Value, 2.5f);

    // Reading does not reject a type number outside the enum; 7 is stored as it came. Holds
    // therefore has to answer false for it, even though the two values match.
    NetworkStream unknown;
    unknown.WriteInt32(7);
    unknown.WriteUInt32(0);
    unknown.WriteSingle(5);
    CalcerCondition odd;
    NetworkStream back(unknown.ToArray());
    ReadValue(back, TypeOf<CalcerCondition>(), &odd);
    EXPECT_FALSE(CalcerComparison::Holds(odd.EqualType, 5, odd.Value)) << "a type the stream invents never holds";
}

// Lab and List are public so that a test can change what the calculators see between two calls.
// The events the tests raise on this object are inherited, not declared here.
class FakeTechnologies final : public Object, public ITechnologyManager {
public:
    void Declare(Dependencies&) override {}
    // Readiness is reported at once, inside the call, so nothing has to be waited for.
    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}
    const std::vector<Ptr<TechnologyData>>& Technologies() const override { return List; }
    int32_t LabLevel() const override { return Lab; }
    // The calculators read only the two above.
    int32_t MaxLabLevel() const override { return 0; }
    Ptr<TechnologyData> GetData(const TechnologyConfig&) const override { return nullptr; }
    ItemUpgradePrice GetUpgradePrice(const TechnologyConfig&) const override { return {}; }
    void UpgradeTechnology(const TechnologyConfig&, bool, Action) override {}
    void UpgradeLab(int32_t, Callback<void(bool)>) override {}
    int32_t GetMaxAvailableTechLevel(int32_t) const override { return 0; }
    const TechnologyProgressPoint* GetPoint(const TechnologyConfig&, int32_t) const override { return nullptr; }
    ItemUpgradePrice GetUpgradeLabPrice() const override { return {}; }
    bool CanUpgradeLab() const override { return false; }
    bool CanBeUpgrade(const TechnologyConfig&) const override { return false; }
    bool IsLabMaxLevel() const override { return false; }
    int32_t GetMaxTechLevel() const override { return 0; }
    bool IsLabUnlocked() const override { return true; }
    std::string GetProgressCapCondition() const override { return {}; }
    std::string GetCoreCapCondition() const override { return {}; }
    std::string GetLabCapCondition() const override { return {}; }
    ItemUpgradePrice GetUpgradeByCrystalsPrice(const TechnologyConfig&) const override { return {}; }
    bool CanBeUpgradeByCrystals(const TechnologyConfig&) const override { return false; }

    std::vector<Ptr<TechnologyData>> List;
    int32_t Lab = 1;
};

// Reports no modes, no chapters and no progress, and its lookups give null, so a star count above
// 0 could not come from here.
class FakeModes final : public Object, public IModeManager {
public:
    void Declare(Dependencies&) override {}
    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}
    std::vector<Ref<IModeData>> Modes() const override { return {}; }
    bool Cheating() const override { return false; }
    void SetCheating(bool) override {}
    bool HasResult() const override { return false; }
    bool LastVictoryResult() const override { return false; }
    Ref<IModeData> Mode(ConfigId<ModeConfig>) const override { return nullptr; }
    Ref<IModeData> ModeOfType(int32_t) const override { return nullptr; }
    Ptr<ShopItemConfigPrice> GetPrice(const ModePointData&, MissionComplexity, bool) const override { return {}; }
    Ptr<ModeConfig> GetAvailableModeConfig(int32_t) const override { return nullptr; }
    bool Check(const ModePointCondition&) const override { return false; }
    int Progress() const override { return 0; }
    int32_t Chapter() const override { return 0; }
    Ptr<ChapterData> GetChapter(int32_t) const override { return nullptr; }
    const std::vector<Ptr<ChapterData>>& Chapters() const override { return _chapters; }
    Ptr<IItemSource> GetItemSource(const Ptr<ItemConfig>&) const override { return nullptr; }
    void StartMission(const StartMissionInfo&, std::optional<std::vector<ConfigId<PowerUpConfig>>>,
                      Callback<void(bool, uint64_t)>) override {}
    void StartRevengeMission(const StartMissionInfo&, uint64_t, Callback<void(bool, uint64_t)>) override {}

private:
    // Chapters() returns a reference, so the empty list has to be a member; a temporary would be
    // gone by the time the caller read it.
    std::vector<Ptr<ChapterData>> _chapters;
};

// The core level is fixed at 7, the value the core level test expects. The multipliers return 1,
// so they would leave a product unchanged.
class FakeTurrets final : public Object, public ITurretManager {
public:
    void Declare(Dependencies&) override {}
    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}
    int32_t CoreLevel() const override { return 7; }
    int32_t MaxCoreLevel() const override { return 7; }
    std::vector<Ptr<TurretConfig>> GetTurretsByClass(const Ptr<TurretClassConfig>&) override { return {}; }
    bool HasTurret(const Ptr<TurretConfig>&) override { return false; }
    bool TurretAvailable(const Ptr<TurretConfig>&) const override { return false; }
    bool HasNewTurrets(const Ptr<TurretClassConfig>&) override { return false; }
    bool IsNewTurret(const Ptr<TurretConfig>&) override { return false; }
    void RemoveNewTurret(const Ptr<TurretConfig>&) override {}
    bool HasNewBuyableTurrets(const Ptr<TurretClassConfig>&) override { return false; }
    bool IsNewBuyableTurret(const Ptr<TurretConfig>&) override { return false; }
    void RemoveNewBuyableTurret(const Ptr<TurretConfig>&) override {}
    float GetDamageMult(int32_t) override { return 1; }
    float GetHpMult(int32_t) override { return 1; }
    int32_t UnlockTurretLevel(const Ptr<TurretConfig>&) const override { return 0; }
    float GetMiddleHitpoints(int32_t) override { return 0; }
    float GetMiddleDamage(int32_t) override { return 0; }
    void CoreLevelUpgrade(UpgradeCallback) override {}
    Ptr<TurretConfig> GetBestTurret(int32_t, const Ptr<TurretClassConfig>&) override { return nullptr; }
    std::vector<Ptr<TurretConfig>> GetBestTurrets(const PlatformStatsBonus&, int32_t, int32_t) override { return {}; }
    Ptr<TurretConfig> GetLowCostTurret(const PlatformStatsBonus&, int32_t,
                                       const std::vector<Ptr<TurretConfig>>&) override {
        return nullptr;
    }
};

// Members are initialised before the constructor body runs, so the container and the three fakes
// already exist when they are registered, although they are declared at the end of the class.
class Calcers : public testing::Test {
protected:
    Calcers() {
        container->Add<ITechnologyManager>(technologies);
        container->Add<IModeManager>(modes);
        container->Add<ITurretManager>(turrets);
        // The container is also published globally, for code that is not handed one;
        // Condition::Check(), for example, takes no arguments.
        AppContainerHolder::SetContainer(container);
    }
    // The destructor body runs before the members are destroyed, so the holder lets go while the
    // container still exists, and the next test starts without it.
    ~Calcers() override { AppContainerHolder::ReleaseInstance(); }

    // Puts the technology in the manager's list and returns the same pointer, so a test can raise
    // a change event for an entry the calculator really reads.
    Ptr<TechnologyData> Technology(int32_t value) {
        auto technology = Make<TechnologyData>();
        technology->Value = value;
        technologies->List.push_back(technology);
        return technology;
    }

    Ptr<AppContainer> container = Make<AppContainer>();
    Ptr<FakeTechnologies> technologies = Make<FakeTechnologies>();
    Ptr<FakeModes> modes = Make<FakeModes>();
    Ptr<FakeTurrets> turrets = Make<FakeTurrets>();
};

TEST_F(Calcers, TheWeakestTechnologyIsZeroWithoutTechnologiesAndIsHeardUntilTheTokenIsDisposed) {
    const MinTechnologyLevelCalcerConfig calcer;
    // With an empty list there is no minimum to take, so this case needs an answer of its own,
    // which is 0.
    EXPECT_EQ(calcer.Calc(*container), 0.0f);
    Technology(3);
    // The weakest is added between 3 and 2, so neither taking the first entry nor taking the last
    // would give 1.
    const Ptr<TechnologyData> weakest = Technology(1);
    Technology(2);
    EXPECT_EQ(calcer.Calc(*container), 1.0f);

    int heard = 0;
    Token token = calcer.Subscribe({Owner::None(), [&] { ++heard; }}, *container);
    technologies->TechnologyChangeEvent(weakest);
    EXPECT_EQ(heard, 1);
    token.Dispose();
    // Disposing a token twice must do no harm: the second call changes nothing, and the event
    // raised afterwards still goes unheard.
    token.Dispose();
    technologies->TechnologyChangeEvent(weakest);
    EXPECT_EQ(heard, 1);
}

// Calc gives the level as a float, and the subscription hangs on the turret manager's
// CoreLevelEvent.
TEST_F(Calcers, TheCoreLevelIsHeardThroughItsOwnEvent) {
    const CoreLevelCalcerConfig calcer;
    EXPECT_EQ(calcer.Calc(*container), 7.0f);
    int heard = 0;
    const Token token = calcer.Subscribe({Owner::None(), [&] { ++heard; }}, *container);
    turrets->CoreLevelEvent();
    EXPECT_EQ(heard, 1);
}

TEST_F(Calcers, TheLabLevelIsHeardThroughItsOwnEvent) {
    const LabLevelCalcerConfig calcer;
    technologies->Lab = 4;
    EXPECT_EQ(calcer.Calc(*container), 4.0f);
    int heard = 0;
    const Token token = calcer.Subscribe({Owner::None(), [&] { ++heard; }}, *container);
    // This event comes from the same manager but concerns technologies. It must not reach the
    // subscriber, so the count ends at 1 rather than 2.
    technologies->TechnologyChangeEvent(Technology(1));
    technologies->LabLevelChangeEvent();
    EXPECT_EQ(heard, 1);
}

TEST_F(Calcers, StarsOfAnAbsentModeListAreNone) {
    StarsCalcerConfig calcer;
    EXPECT_EQ(calcer.Calc(*container), 0.0f);
    // Emplacing turns the absent list into a present but empty one. Both give 0, so the absent
    // list must be tested for before it is iterated.
    calcer.Modes.emplace();
    EXPECT_EQ(calcer.Calc(*container), 0.0f);
}

TEST_F(Calcers, AConditionsCalculatorGroupNeedsItsArrayAndHoldsWhenEmpty) {
    Condition condition;
    // With ForceResult on, the outcome would be taken from ForceResultValue; it is off so that
    // Check() really looks at the calculator records.
    condition.ForceResult = false;
    condition.CheckCalcerConditions = true;
    // Switching the group on without giving it an array is an error rather than a pass. An array
    // without records passes, because no record in it fails.
    EXPECT_THROW(condition.Check(), ArgumentError) << "enabled without records";
    condition.CalcerConditions.emplace();
    EXPECT_TRUE(condition.Check()) << "an empty group holds";
}

} // namespace
} // namespace corvane
