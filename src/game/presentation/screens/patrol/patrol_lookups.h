#pragma once

#include "base/log.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/patrol/patrol_mode_data.h"

// What the patrol's screen factories look up before they open.
namespace corvane {

// The patrol mode that a factory's parameters name; null, with an error logged, when there are no parameters or the
// player has no patrol mode of that config.
template <class Parameters>
Ref<PatrolModeData> PatrolModeOf(const IModeManager& modes, const Ptr<Parameters>& parameters) {
    Ref<PatrolModeData> mode = parameters ? modes.ModeAs<PatrolModeData>(parameters->ModeConfig) : nullptr;
    if (!mode)
        Log::Error("Empty patrol mode data in patrol");
    return mode;
}

// The offer of that config among those that the offer manager holds, or null.
inline Ptr<IOfferStoreData> OfferOf(const IOfferManager& offers, ConfigId<OfferStoreConfig> config) {
    for (const Ptr<IOfferStoreData>& offer : offers.Offers())
        if (offer && offer->Config() && offer->Config()->ConfigId() == config.Id)
            return offer;
    return nullptr;
}

} // namespace corvane
