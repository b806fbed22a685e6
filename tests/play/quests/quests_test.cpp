/*
 * Boots a client against the local server and checks the life of a quest on both sides: taken,
 * counted, completed, claimed or expired. The fixture collects the quest manager's events in lists
 * of names, and FlyMission feeds the counts by sending a mission's start and then its result.
 * Claims and server changes are answered later, so a test acts, runs the client until the outcome
 * shows, and then compares counts, currency and lists. After a restart or CheckMirror the tests
 * fetch the manager again from AppController. Further tests cover content compilation, a small
 * battle that feeds the quests, and the social quest window.
 */
#include "local_server/quests/quests.h"

#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/requests/economy_requests.h"
#include "game/ground/connection/requests/mission_requests.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/foundation/launch_settings.h"
#include "game/ground/services/ads/i_iron_source_ad_manager.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/mission_result.h"
#include "game/model/quests/i_quest_manager.h"
#include "game/model/quests/kinds/battle_quests.h"
#include "game/model/social/notifications/i_notification_manager.h"
#include "game/presentation/scenes/lobby_scene.h"
#include "game/presentation/screens/social/social_quest_window.h"
#include "local_server/core/folder_configs.h"
#include "local_server/core/turn.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"
#include "support/log_capture.h"
#include "support/test_content.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

// Searches the quest configs by short name. A miss marks the test as failed but lets it run on
// with an empty id, because googletest's fatal assertions cannot be used in a function that
// returns a value.
ConfigId<IQuestConfig> QuestNamed(std::string_view name) {
    for (const Ptr<IQuestConfig>& config : ConfigsIn<IQuestConfig>("quests"))
        if (config->ShortName() == name)
            return ConfigId<IQuestConfig>(config);
    ADD_FAILURE() << "No quest " << name;
    return {};
}

// Reads the balance afresh on each call. With no currency of that name it gives -1, so a payment
// check fails as well: -1 before the claim expects 99 after it and meets -1 again.
int32_t Coins() {
    for (const Ptr<ICurrencyData>& currency : AppController::Currency()->Currencies())
        if (currency->Config()->ShortName() == "Coins")
            return currency->Value();
    return -1;
}

// googletest builds a new fixture for each test, so every test has its own client and starts with
// empty event lists.
class Quests : public testing::Test {
protected:
    Quests() {
        // The boot comes first because the manager is fetched from the running application. The
        // handlers are added after it, so quests handed out during the boot are not in the lists;
        // that is why a test can expect taken to hold exactly one name.
        client.Boot();
        quests = AppController::Quests();
        quests->TakeEvent.Add(Owner::None(), [this](const Ptr<IQuestData>& quest) { taken.push_back(Name(quest)); });
        quests->ExpireEvent.Add(Owner::None(),
                                [this](const Ptr<IQuestData>& quest) { expired.push_back(Name(quest)); });
        quests->CompleteEvent.Add(Owner::None(),
                                  [this](const Ptr<IQuestData>& quest) { completed.push_back(Name(quest)); });
        quests->FinishEvent.Add(Owner::None(), [this](const Ptr<IQuestData>& quest, const RewardResultBase::List&) {
            finished.push_back(Name(quest));
        });
        // A claim ends in one of two lists: finished when it went through, refused when it did
        // not. Tests that wait for either outcome watch both.
        quests->FinishFailedEvent.Add(Owner::None(),
                                      [this](const Ptr<IQuestData>& quest) { refused.push_back(Name(quest)); });
    }

    static std::string Name(const Ptr<IQuestData>& quest) { return quest->Config()->ShortName(); }

    // Gives an empty pointer when the manager holds no such quest, which tests use as their check
    // for absence. It asks the manager on every call, so after a reset it finds the new record
    // while a pointer kept from before may be the old one.
    Ptr<IQuestData> Quest(std::string_view name) const { return quests->Quest(QuestNamed(name)); }

