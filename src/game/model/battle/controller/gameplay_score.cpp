/*
 * Tallies what happens in a battle and derives a score from it. Init loads the goals and listens
 * for player ship spawns, Start zeroes the tallies, and gameplay then reports through the Add
 * methods and the ship death handler. Additions to kills and the custom counter raise events with
 * the new total, while flags remember what OnSendCounterSync still has to send. The derived score
 * builds on these tallies and scales points by its combo and the ship's points multiplier.
 */
#include "game/model/battle/controller/gameplay_score.h"

#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/coop/network/battle_state_messages.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"

#include <algorithm>

namespace corvane {

const GameplayDefaultSystem<GameplayScore, IGameplayScoreSystem> registered(GameplaySystemKind::Score);

void GameplayScoreBase::Init(IGameplayContext& context) {
    _context = &context;
    context.PlayerShipSpawnEvent.Add(this, &GameplayScoreBase::OnPlayerShipSpawn);
    const GameplayOptions& options = context.Options();
    if (const std::optional<GameMissionComplexityOption> complexity = options.MissionComplexityOptions()) {
        _killsGoal = complexity->KillingGoal;
        _customGoal = complexity->CustomCounterGoal;
        _pickupItemsGoal = complexity->CollectableItemsGoal;
    }
    if (const Ptr<ModeConfig> mode = options.Mode()) {
        _customGoalIconComplete = mode->CustomCounterCompleteIcon;
        _customGoalIconIncomplete = mode->CustomCounterIncompleteIcon;
    }
}

// The goals and icons stay, because Start calls this after Init has loaded them.
void GameplayScoreBase::Clear() {
    _lockReset = 0;
    _coins = 0;
    _techCoins = 0;
    _kills = 0;
    _customCounter = 0;
    _deaths = 0;
    _distance = 0;
    _damage = 0;
    _heal = 0;
    _playerDamage = 0;
    _tournamentScore = 0;
    _customCounters.clear();
}

void GameplayScoreBase::Start() {
    Clear();
}

void GameplayScoreBase::Dispose() {
    if (_context)
        _context->PlayerShipSpawnEvent.Remove(this, &GameplayScoreBase::OnPlayerShipSpawn);
    _context = nullptr;
    Clear();
}

int32_t GameplayScoreBase::Coins() const {
    // The multiplier is applied on reading, to the whole count, and the fraction is cut: 7 coins
    // at 1.5 give 10.
    return static_cast<int32_t>(static_cast<float>(_coins) * _paramValues.CoinsMultiplier);
}

void GameplayScoreBase::SetPickupItemsCount(int32_t count) {
    _pickupItemsCount = count;
    PickupItemsChangeEvent(_pickupItemsCount);
}

bool GameplayScoreBase::IsGoalsCompleted() const {
    // A goal left at 0 is already met by a count of 0, so a mission sets only the goals it needs.
    return _kills >= _killsGoal && _customCounter >= _customGoal && _pickupItemsCount >= _pickupItemsGoal;
}

void GameplayScoreBase::AddCoins(int32_t value) {
    if (value >= 1)
        _coins += value;
}

void GameplayScoreBase::AddTechCoins(int32_t value) {
    if (value >= 1)
        _techCoins += value;
}

void GameplayScoreBase::AddDeath(int32_t count) {
    if (count >= 1)
        _deaths += count;
}

void GameplayScoreBase::AddKill(int32_t count) {
    if (count < 1)
        return;
    _kills += count;
    KillsChangeEvent(_kills);
}

void GameplayScoreBase::AddDamage(float value) {
    if (value > 0)
        _damage += value;
}

void GameplayScoreBase::AddPlayerDamage(float value) {
    if (value > 0)
        _playerDamage += value;
}

void GameplayScoreBase::AddHeal(float value) {
    if (value > 0)
        _heal += value;
}

void GameplayScoreBase::AddDistance(float value) {
    if (value > 0)
        _distance += value;
}

void GameplayScoreBase::AddTournamentScore(int32_t value) {
    if (value >= 1)
        _tournamentScore += value;
}

void GameplayScoreBase::AddCustomCounter(int32_t count) {
    if (count < 1 || _customCounter == _customGoal)
        return;
    // With a goal of 10 and a count of 8, a report of 5 stops at 10. The check above then drops
    // further reports, so they cause no events or messages.
    _customCounter = std::clamp(_customCounter + count, 0, _customGoal);
    CustomGoalChangeEvent(_customCounter);
    _needCustomGoalSync = true;
}

void GameplayScoreBase::AddCustomCounter(uint32_t tag, int32_t count) {
    _customCounters[tag] += count;
}

void GameplayScoreBase::ResetCombo() {
    // The lock is a counter: with two locks held, both must be released before the combo can
    // reset.
    if (_lockReset < 1)
        DoResetCombo();
}

void GameplayScoreBase::OnPlayerShipParamValuesChanged(const SecureParamValues& values) {
    // Coins() multiplies everything collected so far, so a weaker ship must not shrink coins
    // already earned: after 1.5, a ship with 1 leaves 1.5.
    _paramValues.CoinsMultiplier = std::max(_paramValues.CoinsMultiplier, values.CoinsMultiplier);
    _paramValues.PointsMultiplier = values.PointsMultiplier;
}

void GameplayScoreBase::OnPlayerShipSpawn(const Ref<Ship>& ship, SpawnType) {
    if (ship)
        OnPlayerShipParamValuesChanged(ship->Values());
}

void GameplayScoreBase::OnEnemyShipDead(const Ship& ship) {
    const Ref<Body>& body = ship.Body();
    if (!body)
        return;
    const int32_t kills = body->ReportKillCount;
    AddKill(kills);
    if (kills > 0)
        _needSendKillsSync = true;
    AddCustomCounter(body->ReportCustomCount);
}

void GameplayScoreBase::OnKillSync(int32_t kills) {
    if (kills >= _kills)
        _kills = kills;
}

void GameplayScoreBase::OnSendCounterSync(INetworkManager& network) {
    // Reading and clearing the flag in one step sends a change once. The message carries the
    // total, not the increase, so the receiver can keep the larger value and a repeated message
    // does no harm.
    if (std::exchange(_needSendKillsSync, false))
        network.Send(KillsSyncMessage(_kills));
    if (std::exchange(_needCustomGoalSync, false))
        network.Send(CustomCounterSyncMessage(_customCounter));
}

void GameplayScore::Init(IGameplayContext& context) {
    GameplayScoreBase::Init(context);
    const GameplayOptions& options = context.Options();
    if (const Ptr<ModeConfig> mode = options.Mode())
        _coinsScoreMultiplier = mode->CoinsScoreMultiplier;
}

void GameplayScore::Start() {
    GameplayScoreBase::Start();
    _combo = 1;
    _score = 0;
}

void GameplayScore::Dispose() {
    GameplayScoreBase::Dispose();
    _combo = 1;
    _score = 0;
    _coinsScoreMultiplier = 0;
}

void GameplayScore::AddCoins(int32_t value) {
    GameplayScoreBase::AddCoins(value);
    // Scores the raw value, without the coins multiplier. With a score multiplier of 0, AddScore
    // drops the result.
    if (value > 0)
        AddScore(static_cast<float>(value * _coinsScoreMultiplier));
}

void GameplayScore::AddScore(float value) {
    if (value <= 0)
        return;
    // 50 points at combo 3 and a points multiplier of 1.5 add 225. The sum keeps its fraction;
    // only the reported score is cut to an integer.
    _score += Values().PointsMultiplier * (value * static_cast<float>(_combo));
    ScoreChangedEvent(static_cast<int32_t>(_score));
}

void GameplayScore::AddCombo(int32_t value) {
    if (value < 1)
        return;
    const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
    // A combo of 4 plus 3 with a maximum of 5 gives 5. Without a mechanics config there is no cap.
    _combo = std::min(_combo + value, mechanics ? mechanics->ComboBonusMax : _combo + value);
}

} // namespace corvane
