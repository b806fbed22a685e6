// Actions whose answer is the status alone: what they change reaches the client only as events, "RemoteResurrect" for
// a co-op mate's revival. The server flies no co-op missions yet, so there is nothing to change and nothing to push;
// the answer must still be "ok", or the client would ask for a restart.

#include "game/server/requests/mission_requests.h"
#include "local_server/game/handlers.h"

namespace corvane {
namespace {

void RemoteResurrect(Turn&, const RemoteResurrectRequest&, RequestResponse&) {}

const Handlers handlers(RemoteResurrect);

} // namespace
} // namespace corvane