    // Until the battle lands, a mission is ended by sending its result, as the battle will.
    // A win with a scratch, which the untouched quest does not count.
    void FlyMission(int32_t kills) {
        FlyMission(MissionResultData{.IsVictory = true, .Kills = kills, .PlayerDamage = 1});
    }
    // Sends two requests in turn, because the result must carry the flight id that the start's
    // answer brings. Whatever Flight the caller put in is overwritten. It returns only after the
    // completion has been answered, so counts can be read straight after the call.
    void FlyMission(MissionResultData result) {
        const Ref<IConnectionManager> connection = AppContainerHolder::Container()->Get<IConnectionManager>();
        // Empty means that no answer has come yet, which differs from an answered 0.
        std::optional<uint64_t> flight;
        connection->SendRequest(Make<StartPveSoloRequest>(
            MissionInfoReference{
                .config = ResourceId(MechanicConfig::Instance()->StoryModeConfig.Id().Id), .point = 1, .complexity = 1},
            std::vector<ResourceId>{},
            StartPveSoloRequest::Reply(Owner::None(), [&](const Ptr<StartPveSoloResponse>& answer) {
                // An answer without a Response still sets a value, 0, so the wait below ends and
                // the checks that follow can show the failure.
                flight = answer->Response ? answer->Response->Coop : 0;
            })));
        // The reply writes to a local through a reference, so the function must not go on before
        // the reply has run.
        client.WaitUntil([&] { return flight.has_value(); });
        bool ended = false;
        // Must be set before the next statement, which moves the result into the request.
        result.Flight = *flight;
        connection->SendRequest(Make<CompleteMissionRequest>(
            std::move(result),
            CompleteMissionRequest::Reply(Owner::None(), [&](const Ptr<CompleteMissionResponse>&) { ended = true; })));
        client.WaitUntil([&] { return ended; });
        client.Run(1);
    }

    // Members are destroyed in reverse order, so the manager's reference is released before the
    // client that it came from goes down.
    ClientDriver client;
    Ref<IQuestManager> quests;
    std::vector<std::string> taken, expired, completed, finished, refused;
};

TEST_F(Quests, AKillQuestRisesAfterABattleAndItsClaimPaysOnceAndBringsTheChainsNextQuest) {
    // An ASSERT, since the next line goes through the pointer and a missing quest must end the
    // test here.
    ASSERT_TRUE(Quest("FirstKills"));
    EXPECT_EQ(Quest("FirstKills")->NeedCount(), 5);
    EXPECT_FALSE(Quest("Marksman")) << "it follows FirstKills";
    EXPECT_EQ(quests->IndexInChain(QuestNamed("Marksman")), 1);

    // Active; active and completed; and each turned round. A finished quest counts as absent.
    const auto conditions = [&] {
        // One digit for each pair, in the order of the list below. With the quest active at 3 of 5
        // that is 1 for active, 0 for active and completed, then both turned round: 0 and 1, so
        // "1001".
        std::string seen;
        for (const auto [needComplete, inverted] :
             {std::pair(false, false), std::pair(true, false), std::pair(false, true), std::pair(true, true)}) {
            QuestCondition condition;
            condition.QuestConfig = IQuestConfigLink(QuestNamed("FirstKills"));
            condition.NeedComplete = needComplete;
            condition.Not = inverted;
            seen += quests->CheckCondition(condition) ? '1' : '0';
        }
        return seen;
    };
    FlyMission(3);
    EXPECT_EQ(Quest("FirstKills")->Count(), 3);
    EXPECT_EQ(conditions(), "1001");
    // Looks for this one name and not for an empty list, as one battle can complete several
    // quests.
    EXPECT_THAT(completed, testing::Not(testing::Contains("FirstKills")));
    FlyMission(4);
    // 3 and then 4 kills make 7, and the count shows 5.
    EXPECT_EQ(Quest("FirstKills")->Count(), 5) << "a count stops at what the quest needs";
    EXPECT_THAT(completed, testing::Contains("FirstKills"));
    EXPECT_EQ(quests->CompletedProgressQuestCount(), 1);

    // Completed but not yet claimed, the quest meets both plain conditions, and so neither
    // inverted one.
    EXPECT_EQ(conditions(), "1100");

    // The pointer is kept because the quest can no longer be looked up once it is claimed, and the
    // second Finish needs the same object.
    const Ptr<IQuestData> quest = Quest("FirstKills");
    const int32_t coins = Coins();
    EXPECT_TRUE(quests->Finish(quest));
    // The client has not run since Finish, so the quest already counts as absent before any
    // answer: both plain conditions fail and both inverted ones hold.
    EXPECT_EQ(conditions(), "0011");
    EXPECT_FALSE(quests->Finish(quest)) << "the claim has been sent";
    client.WaitUntil([&] { return !finished.empty(); });
    EXPECT_THAT(finished, testing::ElementsAre("FirstKills"));
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_TRUE(quests->IsCompleted(QuestNamed("FirstKills")));
    EXPECT_FALSE(Quest("FirstKills"));
    ASSERT_TRUE(Quest("Marksman"));
    EXPECT_EQ(Quest("Marksman")->Count(), 0);
    EXPECT_THAT(taken, testing::ElementsAre("Marksman"));
    EXPECT_EQ(quests->CompletedProgressQuestCount(), 0);

    // A claim from another device, or one repeated after a restart, is refused and pays nothing.
    std::optional<StatusCode> status;
    // Built by hand, since the manager's own Finish would not send a second claim. This puts the
    // server's refusal to the test and not the client's.
    auto again = Make<CompleteQuestRequest>(
        ResourceId(QuestNamed("FirstKills")),
        CompleteQuestRequest::Reply(Owner::None(), [&](const Ptr<CompleteQuestResponse>& answer) {
            // A missing answer is stored as Ok, so the wait ends and the check for Error below
            // fails instead of the test hanging.
            status = answer ? answer->Status : StatusCode::Ok;
        }));
    again->SkipRequestError = true;
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(again);
    client.WaitUntil([&] { return status.has_value(); });
    EXPECT_EQ(*status, StatusCode::Error);
    EXPECT_EQ(Coins(), coins + 100);

    client.CheckMirror();
    // Asked through AppController and not through the fixture's reference, which was fetched
    // before the fresh login that CheckMirror compares with.
    EXPECT_TRUE(AppController::Quests()->IsCompleted(QuestNamed("FirstKills")));
    EXPECT_TRUE(AppController::Quests()->Quest(QuestNamed("Marksman")));
}

