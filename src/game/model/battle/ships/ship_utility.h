#pragma once

#include "base/object.h"
#include "game/ground/connection/data/rank.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/mechanics/stats/param_values.h"
#include "game/model/mechanics/stats/stat_param.h"

namespace corvane {

class CurrencyConfig;
class EvolutionCardConfig;
class IRewardObject;
class ItemConfig;
class ItemData;
class ItemRankInfo;
class OfferStoreConfig;
class OfferStoreItem;
class ShipConfig;
class ShipData;
class ShopItemConfig;
class UnislotData;
struct InspectionShipPresenterParameters;

// What the screens show and check of the player's ships: their evolution cards and the cost of their levels.
namespace ShipUtility {

// The ship's own card: the first of the ship cards that evolves it.
Ptr<EvolutionCardConfig> GetEvolutionCardFromShip(const ItemConfig& ship);
// The player's item of the ship's card; none when there is no card or none is owned.
Ptr<ItemData> GetEvolutionItem(const ItemConfig& ship);
// False for no ship, a rank without a rank info and a ship at its rank's highest level; else whether the player can
// pay for the next level.
bool IsUpgradeCurrencyEnough(const ShipData* ship);

// New while the player's item of it is marked new, or while an owned ship is not yet among the unlocked ones.
bool IsNewShip(const ShipData* shipData);
void NoteNewShip(const ShipData* shipData);
// The player's ship that wears the skin; none for anything that is not a ship skin.
Ptr<ShipData> GetShipFromSkin(const Ptr<Object>& skin);

// Only the player's current ship is equipped; any other object is not.
bool IsEquipped(const Ptr<Object>& shipData);
// The player's ship that a ship card, or an item of one, evolves; none without a card.
Ptr<ShipData> GetShipFromEvolutionCard(const Ptr<Object>& evolutionCard);

// The ship as a slot shows it: owned or for sale, evolvable or craftable, new and favourite.
Ptr<UnislotData> GetSlotData(const ShipData& shipData);

// The stats of a throw-away ship of the config at that rank and level.
SecureParamValues CalcValues(const Ptr<ShipConfig>& config, Rank rank, int32_t level);
SecureParamValues CalcValuesByLevel(const ShipData& shipData, int32_t level);
// The numbers that the player reads of a ship of the group at that rank and level.
SecureParamValues CalcValuesByRank(StatGroup statGroup, const ItemRankInfo& itemRankInfo, int32_t level);

// The ship inspection screen through its presenter config, on the given ship when there is one.
void OpenInspection(bool pushCurrentToStack = false);
void OpenInspection(ConfigId<ShipConfig> ship, bool pushCurrentToStack = false);
void OpenInspection(const ShipConfig& ship, bool pushCurrentToStack = false);
// The inspection's presenter config, and its default parameters.
PresenterConfigLink GetInspectionPresenter(Ptr<InspectionShipPresenterParameters>& parameters);

// Not owned, and sold either for buy-now or in an offer whose item's condition holds.
bool IsCanBuy(const ShipConfig& ship);
bool IsCanBuy(const ShipData& ship);
// The item of the first available ship offer that sells exactly this ship, with that offer's config.
Ptr<ShopItemConfig> GetFromOffers(const ShipConfig& shipConfig, Ptr<OfferStoreConfig>& store);
// The whole percent that the offer takes off the buy-now price; 0 unless both are on sale in the same currency.
int32_t GetOfferDiscount(const ShipConfig& config);
int32_t GetOfferDiscount(const ShopItemConfig* offer, const ShopItemConfig* buyNow);
// The offer's item when it may be used and is priced in the currency, else the buy-now item in that currency.
Ptr<ShopItemConfig> GetShipPrice(const ShipConfig& config, const Ptr<CurrencyConfig>& currency, bool allowOfferDiscount,
                                 Ptr<OfferStoreConfig>& store);
Ptr<ShopItemConfig> GetShipPrice(const Ptr<ShopItemConfig>& offer, const Ptr<OfferStoreConfig>& offerStore,
                                 const Ptr<ShopItemConfig>& buyNow, const Ptr<CurrencyConfig>& currency,
                                 bool allowOfferDiscount, Ptr<OfferStoreConfig>& store);
bool HasSale(const ShipConfig* shipConfig);
Ptr<OfferStoreItem> GetOfferStoreItem(const ShipConfig* shipConfig);
// The ship that an item or evolution reward gives, when it is exactly a ship.
Ptr<ShipConfig> GetShipConfigFromReward(const Ptr<IRewardObject>& reward);

// The ships that could be sent in after a death: the owned ones but the battle's start ship, those that the battle's
// resurrect system offers first, then by base power, highest first.
std::vector<Ptr<ShipData>> GetShipsForLifeRelay();
// Whether x goes before y in that list.
bool SortLifeRelayShipsFunc(const Ptr<ShipData>& x, const Ptr<ShipData>& y);

} // namespace ShipUtility
} // namespace corvane
