/*
 * Turns an opened offer window into one log entry, built from the offer's config and the first
 * item's product and price currency.
 */
#include "game/model/economy/offers/offer_logging.h"

#include "game/ground/app/logging/logging_system.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/economy/shop/shop_item_config.h"

namespace corvane {

void LogOfferWindowOpened(const IOfferStoreData& offer) {
    const std::optional<std::vector<Ptr<OfferStoreItem>>>& items = offer.Items();
    if (!items || items->empty())
        return;
    const Ptr<OfferStoreItem>& first = items->front();
    const Ptr<OfferStoreConfig>& config = offer.Config();
    // A slot is null when its product is unknown to the configs, so an offer with such a first
    // slot is not logged even if later slots are filled.
    if (!first || !first->ShopItemConfig || !config)
        return;
    // A product without a currency is still logged, with nullopt in its place.
    const Ptr<ConfigBase> currency = first->ShopItemConfig->PriceCurrency();
    LoggingSystem::Offer(config->ShortName(),
                         {.ShortName = first->ShopItemConfig->ShortName(),
                          .ConfigId = first->ShopItemConfig->ConfigId(),
                          .Currency = currency ? std::optional(currency->ShortName()) : std::nullopt},
                         OfferAction::OpenWindow, config->ConfigId());
}

} // namespace corvane
