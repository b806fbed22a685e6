/*
 * Replaces the carrier's core levels with a fixed five-step table, on the calling thread and again
 * inside the local server's `Change`.
 */
#include "support/client/story_core.h"

#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "local_server/core/turn.h"
#include "support/client/client_driver.h"

namespace corvane {
namespace {

// Each thread keeps its own copy of the config.
void Gate() {
    // The whole list is assigned, so a second call leaves five levels, not ten. Progress of 7 with
    // 7 stars meets both minimums of level 3 and neither of level 4's 10 and 8.
    CarrierMechanicsConfig::Instance()->CoreLevels = std::vector<std::optional<CoreLevel>>{
        CoreLevel{.Level = 1, .MinProgress = 0, .MinStarCount = 0},
        CoreLevel{.Level = 2, .MinProgress = 3, .MinStarCount = 3},
        CoreLevel{.Level = 3, .MinProgress = 6, .MinStarCount = 6},
        CoreLevel{.Level = 4, .MinProgress = 10, .MinStarCount = 8},
        CoreLevel{.Level = 5, .MinProgress = 15, .MinStarCount = 20},
    };
}

} // namespace

void GateTheStoryByTheCore(ClientDriver& client) {
    Gate();
    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    client.Server().Change(uid, [](Turn&) { Gate(); });
}

} // namespace corvane
