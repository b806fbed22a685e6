/*
 * Turns raid events pushed by the server into in-memory lists of attacks, defences, unseen raids
 * and wreckages, and answers questions computed from them on demand. A summary replaces the lists,
 * the other events change them piecemeal, and PVPLogsChangedEvent is raised after the change so
 * listeners read the new state. Unseen raids also register an auto window, which stays registered
 * until ClearNewLogs stores the newest seen time in the settings. Destroyed platforms are not
 * stored as a state: they follow from comparing raid times with the last restore time.
 */
#include "game/model/carrier/battle_log_manager.h"

#include "game/ground/app/container/container.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/account/chunk_manager.h"
#include "game/ground/connection/events/carrier_events.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/carrier/battle_log_manager_config.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/economy/bonuses/butler_manager.h"

#include <algorithm>

namespace corvane {
namespace {

// Null when the config is not there, so callers bring their own fallback, which is 0 for the stage
// count and for the history sizes.
const CarrierMechanicsConfig* Mechanics() {
    return CarrierMechanicsConfig::Instance().Get();
}

int32_t StageCount() {
    const CarrierMechanicsConfig* config = Mechanics();
    return config ? config->MaxStageCount : 0;
}

// Puts the entry in front and lets the oldest one go past the limit; one a time, so a longer summary stays whole.
template <class T>
void PushFront(std::vector<Ptr<T>>& list, Ptr<T> entry, int32_t limit) {
    list.insert(list.begin(), std::move(entry));
    // The size is compared as a signed number, so a limit of 0 or below still works. With limit
    // 10, a list of 12 grows to 13 and drops back to 12; with limit 0, an empty list loses the new
    // entry again at once.
    if (static_cast<int64_t>(list.size()) > limit)
        list.pop_back();
}

} // namespace

void BattleLogManager::Declare(Dependencies& needs) {
    needs.Inject(_serverManager, "_serverManager");
    needs.Inject(_windowManager, "_windowManager");
}

// The listeners use the two injected managers, so both must be resolved before this runs.
// Readiness is reported last, when the subscriptions are in place.
void BattleLogManager::Init(IContainer&, Action ready) {
    _eventTokens.push_back(_serverManager->AddEventListener<RobberyEventResponse>(
        {this, [this](const RobberyEventResponse& event) { OnRobbery(event); }}));
    _eventTokens.push_back(_serverManager->AddEventListener<AttackLogEventResponse>(
        {this, [this](const AttackLogEventResponse& event) { OnAttack(event); }}));
    _eventTokens.push_back(_serverManager->AddEventListener<RobberyRevengedEventResponse>(
        {this, [this](const RobberyRevengedEventResponse& event) { OnRevenged(event); }}));
    _eventTokens.push_back(_serverManager->AddEventListener<PvpLogsSummoryEventResponse>(
        {this, [this](const PvpLogsSummoryEventResponse& event) { OnSummary(event); }}));
    _eventTokens.push_back(_serverManager->AddEventListener<WreckageEventResponse>(
        {this, [this](const WreckageEventResponse& event) { OnWreckage(event); }}));
    ready();
}

void BattleLogManager::OnShutdown() {
    // Subscriptions end before the lists are emptied, so that no later event fills them again.
    for (Token& token : _eventTokens)
        token.Dispose();
    _eventTokens.clear();
    _attacks.clear();
    _defences.clear();
    _newLogs.clear();
    _wreckages.clear();
    PVPLogsChangedEvent.Clear();
}

// A summary is a full replacement: even one without data empties the lists and notifies. Null
// entries are dropped here because the other methods dereference list entries unchecked.
void BattleLogManager::OnSummary(const PvpLogsSummoryEventResponse& event) {
    _attacks.clear();
    _defences.clear();
    _newLogs.clear();
    _wreckages.clear();
    if (event.Data) {
        for (const Ptr<PVPLogAttack>& attack : OrEmpty(event.Data->Attacks))
            if (attack)
                _attacks.push_back(attack);
        for (const Ptr<PVPDefenceLogMission>& defence : OrEmpty(event.Data->Defences))
            if (defence)
                _defences.push_back(defence);
        const std::vector<Wreckage>& wreckages = OrEmpty(event.Data->Wreckages);
        _wreckages.assign(wreckages.begin(), wreckages.end());
    }
    const DateTime lastSeen = Settings::Instance()->LastLogTime();
    // The unseen raids are rebuilt from the stored time. The comparison is strict, so the raid
    // whose own time was saved by ClearNewLogs does not count as new again.
    for (const Ptr<PVPDefenceLogMission>& defence : _defences)
        if (defence->Timestamp > lastSeen)
            _newLogs.push_back(defence);
    Register();
    PVPLogsChangedEvent();
}

void BattleLogManager::OnRobbery(const RobberyEventResponse& event) {
    if (!event.PvpLogDefence)
        return;
    // Without the config the limit is 0 and the history cannot grow, yet the raid still enters the
    // unseen list below and can bring up the window.
    PushFront(_defences, event.PvpLogDefence, Mechanics() ? Mechanics()->DefenceLogHistorySize : 0);
    _newLogs.push_back(event.PvpLogDefence);
    Register();
    PVPLogsChangedEvent();
}

void BattleLogManager::OnAttack(const AttackLogEventResponse& event) {
    if (!event.Data)
        return;
    PushFront(_attacks, event.Data, Mechanics() ? Mechanics()->AttackLogHistorySize : 0);
    PVPLogsChangedEvent();
}

void BattleLogManager::OnRevenged(const RobberyRevengedEventResponse& event) {
    if (event.Data) {
        const auto found = std::ranges::find_if(_defences, [&](const Ptr<PVPDefenceLogMission>& defence) {
            return defence->FlightId == event.Data->FlightId;
        });
        // An unknown flight changes nothing. The entry is shared with the unseen list, so the
        // result shows there too, and the Revenged flag alone makes HasRevenge pass over it.
        if (found != _defences.end()) {
            (*found)->MaxRevengeTime = DateTime();
            (*found)->Revenged = true;
            (*found)->RevengeResult = event.Data->RevengeResult;
        }
    }
    PVPLogsChangedEvent();
}

void BattleLogManager::OnWreckage(const WreckageEventResponse& event) {
    const std::vector<Wreckage>& wreckages = OrEmpty(event.Wreckages);
    // Appends, unlike the summary, because earlier pieces stay until they are collected.
    _wreckages.insert(_wreckages.end(), wreckages.begin(), wreckages.end());
    PVPLogsChangedEvent();
}

void BattleLogManager::Register() {
    // One registration covers however many unseen raids arrive while it lasts.
    if (_registered || _newLogs.empty())
        return;
    const Ptr<BattleLogManagerConfig>& config = BattleLogManagerConfig::Instance();
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    // Without a rule the history waits for the player to open the logs.
    if (!config || !config->BattleLogOpenRule || !prefabs)
        return;
    _registered = _windowManager->RegisterAutoWindow(prefabs->PlayWindow.Id(), *config->BattleLogOpenRule, nullptr);
    _newLogsShowed = false;
}

void BattleLogManager::Unregister() {
    if (!_registered)
        return;
    _windowManager->UnregisterAutoWindow(_registered);
    // Raids later in the run bring the history up again.
    _registered = nullptr;
    _newLogsShowed = true;
}

void BattleLogManager::ClearNewLogs() {
    if (_newLogs.empty())
        return;
    // The latest time has to be searched for: a summary's raids keep the order they came in, while
    // later robberies are appended at the end.
    DateTime latest = _newLogs.front()->Timestamp;
    for (const Ptr<PVPDefenceLogMission>& defence : _newLogs)
        latest = std::max(latest, defence->Timestamp);
    // Saved before the list is emptied, since the next summary is measured against this time.
    Settings::Instance()->SetLastLogTime(latest);
    _newLogs.clear();
    Unregister();
    PVPLogsChangedEvent();
}

// Sums in 64 bits and clamps at the end, so two piles of 2,000,000,000 give 2,147,483,647 instead
// of overflowing.
int32_t BattleLogManager::GetStageWreckagesCount(int32_t stageNumber, const WreckagePrice& config) const {
    int64_t count = 0;
    for (const Wreckage& wreckage : _wreckages)
        if (wreckage.Stage == stageNumber &&
            (config.Currency == wreckage.Currency || config.PremiumCurrency == wreckage.Currency))
            count += wreckage.Count;
    return static_cast<int32_t>(std::clamp<int64_t>(count, INT32_MIN, INT32_MAX));
}

// The later of the stored restore time and the butler's stop time; the epoch if neither manager is
// available and no chunk exists.
DateTime BattleLogManager::RestoreTime() const {
    DateTime restored = TimeUtils::Epoch;
    if (const Ref<ChunkManager> chunks = _chunkManager.GetOptional())
        if (const Ptr<PlatformDestroyChunk> chunk = chunks->GetChunk<PlatformDestroyChunk>(ChunkType::PlatformDestroy))
            restored = chunk->RestoreTime;
    // An active butler keeps every platform standing.
    if (const Ref<ButlerManager> butler = _butlerManager.GetOptional())
        restored = std::max(restored, butler->StopTime());
    return restored;
}

// With a restore at 12:00, a raid at 11:50 no longer counts and one at 12:10 does; a raid at
// exactly 12:00 counts as restored.
bool BattleLogManager::CheckPlatformDestroy(int32_t index) const {
    const DateTime restored = RestoreTime();
    return std::ranges::any_of(_defences, [&](const Ptr<PVPDefenceLogMission>& defence) {
        return defence->Timestamp > restored && defence->DestroyedPlatforms.PlatformDestroyed(index);
    });
}

void BattleLogManager::RestorePlatforms() {
    // The defence entries stay untouched as history; moving the restore time to now is what puts
    // the earlier raids behind the cut-off in CheckPlatformDestroy.
    _chunkManager->UpdateChunks(ChunkType::PlatformDestroy, Make<PlatformDestroyChunk>(_timeManager->SystemTimeUTC()));
    PlatformRestored();
}

void BattleLogManager::Collect(Callback<void(const std::vector<Wreckage>*)> callback) {
    _serverManager->CollectWreckages({this, [this, callback](bool collected) {
                                          if (!collected) {
                                              if (callback)
                                                  callback(nullptr);
                                              return;
                                          }
                                          if (callback)
                                              callback(&_wreckages);
                                          _wreckages.clear();
                                      }});
}

// A raid qualifies with no revenge flag, no recorded result, at least one destroyed platform and a
// deadline still ahead; at the deadline itself it is already too late.
bool BattleLogManager::HasRevenge() const {
    const DateTime now = _timeManager->SystemTimeUTC();
    const int32_t stages = StageCount();
    return std::ranges::any_of(_defences, [&](const Ptr<PVPDefenceLogMission>& defence) {
        return !defence->Revenged && !defence->RevengeResult &&
               defence->DestroyedPlatforms.DestroyedPlatformCount(stages) >= 1 && now < defence->MaxRevengeTime;
    });
}

} // namespace corvane
