#pragma once

#include "base/date_time.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/model/carrier/i_carrier_draft.h"

namespace corvane {

class CarrierManager;
class IPlatformManager;
class IServerManager;
class ITechnologyManager;
class ITimeManager;
class ITurretManager;

// The stage layout that the editor changes. At most one layout is on its way to the server; edits made meanwhile
// follow in the next request, which always carries the latest layout.
class CarrierDraft final : public Object, public ICarrierDraft {
public:
    // A request that has waited this long without an answer is taken as lost.
    static constexpr double LostSyncSeconds = 60;

    explicit CarrierDraft(Ref<CarrierManager> carrierManager) : _carrierManager(std::move(carrierManager)) {}

    void Clear() { _draftStages.clear(); }
    void Reset();
    void UpdateStages(const std::vector<PlatformId>& stages);
    // Takes the server's stages unless edits wait to be sent.
    void OnUpdateStages();
    // Null past the end; an unfilled entry holds no value.
    std::optional<std::optional<PlatformId>> GetStage(int32_t slotIndex) const;
    // What the next request will carry: a platform id, or the invalid one, for each stage.
    std::vector<PlatformId> GetStagePlatfroms() const;

    std::optional<CarrierDescriptor> BuildDescriptor() const override;
    bool InsertPlatform(int32_t platformIndex, PlatformId platformId) override;
    Ptr<IPlatformData> GetPlatform(int32_t platformIndex) const override;
    std::optional<std::vector<std::optional<CarrierStageData>>> BuildStages() const override;
    std::optional<std::vector<std::optional<CarrierStageData>>> BuildFakeStages(int32_t platformIndex,
                                                                                PlatformId platformId) const override;
    int32_t GetIndex(PlatformId platformId) const override;
    bool NeedsUpgrade() const override;
    bool NeedsUpgrade(int32_t stage) const override;
    bool SwitchPlatform(int32_t firstIndex, int32_t secondIndex) override;

private:
    static int32_t StageCount();
    bool DraftIsInstalled(PlatformId platformId) const;
    void InsertStage(int32_t index, PlatformId platformId);
    void Sync();
    void OnSynced(uint64_t generation);

    Ref<CarrierManager> _carrierManager;
    LazyProvider<IServerManager> _serverManager;
    LazyProvider<IPlatformManager> _platformManager;
    LazyProvider<ITurretManager> _turretManager;
    LazyProvider<ITechnologyManager> _technologyManager;
    LazyProvider<ITimeManager> _timeManager;
    std::vector<std::optional<PlatformId>> _draftStages;
    bool _syncing = false;
    bool _needSyncing = false;
    // When the request in flight went; an answer to an older one than this generation is late and ignored.
    DateTime _syncSent;
    uint64_t _syncGeneration = 0;
};

} // namespace corvane
