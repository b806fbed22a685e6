/*
 * Describes the parts of a carrier for serialization and answers lookups in them. Both lookups
 * treat a missing array as empty, so they need no check beforehand.
 */
#include "game/ground/connection/data/carrier_descriptor.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

void PlatformDescriptor::Describe(Fields<PlatformDescriptor>& f) {
    f("Geometry", &PlatformDescriptor::Geometry);
    f("Stats", &PlatformDescriptor::Stats);
    f("Turrets", &PlatformDescriptor::Turrets);
    f("Index", &PlatformDescriptor::Index);
    f("Level", &PlatformDescriptor::Level);
    f("EnergyLevel", &PlatformDescriptor::EnergyLevel);
}

void TechnologyDescriptor::Describe(Fields<TechnologyDescriptor>& f) {
    f("Config", &TechnologyDescriptor::Config);
    f("Value", &TechnologyDescriptor::Value);
}

void CarrierDescriptor::Describe(Fields<CarrierDescriptor>& f) {
    f("Platforms", &CarrierDescriptor::Platforms);
    f("Technologies", &CarrierDescriptor::Technologies);
    f("CoreLevel", &CarrierDescriptor::CoreLevel);
}

// The sign is checked before the cast, as a negative index would turn into a huge one. With three
// turrets, both -1 and 3 give the invalid id.
ResourceId PlatformDescriptor::GetTurret(int32_t index) const {
    const auto& turrets = OrEmpty(Turrets);
    return index >= 0 && index < std::ssize(turrets) ? turrets[static_cast<size_t>(index)] : ResourceId::Invalid;
}

// Searches by the stage in Index, not by position: with platforms on stages 0 and 2, asking for 2
// finds the second element and asking for 1 gives null. The pointer leads into Platforms, so it
// must not outlive that array or a change to it.
const PlatformDescriptor* CarrierDescriptor::GetPlatformDescriptor(int32_t index) const {
    const auto& platforms = OrEmpty(Platforms);
    const auto found = std::ranges::find(platforms, index, &PlatformDescriptor::Index);
    return found == platforms.end() ? nullptr : &*found;
}

namespace {

const WireTypes types = {
    WireScope::Data,
    Wire<PlatformDescriptor>(1608003878),
    Wire<TechnologyDescriptor>(2143393124),
    Wire<CarrierDescriptor>(3512771498),
};

} // namespace
} // namespace corvane
