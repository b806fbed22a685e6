/*
 * Works out where a score stands on a battle pass and whether a reward waits there. BattlePassData
 * stores the values of the server record and, while the event is active, hands them with the
 * premium state to BattlePassProgress::Of on each read. Of walks the normal set once, skips whole
 * rounds of the premium set by division and walks one more round for the rest.
 */
#include "game/model/economy/bonuses/battle_pass_data.h"

#include "game/model/mechanics/game_events/i_game_event_manager.h"

namespace corvane {
namespace {

// Counts the points of a set that a score has reached, from a running sum, and keeps the last one's standing.
void Walk(const std::optional<std::vector<Ptr<BattlePassPoint>>>& set, int64_t score, int64_t& sum,
          BattlePassProgress& progress) {
    // Runs to the end even past the score, because the caller needs the full total in sum. With
    // prices 10 and 20 and score 15, both points are started, the second holds 5 of 20, and sum
    // ends at 30.
    for (const Ptr<BattlePassPoint>& point : OrEmpty(set)) {
        if (score - sum >= 0) {
            ++progress.Started;
            progress.ScorePointScore = static_cast<int32_t>(score - sum);
            progress.ScorePointPrice = point->BattleScoresPrice;
        }
        sum += point->BattleScoresPrice;
    }
}

} // namespace

BattlePassProgress BattlePassProgress::Of(const BattlePassConfig& config, int32_t score, bool premium,
                                          int32_t normalPoint, int32_t premiumPoint) {
    BattlePassProgress progress;
    int64_t sum = 0;
    Walk(config.NormalSet, score, sum, progress);
    const int64_t normalTotal = sum;
    const auto normalCount = static_cast<int32_t>(OrEmpty(config.NormalSet).size());
    const auto& repeating = OrEmpty(config.PremiumSet);
    int64_t repeatTotal = 0;
    for (const Ptr<BattlePassPoint>& point : repeating)
        repeatTotal += point->BattleScoresPrice;
    // Guards against division by zero when the set is empty or free. With a normal total of 30,
    // premium prices 5 and 5 and score 47, one round is skipped and the walk resumes at 40, giving
    // 6 started, 5 completed and 2 of 5 held.
    const int64_t cycles = repeatTotal > 0 ? std::max<int64_t>(score - normalTotal, 0) / repeatTotal : 0;
    progress.Started += static_cast<int32_t>(cycles * std::ssize(repeating));
    sum = normalTotal + cycles * repeatTotal;
    Walk(config.PremiumSet, score, sum, progress);
    progress.Completed = progress.Started - 1;
    // A pass without a repeating set ends: its last point is completed once the score covers the whole set.
    if (repeating.empty() && normalCount > 0 && score >= normalTotal)
        progress.Completed = normalCount;
    // The normal track ends with its set, so completed premium rounds must not count towards it.
    const bool normalWaiting = std::min(progress.Completed, normalCount) > normalPoint;
    progress.CanCollectRewards = normalWaiting || (premium && progress.Completed > premiumPoint);
    return progress;
}

BattlePassData::BattlePassData(Ref<IGameEventManager> gameEvents, Ptr<BattlePassConfig> config,
                               const ServerData::BattlePass* record)
    : _gameEvents(std::move(gameEvents)), _config(std::move(config)) {
    if (record)
        Update(*record);
    // Taken after Update, so a fresh object shows no difference between last and current values.
    _lastScore = _score;
    _lastPremium = Premium();
}

void BattlePassData::Update(const ServerData::BattlePass& record) {
    const Ref<IGameEventData> event = _gameEvents ? _gameEvents->GameEvent(_config->GameEvent.Id()) : nullptr;
    // The record must date from the event's current start or later; otherwise all three values
    // fall to zero.
    _isValid = event && event->StartTime() <= record.eventTime;
    _score = _isValid ? record.battleScores : 0;
    _normalPoint = _isValid ? record.normalPoint : 0;
    _premiumPoint = _isValid ? record.premiumPoint : 0;
}

bool BattlePassData::Active() const {
    const Ref<IGameEventData> event = _gameEvents ? _gameEvents->GameEvent(_config->GameEvent.Id()) : nullptr;
    if (!event || !event->Available())
        return false;
    const GameEventStatus status = event->Status();
    return status == GameEventStatus::Active || status == GameEventStatus::CanActivate;
}

bool BattlePassData::Premium() const {
    return _config->AllowPremiumCondition ? _config->AllowPremiumCondition->Check() : true;
}

BattlePassProgress BattlePassData::Progress() const {
    if (!Active())
        return {};
    return BattlePassProgress::Of(*_config, _score, Premium(), _normalPoint, _premiumPoint);
}

} // namespace corvane
