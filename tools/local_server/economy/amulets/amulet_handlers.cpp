// Amulets: rerolls of an unfinished one, its completion, and equipping a finished one on its ship.

#include "game/ground/connection/requests/item_requests.h"
#include "game/model/economy/amulets/amulet_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "local_server/core/handlers.h"
#include "local_server/economy/amulets/amulets.h"
#include "local_server/economy/shop/prices.h"

#include <set>

namespace corvane {
namespace {

// Record refers into the player's list of amulets, so it must not be used after something has been
// added to that list.
struct Unfinished {
    ServerData::Amulet& Record;
    Ptr<AmuletConfig> Config;
};

// Rerolls and completion both pass through here, so once `inprogress` is cleared these handlers no
// longer change the amulet's ship or modifiers, nor complete it twice.
Unfinished RequireUnfinished(Turn& turn, uint32_t id) {
    ServerData::Amulet& record = Amulets::Require(turn, id);
    Require(record.inprogress, "The amulet is finished");
    Ptr<AmuletConfig> config = ResourceSystem::Load<AmuletConfig>(record.amuletResId);
    Require(config != nullptr, "There is no such amulet");
    return {record, std::move(config)};
}

void PayFor(Turn& turn, const Ptr<ShopItemConfigPrice>& price) {
    // A missing price refuses the reroll; it does not make it free.
    Require(price != nullptr, "The reroll has no price");
    Prices::Pay(turn, *Prices::Real(turn, *price, 1), 1);
}

void RerollShip(Turn& turn, const RerollAmuletShipRequest& request, RerollAmuletShipResponse&) {
    const Unfinished amulet = RequireUnfinished(turn, request.amuletId);
    // Payment comes before the draw. If the draw then refuses, the refusal undoes the whole turn,
    // and the payment with it.
    PayFor(turn, amulet.Config->ShipRerollPrice);
    Amulets::DrawShip(*amulet.Config, amulet.Record);
    Amulets::Push(turn, amulet.Record);
}

void RerollModifiers(Turn& turn, const RerollAmuletModifiersRequest& request, RerollAmuletModifiersResponse&) {
    const Unfinished amulet = RequireUnfinished(turn, request.amuletId);
    const std::vector<int32_t>& indexes = OrEmpty(request.Modifiers());
    Require(!indexes.empty(), "No modifier is chosen");
    const size_t count = OrEmpty(amulet.Record.modifiers).size();
    // The price depends on how many indexes there are, so each must name a different modifier.
    // With 3 modifiers, {0, 2} passes, {0, 3} is out of range and {1, 1} is a repeat.
    std::set<int32_t> seen;
    for (const int32_t index : indexes) {
        Require(index >= 0 && static_cast<size_t>(index) < count, "A modifier index is out of range");
        Require(seen.insert(index).second, "A modifier index is repeated");
    }
    PayFor(turn, amulet.Config->ModifierRerollPrice(indexes.size()));
    for (const int32_t index : indexes)
        Amulets::DrawModifier(*amulet.Config, amulet.Record, static_cast<size_t>(index));
    Amulets::Push(turn, amulet.Record);
}

void Complete(Turn& turn, const CompleteAmuletRequest& request, CompleteAmuletResponse&) {
    // Only the record is used, but the config is loaded too, so an amulet whose config cannot be
    // found is refused here as well.
    ServerData::Amulet& record = RequireUnfinished(turn, request.amuletId).Record;
    record.inprogress = false;
    Amulets::Push(turn, record);
}

void Equip(Turn& turn, const EquipAmuletRequest& request, EquipAmuletResponse&) {
    ServerData::Amulet& amulet = Amulets::Require(turn, request.amuletId);
    if (!request.Equip()) {
        // Asking for the state that the amulet is already in answers "ok" and pushes nothing.
        if (!amulet.equipped)
            return;
        amulet.equipped = false;
        return Amulets::Push(turn, amulet);
    }
    Require(!amulet.inprogress, "The amulet is unfinished");
    if (amulet.equipped)
        return;
    // One amulet to a ship: the one that it replaces is taken off, and told of too.
    for (ServerData::Amulet& other : turn.Me().Model().amulets.value())
        if (other.equipped && other.shipResId == amulet.shipResId) {
            other.equipped = false;
            Amulets::Push(turn, other);
        }
    // Set only after the loop, which would otherwise match this amulet too and take it off. The
    // client thus hears of the removal before the new one is equipped.
    amulet.equipped = true;
    Amulets::Push(turn, amulet);
}

const Handlers handlers(RerollShip, RerollModifiers, Complete, Equip);

} // namespace
} // namespace corvane
