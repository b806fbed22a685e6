#pragma once

#include "game/model/economy/items/evolution_price.h"
#include "game/model/economy/items/item_config.h"

namespace corvane {

class CurrencyConfig;
class ItemData;

// What evolving a ship or a drone takes, by its kind; other items have no evolution. The rank passed is the one to
// evolve into.
namespace EvolveUtils {

Ptr<EvolutionCardConfig> GetEvolutionCardConfig(const ItemConfig& config);
Ptr<ItemData> GetEvolutionItem(const ItemConfig& config);
int32_t GetEvolutionItemCount(const ItemConfig& config);
// The first universal card of the kind that covers the rank.
Ptr<EvolutionCardConfig> GetAltEvolutionItemConfig(const ItemConfig& config, Rank rank);
int32_t GetAltEvolutionItemCount(const ItemConfig& config, Rank rank);
Ptr<CurrencyConfig> GetEvolutionCurrency(const ItemConfig& config);
std::optional<EvolutionPrice> GetEvolutionPrice(const ItemConfig& config, Rank rank);
// The item's own cards and the universal ones together reach the card price.
bool IsEvolveItemsEnough(const ItemConfig& config, Rank rank);
// The price asks no currency, or the player holds enough of it.
bool IsEvolveCurrencyEnough(const ItemConfig& config, Rank rank);
// The rank has a rank info whose evolve condition holds, and both of the above.
bool IsCanEvolute(const ItemConfig& config, Rank rank);
// The item's craft product has a price above 0 that the player holds enough of.
bool IsCraftItemsEnough(ConfigId<ItemConfig> configId);

} // namespace EvolveUtils
} // namespace corvane
