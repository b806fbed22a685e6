#include "engine/scene/world.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/carrier/battle/carrier_behaviour.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/mechanics/tournament/tournament_league_config.h"
#include "game/model/mechanics/tournament/tournament_manager_config.h"

#include <algorithm>

namespace corvane {

namespace {

// Once the client has begun to close, what falls is taken down by the closing, not by the battle: it scores nothing
// and is reported to no one, the mode that would hear of it being gone already.
bool ClosingDown() {
    return World::Current().HasQuit();
}

int32_t CountPlatforms(const GameplayData& data, bool (*counts)(const PlatformInfo&)) {
    return static_cast<int32_t>(std::ranges::count_if(data.PlatformData, counts));
}

bool IsCompleted(const PlatformInfo& platform) {
    return platform.Completed;
}

bool IsOpen(const PlatformInfo& platform) {
    return !platform.Locked;
}

} // namespace

void GameplayManager::OnTurretBodyDeath(Body& body, DamageReason reason, bool) {
    body.DeathEvent.Remove(this, &GameplayManager::OnTurretBodyDeath);
    body.AllDamageEvent.Remove(this, &GameplayManager::OnBodyDamage);
    if (IsCommonDamage(reason) && !ClosingDown())
        DispatchTurretDeath(body, reason);
}

int32_t GameplayManager::GetTournamentCurrentTurretScores(int32_t currentStageIndex) const {
    const Ptr<TournamentLeagueConfig> league =
        _options && _options->TournamentLeague.Valid() ? _options->TournamentLeague.Load() : nullptr;
    if (!league || !_data)
        return 0;
    const auto& current = _data->CurrentPlatformData();
    const int32_t stageCount = CountPlatforms(*_data, IsOpen);
    // The raided carrier comes from outside: a size or a stage that the league has no points for scores nothing,
    // rather than throwing out of the turret's death and losing the rest of it.
    const auto& table = league->DestroyTurretScoresInfo;
    const auto* entry = stageCount >= 1 && static_cast<size_t>(stageCount) <= table.size()
                            ? table[static_cast<size_t>(stageCount - 1)].Get()
                            : nullptr;
    if (!entry || currentStageIndex < 0 || static_cast<size_t>(currentStageIndex) >= entry->Scores.size()) {
        Log::Error("The tournament league {0} has no turret points for stage {1} of {2}", league->ToString(),
                   currentStageIndex, stageCount);
        return 0;
    }
    return league->GetTurretScoresDelta(current ? current->TurretKillCount : 0, current ? current->TurretCount : 0,
                                        currentStageIndex, stageCount, false);
}

int32_t GameplayManager::GetTournamentCurrentPlatformScores(int32_t milliseconds) const {
    const Ptr<TournamentLeagueConfig> league =
        _options && _options->TournamentLeague.Valid() ? _options->TournamentLeague.Load() : nullptr;
    if (!league || !_data)
        return 0;
    return league->GetPlatformScoresDelta(CountPlatforms(*_data, IsCompleted) - 1, CountPlatforms(*_data, IsOpen),
                                          milliseconds, 0, false);
}

void GameplayManager::DispatchChangePlatform() {
    if (ClosingDown())
        return;
    if (_options && _options->TournamentLeague.Valid() && _data) {
        // The platform's time: what the carrier's clock has left, less what the platforms before took, up to the
        // tournament's cap.
        const int32_t timeLeft = _carrierBehaviour ? _carrierBehaviour->TimeLeft() * 1000 : 0;
        int32_t used = 0;
        for (const PlatformInfo& platform : _data->PlatformData)
            if (platform.Completed)
                used += platform.PlatformTime;
        const Ptr<TournamentManagerConfig>& tournament = TournamentManagerConfig::Instance();
        const int32_t cap = tournament ? tournament->PlatformTimeMilliSec : 0;
        const int32_t milliseconds = std::max(0, std::min(timeLeft - used, cap));
        int32_t score = GetTournamentCurrentPlatformScores(milliseconds);
        PlatformInfo* current = _data->CurrentPlatformData();
        // A platform without turrets still gives the turret points of its stage.
        if (!current || (current->TurretCount == 0 && current->TurretKillCount == 0))
            score += GetTournamentCurrentTurretScores(std::max(0, CountPlatforms(*_data, IsCompleted) - 1));
        if (const Ref<IGameplayScoreSystem> scores = _context ? _context->Score() : nullptr)
            scores->AddTournamentScore(score);
        if (current)
            current->PlatformTime = milliseconds;
        if (score > 0)
            TournamentPlatformScoreEvent(std::chrono::milliseconds(milliseconds), score);
    }
    BattleshipStageChangedEvent();
    if (_data && !_data->AllPlatformsCompleted())
        SendIntermediateMissionResult();
}

void GameplayManager::DispatchTurretDeath(Body& body, DamageReason reason) {
    if (_options && _options->TournamentLeague.Valid() && _data) {
        // The kill is counted on the platform's own record, which the result carries.
        if (PlatformInfo* current = _data->CurrentPlatformData())
            ++current->TurretKillCount;
        const int32_t score = GetTournamentCurrentTurretScores(CountPlatforms(*_data, IsCompleted));
        if (const Ref<IGameplayScoreSystem> scores = _context ? _context->Score() : nullptr)
            scores->AddTournamentScore(score);
        TournamentTurretScoreEvent(body, score);
        SendIntermediateMissionResult();
    }
    if (body.Turret && body.Turret->EnemyTags)
        AddEnemyTags(*body.Turret->EnemyTags);
    TurretDeadEvent(body, reason);
}

} // namespace corvane
