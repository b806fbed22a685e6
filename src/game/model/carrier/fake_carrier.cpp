/*
 * Ties field names to the members of the two records and registers both types during static
 * initialization. The names are separate strings, so renaming a member leaves its field name as it
 * was.
 */
#include "game/model/carrier/fake_carrier.h"

#include "base/fields/fields.h"

namespace corvane {

void FakeCarrier::Describe(Fields<FakeCarrier>& f) {
    f("CarrierProvider", &FakeCarrier::CarrierProvider);
    f("MinCredits", &FakeCarrier::MinCredits);
    f("MinTechPoints", &FakeCarrier::MinTechPoints);
    f("MaxCredits", &FakeCarrier::MaxCredits);
    f("MaxTechPoints", &FakeCarrier::MaxTechPoints);
}

void FakeCarrierDescriptor::Describe(Fields<FakeCarrierDescriptor>& f) {
    f("Technologies", &FakeCarrierDescriptor::Technologies);
    f("Platforms", &FakeCarrierDescriptor::Platforms);
}

namespace {
const Registered<FakeCarrier, FakeCarrierDescriptor> registered;
}

} // namespace corvane
