/*
 * Checks that a mode bound to a game event opens and shuts with that event, and that a mode
 * without one stays shut. Each test boots the client first, because the mode is built on the event
 * manager that AppController hands out. The clock is then moved to chosen times, and after each
 * move the mode is read directly, while two counters record its own changes and those its
 * listeners hear.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/config_base.h"
#include "game/model/economy/periods/generated_period.h"
#include "game/model/modes/game_event_mode_data.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The least a mode of an event adds: it counts the event's changes.
class EventMode final : public AbstractGameEventModeData<GameEventModeConfig> {
public:
    using AbstractGameEventModeData::AbstractGameEventModeData;

    int Changes = 0;

protected:
    // Counted apart from the listeners of ChangeEvent, so that a test can compare the two numbers.
    void Change() override { ++Changes; }
};

class GameEventModes : public testing::Test {
protected:
    // On a day of March 2030; the client learns of it within a second.
    void MoveTo(int day, int hour, int minute = 0) {
        // Year and month are fixed, so a test gives only day and time: MoveTo(7, 0, 30) is 00:30
        // on the 7th. The run afterwards gives the client time to act on the new clock before the
        // test reads anything.
        client.Clock.Set(DateTime(2030, 3, day, hour, minute, 0, DateTimeKind::Utc));
        client.Run(1);
    }

    // The id comes from the path, so "NoSuchEvent" becomes "game_events/NoSuchEvent" and still
    // makes a config. Whether such an event exists shows only when the mode looks for it.
    static Ptr<GameEventModeConfig> BoundTo(std::string_view event) {
        auto config = Make<GameEventModeConfig>();
        config->GameEvent = ConfigId<AbstractGameEventConfig>(ConfigUtils::IdOf(Args("game_events/{0}", event)));
        return config;
    }

    ClientDriver client; // It begins on Wednesday the 6th at noon.
};

TEST_F(GameEventModes, AreOpenWhileTheirEventIsAndChangeWithIt) {
    client.Boot();
    const auto mode =
        Make<EventMode>(AppController::GameEvent(), BoundTo("DailyPatrolBriefing"), Make<InfinityGeneratedPeriod>());
    int heard = 0;
    mode->ChangeEvent.Add(Owner::None(), [&](IModeData&) { ++heard; });
    ASSERT_TRUE(mode->GameEventData());
    EXPECT_TRUE(mode->Available()) << "the daily briefing is on at noon";

    // Three moves give the three changes counted below: shut by 22:00, waiting at 00:30 and open
    // again at 01:00.
    MoveTo(6, 22);
    EXPECT_FALSE(mode->Available());
    MoveTo(7, 0, 30);
    EXPECT_EQ(mode->GameEventData()->Status(), GameEventStatus::Wait);
    EXPECT_FALSE(mode->Available()) << "a waiting event keeps its mode shut";
    MoveTo(7, 1);
    EXPECT_TRUE(mode->Available());
    EXPECT_EQ(mode->Changes, 3);
    EXPECT_EQ(heard, 3) << "the mode's own change follows each of the event's";

    mode->Dispose();
    // At this hour the mode shut the day before, so a mode still listening would raise the count
    // to 4.
    MoveTo(7, 22);
    EXPECT_EQ(heard, 3) << "a disposed mode hears its event no more";
}

TEST_F(GameEventModes, WithoutAnEventAModeIsNeverOpen) {
    client.Boot();
    const auto unknown =
        Make<EventMode>(AppController::GameEvent(), BoundTo("NoSuchEvent"), Make<InfinityGeneratedPeriod>());
    EXPECT_FALSE(unknown->GameEventData());
    EXPECT_FALSE(unknown->Available());
    const auto plain = Make<AbstractGameEventModeData<MultiplyPointMode>>(
        AppController::GameEvent(), Make<MultiplyPointMode>(), Make<InfinityGeneratedPeriod>());
    EXPECT_FALSE(plain->Available()) << "a map that names no event";
}

} // namespace
} // namespace corvane