// The full count arrives before the finish, so that whoever waits for the completion hears it.
TEST_F(Quests, AQuestThatPaysByItselfCompletesAndIsFinishedWithoutAClaim) {
    // The balance is read before the mission because the reward comes with the mission itself: no
    // Finish is called in this test, and the 40 crystals are there when FlyMission returns.
    const int32_t crystals = AppController::Currency()->CrystalCurrency()->Value();
    ASSERT_TRUE(Quest("Exterminator"));
    EXPECT_FALSE(Quest("Exterminator")->Completed());
    FlyMission(1000);
    EXPECT_THAT(completed, testing::Contains("Exterminator"));
    EXPECT_FALSE(Quest("Exterminator"));
    EXPECT_TRUE(quests->IsCompleted(QuestNamed("Exterminator")));
    EXPECT_EQ(AppController::Currency()->CrystalCurrency()->Value(), crystals + 40);
    // A quest that pays by itself raises the complete event but not the finish event, so code that
    // listens for finishes does not hear of it.
    EXPECT_THAT(finished, testing::IsEmpty()) << "no claim was sent";
    EXPECT_EQ(quests->CompletedProgressQuestCount(), 1) << "the hidden quest never counted; FirstKills does";
}

TEST_F(Quests, AMissionsResultCountsWhatItsKindsAskFor) {
    const auto scavenger = QuestNamed("Scavenger").Load().As<CollectableQuestConfig>();
    ASSERT_TRUE(scavenger);
    const uint32_t tag = scavenger->Tag.ConfigId();
    const ResourceId counterStrike(QuestNamed("CounterStrike"));
    // The numbers are chosen so that each wrong way of counting shows. Adding up both tags would
    // give 9 and not 2 for Scavenger. Believing the battle's report would give DailyKills 5, or 7
    // with the kills added, where 2 is expected. CounterStrike gets its 1 from the report.
    FlyMission(MissionResultData{
        .IsVictory = true,
        .Collectables = std::vector<ResultTagData>{{.Tag = tag, .Count = 2}, {.Tag = tag + 1, .Count = 7}},
        .Kills = 2,
        .Quests = std::vector<ClientQuestInfo>{{.Quest = counterStrike, .Count = 1},
                                               {.Quest = ResourceId(QuestNamed("DailyKills")), .Count = 5}}});
    EXPECT_EQ(Quest("Scavenger")->Count(), 2) << "only its own tag";
    EXPECT_EQ(Quest("DailyMissions")->Count(), 1);
    EXPECT_EQ(Quest("LongHaul")->Count(), 0) << "no distance was flown";
    EXPECT_EQ(Quest("DailyKills")->Count(), 2) << "the battle's counts are taken only for its own kinds";
    EXPECT_EQ(Quest("CounterStrike")->Count(), 1);
}

