/*
 * Keeps the player's ships, equipment slots and battle preset in step with the inventory, the
 * server and the economy managers. Init loads a ship object for each configured player ship, fills
 * the slots from the server's records, picks the current ship and only then subscribes to item,
 * technology and amulet changes. After that, local choices go through SetupSlot, which edits the
 * slot list and reports to the server, while pushed slots take the same path without the report.
 * Events that touch the loadout end in RebuildPreset, which replaces the preset as a whole. Code
 * that changes a level or rank must refresh the ship objects before that rebuild.
 */
#include "game/model/battle/ships/ship_manager.h"

#include "base/error.h"
#include "base/log.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/account/chunk_manager.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/open_rule_dynamic_window.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/economy/amulets/i_amulet_manager.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_manager_config.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/items/upgrade/item_upgrade_interactor.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/offers/unlock_ship_data.h"
#include "game/model/economy/technologies/i_technology_manager.h"

#include <algorithm>
#include <limits>

namespace corvane {
namespace {

// Gives 0 for a ship with no config, so callers can look up or compare ids without checking Config
// first.
uint32_t IdOf(const ShipData& ship) {
    return ship.Config ? ship.Config->ConfigId() : 0;
}

// What the fleet list orders ships by; the first difference decides.
struct SortRecord {
    Ptr<ShipData> Ship;
    bool Equipped = false;
    bool Owned = false;
    bool Favorite = false;
    bool ForSale = false;
    // A ship with no unlock entry keeps the maximum, so it sorts behind ships that have a smaller
    // Point when all else is equal.
    int32_t Point = std::numeric_limits<int32_t>::max();

