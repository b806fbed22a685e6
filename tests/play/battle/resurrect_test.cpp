/*
 * Checks paid resurrections from the request up to the battle: their prices and limit, the offer
 * window, the carrier platform counters, and battles that end while an offer is up. The fixture
 * boots a client with a local server, sets the same prices and limit on both sides and gives the
 * account 100 crystals. Some tests only send requests to the server after StartFlight; the others
 * start a real battle with StartTheFirstPoint and kill the ship. The server's tally of received
 * requests shows whether a result was sent, and how often.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/requests/mission_requests.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/mission_result.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/screens/battle/resurrect_window.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/faults.h"
#include "local_server/local_server.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace corvane {
namespace {

// This is the client's own count, which follows the server's only after a change has arrived.
int32_t Crystals() {
    return AppController::Currency()->CrystalCurrency()->Value();
}

// The story's resurrections, priced 10 and then 20 in crystals, three a battle.
class Resurrections : public testing::Test {
protected:
    Resurrections() {
        client.ChecksMirror = false; // Its prices and limit are changed at run time, and a restart does not know them.
        client.Boot();
        // Works on the configs of whichever side runs it, so it is run once inside a server turn
        // and once on the client. Changing one side alone would leave the client and the server
        // with different prices.
        const auto reprice = [] {
            const Ptr<ModeConfig> mode = ConfigId<ModeConfig>(MechanicConfig::Instance()->StoryModeConfig.Id()).Load();
            const Ptr<PaidResurrectInfo>& offer = mode->PaidResurrects->front();
            offer->PaidResurrectPrices->at(0)->Value = 10;
            offer->PaidResurrectPrices->at(1)->Value = 20;
            mode->ResurrectPlayerLimitConfig.Load()->Max = 3;
            return mode;
        };
        // The server keeps configs of its own.
        client.Server().Change(Uid(), [&](Turn&) { reprice(); });
        // The client's configs are kept for the tests, which read the mode's id and the limit's id
        // from them.
        story = reprice();
        limit = story->ResurrectPlayerLimitConfig.Load();
        // Three resurrections cost 10 + 20 + 20 = 50, so 100 crystals pay for them all and leave
        // 50. A refusal after that cannot be for lack of money.
        SetCrystals(100);
    }

    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    void SetCrystals(int32_t value) {
        const ResourceId currency(AppController::Currency()->CrystalCurrency()->Config()->ConfigId());
        const int32_t now = Crystals();
        // The wallet takes a difference and not a total: going from 100 to 9 sends -91. The
        // difference is worked out from the client's count, so that count must be up to date when
        // this is called.
        client.Server().Change(Uid(), [&](Turn& turn) { Wallet::Change(turn, currency, value - now); });
        // Waits for the client to hear of the change, so callers can go on with the new amount at
        // once.
        client.WaitUntil([&] { return Crystals() == value; });
    }

    // Starts the mission on the server alone by sending the request directly, with no battle on
    // the client. That is enough for the tests that only ask for resurrections. An answer without
    // a response gives 0.
    uint64_t StartFlight() {
        std::optional<uint64_t> flight;
        const auto request = Make<StartPveSoloRequest>(
            MissionInfoReference{.config = ResourceId(story->ConfigId()), .point = 1, .complexity = 1},
            std::vector<ResourceId>{}, StartPveSoloRequest::Reply(Owner::None(), [&](const auto& answer) {
                flight = answer->Response ? answer->Response->Coop : 0;
            }));
        AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(request);
        client.WaitUntil([&] { return flight.has_value(); });
        return *flight;
    }

    // The story's first point, started as its briefing starts it: false if the start is refused, else once its battle
    // has begun.
    bool StartTheFirstPoint() {
        const Ref<GameplayManager> gameplay = AppController::Gameplay();
        std::optional<bool> started;
        AppController::Mode()->StartMission(
            {.Mode = ConfigId<ModeConfig>(story->ConfigId()), .Point = 1, .Complexity = MissionComplexity::Easy},
            std::nullopt, {Owner::None(), [&](bool ok, uint64_t) { started = ok; }});
        client.WaitUntil([&] { return started.has_value(); });
        // An empty optional means that the wait ended without an answer, which counts as a refusal
        // too.
        if (!started || !*started)
            return false;
        // The accepted start comes before the battle itself, and the data may still be missing
        // then, so both are checked.
        client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
        return true;
    }

    // Holds copies taken inside the callback, so later changes on the client cannot alter what a
    // test compares.
    struct Answer {
        bool Ok = false;
        // What the client holds when the answer arrives.
        int32_t Crystals = 0;
        // The value of the resurrection limit, which goes up by one with each accepted attempt.
        int32_t Used = 0;
    };
    Answer Resurrect(int32_t payIndex) {
        std::optional<Answer> answer;
        const Ref<ILimitManager> limits = AppController::Limit();
        AppController::Server()->Resurrect(
            nullptr, payIndex, {Owner::None(), [&](bool ok) {
                                    // Crystals and limit are read here and not after the wait.
                                    // Read later, they could look right even if the changes had
                                    // come after the answer.
                                    answer = Answer{ok, Crystals(),
                                                    limits->Limit(ConfigId<LimitConfig>(limit->ConfigId()))->Value()};
                                }});
        client.WaitUntil([&] { return answer.has_value(); });
        // Lets the client run on before the next request; the answer is already stored and stays
        // as it was.
        client.Run(1);
        return *answer;
    }

    ClientDriver client;
    Ptr<ModeConfig> story;
    Ptr<LimitConfig> limit;
};

TEST_F(Resurrections, EachAttemptCostsItsStepAndTheChangesArriveBeforeTheAnswer) {
    // The server needs a running flight to resurrect in, even though no battle is shown.
    StartFlight();
    std::vector<int32_t> paid;
    int32_t before = Crystals();
    for (int32_t attempt = 1; attempt <= 3; ++attempt) {
        const Answer answer = Resurrect(0);
        ASSERT_TRUE(answer.Ok) << attempt;
        EXPECT_EQ(answer.Used, attempt) << "the limit has counted it when the answer comes";
        // The crystals go 100, 90, 70, 50, so the steps are 10, 20 and 20: the third attempt costs
        // the same as the second.
        paid.push_back(before - answer.Crystals);
        before = answer.Crystals;
    }
    EXPECT_EQ(paid, (std::vector<int32_t>{10, 20, 20}));

    // The refusal writes this line to the log, so it has to be announced before the fourth request
    // is sent.
    client.ExpectLog("No resurrection is left");
    const Answer refused = Resurrect(0);
    EXPECT_FALSE(refused.Ok) << "the limit is used up";
    // The refused attempt costs nothing: the 50 left after the three paid ones are still there.
    EXPECT_EQ(refused.Crystals, 50);
}

// The same prices paid in a battle: each death opens the offer, and each revive pressed there brings the ship back.
TEST_F(Resurrections, ThreeDeathsInABattleRevivedFromTheOfferCostTenTwentyAndTwenty) {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    ASSERT_TRUE(StartTheFirstPoint());
    const int32_t start = Crystals();
    // Gives the window only once it is fully open, so the revive click never reaches one that is
    // still coming in.
    const auto offer = [] {
        const Ref<WindowBehaviour> window =
            AppController::Window()->GetOrphanWindow(UIPrefabConfig::Instance()->ResurrectWindow.Id());
        return window && window->State() == WindowState::Open
                   ? Ref<ResurrectWindow>(dynamic_cast<ResurrectWindow*>(window.Get()))
                   : nullptr;
    };
    std::vector<int32_t> paid;
    int32_t before = start;
    for (int death = 1; death <= 3; ++death) {
        SCOPED_TRACE(death);
        // The ship is fetched again for each death, because a reference from before the revival
        // need not be the ship that flies now.
        const Ref<Ship> ship = gameplay->Data()->PlayerShip;
        ASSERT_TRUE(ship && ship->Body() && !ship->Body()->IsDead());
        ship->Body()->Kill(DamageReason::Damage);
        client.WaitUntil([&] { return offer() != nullptr; }, 5);
        ASSERT_TRUE(offer());
        offer()->OnReviveClick();
        // Both have to be true: the ship lives and the offer is gone. With the old offer still up,
        // the next round would find it instead of a new one.
        client.WaitUntil(
            [&] {
                const Ref<Ship> now = gameplay->Data()->PlayerShip;
                return now && now->Body() && !now->Body()->IsDead() && !offer();
            },
            5);
        client.Run(1);
        // Stops at once if the battle has ended, since the next round needs a running battle with
        // a ship to kill.
        ASSERT_EQ(gameplay->Data()->State, GameplayState::Started) << "revived, the battle flies on";
        paid.push_back(before - Crystals());
        before = Crystals();
    }
    EXPECT_EQ(paid, (std::vector<int32_t>{10, 20, 20}));
    EXPECT_EQ(Crystals(), start - 50);
    // The battle is still running after the third revival, so the test ends it itself.
    gameplay->AbortGame();
}

// A death in a fight vibrates the device and counts on the carrier platform being fought; the revival counts there
// too, and takes the platforms that were flown past meanwhile, telling the server while some are left.
TEST_F(Resurrections, ADeathVibratesAndCountsOnThePlatformAndTheRevivalTakesThePlatformsFlownPast) {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    ASSERT_TRUE(StartTheFirstPoint());
    // The battle's carrier as a raid sets it up: the player fights platform 0 and has flown past platform 1.
    const Ptr<GameplayData> data = gameplay->Data();
    // Platform 0 is being fought, platform 1 is passed but not completed, and platform 2 has not
    // been reached. The revival should complete platform 1 alone.
    data->PlatformData = {{.PlatformIndex = 0}, {.PlatformIndex = 1, .Passed = true}, {.PlatformIndex = 2}};
    data->SetCurrentPlatformData(0);
    // The tally runs on for the whole session, so the test compares with the number seen so far.
    const int sentBefore = client.Server().FaultTally().Seen["IntermediateMissionResultRequest"];

    data->PlayerShip->Body()->Kill(DamageReason::Damage);
    // No time is run between the kill and these checks: the vibration and the death count belong
    // to the death itself, not to a later step.
    EXPECT_EQ(client.ServiceCalls("Vibrate(1000)"), 1);
    EXPECT_EQ(data->PlatformData[0].DeathCount, 1);
    EXPECT_EQ(data->PlatformData[0].RespawnCount, 0);

    // Called directly, without the offer and its payment, so what is checked here is the revival
    // alone.
    gameplay->ResurrectPlayer(SpawnType::PaidResurrect);
    client.Run(2);
    ASSERT_TRUE(data->PlayerShip);
    EXPECT_EQ(data->PlatformData[0].RespawnCount, 1);
    EXPECT_TRUE(data->PlatformData[1].Completed) << "flown past while down";
    // The platform being fought stays open, since reviving there does not finish it.
    EXPECT_FALSE(data->PlatformData[0].Completed);
    const auto sent = [&] {
        return client.Server().FaultTally().Seen["IntermediateMissionResultRequest"] - sentBefore;
    };
    client.WaitUntil([&] { return sent() > 0; }, 5);
    // One revival sends one intermediate result, however many platforms are still left.
    EXPECT_EQ(sent(), 1);
    // The counters must also reach the mission's result and not just the battle's own data.
    const Ptr<MissionResult> result = gameplay->GetResult();
    EXPECT_EQ(result->PlatformData()->at(0)->DeathCount, 1);
    EXPECT_EQ(result->PlatformData()->at(0)->RespawnCount, 1);

    // Leaving the screen is no death of the fight: no vibration, nothing counted.
    data->PlayerShip->Body()->Kill(DamageReason::OutOfBounds);
    // Both numbers are totals, so staying at 1 means that this second death added nothing.
    EXPECT_EQ(client.ServiceCalls("Vibrate(1000)"), 1);
    EXPECT_EQ(data->PlatformData[0].DeathCount, 1);
    gameplay->AbortGame();
}

// A battle that ends while the offer is up, by whichever way, ends with the offer gone and its result sent: nothing
// waits on an offer whose battle is over.
TEST_F(Resurrections, ABattleThatEndsUnderTheOfferEndsAndTakesTheOfferWithIt) {
    // Each entry ends a battle by another call, and the name shows up in a failure's message. The
    // same steps run for each of them, so a new way to end a battle needs just one more entry.
    const std::pair<const char*, std::function<void(GameplayManager&)>> ends[] = {
        {"won", [](GameplayManager& battle) { battle.DebugStopGame(true); }},
        {"lost", [](GameplayManager& battle) { battle.DebugStopGame(false); }},
        {"failed at once", [](GameplayManager& battle) { battle.MissionFailWithoutDelay(true, false); }},
        {"completed", [](GameplayManager& battle) { battle.CompleteMission(false, true, false); }},
    };
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const auto offer = [] {
        const Ref<WindowBehaviour> window =
            AppController::Window()->GetOrphanWindow(UIPrefabConfig::Instance()->ResurrectWindow.Id());
        // A window that is still closing counts as present, so the offer is gone only when it is
        // really closed or no longer found.
        return window && window->State() != WindowState::Closed ? window : nullptr;
    };
    for (const auto& [how, end] : ends) {
        SCOPED_TRACE(how);
        // The battles follow one another on one client, so something left behind by one round can
        // also show up as a failed start of the next.
        ASSERT_TRUE(StartTheFirstPoint());
        gameplay->Data()->PlayerShip->Body()->Kill(DamageReason::Damage);
        client.WaitUntil([&] { return offer() && offer()->State() == WindowState::Open; }, 5);
        ASSERT_TRUE(offer());

        const auto results = [&] { return client.Server().FaultTally().Seen["CompleteMissionRequest"]; };
        // Taken before the battle is ended, so exactly one more request is expected from this
        // round.
        const int resultsBefore = results();
        end(*gameplay);
        // The end of the battle, the closing of the offer and the sending of the result may come
        // in any order, so the wait is for all three together.
        client.WaitUntil([&] { return !gameplay->IsRunning() && !offer() && results() > resultsBefore; }, 30);
        EXPECT_FALSE(gameplay->IsRunning()) << "the battle has ended";
        EXPECT_FALSE(offer()) << "the offer has gone with it";
        // Checks for exactly one: a result sent twice fails as well as one not sent.
        EXPECT_EQ(results(), resultsBefore + 1) << "its result has reached the server";
        // The next round can start its flight only when the client is back on a working screen.
        client.WaitUntil([&] { return ClientDriver::IsBooted(); }, 30);
        ASSERT_TRUE(ClientDriver::IsBooted()) << "a screen is up after the battle";
    }
}

// A revive pressed under the offer holds the countdown until its answer. Whether that answer is a refusal or comes only
// after the battle has been ended, as a player's quit would end it, the offer goes, the battle ends and its result is
// sent: nothing is left waiting on the offer.
TEST_F(Resurrections, AReviveRefusedOrAnsweredAfterTheBattlesEndLeavesNoOfferBehind) {
    // A case is how the server treats the revive request, and whether the battle is ended before
    // its answer is handled.
    struct Case {
        const char* How;
        Fault Fault;
        bool EndFirst;
    };
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const auto offer = [] {
        const Ref<WindowBehaviour> window =
            AppController::Window()->GetOrphanWindow(UIPrefabConfig::Instance()->ResurrectWindow.Id());
        return window && window->State() != WindowState::Closed ? window.As<ResurrectWindow>() : nullptr;
    };
    const auto results = [&] { return client.Server().FaultTally().Seen["CompleteMissionRequest"]; };
    // The first case leaves the battle alone after the refusal, so it has to end without another
    // press. In the other two the answer comes to a battle that has already been stopped.
    for (const Case& each : {Case{"refused", Fault::Refuse, false}, Case{"refused after the end", Fault::Refuse, true},
                             Case{"held past the end", Fault::Hold, true}}) {
        SCOPED_TRACE(each.How);
        ASSERT_TRUE(StartTheFirstPoint());
        gameplay->Data()->PlayerShip->Body()->Kill(DamageReason::Damage);
        client.WaitUntil([&] { return offer() && offer()->State() == WindowState::Open; }, 5);
        ASSERT_TRUE(offer());

        const int resultsBefore = results();
        // The fault has to be planned before the click, which sends the request.
        client.Server().Plan("ResurrectRequest", each.Fault);
        offer()->OnReviveClick();
        // No time passes between the click and this call, so the battle is stopped while the
        // revive is still waiting for its answer.
        if (each.EndFirst)
            gameplay->DebugStopGame(true);
        if (each.Fault == Fault::Hold) {
            // The answer is held back for 30 seconds after the battle was stopped and only then
            // let through, so it arrives very late.
            client.Run(30);
            client.Server().ReleaseHeld();
        }
        client.WaitUntil([&] { return !gameplay->IsRunning() && !offer() && results() > resultsBefore; }, 30);
        EXPECT_FALSE(gameplay->IsRunning()) << "the battle has ended";
        EXPECT_FALSE(offer()) << "the offer has gone";
        // The late or refused answer must not cause a second result for the same battle.
        EXPECT_EQ(results(), resultsBefore + 1) << "its result has reached the server";
        client.WaitUntil([&] { return ClientDriver::IsBooted(); }, 30);
        ASSERT_TRUE(ClientDriver::IsBooted()) << "a screen is up after the battle";
    }
}

TEST_F(Resurrections, TooFewCrystalsAreRefusedAndNothingIsCounted) {
    StartFlight();
    // One crystal short of the first price of 10, the closest amount that must still be refused.
    SetCrystals(9);
    client.ExpectLog("Not enough of the currency");
    const Answer refused = Resurrect(0);
    EXPECT_FALSE(refused.Ok);
    EXPECT_EQ(refused.Crystals, 9);
    // The limit is counted only for a paid resurrection, so the refusal leaves all three attempts
    // available.
    EXPECT_EQ(refused.Used, 0);
}

} // namespace
} // namespace corvane
