/*
 * Works out the currency that a league pays for an attack on a carrier and binds the league's
 * config fields. During a battle, the two delta methods give what one event adds, and WithBonus
 * applies the bonus factor to it. CalcCurrency gives totals from the turret scores alone, without
 * platform time or the mate bonus, and keeps the bonus part separate. The score tables are picked
 * by the number of stages: entry 0 serves a carrier with one stage, entry 1 one with two.
 */
#include "game/model/mechanics/tournament/tournament_league_config.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/fields/localization_string.h"
#include "base/numbers.h"
#include "game/model/carrier/carrier_mechanics_config.h"

namespace corvane {

void TournamentPositionReward::Describe(Fields<TournamentPositionReward>& f) {
    f("PositionFrom", &TournamentPositionReward::PositionFrom);
    f("PositionTo", &TournamentPositionReward::PositionTo);
    f("mailTemplateReward", &TournamentPositionReward::mailTemplateReward);
}

void TournamentLeagueConfig::BotProvider::Describe(Fields<BotProvider>& f) {
    f("Count", &BotProvider::Count);
    f("RatingFrom", &BotProvider::RatingFrom);
    f("RatingTo", &BotProvider::RatingTo);
    f("CoreLevelFrom", &BotProvider::CoreLevelFrom);
    f("CoreLevelTo", &BotProvider::CoreLevelTo);
    f("DeltaUp", &BotProvider::DeltaUp);
    f("DeltaDown", &BotProvider::DeltaDown);
    f("CarrierProvider", &BotProvider::CarrierProvider);
}

void TournamentLeagueConfig::DestroyTurretScores::Describe(Fields<DestroyTurretScores>& f) {
    f("Scores", &DestroyTurretScores::Scores);
}

void TournamentLeagueConfig::DestroyPlatformTimeScores::Describe(Fields<DestroyPlatformTimeScores>& f) {
    f("TimeMilliSeconds", &DestroyPlatformTimeScores::TimeMilliSeconds);
    f("Scores", &DestroyPlatformTimeScores::Scores);
}

// The coefficient is the whole factor, not the extra: with 1.25, a value of 20 becomes 25. Without
// the bonus the value passes through unchanged.
int32_t TournamentLeagueConfig::WithBonus(int32_t value, bool bonus) const {
    return bonus ? RoundToInt(static_cast<float>(value) * BonusCurrencyCoeffecient) : value;
}

int32_t TournamentLeagueConfig::GetPlatformScoresDelta(int32_t stageIndex, int32_t stageCount, int32_t milliseconds,
                                                       int32_t mateBonus, bool bonus) const {
    const int32_t entry = stageCount - 1;
    // A stage count that the table does not cover earns nothing, and the mate bonus is dropped
    // with it.
    if (entry < 0 || entry >= std::ssize(DestroyPlatformTimeScoresInfo))
        return 0;
    const DestroyPlatformTimeScores& scores = *DestroyPlatformTimeScoresInfo[entry];
    // Only full intervals count: 2500 ms at 1000 ms each gives 2, which at 5 points makes 10. The
    // test for zero keeps an unset interval from dividing by zero.
    const int32_t intervals = scores.TimeMilliSeconds == 0 ? 0 : milliseconds / scores.TimeMilliSeconds;
    int32_t value = intervals * scores.Scores;
    // The mate bonus is paid on the first stage only, and goes in before the factor, so it grows
    // too: 10 + 4 at 1.5 gives 21.
    if (stageIndex == 0)
        value += mateBonus;
    return WithBonus(value, bonus);
}

// Gives the share of one kill, not a running total, so it is to be called once per kill, with
// killCount already including that kill.
int32_t TournamentLeagueConfig::GetTurretScoresDelta(int32_t killCount, int32_t totalCount, int32_t stageIndex,
                                                     int32_t stageCount, bool bonus) const {
    // The table must have an entry for stageCount and a score for stageIndex, since at throws
    // otherwise.
    const int32_t points = DestroyTurretScoresInfo.at(stageCount - 1)->Scores.at(stageIndex);
    int32_t value = 0;
    // A stage without turrets pays its full points at once, whatever killCount is.
    if (totalCount <= 0)
        value = points;
    else if (killCount > 0) {
        const int32_t each = points / totalCount;
        // The last turret takes what integer division leaves over, so the shares add up to the
        // stage's points before any bonus: 100 points over 3 turrets pay 33, 33 and 34.
        value = killCount < totalCount ? each : points - each * (totalCount - 1);
    }
    return WithBonus(value, bonus);
}

int32_t TournamentLeagueConfig::GetMaxCurrency() const {
    const int32_t stages = CarrierMechanicsConfig::Instance()->MaxStageCount;
    int32_t value = 0;
    int32_t bonusValue = 0;
    // Called without the bonus, so bonusValue stays 0 and only the plain sum matters.
    CalcCurrency(stages, stages, false, value, bonusValue);
    return value;
}

void TournamentLeagueConfig::CalcMaxCurrency(int32_t stageCount, bool bonus, int32_t& value,
                                             int32_t& bonusValue) const {
    CalcCurrency(stageCount, stageCount, bonus, value, bonusValue);
}

// Overwrites both outputs, even when it returns early. The value never includes the bonus;
// bonusValue holds just the extra, and the full payout is their sum.
void TournamentLeagueConfig::CalcCurrency(int32_t stageCount, int32_t completeStageCount, bool bonus, int32_t& value,
                                          int32_t& bonusValue) const {
    value = bonusValue = 0;
    // More stages than entries fall back to the last entry: 5 stages with 3 entries use index 2.
    // An empty table leaves both outputs at 0.
    const int32_t entries = std::min<int32_t>(stageCount, static_cast<int32_t>(DestroyTurretScoresInfo.size()));
    if (entries <= 0)
        return;
    const std::vector<int32_t>& scores = DestroyTurretScoresInfo[entries - 1]->Scores;
    for (int32_t i = 0; i < completeStageCount; ++i) {
        // Stages past the end of the list repeat its last score: with 10 and 20, three completed
        // stages give 10 + 20 + 20 = 50. The list needs at least one score as soon as a stage is
        // completed.
        const int32_t score = scores.at(std::min<size_t>(i, scores.size() - 1));
        value += score;
        // One is taken off the coefficient to leave only the extra: at 1.5, a score of 10 adds 5.
        // Rounding is done stage by stage, not on the sum.
        if (bonus)
            bonusValue += RoundToInt((BonusCurrencyCoeffecient - 1) * static_cast<float>(score));
    }
}

void TournamentLeagueConfig::Describe(Fields<TournamentLeagueConfig>& f) {
    f.With(ConfigTypeId{394});
    f.With(LinksMayBeEmpty{}); // The bonus-ship sets and the power-ups come with their own kinds.
    f("Number", &TournamentLeagueConfig::Number);
    f("Name", &TournamentLeagueConfig::Name).With(LocalizationString{});
    f("FullName", &TournamentLeagueConfig::FullName).With(LocalizationString{});
    f("EventChangedText", &TournamentLeagueConfig::EventChangedText).With(LocalizationString{});
    f("EventText", &TournamentLeagueConfig::EventText).With(LocalizationString{});
    f("Icon", &TournamentLeagueConfig::Icon);
    f("ButtonIcon", &TournamentLeagueConfig::ButtonIcon);
    f("Capacity", &TournamentLeagueConfig::Capacity);
    f("Bots", &TournamentLeagueConfig::Bots);
    f("Rewards", &TournamentLeagueConfig::Rewards);
    f("MinPlayersToReward", &TournamentLeagueConfig::MinPlayersToReward);
    f("MinPlayersToTransfer", &TournamentLeagueConfig::MinPlayersToTransfer);
    f("MinTransferRating", &TournamentLeagueConfig::MinTransferRating);
    f("TransferUpCount", &TournamentLeagueConfig::TransferUpCount);
    f("TransferDownCount", &TournamentLeagueConfig::TransferDownCount);
    f("NotEnoughTemplateReward", &TournamentLeagueConfig::NotEnoughTemplateReward);
    f("NoRewardTemplate", &TournamentLeagueConfig::NoRewardTemplate);
    f("NoAttackRewardTemplate", &TournamentLeagueConfig::NoAttackRewardTemplate);
    f("BonusCurrencyCoeffecient", &TournamentLeagueConfig::BonusCurrencyCoeffecient);
    f("BonusRatingCoeffecient", &TournamentLeagueConfig::BonusRatingCoeffecient);
    f("BonusShipsInfo", &TournamentLeagueConfig::BonusShipsInfo);
    f("DestroyTurretScoresInfo", &TournamentLeagueConfig::DestroyTurretScoresInfo);
    f("DestroyPlatformTimeScoresInfo", &TournamentLeagueConfig::DestroyPlatformTimeScoresInfo);
    f("Condition", &TournamentLeagueConfig::Condition);
    f("PowerUps", &TournamentLeagueConfig::PowerUps);
}

namespace {
// TournamentPositionReward is registered here for the buckets of TournamentConfig as well, so it
// must stay in the list even if leagues stop using it.
const Registered<TournamentPositionReward, TournamentLeagueConfig::BotProvider,
                 TournamentLeagueConfig::DestroyTurretScores, TournamentLeagueConfig::DestroyPlatformTimeScores,
                 TournamentLeagueConfig>
    registered;
}

} // namespace corvane
