/*
 * Sends the three carrier raid requests and unwraps their replies into the plain values that
 * callers take. Each method first builds a reply handler that holds the callback, then gives
 * request and handler to the connection manager together.
 */
#include "game/server/requests/carrier_requests.h"
#include "game/server/session/server_manager.h"

namespace corvane {

void ServerManager::FindCarrier(ConfigId<ModeConfig> config, int32_t point, MissionComplexity complexity,
                                Callback<void(const std::optional<FindCarrierData>&)> callback) {
    const FindCarrierRequest::Reply reply(
        this, [callback](const Ptr<FindCarrierResponse>& response) { callback(response->Response); });
    _connectionManager->SendRequest(
        Make<FindCarrierRequest>(ResourceId(config), point, static_cast<int32_t>(complexity), reply));
}

void ServerManager::GetCarrierByFightId(int64_t fightId,
                                        Callback<void(const std::optional<FindCarrierData>&)> callback) {
    const GetCarrierByFightIdRequest::Reply reply(
        this, [callback](const Ptr<GetCarrierByFightIdResponse>& response) { callback(response->Response); });
    _connectionManager->SendRequest(Make<GetCarrierByFightIdRequest>(fightId, reply));
}

void ServerManager::CollectWreckages(Callback<void(bool collected)> callback) {
    const CollectWreckagesRequest::Reply reply(this, [callback](const Ptr<CollectWreckagesResponse>& response) {
        // The answer carries no other result than its status: a reply that gets here with anything
        // but Ok counts as not collected.
        callback(response->Status == StatusCode::Ok);
    });
    _connectionManager->SendRequest(Make<CollectWreckagesRequest>(reply));
}

} // namespace corvane
