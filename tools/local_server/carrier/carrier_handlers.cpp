// The carrier's stages and its raids. A search offers a made-up carrier of the raid point; a revenge finds the raider
// of the player's own log.

#include "game/ground/connection/requests/carrier_requests.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "local_server/carrier/carrier.h"
#include "local_server/carrier/matchmaking.h"
#include "local_server/carrier/raids.h"
#include "local_server/core/handlers.h"

#include <algorithm>

namespace corvane {
namespace {

// The stages open only by purchase and are never given up, so a layout may swap and replace platforms but neither
// fill an empty stage nor empty a full one.
void CarrierUpdate(Turn& turn, const CarrierUpdateRequest& request, CarrierUpdateResponse&) {
    ServerData& model = turn.Me().Model();
    Require(model.carrier.has_value(), "The player has no carrier");
    const int32_t stageCount = CarrierMechanicsConfig::Instance()->MaxStageCount;
    const std::vector<PlatformId>& layout = OrEmpty(request.stages);
    Require(layout.size() <= static_cast<size_t>(std::max(stageCount, 0)), "The carrier has fewer stages");
    std::vector<PlatformId> stages(static_cast<size_t>(std::max(stageCount, 0)), PlatformId::Invalid);
    std::copy(layout.begin(), layout.end(), stages.begin());

    std::vector<PlatformId> standing(stages.size(), PlatformId::Invalid);
    for (const server_data::PlatformItem& platform : OrEmpty(model.carrier->inventory))
        if (platform.position >= 0 && static_cast<size_t>(platform.position) < standing.size())
            standing[static_cast<size_t>(platform.position)] = platform.persistentId;
    for (size_t stage = 0; stage < stages.size(); ++stage) {
        Require(stages[stage].Valid() == standing[stage].Valid(), "A layout cannot fill or empty a stage");
        if (!stages[stage].Valid())
            continue;
        Carrier::Owned(model, stages[stage]);
        Require(std::count(stages.begin(), stages.end(), stages[stage]) == 1, "A platform stands on two stages");
    }
    if (!model.carrier->inventory)
        model.carrier->inventory.emplace();
    for (server_data::PlatformItem& platform : *model.carrier->inventory) {
        const auto stage = std::ranges::find(stages, platform.persistentId);
        platform.position = static_cast<int16_t>(stage == stages.end() ? -1 : stage - stages.begin());
    }
    Carrier::PushCarrier(turn);
}

void FindCarrier(Turn& turn, const FindCarrierRequest& request, FindCarrierResponse& answer) {
    answer.Response = Matchmaking::Find(turn, request.config, request.point, request.complexity);
}

void GetCarrierByFightId(Turn& turn, const GetCarrierByFightIdRequest& request, GetCarrierByFightIdResponse& answer) {
    answer.Response = Raids::RaiderOf(turn, request.fightId);
}

void CollectWreckages(Turn& turn, const CollectWreckagesRequest&, CollectWreckagesResponse&) {
    Raids::Collect(turn);
}

const Handlers handlers(CarrierUpdate, FindCarrier, GetCarrierByFightId, CollectWreckages);

} // namespace
} // namespace corvane
