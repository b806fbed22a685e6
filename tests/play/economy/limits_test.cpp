/*
 * Checks how limits and counters behave on a client with a local server: which period they belong
 * to, when they are used up, and what starts them again. Counts are raised by cheat rewards, by
 * turns on the server or by a finished mission, and the scenarios read them back through the
 * client's managers. Time is the driver's own clock, which starts at noon, so advancing it by
 * twelve hours reaches the midnight that renews a daily limit. The client must be booted before a
 * manager is asked for, and changes to the server's setup come before that.
 */
#include "local_server/economy/limits/limits.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/data/gameplay_complete_holder.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/model/economy/counters/counter_config.h"
#include "game/model/economy/counters/i_counter_manager.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_config.h"
#include "game/model/social/social_manager_config.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Gives the id without loading the config, which is enough for the limit manager and for
// comparing.
ConfigId<LimitConfig> LimitNamed(std::string_view name) {
    return ConfigId<LimitConfig>(ConfigUtils::IdOf(Args("limits/{0}", name)));
}

// Loads the config as well, because the counter manager is asked with the config itself.
Ptr<CounterConfig> CounterNamed(std::string_view name) {
    return ConfigId<CounterConfig>(ConfigUtils::IdOf(Args("counters/{0}", name))).Load();
}

// The driver's clock starts on a Wednesday at noon.
const DateTime Tomorrow = ClientDriver::Epoch.Date().AddDays(1);

// The fixture has the same name as the server's Limits, so its tests have to write corvane::Limits
// to reach the latter.
class Limits : public testing::Test {
protected:
    Limits() { client.ServerSetup.AllowsCheats = true; }

    // Looks the limit up on each call, so the same expression works before and after a restart.
    // The result can be null, which is why some tests assert it first.
    static Ptr<ILimitData> Limit(std::string_view name) { return AppController::Limit()->Limit(LimitNamed(name)); }
    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    // Sends one request for all repetitions and returns once it is answered. The flag is captured
    // by reference, so the wait must end before the method does. A "RerollUse" applied three times
    // raises DailyRerolls from 0 to 3.
    void ApplyReward(std::string_view reward, int32_t times) {
        bool answered = false;
        AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(
            CheatRequestFactory::ApplyReward(times, ResourceId(ConfigUtils::IdOf(Args("rewards/{0}", reward))),
                                             {Owner::None(), [&] { answered = true; }}));
        client.WaitUntil([&] { return answered; });
    }

    ClientDriver client;
};

// Shows the different kinds of end a limit can have: the next midnight, the first of the next
// month, and the two extremes of DateTime.
TEST_F(Limits, ArriveWithTheLoginForTheirCurrentPeriods) {
    client.Boot();
    const Ptr<ILimitData> daily = Limit("DailyRerolls");
    ASSERT_TRUE(daily);
    EXPECT_TRUE(daily->Available());
    EXPECT_EQ(daily->Value(), 0);
    EXPECT_EQ(daily->Max(), 3);
    EXPECT_EQ(daily->ExpireDate(), Tomorrow);
    EXPECT_EQ(Limit("Resurrections")->ExpireDate(), DateTime::MaxValue) << "never, not 0";
    EXPECT_TRUE(Limit("Resurrections")->Available());
    // An end at MinValue does not count as passed: the limit is still available, with one use
    // left.
    EXPECT_EQ(Limit("StarterPack")->ExpireDate(), DateTime::MinValue);
    EXPECT_EQ(Limit("StarterPack")->ValueLeft(), 1);
    EXPECT_TRUE(Limit("StarterPack")->Available());
    EXPECT_FALSE(Limit("WeekendBonus")->Available()) << "a Wednesday is not in its days";
    EXPECT_EQ(Limit("MonthlyKeys")->ExpireDate(), DateTime(2030, 4, 1));
    // An id that belongs to another kind of config gives no limit. An empty id, in the next check,
    // counts as available, so content without a limit is not blocked.
    EXPECT_FALSE(AppController::Limit()->Limit(ConfigId<LimitConfig>(ConfigUtils::IdOf("currencies/Coins"))));
    EXPECT_TRUE(AppController::Limit()->Available({}));
}

