/*
 * Binds the serialized names of a generated carrier's platforms and technology levels to their
 * members, and registers both types through a constant built during static initialization.
 */
#include "game/model/carrier/carrier_provider.h"

#include "base/fields/fields.h"

namespace corvane {

void CarrierProvider::TechnologyLevel::Describe(Fields<TechnologyLevel>& f) {
    f("Technology", &TechnologyLevel::Technology);
    f("level", &TechnologyLevel::level);
}

void CarrierProvider::Describe(Fields<CarrierProvider>& f) {
    f("Platforms", &CarrierProvider::Platforms);
    f("Technologies", &CarrierProvider::Technologies);
}

namespace {
const Registered<CarrierProvider::TechnologyLevel, CarrierProvider> registered;
}

} // namespace corvane
