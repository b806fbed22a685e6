#pragma once

#include "game/ground/connection/data/server_data.h"
#include "game/model/economy/bonuses/battle_pass_config.h"

namespace corvane {

class IGameEventManager;

// Where a score stands on a pass: the last started point, what it holds of that point's price, and whether a
// completed point still waits on a track.
struct BattlePassProgress {
    int32_t Started = 0;
    int32_t Completed = 0;
    int32_t ScorePointScore = 0;
    int32_t ScorePointPrice = 0;
    bool CanCollectRewards = false;

    static BattlePassProgress Of(const BattlePassConfig& config, int32_t score, bool premium, int32_t normalPoint,
                                 int32_t premiumPoint);
};

// The player's standing on one configured pass, mirrored from the server. The derived values are worked out on every
// read, and are zero while the pass's event is not running.
class BattlePassData final : public Object {
public:
    BattlePassData(Ref<IGameEventManager> gameEvents, Ptr<BattlePassConfig> config,
                   const ServerData::BattlePass* record);

    const Ptr<BattlePassConfig>& Config() const { return _config; }
    bool IsValid() const { return _isValid; }
    int32_t Score() const { return _score; }
    int32_t NormalPoint() const { return _normalPoint; }
    int32_t PremiumPoint() const { return _premiumPoint; }
    int32_t LastScore() const { return _lastScore; }
    bool LastPremium() const { return _lastPremium; }
    // Scores from card decks that the pass screen has yet to fly to its counter.
    int32_t DecksScore = 0;

    bool Active() const;
    bool Premium() const;
    bool CanCollectRewards() const { return Progress().CanCollectRewards; }
    int32_t ScorePointScore() const { return Progress().ScorePointScore; }
    int32_t ScorePointPrice() const { return Progress().ScorePointPrice; }

    // A record from an earlier run of the event counts as none.
    void Update(const ServerData::BattlePass& record);
    void UpdateLastScore() { _lastScore = _score; }
    void UpdateLastPremium() { _lastPremium = Premium(); }

private:
    BattlePassProgress Progress() const;

    Ref<IGameEventManager> _gameEvents;
    Ptr<BattlePassConfig> _config;
    bool _isValid = false;
    int32_t _score = 0;
    int32_t _normalPoint = 0;
    int32_t _premiumPoint = 0;
    int32_t _lastScore = 0;
    bool _lastPremium = false;
};

// A plain row of the pass screen.
struct BattlePassPointData {
    int32_t Point = 0;
    int32_t RealPoint = 0;
    int32_t BattleScoreFullPrice = 0;
    bool NormalCompleted = false;
    std::vector<IRewardObjectLink> NormalRewards;
    bool PremiumCompleted = false;
    std::vector<IRewardObjectLink> PremiumRewards;
};

} // namespace corvane
