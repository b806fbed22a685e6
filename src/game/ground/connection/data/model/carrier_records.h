#pragma once

#include "game/ground/connection/data/carrier_descriptor.h"
#include "game/ground/connection/platform_id.h"
#include "game/ground/connection/player_id.h"

namespace corvane::server_data {

// A platform that the player owns.
struct PlatformItem {
    PlatformId persistentId;
    ResourceId geometryId;
    ResourceId statId;
    int16_t level = 0;
    int16_t energyLevel = 0;
    int16_t position = 0; // Its stage; negative while it is in stock.
    WireArray<ResourceId> turrets;

    static void Describe(Fields<PlatformItem>& f);
    void ReadJson(JsonView json);
};

// The platforms that the player owns, and the turrets in stock.
struct CarrierStuff {
    WireArray<PlatformItem> inventory;
    WireArray<ResourceId> turrets;

    static void Describe(Fields<CarrierStuff>& f);
};

// The carrier that a raid attacks.
struct StartMissionCarrierData {
    std::optional<corvane::CarrierDescriptor> CarrierDescriptor;
    PlayerId CarrierOwner;

    static void Describe(Fields<StartMissionCarrierData>& f);
};

// What an invitation to a raid shows: the loot, and whose it is.
struct CarrierMissionInfo {
    int32_t Gold = 0;
    int32_t TechPoints = 0;
    int32_t CarrierOwnerRating = 0;
    WireText CarrierOwnerName;
    int32_t CarrierOwnerAvatar = 0;
    int32_t Country = 0;

    static void Describe(Fields<CarrierMissionInfo>& f);
};

// The raid behind a co-op.
struct CarrierMissionDescription {
    std::optional<server_data::StartMissionCarrierData> StartMissionCarrierData;
    std::optional<server_data::CarrierMissionInfo> CarrierMissionInfo;

    static void Describe(Fields<CarrierMissionDescription>& f);
};

} // namespace corvane::server_data
