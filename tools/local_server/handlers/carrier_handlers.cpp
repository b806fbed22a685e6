// The carrier raids. The server keeps no carriers to match and no raid logs yet, so it finds nothing, and there is
// no wreckage to collect.

#include "game/server/requests/carrier_requests.h"
#include "local_server/game/handlers.h"

namespace corvane {
namespace {

void FindCarrier(Turn&, const FindCarrierRequest&, FindCarrierResponse&) {}

void GetCarrierByFightId(Turn&, const GetCarrierByFightIdRequest&, GetCarrierByFightIdResponse&) {}

void CollectWreckages(Turn&, const CollectWreckagesRequest&, CollectWreckagesResponse&) {}

const Handlers handlers(FindCarrier, GetCarrierByFightId, CollectWreckages);

} // namespace
} // namespace corvane
