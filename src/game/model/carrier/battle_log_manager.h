#pragma once

#include "base/callback.h"
#include "base/signal.h"
#include "base/token.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/connection/data/battle_log_records.h"
#include "game/ground/connection/data/wreckage.h"

#include <vector>

namespace corvane {

class ButlerManager;
class ChunkManager;
class IServerManager;
class ITimeManager;
class IWindowManager;
class OpenRuleDynamicWindow;
struct WreckagePrice;
struct AttackLogEventResponse;
struct PvpLogsSummoryEventResponse;
struct RobberyEventResponse;
struct RobberyRevengedEventResponse;
struct WreckageEventResponse;

// The raids on the player's carrier and by the player, as the server pushes them; the client never asks for logs.
// It remembers which raids the player has not seen, keeps the wreckages until they are collected, and tells whether
// a stage's platform lies destroyed since the last restore.
class BattleLogManager final : public Object, public IManager {
public:
    // Any of the lists changed.
    Signal<> PVPLogsChangedEvent;
    Signal<> PlatformRestored;

    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    // Newest first.
    const std::vector<Ptr<PVPLogAttack>>& Attacks() const { return _attacks; }
    const std::vector<Ptr<PVPDefenceLogMission>>& Defences() const { return _defences; }
    // The raids on the player's carrier that the player has not seen.
    const std::vector<Ptr<PVPDefenceLogMission>>& NewLogs() const { return _newLogs; }
    const std::vector<Wreckage>& Wreckages() const { return _wreckages; }
    bool NewLogsShowed() const { return _newLogsShowed; }

    // The player has seen the new raids.
    void ClearNewLogs();
    // The pieces of wreckage on that stage in the price's currency or premium currency.
    int32_t GetStageWreckagesCount(int32_t stageNumber, const WreckagePrice& config) const;
    // Stands every destroyed platform again, for every stage at once.
    void RestorePlatforms();
    bool CheckPlatformDestroy(int32_t index) const;
    // The callback gets the wreckages, which are gone once it returns; null when the server refused.
    void Collect(Callback<void(const std::vector<Wreckage>*)> callback);
    // Whether some raid on the player's carrier may still be avenged.
    bool HasRevenge() const;

private:
    void Register();
    void Unregister();
    DateTime RestoreTime() const;

    void OnSummary(const PvpLogsSummoryEventResponse& event);
    void OnRobbery(const RobberyEventResponse& event);
    void OnAttack(const AttackLogEventResponse& event);
    void OnRevenged(const RobberyRevengedEventResponse& event);
    void OnWreckage(const WreckageEventResponse& event);

    Ref<IServerManager> _serverManager;
    Ref<IWindowManager> _windowManager;
    LazyProvider<ITimeManager> _timeManager;
    LazyProvider<ChunkManager> _chunkManager;
    LazyProvider<ButlerManager> _butlerManager;
    std::vector<Ptr<PVPLogAttack>> _attacks;
    std::vector<Ptr<PVPDefenceLogMission>> _defences;
    std::vector<Ptr<PVPDefenceLogMission>> _newLogs;
    std::vector<Wreckage> _wreckages;
    std::vector<Token> _eventTokens;
    Ptr<OpenRuleDynamicWindow> _registered;
    bool _newLogsShowed = false;
};

} // namespace corvane
