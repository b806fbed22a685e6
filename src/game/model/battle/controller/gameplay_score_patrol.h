#pragma once

#include "game/ground/connection/data/gameplay_complete_data.h"
#include "game/model/battle/controller/gameplay_score.h"

#include <map>
#include <vector>

namespace corvane {

class PatrolModeConfig;

// The patrol's visible series score: points pile up in a series whose size selects a multiplier step, a combo reset
// breaks the series, coins score up to the league's capacity, kills and waves score, and the end adds the patrol's
// record to the result.
class GameplayScorePatrol final : public GameplayScoreBase {
public:
    // One multiplier step.
    struct Score {
        SpriteLink Icon;
        SpriteLink ResetIcon;
        int32_t Multiplier = 0;
        int32_t Threshold = 0;
        // Raw points scored while this step was active.
        float Value = 0;
    };
    struct WaveKills {
        int32_t Value = 0;
        // The clean-wave score was given.
        bool Fired = false;
    };

    // Throws when the point is not a patrol point.
    void Init(IGameplayContext& context) override;
    void Start() override;
    void Dispose() override;

    bool ShowScore() const override { return true; }
    bool ShowModifier() const override { return true; }
    std::optional<std::vector<int32_t>> Scores() const override;
    int32_t Spawns() const override { return _spawns; }
    int32_t KillsGoal() const override { return _spawns; }
    // The sum of the steps' rounded values, each times its multiplier.
    int32_t Total() const;
    float SeriesScore() const { return _seriesScore; }

    void AddScore(float value) override;
    void AddCombo(int32_t) override {}
    void AddCoins(int32_t value) override;
    void OnEnemyShipDead(const Ship& ship) override;
    void OnWaveEnd() override { AddScore(static_cast<float>(_waveEndScore)); }
    // Only for a result at a patrol point.
    void Complete(GameplayCompleteHolder& holder) override;

    // What Init takes from the patrol: the steps of its config, the coins that score and the stage's ship count.
    void Setup(Ptr<PatrolModeConfig> config, int32_t coinsCapacity, int32_t spawns, bool bonusShip);
    // The record of a battle won or lost, with the point's best before it.
    Ptr<PatrolModeCompleteData> MakeCompleteData(bool victory, int32_t prevMaxScore) const;

protected:
    void DoResetCombo() override;

private:
    Score* ActiveStep();
    void ClearRun();

    int32_t _spawns = 0;
    float _seriesScore = 0;
    int32_t _waveEndScore = 0;
    int32_t _waveCleanScore = 0;
    Ptr<PatrolModeConfig> _modeConfig;
    SpriteLink _icon;
    std::vector<Score> _scores; // By threshold, ascending.
    int32_t _coinsScoreMultiplier = 0;
    int32_t _coinsCapacity = 0;
    std::map<int32_t, WaveKills> _kills; // By wave id.
    bool _isBonusShip = false;
};

} // namespace corvane
