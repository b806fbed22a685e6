#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"
#include "game/ground/content/key_strings.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/economy/currency/currency_data.h"
#include "game/model/economy/currency/currency_generator_config.h"
#include "game/model/economy/currency/energy_generator.h"
#include "game/model/economy/currency/limiter_config.h"
#include "game/model/economy/currency/rule_generators.h"
#include "game/model/economy/currency/tech_generator.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

const DateTime Start = DateTime(2026, 3, 1);

DateTime After(double seconds) {
    return Start.AddSeconds(seconds);
}

TEST(OfflineFormula, MakesOnlyWholeUnitsThatCompleteAWholeSecond) {
    struct Case {
        int32_t Max, Value, Capacity;
        double Elapsed;
        int32_t Made;
        double EventTimeMovedBy; // Where the server moves the event time to.
    };
    const Case cases[] = {
        {100, 95, 3600, 3600, 5, 3600},         // never more than the room left, and full moves it to now
        {100, 0, 3600, 0, 0, 0},                // no time has passed
        {100, 100, 3600, 600, 0, 600},          // already full
        {100, 0, 0, 600, 0, 0},                 // no capacity
        {100, 0, 30, 1, 0, 0},                  // three units, but not yet a whole second of them
        {100, 0, 30, 2, 6, 1},                  // six units, the last made in the first second
        {10, 0, 3600, 900, 2, 720},             // a quarter hour gives two, and the third is under way
        {10, 0, 3600, 900.9, 2, 720},           // a fraction of a second is dropped
        {INT32_MAX, 0, 1, 4e9, INT32_MAX, 4e9}, // the room left rounds up in single precision and stays in range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Max << " " << c.Value << " " << c.Capacity << " " << c.Elapsed);
        EXPECT_EQ(CurrencyGeneratorAsyncBase::GetOfflineDelta(c.Max, c.Value, After(c.Elapsed), Start, c.Capacity),
                  c.Made);
        EXPECT_EQ(CurrencyGeneratorAsyncBase::GetOfflineEventTime(c.Max, c.Value, After(c.Elapsed), Start, c.Capacity),
                  After(c.EventTimeMovedBy));
    }
}

Ptr<EnergyAsyncGeneratorConfig> Energy() {
    auto config = Make<EnergyAsyncGeneratorConfig>();
    config->NormalParameters = EnergyGeneratorEntry{.MaxValue = 10, .TimeCapacity = 3600};
    config->PremiumParameters = EnergyGeneratorEntry{.MaxValue = 10, .TimeCapacity = 1800};
    return config;
}

TEST(EnergyRefill, FollowsThePremiumAndCountsDownByTheNormalRate) {
    const Ptr<EnergyAsyncGeneratorConfig> energy = Energy();
    const DateTime noPremium = DateTime::MinValue;
    EXPECT_EQ(energy->Produced(0, Start, After(900), noPremium), 2);
    EXPECT_EQ(energy->NextTick(0, Start, After(900)), After(1080));
    EXPECT_EQ(energy->TimeToFull(4, After(900)), After(900 + 2160));
    // Premium runs on past now: the faster rate.
    EXPECT_EQ(energy->Produced(0, Start, After(900), After(7200)), 5);
    // Premium ended after a quarter hour, an hour ago: five at its rate, then ten minutes' worth of the normal rate
    // goes on from five, and the total stays within the maximum.
    EXPECT_EQ(energy->Produced(0, Start, After(1500), After(900)), 5 + 1);
    EXPECT_EQ(energy->Produced(0, Start, After(900 + 7200), After(900)), 10);
}

TEST(EnergyRefill, SettlingLosesNoPartOfAUnit) {
    const Ptr<EnergyAsyncGeneratorConfig> energy = Energy();
    // 500 s: one unit made at 360 s, the next 140 s under way. Settling at 500 and again at 720 makes two in all.
    const int32_t first = energy->Produced(0, Start, After(500), DateTime::MinValue);
    const DateTime moved = energy->Settled(0, Start, After(500), DateTime::MinValue);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(moved, After(360));
    EXPECT_EQ(energy->Produced(first, moved, After(720), DateTime::MinValue), 1);
}

