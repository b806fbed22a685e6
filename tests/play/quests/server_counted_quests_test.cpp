/*
 * Checks quests whose counts the server keeps: an event that does not fit must leave the count at
 * 0, and the fitting ones must bring it to the expected value and complete the quest on the
 * client. Each row of the feeds table pairs a quest name with a miss and a hit, both written as
 * lambdas over one helper that plays the sample client. The helper turns requests into blocking
 * calls by stepping the client until the reply has come, so a count read afterwards already
 * includes their effect. The parameterised test at the end boots a client per row and runs the
 * miss before the hit, and some hits build on what the miss left behind.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/requests/mission_requests.h"
#include "game/ground/connection/requests/mode_requests.h"
#include "game/ground/connection/requests/session_requests.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/mission_result.h"
#include "game/model/quests/i_quest_manager.h"
#include "local_server/core/turn.h"
#include "local_server/modes/mode_progress.h"
#include "local_server/quests/quests.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

ResourceId Id(std::string_view name) {
    return ResourceId(ConfigUtils::IdOf(name));
}

// The sample client against its local server, with what its quest manager reports.
class CountedQuests {
public:
    // The client must be booted before this runs, since the quest manager is fetched here and
    // kept. The handler captures this, so the object has to stay where it was built for as long as
    // the client can raise the event.
    explicit CountedQuests(ClientDriver& client) : client(client) {
        quests = AppController::Quests();
        quests->CompleteEvent.Add(Owner::None(),
                                  [this](const Ptr<IQuestData>& quest) { completed.push_back(Name(quest)); });
    }

    static std::string Name(const Ptr<IQuestData>& quest) { return quest->Config()->ShortName(); }

    // Takes the short name that the table uses and adds the folder itself: "Hoarder" is looked up
    // as "quests/Hoarder".
    Ptr<IQuestData> Quest(std::string_view name) const {
        return quests->Quest(ConfigId<IQuestConfig>(ConfigUtils::IdOf(std::string("quests/") + std::string(name))));
    }
    // A missing quest gives -1 and not 0, so it can't pass for a quest that has counted nothing.
    // The quest is looked up anew on each call, so no old object is read after the server has sent
    // an update.
    float Count(std::string_view name) const {
        const Ptr<IQuestData> quest = Quest(name);
        return quest ? quest->Count() : -1;
    }

    // Sends the request and steps until its answer, and the events before it, have arrived.
    template <class Request, class... Args>
    StatusCode Ask(Args&&... args) {
        // The reply writes to this local through a reference, which is why the function has to
        // wait for it before it returns.
        std::optional<StatusCode> status;
        auto request =
            Make<Request>(std::forward<Args>(args)..., typename Request::Reply(Owner::None(), [&](const auto& answer) {
                              // An empty answer becomes Error, so a request that got no response
                              // object still ends the wait below.
                              status = answer ? answer->Status : StatusCode::Error;
                          }));
        // Several rows ask for something that the server refuses; they read the refusal from the
        // returned status.
        request->SkipRequestError = true;
        AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(request);
        client.WaitUntil([&] { return status.has_value(); });
        client.Run(1);
        return *status;
    }

    // Returns the id that EndFlight needs, which is the response's Coop value, or 0 when the
    // answer carries no Response. The flight stays open until EndFlight reports a result, so a row
    // can send other requests in the middle of it.
    uint64_t StartStoryFlight() {
        std::optional<uint64_t> flight;
        const auto request = Make<StartPveSoloRequest>(
            MissionInfoReference{
                .config = ResourceId(MechanicConfig::Instance()->StoryModeConfig.Id().Id), .point = 1, .complexity = 1},
            std::vector<ResourceId>{},
            StartPveSoloRequest::Reply(Owner::None(), [&](const Ptr<StartPveSoloResponse>& answer) {
                flight = answer->Response ? answer->Response->Coop : 0;
            }));
        AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(request);
        client.WaitUntil([&] { return flight.has_value(); });
        return *flight;
    }
    // Takes the result by value because it stamps the flight's id on it; rows leave Flight unset
    // and describe only the outcome.
    void EndFlight(uint64_t flight, MissionResultData result) {
        result.Flight = flight;
        EXPECT_EQ(Ask<CompleteMissionRequest>(std::move(result)), StatusCode::Ok);
    }
    // A raid on the carrier that a search found, which ends with this result.
    void Raid(MissionResultData result) {
        // The same mode, point 1 and the easy complexity go into the search and then into the
        // start request. The search has to be answered first, as the raid is flown on the carrier
        // that it found.
        const ConfigId<ModeConfig> mode(ConfigUtils::IdOf("carrier_modes/Carrier"));
        bool found = false;
        AppController::Server()->FindCarrier(mode, 1, MissionComplexity::Easy,
                                             {Owner::None(), [&](const std::optional<FindCarrierData>& carrier) {
                                                  EXPECT_TRUE(carrier.has_value());
                                                  found = true;
                                              }});
        client.WaitUntil([&] { return found; });
        std::optional<uint64_t> flight;
        const auto request = Make<StartPvpSoloRequest>(
            MissionInfoReference{.config = ResourceId(mode.Id), .point = 1, .complexity = 1},
            StartPvpSoloRequest::Reply(Owner::None(), [&](const Ptr<StartPvpSoloResponse>& answer) {
                flight = answer->Response ? answer->Response->Coop : 0;
            }));
        AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(request);
        client.WaitUntil([&] { return flight.has_value(); });
        // The reply stores 0 when the start was answered without a Response, so 0 here means that
        // there is no flight to end.
        EXPECT_NE(*flight, 0u);
        EndFlight(*flight, std::move(result));
    }
    // A flight of the story's first point that ends with this result.
    void Fly(MissionResultData result) { EndFlight(StartStoryFlight(), std::move(result)); }
    // A won flight that picked the reward up.
    void FlyPickingUp(std::string_view reward) { Fly({.IsVictory = true, .Rewards = std::vector{Id(reward).Id}}); }

    void Buy(const Ptr<ShopItemConfig>& item) {
        // Two levels of "has a value": the outer one says that the shop answered, the inner one
        // that the answer holds results. An answer without results therefore ends the wait and
        // then fails the expectation instead of hanging.
        std::optional<IShopManager::Results> bought;
        AppController::Shop()->Buy(item,
                                   {Owner::None(), [&](const IShopManager::Results& results) { bought = results; }});
        client.WaitUntil([&] { return bought.has_value(); });
        client.Run(1);
        EXPECT_TRUE(bought->has_value());
    }

    // The flag separates the two halves of the BonusReroll row: a free reroll must not count, one
    // that is not free must.
    void RerollPatrolShips(bool free) {
        bool answered = false;
        AppController::Server()->RerollBonusShips(ConfigId<ModeConfig>(ConfigUtils::IdOf("patrol_modes/Patrol")), free,
                                                  {Owner::None(), [&](std::optional<PointShipsData> ships) {
                                                       EXPECT_TRUE(ships.has_value());
                                                       answered = true;
                                                   }});
        client.WaitUntil([&] { return answered; });
        client.Run(1);
    }

    // What a change on the server pushes reaches the client.
    void OnServer(const std::function<void(Turn&)>& change) {
        // The change is made for the user that this client is connected as; the run after it lets
        // the client take in what was pushed.
        client.Server().Change(AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id, change);
        client.Run(1);
    }

    // Held by reference, so the driver must outlive this helper; the test declares the driver
    // first for that order.
    ClientDriver& client;
    Ref<IQuestManager> quests;
    // Short names in the order of completion, with repeats kept, so that a quest reported twice
    // shows up as two entries.
    std::vector<std::string> completed;
};

// One server-counted kind of the sample: what must not count it, what counts it, and the count that follows.
struct Feed {
    std::string_view Quest;
    std::function<void(CountedQuests&)> Miss;
    // May be left empty: the test then ends after the miss.
    std::function<void(CountedQuests&)> Hit;
    // The count right after Hit. It also has to be enough to complete the quest, because the test
    // expects both at once.
    float Count = 1;
};

// GoogleTest finds this by argument-dependent lookup and prints the quest's name for a failing
// row; without it the raw bytes of the struct would be printed.
void PrintTo(const Feed& feed, std::ostream* out) {
    *out << feed.Quest;
}

MissionResultData Won() {
    return {.IsVictory = true, .PlayerDamage = 1};
}

// The record of the carrier's stage at that index, as a battle reports it.
PlatformInfo Platform(int32_t stage, bool completed, bool locked = false) {
    return {.PlatformIndex = stage, .Completed = completed, .Locked = locked};
}

// This array is initialised before any client exists, so calls to AppController and its managers
// may stand only inside the lambdas, which run after the boot.
const Feed feeds[] = {
    {.Quest = "RankedItems",
     .Miss = [](CountedQuests& game) { game.FlyPickingUp("rewards/MothDrone"); },
     .Hit = [](CountedQuests& game) { game.FlyPickingUp("rewards/VantaShip"); }},
    {.Quest = "NewPlatform",
     .Miss = [](CountedQuests& game) { game.Buy(AppController::Carrier()->GetStageBuyConfig(1)); },
     .Hit = [](CountedQuests& game) { game.Buy(AppController::Carrier()->GetStageBuyConfig(2)); }},
    {.Quest = "Hoarder",
     .Miss = [](CountedQuests& game) { game.Fly({.Coins = 400, .IsVictory = true}); },
     .Hit = [](CountedQuests& game) { game.Fly({.Coins = 100, .IsVictory = true}); }},
    {.Quest = "Wingmate",
     .Miss =
         [](CountedQuests& game) {
             // Each flight lacks one half of the condition: the first is won but flown alone, the
             // second is flown with a partner but lost.
             game.Fly({.IsVictory = true, .CoopStatus = static_cast<int32_t>(CoopStatus::Single)});
             game.Fly({.IsVictory = false, .CoopStatus = static_cast<int32_t>(CoopStatus::Normal)});
         },
     .Hit =
         [](CountedQuests& game) {
             // One flight adds 1, so two are needed for the expected 2.
             for (int i = 0; i < 2; ++i)
                 game.Fly({.IsVictory = true, .CoopStatus = static_cast<int32_t>(CoopStatus::Normal)});
         },
     .Count = 2},
    {.Quest = "ReactorBreaker",
     .Miss =
         [](CountedQuests& game) {
             // Neither record may add anything: stage 0 is not completed, and stage 1 is completed
             // but locked.
             game.Fly({.IsVictory = false,
                       .PlatformData =
                           std::vector<std::optional<PlatformInfo>>{Platform(0, false), Platform(1, true, true)}});
         },
     .Hit =
         [](CountedQuests& game) {
             // The empty entry must be passed over without ending the walk: the completed stages
             // 0, 1 and 2 around it add 3 in a single flight.
             game.Fly({.IsVictory = true,
                       .PlatformData = std::vector<std::optional<PlatformInfo>>{Platform(0, true), std::nullopt,
                                                                                Platform(1, true), Platform(2, true)}});
         },
     .Count = 3},
    {.Quest = "Duelist",
     .Miss =
         [](CountedQuests& game) {
             // A won story flight has no other player in it, so it must not count as a duel.
             game.Fly(Won());
             // The player's own carrier is no other player's.
             game.OnServer([](Turn& turn) {
                 corvane::Quests::CountMission(turn, Id("carrier_modes/SelfAttack"), 1, {.IsVictory = true});
             });
         },
     .Hit =
         [](CountedQuests& game) {
             // The outcome does not matter: the lost raid adds 1, the won one adds 1 and the
             // revenge below adds 1, which makes the expected 3.
             game.Raid({.IsVictory = false});
             game.Raid(Won());
             // A revenge, whose search needs a raid on the player first.
             game.OnServer([](Turn& turn) {
                 corvane::Quests::CountMission(turn, Id("carrier_modes/Revenge"), 1, {.IsVictory = false});
             });
         },
     .Count = 3},
    {.Quest = "BonusReroll",
     .Miss = [](CountedQuests& game) { game.RerollPatrolShips(true); },
     .Hit = [](CountedQuests& game) { game.RerollPatrolShips(false); }},
    {.Quest = "FreshStart",
     .Miss =
         [](CountedQuests& game) {
             EXPECT_EQ(game.Ask<ResetUniversalEventModeRequest>(Id("universal_event/Survey")), StatusCode::Error)
                 << "its tutorial is still to be flown";
             // Completing points 1 and 2 of the tutorial is what turns the refusal above into the
             // Ok that Hit expects, so this row's Hit depends on its Miss. The completion itself
             // must not count as a reset.
             game.OnServer([](Turn& turn) {
                 for (const int32_t point : {1, 2})
                     ModeProgress::Complete(turn, Id("universal_event/SurveyTutorial"), point, 1);
             });
         },
     .Hit =
         [](CountedQuests& game) {
             EXPECT_EQ(game.Ask<ResetUniversalEventModeRequest>(Id("universal_event/Survey")), StatusCode::Ok);
         }},
    {.Quest = "SecondWind",
     .Miss =
         [](CountedQuests& game) {
             const uint64_t flight = game.StartStoryFlight();
             EXPECT_EQ(game.Ask<ResurrectRequest>(int64_t{0}, 3), StatusCode::Error) << "the mode has no such offer";
             // The quest does not let a ship sent in by a life relay count.
             int64_t ship = 0;
             // Takes the last owned item whose config loads as a ship. The id stays 0 if there is
             // none, and 0 is also what the requests without a ship pass, hence the assertion that
             // follows.
             for (const ServerData::Item& item : OrEmpty(AppController::Server()->Data()->items))
                 if (ResourceSystem::Load<ShipConfig>(item.Config.Id))
                     ship = item.Id.Id;
             ASSERT_NE(ship, 0);
             EXPECT_EQ(game.Ask<ResurrectRequest>(ship, 0), StatusCode::Ok);
             game.EndFlight(flight, Won());
             // Sent after EndFlight on purpose: the same request is accepted while a flight is
             // open, as the hit shows.
             EXPECT_EQ(game.Ask<ResurrectRequest>(int64_t{0}, 0), StatusCode::Error) << "no flight is flown";
         },
     .Hit =
         [](CountedQuests& game) {
             const uint64_t flight = game.StartStoryFlight();
             // Read before the request, so that the price of 5 can be checked as a difference,
             // whatever the starting balance is.
             const int32_t crystals = AppController::Currency()->CrystalCurrency()->Value();
             EXPECT_EQ(game.Ask<ResurrectRequest>(int64_t{0}, 0), StatusCode::Ok);
             EXPECT_EQ(AppController::Currency()->CrystalCurrency()->Value(), crystals - 5);
             // The refused second request must not count either: the count expected for this row
             // stays at the default 1.
             EXPECT_EQ(game.Ask<ResurrectRequest>(int64_t{0}, 0), StatusCode::Error) << "one a battle";
             game.EndFlight(flight, Won());
         }},
    {.Quest = "AbilityUser",
     .Miss = [](CountedQuests& game) { game.Fly(Won()); },
     .Hit =
         [](CountedQuests& game) {
             MissionResultData result = Won();
             // All three figures add up: 2 + 2 + 1 gives the expected 5.
             result.Overdrive = {.count = 2, .gameplayCount = 2, .mateCount = 1};
             game.Fly(result);
         },
     .Count = 5},
    // The sample's day starts at noon; the window opens at half past twelve.
    {.Quest = "LunchPatrol",
     .Miss = [](CountedQuests& game) { game.Fly(Won()); },
     .Hit =
         [](CountedQuests& game) {
             // Noon plus 45 minutes is 12:45, a quarter of an hour into the window. The miss was
             // flown at noon, before it opened. No flight follows here: a plain ping is enough for
             // the server to count the open window.
             game.client.Clock.Advance(TimeSpan::FromMinutes(45));
             EXPECT_EQ(game.Ask<PingRequest>(), StatusCode::Ok);
         }},
    // Completing a card collection is a request that the server does not take yet: nothing else may count it.
    {.Quest = "CardCollector", .Miss = [](CountedQuests& game) { game.FlyPickingUp("rewards/VantaShip"); }, .Count = 0},
};

class EachServerCountedKind : public testing::TestWithParam<Feed> {};

// A client per row keeps one row's events out of another's counts. The zero check before the miss
// matters, because Hit's expected count is absolute and not a difference.
TEST_P(EachServerCountedKind, IsCountedByWhatFeedsItAndCompletesOnTheClient) {
    const Feed& feed = GetParam();
    ClientDriver client;
    client.Boot();
    CountedQuests game(client);
    ASSERT_TRUE(game.Quest(feed.Quest));
    EXPECT_EQ(game.Count(feed.Quest), 0);
    feed.Miss(game);
    EXPECT_EQ(game.Count(feed.Quest), 0);
    // An empty std::function tests false; this is how a row without a hit ends here.
    if (!feed.Hit)
        return;
    feed.Hit(game);
    EXPECT_EQ(game.Count(feed.Quest), feed.Count);
    EXPECT_TRUE(game.Quest(feed.Quest)->Completed());
    // Exactly one entry: completion has to be announced, and not announced again by later updates
    // of the same quest.
    EXPECT_EQ(std::ranges::count(game.completed, feed.Quest), 1);
}

// The quest's name becomes part of the test's name, so names in the table must be unique and made
// of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Quests, EachServerCountedKind, testing::ValuesIn(feeds),
                         [](const testing::TestParamInfo<Feed>& info) { return std::string(info.param.Quest); });

} // namespace
} // namespace corvane
