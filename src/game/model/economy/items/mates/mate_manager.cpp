/*
 * Keeps one record for each configured drone that loads, owned or not, from Init until shutdown. A
 * record starts with the player's item or a placeholder, and takes the real item when a change
 * event or a finished upgrade brings it. Look-ups scan this list, while ownership is asked of the
 * item manager. Upgrades and evolutions go through the interactor, whose success first refreshes
 * the record and then reaches the caller and the signals. The hangar order is worked out anew on
 * each call from slots, favourites, prices and ranks.
 */
#include "game/model/economy/items/mates/mate_manager.h"

#include "base/log.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/account/chunk_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_mate_controller.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_manager_config.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/model/economy/items/upgrade/evolve_utils.h"
#include "game/model/economy/items/upgrade/item_upgrade_interactor.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"

#include <algorithm>

namespace corvane {
namespace {

// The drone config in the fleet's drone slot of the kind.
const ItemConfig* InSlot(SlotKind kind) {
    // Null both for a missing slot and for an empty one, so the caller has to test it before
    // comparing.
    const Ptr<SlotData> slot = MateUtility::GetMateSlotByKind(kind);
    return slot && slot->Item ? slot->Item->Config.Get() : nullptr;
}

// First is the one whose flag is set.
int ByFlag(bool a, bool b) {
    return a == b ? 0 : (a ? -1 : 1);
}

} // namespace

MateManager::MateDataSortInfo::MateDataSortInfo(Ptr<MateData> data, bool left, bool right)
    : Data(std::move(data)), _left(left), _right(right) {}

// The first flag that differs decides, so a favourite that is not owned comes before an owned
// drone that is no favourite, as long as neither is equipped.
int MateManager::MateDataSortInfo::CompareTo(const MateDataSortInfo& other) const {
    for (const int order :
         {ByFlag(_left, other._left), ByFlag(_right, other._right), ByFlag(_favorite, other._favorite),
          ByFlag(_owned, other._owned), ByFlag(_canCraftPow, other._canCraftPow)})
        if (order != 0)
            return order;
    if (!_owned)
        return _cardCount == other._cardCount ? 0 : (_cardCount < other._cardCount ? -1 : 1);
    // Both drones are owned here, since their owned flags were equal and the other case has
    // returned. One that can evolve comes before one of a higher rank that cannot; the rank only
    // breaks the tie.
    if (const int order = ByFlag(_canEvolvePow, other._canEvolvePow); order != 0)
        return order;
    const Rank mine = Data->Rank();
    const Rank theirs = other.Data->Rank();
    return mine == theirs ? 0 : (mine > theirs ? -1 : 1);
}

void MateManager::Declare(Dependencies& needs) {
    needs.Inject(_itemManager, "_itemManager");
    needs.Require<IServerManager>();
}

void MateManager::Init(IContainer&, Action ready) {
    _itemChanged = _itemManager->ItemChangeEvent.Subscribe(this, &MateManager::OnItemChanged);
    for (const MateConfigLink& link : ItemManagerConfig::Instance()->Mates) {
        const Ptr<MateConfig> config = link.Load();
        // A link that loads nothing leaves no record, so the list can be shorter than the config's
        // and its indexes need not match.
        if (!config)
            continue;
        // Without an item the record gets a placeholder of count 0 and level 1. Its negative id is
        // what later marks the record as open to a real item.
        Ptr<ItemData> item = _itemManager->Item(*config);
        if (!item)
            item = _itemManager->GetFakeItem(config, 0, 1);
        // Placeholders get the callback too, so applying a drone that is not owned also spawns it.
        item->AddApplyCallback(&MateManager::ApplyItem);
        _mates.push_back(Make<MateData>(item));
    }
    ready();
}

void MateManager::OnShutdown() {
    _mates.clear();
    _itemChanged = {};
    MateLevelChangeEvent.Clear();
    MateRankChangeEvent.Clear();
}

// Compares the config objects themselves, unlike the overload below, which compares ids.
Ptr<MateData> MateManager::Mate(const ItemConfig& itemConfig) const {
    for (const Ptr<MateData>& mate : _mates)
        if (mate->Item && mate->Item->Config.Get() == &itemConfig)
            return mate;
    return nullptr;
}

Ptr<MateData> MateManager::Mate(ConfigId<MateConfig> config) const {
    for (const Ptr<MateData>& mate : _mates)
        if (mate->Item && mate->Config->ConfigId() == config.Id)
            return mate;
    return nullptr;
}

// Asks for the count by config instead of reading the record, so the answer holds even while the
// record still has its placeholder.
bool MateManager::OwnedMate(ConfigId<MateConfig> config) const {
    return _itemManager->Count(ConfigId<ItemConfig>(config.Id)) > 0;
}

std::vector<Ptr<MateData>> MateManager::OwnedMates() const {
    std::vector<Ptr<MateData>> owned;
    for (const Ptr<MateData>& mate : _mates)
        if (OwnedMate(ConfigId<MateConfig>(mate->Config->ConfigId())))
            owned.push_back(mate);
    return owned;
}

void MateManager::OnItemChanged(const Ptr<ItemData>& item) {
    // The event is raised for items of other kinds as well; those are dropped here.
    if (!item || !item->Config || !item->Config.As<MateConfig>())
        return;
    for (const Ptr<MateData>& mate : _mates) {
        if (mate->Item->Id.Id >= 0 || mate->Config.Get() != item->Config.Get())
            continue;
        // An emptied drone comes back as the same object, which has its callback already.
        item->AddApplyCallback(&MateManager::ApplyItem);
        mate->Item = item;
        return;
    }
}

void MateManager::UpdateSelectedMates(const Ptr<MateData>& mate) {
    // An id of 0 or above means that the record already holds a real item.
    if (!mate || mate->Item->Id.Id >= 0)
        return;
    // The server's events have set the level and the rank already.
    if (const Ptr<ItemData> real = _itemManager->Item(*mate->Config); real && real->Id.Id >= 0) {
        // The real item is a different object from the placeholder, so the callback has to be
        // registered on it before the swap.
        real->AddApplyCallback(&MateManager::ApplyItem);
        mate->Item = real;
    }
}

// The rank is read from the item but the level is the caller's, so a drone can be spawned at
// another level than its item has.
void MateManager::ApplyItem(ItemData& item, SceneObject& ship, int32_t level, int32_t infoLevel, SlotData& slot) {
    const Ptr<MateConfig> config = item.Config.As<MateConfig>();
    if (!config)
        return;
    const Ref<Ship> master = ship.GetComponent<Ship>();
    if (!master || !master->Mates) {
        Log::Error("A drone was applied to an object without a ship: " + ship.Name());
        return;
    }
    master->Mates->SpawnMate(slot, *config, item.Rank, level, infoLevel);
}

// Data must not be null, which both upgrade methods check before they send anything. The record is
// refreshed first, so that the callback and the listeners of the level event find the real item in
// it. A failure reaches the callback alone and raises no event.
void MateManager::Completed(const Ptr<MateData>& data, bool ok, Done& callback) {
    if (!ok) {
        callback(false);
        return;
    }
    UpdateSelectedMates(data);
    callback(true);
    MateLevelChangeEvent(ConfigId<MateConfig>(data->Config->ConfigId()));
}

void MateManager::Upgrade(const Ptr<MateData>& data, Done callback) {
    if (!data) {
        callback(false);
        return;
    }
    _upgradeInteractor->Upgrade(*data->Config,
                                {this, [this, data, callback](bool ok) mutable { Completed(data, ok, callback); }});
}

void MateManager::UpgradeByCrystal(const Ptr<MateData>& data, int32_t count, Done callback) {
    if (!data) {
        Log::Error("No MateData");
        callback(false);
        return;
    }
    _upgradeInteractor->UpgradeByCrystal(
        *data->Config, count, {this, [this, data, callback](bool ok) mutable { Completed(data, ok, callback); }});
}

void MateManager::Evolute(const MateConfig& mateConfig, int32_t baseValue, Done callback) {
    // The answer may come after this call has returned, so the lambda holds a Ptr to the config
    // and not the caller's reference.
    const Ptr<MateConfig> config(const_cast<MateConfig*>(&mateConfig));
    _upgradeInteractor->Evolute(mateConfig, baseValue, {this, [this, config, callback](bool ok) mutable {
                                                            if (!ok) {
                                                                callback(false);
                                                                return;
                                                            }
                                                            // The record is looked up when the answer arrives.
                                                            // For a drone outside the collection no event is
                                                            // raised, yet the callback still gets true. Here the
                                                            // events come before the callback, the reverse of an
                                                            // upgrade.
                                                            if (const Ptr<MateData> mate = Mate(*config)) {
                                                                UpdateSelectedMates(mate);
                                                                const ConfigId<MateConfig> id(config->ConfigId());
                                                                MateRankChangeEvent(id);
                                                                MateLevelChangeEvent(id);
                                                            }
                                                            callback(true);
                                                        }});
}

std::vector<Ptr<MateData>> MateManager::GetSortedMates() const {
    const Ref<ChunkManager> chunks = AppController::Chunks();
    // The shop is optional: without it the card counts stay 0 and no drone counts as craftable.
    const Ref<IShopManager> shop = _shopManager.GetOptional();
    const ItemConfig* const left = InSlot(SlotKind::Left);
    const ItemConfig* const right = InSlot(SlotKind::Right);
    std::vector<MateDataSortInfo> infos;
    infos.reserve(_mates.size());
    // Every key is gathered once per drone before the sort, so the comparisons ask no manager and
    // see values that do not change midway.
    for (const Ptr<MateData>& mate : _mates) {
        MateDataSortInfo& info =
            infos.emplace_back(mate, left && left == mate->Config.Get(), right && right == mate->Config.Get());
        const ConfigId<MateConfig> id(mate->Config->ConfigId());
        info._favorite = chunks && chunks->IsFavorite(id.Id);
        info._owned = OwnedMate(id);
        if (info._owned)
            if (const Ptr<ItemRankInfo> next = mate->GetNextRankInfo())
                info._canEvolvePow = EvolveUtils::IsCanEvolute(*mate->Config, next->Rank);
        // Done for owned drones too, because CompareTo weighs the craft flag before it separates
        // them from the rest.
        const Ptr<ShopItemConfig> craft = ItemManagerConfig::Instance()->GetCraftItem(ConfigId<ItemConfig>(id.Id));
        if (craft && craft->Price && shop) {
            info._cardCount = shop->Count(*craft->Price);
            // The cards held are measured against the real price, not the listed one: 30 cards
            // meet a real price of 25, while 20 do not. A missing real price leaves the drone not
            // craftable.
            const Ptr<ShopItemConfigPrice> real = shop->GetRealPrice(*craft->Price);
            info._canCraftPow = real && info._cardCount >= real->Value;
        }
    }
    std::sort(infos.begin(), infos.end(),
              [](const MateDataSortInfo& a, const MateDataSortInfo& b) { return a.CompareTo(b) < 0; });
    std::vector<Ptr<MateData>> sorted;
    sorted.reserve(infos.size());
    for (const MateDataSortInfo& info : infos)
        sorted.push_back(info.Data);
    return sorted;
}

Ptr<MateConfig> MateManager::GetMateConfigByShip(const ShipConfig& shipConfig) const {
    return GetMateConfigByShip(ConfigId<ShipConfig>(shipConfig.ConfigId()));
}

// Compares the id on each drone's link; if two drones share a ship config, the first in config
// order is returned.
Ptr<MateConfig> MateManager::GetMateConfigByShip(ConfigId<ShipConfig> shipConfigId) const {
    for (const Ptr<MateData>& mate : _mates)
        if (mate->Config->ShipConfig.ConfigId() == shipConfigId.Id)
            return mate->Config;
    return nullptr;
}

} // namespace corvane