TEST(TechPoints, TakeTheLatestEntryAtOrBelowTheLevelAndFillFasterWithMorePlatforms) {
    TechCurrencyGeneratorConfig config;
    config.Parameters = {TechCurrencyGeneratorEntry{1, 100, 7200}, std::nullopt,
                         TechCurrencyGeneratorEntry{3, 200, 7200}, TechCurrencyGeneratorEntry{3, 300, 3600}};
    EXPECT_EQ(config.GetParams(0), nullptr);
    EXPECT_EQ(config.GetParams(2)->MaxValue, 100);
    EXPECT_EQ(config.GetParams(4)->MaxValue, 300) << "the later of two entries at level 3";
    EXPECT_FLOAT_EQ(config.GetParams(4)->GetSpeedPerHour(), 300);
    EXPECT_EQ(config.CapacityFor(4, 3), 1200);
    EXPECT_EQ(config.CapacityFor(4, 0), 0);

    // Three platforms at level 4 make 300 in 1200 s: a quarter of an hour makes 225.
    EXPECT_EQ(TechCurrencyGenerator::Delta(config, 4, 3, 0, Start, After(900)), 225);
    EXPECT_EQ(TechCurrencyGenerator::NextTick(config, 4, 3, Start, After(900)), After(904));
    EXPECT_EQ(TechCurrencyGenerator::TimeToFull(config, 4, 3, 225, After(900)), After(1200));
    // No platforms: nothing is made and it is full at once.
    EXPECT_EQ(TechCurrencyGenerator::Delta(config, 4, 0, 0, Start, After(900)), 0);
    EXPECT_EQ(TechCurrencyGenerator::TimeToFull(config, 4, 0, 0, After(900)), After(900));

    // Collecting is offered once the points held stand for 590 s of one platform's production at 300 an hour: 50 do
    // (600 s), 49 (588 s) do not.
    config.NotificationDeltaSeconds = 590;
    EXPECT_TRUE(config.CanCollect(4, 50));
    EXPECT_FALSE(config.CanCollect(4, 49));
    EXPECT_FALSE(config.CanCollect(0, 50)) << "no entry for the level";
    config.NotificationDeltaSeconds = 0;
    EXPECT_FALSE(config.CanCollect(4, 0)) << "nothing held";
}

TEST(RuleRefills, ShowFullOrEmptyOnceANewIntervalHasBegun) {
    TournamentCurrencyGeneratorConfig tournament;
    tournament.TimeCapacity = 3600;
    const DateTime interval = After(1000);
    // Before the interval: nothing, and the next unit at its start.
    EXPECT_EQ(tournament.Delta(0, 10, interval, Start, After(500)), 0);
    EXPECT_EQ(tournament.NextTick(0, 10, interval, Start, After(500)), interval);
    // Begun after the server's last event: full, and the next unit one unit's time after the start.
    EXPECT_EQ(tournament.Delta(4, 10, interval, Start, After(1100)), 6);
    EXPECT_EQ(tournament.NextTick(4, 10, interval, Start, After(1100)), After(1360));
    // Within the interval it refills like energy.
    EXPECT_EQ(tournament.Delta(0, 10, interval, After(1000), After(1900)), 2);

    EXPECT_EQ(AsyncResetGeneratorConfig::Delta(40, interval, Start, After(1100)), -40);
    EXPECT_EQ(AsyncResetGeneratorConfig::Delta(40, interval, After(1000), After(1100)), 0);
    EXPECT_EQ(AsyncResetGeneratorConfig::Delta(40, interval, Start, interval), 0) << "not yet begun";
}

TEST(CoreLevelLimiter, MatchesLevelsExactly) {
    CoreLevelLimiterConfig limiter;
    limiter.Params = {CoreLevelLimiterConfig::CapacityParam{1, 100}, std::nullopt,
                      CoreLevelLimiterConfig::CapacityParam{2, 250}, CoreLevelLimiterConfig::CapacityParam{3, 500}};
    EXPECT_EQ(limiter.GetLimit(2), 250);
    EXPECT_EQ(limiter.GetLimit(4), 0);
    EXPECT_EQ(limiter.GetMaxCoreLevel(), 3);
    EXPECT_EQ(limiter.GetLevelForValue(250), 3);
    EXPECT_EQ(limiter.GetLevelForValue(600), -1);
    EXPECT_EQ(CoreLevelLimiterConfig().GetMaxCoreLevel(), 0);
}