    // A strict order, as std::sort requires: two records equal in every compared field give false
    // both ways, and their relative order is then unspecified.
    bool Before(const SortRecord& other) const {
        if (Owned != other.Owned)
            return Owned;
        // Equipped, Favorite and rank count only among owned ships, ForSale only among the others.
        // Of two unowned ships with Point 40 and 10, the one with 10 comes first; if only the one
        // with 40 is for sale, ForSale decides before Point is looked at and the 40 leads.
        if (Owned) {
            if (Equipped != other.Equipped)
                return Equipped;
            if (Favorite != other.Favorite)
                return Favorite;
            if (Ship->Rank() != other.Ship->Rank())
                return Ship->Rank() > other.Ship->Rank();
            return Point < other.Point;
        }
        if (ForSale != other.ForSale)
            return ForSale;
        return Point < other.Point;
    }
};

} // namespace

// Only the managers held as plain Refs are injected here. The chunk manager, window manager and
// upgrade interactor are lazy providers, asked for in the methods that use them.
void ShipManager::Declare(Dependencies& needs) {
    needs.Inject(_itemManager, "_itemManager");
    needs.Inject(_serverManager, "_serverManager");
    needs.Inject(_technologyManager, "_technologyManager");
    needs.Inject(_limitManager, "_limitManager");
    needs.Inject(_amuletManager, "_amuletManager");
}

void ShipManager::Init(IContainer&, Action ready) {
    // Ships come first: the slot loop below turns slot items into ship objects through ShipData,
    // which finds nothing until the list is loaded.
    LoadUserShipsData();
    _eventToken = _serverManager->AddEventListener<SlotChangedEventResponse>(
        {this, [this](const SlotChangedEventResponse& event) { OnSlotPushed(event); }});
    _slots = Make<SlotList>(*ShipManagerConfig::Instance());
    // The subscription belongs to this very list. Code that puts another list into _slots must
    // subscribe again, or OnSlotChanged stops running.
    _slotsChanged = _slots->ChangeEvent.Subscribe(this, &ShipManager::OnSlotChanged);

    // Takes the first ship slot in list order whose limit condition holds now. Its id is kept from
    // here on; a later change of limits does not move the ship to another slot.
    const auto shipSlot = std::ranges::find_if(*_slots, [this](const Ptr<SlotData>& slot) {
        return slot->Config.Type == ItemSlotType::Ship && _limitManager->Check(slot->Config.LimitCondition.Get());
    });
    if (shipSlot == _slots->end()) {
        // Without a slot for the ship the fleet cannot start: it never reports ready.
        Log::Error("Unavailable Ship Slot");
        return;
    }
    _shipSlotId = (*shipSlot)->Id();

    for (const ServerData::Slot& record : OrEmpty(_serverManager->Data()->slots)) {
        const Ptr<ItemData> item = _itemManager->Item(record.item);
        _slots->SetItemToSlot(record.id, item, _limitManager.Get());
        // Slots of all types are filled above, but only a ship item goes on to decide the current
        // ship. If several records hold known ships, each one that differs is applied in turn and
        // the last stays.
        if (!item || !item->Config || item->Config->SlotType != ItemSlotType::Ship)
            continue;
        // Inside this class ShipData names the method, so the type is written corvane::ShipData.
        // The lookup gives null for a ship outside the player list; its item then stays in the
        // slot without becoming the current ship.
        const Ptr<corvane::ShipData> ship = ShipData(ConfigId<ShipConfig>(item->Config->ConfigId()));
        if (ship && ship != _playerShip)
            ApplyShip(ship);
    }
    // No slot held a known ship, so the first owned one in list order takes over. If the player
    // owns none, _playerShip stays null, which is why the methods below check it.
    if (!_playerShip) {
        for (const Ptr<corvane::ShipData>& ship : _allPlayerShipDatas) {
            if (OwnedShip(ConfigId<ShipConfig>(IdOf(*ship)), false)) {
                ApplyShip(ship);
                break;
            }
        }
    }
    // Called outright, so that a preset exists when ready runs, whether or not filling the slots
    // raised change events.
    RebuildPreset();
    _itemChanged = _itemManager->ItemChangeEvent.Subscribe(this, &ShipManager::OnItemChanged);
    _technologyChanged = _technologyManager->TechnologyChangeEvent.Subscribe(this, &ShipManager::OnTechnologyChanged);
    _amuletChanged = _amuletManager->AmuletChangedEvent.Subscribe(this, &ShipManager::OnAmuletChanged);
    // A removed amulet leaves its ship's loadout as a changed one does.
    _amuletRemoved = _amuletManager->AmuletRemovedEvent.Subscribe(this, &ShipManager::OnAmuletChanged);
    ready();
}

void ShipManager::OnShutdown() {
    ShipChangeEvent.Clear();
    ShipLevelChangeEvent.Clear();
    _itemChanged.Dispose();
    _technologyChanged.Dispose();
    _amuletChanged.Dispose();
    _amuletRemoved.Dispose();
    _slotsChanged.Dispose();
    // An empty list instead of null keeps Slots, which dereferences the pointer, usable after
    // shutdown. The subscription on the old list is already disposed of at this point.
    _slots = Make<SlotList>();
    _eventToken.Dispose();
    _allPlayerShipDatas.clear();
    _shipById.clear();
}

void ShipManager::LoadUserShipsData() {
    _allPlayerShipDatas.clear();
    _shipById.clear();
    // With the lock set emptied, a ship that is owned at load is not in it, so UpdateLock has
    // nothing to erase and registers no unlock window for it.
    _allPlayerShipLocked.clear();
    for (const ShipConfigLink& link : ItemManagerConfig::Instance()->playerShips) {
        const Ptr<ShipConfig> config = link.Load();
        if (!config) {
            Log::Error("[ShipManager] No ship config {0}", link.ConfigId());
            continue;
        }
        if (config->ControlType != ShipType::Player)
            continue;
        const auto ship = Make<corvane::ShipData>(config, false);
        const Ptr<ItemData> item = _itemManager->Item(*config);
        // Without an inventory item the ship shows its config's DefaultLevel. UpdateShip leaves
        // that value alone as long as the item is absent or its count is 0.
        ship->SetLevel(item ? item->Level : config->DefaultLevel);
        _allPlayerShipDatas.push_back(ship);
        // If two links lead to the same config id, the map keeps the first ship while the list
        // holds both. This must come before UpdateLock, whose ownership test looks the id up in
        // this map.
        _shipById.try_emplace(config->ConfigId(), ship);
        UpdateLock(config);
        // UpdateLock has just settled the question, so an id absent from the set belongs to an
        // owned ship.
        if (!_allPlayerShipLocked.contains(config->ConfigId()))
            InsertUnlockedShip(config);
    }
    // The loop set levels only; this pass brings in the ranks of owned ships.
    UpdatePlayerShips();
}

// Copies level and rank from the inventory into the ship object. With no item, or a count of 0,
// the object keeps the values it had.
void ShipManager::UpdateShip(corvane::ShipData& ship) {
    const Ptr<ItemData> item = ship.Config ? _itemManager->Item(*ship.Config) : nullptr;
    if (item && item->Count() > 0) {
        ship.SetLevel(item->Level);
        ship.SetRank(item->Rank);
    }
}

void ShipManager::UpdatePlayerShips() {
    for (const Ptr<corvane::ShipData>& ship : _allPlayerShipDatas) {
        UpdateShip(*ship);
        UpdateLock(ship->Config);
    }
    // The current ship is one of the list's objects; a refresh reaches it in place.
    if (_playerShip && std::ranges::find(_allPlayerShipDatas, _playerShip) == _allPlayerShipDatas.end())
        UpdateShip(*_playerShip);
}

// Registers the unlock windows only on the step from locked to owned, because erase returns how
// many ids it removed. A pass with count 0 inserts the id; the first pass with count 1 erases it
// and gets 1, so the windows are registered; the next pass gets 0 and does nothing.
void ShipManager::UpdateLock(const Ptr<ShipConfig>& config) {
    const uint32_t id = config->ConfigId();
    if (!OwnedShip(ConfigId<ShipConfig>(id), true)) {
        _allPlayerShipLocked.insert(id);
        return;
    }
    if (_allPlayerShipLocked.erase(id) > 0)
        RegisterWindowOpen(ConfigId<ShipConfig>(id));
}

void ShipManager::RegisterWindowOpen(ConfigId<ShipConfig> id) {
    if (_registeredToOpen.contains(id.Id))
        return;
    // Creates an empty entry, which marks the ship as registered: further calls return above until
    // UnregisterWindowOpen removes it. The loop below also relies on it, since a missing entry
    // there means the ship was unregistered meanwhile.
    _registeredToOpen[id.Id];
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    if (!prefabs)
        return;
    const Ptr<ShipManagerConfig>& settings = ShipManagerConfig::Instance();
    // Missing settings or an unset rule both fall back to a default-built rule.
    const OpenRuleData rule = settings && settings->ShipUnlockOpenRule ? *settings->ShipUnlockOpenRule : OpenRuleData{};
    auto data = Make<UnlockShipPopupData>();
    data->ShipConfig = id;
    const Ref<IWindowManager> windows = _windowManager.GetOptional();
    for (const SceneObjectLinkSafe* checked :
         {&prefabs->PlayWindow, &prefabs->StoryMapPrefab, &prefabs->PVPBriefingStage}) {
        // A window registered may open at once, and what it does may unregister this ship or register another: the
        // list is found again each time, and a ship unregistered meanwhile registers no more.
        const auto found = _registeredToOpen.find(id.Id);
        if (found == _registeredToOpen.end())
            return;
        const Ptr<OpenRuleDynamicWindow> open = Make<OpenRuleDynamicWindow>(checked->Id(), data, rule);
        // Stored before it is registered, so that an UnregisterWindowOpen call made while the
        // window opens finds it in the list. Nothing may use found after RegisterAutoWindow, as
        // the entry can be gone by then.
        found->second.push_back(open);
        if (windows)
            windows->RegisterAutoWindow(checked->Id(), open);
    }
}

void ShipManager::UnregisterWindowOpen(ConfigId<ShipConfig> id) {
    const auto found = _registeredToOpen.find(id.Id);
    if (found == _registeredToOpen.end())
        return;
    // The entry is erased even when there is no window manager, which lets the ship register again
    // the next time it goes from locked to owned.
    if (const Ref<IWindowManager> windows = _windowManager.GetOptional())
        for (const Ptr<OpenRuleDynamicWindow>& window : found->second)
            windows->UnregisterAutoWindow(window);
    _registeredToOpen.erase(found);
}

// Called on load and open to outside callers, so the search keeps a config from being listed
// twice. Null is ignored.
void ShipManager::InsertUnlockedShip(const Ptr<ShipConfig>& config) {
    if (config && std::ranges::find(_unlockedShips, config) == _unlockedShips.end())
        _unlockedShips.push_back(config);
}

Ptr<corvane::ShipData> ShipManager::ShipData(ConfigId<ShipConfig> id) const {
    const auto found = _shipById.find(id.Id);
    return found == _shipById.end() ? nullptr : found->second;
}

bool ShipManager::OwnedShip(ConfigId<ShipConfig> id, bool inLine) const {
    // Asks the inventory alone. With inLine set the ship must also be in the player list, so an
    // owned item whose id is not in that list gives false.
    if (!inLine)
        return _itemManager->Count(ConfigId<ItemConfig>(id.Id)) > 0;
    const Ptr<corvane::ShipData> ship = ShipData(id);
    return ship && _itemManager->Count(ConfigId<ItemConfig>(IdOf(*ship))) > 0;
}

// Reads the rank from the inventory item and not from the ship object, so the answer does not
// depend on UpdatePlayerShips having run.
bool ShipManager::OwnedShip(const ShipConfig& config, Rank minRank) const {
    const Ptr<ItemData> item = _itemManager->Item(config);
    return item && item->Count() >= 1 && item->Rank >= minRank;
}

std::vector<Ptr<corvane::ShipData>> ShipManager::OwnedShips() const {
    std::vector<Ptr<corvane::ShipData>> owned;
    for (const Ptr<corvane::ShipData>& ship : _allPlayerShipDatas)
        if (OwnedShip(*ship, false))
            owned.push_back(ship);
    return owned;
}

// The skin is an inventory item of its own, so this can be true for a ship the player does not
// own.
bool ShipManager::HasSkin(ConfigId<ShipConfig> id) const {
    const Ptr<ShipConfig> config = id.Valid() ? id.Load() : nullptr;
    return config && config->AceSkin && _itemManager->Count(ConfigId<ItemConfig>(config->AceSkin.ConfigId())) > 0;
}

bool ShipManager::CheckSkinCondition(const SkinCondition& condition) const {
    Ptr<ShipConfig> config = condition.Config.Load();
    // A condition whose config does not load is taken to mean the current ship. With no current
    // ship either, the condition fails.
    if (!config && _playerShip)
        config = _playerShip->Config;
    return config && config->AceSkin && _itemManager->Count(ConfigId<ItemConfig>(config->AceSkin.ConfigId())) > 0;
}

// Rank::None covers both an absent item and one whose count is 0.
Rank ShipManager::GetRank(ConfigId<ItemConfig> id) const {
    const Ptr<ItemData> item = _itemManager->Item(id);
    return item && item->Count() > 0 ? item->Rank : Rank::None;
}

// Gives the first ship in list order that has this skin; an invalid id gives null without a
// search.
Ptr<corvane::ShipData> ShipManager::ShipBySkin(ConfigId<ShipSkinConfig> skinId) const {
    if (!skinId.Valid())
        return nullptr;
    for (const Ptr<corvane::ShipData>& ship : _allPlayerShipDatas)
        if (ship->Config->AceSkin.ConfigId() == skinId.Id)
            return ship;
    return nullptr;
}

// Null and the ship already in use are ignored, so ShipChangeEvent is not raised for a choice that
// changes nothing.
void ShipManager::SetPlayerShip(const Ptr<corvane::ShipData>& ship) {
    if (ship && ship != _playerShip)
        ApplyShip(ship);
}

void ShipManager::ApplyShip(const Ptr<corvane::ShipData>& ship) {
    const Ptr<corvane::ShipData> previous = _playerShip;
    // Set before the slot, because a slot change runs OnSlotChanged, whose RebuildPreset reads
    // _playerShip; in the other order the preset would be built for the old ship. The event comes
    // last, so its listeners see the new ship and slot. For the first ship, previous is null.
    _playerShip = ship;
    SetupSlot(_shipSlotId, _itemManager->Item(*ship->Config), true);
    ShipChangeEvent(previous, ship);
}

// A null item empties the slot. The server hears of it only when SetItemToSlot reports a change
// and the caller asks for it, so setting up a slot that does not change sends nothing.
bool ShipManager::SetupSlot(int32_t slotId, const Ptr<ItemData>& item, bool sendToServer) {
    const bool changed = _slots->SetItemToSlot(slotId, item, _limitManager.Get());
    if (changed && sendToServer) {
        // Only the target slot goes: the server empties the old one itself and pushes both.
        ServerData::Item record;
        if (item)
            record.Id = item->Id;
        _serverManager->SetupSlot(slotId, item ? &record : nullptr, {this, [](bool) {}});
    }
    return changed;
}

Ptr<AmuletData> ShipManager::EquippedAmulet(const Ptr<corvane::ShipData>& ship) const {
    return ship ? _amuletManager->GetEquippedAmulet(ConfigId<ShipConfig>(IdOf(*ship))) : nullptr;
}

// Puts a new object in place of the old one, so a caller that copied the earlier Ptr goes on with
// the earlier preset.
void ShipManager::RebuildPreset() {
    _preset = Make<ShipPreset>(_playerShip, _slots, _technologyManager->Technologies(), EquippedAmulet(_playerShip));
}

Ptr<ShipPreset> ShipManager::GetPreset(const Ptr<corvane::ShipData>& ship) const {
    // Works on a list of its own, so trying out a ship leaves the real slots, their change event
    // and the server alone. The ship slot gets the item of the ship asked for, or nothing for a
    // null ship; the other slots take over their current items.
    const auto slots = Make<SlotList>(*ShipManagerConfig::Instance());
    for (const Ptr<SlotData>& slot : *_slots) {
        if (slot->Config.Type == ItemSlotType::Ship) {
            const Ptr<ItemData> item = ship ? _itemManager->Item(*ship->Config) : nullptr;
            slots->SetItemToSlot(_shipSlotId, item, _limitManager.Get());
        } else {
            slots->SetItemToSlot(slot->Id(), slot->Item, _limitManager.Get());
        }
    }
    return Make<ShipPreset>(ship, slots, _technologyManager->Technologies(), EquippedAmulet(ship));
}

Ptr<SlotData> ShipManager::FirstMateSlot(SlotKind kind) const {
    for (const Ptr<SlotData>& slot : *_slots)
        if (slot->Config.Type == ItemSlotType::Mate && slot->Config.Kind == kind)
            return slot;
    return nullptr;
}

bool ShipManager::IsEquipped(const MateData& mate) const {
    if (!mate.Item)
        return false;
    // Compares item ids and ignores the slot's kind, so a mate counts as equipped whichever mate
    // slot holds it.
    return std::ranges::any_of(*_slots, [&mate](const Ptr<SlotData>& slot) {
        return slot->Config.Type == ItemSlotType::Mate && slot->Item && slot->Item->Id == mate.Item->Id;
    });
}

Ptr<ItemData> ShipManager::GetMate(SlotKind kind) const {
    const Ptr<SlotData> slot = FirstMateSlot(kind);
    return slot ? slot->Item : nullptr;
}

void ShipManager::SetMate(SlotKind kind, const MateData& mate) {
    const Ptr<SlotData> slot = FirstMateSlot(kind);
    if (!slot) {
        Log::Error("[ShipManager] No drone slot {0}", kind);
        return;
    }
    // Works as a switch: if the mate already sits in a mate slot, the slot of this kind is
    // emptied; otherwise the mate goes into it. IsEquipped must therefore be asked before the slot
    // is touched.
    SetupSlot(slot->Id(), IsEquipped(mate) ? nullptr : mate.Item, true);
}

void ShipManager::SetMate(const MateData& mate) {
    for (const Ptr<SlotData>& slot : *_slots) {
        // Finds the slot that holds this mate. As the mate is thereby equipped, the SetupSlot call
        // below empties that slot; a mate in no slot changes nothing.
        if (slot->Config.Type != ItemSlotType::Mate || !slot->Item || !mate.Item || slot->Item->Id != mate.Item->Id)
            continue;
        SetupSlot(slot->Id(), IsEquipped(mate) ? nullptr : mate.Item, true);
        return;
    }
}

// Unlike the MateData form this is no switch: passing the item already in the slot leaves it
// there, and null empties the slot.
void ShipManager::SetMate(SlotKind kind, const Ptr<ItemData>& item) {
    const Ptr<SlotData> slot = FirstMateSlot(kind);
    if (!slot) {
        Log::Error("[ShipManager] No drone slot {0}", kind);
        return;
    }
    SetupSlot(slot->Id(), item, true);
}

void ShipManager::UpgradeDone(const Ptr<corvane::ShipData>& data, bool ok, Callback<void(bool)>& callback) {
    if (!ok) {
        callback(false);
        return;
    }
    // The new level reaches the ship objects from the inventory here, so this must come before the
    // rebuild.
    UpdatePlayerShips();
    // The preset's sums are a snapshot: a new level needs a new one.
    RebuildPreset();
    // The caller is answered before the event's listeners, with ship and preset already up to
    // date. Evolute does it the other way round: event first, then callback.
    callback(true);
    ShipLevelChangeEvent(data);
}

void ShipManager::Upgrade(const Ptr<corvane::ShipData>& data, Callback<void(bool)> callback) {
    if (!data) {
        callback(false);
        return;
    }
    // The ship and the callback are captured by value, since the answer may come after this method
    // has returned. The lambda is mutable because UpgradeDone takes the callback by non-const
    // reference.
    _upgradeInteractor->Upgrade(*data->Config,
                                {this, [this, data, callback](bool ok) mutable { UpgradeDone(data, ok, callback); }});
}

void ShipManager::UpgradeByCrystal(const Ptr<corvane::ShipData>& data, int32_t count, Callback<void(bool)> callback) {
    if (!data) {
        callback(false);
        return;
    }
    _upgradeInteractor->UpgradeByCrystal(
        *data->Config, count, {this, [this, data, callback](bool ok) mutable { UpgradeDone(data, ok, callback); }});
}

void ShipManager::Evolute(const ShipConfig& shipConfig, int32_t baseValue, Callback<void(bool)> callback) {
    // The id is captured in place of shipConfig, a reference that need not live until the answer
    // arrives.
    const ConfigId<ShipConfig> id(shipConfig.ConfigId());
    _upgradeInteractor->Evolute(shipConfig, baseValue, {this, [this, id, callback](bool ok) mutable {
                                                            if (ok) {
                                                                UpdatePlayerShips();
                                                                RebuildPreset();
                                                                // Listeners get the list's own ship object, or null
                                                                // if the id is not in the player list.
                                                                ShipLevelChangeEvent(ShipData(id));
                                                            }
                                                            callback(ok);
                                                        }});
}

std::vector<Ptr<corvane::ShipData>> ShipManager::GetSortedShips(bool owned) const {
    const Ref<ChunkManager> chunks = _chunkManager.GetOptional();
    std::vector<SortRecord> records;
    records.reserve(_allPlayerShipDatas.size());
    for (const Ptr<corvane::ShipData>& ship : _allPlayerShipDatas) {
        const ConfigId<ShipConfig> id(IdOf(*ship));
        // With owned set, ships the player lacks are left out; otherwise they stay in and the sort
        // puts them behind the owned ones.
        if (owned && !OwnedShip(id, true))
            continue;
        SortRecord& record = records.emplace_back(SortRecord{.Ship = ship});
        record.Equipped = _playerShip && IdOf(*_playerShip) == id.Id;
        record.Owned = OwnedShip(id, false);
        record.Favorite = chunks && chunks->IsFavorite(id.Id);
        if (const ShipUnlockItem* unlock = ShipManagerConfig::FindUnlockInfo(*ship->Config))
            record.Point = unlock->Point;
        // Buyable now: its buy-now shop item or a ship offer whose condition holds.
        record.ForSale = !record.Owned && ShipUtility::IsCanBuy(*ship->Config);
    }
    std::sort(records.begin(), records.end(), [](const SortRecord& a, const SortRecord& b) { return a.Before(b); });
    std::vector<Ptr<corvane::ShipData>> sorted;
    sorted.reserve(records.size());
    for (const SortRecord& record : records)
        sorted.push_back(record.Ship);
    return sorted;
}

void ShipManager::OnSlotChanged(const Ptr<SlotData>& slot) {
    // The preset comes first, so that listeners of SlotChangeEvent read one that already includes
    // the changed slot.
    RebuildPreset();
    SlotChangeEvent(slot->Config.Type);
}

void ShipManager::OnSlotPushed(const SlotChangedEventResponse& event) {
    if (!event.Data)
        return;
    // The false keeps a slot that came from the server from being sent back to it.
    SetupSlot(event.Data->id, _itemManager->Item(event.Data->item), false);
}

void ShipManager::OnItemChanged(const Ptr<ItemData>& item) {
    if (!item || !item->Config)
        return;
    // Ship objects are refreshed before the slot test below, so a rebuild for the current ship's
    // item reads its new level and rank.
    if (item->Config.As<ShipConfig>())
        UpdatePlayerShips();
    // A slotted item's new level or rank changes the loadout's sums.
    if (std::ranges::any_of(*_slots, [&item](const Ptr<SlotData>& slot) { return slot->Item == item; }))
        RebuildPreset();
    // A skin counts by being owned, as in HasSkin, so a gained one is handled here apart from the
    // slot test above.
    if (item->Count() < 1 || !item->Config.As<ShipSkinConfig>())
        return;
    const uint32_t skin = item->Config->ConfigId();
    if (_playerShip && _playerShip->Config->AceSkin.ConfigId() == skin)
        RebuildPreset();
    // The skin may belong to a ship other than the current one; the rebuild above covers only the
    // current ship.
    if (const Ptr<corvane::ShipData> ship = ShipBySkin(ConfigId<ShipSkinConfig>(skin)))
        ship->Change();
}

void ShipManager::OnTechnologyChanged(const Ptr<TechnologyData>&) {
    // Presets take the whole set of technologies, so any change calls for a rebuild, whichever
    // technology it was.
    RebuildPreset();
}

void ShipManager::OnAmuletChanged(const Ptr<AmuletData>& amulet) {
    // The preset holds only the current ship's amulet, so a change to another ship's amulet is
    // skipped. Configs are compared as pointers, not by id.
    if (amulet && amulet->ShipConfig && _playerShip && amulet->ShipConfig == _playerShip->Config)
        RebuildPreset();
}

} // namespace corvane
