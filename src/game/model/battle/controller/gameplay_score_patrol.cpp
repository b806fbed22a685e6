/*
 * Scores a patrol battle as a series whose running score unlocks steps, each with its own
 * threshold and multiplier. Init finds the settings for the current point and league and hands
 * them to Setup; Start then clears the run. Coins within the capacity, dead enemies and cleaned
 * waves lead to AddScore, which books points on the step the series has reached. A combo reset
 * returns the series to zero but keeps the booked points, and Complete turns their total into the
 * result record.
 */
#include "game/model/battle/controller/gameplay_score_patrol.h"

#include "base/error.h"
#include "game/ground/connection/data/gameplay_complete_holder.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/missions/mission_result.h"
#include "game/model/missions/mission_stage_config.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/patrol/patrol_mode_config.h"
#include "game/model/modes/patrol/patrol_mode_data.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// To the nearest integer, halves to the even neighbour.
int32_t RoundEven(float value) {
    // nearbyint follows the current floating-point rounding mode, by default to even: 2.5 gives 2
    // and 3.5 gives 4.
    return static_cast<int32_t>(std::nearbyint(value));
}

const PatrolModeData* PatrolDataOf(const ModePointData* point) {
    return point && point->HasMode() ? dynamic_cast<const PatrolModeData*>(&point->Mode()) : nullptr;
}

} // namespace

void GameplayScorePatrol::Init(IGameplayContext& context) {
    GameplayScoreBase::Init(context);
    const GameplayOptions& options = context.Options();
    const PatrolModeData* data = PatrolDataOf(options.Point.Get());
    if (!data)
        throw Error("The patrol score needs a point of the patrol");
    const Ptr<PatrolModeConfig> config = data->Config().As<PatrolModeConfig>();
    int32_t coinsCapacity = 0;
    if (config && config->Missions)
        for (const Ptr<PatrolMission>& mission : *config->Missions) {
            if (!mission || mission->PointNumber != options.Point->Number())
                continue;
            if (mission->LeagueStages)
                for (const Ptr<LeagueStages>& stages : *mission->LeagueStages)
                    if (stages && stages->LeagueType == data->League()) {
                        coinsCapacity = stages->CoinsCapacity;
                        break;
                    }
            // Only the first mission with this point's number counts. If none of its stages fits
            // the league, the capacity stays 0.
            break;
        }
    const Ptr<GameMissionConfig> mission = options.Mission.Config();
    const Ptr<MissionStageConfig> stage = mission ? mission->StageConfig.Config() : nullptr;
    Setup(config, coinsCapacity, stage ? stage->ShipCount : 0, options.IsBonusShip);
}

void GameplayScorePatrol::Setup(Ptr<PatrolModeConfig> config, int32_t coinsCapacity, int32_t spawns, bool bonusShip) {
    _modeConfig = std::move(config);
    _scores.clear();
    if (_modeConfig && _modeConfig->ScoreSettings)
        for (const PatrolScoreSetting& setting : *_modeConfig->ScoreSettings)
            _scores.push_back({.Icon = setting.Icon,
                               .ResetIcon = setting.ResetIcon,
                               .Multiplier = setting.Multiplier,
                               .Threshold = setting.Threshold});
    // ActiveStep takes the last step within reach, so the steps must ascend by threshold. Equal
    // thresholds keep their config order, and the later one wins.
    std::ranges::stable_sort(_scores, {}, &Score::Threshold);
    _coinsCapacity = coinsCapacity;
    _spawns = spawns;
    _isBonusShip = bonusShip;
    _coinsScoreMultiplier = _modeConfig ? _modeConfig->CoinsScoreMultiplier : 0;
}

void GameplayScorePatrol::ClearRun() {
    _seriesScore = 0;
    _waveEndScore = 0;
    _waveCleanScore = 0;
    _kills.clear();
}

void GameplayScorePatrol::Start() {
    GameplayScoreBase::Start();
    ClearRun();
    if (_modeConfig) {
        _waveEndScore = _modeConfig->WaveEndScore;
        _waveCleanScore = _modeConfig->WaveCleanScore;
    }
}

void GameplayScorePatrol::Dispose() {
    GameplayScoreBase::Dispose();
    ClearRun();
    _scores.clear();
    _spawns = 0;
    _coinsScoreMultiplier = 0;
    _coinsCapacity = 0;
}

std::optional<std::vector<int32_t>> GameplayScorePatrol::Scores() const {
    std::vector<int32_t> scores;
    for (const Score& step : _scores)
        scores.push_back(RoundEven(step.Value));
    return scores;
}

// Rounds each step before multiplying, so the total agrees with Scores(): 10.4 points at
// multiplier 3 give 30, not 31.
int32_t GameplayScorePatrol::Total() const {
    int32_t total = 0;
    for (const Score& step : _scores)
        total += RoundEven(step.Value) * step.Multiplier;
    return total;
}

