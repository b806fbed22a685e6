#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_link.h"

namespace corvane {

class OfferStoreConfig;

// One page of the battle pass offers: the page's template and the offer store that it sells, with what its lines say.
struct OfferParams {
    SceneObjectLinkSafe Prefab;
    ConfigLinkSafe<OfferStoreConfig> OfferConfig;
    bool Plus = false; // It sells the plus variant of the pass.
    int32_t MinLevel = 0;
    int32_t TotalDailyBonus = 0;

    static void Describe(Fields<OfferParams>& f);
};

} // namespace corvane
