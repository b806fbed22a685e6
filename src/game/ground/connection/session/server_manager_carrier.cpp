/*
 * Sends the three carrier requests, each in the same steps: log the name, wrap the caller's
 * callback in a reply handler bound to this manager, and pass the request to Send. Two of them
 * hand on the data of the answer, and CollectWreckages only whether it went well.
 */
#include "game/ground/connection/requests/carrier_requests.h"
#include "game/ground/connection/session/server_manager.h"

namespace corvane {

void ServerManager::FindCarrier(ConfigId<ModeConfig> config, int32_t point, MissionComplexity complexity,
                                Callback<void(const std::optional<FindCarrierData>&)> callback) {
    Log("FindCarrier");
    // The callback is copied into the handler, which outlives this call. A null one is allowed:
    // the request still goes out and its answer is dropped.
    const FindCarrierRequest::Reply handler(this, [callback](const Ptr<FindCarrierResponse>& answer) {
        if (callback)
            callback(answer->Response);
    });
    // The complexity travels as a plain number, so changing an enumerator's value changes what the
    // server receives.
    Send(Make<FindCarrierRequest>(ResourceId(config), point, static_cast<int32_t>(complexity), handler), false);
}

void ServerManager::GetCarrierByFightId(int64_t fightId,
                                        Callback<void(const std::optional<FindCarrierData>&)> callback) {
    Log("GetCarrierByFightId");
    const GetCarrierByFightIdRequest::Reply handler(this, [callback](const Ptr<GetCarrierByFightIdResponse>& answer) {
        if (callback)
            callback(answer->Response);
    });
    Send(Make<GetCarrierByFightIdRequest>(fightId, handler), false);
}

void ServerManager::CollectWreckages(Callback<void(bool collected)> callback) {
    Log("CollectWreckages");
    // Every status other than Ok reaches the caller as the same false, without the reason.
    const CollectWreckagesRequest::Reply handler(this, [callback](const Ptr<CollectWreckagesResponse>& answer) {
        if (callback)
            callback(answer->Status == StatusCode::Ok);
    });
    Send(Make<CollectWreckagesRequest>(handler), false);
}

} // namespace corvane