TEST_F(Quests, ARefusedClaimRaisesNoFinishAndCanBeRepeated) {
    FlyMission(5);
    const Ptr<IQuestData> quest = Quest("FirstKills");
    ASSERT_TRUE(quest && quest->Completed());
    const int32_t coins = Coins();
    // Planned before the claim is sent. The plan is used up by one request: the second Finish
    // below goes through with no new plan.
    client.Server().Plan("CompleteQuestRequest", Fault::Refuse);
    EXPECT_TRUE(quests->Finish(quest));
    client.WaitUntil([&] { return !refused.empty(); });
    EXPECT_TRUE(finished.empty());
    // Compares the pointers, so it is the very same object that returns to the list, and the one
    // held here can be claimed again.
    EXPECT_EQ(Quest("FirstKills"), quest) << "the quest is back in the list";
    EXPECT_EQ(quests->CompletedProgressQuestCount(), 1);
    EXPECT_EQ(Coins(), coins);

    EXPECT_TRUE(quests->Finish(quest));
    client.WaitUntil([&] { return !finished.empty(); });
    EXPECT_EQ(Coins(), coins + 100);
}

// The socket goes with the claim, before the server has it or after it has paid: the client signs in again and
// repeats the claim, which pays once, and what it then holds is what a fresh login brings.
class QuestClaimCut : public Quests, public testing::WithParamInterface<Fault> {};

// Both cuts must end alike. If the request was lost, the repeated claim is the one that pays; if
// the answer was lost, the first has already paid and the repeat must not add another 100.
TEST_P(QuestClaimCut, IsRepeatedAndPaysOnce) {
    FlyMission(5);
    const Ptr<IQuestData> quest = Quest("FirstKills");
    ASSERT_TRUE(quest && quest->Completed());
    const int32_t coins = Coins();
    client.Server().Plan("CompleteQuestRequest", GetParam());
    EXPECT_TRUE(quests->Finish(quest));
    // Waits for either outcome, so that a refused claim ends the wait and fails in the checks
    // below.
    client.WaitUntil([&] { return !finished.empty() || !refused.empty(); });
    // Runs on a little, so that a second finish or a third request would show before the lists and
    // lines are counted.
    client.Run(2);
    EXPECT_THAT(finished, testing::ElementsAre("FirstKills"));
    EXPECT_TRUE(refused.empty());
    EXPECT_EQ(client.Lines.Count(R"("request":"CompleteQuestRequest","requestId")"), 2)
        << "sent, and repeated after the new login";
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_TRUE(quests->IsCompleted(QuestNamed("FirstKills")));
    EXPECT_FALSE(Quest("FirstKills"));
    EXPECT_EQ(quests->CompletedProgressQuestCount(), 0);
    client.CheckMirror();
}

INSTANTIATE_TEST_SUITE_P(Quests, QuestClaimCut, testing::Values(Fault::DropRequest, Fault::DropAnswer),
                         [](const testing::TestParamInfo<Fault>& info) {
                             // These strings become the tests' name endings and must differ. Every
                             // value other than DropRequest gets the second one, so a further
                             // Fault in the list needs a string of its own.
                             return info.param == Fault::DropRequest ? "BeforeTheServerHasIt" : "AfterItHasPaid";
                         });

// The game goes down with the claim sent and unapplied: the quest has left the lists, but the next start has it back
// from the login, completed and among the completed ones, and a claim then pays once.
TEST_F(Quests, AClaimLostWithTheGameLeavesTheQuestCompletedForTheNextStart) {
    constexpr std::string_view claimLine = R"("request":"CompleteQuestRequest","requestId")";
    FlyMission(5);
    const int32_t coins = Coins();
    client.Server().Plan("CompleteQuestRequest", Fault::DropRequest);
    EXPECT_TRUE(quests->Finish(Quest("FirstKills")));
    EXPECT_FALSE(Quest("FirstKills")) << "it leaves the lists before the server has answered";
    EXPECT_EQ(quests->CompletedProgressQuestCount(), 0);
    // The restart must wait until the claim is in the log, or the game could go down with nothing
    // sent and the test would show a different case.
    client.WaitUntil([&] { return client.Lines.Count(claimLine) == 1; });
    Runner::RestartApp("");
    client.WaitForRestart();
    client.Run(2);
    EXPECT_EQ(client.Lines.Count(claimLine), 1) << "nothing claims it by itself";

    // The restarted application has its own manager. The handlers from the fixture's constructor
    // were added to the earlier one, so this test does not rely on the name lists from here on.
    quests = AppController::Quests();
    const Ptr<IQuestData> quest = Quest("FirstKills");
    ASSERT_TRUE(quest && quest->Completed());
    EXPECT_EQ(quests->CompletedProgressQuestCount(), 1);
    // True here for a quest that still waits for its claim, and elsewhere for one that is finished
    // and gone from the list. It does not tell the two apart.
    EXPECT_TRUE(quests->IsCompleted(QuestNamed("FirstKills")));
    EXPECT_EQ(Coins(), coins);
    client.CheckMirror();

    quests = AppController::Quests();
    int finishes = 0;
    // Added to the manager fetched after CheckMirror, and before Finish, so that the finish of
    // this claim is heard.
    quests->FinishEvent.Add(Owner::None(), [&](const Ptr<IQuestData>&, const RewardResultBase::List&) { ++finishes; });
    EXPECT_TRUE(quests->Finish(Quest("FirstKills")));
    client.WaitUntil([&] { return finishes > 0; });
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_EQ(quests->CompletedProgressQuestCount(), 0);
    client.CheckMirror();
}

