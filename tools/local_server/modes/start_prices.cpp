/*
 * Checks and charges what a flight's start asks of the player. One function refuses a ship that
 * the account does not hold, one charges the point or the mode, and one charges power-ups and
 * hands back their modifiers. They share no state but the turn, and a failed Require stops the
 * start.
 */
#include "local_server/modes/start_prices.h"

#include "game/ground/connection/requests/mission_requests.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/battle/collectables/power_up_config.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_config.h"
#include "local_server/economy/items/inventory.h"
#include "local_server/economy/shop/prices.h"

namespace corvane::StartPrices {

void RequireOwnShip(Turn& turn, const MissionInfoReference& mission) {
    // Exists comes before Load, so an id without a resource is never loaded and simply skips the
    // ownership check.
    const bool ship = mission.ship.Valid() && ResourceSystem::Exists(mission.ship) &&
                      ResourceSystem::Load<ShipConfig>(mission.ship) != nullptr;
    if (ship)
        Require(Inventory::Count(turn.Me().Model(), mission.ship) > 0, "The player holds no such ship");
}

void PayFor(Turn& turn, const ModeConfig& mode, const ModePointConfig& point) {
    const Ptr<ShopItemConfigPrice>& own = point.Price;
    // An own price that is set but names nothing falls back to the mode's price, just as a missing
    // one does.
    const Ptr<ShopItemConfigPrice>& price = own && own->HasPrice() ? own : mode.Price;
    if (!price || !price->HasPrice())
        return;
    Prices::Pay(turn, *Prices::Real(turn, *price, 1), 1);
}

std::vector<ResourceId> BuyPowerUps(Turn& turn, const std::vector<ResourceId>& powerUps) {
    std::vector<ResourceId> modifiers;
    // Each entry is paid separately, so an id sent twice is charged twice and gives its modifier
    // twice.
    for (const ResourceId id : powerUps) {
        const Ptr<PowerUpConfig> powerUp =
            ResourceSystem::Exists(id) ? ResourceSystem::Load<PowerUpConfig>(id) : nullptr;
        Require(powerUp != nullptr, "There is no such power-up");
        if (powerUp->Price && powerUp->Price->HasPrice())
            Prices::Pay(turn, *Prices::Real(turn, *powerUp->Price, 1), 1);
        // A power-up without a modifier is still paid for, so the result can be shorter than the
        // list sent.
        if (powerUp->Modifier.Id().Valid())
            modifiers.emplace_back(powerUp->Modifier.Id().Id);
    }
    return modifiers;
}

} // namespace corvane::StartPrices
