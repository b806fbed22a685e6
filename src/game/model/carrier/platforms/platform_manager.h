#pragma once

#include "base/date_time.h"
#include "base/routine_runner.h"
#include "base/token.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/model/carrier/platforms/i_platform_manager.h"

#include <set>
#include <unordered_map>
#include <unordered_set>

namespace corvane {

class CoopManager;
class IBuyCurrencyManager;
class ILoadscreenManager;
class IServerManager;
class ITimeManager;
class IWindowManager;
struct PlatformCreateEventResponse;
struct PlatformRemoveEventResponse;
struct PlatformUpdateEventResponse;

// Keeps two copies of each owned platform: the server's, as its events report it, and the draft that edits change.
// Edits go out in one request at a time; those made meanwhile follow in the next. The draft map is what the rest of
// the game sees, so an edit shows at once.
class PlatformManager final : public Object, public IPlatformManager {
public:
    // A request that has waited this long without an answer is taken as lost.
    static constexpr double LostSyncSeconds = 60;

    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    int32_t MaxEnergyLevel() const override { return _maxEnergyLevel; }
    Ptr<IPlatformData> GetPlatform(PlatformId platformId) const override;
    bool HasPlatform(PlatformId platformId) const override;
    std::vector<Ptr<IPlatformData>> Platforms() const override;
    int32_t PlatformCount() const override { return static_cast<int32_t>(_id2Draft.size()); }
    void RemoveNewPlatform(PlatformId platformId) override;
    bool IsNewPlatform(PlatformId platformId) const override { return _newPlatforms.contains(platformId); }
    float GetNewMaxHitpoints() const override;
    void Sell(std::vector<PlatformId> platforms, Callback<void(bool)> callback) override;
    bool IsSelling(PlatformId platformId) const override { return _selling.contains(platformId); }
    bool PlatformUpdate(PlatformId platformId, Ptr<TurretConfig> config, int32_t index) override;
    void UpgradeEnergy(PlatformId platformId, Callback<void(bool)> callback) override;
    int32_t GetSellPrice(Rank rank) const override;
    int32_t GetUpgradeEnergyPrice(Rank rank, int32_t energyLevel) const override;
    bool TryLockRecyclePlatform() override;
    void WaitLockRecyclePlatform(bool value) override { _waitLock = value; }
    // Whether the recycle window is held back, as while rewards popups are up.
    bool WaitsLockRecyclePlatform() const { return _waitLock; }
    void PlatformUpdate(PlatformId platformId, std::vector<Ptr<TurretConfig>> turrets) override;

private:
    // Null, with a log, when a config is missing.
    static Ptr<PlatformData> Build(PlatformId id, ResourceId geometryId, ResourceId statsId,
                                   const std::vector<ResourceId>& turrets, int32_t level, int32_t energyLevel);
    // Keyed storage that iterates in the order in which ids came.
    void Store(std::vector<PlatformId>& order, std::unordered_map<PlatformId, Ptr<PlatformData>>& map,
               const Ptr<PlatformData>& platform);
    void CopyToDraft(const PlatformData& platform);
    void EditDraft(const PlatformData& draft, std::vector<Ptr<TurretConfig>> turrets);
    void Sync();
    void OnSynced(uint64_t generation);
    void ReleaseRecycleLock();
    void TryOpenRecycle();
    Routine OpenRecycle();

    void OnCreate(const PlatformCreateEventResponse& event);
    void OnUpdate(const PlatformUpdateEventResponse& event);
    void OnRemove(const PlatformRemoveEventResponse& event);

    Ref<IServerManager> _serverManager;
    Ref<ITimeManager> _timeManager;
    LazyProvider<IBuyCurrencyManager> _buyCurrencyManager;
    LazyProvider<CoopManager> _coopManager;
    LazyProvider<IWindowManager> _windowManager;
    LazyProvider<ILoadscreenManager> _loadScreenManager;
    std::unordered_map<PlatformId, Ptr<PlatformData>> _id2Draft;
    std::vector<PlatformId> _draftOrder;
    std::unordered_map<PlatformId, Ptr<PlatformData>> _id2Platform;
    std::vector<PlatformId> _platformOrder;
    std::unordered_set<PlatformId> _newPlatforms;
    std::unordered_set<PlatformId> _selling;
    // In the order of the edits.
    std::vector<PlatformId> _toSync;
    bool _syncing = false;
    // The request in flight: when it went and what it held, for when it is lost.
    DateTime _syncSent;
    std::vector<PlatformId> _syncPlatforms;
    // An answer to an older request than this is late and ignored.
    uint64_t _syncGeneration = 0;
    std::vector<Token> _eventTokens;
    std::vector<RoutineHandle> _recycleRoutines;
    bool _hasLockRecycle = false;
    bool _waitLock = false;
    int32_t _maxEnergyLevel = 0;
};

} // namespace corvane