TEST_F(Limits, AUsedUpLimitStaysSoAcrossARestartUntilTheServerRenewsItsDay) {
    client.Boot();
    ASSERT_TRUE(Limit("DailyRerolls"));
    int changes = 0;
    // The manager's event tells of any limit, so the name is compared and the resulting bool, 0 or
    // 1, is added.
    AppController::Limit()->ChangeEvent.Add(
        Owner::None(), [&](const ILimitData& limit) { changes += limit.Config()->ShortName() == "DailyRerolls"; });
    ApplyReward("RerollUse", 3);
    EXPECT_EQ(Limit("DailyRerolls")->Value(), 3);
    EXPECT_FALSE(Limit("DailyRerolls")->Available());
    // Three uses in one request are heard as three changes, not one jump to 3.
    EXPECT_EQ(changes, 3);

    Runner::RestartApp("");
    client.WaitForRestart();
    EXPECT_EQ(Limit("DailyRerolls")->Value(), 3);
    EXPECT_FALSE(Limit("DailyRerolls")->Available());

    client.Run(1);
    // From noon this reaches midnight exactly, the moment at which the limit expires.
    client.Clock.Advance(TimeSpan::FromHours(12));
    client.WaitUntil([&] { return Limit("DailyRerolls")->Available(); });
    EXPECT_EQ(Limit("DailyRerolls")->Value(), 0);
    // The renewed limit belongs to the new day, so its end has moved on by one day as well.
    EXPECT_EQ(Limit("DailyRerolls")->ExpireDate(), Tomorrow.AddDays(1));
    EXPECT_EQ(Limit("Resurrections")->Value(), 0);
}

// The server renews a day on a beat of its own in real time, which a few frames of the test's clock do not last
// until: the driver waits for that beat before the first frame after the clock has moved.
TEST_F(Limits, TheFirstFramesAfterTheClockMovesHoldTheServersNewDay) {
    client.Boot();
    ApplyReward("RerollUse", 3);
    ASSERT_FALSE(Limit("DailyRerolls")->Available());
    client.Clock.Advance(TimeSpan::FromHours(12));
    // Two frames and no WaitUntil: the checks below must hold at once, and a wait would hide a
    // renewal that comes late.
    client.Step(2);
    EXPECT_TRUE(Limit("DailyRerolls")->Available());
    EXPECT_EQ(Limit("DailyRerolls")->Value(), 0);
}

// An avatar that a limit unlocks stays locked until that limit has counted something.
TEST_F(Limits, AnAvatarOfALimitUnlocksOnceTheLimitHasCounted) {
    client.Boot();
    // An avatar with no limit set is unlocked from the start.
    DefaultAvatarConfig avatar;
    EXPECT_TRUE(avatar.Unlocked());
    avatar.Limit = LimitConfigLink(LimitNamed("DailyRerolls"));
    EXPECT_FALSE(avatar.Unlocked());
    ApplyReward("RerollUse", 1);
    // One use of three is enough; the limit need not be used up.
    EXPECT_TRUE(avatar.Unlocked());
}

TEST_F(Limits, ConditionsAskForRoomOrCompareTheCount) {
    client.Boot();
    ApplyReward("RerollUse", 2);
    // An empty name stands for a config that is not a limit, to see what a condition does when its
    // limit cannot be found.
    const auto check = [](bool onlyAvailable, EqualType type, int32_t value, bool invert, std::string_view limit) {
        LimitCondition condition;
        condition.LimitConfig =
            limit.empty() ? ConfigId<LimitConfig>(ConfigUtils::IdOf("currencies/Coins")) : LimitNamed(limit);
        condition.OnlyAvailable = onlyAvailable;
        condition.EqualType = type;
        condition.Value = value;
        condition.Not = invert;
        return AppController::Limit()->Check(&condition);
    };
    // With 2 of 3 used there is still room, and that alone decides: the comparison, 2 less than 1,
    // would be false.
    EXPECT_TRUE(check(true, EqualType::Less, 1, false, "DailyRerolls"));
    EXPECT_TRUE(check(false, EqualType::MoreOrEqual, 2, false, "DailyRerolls"));
    EXPECT_FALSE(check(false, EqualType::MoreOrEqual, 2, true, "DailyRerolls"));
    // A limit that is not found fails the condition, and the inversion applies to that result too,
    // so the next check passes.
    EXPECT_FALSE(check(false, EqualType::MoreOrEqual, 2, false, ""));
    EXPECT_TRUE(check(false, EqualType::MoreOrEqual, 2, true, ""));
    // No condition at all counts as met.
    EXPECT_TRUE(AppController::Limit()->Check(nullptr));
}

