#pragma once

#include "base/date_time.h"
#include "base/signal.h"
#include "base/token.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/connection/platform_id.h"
#include "game/ground/connection/protocol/record.h"
#include "game/model/carrier/carrier_draft.h"

#include <vector>

namespace corvane {

class ButlerManager;
class IPlayerManager;
class IServerManager;
class ITimeManager;
class MultiOfferStoreConfig;
class RewardBasePlatform;
class ShopItemConfig;
struct CarrierShieldChangedEventResponse;
struct CarrierUpdateEventResponse;
namespace server_data {
struct PlatformItem;
}

// The client's mirror of the player's carrier: which platform stands on each stage, and until when the raid shield
// holds. Only the server's reports move a platform; the draft is what the editor changes and sends.
class CarrierManager final : public Object, public IManager {
public:
    // After a carrier update was applied, to the stages and the draft.
    Signal<> StageDataChangedEvent;
    Signal<> ShieldChangedEvent;
    // The stage views check their locks again: a stage was bought.
    Signal<> PlatformCanRepairEvent;

    CarrierManager();

    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    // By stage; the invalid id on an empty one. MaxStageCount entries once the carrier is known.
    const std::vector<PlatformId>& Stages() const { return _stages; }
    // The platforms on stages by the last report.
    int32_t PlatformCount() const { return _platformCount; }
    // The carrier is safe from raids while this lies after the server's now.
    DateTime ShieldFinishTime() const { return _shieldFinishTime; }
    ICarrierDraft& CarrierDraft() const { return *_carrierDraft; }
    corvane::CarrierDraft& Draft() const { return *_carrierDraft; }
    // Whether no platform stands on the stage.
    bool IsLocked(int32_t platformIndex) const;
    // The shop item, or the offer, that opens a locked stage; never the first stage.
    Ptr<ShopItemConfig> GetStageBuyConfig(int32_t index) const;
    Ptr<MultiOfferStoreConfig> GetStagePremiumBuyConfig(int32_t index) const;
    static Ptr<RewardBasePlatform> GetReward(const ShopItemConfig& config);
    void RepairPlatform() { PlatformCanRepairEvent(); }
    // The core rewards that have piled up since the last was taken; none while the butler works.
    int32_t CoreRewardsCount() const;

private:
    // Whether a platform reward opens this stage with the carrier as it is.
    bool Opens(const Ptr<RewardBasePlatform>& reward, int32_t index) const;
    bool CanBeSold(int32_t index) const;
    void ApplyStages(const WireArray<server_data::PlatformItem>& items);
    void OnCarrierUpdate(const CarrierUpdateEventResponse& event);
    void OnCarrierShieldChanged(const CarrierShieldChangedEventResponse& event);

    Ref<IServerManager> _serverManager;
    LazyProvider<IPlayerManager> _playerManager;
    LazyProvider<ButlerManager> _butlerManager;
    LazyProvider<ITimeManager> _timeManager;
    std::vector<PlatformId> _stages;
    Ptr<corvane::CarrierDraft> _carrierDraft;
    Token _carrierUpdateEventToken;
    Token _carrierShieldChangedEventToken;
    DateTime _shieldFinishTime;
    int32_t _platformCount = 0;
};

} // namespace corvane
