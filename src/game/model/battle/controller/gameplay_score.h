#pragma once

#include "base/object.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/mechanics/stats/param_values.h"

#include <algorithm>
#include <map>

namespace corvane {

class INetworkManager;

// What every score of a battle counts: coins, kills, deaths, damage, healing, distance, goals and counters. Reports of
// an amount below 1 (an integer) or not above 0 (a float) are ignored. The shown score is the implementation's.
class GameplayScoreBase : public Object, public IGameplayScoreSystem {
public:
    GameplayScoreBase() = default;

    void Init(IGameplayContext& context) override;
    void Start() override;
    void Dispose() override;

    bool ShowScore() const override { return false; }
    bool ShowModifier() const override { return false; }
    int32_t Coins() const override;
    // Before the coins multiplier.
    int32_t ClearCoins() const { return _coins; }
    int32_t TechCoins() const override { return _techCoins; }
    int32_t Kills() const override { return _kills; }
    int32_t KillsGoal() const override { return _killsGoal; }
    int32_t Deaths() const override { return _deaths; }
    std::optional<std::vector<int32_t>> Scores() const override { return std::nullopt; }
    int32_t Spawns() const override { return 0; }
    int32_t CustomCounter() const override { return _customCounter; }
    int32_t CustomGoal() const override { return _customGoal; }
    const SpriteLink& CustomGoalIcon(bool complete) const override {
        return complete ? _customGoalIconComplete : _customGoalIconIncomplete;
    }
    float Distance() const override { return _distance; }
    float Damage() const override { return _damage; }
    float PlayerDamage() const override { return _playerDamage; }
    float Heal() const override { return _heal; }
    int32_t TournamentScore() const override { return _tournamentScore; }
    const std::map<uint32_t, int32_t>& CustomCounters() const override { return _customCounters; }
    int32_t PickupItemsCount() const override { return _pickupItemsCount; }
    void SetPickupItemsCount(int32_t count) override;
    int32_t PickupItemsGoal() const override { return _pickupItemsGoal; }
    bool IsGoalsCompleted() const override;
    const ParamValues& Values() const { return _paramValues; }

    void AddCoins(int32_t value) override;
    void AddTechCoins(int32_t value) override;
    void AddDeath(int32_t count) override;
    void AddKill(int32_t count);
    void AddDamage(float value) override;
    void AddPlayerDamage(float value) override;
    void AddHeal(float value) override;
    void AddDistance(float value) override;
    void AddTournamentScore(int32_t value) override;
    // Up to the goal; nothing once the goal is reached, so nothing at all without a goal.
    void AddCustomCounter(int32_t count) override;
    // A tag's first report opens its entry with its count.
    void AddCustomCounter(uint32_t tag, int32_t count) override;
    void ResetCombo() override;
    void LockResetCombo() override { ++_lockReset; }
    void UnlockResetCombo() override { --_lockReset; }
    // The coins multiplier never drops during a battle; the points multiplier follows the ship.
    void OnPlayerShipParamValuesChanged(const SecureParamValues& values) override;
    void OnPlayerShipDead() override { AddDeath(1); }
    void OnEnemyShipDead(const Ship& ship) override;
    void OnWaveEnd() override {}
    // A partner's count replaces ours only when it is not lower.
    void OnKillSync(int32_t kills);
    // The larger value wins, as for kills: two messages that cross must not lose a reached goal.
    void OnCustomCounterSync(int32_t counter) { _customCounter = std::max(_customCounter, counter); }
    // Sends the kills and the custom counter that changed since the last call, each as its whole count.
    void OnSendCounterSync(INetworkManager& network);
    bool NeedSendKillsSync() const { return _needSendKillsSync; }
    bool NeedCustomGoalSync() const { return _needCustomGoalSync; }
    void CompleteGoals() override {}
    void Complete(GameplayCompleteHolder&) override {}

protected:
    virtual void DoResetCombo() = 0;
    void Clear();
    IGameplayContext* Context() const { return _context; }

private:
    void OnPlayerShipSpawn(const Ref<Ship>& ship, SpawnType spawnType);

    ParamValues _paramValues = ParamValues::One;
    int32_t _lockReset = 0;
    int32_t _coins = 0;
    int32_t _techCoins = 0;
    int32_t _kills = 0;
    int32_t _killsGoal = 0;
    int32_t _deaths = 0;
    int32_t _customCounter = 0;
    int32_t _customGoal = 0;
    SpriteLink _customGoalIconComplete;
    SpriteLink _customGoalIconIncomplete;
    int32_t _pickupItemsCount = 0;
    int32_t _pickupItemsGoal = 0;
    float _distance = 0;
    float _damage = 0;
    float _heal = 0;
    float _playerDamage = 0;
    int32_t _tournamentScore = 0;
    bool _needSendKillsSync = false;
    bool _needCustomGoalSync = false;
    IGameplayContext* _context = nullptr;
    std::map<uint32_t, int32_t> _customCounters; // By tag config id.
};

// The default score: points grow with a combo multiplier, and every coin scores. Not shown.
class GameplayScore : public GameplayScoreBase {
public:
    void Init(IGameplayContext& context) override;
    void Start() override;
    void Dispose() override;

    void AddCoins(int32_t value) override;
    void AddScore(float value) override;
    void AddCombo(int32_t value) override;
    int32_t Combo() const { return _combo; }
    int32_t Score() const { return static_cast<int32_t>(_score); }

protected:
    void DoResetCombo() override { _combo = 1; }

private:
    int32_t _combo = 1;
    float _score = 0;
    int32_t _coinsScoreMultiplier = 0;
};

} // namespace corvane