GameplayScorePatrol::Score* GameplayScorePatrol::ActiveStep() {
    Score* active = nullptr;
    // With thresholds 0, 100 and 500, a series score of 120 selects the second step. Below the
    // lowest threshold the result is null.
    for (Score& step : _scores)
        if (static_cast<float>(step.Threshold) <= _seriesScore)
            active = &step;
    return active;
}

void GameplayScorePatrol::AddScore(float value) {
    const float points = Values().PointsMultiplier * value;
    // The step is chosen before the points are added, so points that cross a threshold still go to
    // the old step. With no step reached, they advance the series but are not part of Total().
    if (Score* step = ActiveStep()) {
        if (step->Icon != _icon) {
            _icon = step->Icon;
            ModifierChangedEvent(_icon, false);
        }
        // The step stores points before its multiplier, the series after it: 10 points at
        // multiplier 3 add 10 here and 30 to the series.
        step->Value += points;
        _seriesScore += points * static_cast<float>(step->Multiplier);
    } else {
        _seriesScore += points;
    }
    ScoreChangedEvent(Total());
}

void GameplayScorePatrol::DoResetCombo() {
    // The step must be read before the series is zeroed, since that changes which step is active.
    // Storing the reset icon lets the next AddScore announce a step's icon again when the two
    // differ.
    if (const Score* step = ActiveStep()) {
        _icon = step->ResetIcon;
        ModifierChangedEvent(_icon, true);
    }
    _seriesScore = 0;
}

void GameplayScorePatrol::AddCoins(int32_t value) {
    GameplayScoreBase::AddCoins(value);
    // The base call has already added the coins, so a pickup that crosses the capacity scores
    // nothing at all: with a capacity of 100, 10 coins on top of 95 give no points.
    if (value >= 1 && ClearCoins() <= _coinsCapacity)
        AddScore(static_cast<float>(value * _coinsScoreMultiplier));
}

void GameplayScorePatrol::OnEnemyShipDead(const Ship& ship) {
    GameplayScoreBase::OnEnemyShipDead(ship);
    const Ptr<ShipData>& data = ship.Data();
    if (!data)
        return;
    AddScore(static_cast<float>(data->Score()));
    if (data->WaveId == 0 || data->WaveSize == 0)
        return;
    WaveKills& wave = _kills[data->WaveId];
    wave.Value += 1;
    // For a wave of 3 the clean score comes with the third kill, and Fired limits it to once per
    // wave id in a run.
    if (wave.Value == data->WaveSize && !wave.Fired) {
        wave.Fired = true;
        AddScore(static_cast<float>(_waveCleanScore));
    }
}

void GameplayScorePatrol::Complete(GameplayCompleteHolder& holder) {
    const Ptr<IMissionResult>& mission = holder.Mission();
    const Ptr<ModePointData> point = mission ? mission->Point() : nullptr;
    const PatrolModeData* data = PatrolDataOf(point.Get());
    if (!data)
        return;
    holder.AddData(MakeCompleteData(holder.LocalResult().IsVictory, data->ScoreForPoint(point->Config()->Number)));
}

Ptr<PatrolModeCompleteData> GameplayScorePatrol::MakeCompleteData(bool victory, int32_t prevMaxScore) const {
    const PatrolModeConfig* config = _modeConfig.Get();
    // In single precision, as the multipliers are stored.
    float base = 0;
    // After a defeat the base stays 0, and the bonuses, being multiples of it, come to 0 as well.
    if (victory)
        base = static_cast<float>(Total() + (config ? config->VictoryScore : 0));
    const float noDeath = config && Deaths() == 0 ? config->WithoutDeathMultiplier * base : 0;
    const float clean = config && Spawns() < Kills() ? config->CleanLevelMultiplier * base : 0;
    const float factor = config && _isBonusShip ? config->BonusMultiplier + 1 : 1;
    const int32_t total = RoundEven((base + noDeath + clean) * factor);

    const Ptr<PatrolModeCompleteData> record = Make<PatrolModeCompleteData>();
    record->NoDeathScore = static_cast<int32_t>(noDeath);
    record->CleanLevelScore = static_cast<int32_t>(clean);
    record->TotalScore = total;
    record->PrevMaxScore = prevMaxScore;
    if (_isBonusShip) {
        record->Score = static_cast<int32_t>(base);
        // A base of 1000 with bonuses of 500 and 250 and a factor of 1.5 totals 2625, which leaves
        // 875 here.
        record->BonusScore = total - record->Score - record->NoDeathScore - record->CleanLevelScore;
    } else {
        // Takes the remainder, so the parts add up to the total despite the cut fractions: 101 +
        // 50.5 + 25.25 rounds to 177, and after 50 and 25 the score is 102.
        record->Score = total - record->NoDeathScore - record->CleanLevelScore;
    }
    return record;
}

} // namespace corvane
