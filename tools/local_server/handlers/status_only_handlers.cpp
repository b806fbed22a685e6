// Actions whose answer is the status alone: what they change reaches the client only as events, "ChestChanged" for
// the chest queues and "RemoteResurrect" for a co-op mate's revival. The server keeps no chest queues and flies no
// co-op missions yet, so there is nothing to change and nothing to push; the answer must still be "ok", or the client
// would ask for a restart.

#include "game/server/requests/economy_requests.h"
#include "game/server/requests/mission_requests.h"
#include "local_server/game/handlers.h"

namespace corvane {
namespace {

void UpdateChestQueues(Turn&, const UpdateChestQueuesRequest&, RequestResponse&) {}

void RemoteResurrect(Turn&, const RemoteResurrectRequest&, RequestResponse&) {}

const Handlers handlers(UpdateChestQueues, RemoteResurrect);

} // namespace
} // namespace corvane
