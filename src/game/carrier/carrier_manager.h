#pragma once

#include "base/signal.h"
#include "base/token.h"
#include "game/app/container/manager.h"
#include "game/server/platform_id.h"
#include "game/server/protocol/record.h"

#include <vector>

namespace corvane {

class IServerManager;
struct CarrierUpdateEventResponse;
namespace server_data {
struct PlatformItem;
}

// The client's mirror of the player's carrier: which platform stands on each stage. Only the server's reports move
// a platform.
class CarrierManager final : public Object, public IManager {
public:
    // After a carrier update was applied.
    Signal<> StageDataChangedEvent;

    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    // By stage; the invalid id on an empty one. MaxStageCount entries once the carrier is known.
    const std::vector<PlatformId>& Stages() const { return _stages; }
    // The platforms on stages by the last report.
    int32_t PlatformCount() const { return _platformCount; }
    // Whether no platform stands on the stage.
    bool IsLocked(int32_t platformIndex) const;

private:
    void ApplyStages(const WireArray<server_data::PlatformItem>& items);
    void OnCarrierUpdate(const CarrierUpdateEventResponse& event);

    Ref<IServerManager> _serverManager;
    std::vector<PlatformId> _stages;
    int32_t _platformCount = 0;
    Token _carrierUpdateEventToken;
};

} // namespace corvane
