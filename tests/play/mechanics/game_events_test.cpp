/*
 * Drives game events through their periods with a client and a local server that share one clock,
 * and checks status, activation requests and grants. A passive event changes status from its rule
 * alone, an auto event asks the server by itself after a delay, and an event started from its
 * screen waits for Activate. The tests set the clock, run the client so that it notices, and then
 * read the managers and the logged requests. The last tests swap in other content, to check what
 * an activation takes away and which configs the compiler refuses.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/social/notifications/i_notification_manager.h"
#include "game/presentation/scenes/lobby_scene.h"
#include "local_server/core/turn.h"
#include "local_server/economy/limits/limits.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"
#include "support/paths.h"
#include "support/test_content.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

ConfigId<AbstractGameEventConfig> EventId(std::string_view name) {
    return ConfigId<AbstractGameEventConfig>(ConfigUtils::IdOf(Args("game_events/{0}", name)));
}

ConfigId<CurrencyConfig> CurrencyId(std::string_view name) {
    return ConfigId<CurrencyConfig>(ConfigUtils::IdOf(Args("currencies/{0}", name)));
}

// An event that is not held reads as Inactive too, so a check for Inactive alone does not prove
// that the event exists.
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

    // Those of the events under test: the lobby switches on the events that start from it by itself.
    int Requests() const {
        // The doubled braces come out as single ones, so the text matches the logged request for
        // this one event.
        const std::string byLobby =
            Args("ActivateSyncGameEventRequest, eventResId=(ResourceId){{ Id={0} }}", EventId("SupplyDrive").Id);
        return client.Lines.Count("] ActivateGameEvent") - client.Lines.Count(byLobby);
    }

    ClientDriver client; // It begins on Wednesday the 6th at noon.
};

TEST_F(GameEvents, APassiveEventFollowsItsDailyRuleWithoutTheServer) {
    client.Boot();
    const Ref<IGameEventData> briefing = AppController::GameEvent()->GameEvent(EventId("DailyPatrolBriefing"));
    ASSERT_TRUE(briefing);
    EXPECT_TRUE(briefing->HasActivationMethod(ActivationMethod::FromLobby));
    // A week of daily intervals: the one in progress from now, the last cut at a week from now.
    const std::vector<PushNotifyInfo> pushes =
        dynamic_cast<INotificationSource&>(*AppController::GameEvent().Get()).GetNotifications();
    // From noon on the 6th to noon on the 13th: the rest of the 6th, six whole days from the 7th
    // to the 12th, and the morning of the 13th, which makes 8.
    ASSERT_EQ(pushes.size(), 8u);
    const auto at = [](int day, int hour) { return DateTime(2030, 3, day, hour, 0, 0, DateTimeKind::Utc); };
    // The client has not run since the list was made, so this is the same moment that the first
    // interval starts from.
    const DateTime now = AppController::Time()->SystemTimeUTC();
    EXPECT_EQ(pushes.front().TimeInterval.Start, now);
    EXPECT_EQ(pushes.front().TimeInterval.End, at(6, 22));
    EXPECT_EQ(pushes[1].TimeInterval.Start, at(7, 1));
    EXPECT_EQ(pushes[1].TimeInterval.End, at(7, 22));
    EXPECT_EQ(pushes.back().TimeInterval.Start, at(13, 1));
    EXPECT_EQ(pushes.back().TimeInterval.End, now.AddDays(7));
    EXPECT_EQ(pushes.front().Type, NotificationType::Events);
    EXPECT_EQ(pushes.front().NotifyPeriodSec, 60);
    EXPECT_EQ(pushes.front().Message, "The daily patrol briefing is open. Report to the command deck!");

    // A condition on the event hears of its changes, and of no other event's.
    const auto onEvent = Make<Condition>();
    // With a forced result the condition would not look at the event at all.
    onEvent->ForceResult = false;
    onEvent->CheckGameEventConditions = true;
    onEvent->GameEventConditions.emplace().push_back(Make<GameEventCondition>());
    onEvent->GameEventConditions->front()->GameEventConfig = EventId("DailyPatrolBriefing");
    onEvent->GameEventConditions->front()->States = {GameEventStatus::Active};
    EXPECT_TRUE(onEvent->Check());
    int heard = 0;
    // Kept in a variable because RemoveChangeCallback below is given the same listener.
    const Action listener(Owner::None(), [&] { ++heard; });
    onEvent->AddChangeCallback(listener);

    std::vector<GameEventStatus> told;
    briefing->ChangeEvent.Add(Owner::None(), [&](IGameEventData& event) { told.push_back(event.Status()); });
    EXPECT_EQ(briefing->Status(), GameEventStatus::Active);
    MoveTo(6, 22);
    // The night supply opens at midnight, so its status changes on this step as well. That is what
    // gives the count of 3 below its meaning.
    MoveTo(7, 0, 30);
    MoveTo(7, 1);
    // The briefing closes at 22:00, waits at 00:30 for its opening, and is active from 01:00.
    EXPECT_EQ(told, (std::vector{GameEventStatus::Inactive, GameEventStatus::Wait, GameEventStatus::Active}));
    EXPECT_EQ(heard, 3) << "the night event's changes are not this condition's";
    EXPECT_TRUE(onEvent->Check());
    onEvent->RemoveChangeCallback(listener);
    EXPECT_EQ(briefing->StartTime(), DateTime(2030, 3, 7, 1, 0, 0, DateTimeKind::Utc));

    GameEventCondition condition;
    condition.GameEventConfig = EventId("DailyPatrolBriefing");
    EXPECT_FALSE(AppController::GameEvent()->CheckCondition(condition)) << "no status satisfies an empty list";
    // One matching status is enough: the event is Active here and not CanActivate.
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
    // The value of each result, by currency: the pouch of the rewards and then the crystals that top up to 25.
    std::vector<std::pair<ResourceId, int32_t>> rewards;
    AppController::GameEvent()->ActivationRewardsReceiveEvent.Add(
        Owner::None(), [&](ConfigId<AbstractGameEventConfig> id, const RewardResultBase::List& results) {
            rewarded = id;
            rewards.clear();
            for (const Ptr<RewardResultBase>& result : results)
                if (const auto currency = result.As<RewardResultCurrency>())
                    rewards.emplace_back(ResourceId(currency->Config), currency->Value);
        });
    // Balances are compared with this starting value, so the test does not depend on how many
    // coins a new account holds.
    const int32_t coins = AppController::Currency()->Count(CurrencyId("Coins"));
    // The activation is told before the grant's own changes, so a screen that stops at it sees them follow.
    std::optional<int32_t> crystalsWhenActive;
    std::optional<int32_t> coinsWhenActive;
    AppController::GameEvent()
        ->GameEvent(EventId("MorningSupply"))
        ->ChangeEvent.Add(Owner::None(), [&](IGameEventData& event) {
            // Just the first activation is recorded, before the grant can have raised the
            // balances. The optionals stay empty if the event does not become active, and the
            // checks below then fail.
            if (event.Status() == GameEventStatus::Active && !crystalsWhenActive) {
                crystalsWhenActive = AppController::Currency()->Count(CurrencyId("Crystals"));
                coinsWhenActive = AppController::Currency()->Count(CurrencyId("Coins"));
            }
        });
    // The client is first brought to the last second of the 6th, so that it sees the rule open at
    // midnight as a small step of the clock.
    MoveTo(6, 23, 59, 58);
    client.Clock.Set(DateTime(2030, 3, 7, 0, 0, 0, DateTimeKind::Utc));
    // 1.5 seconds fall short of the two-second delay; the further second below makes 2.5 and
    // passes it.
    client.Run(1.5f);
    EXPECT_EQ(StatusOf("MorningSupply"), GameEventStatus::CanActivate);
    EXPECT_EQ(Requests(), 0) << "the request waits for the start delay";
    client.Run(1);
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(StatusOf("MorningSupply"), GameEventStatus::Active);
    EXPECT_EQ(rewarded, EventId("MorningSupply"));
    // The account holds 20 crystals, so topping up to 25 grants 5, while the pouch gives its full
    // 100 coins.
    EXPECT_EQ(rewards, (std::vector<std::pair<ResourceId, int32_t>>{{ResourceId(CurrencyId("Coins")), 100},
                                                                    {ResourceId(CurrencyId("Crystals")), 5}}));
    EXPECT_EQ(AppController::Currency()->Count(CurrencyId("Crystals")), 25);
    EXPECT_EQ(AppController::Currency()->Count(CurrencyId("Coins")), coins + 100);
    EXPECT_EQ(crystalsWhenActive, 20);
    EXPECT_EQ(coinsWhenActive, coins) << "the pouch's own change follows the activation";

    Runner::RestartApp("");
    client.WaitForRestart();
    // Three seconds are longer than the start delay, so an event that had come back merely open
    // would have sent a second request by now.
    client.Run(3);
    EXPECT_EQ(StatusOf("MorningSupply"), GameEventStatus::Active);
    EXPECT_EQ(Requests(), 1) << "the login brings the activation";

    // The next night is a new period, which the event asks for again.
    MoveTo(7, 12);
    EXPECT_EQ(StatusOf("MorningSupply"), GameEventStatus::Inactive);
    // One second of running is enough here, because the delay counts from the opening at midnight,
    // which is already 30 seconds past.
    MoveTo(8, 0, 0, 30);
    EXPECT_EQ(StatusOf("MorningSupply"), GameEventStatus::Active);
    EXPECT_EQ(Requests(), 2);
    EXPECT_EQ(AppController::Currency()->Count(CurrencyId("Crystals")), 25) << "it only tops up to 25";
    EXPECT_EQ(AppController::Currency()->Count(CurrencyId("Coins")), coins + 200) << "a pouch each period";
}

TEST_F(GameEvents, AnAutoEventTriesAgainAfterARefusalAndAsksAnewInItsNextPeriod) {
    client.Boot();
    // The refusals are planned for this event alone, not for the one that the lobby switches on from its rule too.
    LobbyScene::ReleaseLobbyEvents();
    // The plan goes by the request's name and covers three of them, so a request for the lobby's
    // own event would use up one of the refusals.
    client.Server().Plan("ActivateSyncGameEventRequest", Fault::Refuse, 3);
    MoveTo(6, 23, 59, 58);
    client.Clock.Set(DateTime(2030, 3, 7, 0, 0, 0, DateTimeKind::Utc));
    // The first attempt comes two seconds after midnight. Each of the two steps of 5 seconds that
    // follow leaves room for one more.
    client.Run(2.5f);
    EXPECT_EQ(Requests(), 1);
    client.Run(5);
    EXPECT_EQ(Requests(), 2);
    client.Run(5);
    EXPECT_EQ(Requests(), 3);
    // At the pace so far, 10 seconds would have held two more attempts.
    client.Run(10);
    EXPECT_EQ(Requests(), 3) << "three attempts at most";
    EXPECT_EQ(StatusOf("MorningSupply"), GameEventStatus::CanActivate);

    // The refused operation is over, so the next period's opening asks again.
    MoveTo(7, 12);
    MoveTo(8, 0, 0, 30);
    // The three planned refusals are spent, so this fourth request is accepted and the event
    // becomes active.
    EXPECT_EQ(Requests(), 4);
    EXPECT_EQ(StatusOf("MorningSupply"),
              GameEventStatus::Active); // The dawn's supply drive opened meanwhile; the next lobby switches it on, as
                                        // it does here before the state is
    // compared with a fresh login's.
    LobbyScene::CheckLobbyGameEvents();
    client.Run(1);
}

TEST_F(GameEvents, AFromUiEventThatTheServerRefusesStaysOpenAndTheNextActivateSucceeds) {
    client.Boot();
    std::optional<bool> direct;
    // Goes straight to the server, past the event's own checks of status and pending requests. The
    // answer is reset first, so the wait cannot end on that of an earlier call.
    const auto askServer = [&] {
        direct.reset();
        AppController::Server()->ActivateGameEvent(EventId("WeekendConvoy").Id,
                                                   {Owner::None(), [&](bool ok) { direct = ok; }});
        client.WaitUntil([&] { return direct.has_value(); });
        return *direct;
    };
    EXPECT_FALSE(askServer()) << "the server refuses outside the active interval";
    // The direct request above is logged like the others, so it is taken out of the counts that
    // follow.
    const int byHand = Requests();
    MoveTo(8, 10); // Friday.
    const Ref<IGameEventData> convoy = AppController::GameEvent()->GameEvent(EventId("WeekendConvoy"));
    ASSERT_TRUE(convoy);
    EXPECT_EQ(convoy->Status(), GameEventStatus::CanActivate);
    // Longer than the delay after which an auto event would have asked by itself.
    client.Run(5);
    EXPECT_EQ(Requests() - byHand, 0) << "only its screen asks";

    // A single refusal, so the next Activate gets through.
    client.Server().Plan("ActivateSyncGameEventRequest", Fault::Refuse);
    convoy->Activate();
    client.Run(1);
    EXPECT_EQ(Requests() - byHand, 1);
    EXPECT_EQ(convoy->Status(), GameEventStatus::CanActivate);
    client.Run(10);
    EXPECT_EQ(Requests() - byHand, 1) << "without a start delay there is one attempt";

    // The second call comes while the first request is still unanswered.
    convoy->Activate();
    convoy->Activate();
    client.Run(1);
    EXPECT_EQ(Requests() - byHand, 2) << "a pending request is not repeated";
    EXPECT_EQ(convoy->Status(), GameEventStatus::Active);
    EXPECT_EQ(AppController::Currency()->Count(CurrencyId("Energy")), 60);
    EXPECT_TRUE(askServer()) << "a repeat is answered";
    // Time for a second activation event to arrive, if the repeated request had wrongly caused
    // one.
    client.Run(0.5f);
    EXPECT_EQ(client.Lines.Count("Got event: (SyncGameEventActivatedEventResponse)"), 1) << "and grants nothing";

    // In the last three seconds of its day it can no longer be switched on.
    MoveTo(9, 10);
    EXPECT_EQ(convoy->Status(), GameEventStatus::CanActivate);
    // The day ends at 23:00. Here the event is still within its interval, yet it reads as Inactive
    // because too little time is left for a request.
    MoveTo(9, 22, 59, 57);
    EXPECT_EQ(convoy->Status(), GameEventStatus::Inactive);
}

// The night supply's next run begins while the client runs: the clock reaches it through the day between two runs,
// or jumps from inside one run into the next, as after a night in the background. Online or cut off meanwhile, the
// client asks for the new run and ends where a fresh login would (the driver's mirror check).
struct RunBoundary {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits or
    // underscores, as GoogleTest requires.
    const char* name;
    // Whether the connection is cut before the clock moves and restored after the new run has
    // begun.
    bool offline;
    DateTime through; // Where the clock stands on the way, or the minimum date-time for a jump.
};

class GameEventRuns : public GameEvents, public testing::WithParamInterface<RunBoundary> {};

TEST_P(GameEventRuns, TheNextRunIsAskedForAndGrantedOnce) {
    client.Boot();
    // Three hours into the first run the start delay is long over, so the second that MoveTo runs
    // is enough for the activation.
    MoveTo(7, 3);
    ASSERT_EQ(StatusOf("MorningSupply"), GameEventStatus::Active);
    // Taken after the first run's pouch, so that the check at the end sees the second one alone.
    const int32_t coins = AppController::Currency()->Count(CurrencyId("Coins"));
    const int asked = Requests();
    if (GetParam().offline) {
        // The port is closed before the connections are reset; in the other order the client could
        // connect again in between.
        client.Server().SetGamePortOpen(false);
        client.Server().ResetConnections();
        client.Run(1);
    }
    if (GetParam().through != DateTime::MinValue) {
        client.Clock.Set(GetParam().through);
        client.Run(1);
    }
    MoveTo(8, 3);
    if (GetParam().offline) {
        // Well past the start delay, so the event has had its chance to ask and is held back by
        // the lost connection alone.
        client.Run(5);
        EXPECT_EQ(StatusOf("MorningSupply"), GameEventStatus::CanActivate) << "the server cannot be asked";
        client.Server().SetGamePortOpen(true);
        // The limit leaves time for the client to connect again and then to repeat its request.
        client.WaitUntil([] { return StatusOf("MorningSupply") == GameEventStatus::Active; }, 40);
    }
    // Gives a doubled grant time to show in the coins.
    client.Run(3);
    EXPECT_EQ(StatusOf("MorningSupply"), GameEventStatus::Active);
    EXPECT_EQ(AppController::Currency()->Count(CurrencyId("Coins")), coins + 100) << "one pouch for the new run";
    // A lower bound, because a client that was cut off may log more than one attempt. The coins
    // above are what prove the single grant.
    EXPECT_GE(Requests(), asked + 1);
}

// The four cases pair each way of reaching the new run with each state of the connection. The
// empty prefix leaves the suite's name as it is.
INSTANTIATE_TEST_SUITE_P(
    , GameEventRuns,
    testing::Values(RunBoundary{"OnlineThroughTheDay", false, DateTime(2030, 3, 7, 12, 0, 0, DateTimeKind::Utc)},
                    RunBoundary{"OnlineJump", false, DateTime::MinValue},
                    RunBoundary{"OfflineThroughTheDay", true, DateTime(2030, 3, 7, 12, 0, 0, DateTimeKind::Utc)},
                    RunBoundary{"OfflineJump", true, DateTime::MinValue}),
    [](const testing::TestParamInfo<RunBoundary>& info) { return std::string(info.param.name); });

// The convoy as a patrol event, which takes back the boosters and the energy of the last run and starts the weekly
// gifts again.
TEST(GameEventGrants, AnActivationTakesItemsAndCurrenciesAwayAndStartsLimitsAgain) {
    // The text stands for the whole config file, so it lists the other events too; the checks
    // below concern WeekendConvoy. Its forced conditions hold whatever the account's state.
    const SampleVariant game({{"configs/game_events.yaml", R"(
type: PassiveGameEventConfig
records:
  DailyPatrolBriefing: {ActiveRule: DailyBonusHours, Condition: {ForceResult: true, ForceResultValue: true}}
  MorningSupply:
    type: SyncGameEventConfig
    ActiveRule: DawnSupply
    Condition: {ForceResult: true, ForceResultValue: true}
    ActivationCondition: {ForceResult: true, ForceResultValue: true}
  WeekendConvoy:
    type: PatrolGameEventConfig
    ActiveRule: ConvoyDays
    Condition: {ForceResult: true, ForceResultValue: true}
    ActivationCondition: {ForceResult: true, ForceResultValue: true}
    ItemsToRemove: [ShieldBooster]
    CurrenciesToRemove: [Energy]
    ActivationRewards: [CoinPouch]
    LimitsToReset: [WeeklyGifts]
  SupplyDrive:
    type: GameSpentEventConfig
    ActiveRule: DawnSupply
    Condition: {ForceResult: true, ForceResultValue: true}
    ActivationCondition: {ForceResult: true, ForceResultValue: true}
  SpringPass: {ActiveRule: SpringSeason, Condition: {ForceResult: true, ForceResultValue: true}}
  NebulaHunt: {ActiveRule: SpringSeason, Condition: {ForceResult: true, ForceResultValue: true}}
  SupplyRun: {ActiveRule: SupplyHours, Condition: {ForceResult: true, ForceResultValue: true}}
  NightPatrol:
    type: PatrolGameEventConfig
    ActiveRule: SupplyHours
    Condition: {ForceResult: true, ForceResultValue: true}
    ActivationCondition: {ForceResult: true, ForceResultValue: true}
  DeepSurvey:
    type: UniversalGameEventConfig
    ActiveRule: SurveySeason
    Condition: {ForceResult: true, ForceResultValue: true}
    ActivationCondition: {ForceResult: true, ForceResultValue: true}
  NebulaRunRolls: {ActiveRule: ConvoyDays, Condition: {ForceResult: true, ForceResultValue: true}}
  NebulaRunEvent:
    type: DedurazudGameEventConfig
    ActiveRule: SpringSeason
    Condition: {ForceResult: true, ForceResultValue: true}
    ActivationCondition: {ForceResult: true, ForceResultValue: true}
)"}});
    ClientDriver client;
    client.Options.Package = client.ServerSetup.Package = game.Package();
    client.Boot();
    const ConfigId<ItemConfig> boosters(ConfigUtils::IdOf("boosters/ShieldBooster"));
    const ConfigId<LimitConfig> gifts(ConfigUtils::IdOf("limits/WeeklyGifts"));
    // Raised on the server so that there is something to reset. The client learns of it during the
    // short run below.
    client.Server().Change(AppController::Server()->Uid().Id,
                           [&](Turn& turn) { Limits::Raise(turn, ResourceId(gifts), 2); });
    client.Run(0.5f);
    // The starting values are asserted, since a zero here would let the checks for zero below pass
    // without any activation.
    ASSERT_EQ(AppController::Limit()->Limit(gifts)->Value(), 2);
    ASSERT_EQ(AppController::Item()->Count(boosters), 2);
    const int32_t coins = AppController::Currency()->Count(CurrencyId("Coins"));

    client.Clock.Set(DateTime(2030, 3, 8, 10, 0, 0, DateTimeKind::Utc)); // Friday.
    client.Run(1);
    const Ref<IGameEventData> convoy = AppController::GameEvent()->GameEvent(EventId("WeekendConvoy"));
    convoy->Activate();
    client.WaitUntil([&] { return convoy->Status() == GameEventStatus::Active; });
    // The changes of a grant follow the activation, so the status alone does not mean that the
    // balances are up to date.
    client.Run(0.5f);
    EXPECT_EQ(AppController::Item()->Count(boosters), 0);
    EXPECT_EQ(AppController::Currency()->Count(CurrencyId("Energy")), 0);
    // The pouch is still paid in full: what the event removes does not touch the coins.
    EXPECT_EQ(AppController::Currency()->Count(CurrencyId("Coins")), coins + 100);
    EXPECT_EQ(AppController::Limit()->Limit(gifts)->Value(), 0);
}

TEST(GameEventContent, AnEventWithoutItsConditionsOrListedTwiceOrAPassOnAnUnlistedEventIsRefused) {
    // Each call compiles a fresh copy of the assets with one file replaced, so the errors of one
    // case cannot appear in the next. They are printed into one string to be searched.
    const auto errorsOf = [](std::string_view file, std::string_view text) {
        TestContent content;
        content.Copy(SourceRoot() / "assets");
        content.Write(file, text);
        return testing::PrintToString(content.Compile().Errors);
    };
    const std::string missing = errorsOf("configs/game_events.yaml", R"(
type: PassiveGameEventConfig
records:
  DailyPatrolBriefing: {ActiveRule: DailyBonusHours}
  MorningSupply: {type: SyncGameEventConfig, ActiveRule: DawnSupply, Condition: {}}
  WeekendConvoy: {type: UiSyncGameEventConfig, ActiveRule: ConvoyDays, Condition: {}, ActivationCondition: {}}
  SupplyDrive: {type: GameSpentEventConfig, ActiveRule: DawnSupply, Condition: {}, ActivationCondition: {}}
)");
    EXPECT_THAT(missing, testing::HasSubstr("game_events.yaml:4: PassiveGameEventConfig.Condition is required"));
    // The empty Condition of this record counts as given, so the message is about the missing
    // ActivationCondition.
    EXPECT_THAT(missing, testing::HasSubstr("game_events.yaml:5: SyncGameEventConfig.ActivationCondition is required"));
    // The short name and the full path lead to the same event, so the duplicate is found by what
    // the entries resolve to and not by their spelling.
    const std::string twice = errorsOf("configs/GameEventManagerConfig.yaml",
                                       "Events: [DailyPatrolBriefing, MorningSupply, game_events/MorningSupply]");
    EXPECT_THAT(twice, testing::HasSubstr("the game event 'game_events/MorningSupply' is listed twice"));
    // The list leaves out SpringPass, which the battle pass refers to, so the error arises between
    // two configs that are each well formed.
    const std::string unlisted = errorsOf("configs/GameEventManagerConfig.yaml",
                                          "Events: [DailyPatrolBriefing, MorningSupply, WeekendConvoy, NebulaHunt]");
    EXPECT_THAT(unlisted, testing::HasSubstr("the battle pass's GameEvent 'SpringPass' is not listed"));
}

} // namespace
} // namespace corvane
