/*
 * Answers what screens ask about the player's ships: whether one can be levelled, evolved or
 * bought, at what price, and which may follow after a death. The functions keep no state and read
 * the managers behind AppController and the ship manager's config on each call. For sales,
 * GetFromOffers finds an offer's shop item and BuyNowOf the buy-now one; the callers then test the
 * item's condition with Holds and, where a price matters, its currency with PricedIn. The life
 * relay list is filtered first and then ordered by SortLifeRelayShipsFunc.
 */
#include "game/model/battle/ships/ship_utility.h"

#include "base/error.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/account/chunk_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/inspection_parameters.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/model/economy/items/upgrade/evolve_utils.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/stats/magic.h"

#include <algorithm>

namespace corvane {
namespace {

// An item without a condition is always on sale.
bool Holds(const ShopItemConfig& item) {
    return !item.Condition || item.Condition->Check();
}

// An item without a price matches no currency, not even id 0, so after a true result the caller
// may read Price without checking it.
bool PricedIn(const ShopItemConfig& item, uint32_t currency) {
    return item.Price && item.Price->CurrencyConfig.Id().Id == currency;
}

uint32_t CurrencyOf(const ShopItemConfig& item) {
    return item.Price ? item.Price->CurrencyConfig.Id().Id : 0;
}

// Compares the dynamic type itself, so a config of a class derived from ShipConfig is refused,
// which a plain cast would let through.
bool IsExactlyShip(const Ptr<ItemConfig>& config) {
    if (!config)
        return false;
    const ItemConfig& item = *config;
    return typeid(item) == typeid(ShipConfig);
}

Ptr<ShopItemConfig> BuyNowOf(const ShipConfig& ship) {
    return ShipManagerConfig::Instance()->GetBuyNow(ship).Load();
}

} // namespace

// Loads the cards in turn until one evolves into this config id; a link that does not load is
// passed over.
Ptr<EvolutionCardConfig> ShipUtility::GetEvolutionCardFromShip(const ItemConfig& ship) {
    for (const EvolutionCardConfigLink& link : ShipManagerConfig::Instance()->EvolutionCards) {
        const Ptr<EvolutionCardConfig> card = link.Load();
        if (card && card->EvolutedItem.ConfigId() == ship.ConfigId())
            return card;
    }
    return nullptr;
}

Ptr<ItemData> ShipUtility::GetEvolutionItem(const ItemConfig& ship) {
    const Ptr<EvolutionCardConfig> card = GetEvolutionCardFromShip(ship);
    return card ? AppController::Item()->Item(*card) : nullptr;
}

bool ShipUtility::IsUpgradeCurrencyEnough(const ShipData* ship) {
    if (!ship || !ship->Config)
        return false;
    const Ptr<ItemRankInfo> info = ship->Config->GetRankInfo(ship->Rank());
    // The cap is tested before the price because a ship at its highest level has no next one to
    // pay for. With a MaxLevel of 10, level 9 asks for the price of level 10, and level 10 gives
    // false.
    if (!info || ship->Level() >= info->MaxLevel)
        return false;
    return AppController::Shop()->CheckPrice(Magic::GetShipUpgradeCreditPrice(ship->Rank(), ship->Level() + 1));
}

bool ShipUtility::IsEquipped(const Ptr<Object>& shipData) {
    const Ref<IShipManager> ships = AppController::Ship();
    const Ptr<ShipData> ship = shipData.As<ShipData>();
    // The test of ship matters: without it, an object that is no ship would equal an absent player
    // ship, null to null.
    return ship && ships && ship == ships->PlayerShip();
}

Ptr<ShipData> ShipUtility::GetShipFromEvolutionCard(const Ptr<Object>& evolutionCard) {
    const Ptr<EvolutionCardConfig> card = MateUtility::GetEvolutionCardConfig(evolutionCard);
    if (!card || !card->EvolutedItem)
        return nullptr;
    return AppController::Ship()->ShipData(ConfigId<ShipConfig>(card->EvolutedItem.ConfigId()));
}

// The result is never null: a ship without a config gets a slot with its default values.
Ptr<UnislotData> ShipUtility::GetSlotData(const ShipData& shipData) {
    const auto slot = Make<UnislotData>();
    const Ptr<ShipConfig>& config = shipData.Config;
    if (!config)
        return slot;
    const bool owned = AppController::Ship()->OwnedShip(ConfigId<ShipConfig>(config->ConfigId()), false);
    slot->Rank = shipData.Rank();
    slot->Title = config->Title;
    slot->IsGainedItem = owned;
    slot->SetIcon(config->GetIcon());
    // A ship that is not owned shows level 0, whatever level its data holds.
    slot->SetLevel(owned ? shipData.Level() : 0);
    if (owned) {
        slot->IsShopItem = false;
        // Without a next rank the slot is not marked as evolvable, and the player's items are not
        // looked at.
        const Ptr<ItemRankInfo> next = config->GetNextRankInfo(shipData.Rank());
        slot->IsEvoluteItem = next && EvolveUtils::IsEvolveItemsEnough(*config, next->Rank);
    } else {
        slot->IsShopItem = IsCanBuy(*config);
        // For a ship not owned, the same flag tells that the items to craft it are enough.
        slot->IsEvoluteItem = EvolveUtils::IsCraftItemsEnough(ConfigId<ItemConfig>(config->ConfigId()));
    }
    slot->IsNewItem = IsNewShip(&shipData);
    const Ref<ChunkManager> chunks = AppController::Chunks();
    slot->Favorite = chunks && chunks->IsFavorite(config->ConfigId());
    return slot;
}

bool ShipUtility::IsNewShip(const ShipData* shipData) {
    if (!shipData || !shipData->Config)
        return false;
    // The item's mark is enough by itself, even for a ship the player does not own; the unlocked
    // list matters only for owned ones.
    if (AppController::Item()->IsNew(ConfigId<ItemConfig>(shipData->Config->ConfigId())))
        return true;
    const Ref<IShipManager> ships = AppController::Ship();
    if (!ships->OwnedShip(ConfigId<ShipConfig>(shipData->Config->ConfigId()), false))
        return false;
    const auto& unlocked = ships->UnlockedShips();
    // An empty list also gives true, so an owned ship counts as new until NoteNewShip inserts its
    // config.
    return std::ranges::none_of(unlocked, [&](const Ptr<ShipConfig>& config) {
        return config && config->ConfigId() == shipData->Config->ConfigId();
    });
}

// Serves both tests of IsNewShip: the config goes into the unlocked ships, and the player's item,
// if there is one, is passed to the item manager.
void ShipUtility::NoteNewShip(const ShipData* shipData) {
    if (!shipData || !shipData->Config)
        return;
    AppController::Ship()->InsertUnlockedShip(shipData->Config);
    if (const Ptr<ItemData> item = AppController::Item()->Item(ConfigId<ItemConfig>(shipData->Config->ConfigId())))
        AppController::Item()->NoteNewItem(item);
}

// Takes either a skin's config or an item that holds one; an item is replaced by its config before
// the type is tested.
Ptr<ShipData> ShipUtility::GetShipFromSkin(const Ptr<Object>& skin) {
    Ptr<Object> config = skin;
    if (const Ptr<ItemData> item = skin.As<ItemData>())
        config = item->Config;
    const Ptr<ShipSkinConfig> skinConfig = config.As<ShipSkinConfig>();
    return skinConfig ? AppController::Ship()->ShipBySkin(ConfigId<ShipSkinConfig>(skinConfig)) : nullptr;
}

SecureParamValues ShipUtility::CalcValues(const Ptr<ShipConfig>& config, Rank rank, int32_t level) {
    if (!config)
        return SecureParamValues::Zero;
    ShipData ship(config, false);
    ship.SetLevel(level);
    ship.SetRank(rank);
    return ship.BaseValues();
}

SecureParamValues ShipUtility::CalcValuesByLevel(const ShipData& shipData, int32_t level) {
    return CalcValues(shipData.Config, shipData.Rank(), level);
}

// Needs no ship config and builds no ShipData: the rank info gives both the rank and the weight of
// the base values.
SecureParamValues ShipUtility::CalcValuesByRank(StatGroup statGroup, const ItemRankInfo& itemRankInfo, int32_t level) {
    return CommonUtility::WrapParamValues(
        Magic::CalcValues(statGroup, itemRankInfo.Rank, level, 0, itemRankInfo.BaseValuesWeight));
}

PresenterConfigLink ShipUtility::GetInspectionPresenter(Ptr<InspectionShipPresenterParameters>& parameters) {
    const PresenterConfigLink& link = ShipManagerConfig::Instance()->InspectionShip;
    parameters = PresenterConfigExtensions::GetParameters<InspectionShipPresenterParameters>(link.Load());
    return link;
}

void ShipUtility::OpenInspection(bool pushCurrentToStack) {
    OpenInspection(ConfigId<ShipConfig>(), pushCurrentToStack);
}

void ShipUtility::OpenInspection(ConfigId<ShipConfig> ship, bool pushCurrentToStack) {
    Ptr<InspectionShipPresenterParameters> parameters;
    const Ptr<AbstractPresenterConfig> presenter = GetInspectionPresenter(parameters).Load();
    // Either may be absent when the content is incomplete; the call then logs and opens nothing.
    if (!presenter || !parameters) {
        Log::Error("[ShipUtility] The content links no ship inspection screen");
        return;
    }
    // An invalid id, as the overload without a ship passes, leaves the selection that the
    // parameters came with.
    if (ship.Valid())
        parameters->SelectedShip = ship;
    presenter->Open(parameters, pushCurrentToStack);
}

void ShipUtility::OpenInspection(const ShipConfig& ship, bool pushCurrentToStack) {
    OpenInspection(ConfigId<ShipConfig>(ship.ConfigId()), pushCurrentToStack);
}

// Says only that the ship is on sale, not that the player can afford it. Buy-now is tried first,
// which spares the walk through the offers when it holds.
bool ShipUtility::IsCanBuy(const ShipConfig& ship) {
    if (AppController::Ship()->OwnedShip(ConfigId<ShipConfig>(ship.ConfigId()), false))
        return false;
    if (const Ptr<ShopItemConfig> buyNow = BuyNowOf(ship); buyNow && Holds(*buyNow))
        return true;
    Ptr<OfferStoreConfig> store;
    const Ptr<ShopItemConfig> offer = GetFromOffers(ship, store);
    return offer && Holds(*offer);
}

bool ShipUtility::IsCanBuy(const ShipData& ship) {
    return ship.Config && IsCanBuy(*ship.Config);
}

// Does not test the item's condition, so callers must apply Holds themselves. Only the offer's
// single Item is looked at, and only a RewardItem counts; GetOfferStoreItem searches more widely.
// The store is cleared first, so a miss leaves no earlier value in it.
Ptr<ShopItemConfig> ShipUtility::GetFromOffers(const ShipConfig& shipConfig, Ptr<OfferStoreConfig>& store) {
    store = nullptr;
    for (const Ptr<IOfferStoreData>& offer : AppController::Offer()->Offers()) {
        if (!offer || !offer->Available() || !offer->Config().As<ShipOfferStoreConfig>())
            continue;
        const Ptr<OfferStoreItem> item = offer->Item();
        if (!item || !item->ShopItemConfig)
            continue;
        const Ptr<RewardItem> reward = item->ShopItemConfig->Reward.Load().As<RewardItem>();
        const Ptr<ItemConfig> config = reward ? reward->Config.Load() : nullptr;
        if (IsExactlyShip(config) && config->ConfigId() == shipConfig.ConfigId()) {
            store = offer->Config();
            return item->ShopItemConfig;
        }
    }
    return nullptr;
}

int32_t ShipUtility::GetOfferDiscount(const ShipConfig& config) {
    Ptr<OfferStoreConfig> store;
    const Ptr<ShopItemConfig> offer = GetFromOffers(config, store);
    const Ptr<ShopItemConfig> buyNow = BuyNowOf(config);
    return GetOfferDiscount(offer.Get(), buyNow.Get());
}

int32_t ShipUtility::GetOfferDiscount(const ShopItemConfig* offer, const ShopItemConfig* buyNow) {
    // PricedIn also proves that buyNow has a price, which the next step reads unchecked.
    if (!offer || !buyNow || !offer->Price || !Holds(*offer) || !Holds(*buyNow) ||
        !PricedIn(*buyNow, CurrencyOf(*offer)))
        return 0;
    const int64_t full = buyNow->Price->Value;
    // A free buy-now item leaves nothing to take a percent of, and would divide by zero below.
    if (full == 0)
        return 0;
    // Multiplied before dividing, or the whole-number division would lose the fraction; 64 bits
    // keep the product from overflowing. A full price of 300 and an offer of 200 give 100 * 100 /
    // 300 = 33, the rest being cut off.
    return static_cast<int32_t>(100 * (full - static_cast<int64_t>(offer->Price->Value)) / full);
}

Ptr<ShopItemConfig> ShipUtility::GetShipPrice(const ShipConfig& config, const Ptr<CurrencyConfig>& currency,
                                              bool allowOfferDiscount, Ptr<OfferStoreConfig>& store) {
    Ptr<OfferStoreConfig> offerStore;
    // When discounts are not allowed the offers are not searched at all.
    const Ptr<ShopItemConfig> offer = allowOfferDiscount ? GetFromOffers(config, offerStore) : nullptr;
    return GetShipPrice(offer, offerStore, BuyNowOf(config), currency, allowOfferDiscount, store);
}

// The store is set only when the offer wins, so a null store beside a result marks the buy-now
// item. If the offer is priced in currency 7 and buy-now in 3, asking for 3 returns buy-now and a
// null store.
Ptr<ShopItemConfig> ShipUtility::GetShipPrice(const Ptr<ShopItemConfig>& offer, const Ptr<OfferStoreConfig>& offerStore,
                                              const Ptr<ShopItemConfig>& buyNow, const Ptr<CurrencyConfig>& currency,
                                              bool allowOfferDiscount, Ptr<OfferStoreConfig>& store) {
    store = nullptr;
    // No currency becomes id 0, which matches only a price whose own currency id is 0.
    const uint32_t wanted = currency ? currency->ConfigId() : 0;
    if (allowOfferDiscount && offer && Holds(*offer) && PricedIn(*offer, wanted)) {
        store = offerStore;
        return offer;
    }
    // The same currency as the offer asks for: a price in another one is no price in this currency.
    if (buyNow && Holds(*buyNow) && PricedIn(*buyNow, wanted))
        return buyNow;
    return nullptr;
}

// Walks all items of each available ship offer and also accepts evolution rewards, unlike
// GetFromOffers. Conditions are not tested, so HasSale may be true for a ship that IsCanBuy
// refuses.
Ptr<OfferStoreItem> ShipUtility::GetOfferStoreItem(const ShipConfig* shipConfig) {
    if (!shipConfig)
        return nullptr;
    for (const Ptr<IOfferStoreData>& offer : AppController::Offer()->Offers()) {
        if (!offer || !offer->Available() || !offer->Config().As<ShipOfferStoreConfig>() || !offer->Items())
            continue;
        for (const Ptr<OfferStoreItem>& item : *offer->Items()) {
            if (!item || !item->ShopItemConfig)
                continue;
            const Ptr<ShipConfig> ship = GetShipConfigFromReward(item->ShopItemConfig->Reward.Load());
            if (ship && ship->ConfigId() == shipConfig->ConfigId())
                return item;
        }
    }
    return nullptr;
}

bool ShipUtility::HasSale(const ShipConfig* shipConfig) {
    return static_cast<bool>(GetOfferStoreItem(shipConfig));
}

Ptr<ShipConfig> ShipUtility::GetShipConfigFromReward(const Ptr<IRewardObject>& reward) {
    Ptr<ItemConfig> config;
    if (const Ptr<RewardItem> item = reward.As<RewardItem>())
        config = item->Config.Load();
    else if (const Ptr<RewardEvolution> evolution = reward.As<RewardEvolution>())
        config = evolution->Item.Load();
    // Tested before the cast, so that null, other items and classes derived from ShipConfig all
    // end as null.
    if (!IsExactlyShip(config))
        return nullptr;
    return config.As<ShipConfig>();
}

namespace {

// Null when the gameplay manager or its context is absent; the sort then goes without the
// availability key.
Ref<IGameplayResurrectSystem> BattleResurrect() {
    const Ref<GameplayManager> controller = AppController::Gameplay();
    const Ref<GameplayContext> context = controller ? controller->Context() : nullptr;
    return context ? context->Resurrect() : nullptr;
}

} // namespace

// Compares by three keys in turn: availability for life relay, ownership, base power. A later key
// counts only when the earlier ones tie. Both ships must be non-null, as they are read unchecked.
bool ShipUtility::SortLifeRelayShipsFunc(const Ptr<ShipData>& x, const Ptr<ShipData>& y) {
    if (const Ref<IGameplayResurrectSystem> resurrect = BattleResurrect()) {
        const bool xAvailable = resurrect->IsLifeRelayShipAvailable(*x);
        const bool yAvailable = resurrect->IsLifeRelayShipAvailable(*y);
        if (xAvailable != yAvailable)
            return xAvailable;
    }
    const Ref<IShipManager> ships = AppController::Ship();
    const bool xOwned = ships && ships->OwnedShip(*x, false);
    const bool yOwned = ships && ships->OwnedShip(*y, false);
    if (xOwned != yOwned)
        return xOwned;
    // Strictly greater, so two equal ships give false both ways, as a sort requires of its
    // comparison.
    return Magic::GetPlayerShipBasePower(x->BaseValues()) > Magic::GetPlayerShipBasePower(y->BaseValues());
}

std::vector<Ptr<ShipData>> ShipUtility::GetShipsForLifeRelay() {
    const Ref<IShipManager> ships = AppController::Ship();
    if (!ships)
        return {};
    Ptr<ShipData> start;
    const Ref<GameplayManager> controller = AppController::Gameplay();
    if (const Ptr<GameplayData> data = controller ? controller->Data() : nullptr) {
        // The preset's ship takes precedence over the one now in battle, which is used only when
        // the preset has none.
        if (data->StartPreset && data->StartPreset->Ship())
            start = data->StartPreset->Ship();
        else if (data->PlayerShip)
            start = data->PlayerShip->Data();
    }
    std::vector<Ptr<ShipData>> list;
    // The null checks also protect the comparison below. The start ship is matched by config, so
    // another ShipData of the same config is left out too; with no start ship, nothing is left out
    // for it.
    for (const Ptr<ShipData>& ship : ships->AllPlayerShipDatas())
        if (ship && ship->Config && ships->OwnedShip(*ship, false) && !(start && start->Config == ship->Config))
            list.push_back(ship);
    // Stable, so ships that tie on every key keep the manager's order. All ships here are owned,
    // so the ownership key does not decide in this list.
    std::ranges::stable_sort(list, SortLifeRelayShipsFunc);
    return list;
}

} // namespace corvane