TEST(Limiters, NameTheNextLevelsCapacityInTheirPopupUntilTheHighestLevel) {
    const Ptr<KeyStrings> strings = Make<KeyStrings>();
    strings->MarksFormats = true;
    StringSystem::Strings = strings;
    const std::shared_ptr<void> release(nullptr, [](void*) { StringSystem::ReleaseInstance(); });
    CoreLevelLimiterConfig core;
    core.Title = "lab_storage";
    core.CountFormat = "storage_count";
    core.Description = "storage_next";
    core.DescriptionMax = "storage_full";
    core.Params = {CoreLevelLimiterConfig::CapacityParam{1, 100}, CoreLevelLimiterConfig::CapacityParam{2, 250},
                   CoreLevelLimiterConfig::CapacityParam{3, 500}};
    struct Case {
        int32_t Level;
        std::string Description, Count;
    };
    const Case cases[] = {{1, "storage_next 250", "storage_count [100]"},
                          {2, "storage_next 500", "storage_count [250]"},
                          {3, "storage_full", "storage_count [500]"}};
    for (const Case& c : cases) {
        const Ptr<PopupInfoCustomData> data = core.GetPopupData(c.Level);
        EXPECT_EQ(data->Header, "lab_storage");
        EXPECT_EQ(data->Description, c.Description) << c.Level;
        EXPECT_EQ(data->Count, c.Count) << c.Level;
    }

    TournamentLimiterConfig tournament;
    tournament.Title = "cup_title";
    tournament.Description = "cup_desc";
    tournament.CountFormat = "cup_count";
    tournament.MaxCount = 40;
    const Ptr<PopupInfoCustomData> fixed = tournament.GetPopupData();
    EXPECT_EQ(fixed->Header, "cup_title");
    EXPECT_EQ(fixed->Description, "cup_desc") << "used as stored";
    EXPECT_EQ(fixed->Count, "cup_count [40]");
}

// The server's own generators travel with the configs: links first, then the condition behind its presence flag.
TEST(CurrencyGeneratorConfig, KeepsItsFieldsInOrderAndAnAbsentConditionAsAFlag) {
    CurrencyGeneratorConfig config;
    config.Currency = CurrencyConfigLink(ConfigId<CurrencyConfig>(7));
    config.NeedPushNotification = true;
    config.PushNotificationDescription = "push_refill";
    FastBufferWriter writer;
    config.Serialize(writer);
    const Bytes bytes = writer.ToArray();
    FastBufferReader reader(bytes);
    EXPECT_TRUE(reader.ReadBool()) << "enabled by default";
    EXPECT_EQ(reader.ReadInt32(), 0);
    EXPECT_EQ(reader.ReadInt32(), 7);
    EXPECT_EQ(reader.ReadInt32(), 0);
    EXPECT_EQ(reader.ReadInt32(), 0);
    EXPECT_FALSE(reader.ReadBool()) << "no limit condition";
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_EQ(reader.ReadString(), "push_refill");

    config.LimitCondition = Make<LimitCondition>();
    config.LimitCondition->Value = 3;
    FastBufferWriter again;
    config.Serialize(again);
    const Bytes withCondition = again.ToArray();
    FastBufferReader back(withCondition);
    CurrencyGeneratorConfig read;
    read.Deserialize(back);
    ASSERT_TRUE(read.LimitCondition);
    EXPECT_EQ(read.LimitCondition->Value, 3);
    EXPECT_EQ(read.Currency.ConfigId(), 7u);
    EXPECT_EQ(read.PushNotificationDescription, "push_refill");
}

TEST(CurrencyData, KeepsTheServersValueAtZeroOrMoreAndAnnouncesOnlyChanges) {
    const auto config = Make<CurrencyConfig>();
    CurrencyData coins(config, 10);
    int changes = 0;
    coins.ChangeEvent.Add(Owner::None(), [&](const Ptr<CurrencyConfig>&) { ++changes; });
    coins.SetValue(-5);
    coins.SetValue(-5);
    EXPECT_EQ(coins.Value(), 0);
    EXPECT_EQ(coins.PrevValue(), 10);
    EXPECT_EQ(changes, 1);
    coins.SetGeneratedValue(3);
    EXPECT_EQ(coins.Value(), 3);
    EXPECT_EQ(coins.Limit(), 3);

    config->Unlimit = true;
    EXPECT_EQ(coins.Value(), CurrencyConfig::UnlimitedValue);
    EXPECT_EQ(coins.PrevValue(), CurrencyConfig::UnlimitedValue);
    EXPECT_EQ(coins.Limit(), CurrencyConfig::UnlimitedValue);
}

} // namespace
} // namespace corvane
