/*
 * Reads and changes the platforms in a player's inventory and pushes the events that tell of it.
 * Add goes through the whole sequence: it checks the configs, frees the stage, stores the
 * platform, announces it and counts it for the quests. PushCarrier sends the entire inventory,
 * PushUpdate a few fields of chosen platforms. The platform references returned here point into
 * the inventory vector, so they hold only until it grows or shrinks.
 */
#include "local_server/carrier/carrier.h"

#include "game/ground/connection/events/carrier_events.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/platforms/platform_config.h"
#include "local_server/quests/quests.h"

#include <algorithm>

namespace corvane::Carrier {
namespace {

// Creates a missing inventory, so even a lookup through Owned may change the model.
std::vector<server_data::PlatformItem>& Inventory(ServerData& model) {
    Require(model.carrier.has_value(), "The player has no carrier");
    if (!model.carrier->inventory)
        model.carrier->inventory.emplace();
    return *model.carrier->inventory;
}

// Without a config the count is 0, and Add then puts no platform on a stage.
int32_t StageCount() {
    const Ptr<CarrierMechanicsConfig> config = CarrierMechanicsConfig::Instance();
    return config ? config->MaxStageCount : 0;
}

} // namespace

server_data::PlatformItem& Owned(ServerData& model, PlatformId id) {
    for (server_data::PlatformItem& platform : Inventory(model))
        if (platform.persistentId == id)
            return platform;
    throw Refusal("The player owns no such platform");
}

// Ids 3 and 7 give 8, as gaps are not filled. No carrier or an empty inventory gives 1.
PlatformId NextId(const ServerData& model) {
    int32_t highest = 0;
    if (model.carrier)
        for (const server_data::PlatformItem& platform : OrEmpty(model.carrier->inventory))
            highest = std::max(highest, platform.persistentId.Id);
    return PlatformId(highest + 1);
}

Ptr<PlatformConfig> GeometryOf(const server_data::PlatformItem& platform) {
    Ptr<PlatformConfig> geometry = ConfigId<PlatformConfig>(platform.geometryId).Load();
    Require(geometry != nullptr, "The platform's geometry is gone");
    return geometry;
}

Ptr<PlatformStatsConfig> StatsOf(const server_data::PlatformItem& platform) {
    Ptr<PlatformStatsConfig> stats = ConfigId<PlatformStatsConfig>(platform.statId).Load();
    Require(stats != nullptr, "The platform's stats are gone");
    return stats;
}

server_data::PlatformItem& Add(Turn& turn, ResourceId geometry, ResourceId stats, int32_t level, int32_t stage) {
    ServerData& model = turn.Me().Model();
    // Comes before any change, so an unknown id leaves the inventory as it was.
    Require(ConfigId<PlatformConfig>(geometry).Load() && ConfigId<PlatformStatsConfig>(stats).Load(),
            "There is no such platform");
    // With 3 stages, 0 to 2 are valid; any other value stores the platform at position -1. A
    // platform already on the wanted stage moves to -1, so that two never share one.
    const bool onStage = stage >= 0 && stage < StageCount();
    std::vector<server_data::PlatformItem>& inventory = Inventory(model);
    if (onStage)
        for (server_data::PlatformItem& platform : inventory)
            if (platform.position == stage)
                platform.position = -1;
    // NextId runs before the new item joins the vector. `level` must fit into 16 bits.
    server_data::PlatformItem& added = inventory.emplace_back(server_data::PlatformItem{
        .persistentId = NextId(model),
        .geometryId = geometry,
        .statId = stats,
        .level = static_cast<int16_t>(level),
        .energyLevel = 0,
        .position = static_cast<int16_t>(onStage ? stage : -1),
        .turrets = std::vector<ResourceId>(),
    });
    PlatformCreateEventResponse created;
    created.Data = PlatformCreateEventResponse::PlatformCreateData{
        .EnergyLevel = added.energyLevel,
        .GeometryId = added.geometryId,
        .Level = added.level,
        .PersistentId = added.persistentId,
        .StatsId = added.statId,
        .Turrets = added.turrets,
    };
    const PlatformId id = added.persistentId;
    turn.Me().Push(created);
    // The creation data has no position, and another platform may have lost its stage, so the
    // whole carrier follows.
    if (onStage)
        PushCarrier(turn);
    Quests::CountPlatform(turn, ConfigId<PlatformConfig>(geometry).Load()->Rank);
    // Looked up again by id, since `added` is good only if nothing called in between has resized
    // the vector.
    return Owned(model, id);
}

void PushCarrier(Turn& turn) {
    CarrierUpdateEventResponse event;
    event.Platforms = Inventory(turn.Me().Model());
    turn.Me().Push(event);
}

// Fills in energy level and turrets only; a changed position needs PushCarrier. An id the player
// does not own throws before the push, so no part of the update is sent.
void PushUpdate(Turn& turn, const std::vector<PlatformId>& platforms) {
    ServerData& model = turn.Me().Model();
    PlatformUpdateEventResponse event;
    event.Platforms.emplace();
    for (const PlatformId id : platforms) {
        const server_data::PlatformItem& platform = Owned(model, id);
        event.Platforms->push_back(
            {.EnergyLevel = platform.energyLevel, .PersistentId = platform.persistentId, .Turrets = platform.turrets});
    }
    turn.Me().Push(event);
}

} // namespace corvane::Carrier
