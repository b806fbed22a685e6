#pragma once

#include "game/ground/connection/protocol/record.h"
#include "game/ground/connection/resource_id.h"

namespace corvane {

// One platform of a described carrier.
struct PlatformDescriptor {
    ResourceId Geometry;
    ResourceId Stats;
    WireArray<ResourceId> Turrets; // One for each slot; the invalid id for an empty one.
    int16_t Index = 0;             // The stage that it stands on, from 0.
    int16_t Level = 0;
    int16_t EnergyLevel = 0;

    static void Describe(Fields<PlatformDescriptor>& f);

    // The invalid id if there is no such slot.
    ResourceId GetTurret(int32_t index) const;
};

// One technology of a carrier's owner.
struct TechnologyDescriptor {
    ResourceId Config;
    int32_t Value = 0;

    static void Describe(Fields<TechnologyDescriptor>& f);
};

// All that a battle needs in order to build a carrier, be it the player's own or another's.
struct CarrierDescriptor {
    WireArray<PlatformDescriptor> Platforms;
    WireArray<TechnologyDescriptor> Technologies;
    int32_t CoreLevel = 0;

    static void Describe(Fields<CarrierDescriptor>& f);

    // The first platform on that stage, or null.
    const PlatformDescriptor* GetPlatformDescriptor(int32_t index) const;
};

} // namespace corvane
