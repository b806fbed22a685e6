#pragma once

#include "game/ground/connection/data/carrier_descriptor.h"
#include "game/ground/connection/requests/carrier_requests.h"
#include "game/model/carrier/platforms/platform_data.h"

#include <optional>
#include <vector>

namespace corvane {

// The player's working copy of the stage layout. Screens show it rather than the server's stages, so an edit shows at
// once; every edit goes to the server as a whole layout.
class ICarrierDraft {
public:
    virtual ~ICarrierDraft() = default;

    // The player's own carrier as battles and the tournament describe carriers; null when there are no stages.
    virtual std::optional<CarrierDescriptor> BuildDescriptor() const = 0;
    // Puts a platform from the stock on a stage; what stood there goes back to the stock.
    virtual bool InsertPlatform(int32_t platformIndex, PlatformId platformId) = 0;
    virtual Ptr<IPlatformData> GetPlatform(int32_t platformIndex) const = 0;
    // For a practice raid on the player's own carrier: one entry a stage, empty where no whole platform stands.
    virtual std::optional<std::vector<std::optional<CarrierStageData>>> BuildStages() const = 0;
    // A layout of that one platform alone, to test it.
    virtual std::optional<std::vector<std::optional<CarrierStageData>>>
    BuildFakeStages(int32_t platformIndex, PlatformId platformId) const = 0;
    // The stage that the platform stands on; -1 for one in the stock.
    virtual int32_t GetIndex(PlatformId platformId) const = 0;
    // Whether a platform marked new has more hit points than one on a stage.
    virtual bool NeedsUpgrade() const = 0;
    virtual bool NeedsUpgrade(int32_t stage) const = 0;
    // Swaps the platforms of two stages, both of which must hold one.
    virtual bool SwitchPlatform(int32_t firstIndex, int32_t secondIndex) = 0;
};

} // namespace corvane
