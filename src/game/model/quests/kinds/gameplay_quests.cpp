/*
 * Judges four quests from what happens inside one battle. Init stores the battle context and must
 * come before Start, which zeroes the count and, in three of the quests, subscribes to spawns of
 * the player's ship; each spawn then moves the second subscription to the new ship's bonuses or
 * body. Success is all or nothing: the gameplay count jumps from 0 to NeedCount(), and the base's
 * OnMissionComplete compares the two. The bonus and damage quests can succeed in mid-battle and
 * then stop listening, while the distance and victory quests decide at the end, just before they
 * call the base.
 */
#include "game/model/quests/kinds/gameplay_quests.h"

#include "game/ground/app/container/app_container_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"

#include <ranges>

namespace corvane {
namespace {

// 30 of 120 hit points give 25. A maximum of zero or less gives 0 instead of a division by zero,
// and 0 is low for any threshold that is not negative.
float HitPointsPercent(float hitPoints, float maximum) {
    return maximum > 0 ? hitPoints * 100.0f / maximum : 0.0f;
}

const QuestKinds::Kind<ActivateCounterAttackNTimesQuestConfig, ActivateCounterAttackNTimesQuest> counterAttackKind;
const QuestKinds::Kind<ClientDistanceQuestConfig, ClientDistanceQuest> distanceKind;
const QuestKinds::Kind<ReceiveDamagePerHealthQuestConfig, ReceiveDamagePerHealthQuest> damageKind;
const QuestKinds::Kind<VictoryWithoutAbilitiesQuestConfig, VictoryWithoutAbilitiesQuest> victoryKind;

} // namespace

// --- ActivateCounterAttackNTimesQuest

void ActivateCounterAttackNTimesQuest::Start() {
    _spawnToken = Context->PlayerShipSpawnEvent.Subscribe(this, &ActivateCounterAttackNTimesQuest::OnSpawn);
    SetGameplayCount(0);
    _addEventCounter = 0;
}

void ActivateCounterAttackNTimesQuest::OnSpawn(const Ref<Ship>& ship, SpawnType) {
    // The old ship's subscription goes first, so a null ship or one without a bonus holder leaves
    // nothing watched.
    StopWatchingBonuses();
    _playerShip = ship;
    if (ship && ship->BonusHolder())
        _bonusToken = ship->BonusHolder()->AddEvent.Subscribe(this, &ActivateCounterAttackNTimesQuest::OnBonusAdded);
}

void ActivateCounterAttackNTimesQuest::OnBonusAdded(IBonusData& bonus) {
    const Ptr<BonusConfig>& config = bonus.Config();
    if (!config || !config->ClientTags)
        return;
    const uint32_t wanted = QuestConfig->TagConfig().ConfigId();
    // A bonus that carries the tag twice counts twice.
    for (const ClientTagConfigLinkSafe& tag : *config->ClientTags) {
        if (tag.ConfigId() != wanted)
            continue;
        // With three activations needed, the first two leave the gameplay count at 0 and the third
        // sets it to NeedCount(). The return then keeps further tags of the same bonus from
        // counting after the watching has stopped.
        if (++_addEventCounter >= QuestConfig->NeededActivationCount()) {
            SetGameplayCount(NeedCount());
            StopWatching();
            return;
        }
    }
}

void ActivateCounterAttackNTimesQuest::StopWatchingBonuses() {
    _bonusToken.Dispose();
    _playerShip = nullptr;
}

void ActivateCounterAttackNTimesQuest::StopWatching() {
    _spawnToken.Dispose();
    StopWatchingBonuses();
}

bool ActivateCounterAttackNTimesQuest::OnMissionComplete(bool victory) {
    StopWatching();
    return GameplayQuestBase::OnMissionComplete(victory);
}

// --- ClientDistanceQuest

void ClientDistanceQuest::Init(IGameplayContext& context) {
    GameplayQuestBase::Init(context);
    _gameplayManager = AppContainerHolder::GetOptional<GameplayManager>();
}

void ClientDistanceQuest::Start() {
    _spawnToken = Context->PlayerShipSpawnEvent.Subscribe(this, &ClientDistanceQuest::OnSpawn);
    SetGameplayCount(0);
    _lastHigherThresholdTimeValue = _lastDamagedValue = _currentResult = _oldHitPointsPercent = 0;
    _low = false;
    // The measure is chosen once here and read afresh at each call. The lambdas hold their own
    // references to the context or manager and give 0 while the source is missing. It has to be
    // set before a ship with a body spawns, since OnHitpointsChanged calls it unchecked and an
    // empty std::function throws.
    if (QuestConfig->Mode() == ClientDistanceQuestConfig::CheckMode::DistanceCheck) {
        _checkingValue = [context = Context] {
            const Ref<IGameplayScoreSystem> score = context ? context->Score() : nullptr;
            return score ? score->Distance() : 0.0f;
        };
    } else {
        _checkingValue = [manager = _gameplayManager] {
            return manager && manager->Data() ? manager->Data()->GameplayTime : 0.0f;
        };
    }
}

bool ClientDistanceQuest::IsLow(float percent) const {
    // The threshold itself is low: at 30, a ship with exactly 30 percent counts and one with 31
    // does not.
    return percent <= QuestConfig->MaximumHpPercentThreshold();
}

void ClientDistanceQuest::OnSpawn(const Ref<Ship>& ship, SpawnType) {
    _bodyToken.Dispose();
    _playerShip = ship;
    if (!ship)
        return;
    // A ship that arrives is a change of hit points: a respawn at full health ends a low stretch.
    if (ship->Body()) {
        _bodyToken = ship->Body()->HitpointsChangedEvent.Subscribe(this, &ClientDistanceQuest::OnHitpointsChanged);
        OnHitpointsChanged(*ship->Body(), DamageReason::Damage);
    }
}

void ClientDistanceQuest::OnHitpointsChanged(Body& body, DamageReason) {
    const float m = _checkingValue();
    _lastDamagedValue = m;
    const float percent = HitPointsPercent(body.Hitpoints(), body.HitpointsMax());
    // Only a crossing of the threshold acts. If the ship turns low at 100 and recovers at 180, 80
    // is added to the result; further hits between the two leave the start at 100.
    if (IsLow(percent) && !_low) {
        _lastHigherThresholdTimeValue = m;
        _low = true;
    } else if (!IsLow(percent) && _low) {
        _currentResult += m - _lastHigherThresholdTimeValue;
        _low = false;
    }
    _oldHitPointsPercent = percent;
}

float ClientDistanceQuest::Result() const {
    const float m = _checkingValue ? _checkingValue() : 0.0f;
    // This mode ignores the threshold for low hit points: a last change at 420 and a measure of
    // 500 give 80.
    if (QuestConfig->WithoutDamage())
        return m - _lastDamagedValue;
    if (!_playerShip)
        return _currentResult;
    // A running stretch is added without being closed: 80 from ended stretches, a start at 300 and
    // a measure of 350 give 130.
    return _low ? _currentResult + m - _lastHigherThresholdTimeValue : _currentResult;
}

void ClientDistanceQuest::StopWatching() {
    _bodyToken.Dispose();
    _spawnToken.Dispose();
    _playerShip = nullptr;
}

bool ClientDistanceQuest::OnMissionComplete(bool victory) {
    // Result() has to be read before StopWatching(), which clears _playerShip and would make it
    // leave out a stretch still running. Victory is not tested, so a lost battle can complete the
    // quest too.
    if (Result() >= QuestConfig->ThresholdValue())
        SetGameplayCount(NeedCount());
    StopWatching();
    return GameplayQuestBase::OnMissionComplete(victory);
}

// --- ReceiveDamagePerHealthQuest

void ReceiveDamagePerHealthQuest::Start() {
    _spawnToken = Context->PlayerShipSpawnEvent.Subscribe(this, &ReceiveDamagePerHealthQuest::OnSpawn);
    _currentDamage = 0;
    SetGameplayCount(0);
    // The fixed threshold is set once for the whole battle; in the other mode OnSpawn sets it from
    // the ship.
    if (QuestConfig->CounterMode() == ReceiveDamagePerHealthQuestConfig::DamageCounterMode::MoreThanConcreteValue)
        _damageThreshold = QuestConfig->DamageThreshold();
}

void ReceiveDamagePerHealthQuest::OnSpawn(const Ref<Ship>& ship, SpawnType) {
    _bodyToken.Dispose();
    _playerShip = ship;
    if (!ship)
        return;
    // Damage starts from zero with each ship here: at a maximum of 200, taking 150 on one ship and
    // 150 on the next does not complete the quest. In the fixed mode the two would add up to 300.
    if (QuestConfig->CounterMode() == ReceiveDamagePerHealthQuestConfig::DamageCounterMode::MoreThanShipMaxHealth) {
        _currentDamage = 0;
        _damageThreshold = ship->HitPointsMax();
    }
    if (ship->Body())
        _bodyToken = ship->Body()->DamageEvent.Subscribe(this, &ReceiveDamagePerHealthQuest::OnDamage);
}

void ReceiveDamagePerHealthQuest::OnDamage(Body&, const BodyDamageInfo& info) {
    _currentDamage += info.Damage.Value;
    // Exactly the threshold is not enough.
    if (_currentDamage > _damageThreshold) {
        SetGameplayCount(NeedCount());
        StopWatching();
    }
}

void ReceiveDamagePerHealthQuest::StopWatching() {
    _spawnToken.Dispose();
    _bodyToken.Dispose();
    _playerShip = nullptr;
}

bool ReceiveDamagePerHealthQuest::OnMissionComplete(bool victory) {
    StopWatching();
    return GameplayQuestBase::OnMissionComplete(victory);
}

// --- VictoryWithoutAbilitiesQuest

void VictoryWithoutAbilitiesQuest::Init(IGameplayContext& context) {
    GameplayQuestBase::Init(context);
    _modeManager = AppContainerHolder::GetOptional<IModeManager>();
}

void VictoryWithoutAbilitiesQuest::Start() {
    SetGameplayCount(0);
}

bool VictoryWithoutAbilitiesQuest::OnMissionComplete(bool victory) {
    // Without a mode manager the progress is taken as 0.
    const int32_t progress = _modeManager ? _modeManager->Progress() : 0;
    const Ptr<ModePointData>& point = Context->Options().Point;
    const Ptr<ModePointConfig> config = point ? point->Config() : nullptr;
    const Ref<IGameplayOverdriveSystem> overdrive = Context->Overdrive();
    // A battle that has no overdrive system passes as one where overdrive was not used.
    const bool noOverdrive = !overdrive || overdrive->AllUsedCount() == 0;
    // With a progress of 20 and a ProgressDelta of 3, points numbered 17 and up qualify. A battle
    // without a point has no config and cannot complete the quest.
    if (victory && noOverdrive && config && config->Number >= progress - QuestConfig->ProgressDelta)
        SetGameplayCount(NeedCount());
    return GameplayQuestBase::OnMissionComplete(victory);
}

} // namespace corvane
