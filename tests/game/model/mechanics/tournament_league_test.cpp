/*
 * Checks how a league turns destroyed platforms, turrets and time left into points and currency,
 * and that tournament configs survive being written and read back. In the league's score lists the
 * entry at index n - 1 serves a carrier of n platforms. A carrier larger than the list is treated
 * in two ways: points for time drop to 0, while currency totals fall back to the last entry. The
 * last two tests run on the BalanceConfigs fixture; the others need only a league filled in by
 * hand.
 */
#include "balance_configs.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/mechanics/tournament/tournament_config.h"
#include "game/model/mechanics/tournament/tournament_league_config.h"
#include "game/model/mechanics/tournament/tournament_manager_config.h"

namespace corvane {
namespace {

// Scores[i] is what platform i of the carrier pays; the carrier's size picks the entry.
Ptr<TournamentLeagueConfig::DestroyTurretScores> Turrets(std::vector<int32_t> scores) {
    auto entry = Make<TournamentLeagueConfig::DestroyTurretScores>();
    entry->Scores = std::move(scores);
    return entry;
}

// The entry pays its scores once for each full interval of the given milliseconds.
Ptr<TournamentLeagueConfig::DestroyPlatformTimeScores> Time(int32_t milliseconds, int32_t scores) {
    auto entry = Make<TournamentLeagueConfig::DestroyPlatformTimeScores>();
    entry->TimeMilliSeconds = milliseconds;
    entry->Scores = scores;
    return entry;
}

TEST(TournamentLeague, PaysWholeIntervalsOfTimeLeftAndTheMateBonusOnTheFirstPlatform) {
    TournamentLeagueConfig league;
    league.DestroyPlatformTimeScoresInfo = {Time(1000, 5), Time(0, 5)};
    league.BonusCurrencyCoeffecient = 1.5f;
    // Count picks the entry at Count - 1, Milliseconds is divided by its interval with the
    // remainder dropped, Mate is added for Stage 0, and Bonus applies the coefficient. For
    // example, 4999 / 1000 is 4, times 5 is 20, and Stage 0 adds 7 for 27.
    struct Case {
        int32_t Stage, Count, Milliseconds, Mate;
        bool Bonus;
        int32_t Points;
    };
    // Each element names Case because a bare braced list would give the loop no type to deduce.
    // The two bonus rows, 5 * 1.5 = 7.5 and 15 * 1.5 = 22.5, are chosen so that rounding to even
    // is seen going up and going down.
    for (const Case& c : {
             Case{1, 1, 4999, 7, false, 20}, // 4 whole intervals; the bonus is only for platform 0
             Case{0, 1, 4999, 7, false, 27}, Case{0, 1, 1000, 0, true, 8}, // 7.5 rounds to the even 8
             Case{0, 1, 3000, 0, true, 22},                                // 22.5 rounds to the even 22
             Case{0, 0, 4999, 7, false, 0},                                // no entry for a carrier of 0 platforms
             Case{0, 3, 4999, 7, false, 0},                                // nor for one larger than the list
             Case{1, 2, 4999, 7, false, 0},                                // an interval of 0 ms counts none
         })
        EXPECT_EQ(league.GetPlatformScoresDelta(c.Stage, c.Count, c.Milliseconds, c.Mate, c.Bonus), c.Points)
            << c.Stage << "/" << c.Count << " with " << c.Milliseconds << " ms";
}

TEST(TournamentLeague, TheKillsOfAPlatformAddUpToItsPoints) {
    TournamentLeagueConfig league;
    league.DestroyTurretScoresInfo = {Turrets({10}), Turrets({100, 7})};
    // The arguments are the kills so far, the turrets on the platform, the platform's index, the
    // carrier's size and the bonus. No kill yet pays nothing while turrets remain.
    EXPECT_EQ(league.GetTurretScoresDelta(0, 3, 0, 1, false), 0);
    EXPECT_EQ(league.GetTurretScoresDelta(1, 3, 0, 1, false), 3);
    EXPECT_EQ(league.GetTurretScoresDelta(2, 3, 0, 1, false), 3);
    // Ten points over three turrets pay 3, 3 and 4: the last kill makes up what whole-number
    // division loses.
    EXPECT_EQ(league.GetTurretScoresDelta(3, 3, 0, 1, false), 4);
    EXPECT_EQ(league.GetTurretScoresDelta(0, 0, 0, 1, false), 10) << "a platform without turrets pays at once";
    int32_t total = 0;
    // A size of 2 selects the second entry, so platform 0 is worth 100, paid as 33 + 33 + 34.
    for (int32_t kill = 1; kill <= 3; ++kill)
        total += league.GetTurretScoresDelta(kill, 3, 0, 2, false);
    EXPECT_EQ(total, 100);
    // Index 1 selects the 7, and a lone turret pays it whole.
    EXPECT_EQ(league.GetTurretScoresDelta(1, 1, 1, 2, false), 7);
}

TEST(TournamentLeague, CarrierTotalsRepeatTheLastScoreAndRoundTheBonusPerPlatform) {
    TournamentLeagueConfig league;
    league.DestroyTurretScoresInfo = {Turrets({1}), Turrets({3, 4}), Turrets({5})};
    league.BonusCurrencyCoeffecient = 1.5f;
    // Both start at -1 so that a result left unwritten would show, including a bonus of 0 when
    // none is asked for.
    int32_t value = -1;
    int32_t bonus = -1;
    league.CalcCurrency(2, 2, false, value, bonus);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(bonus, 0);
    // The bonus is the extra above the value: 5 * (1.5 - 1) = 2.5 for a platform, rounded to 2,
    // and 5 * 2 = 10. Rounding the sum of 12.5 once would give 12 instead.
    league.CalcCurrency(5, 5, true, value, bonus);
    EXPECT_EQ(value, 25) << "a carrier larger than the table uses its last entry";
    EXPECT_EQ(bonus, 10) << "2.5 rounds to 2 on each platform";
    // The first argument is the carrier's size and the second the platforms destroyed, so this is
    // 5 + 5. Swapped, they would pay 3 + 4 + 4 + 4 + 4 = 19 from the entry for two platforms.
    league.CalcCurrency(5, 2, false, value, bonus);
    EXPECT_EQ(value, 10);
    league.CalcMaxCurrency(2, true, value, bonus);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(bonus, 4); // 1.5 and 2 round to 2 each
    // A carrier without platforms pays nothing whatever the second argument says, and both results
    // are still overwritten.
    league.CalcCurrency(0, 3, true, value, bonus);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(bonus, 0);

    league.DestroyTurretScoresInfo = {Turrets({0}), Turrets({10, 20})};
    league.CalcCurrency(5, 5, false, value, bonus);
    EXPECT_EQ(value, 90) << "10 + 20 + 20 + 20 + 20, from the entry for two platforms";
}

// The most a raid can pay is a carrier of the largest size destroyed whole, without the bonus.
TEST_F(BalanceConfigs, TheLargestCarrierSetsTheMostThatARaidPays) {
    TournamentLeagueConfig league;
    league.DestroyTurretScoresInfo = {Turrets({1}), Turrets({3, 4}), Turrets({5, 6, 7})};
    league.BonusCurrencyCoeffecient = 2;
    const Ptr<CarrierMechanicsConfig> carrier = ResourceSystem::CreateSingleton<CarrierMechanicsConfig>();
    // 5 + 6 + 7, so the starting MaxStageCount is three here; a fourth platform would repeat the 7
    // and give 25.
    EXPECT_EQ(league.GetMaxCurrency(), 18);
    // The limit is looked up again on each call, so changing it on the shared singleton takes
    // effect at once: 3 + 4.
    carrier->MaxStageCount = 2;
    EXPECT_EQ(league.GetMaxCurrency(), 7);
}

TEST_F(BalanceConfigs, TournamentConfigsReadBackWithTheirNullEntriesAndOptionalRecords) {
    TournamentLeagueConfig league;
    league.Number = 2;
    // The null comes first, so a reader that dropped it would be caught by the count and by the
    // provider's index.
    league.Bots = {nullptr, Make<TournamentLeagueConfig::BotProvider>()};
    league.Bots[1]->CarrierProvider = Make<CarrierProvider>();
    league.Bots[1]->CarrierProvider->Technologies = {Make<CarrierProvider::TechnologyLevel>()};
    league.Bots[1]->CarrierProvider->Technologies[0]->level = 4;
    league.DestroyTurretScoresInfo = {Turrets({10, 20})};
    league.BonusCurrencyCoeffecient = 1.25f;
    const Ptr<TournamentLeagueConfig> back = RoundTrip(league);
    ASSERT_EQ(back->Bots.size(), 2u);
    EXPECT_FALSE(back->Bots[0]) << "an element written absent reads back as null";
    EXPECT_EQ(back->Bots[1]->CarrierProvider->Technologies.at(0)->level, 4);
    EXPECT_EQ(back->DestroyTurretScoresInfo.at(0)->Scores, (std::vector<int32_t>{10, 20}));
    // Not set above, so this is the default, and it must come through the trip at the full int32
    // range.
    EXPECT_EQ(back->MinTransferRating, std::numeric_limits<int32_t>::max());
    EXPECT_FALSE(back->Condition);

    TournamentManagerConfig manager;
    manager.FinishDuration = 3600;
    manager.Elo = Make<TournamentManagerConfig::EloConstants>();
    manager.Elo->Speed = 400;
    manager.PositionInfos = {Make<TournamentManagerConfig::PositionInfo>()};
    manager.PositionInfos[0]->FromPlayerPosition = true;
    manager.EndedDescription = PopupYesNoLocalizationData{.HeaderText = "ended"};
    const Ptr<TournamentManagerConfig> managerBack = RoundTrip(manager);
    EXPECT_FALSE(managerBack->NotificationOpenDatas) << "a count of -1 stays null";
    EXPECT_FALSE(managerBack->RerollPrice);
    EXPECT_EQ(managerBack->Elo->Speed, 400);
    // Left unset inside an entry that is present: absence is kept one level down as well.
    EXPECT_FALSE(managerBack->PositionInfos.at(0)->PositionDelta);
    EXPECT_TRUE(managerBack->PositionInfos.at(0)->FromPlayerPosition);
    EXPECT_EQ(managerBack->EndedDescription->HeaderText, "ended");
    EXPECT_EQ(managerBack->FinishDuration, 3600);

    TournamentConfig tournament;
    tournament.ShipRank = Rank::SS;
    tournament.TournamentBucketInfos = {Make<TournamentConfig::TournamentBucket>()};
    tournament.joinTimeout = 7200;
    const Ptr<TournamentConfig> tournamentBack = RoundTrip(tournament);
    EXPECT_EQ(tournamentBack->ShipRank, Rank::SS);
    EXPECT_FALSE(tournamentBack->TournamentBucketInfos.at(0)->RerollPriceDefault);
    EXPECT_EQ(tournamentBack->joinTimeout, 7200);
}

} // namespace
} // namespace corvane