TEST_F(Quests, TheDailyResetTakesACompletedDailyQuestAndGivesItAgainAtZero) {
    int resets = 0;
    quests->DailyQuestExpireEvent.Add(Owner::None(), [&] { ++resets; });
    FlyMission(10);
    ASSERT_TRUE(Quest("DailyKills") && Quest("DailyKills")->Completed());
    EXPECT_EQ(quests->CompletedDailyQuestCount(), 1);
    // Kept before the clock moves, because the manager gives a later time once the reset has
    // passed.
    const DateTime reset = quests->DailyExpireTime();
    EXPECT_EQ(Quest("DailyKills")->ExpireTime(), reset);

    // Moves the clock to two seconds past the reset. With the reset three hours away, it advances
    // by three hours and two seconds.
    client.Clock.Advance(reset - client.Clock.UtcNow() + TimeSpan::FromSeconds(2));
    // Waits for both the reset event and the quest's return, since the new record need not be
    // there when the event is raised.
    client.WaitUntil([&] { return resets > 0 && Quest("DailyKills"); });
    client.Run(2);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Quest("DailyKills")->Count(), 0);
    EXPECT_EQ(quests->CompletedDailyQuestCount(), 0);
    // Counts the list's entries and does not merely look the quest up, because a lookup would not
    // show an old record left beside the new one.
    EXPECT_EQ(std::ranges::count(quests->Quests(), QuestNamed("DailyKills").Id,
                                 [](const Ptr<IQuestData>& quest) { return quest->Config()->ConfigId(); }),
              1);
    EXPECT_THAT(expired, testing::Contains("DailyKills"));
    EXPECT_FALSE(Quest("DailyWelcome")) << "it is given once only";
    EXPECT_GT(quests->DailyExpireTime(), reset); // The dawn's supply drive opened at midnight too; the next lobby
                                                 // switches it on, as it does here before the
    // state is compared with a fresh login's.
    LobbyScene::CheckLobbyGameEvents();
    client.Run(1);
}

// A change for a quest whose own time has passed here, before the server's expiry reached the client.
TEST_F(Quests, ALiveRecordReplacesAQuestWhoseTimeHasPassed) {
    const ConfigId<IQuestConfig> id = QuestNamed("DailyKills");
    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    // Sends the client a change event and leaves the server's model alone, so the client alone
    // learns of the new count and time.
    const auto push = [&](DateTime expire, float count) {
        client.Server().Change(uid, [&](Turn& turn) {
            QuestChangedEventResponse event;
            event.Data = ServerData::Quest{.Config = ResourceId(id), .Count = count, .Expire = expire};
            turn.Me().Push(event);
        });
        client.Run(1);
    };
    // Both pushes are measured from this one moment. The first record ends at 5 seconds and the
    // clock goes to 10, so it has passed; the second ends after five hours and is live.
    const DateTime now = AppController::Time()->SystemTimeUTC();
    push(now + TimeSpan::FromSeconds(5), 2);
    client.Clock.Advance(TimeSpan::FromSeconds(10));
    client.Run(1);
    EXPECT_FALSE(Quest("DailyKills"));
    push(now + TimeSpan::FromHours(5), 0);
    EXPECT_THAT(expired, testing::ElementsAre("DailyKills"));
    EXPECT_THAT(taken, testing::ElementsAre("DailyKills"));
    ASSERT_TRUE(Quest("DailyKills"));
    // 0 comes from the second record. A 2 would mean that the expired one was still in use.
    EXPECT_EQ(Quest("DailyKills")->Count(), 0);
    // Turns off the comparison with a fresh login that would follow the test, as the client now
    // holds a time and a count that the server does not.
    client.ChecksMirror = false; // The server's own record was left as it was.
}

