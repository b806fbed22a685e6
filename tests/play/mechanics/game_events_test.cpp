#include "game/app/app_controller.h"
#include "game/app/container/app_container_holder.h"
#include "game/app/container/container.h"
#include "game/app/runner.h"
#include "game/content/configs/resource_system.h"
#include "game/economy/currency/i_currency_manager.h"
#include "game/mechanics/game_events/game_event_config.h"
#include "game/server/session/i_connection_manager.h"
#include "local_server/game/turn.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

ConfigId<AbstractGameEventConfig> EventId(std::string_view name) {
    return ConfigId<AbstractGameEventConfig>(ConfigUtils::IdOf(Args("game_events/{0}", name)));
}

ConfigId<CurrencyConfig> CurrencyId(std::string_view name) {
    return ConfigId<CurrencyConfig>(ConfigUtils::IdOf(Args("currencies/{0}", name)));
}

GameEventStatus StatusOf(std::string_view name) {
    const Ref<IGameEventData> event = AppController::GameEvent()->GameEvent(EventId(name));
    return event ? event->Status() : GameEventStatus::Inactive;
}

class GameEvents : public testing::Test {
protected:
    // The device's clock, which the server shares, on a day of March 2030; the client learns of it within a second.
    void MoveTo(int day, int hour, int minute = 0, int second = 0) {
        client.Clock.Set(DateTime(2030, 3, day, hour, minute, second, DateTimeKind::Utc));
        client.Run(1);
    }

    int Requests() const { return client.Lines.Count("] ActivateGameEvent"); }

    ClientDriver client; // It begins on Wednesday the 6th at noon.
};

TEST_F(GameEvents, APassiveEventFollowsItsDailyRuleWithoutTheServer) {
    client.Boot();
    const Ref<IGameEventData> briefing = AppController::GameEvent()->GameEvent(EventId("DailyPatrolBriefing"));
    ASSERT_TRUE(briefing);
    EXPECT_TRUE(briefing->HasActivationMethod(ActivationMethod::FromLobby));
    std::vector<GameEventStatus> told;
    briefing->ChangeEvent.Add(Owner::None(), [&](IGameEventData& event) { told.push_back(event.Status()); });
    EXPECT_EQ(briefing->Status(), GameEventStatus::Active);
    MoveTo(6, 22);
    MoveTo(7, 0, 30);
    MoveTo(7, 1);
    EXPECT_EQ(told, (std::vector{GameEventStatus::Inactive, GameEventStatus::Wait, GameEventStatus::Active}));
    EXPECT_EQ(briefing->StartTime(), DateTime(2030, 3, 7, 1, 0, 0, DateTimeKind::Utc));

    GameEventCondition condition;
    condition.GameEventConfig = EventId("DailyPatrolBriefing");
    EXPECT_FALSE(AppController::GameEvent()->CheckCondition(condition)) << "no status satisfies an empty list";
    condition.States = {GameEventStatus::Active, GameEventStatus::CanActivate};
    EXPECT_TRUE(AppController::GameEvent()->CheckCondition(condition));
    MoveTo(7, 22);
    EXPECT_FALSE(AppController::GameEvent()->CheckCondition(condition));
    condition.GameEventConfig = {};
    EXPECT_FALSE(AppController::GameEvent()->CheckCondition(condition)) << "an event that is not held fails";
}

TEST_F(GameEvents, AnAutoEventAsksTwoSecondsAfterItsRuleOpensAndStaysActiveAfterARestart) {
    client.Boot();
    EXPECT_EQ(StatusOf("MorningSupply"), GameEventStatus::Inactive) << "it runs from midnight to six";
    ConfigId<AbstractGameEventConfig> rewarded;
    int rewards = 0;
    AppController::GameEvent()->ActivationRewardsReceiveEvent.Add(
        Owner::None(), [&](ConfigId<AbstractGameEventConfig> id, const RewardResultBase::List& results) {
            rewarded = id;
            rewards = static_cast<int>(results.size());
        });
    MoveTo(6, 23, 59, 58);
    client.Clock.Set(DateTime(2030, 3, 7, 0, 0, 0, DateTimeKind::Utc));
    client.Run(1.5f);
    EXPECT_EQ(StatusOf("MorningSupply"), GameEventStatus::CanActivate);
    EXPECT_EQ(Requests(), 0) << "the request waits for the start delay";
    client.Run(1);
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(StatusOf("MorningSupply"), GameEventStatus::Active);
    EXPECT_EQ(rewarded, EventId("MorningSupply"));
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(AppController::Currency()->Count(CurrencyId("Crystals")), 25);

    Runner::RestartApp("");
    client.WaitForRestart();
    client.Run(3);
    EXPECT_EQ(StatusOf("MorningSupply"), GameEventStatus::Active);
    EXPECT_EQ(Requests(), 1) << "the login brings the activation";

    // The next night is a new period, which the event asks for again.
    MoveTo(7, 12);
    EXPECT_EQ(StatusOf("MorningSupply"), GameEventStatus::Inactive);
    MoveTo(8, 0, 0, 30);
    EXPECT_EQ(StatusOf("MorningSupply"), GameEventStatus::Active);
    EXPECT_EQ(Requests(), 2);
    EXPECT_EQ(AppController::Currency()->Count(CurrencyId("Crystals")), 25) << "it only tops up to 25";
}

TEST_F(GameEvents, AFromUiEventThatTheServerRefusesStaysOpenAndTheNextActivateSucceeds) {
    client.Boot();
    MoveTo(8, 10); // Friday.
    const Ref<IGameEventData> convoy = AppController::GameEvent()->GameEvent(EventId("WeekendConvoy"));
    ASSERT_TRUE(convoy);
    EXPECT_EQ(convoy->Status(), GameEventStatus::CanActivate);
    client.Run(5);
    EXPECT_EQ(Requests(), 0) << "only its screen asks";

    client.Server().Plan("ActivateSyncGameEventRequest", Fault::Refuse);
    convoy->Activate();
    client.Run(1);
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(convoy->Status(), GameEventStatus::CanActivate);
    client.Run(10);
    EXPECT_EQ(Requests(), 1) << "without a start delay there is one attempt";

    convoy->Activate();
    convoy->Activate();
    client.Run(1);
    EXPECT_EQ(Requests(), 2) << "a pending request is not repeated";
    EXPECT_EQ(convoy->Status(), GameEventStatus::Active);

    // In the last three seconds of its day it can no longer be switched on.
    MoveTo(9, 10);
    EXPECT_EQ(convoy->Status(), GameEventStatus::CanActivate);
    MoveTo(9, 22, 59, 57);
    EXPECT_EQ(convoy->Status(), GameEventStatus::Inactive);
}

} // namespace
} // namespace corvane