// The server has no record of a limit that only this client knows, so it starts from its defaults with a reset at its
// own midnight; a record that the server sends later must outlive that reset.
TEST_F(Limits, ARecordFromTheServerCancelsTheResetOfALimitMadeFromDefaults) {
    client.ChecksMirror = false; // Its limit is made at run time, and a restart does not know it.
    client.Boot();
    const auto probe = ResourceSystem::Create<LimitConfig>("limits/Probe");
    probe->Type = LimitType::Day;
    probe->Max = 2;
    // Asking for the limit is what makes it, from the config's defaults: count 0 and an end at the
    // coming midnight.
    const Ptr<ILimitData> limit = AppController::Limit()->Limit(probe);
    ASSERT_TRUE(limit);
    EXPECT_EQ(limit->ExpireDate(), Tomorrow);
    EXPECT_TRUE(limit->Available());

    const DateTime later = Tomorrow.AddDays(3);
    client.Server().Change(Uid(), [&](Turn& turn) {
        LimitChangedEventResponse event;
        // The event is pushed by hand, since the server keeps no such limit. Its count equals the
        // maximum and its end is three days after the reset that it has to cancel.
        event.Data = ServerData::Limit{.config = probe->ToResourceId(), .count = 2, .expire = later};
        turn.Me().Push(event);
    });
    client.WaitUntil([&] { return limit->Value() == 2; });
    // One in the morning: past the midnight of the cancelled reset and well before the new end. If
    // that reset still ran, the count would be 0 here.
    client.Clock.Advance(TimeSpan::FromHours(13));
    client.Run(2);
    EXPECT_EQ(limit->Value(), 2);
    EXPECT_EQ(limit->ExpireDate(), later);
}

// Local time moves the end of a day by the player's offsets, but a limit without an end keeps the end of time.
TEST_F(Limits, DefaultsInLocalTimeEndAtThePlayersMidnight) {
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) {
        // The offsets are in seconds and add up: two hours and one hour make three.
        model.player->CurrentLocalTimeOffset = 2 * 3600;
        model.player->RandomLocalTimeOffset = 3600;
    };
    client.ChecksMirror = false; // Its limits are made at run time, and a restart does not know them.
    client.Boot();
    const auto day = ResourceSystem::Create<LimitConfig>("limits/LocalDay");
    day->Type = LimitType::Day;
    day->Max = 1;
    day->UseLocalTime = true;
    // At noon the player's clock shows 15:00, so midnight there is nine hours away, at 21:00 on
    // the server's clock, which is Tomorrow less three hours.
    EXPECT_EQ(AppController::Limit()->Limit(day)->ExpireDate(), Tomorrow.AddHours(-3))
        << "noon is three in the afternoon";

    const auto endless = ResourceSystem::Create<LimitConfig>("limits/LocalEndless");
    endless->Type = LimitType::Loop;
    endless->Max = 1;
    endless->UseLocalTime = true;
    // Taking the three hours from MaxValue would turn "no end" into an ordinary date, so the shift
    // must leave it out.
    EXPECT_EQ(AppController::Limit()->Limit(endless)->ExpireDate(), DateTime::MaxValue);
    EXPECT_TRUE(AppController::Limit()->Limit(endless)->Available());
}

