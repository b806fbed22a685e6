#pragma once

#include "local_server/core/turn.h"

namespace corvane {

class PlatformConfig;
class PlatformStatsConfig;

// The player's carrier on the server: the platforms in stock and on the stages, and the turrets on them.
namespace Carrier {

// Refuses an id that the player does not own.
server_data::PlatformItem& Owned(ServerData& model, PlatformId id);
// Greater than every id that the player holds.
PlatformId NextId(const ServerData& model);
// Both configs of an owned platform; refuses one whose configs are gone.
Ptr<PlatformConfig> GeometryOf(const server_data::PlatformItem& platform);
Ptr<PlatformStatsConfig> StatsOf(const server_data::PlatformItem& platform);

// Adds a platform to the stock, or to a stage when `stage` is 0 or more, where it takes the place of the one that
// stood there. Pushes "PlatformCreate", and for a stage also "CarrierUpdate".
server_data::PlatformItem& Add(Turn& turn, ResourceId geometry, ResourceId stats, int32_t level, int32_t stage);

// "CarrierUpdate" with every owned platform.
void PushCarrier(Turn& turn);
// "PlatformUpdate" with these platforms' energy levels and turrets.
void PushUpdate(Turn& turn, const std::vector<PlatformId>& platforms);

} // namespace Carrier
} // namespace corvane