TEST_F(Quests, TheClientSetsTheCountOfAVideoQuestAndOfNoOther) {
    const Ptr<IQuestData> video = Quest("DailyVideo");
    ASSERT_TRUE(video);
    bool done = false;
    // The last argument pairs an owner with a callback, and the callback is what ends the wait
    // below.
    quests->SetQuestCounter(video, 1, {Owner::None(), [&] { done = true; }});
    client.WaitUntil([&] { return done; });
    EXPECT_EQ(video->Count(), 1);
    EXPECT_THAT(completed, testing::ElementsAre("DailyVideo"));

    // The server never lowers a count, and keeps the counts of its own kinds to itself.
    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    std::string refusal;
    client.Server().Change(uid, [&](Turn& turn) {
        // The qualified name is needed: inside a TEST_F body, plain Quests is the fixture class,
        // while corvane::Quests finds the server's own. Setting 0 over a count of 1 raises no
        // Refusal and simply leaves the 1.
        corvane::Quests::SetCounter(turn, ResourceId(QuestNamed("DailyVideo")), 0);
        // Caught inside the turn, so the Refusal does not leave the callback. If none is raised,
        // the text stays empty and the comparison below fails.
        try {
            corvane::Quests::SetCounter(turn, ResourceId(QuestNamed("DailyKills")), 10);
        } catch (const Refusal& error) {
            refusal = error.what();
        }
    });
    client.Run(1);
    EXPECT_EQ(video->Count(), 1);
    EXPECT_EQ(refusal, "The quest's count is the server's");
    EXPECT_EQ(Quest("DailyKills")->Count(), 0);
}

TEST_F(Quests, AnUnknownQuestIsLoggedAndSkippedInAChangeAndAtTheLogin) {
    // The log expectations are set before the record is sent, since the message comes while the
    // change is handled.
    client.ExpectLog("QuestConfig not found with id=12345");
    client.AllowLog("12345.json"); // The config database tells of the file it cannot find.
    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    const size_t before = quests->Quests().size();
    client.Server().Change(uid, [&](Turn& turn) {
        // Expires a day ahead, so the record is dropped for its unknown config and not for its
        // age. It goes two ways: into the model, which the login in CheckMirror reads, and into an
        // event, which the running client gets at once.
        const ServerData::Quest record{.Config = ResourceId(12345), .Count = 1, .Expire = turn.Now.AddDays(1)};
        turn.Me().Model().quests->push_back(record);
        QuestChangedEventResponse event;
        event.Data = record;
        turn.Me().Push(event);
    });
    client.Run(1);
    EXPECT_EQ(quests->Quests().size(), before);
    EXPECT_TRUE(taken.empty());

    client.CheckMirror();
    EXPECT_EQ(AppController::Quests()->Quests().size(), before) << "the login went on without it";
}

TEST_F(Quests, TheGeneratorQuestPaysWhatItsCoreLevelSays) {
    auto& levels = *CarrierMechanicsConfig::Instance()->CoreLevels;
    ASSERT_GE(levels.size(), 2u);
    levels[1]->GeneratorQuestReward = 25;
    // The argument is the level's own Level value and not its place in the list. A level without a
    // reward and an unknown level both give 0.
    EXPECT_EQ(quests->GeneratorQuestRewardCount(levels[1]->Level), 25);
    EXPECT_EQ(quests->GeneratorQuestRewardCount(levels[0]->Level), 0);
    EXPECT_EQ(quests->GeneratorQuestRewardCount(999), 0) << "a level that is not configured";
}

TEST(QuestContent, ANeededCountThatIsNotAboveZeroIsRefused) {
    TestContent content;
    // Works on a copy of the assets, so the extra file is compiled together with the real content
    // without touching it.
    content.Copy(SourceRoot() / "assets");
    content.Write("configs/more_quests.yaml", "records:\n"
                                              "  Fine: {type: KillEnemiesQuestConfig, Count: 1}\n"
                                              "  Nothing: {type: KillEnemiesQuestConfig, Count: 0}\n"
                                              "  Backwards: {type: DistanceQuestConfig, NeedDistance: -5}\n"
                                              "  Unset: {type: ViewVideoAdQuestConfig}\n"
                                              "  NoCount: {type: RangeTimeQuestConfig}\n");
    EXPECT_THAT(content.Compile().Errors,
                testing::UnorderedElementsAre("configs/more_quests.yaml:3: a quest's Count must be above 0",
                                              "configs/more_quests.yaml:4: a quest's NeedDistance must be above 0",
                                              "configs/more_quests.yaml:5: a quest's NeedCount must be set above 0"));
}

// A battle as far as its quests see it: the player's ship and the damage it takes.
// Stands in for the network's part, which a context put together outside a battle must not start.
class NoNetwork final : public Object, public IGameplayNetworkSystem {
public:
    void Init(IGameplayContext&) override {}
    void Start() override {}
    // Applies no correction, just the speed: a step of 0.5 at speed 2 gives 1.
    float CheckTimeSync(float deltaTime, float baseSpeed) override { return deltaTime * baseSpeed; }
};

