#pragma once

#include "game/carrier/carrier_provider.h"

#include <optional>

namespace corvane {

// A generated opponent's carrier and the loot bounds of a raid on it. Only carried with the configs.
struct FakeCarrier {
    std::optional<corvane::CarrierProvider> CarrierProvider;
    int32_t MinCredits = 0;
    int32_t MinTechPoints = 0;
    int32_t MaxCredits = 0;
    int32_t MaxTechPoints = 0;

    static void Describe(Fields<FakeCarrier>& f);
};

} // namespace corvane
