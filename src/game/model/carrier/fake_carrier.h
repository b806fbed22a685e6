#pragma once

#include "game/model/carrier/carrier_provider.h"
#include "game/model/carrier/platforms/platform_config.h"

#include <optional>
#include <vector>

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

// A fixed enemy carrier: its platforms by config and its technology levels. Only carried with the configs.
struct FakeCarrierDescriptor {
    std::optional<std::vector<Ptr<CarrierProvider::TechnologyLevel>>> Technologies;
    std::optional<std::vector<std::optional<Platform>>> Platforms;

    static void Describe(Fields<FakeCarrierDescriptor>& f);
};

} // namespace corvane
