#include "game/carrier/carrier_manager.h"

#include "game/app/container/container.h"
#include "game/carrier/carrier_mechanics_config.h"
#include "game/server/events/carrier_events.h"
#include "game/server/session/i_server_manager.h"

namespace corvane {

void CarrierManager::Declare(Dependencies& needs) {
    needs.Inject(_serverManager, "_serverManager");
    needs.Require<IConnectionManager>();
}

void CarrierManager::Init(IContainer&, Action ready) {
    const Ptr<ServerData>& data = _serverManager->Data();
    // Without a carrier the stages stay empty until the first update.
    if (data && data->carrier)
        ApplyStages(data->carrier->inventory);
    _carrierUpdateEventToken = _serverManager->AddEventListener<CarrierUpdateEventResponse>(
        {this, [this](const CarrierUpdateEventResponse& event) { OnCarrierUpdate(event); }});
    ready();
}

void CarrierManager::OnShutdown() {
    // The count stays: it is read until the next run has its own.
    _stages.clear();
    _carrierUpdateEventToken.Dispose();
}

bool CarrierManager::IsLocked(int32_t platformIndex) const {
    return platformIndex < 0 || static_cast<size_t>(platformIndex) >= _stages.size() ||
           !_stages[static_cast<size_t>(platformIndex)].Valid();
}

void CarrierManager::ApplyStages(const WireArray<server_data::PlatformItem>& items) {
    _stages.assign(static_cast<size_t>(std::max(CarrierMechanicsConfig::Instance()->MaxStageCount, 0)),
                   PlatformId::Invalid);
    int32_t count = 0;
    for (const server_data::PlatformItem& item : OrEmpty(items)) {
        if (item.position < 0 || static_cast<size_t>(item.position) >= _stages.size() || !item.persistentId.Valid())
            continue;
        // Two on one stage both count; the later one stands there.
        _stages[static_cast<size_t>(item.position)] = item.persistentId;
        ++count;
    }
    _platformCount = count;
}

void CarrierManager::OnCarrierUpdate(const CarrierUpdateEventResponse& event) {
    ApplyStages(event.Platforms);
    StageDataChangedEvent();
}

} // namespace corvane
