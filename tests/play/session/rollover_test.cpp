#include "game/ground/app/app_controller.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/bonuses/i_daily_bonus_manager.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/periods/generated_period.h"
#include "game/model/modes/challenges_mode.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/patrol/patrol_mode_data.h"
#include "game/model/modes/team_up_manager.h"
#include "game/model/modes/universal_event/universal_event_mode_data.h"
#include "local_server/core/turn.h"
#include "local_server/economy/limits/limits.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

#include <sstream>

namespace corvane {
namespace {

// How the client meets midnight, from Wednesday noon to Thursday morning, when the daily quests, limits, challenge
// slots, bonus calendar, universal event points and patrol shift turn.
enum class Crossing {
    Online,     // The clock runs up to midnight and on.
    Jump,       // It jumps from noon to the morning, as for a device that slept.
    Offline,    // The game port is closed across midnight.
    Background, // No frame runs across midnight.
};

struct RolloverCase {
    const char* name;
    Crossing crossing;
};

DateTime At(int day, int hour, int minute = 0, int second = 0) {
    return DateTime(2030, 3, day, hour, minute, second, DateTimeKind::Utc);
}

// What the mirror check does not read: the periods that the managers and modes hold.
std::string Periods() {
    std::ostringstream text;
    if (const Ref<IDailyBonusManager> bonus = AppController::DailyBonus())
        text << "daily bonus " << bonus->CurrentIndex() << ' ' << bonus->HasReward() << ' '
             << bonus->NextTime().ToString() << '\n';
    if (const Ref<ChallengesModeData> challenges =
            AppController::Mode()->ModeAs<ChallengesModeData>(ModeGameplayType::Challenge)) {
        text << "challenges until " << challenges->ExpireTime().ToString();
        for (int32_t slot = 0; slot < challenges->SlotCount(); ++slot)
            text << ' ' << challenges->GetPointBySlot(slot)->Number() << '/'
                 << challenges->GetShipForSlot(slot)->ConfigId();
        text << '\n';
    }
    if (const Ref<UniversalEventModeData> universal =
            AppController::Mode()->ModeAs<UniversalEventModeData>(ModeGameplayType::Universal))
        text << "universal points " << universal->PointsGeneratedPeriod().GenerateTime().ToString() << " bonus ships "
             << universal->IsBonusShipsPeriodActive() << '\n';
    if (const Ref<PatrolModeData> patrol = AppController::Mode()->ModeAs<PatrolModeData>(
            ConfigId<ModeConfig>(ConfigUtils::IdOf("patrol_modes/Patrol"))))
        text << "patrol league " << static_cast<int>(patrol->League()) << " score " << patrol->Score() << " run "
             << patrol->GameEventData()->StartTime().ToString() << '\n';
    if (const Ref<TeamUpManager> teamUp = AppController::TeamUpManager()) {
        text << "team-up until " << teamUp->ExpireTime().ToString();
        for (int32_t n = 1; n <= 3; ++n)
            text << ' ' << static_cast<int>(teamUp->FindMissionComplexity(n));
        text << '\n';
    }
    return text.str();
}

class Rollover : public testing::TestWithParam<RolloverCase> {
protected:
    ClientDriver client;
};

TEST_P(Rollover, MidnightGivesTheStateOfAFreshLogin) {
    client.Boot();
    // The day's bonus is claimed and two of the day's rerolls are used, so that midnight has something to renew.
    bool claimed = false;
    AppController::DailyBonus()->RequestReward(
        {Owner::None(), [&](bool ok, const RewardResultBase::List&) { claimed = ok; }});
    client.WaitUntil([&] { return claimed; });
    const ConfigId<LimitConfig> rerolls(ConfigUtils::IdOf("limits/DailyRerolls"));
    client.Server().Change(AppController::Server()->Uid().Id,
                           [&](Turn& turn) { Limits::Raise(turn, ResourceId(rerolls), 2); });
    client.Run(2);
    ASSERT_FALSE(AppController::DailyBonus()->HasReward());
    ASSERT_EQ(AppController::Limit()->Limit(rerolls)->Value(), 2);
    switch (GetParam().crossing) {
    case Crossing::Online:
        client.Clock.Set(At(6, 23, 59, 50));
        client.Run(15);
        client.Clock.Set(At(7, 9));
        break;
    case Crossing::Jump: client.Clock.Set(At(7, 9)); break;
    case Crossing::Offline:
        client.Clock.Set(At(6, 23, 59));
        client.Run(1);
        client.Server().SetGamePortOpen(false);
        client.Server().ResetConnections();
        client.Run(2);
        client.Clock.Set(At(7, 9));
        client.Run(5);
        client.Server().SetGamePortOpen(true);
        client.Run(35);
        break;
    case Crossing::Background:
        client.Clock.Set(At(6, 23));
        client.Run(1);
        client.StayInBackground(TimeSpan::FromHours(10));
        break;
    }
    client.Run(5);
    EXPECT_TRUE(AppController::DailyBonus()->HasReward()) << "the next day's bonus";
    EXPECT_EQ(AppController::Limit()->Limit(rerolls)->Value(), 0);
    const std::string held = Periods();
    Runner::RestartApp("");
    client.WaitForRestart();
    client.Run(5);
    EXPECT_EQ(held, Periods()) << "a fresh login brings other periods";
    // The driver's mirror check then compares the rest.
}

INSTANTIATE_TEST_SUITE_P(, Rollover,
                         testing::Values(RolloverCase{"Online", Crossing::Online}, RolloverCase{"Jump", Crossing::Jump},
                                         RolloverCase{"Offline", Crossing::Offline},
                                         RolloverCase{"Background", Crossing::Background}),
                         [](const testing::TestParamInfo<RolloverCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace corvane