// Holds no state. Each call builds its own context and ship, so damage from one battle cannot add
// to the next.
class DamageBattle final : public Object {
public:
    // Sets the battle's systems up, spawns a ship of 100 hit points, deals the damage and fills a lost battle's result.
    std::vector<ClientQuestInfo> LoseTaking(float damage) {
        GameplayContext context(GameplayOptions{}, {Ptr<IGameplaySystem>(Make<NoNetwork>())});
        // Started before the spawn and damage events are raised, so that the battle's systems are
        // running when these come.
        context.Start();
        // Inactive: only the ship's parts and their events take part.
        const Ref<SceneObject> object = SceneObject::Create("Ship");
        object->SetActive(false);
        const Ref<Body> body = object->AddComponent<Body>();
        const Ref<Ship> ship = object->AddComponent<Ship>();
        ship->OnPrepare();
        body->ChangeMaxHitpoints(100);
        context.RaiseSpawnPlayerEvent(ship, SpawnType::Normal);
        // Raises the event directly with the whole damage in one Base entry, so no weapon or hit
        // is needed.
        body->DamageEvent(*body, {.Damage = {DamageType::Base, damage}});
        MissionResult result(0);
        result.SetIsVictory(false);
        // Has the battle's quests write their counts into the result. It must come after the
        // outcome is set and before the context is disposed of.
        context.Quest()->SetResult(result);
        context.Dispose();
        object->DestroyNow();
        // A battle that completed no quest may leave the list unset, which becomes an empty vector
        // here, so callers need not tell the two apart.
        return result.CompletedGameplayQuests().value_or(std::vector<ClientQuestInfo>());
    }
};

TEST_F(Quests, DamageOverTheShipsMaximumReachesTheServerAsOneAlsoAfterADefeat) {
    ASSERT_TRUE(Quest("ToughHide"));
    auto battle = Make<DamageBattle>();
    EXPECT_THAT(battle->LoseTaking(100), testing::IsEmpty()) << "exactly the maximum is not more";
    const std::vector<ClientQuestInfo> reported = battle->LoseTaking(101);
    ASSERT_EQ(reported.size(), 1u) << "only the quest that the battle completed is reported";
    EXPECT_EQ(reported[0].Quest, ResourceId(QuestNamed("ToughHide")));
    EXPECT_EQ(reported[0].Count, 1);
    // Passes on what the battle really reported, so the test covers the whole way from the damage
    // event to the server's count.
    FlyMission(MissionResultData{.IsVictory = false, .Quests = reported});
    EXPECT_EQ(Quest("ToughHide")->Count(), 1);
    EXPECT_THAT(completed, testing::Contains("ToughHide"));
}

TEST_F(Quests, AWatchedVideoRaisesItsQuestByOneAndADeclinedOneChangesNothing) {
    const Ptr<IQuestData> video = Quest("DailyVideo");
    ASSERT_TRUE(video);
    AppController::Ad()->NuvraCounter = 1; // past the services' own first video
    LaunchSettings::Set("Services.Video", "skipped");
    video->Goto();
    // Nothing can be waited for when no change is expected, so the client runs for a while and the
    // count is then read.
    client.Run(3);
    EXPECT_EQ(video->Count(), 0);
    LaunchSettings::Set("Services.Video", "watched");
    video->Goto();
    client.WaitUntil([&] { return video->Count() == 1; });
    EXPECT_THAT(completed, testing::ElementsAre("DailyVideo"));
    // The setting is still "watched", so it is the quest's completion alone that keeps the count
    // at 1.
    video->Goto();
    client.Run(3);
    EXPECT_EQ(video->Count(), 1) << "a completed quest asks for no video";
}

