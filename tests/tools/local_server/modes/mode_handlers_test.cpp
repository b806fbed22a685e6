#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_config.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/modes/mode_progress.h"
#include "local_server/modes/story.h"
#include "local_server/modes/team_up.h"
#include "tools/local_server/server_fixture.h"

#include <set>

namespace corvane {
namespace {

int64_t ModeId(std::string_view path) {
    return ConfigUtils::IdOf(path);
}

class ModeHandlers : public ServerFixture {
protected:
    Json Start(std::string_view action, int64_t mode, int32_t point, int32_t complexity, int64_t ship = 0) {
        const boost::json::object reference{
            {"config", mode}, {"point", point}, {"complexity", complexity}, {"ship", ship}};
        return Ann.Ask(action, {{"missionInfoReference", reference}, {"powerUps", boost::json::array{}}});
    }
    int64_t Energy() {
        const Json login = Ann.Restart();
        for (const Json& record : login.at("currencies").as_array())
            if (record.at("config").to_number<int64_t>() == ModeId("currencies/Energy"))
                return record.at("count").to_number<int64_t>();
        return 0;
    }
    // The story point that the current set names for a tier's team-up point (1 gold, 2 silver, 3 bronze).
    int32_t StoryPointOf(int32_t teamUpPoint) {
        int32_t number = 0;
        Server.Change(Ann.Uid(), [&](Turn& turn) {
            const GetTeamUpModePointsResponse::Timetable timetable = TeamUp::Timetable(turn.Now);
            number = OrEmpty(timetable.begin()->second).at(static_cast<size_t>(teamUpPoint - 1)).point->number;
        });
        return number;
    }
    // Records the player's best result of a story point, as flights there would have.
    void ClearStory(RawPlayer& player, int32_t number, int32_t complexity) {
        Server.Change(player.Uid(), [&](Turn& turn) {
            ServerData::MapModePoint point;
            point.number = number;
            point.complexity = complexity;
            point.count = 1;
            ModeProgress::Set(turn, ResourceId(static_cast<uint32_t>(ModeId("modes/Story"))), point);
        });
    }
    // Moves the player's team-up points into a set that has ended.
    void AgeTeamUpSet(RawPlayer& player) {
        const ResourceId teamUp(static_cast<uint32_t>(ModeId("team_up_modes/TeamUp")));
        Server.Change(player.Uid(), [&](Turn& turn) {
            ASSERT_TRUE(turn.Me().Model().modes);
            for (ServerData::Mode& record : *turn.Me().Model().modes)
                if (record.config == teamUp)
                    record.GenerateTime = TeamUp::SetEnd(turn.Now) - TimeSpan::FromHours(8);
        });
    }
    void SetEnergy(int32_t count) {
        Server.Change(Ann.Uid(), [count](Turn& turn) {
            const ResourceId energy(static_cast<uint32_t>(ModeId("currencies/Energy")));
            Wallet::Change(turn, energy, count - Wallet::Count(turn, energy));
        });
    }
};

TEST_F(ModeHandlers, ASoloStartChargesThePriceAndPushesTheStartWithThePlayerAlone) {
    const int64_t energy = Energy();
    const Json answer = Start("StartPveSoloRequest", ModeId("modes/Story"), 1, 1);
    ASSERT_EQ(answer.at("status"), "ok");
    const Json* start = nullptr;
    for (const Json& event : Ann.Events)
        if (event.at("event") == "StartMission")
            start = &event;
    ASSERT_TRUE(start);
    EXPECT_EQ(start->at_pointer("/data/starter"), Ann.Uid());
    EXPECT_EQ(start->at_pointer("/data/assistant"), 0);
    EXPECT_EQ(start->at_pointer("/data/flight"), answer.at_pointer("/response/response/coop"));
    EXPECT_EQ(start->at_pointer("/data/complexityModifiers"), boost::json::array{});
    EXPECT_EQ(Energy(), energy - 5);

    // The victory keeps the best complexity so far.
    const Json flight = answer.at_pointer("/response/response/coop");
    ASSERT_EQ(Ann.Ask("CompleteMissionRequest", {{"result", {{"flight", flight}, {"isVictory", true}}}}).at("status"),
              "ok");
    EXPECT_EQ(Ann.Events.back().at("event"), "ModePointChanged");
}

TEST_F(ModeHandlers, AStartOfAnUnknownModeOrPointOrAnUnpaidOneIsRefusedAndCostsNothing) {
    SetEnergy(3);
    struct Case {
        const char* Error;
        const char* Action;
        int64_t Mode;
        int32_t Point;
        int32_t Complexity;
    };
    const int64_t story = ModeId("modes/Story");
    for (const Case& refused : {Case{"There is no such mode", "StartPveSoloRequest", ModeId("currencies/Coins"), 1, 1},
                                Case{"There is no such point", "StartPveSoloRequest", story, 99, 1},
                                Case{"There is no such complexity", "StartPveSoloRequest", story, 1, 3},
                                Case{"Not enough of the currency", "StartPveSoloRequest", story, 1, 1},
                                Case{"There is no carrier to fly against", "StartPvpSoloRequest", story, 1, 1},
                                Case{"The player has no log of that raid", "StartRevengeSoloRequest", story, 1, 1}}) {
        const Json answer = Start(refused.Action, refused.Mode, refused.Point, refused.Complexity);
        EXPECT_EQ(answer.at("status"), "error") << refused.Error;
        EXPECT_EQ(answer.at("error"), refused.Error);
        EXPECT_EQ(Energy(), 3) << refused.Error;
    }
    for (const Json& event : Ann.Events)
        EXPECT_NE(event.at("event"), "StartMission");
}

// Story point 1 pays 25 coins at Easy and a crystal at Hard, on top of what the battle brought.
TEST_F(ModeHandlers, AWonPointPaysWhatItsComplexityOffersOnceAndADefeatOnlyItsCoins) {
    SetEnergy(100);
    const auto count = [&](std::string_view currency) {
        int32_t value = 0;
        Server.Change(Ann.Uid(), [&](Turn& turn) {
            value = Wallet::Count(turn, ResourceId(static_cast<uint32_t>(ModeId(currency))));
        });
        return value;
    };
    const auto fly = [&](int32_t complexity, bool victory, int32_t coins) {
        const Json flight =
            Start("StartPveSoloRequest", ModeId("modes/Story"), 1, complexity).at_pointer("/response/response/coop");
        Ann.Events.clear();
        const Json answer = Ann.Ask("CompleteMissionRequest",
                                    {{"result", {{"flight", flight}, {"isVictory", victory}, {"coins", coins}}}});
        EXPECT_EQ(answer.at("status"), "ok");
        return std::pair(flight, answer);
    };
    const int32_t coins = count("currencies/Coins"), crystals = count("currencies/Crystals");

    const auto [flight, won] = fly(1, true, 7);
    EXPECT_EQ(count("currencies/Coins"), coins + 25 + 7);
    // The currencies and the point reach the player before the answer, which lists the mode's score and both amounts.
    std::vector<int64_t> deltas;
    for (const Json& event : Ann.Events)
        if (event.at("event") == "CurrencyChanged")
            deltas.push_back(event.at_pointer("/data/count").to_number<int64_t>());
    EXPECT_EQ(deltas.size(), 2u);
    EXPECT_TRUE(
        std::ranges::any_of(Ann.Events, [](const Json& event) { return event.at("event") == "ModePointChanged"; }));
    EXPECT_EQ(won.at_pointer("/response/response/results").as_array().size(), 3u) << won;
    const Json again = Ann.Ask("CompleteMissionRequest", {{"result", {{"flight", flight}, {"isVictory", true}}}});
    EXPECT_EQ(again.at("error"), "There is no such flight");
    EXPECT_EQ(count("currencies/Coins"), coins + 32) << "a flight pays once";

    fly(1, false, 3);
    EXPECT_EQ(count("currencies/Coins"), coins + 35)
        << "a defeat keeps the battle's coins and gets nothing of the point";
    fly(4, true, 0);
    EXPECT_EQ(count("currencies/Crystals"), crystals + 1);
    EXPECT_EQ(count("currencies/Coins"), coins + 35);
}

TEST_F(ModeHandlers, APointsCurrencyIsScaledWhileItsAlternativeConditionHoldsForTheAccount) {
    SetEnergy(100);
    Ptr<ModePointComplexityReward> easy;
    Server.Change(Ann.Uid(), [&](Turn&) {
        easy = ConfigId<ModeConfig>(static_cast<uint32_t>(ModeId("modes/Story")))
                   .Load()
                   ->GetPoint(1)
                   ->ComplexityReward(MissionComplexity::Easy);
    });
    ASSERT_TRUE(easy);
    // The configs outlive the test.
    struct Restore {
        ModePointComplexityReward& Entry;
        ~Restore() { Entry.CurrencyRewardsAlternativeCondition = nullptr; }
    } restore{*easy};
    auto holds = Make<CurrencyCondition>();
    holds->CurrencyConfig =
        CurrencyConfigLink(ConfigId<CurrencyConfig>(static_cast<uint32_t>(ModeId("currencies/Coins"))));
    auto condition = Make<Condition>();
    condition->ForceResult = false;
    condition->CheckCurrencyConditions = true;
    condition->CurrencyConditions = std::vector{holds};
    easy->CurrencyRewardsAlternativeCondition = condition;

    for (const auto [coinsAtMost, paid] : {std::pair(2147483647, 12), std::pair(0, 25)}) {
        holds->MaxCount = coinsAtMost;
        int32_t before = 0, after = 0;
        const auto coins = [&](int32_t& into) {
            Server.Change(Ann.Uid(), [&](Turn& turn) {
                into = Wallet::Count(turn, ResourceId(static_cast<uint32_t>(ModeId("currencies/Coins"))));
            });
        };
        coins(before);
        const Json flight =
            Start("StartPveSoloRequest", ModeId("modes/Story"), 1, 1).at_pointer("/response/response/coop");
        ASSERT_EQ(
            Ann.Ask("CompleteMissionRequest", {{"result", {{"flight", flight}, {"isVictory", true}}}}).at("status"),
            "ok");
        coins(after);
        EXPECT_EQ(after - before, paid) << "12.5 is taken to the even neighbour; a condition that fails pays in full";
    }
}

// The story's limit allows one resurrection a battle; with a maximum below 1 it allows none, as the battle reads it.
TEST_F(ModeHandlers, AResurrectionIsBoundedByItsModesLimit) {
    // The server's own configs are reached in its turns.
    Ptr<LimitConfig> limit;
    Server.Change(Ann.Uid(), [&](Turn&) { limit = ConfigId<LimitConfig>(ModeId("limits/Resurrections")).Load(); });
    ASSERT_TRUE(limit);
    // The configs outlive the test.
    struct Restore {
        LimitConfig& Limit;
        int32_t Max;
        ~Restore() { Limit.Max = Max; }
    } restore{*limit, limit->Max};
    const auto resurrect = [&] { return Ann.Ask("ResurrectRequest", {{"ship", 0}, {"resurrectPayIdx", 0}}); };
    for (const int32_t allowed : {1, 0}) {
        limit->Max = allowed;
        ASSERT_EQ(Start("StartPveSoloRequest", ModeId("modes/Story"), 1, 1).at("status"), "ok");
        for (int32_t attempt = 0; attempt < allowed; ++attempt)
            EXPECT_EQ(resurrect().at("status"), "ok") << allowed;
        const Json refused = resurrect();
        EXPECT_EQ(refused.at("status"), "error") << allowed;
        EXPECT_EQ(refused.at("error"), "No resurrection is left") << allowed;
    }
}

// The story's hard flights carry a modifier under a player condition, which the battle judges and the server does not:
// a resurrection there is answered and paid as in any flight.
TEST_F(ModeHandlers, AHardFlightsResurrectionIsPaidUnderTheModesConditionalModifier) {
    const ResourceId crystals(static_cast<uint32_t>(ModeId("currencies/Crystals")));
    int32_t before = 0;
    int32_t after = 0;
    Server.Change(Ann.Uid(), [&](Turn& turn) {
        Wallet::Change(turn, crystals, 100 - Wallet::Count(turn, crystals));
        before = Wallet::Count(turn, crystals);
    });
    constexpr int32_t Hard = 4;
    ASSERT_EQ(Start("StartPveSoloRequest", ModeId("modes/Story"), 1, Hard).at("status"), "ok");
    const Json answer = Ann.Ask("ResurrectRequest", {{"ship", 0}, {"resurrectPayIdx", 0}});
    EXPECT_EQ(answer.at("status"), "ok") << boost::json::serialize(answer);
    Server.Change(Ann.Uid(), [&](Turn& turn) { after = Wallet::Count(turn, crystals); });
    EXPECT_EQ(before - after, 5) << "the first price of the story's offer";
}

// A mode's free-resurrection modifier under a condition is judged by the account: the first resurrection is free while
// the player holds what the condition asks, and paid at the offer's first price while not.
TEST_F(ModeHandlers, AModesFreeResurrectionAppliesOnlyWhileItsConditionHoldsOnTheAccount) {
    const ResourceId crystals(static_cast<uint32_t>(ModeId("currencies/Crystals")));
    Ptr<ModeConfig> story;
    Server.Change(Ann.Uid(), [&](Turn&) {
        story = ConfigId<ModeConfig>(ModeId("modes/Story")).Load();
        const Ptr<FreeResurrectComplexityModifierConfig> free =
            ResourceSystem::Create<FreeResurrectComplexityModifierConfig>("modifiers/FreeForTheWealthy");
        auto holds = Make<CurrencyCondition>();
        holds->CurrencyConfig = CurrencyConfigLink(ConfigId<CurrencyConfig>(crystals.Id));
        holds->MinCount = 50;
        auto entry = Make<ConditionalComplexityModifier>();
        entry->Condition = Make<Condition>();
        entry->Condition->ForceResult = false;
        entry->Condition->CheckCurrencyConditions = true;
        entry->Condition->CurrencyConditions.emplace({holds});
        entry->Modifier = ComplexityModifierConfigLinkSafe(ConfigId<ComplexityModifierBaseConfig>(free->ConfigId()));
        story->Modifiers.value().push_back(entry);
    });
    ASSERT_TRUE(story);
    // The configs outlive the test.
    struct Restore {
        ModeConfig& Mode;
        ~Restore() { Mode.Modifiers->pop_back(); }
    } restore{*story};
    for (const auto& [held, paid] : {std::pair{100, 0}, std::pair{40, 5}}) {
        int32_t after = 0;
        Server.Change(Ann.Uid(),
                      [&](Turn& turn) { Wallet::Change(turn, crystals, held - Wallet::Count(turn, crystals)); });
        ASSERT_EQ(Start("StartPveSoloRequest", ModeId("modes/Story"), 1, 1).at("status"), "ok");
        const Json answer = Ann.Ask("ResurrectRequest", {{"ship", 0}, {"resurrectPayIdx", 0}});
        EXPECT_EQ(answer.at("status"), "ok") << held << " " << boost::json::serialize(answer);
        Server.Change(Ann.Uid(), [&](Turn& turn) { after = Wallet::Count(turn, crystals); });
        EXPECT_EQ(held - after, paid) << "with " << held << " crystals";
    }
}

TEST_F(ModeHandlers, TheStoryStarsOfAChapterCountOnlyItsOwnPoints) {
    std::map<int32_t, std::optional<int32_t>> stars;
    Server.Change(Ann.Uid(), [&](Turn& turn) {
        const ResourceId story(static_cast<uint32_t>(ModeId("modes/Story")));
        // Chapter 1 holds the prologue's points 1-3 and its own 4-8, and chapter 2 points 9-13.
        for (const auto [number, complexity] : {std::pair(1, 4), std::pair(8, 1), std::pair(9, 2)}) {
            ServerData::MapModePoint point;
            point.number = number;
            point.count = 1;
            point.complexity = complexity;
            ModeProgress::Set(turn, story, point);
        }
        for (const int32_t chapter : {-1, 0, 1, 2, 3})
            stars[chapter] = Story::Stars(turn, chapter);
    });
    EXPECT_EQ(stars[-1], std::nullopt);
    EXPECT_EQ(stars[0], 6) << "the whole story";
    EXPECT_EQ(stars[1], 4);
    EXPECT_EQ(stars[2], 2);
    EXPECT_EQ(stars[3], 0) << "a chapter that the story lacks";
}

// The team-up sets rotate through the story's missions, every one of them in turn; the raid among the story's points,
// which has no mission to share, is never one of them.
TEST_F(ModeHandlers, TheTeamUpSetsNameEveryStoryMissionAndNeverItsRaid) {
    std::set<int32_t> named;
    Server.Change(Ann.Uid(), [&](Turn&) {
        for (int set = 0; set < 20; ++set)
            for (const auto& [end, points] : TeamUp::Timetable(DateTime::UnixEpoch + TimeSpan::FromHours(2 + 4 * set)))
                for (const auto& tier : OrEmpty(points))
                    if (tier.point)
                        named.insert(tier.point->number);
    });
    std::set<int32_t> missions;
    for (int32_t number = 1; number <= 13; ++number)
        missions.insert(number);
    EXPECT_EQ(named, missions) << "points 1 to 13, and not the raid at 14";
}

// A won team-up tier pays what its briefing shows: the starter the tier's master rewards, and the partner the same
// until it has won that tier itself in the current set, its helper rewards after. A lost flight pays and counts
// nothing. The starter flies a tier once a set; the partner may join it again.
TEST_F(ModeHandlers, AWonTeamUpTierPaysMasterRewardsAndAPartnerWhoHasWonItHelperRewards) {
    RawPlayer bob = Player("secret-of-bob");
    bob.SignIn();
    for (RawPlayer* player : {&Ann, &bob})
        ClearStory(*player, StoryPointOf(1), 4);
    const ResourceId coins(static_cast<uint32_t>(ModeId("currencies/Coins")));
    const ResourceId crystals(static_cast<uint32_t>(ModeId("currencies/Crystals")));
    const auto wallet = [&](RawPlayer& player) {
        std::pair<int32_t, int32_t> held;
        Server.Change(player.Uid(),
                      [&](Turn& turn) { held = {Wallet::Count(turn, coins), Wallet::Count(turn, crystals)}; });
        return held;
    };
    constexpr int32_t TeamUpGold = 32;
    const boost::json::object mission{
        {"config", ModeId("team_up_modes/TeamUp")}, {"point", 1}, {"complexity", TeamUpGold}, {"ship", 0}};
    const auto flyTogether = [&](bool won = true) {
        const Json started = Ann.Ask("StartPveWorldRequest", {{"missionInfoReference", mission}});
        ASSERT_EQ(started.at("status"), "ok") << started;
        const Json flight = started.at_pointer("/response/response/coop");
        ASSERT_EQ(bob.Ask("CoopAcceptRequest", {{"coop", flight}}).at_pointer("/response/response/status"), true);
        const boost::json::object ready{{"coop", flight}, {"ship", 0}, {"shipMates", boost::json::array()}};
        Ann.Ask("CoopReadyRequest", ready);
        bob.Ask("CoopReadyRequest", ready);
        for (RawPlayer* player : {&Ann, &bob})
            ASSERT_EQ(player->Ask("CompleteMissionRequest", {{"result", {{"flight", flight}, {"isVictory", won}}}})
                          .at("status"),
                      "ok");
    };
    const auto [annCoins, annCrystals] = wallet(Ann);
    const auto [bobCoins, bobCrystals] = wallet(bob);

    flyTogether(false);
    EXPECT_EQ(wallet(Ann), std::pair(annCoins, annCrystals)) << "a lost tier pays nothing";
    EXPECT_EQ(wallet(bob), std::pair(bobCoins, bobCrystals));

    flyTogether();
    EXPECT_EQ(wallet(Ann), std::pair(annCoins, annCrystals + 10)) << "gold's master rewards: a handful of crystals";
    EXPECT_EQ(wallet(bob), std::pair(bobCoins, bobCrystals + 10)) << "the partner had not won gold yet, only lost it";

    const Json again = Ann.Ask("StartPveWorldRequest", {{"missionInfoReference", mission}});
    EXPECT_EQ(again.at("error"), "The team-up tier is already won in this set") << "as the briefing shows it";

    // Ann's win is of a set that has ended now, and Bob, who has won gold in the current one, joins her.
    AgeTeamUpSet(Ann);
    flyTogether();
    EXPECT_EQ(wallet(Ann), std::pair(annCoins, annCrystals + 20)) << "the starter is paid as master";
    EXPECT_EQ(wallet(bob), std::pair(bobCoins + 100, bobCrystals + 10)) << "gold's helper rewards: a pouch of coins";

    // Bob's points are still those of a set that has ended, as they are until the period check comes to him: his win
    // of gold there is no win of the current set, so he is paid as master again, and this win counts in the new set.
    const ResourceId energy(static_cast<uint32_t>(ModeId("currencies/Energy")));
    for (RawPlayer* player : {&Ann, &bob})
        Server.Change(player->Uid(), [&](Turn& turn) { Wallet::Change(turn, energy, 20); });
    AgeTeamUpSet(bob);
    AgeTeamUpSet(Ann);
    flyTogether();
    EXPECT_EQ(wallet(bob), std::pair(bobCoins + 100, bobCrystals + 20)) << "the set's first win of gold";
    AgeTeamUpSet(Ann);
    flyTogether();
    EXPECT_EQ(wallet(bob), std::pair(bobCoins + 200, bobCrystals + 20)) << "and that win is kept";
}

// A team-up tier opens to the player who has cleared the story point behind it at Hard, exactly as the briefing
// judges it: the refused start opens no flight and costs nothing, so no result of it is taken. A partner who has not
// cleared the point cannot join, one who has can.
TEST_F(ModeHandlers, ATeamUpTierOpensOnlyToAPlayerWhoHasClearedItsStoryPointAtHard) {
    SetEnergy(50);
    const int64_t teamUp = ModeId("team_up_modes/TeamUp");
    constexpr int32_t TeamUpGold = 32, TeamUpSilver = 16;
    const int32_t gold = StoryPointOf(1);
    struct Case {
        const char* Why;
        int32_t Cleared; // The best result of the story point behind gold.
        int32_t Point;
        int32_t Complexity;
        const char* Error;
    };
    for (const Case& refused : {Case{"never flown", 0, 1, TeamUpGold, "The team-up tier is locked"},
                                Case{"cleared at Normal", 2, 1, TeamUpGold, "The team-up tier is locked"},
                                Case{"a result past Hard", 64, 1, TeamUpGold, "The team-up tier is locked"},
                                Case{"gold's point at silver", 4, 1, TeamUpSilver, "The team-up has no such tier"},
                                Case{"at Hard", 4, 1, 4, "The team-up has no such tier"}}) {
        ClearStory(Ann, gold, refused.Cleared);
        for (const char* action : {"StartPveWorldRequest", "StartPveSoloRequest"}) {
            const Json answer = Start(action, teamUp, refused.Point, refused.Complexity);
            EXPECT_EQ(answer.at("status"), "error") << refused.Why << ", " << action;
            EXPECT_EQ(answer.at("error"), refused.Error) << refused.Why << ", " << action;
        }
        EXPECT_EQ(Energy(), 50) << refused.Why;
    }
    for (const Json& event : Ann.Events)
        EXPECT_NE(event.at("event"), "StartMission");
    const Json result = Ann.Ask("CompleteMissionRequest", {{"result", {{"flight", 1}, {"isVictory", true}}}});
    EXPECT_EQ(result.at("error"), "There is no such flight") << "a result of a start that was refused";

    // Cleared at Hard, gold opens; a partner must have cleared it too, and only such a partner is invited.
    ClearStory(Ann, gold, 4);
    RawPlayer bob = Player("secret-of-bob");
    bob.SignIn();
    const auto invite = [&] {
        const Json started = Start("StartPveWorldRequest", teamUp, 1, TeamUpGold);
        EXPECT_EQ(started.at("status"), "ok") << started;
        return started.at_pointer("/response/response/coop");
    };
    Json flight = invite();
    const Json passedOver = bob.Ask("CoopAcceptRequest", {{"coop", flight}});
    EXPECT_EQ(passedOver.at_pointer("/response/response/message"), "The invitation is for somebody else")
        << "Bob has never flown gold's story point, so the flight waits for a partner who may join it";
    Ann.Ask("CoopRejectRequest", {{"coop", flight}});

    ClearStory(bob, gold, 4);
    flight = invite();
    ClearStory(bob, gold, 2);
    // The invitation has gone stale for Bob: the refusal is the accept's own answer, as every refused accept is.
    const Json locked = bob.Ask("CoopAcceptRequest", {{"coop", flight}});
    EXPECT_EQ(locked.at("status"), "ok") << locked;
    EXPECT_EQ(locked.at_pointer("/response/response/status"), false) << locked;
    EXPECT_EQ(locked.at_pointer("/response/response/message"), "The team-up tier is locked")
        << "Bob's point is his best at Normal by now";
    ClearStory(bob, gold, 4);
    EXPECT_EQ(bob.Ask("CoopAcceptRequest", {{"coop", flight}}).at_pointer("/response/response/status"), true);
}

// A co-op start that a price turns down is the second readiness's own answer, a false status with its reason, and not
// "error", which would ask that player to restart. Nothing of the start stands: the starter, who paid first, keeps its
// energy, nobody hears a start, and the readiness that was turned down is not kept, so the starter's readiness again
// starts nothing until the partner, who can pay by then, is ready once more.
TEST_F(ModeHandlers, ACoopStartThatAPriceTurnsDownAnswersItsReasonAndTakesNothing) {
    RawPlayer bob = Player("secret-of-bob");
    bob.SignIn();
    const ResourceId energy(static_cast<uint32_t>(ModeId("currencies/Energy")));
    const auto energyOf = [&](RawPlayer& player) {
        int32_t count = 0;
        Server.Change(player.Uid(), [&](Turn& turn) { count = Wallet::Count(turn, energy); });
        return count;
    };
    const auto setEnergy = [&](RawPlayer& player, int32_t count) {
        Server.Change(player.Uid(),
                      [&](Turn& turn) { Wallet::Change(turn, energy, count - Wallet::Count(turn, energy)); });
    };
    const auto starts = [](const RawPlayer& player) {
        return std::ranges::count_if(player.Events,
                                     [](const Json& event) { return event.at("event") == "StartMission"; });
    };
    setEnergy(Ann, 20);
    setEnergy(bob, 2);
    const Json started = Start("StartPveWorldRequest", ModeId("modes/Story"), 1, 1);
    ASSERT_EQ(started.at("status"), "ok") << started;
    const Json flight = started.at_pointer("/response/response/coop");
    ASSERT_EQ(bob.Ask("CoopAcceptRequest", {{"coop", flight}}).at_pointer("/response/response/status"), true);
    const boost::json::object ready{{"coop", flight}, {"ship", 0}, {"shipMates", boost::json::array()}};
    ASSERT_EQ(Ann.Ask("CoopReadyRequest", ready).at_pointer("/response/response/status"), true);

    const Json refused = bob.Ask("CoopReadyRequest", ready);
    EXPECT_EQ(refused.at("status"), "ok") << refused;
    EXPECT_EQ(refused.at_pointer("/response/response/status"), false) << refused;
    EXPECT_EQ(refused.at_pointer("/response/response/message"), "Not enough of the currency");
    EXPECT_EQ(energyOf(Ann), 20) << "the starter's price, taken before the partner's, is given back";
    EXPECT_EQ(energyOf(bob), 2);
    EXPECT_EQ(starts(Ann) + starts(bob), 0);

    setEnergy(bob, 20);
    EXPECT_EQ(Ann.Ask("CoopReadyRequest", ready).at_pointer("/response/response/status"), true);
    EXPECT_EQ(starts(Ann) + starts(bob), 0) << "the partner's readiness was turned down, and waits to be sent again";
    EXPECT_EQ(bob.Ask("CoopReadyRequest", ready).at_pointer("/response/response/status"), true);
    EXPECT_EQ(starts(bob), 1);
    EXPECT_EQ(energyOf(Ann), 15) << "each pays once";
    EXPECT_EQ(energyOf(bob), 15);
}

// A patrol flight keeps the total that its result screen shows; a result that no battle of the mode makes is refused
// and leaves the flight open, so that its true result still counts.
TEST_F(ModeHandlers, APatrolResultThatNoBattleMakesIsRefusedAndTheFlightStillEnds) {
    Clock.Set(DateTime(2030, 3, 6, 12, 0, 0, DateTimeKind::Utc)); // Inside a patrol shift.
    const Json started = Start("StartPveSoloRequest", ModeId("patrol_modes/Patrol"), 1, 1);
    ASSERT_EQ(started.at("status"), "ok") << started;
    const Json flight = started.at_pointer("/response/response/coop");
    const auto complete = [&](boost::json::array scores) {
        return Ann.Ask("CompleteMissionRequest",
                       {{"result", {{"flight", flight}, {"isVictory", true}, {"deaths", 1}, {"scores", scores}}}});
    };
    for (const boost::json::array& bad :
         {boost::json::array{1, 1, 1, 1}, boost::json::array{-5}, boost::json::array{0, 0, 1'000'000'000}})
        EXPECT_EQ(complete(bad).at("status"), "error") << boost::json::serialize(bad);

    const Json answer = complete({335, 150, 0});
    ASSERT_EQ(answer.at("status"), "ok") << answer;
    std::optional<int64_t> score;
    for (const Json& reward : answer.at_pointer("/response/response/results").as_array())
        if (const Json* value = reward.as_object().if_contains("score"))
            score = value->to_number<int64_t>();
    EXPECT_EQ(score, 1135) << "335 and twice 150 and the victory's 500, with a death";
}

// A patrol flight that takes off in its point's bonus ship says so in its start, as its end counts it, so that the
// battle's result screen shows the total that the leaderboard keeps; in another ship, or once the bonus is used up, it
// says not.
TEST_F(ModeHandlers, APatrolStartSaysWhetherItFliesThePointsBonusShip) {
    Clock.Set(DateTime(2030, 3, 6, 12, 0, 0, DateTimeKind::Utc)); // Inside a patrol shift.
    const int64_t patrol = ModeId("patrol_modes/Patrol");
    ASSERT_EQ(Ann.Ask("RerollBonusShipsRequest", {{"config", patrol}, {"free", true}}).at("status"), "ok");
    std::optional<int64_t> bonus;
    for (const Json& event : Ann.Events)
        if (event.at("event") == "BonusShips")
            for (const Json& entry : event.at_pointer("/data/bonusShipsData/data/ships").as_array())
                if (entry.at("point") == 1)
                    bonus = entry.at_pointer("/ships/0/ship").to_number<int64_t>();
    ASSERT_TRUE(bonus) << "point 1 has a bonus ship";

    // Whether the start of a flight of point 1 in that ship names it, and the flight's best once it is won.
    const auto fly = [&](int64_t ship) {
        Ann.Events.clear();
        const Json started = Start("StartPveSoloRequest", patrol, 1, 1, ship);
        EXPECT_EQ(started.at("status"), "ok") << started;
        std::optional<bool> named;
        for (const Json& event : Ann.Events)
            if (event.at("event") == "StartMission")
                named = event.at_pointer("/data/bonusShip").as_bool();
        const Json end = Ann.Ask("CompleteMissionRequest", {{"result",
                                                             {{"flight", started.at_pointer("/response/response/coop")},
                                                              {"isVictory", true},
                                                              {"deaths", 1},
                                                              {"scores", {335, 150, 0}},
                                                              {"localShips", {ship}}}}});
        std::optional<int64_t> best;
        for (const Json& reward : end.at_pointer("/response/response/results").as_array())
            if (const Json* value = reward.as_object().if_contains("score"))
                best = value->to_number<int64_t>();
        return std::pair{named, best};
    };
    EXPECT_EQ(fly(0), std::pair(std::optional(false), std::optional<int64_t>(1135))) << "no ship named, no bonus";
    EXPECT_EQ(fly(*bonus), std::pair(std::optional(true), std::optional<int64_t>(1419)))
        << "1135 and the bonus ship's quarter, to the nearest point";
    EXPECT_EQ(fly(*bonus).first, std::optional(false)) << "its bonus is used up";
}

} // namespace
} // namespace corvane
