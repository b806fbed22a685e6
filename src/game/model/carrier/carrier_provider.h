#pragma once

#include "base/fields/describe.h"
#include "base/object.h"
#include "game/ground/content/configs/config_links.h"

#include <vector>

namespace corvane {

// How the server builds a generated carrier: its platforms and the levels of its technologies. The client only
// carries it with the configs that hold one.
class CarrierProvider final : public Object {
public:
    class TechnologyLevel final : public Object {
    public:
        TechnologyConfigLink Technology;
        int32_t level = 0;

        static void Describe(Fields<TechnologyLevel>& f);
    };

    std::vector<PlatformProviderLinkSafe> Platforms;
    std::vector<Ptr<TechnologyLevel>> Technologies;

    static void Describe(Fields<CarrierProvider>& f);
};

} // namespace corvane