TEST_F(Limits, GameplayLimitsStartAgainAtEachMissionStart) {
    client.Boot();
    // Used up on the server directly, without a reward, and the client learns of it afterwards,
    // hence the wait.
    client.Server().Change(
        Uid(), [](Turn& turn) { corvane::Limits::Raise(turn, ResourceId(LimitNamed("Resurrections")), 1); });
    client.WaitUntil([&] { return !Limit("Resurrections")->Available(); });

    // Made in memory under the story mode's own id, by which the server knows the mode, with a
    // single point numbered 1 to start from.
    const auto mode =
        ConfigBase::Create(ClassOf<MultiplyPointMode>(), MechanicConfig::Instance()->StoryModeConfig.Id().Id, "")
            .As<MultiplyPointMode>();
    auto point = Make<ModePointConfig>();
    point->Number = 1;
    mode->Points = std::vector{point};
    bool started = false;
    AppController::Server()->StartMission(mode, 1, MissionComplexity::Easy, false, ConfigId<ShipConfig>(3u), {},
                                          {Owner::None(), [&](bool ok, uint64_t) { started = ok; }});
    client.WaitUntil([&] { return started; });
    // The answer to the start and the renewed limit are waited for separately, as the one need not
    // bring the other in the same frame.
    client.WaitUntil([&] { return Limit("Resurrections")->Available(); });
    EXPECT_EQ(Limit("Resurrections")->Value(), 0);
}

// Flies one mission from start to result and checks that its figures reach the counters, first in
// the running client and then after a restart.
TEST_F(Limits, CountersFollowAFlightAndAppearWithTheirFirstChange) {
    client.Boot();
    const Ref<ICounterManager> counters = AppContainerHolder::Container()->Get<ICounterManager>();
    const Ptr<ICounterData> distance = counters->Counter(CounterNamed("DistanceFlown"));
    ASSERT_TRUE(distance);
    EXPECT_EQ(distance->Value(), 0);
    int distanceChanges = 0;
    distance->ChangeEvent.Add(Owner::None(), [&] { ++distanceChanges; });
    EXPECT_FALSE(counters->Counter(nullptr));

    const auto mode =
        ConfigBase::Create(ClassOf<MultiplyPointMode>(), MechanicConfig::Instance()->StoryModeConfig.Id().Id, "")
            .As<MultiplyPointMode>();
    auto point = Make<ModePointConfig>();
    point->Number = 1;
    mode->Points = std::vector{point};
    // Zero means that no answer has come yet. The id is needed below, because the result has to
    // name the flight it belongs to.
    uint64_t flight = 0;
    AppController::Server()->StartMission(mode, 1, MissionComplexity::Easy, false, ConfigId<ShipConfig>(3u), {},
                                          {Owner::None(), [&](bool, uint64_t id) { flight = id; }});
    client.WaitUntil([&] { return flight != 0; });

    MissionResultData result;
    result.Flight = flight;
    result.IsVictory = true;
    result.Coins = 40;
    result.Distance = 1200;
    // Two tags are reported, and the boss counter must take the 2 of its own tag and leave out the
    // 9 of the other.
    result.Enemies = {
        {ResultTagData{.Tag = ConfigUtils::IdOf("tags/Boss"), .Count = 2}, ResultTagData{.Tag = 5, .Count = 9}}};
    bool done = false;
    AppController::Server()->CompleteMission(Make<GameplayCompleteHolder>(result),
                                             {Owner::None(), [&] { done = true; }});
    client.WaitUntil([&] { return done; });
    client.Run(1);

    EXPECT_EQ(distance->Value(), 1200);
    // The whole distance arrives as one change, from 0 to 1200.
    EXPECT_EQ(distanceChanges, 1);
    EXPECT_EQ(CounterManagerConfig::Instance()->Distance(), 1200);
    EXPECT_EQ(counters->Counter(CounterNamed("MissionsPlayed"))->Value(), 1) << "made by its event";
    EXPECT_EQ(counters->Counter(CounterNamed("MissionsWon"))->Value(), 1);
    EXPECT_EQ(counters->Counter(CounterNamed("BossesDestroyed"))->Value(), 2);
    EXPECT_EQ(counters->Counter(CounterNamed("CoinsCollected"))->Value(), 40 + 25)
        << "the battle's coins and those that the server's story pays for point 1 at Easy";
    EXPECT_EQ(counters->Counter(CounterNamed("CrystalsSpent"))->Value(), 0);

    // The restart drops what the client held in memory, so the value read afterwards shows that
    // the server has kept the counter.
    Runner::RestartApp("");
    client.WaitForRestart();
    EXPECT_EQ(AppContainerHolder::Container()->Get<ICounterManager>()->Counter(CounterNamed("MissionsWon"))->Value(), 1)
        << "from the login";
}

} // namespace
} // namespace corvane
