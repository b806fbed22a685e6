/*
 * Checks on the client whether an item can gain levels or a rank, then asks the server to do it.
 * The item, its limits and its price are checked first, and a failed check answers the callback
 * with false and sends nothing. One flag, shared by the three kinds of request, is raised just
 * before a request goes out and lowered by its answer or by a shutdown. The static price methods
 * choose between the ship and the mate formulas by the class of the config.
 */
#include "game/model/economy/items/upgrade/item_upgrade_interactor.h"

#include "base/log.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/responses/item_responses.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/model/economy/items/upgrade/evolve_utils.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/stats/magic.h"

#include <algorithm>

namespace corvane {
namespace {

bool IsShip(const ItemConfig& config) {
    return dynamic_cast<const ShipConfig*>(&config) != nullptr;
}

bool IsMate(const ItemConfig& config) {
    return dynamic_cast<const MateConfig*>(&config) != nullptr;
}

} // namespace

void ItemUpgradeInteractor::Declare(Dependencies& needs) {
    needs.Inject(_itemManager, "_itemManager");
    needs.Inject(_serverManager, "_serverManager");
    needs.Inject(_currencyManager, "_currencyManager");
    needs.Inject(_shopManager, "_shopManager");
}

// Runs the callback at once, before the calling method returns, and leaves the processing flag as
// it was.
void ItemUpgradeInteractor::Refuse(const ItemConfig& config, std::string_view reason, Done& callback) {
    Log::Error("Can't upgrade item {0}{1}", config.ToString(), reason);
    callback(false);
}

// Raises the flag when called, not when the answer comes. It is evaluated as an argument of the
// server call, so the flag is already up when the request starts.
ItemUpgradeInteractor::Done ItemUpgradeInteractor::Busy(Done callback) {
    _processing = true;
    return {this, [this, callback](bool ok) mutable {
                // Lowered before the callback runs, so that the callback may start the next
                // request itself.
                _processing = false;
                callback(ok);
            }};
}

// An item record with a count of 0 is treated like a missing one.
Ptr<ItemData> ItemUpgradeInteractor::Owned(const ItemConfig& config) const {
    const Ptr<ItemData> item = _itemManager->Item(config);
    return item && item->Count() > 0 ? item : nullptr;
}

// When this returns null the callback has already been called, so the caller must just return and
// not call it again. A request in progress is turned down without a log line, unlike the other
// refusals.
Ptr<ItemData> ItemUpgradeInteractor::Upgradable(const ItemConfig& config, Done& callback) const {
    if (_processing) {
        callback(false);
        return nullptr;
    }
    Ptr<ItemData> item = Owned(config);
    if (!item)
        Refuse(config, ": Not found", callback);
    else if (item->Level >= MaxLevel(config, item->Rank))
        Refuse(config, ": Max level", callback);
    else
        return item;
    return nullptr;
}

void ItemUpgradeInteractor::Upgrade(const ItemConfig& config, Done callback) {
    const Ptr<ItemData> item = Upgradable(config, callback);
    if (!item)
        return;
    if (IsMate(config)) {
        // The free experience is shared by the player's drones and is added to what this one has
        // gathered. With 30 free and 50 of its own against 100 for the next level, 80 is too
        // little and the upgrade is refused.
        const int32_t free = _currencyManager->Count(
            ConfigId<CurrencyConfig>(CurrencyManagerConfig::Instance()->MateFreeExperience.ConfigId()));
        if (free + item->Experience < MateUtility::GetMateUpgradeExperience(item->Level + 1))
            return Refuse(config, ": not enough experience", callback);
    }
    // An item that is neither a ship nor a mate has no price and is refused here, with the same
    // reason as a lack of currency.
    const std::optional<ItemUpgradePrice> price = GetUpgradePrice(*item);
    if (!price || !_shopManager->CheckPrice(*price))
        return Refuse(config, ": No enough currency", callback);
    // The callback is moved only here, after the last check that could still need it for a
    // refusal.
    _serverManager->Upgrade(item->Id, Busy(std::move(callback)));
}

void ItemUpgradeInteractor::UpgradeByCrystal(const ItemConfig& config, int32_t count, Done callback) {
    const Ptr<ItemData> item = Upgradable(config, callback);
    if (!item)
        return;
    const std::optional<ItemUpgradePrice> price = GetUpgradeCrystalPrice(*item, count);
    // The real price from the shop is what gets checked, not the one computed from the level and
    // count. Experience plays no part in this path, for mates either.
    if (!price || !_shopManager->CheckPrice(_shopManager->GetRealPrice(*price)))
        return Refuse(config, ": No enough currency", callback);
    _serverManager->UpgradeByCrystal(item->Id, count, Busy(std::move(callback)));
}

void ItemUpgradeInteractor::Evolute(const ItemConfig& config, int32_t baseValue, Done callback) {
    // The request names no rank, so a second one before the answer would pay for a second evolution.
    if (_processing) {
        callback(false);
        return;
    }
    const Ptr<ItemData> item = Owned(config);
    if (!item)
        return Refuse(config, ": Not found", callback);
    const Ptr<ItemRankInfo> next = config.GetNextRankInfo(item->Rank);
    if (!next)
        return Refuse(config, ": No next rank", callback);
    // A rank without a condition is open to evolve into.
    if (next->EvolveCondition && !next->EvolveCondition->Check())
        return Refuse(config, ": EvolveCondition check fail", callback);
    const Ptr<CurrencyConfig> currency = EvolveUtils::GetEvolutionCurrency(config);
    const Ptr<ICurrencyData> currencyData =
        currency ? _currencyManager->Currency(ConfigId<CurrencyConfig>(currency->ConfigId())) : nullptr;
    const std::optional<EvolutionPrice> price = GetEvolutionPrice(config, next->Rank);
    // Covers an item without an evolution currency as well, since its currency data stays null.
    // Past this point the currency can be dereferenced.
    if (!currencyData || !price) {
        callback(false);
        return;
    }
    const Ptr<ItemData> own = GetEvolutionItem(config);
    // The inner max turns a negative baseValue into 0, which also keeps the upper bound of the
    // clamp from falling below the lower one. With 12 cards owned and a baseValue of 8, 8 are
    // offered; with 5 owned, 5 are.
    const int32_t offered = own ? std::clamp(own->Count(), 0, std::max(baseValue, 0)) : 0;
    const int32_t universal = EvolveUtils::GetAltEvolutionItemCount(config, next->Rank);
    if (_currencyManager->Count(ConfigId<CurrencyConfig>(currency->ConfigId())) < price->CrystallPrice)
        return Refuse(config, ": No crystals", callback);
    // The universal cards have to cover what the offered ones leave open. At a card price of 10
    // with 6 offered, 3 universal cards are refused and 4 are enough.
    if (offered + universal < price->CardPrice)
        return Refuse(config, ": No cards", callback);
    _processing = true;
    // Sends the clamped number, not baseValue. Busy does not fit here because this answer is an
    // object: a null answer or any status but Ok is passed on as false.
    _serverManager->Evolute(item->Id, offered, {this, [this, callback](const Ptr<EvoluteResponse>& answer) mutable {
                                                    _processing = false;
                                                    callback(answer && answer->Status == StatusCode::Ok);
                                                }});
}

int32_t ItemUpgradeInteractor::MaxLevel(const ItemConfig& config, Rank rank) {
    return MechanicConfig::GetStatBonusConfig(config.StatGroup, rank).MaxLevel;
}

std::optional<ItemUpgradePrice> ItemUpgradeInteractor::GetUpgradePrice(const ItemData& itemData) {
    // The credit price is asked for the level to be reached, so an item at level 4 passes 5.
    if (IsShip(*itemData.Config))
        return Magic::GetShipUpgradeCreditPrice(itemData.Rank, itemData.Level + 1);
    if (IsMate(*itemData.Config))
        return MateUtility::GetMateUpgradePrice(itemData.Level + 1);
    return std::nullopt;
}

std::optional<ItemUpgradePrice> ItemUpgradeInteractor::GetUpgradeCrystalPrice(const ItemData& itemData, int32_t count) {
    // The crystal price takes the current level and the number of levels to add, so here the level
    // is passed without the 1.
    if (IsShip(*itemData.Config))
        return Magic::GetShipUpgradeCrystalPrice(itemData.Level, count);
    if (IsMate(*itemData.Config))
        return MateUtility::GetMateUpgradeCrystalPrice(itemData.Level, count);
    return std::nullopt;
}

std::optional<EvolutionPrice> ItemUpgradeInteractor::GetEvolutionPrice(const ItemConfig& config, Rank nextRank) {
    return EvolveUtils::GetEvolutionPrice(config, nextRank);
}

Ptr<ItemData> ItemUpgradeInteractor::GetEvolutionItem(const ItemConfig& config) {
    if (IsShip(config))
        return ShipUtility::GetEvolutionItem(config);
    if (IsMate(config))
        return MateUtility::GetEvolutionItem(config);
    return nullptr;
}

} // namespace corvane