TEST_F(Quests, TheTimeWindowQuestPlansItsRemindersOnTheFollowingDaysAndShowsItsWindow) {
    const Ptr<IQuestData> lunch = Quest("LunchPatrol");
    ASSERT_TRUE(lunch);
    const Ptr<INotificationSource> source = lunch.As<INotificationSource>();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->Type(), NotificationSourceType::Static);
    const std::vector<PushNotifyInfo> planned = source->GetNotifications();
    ASSERT_EQ(planned.size(), 3u);
    for (size_t day = 1; day < planned.size(); ++day) {
        // Compares neighbouring reminders, so the check holds whatever day and hour the test runs
        // at.
        EXPECT_EQ(planned[day].TimeInterval.Start - planned[day - 1].TimeInterval.Start, TimeSpan::FromDays(1));
        EXPECT_EQ(planned[day].CanScheduleExpareTime(), planned[day].TimeInterval.Start) << "no delay is set";
    }
    // The difference is 3600 seconds, so the window lasts one hour.
    EXPECT_EQ(planned[0].TimeInterval.End - planned[0].TimeInterval.Start, TimeSpan::FromSeconds(48600 - 45000));
    EXPECT_EQ(planned[0].Message, "The lunch patrol window is open. Launch now!");
    EXPECT_EQ(planned[0].Type, NotificationType::Events);
    EXPECT_EQ(Quest("PointRunner")->Description(), "Fly point 2 of Story") << "the mode's title and the number";
    // Checks the form of the two times and not their values.
    EXPECT_THAT(lunch->Description(),
                testing::MatchesRegex("Fly between [0-9][0-9]:[0-9][0-9] and [0-9][0-9]:[0-9][0-9]"));
}

TEST_F(Quests, ALinkQuestCountsWhenItsLinkOpensAndOnlyUntilItIsCompleted) {
    const Ptr<IQuestData> link = Quest("VisitSite");
    ASSERT_TRUE(link);
    LogCapture lines;
    link->Goto();
    client.WaitUntil([&] { return link->Completed(); });
    EXPECT_EQ(lines.Count("[Device] Link: https://example.org/"), 1);
    link->Goto();
    client.Run(1);
    // Searches for the prefix without an address, so any link at all would be counted. The 1 is
    // the line from the first Goto.
    EXPECT_EQ(lines.Count("[Device] Link:"), 1) << "a completed link quest opens nothing";
}

// The social group's invitation, in its window over the base menu. The start-up counts the starts.
TEST(SocialQuests, AreOfferedFromTheSecondStartUntilOneIsDoneAndThenClaimed) {
    // Does not use the fixture, whose constructor boots at once: here the package must be set
    // before Boot. The variant is declared before the client and so outlives it.
    const SampleVariant game({{"configs/QuestManagerConfig.yaml", R"(
DailyLimitConfig: DailyQuests
Chains: [HunterChain]
GroupInvite: {Quests: [SignIn], OpenRule: {Version: 1, Priority: 1, OpenWindow: social/social_quest_window, Rule: Always}, FakeShopForFail: EnergyPack}
)"}});
    ClientDriver client;
    // Client and server get the same package, so both know the changed quest group.
    client.Options.Package = client.ServerSetup.Package = game.Package();
    client.Boot();
    // Whether the window is up over the base menu once the start has settled.
    const auto offered = [&] {
        client.Run(1);
        const std::vector<Ref<WindowBehaviour>> opened = AppController::Window()->OpenedWindows();
        return std::ranges::any_of(
            opened, [](const Ref<WindowBehaviour>& window) { return bool(window.As<SocialQuestWindow>()); });
    };
    EXPECT_EQ(Settings::Instance()->SocialQuestCount(), 1);
    EXPECT_FALSE(offered()) << "not on the first start";

    Runner::RestartApp("second start");
    client.WaitForRestart();
    EXPECT_EQ(Settings::Instance()->SocialQuestCount(), 2);
    EXPECT_TRUE(offered());
    const Ref<IQuestManager> quests = AppController::Quests();
    const ConfigId<IQuestConfig> signIn = QuestNamed("SignIn");
    const int32_t crystals = AppController::Currency()->CrystalCurrency()->Value();
    int finishes = 0;
    quests->FinishEvent.Add(Owner::None(), [&](const Ptr<IQuestData>&, const RewardResultBase::List&) { ++finishes; });
    // Only sets the count; the test never calls Finish, so the finish awaited below comes from the
    // game itself.
    quests->SetQuestCounter(quests->Quest(signIn), 1, {});
    client.WaitUntil([&] { return finishes > 0; });
    client.Run(2);
    EXPECT_EQ(finishes, 1) << "the completed quest is claimed by itself, once";
    EXPECT_TRUE(quests->IsCompleted(signIn));
    EXPECT_GT(AppController::Currency()->CrystalCurrency()->Value(), crystals);
    // The count went from 2 to 3 with no restart in between, so finishing the quest raises it as
    // well as a start does. The third start then makes it 4.
    EXPECT_EQ(Settings::Instance()->SocialQuestCount(), 3);

    // The next start would offer the second, but every social quest is finished.
    Runner::RestartApp("third start");
    client.WaitForRestart();
    EXPECT_EQ(Settings::Instance()->SocialQuestCount(), 4);
    EXPECT_FALSE(offered());
}

} // namespace
} // namespace corvane
