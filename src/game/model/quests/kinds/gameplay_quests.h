#pragma once

#include "base/token.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/quests/kinds/battle_quests.h"

#include <functional>

// The quests that a battle counts itself, from one flight's details, and reports in the mission result.

namespace corvane {

class GameplayManager;
class IModeManager;

// What the battle's quest system drives: set up for each battle, started with it, asked once at its end.
class IGameplayQuest {
public:
    virtual ~IGameplayQuest() = default;

    virtual void Init(IGameplayContext& context) = 0;
    virtual void Start() = 0;
    // Whether the battle completed the quest. Called once, when the result is filled; it ends the quest's watching.
    virtual bool OnMissionComplete(bool victory) = 0;
    virtual Ptr<IQuestConfig> Config() const = 0;
    // Counted in this battle; the quest's own Count changes only when the server reports it.
    virtual float GameplayCount() const = 0;
};

// A quest counted by the battle. Its battle state is made anew for every battle it takes part in.
template <class TConfig>
class GameplayQuestBase : public CommonQuestBase<TConfig>, public IGameplayQuest {
public:
    using CommonQuestBase<TConfig>::CommonQuestBase;
    using CommonQuestBase<TConfig>::Init;

    Ptr<IQuestConfig> Config() const override { return this->QuestConfig; }
    float GameplayCount() const override { return _gameplayCount; }

    void Init(IGameplayContext& context) override { Context = Ref<IGameplayContext>(&context); }
    void Start() override {}
    bool OnMissionComplete(bool) override { return _gameplayCount >= this->NeedCount(); }

protected:
    void SetGameplayCount(float count) { _gameplayCount = count; }

    Ref<IGameplayContext> Context;

private:
    float _gameplayCount = 0;
};

// Counts the tagged bonuses that reach the player's ship; respawns do not reset the count.
class ActivateCounterAttackNTimesQuest final : public GameplayQuestBase<ActivateCounterAttackNTimesQuestConfig> {
public:
    using GameplayQuestBase::GameplayQuestBase;

    void Start() override;
    bool OnMissionComplete(bool victory) override;

private:
    void OnSpawn(const Ref<Ship>& ship, SpawnType type);
    void OnBonusAdded(IBonusData& bonus);
    void StopWatchingBonuses();
    void StopWatching();

    int32_t _addEventCounter = 0;
    Ref<Ship> _playerShip;
    Token _spawnToken;
    Token _bonusToken;
};

// Measures the distance or time flown at low hit points, or since the hit points last changed.
class ClientDistanceQuest final : public GameplayQuestBase<ClientDistanceQuestConfig> {
public:
    using GameplayQuestBase::GameplayQuestBase;

    void Init(IGameplayContext& context) override;
    void Start() override;
    bool OnMissionComplete(bool victory) override;
    // The stretch that counts so far, in the measure of the config's mode.
    float Result() const;

private:
    void OnSpawn(const Ref<Ship>& ship, SpawnType type);
    void OnHitpointsChanged(Body& body, DamageReason reason);
    bool IsLow(float percent) const;
    void StopWatching();

    // The measure now: the battle's distance or its time.
    std::function<float()> _checkingValue;
    // The measure when the ship last fell to low hit points.
    float _lastHigherThresholdTimeValue = 0;
    // The measure at the last change of hit points, a spawn included.
    float _lastDamagedValue = 0;
    // The low stretches that have ended.
    float _currentResult = 0;
    float _oldHitPointsPercent = 0;
    // A low stretch is running.
    bool _low = false;
    Ref<GameplayManager> _gameplayManager;
    Ref<Ship> _playerShip;
    Token _spawnToken;
    Token _bodyToken;
};

// Completes once the damage taken passes a threshold: a fixed amount over the battle, or each ship's maximum hit
// points, counted again for every ship.
class ReceiveDamagePerHealthQuest final : public GameplayQuestBase<ReceiveDamagePerHealthQuestConfig> {
public:
    using GameplayQuestBase::GameplayQuestBase;

    void Start() override;
    bool OnMissionComplete(bool victory) override;

private:
    void OnSpawn(const Ref<Ship>& ship, SpawnType type);
    void OnDamage(Body& body, const BodyDamageInfo& info);
    void StopWatching();

    float _damageThreshold = 0;
    float _currentDamage = 0;
    Ref<Ship> _playerShip;
    Token _spawnToken;
    Token _bodyToken;
};

// A won battle near the story's progress without overdrive.
class VictoryWithoutAbilitiesQuest final : public GameplayQuestBase<VictoryWithoutAbilitiesQuestConfig> {
public:
    using GameplayQuestBase::GameplayQuestBase;

    void Init(IGameplayContext& context) override;
    void Start() override;
    bool OnMissionComplete(bool victory) override;

private:
    Ref<IModeManager> _modeManager;
};

} // namespace corvane
