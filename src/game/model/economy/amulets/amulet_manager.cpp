/*
 * Builds the player's amulets from the server's first data, then keeps them current from changed
 * and removed events. Each record passes through ReadRecord before it becomes or updates an
 * AmuletData, and the list, the id index and the state sets have to agree with each other. Reroll
 * and completion requests leave those collections alone and wait for the change event, while Equip
 * edits its map before sending. Craft buys a shop item, then locks co-op and the currency shop for
 * the first unfinished amulet and opens its craft screen; completing an amulet, or losing the last
 * unfinished one, releases the locks.
 */
#include "game/model/economy/amulets/amulet_manager.h"

#include "base/log.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/connection/requests/item_requests.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/coop/coop_manager.h"
#include "game/model/economy/amulets/amulet_config.h"
#include "game/model/economy/amulets/amulet_craft_parameters.h"
#include "game/model/economy/currency/buy_currency_manager.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/modes/complexity_modifier_config.h"

namespace corvane {
namespace {

// A null answer counts as a failure, so callers need no check of their own.
bool IsOk(const Ptr<RequestResponse>& answer) {
    return answer && answer->Status == StatusCode::Ok;
}

// Adapts a plain success callback to the typed response that a request expects. The inner callback
// may be empty; the answer is then dropped.
template <class Response>
Callback<void(Ptr<Response>)> Answer(const Object* owner, Callback<void(bool)> callback) {
    return {owner, [callback](Ptr<Response> answer) {
                if (callback)
                    callback(IsOk(answer));
            }};
}

} // namespace

void AmuletManager::Declare(Dependencies& needs) {
    // Init and the request methods dereference this manager without a null check, so it has to be
    // injected before they run.
    needs.Inject(_connectionManager, "_connectionManager");
}

std::optional<AmuletManager::Read> AmuletManager::ReadRecord(const ServerData::Amulet& record) {
    Read read{.Config = ResourceSystem::Load<AmuletConfig>(record.amuletResId),
              .Ship = ResourceSystem::Load<ShipConfig>(record.shipResId)};
    bool usable = read.Config && read.Ship;
    // One modifier that does not load rejects the whole record. Skipping just that one would shift
    // the positions that RerollAbilities sends: with the second of three missing, the third would
    // move from index 2 to index 1.
    for (const ResourceId& id : OrEmpty(record.modifiers)) {
        Ptr<ComplexityModifierBaseConfig> modifier = ResourceSystem::Load<ComplexityModifierBaseConfig>(id);
        usable = usable && modifier;
        read.Modifiers.push_back(std::move(modifier));
    }
    if (!usable) {
        Log::Error("Please, restart app or need update server. (Amulet #{0})", record.amuletResId.Id);
        return std::nullopt;
    }
    return read;
}

void AmuletManager::Init(IContainer&, Action ready) {
    // Without server data the list stays empty, but the listeners are still added and ready still
    // runs.
    if (const Ptr<ServerData>& data = _connectionManager->Data())
        for (const ServerData::Amulet& record : OrEmpty(data->amulets)) {
            std::optional<Read> read = ReadRecord(record);
            if (!read)
                continue;
            const auto amulet = Make<AmuletData>(record.id, read->Config);
            amulet->SetData(read->Ship, std::move(read->Modifiers));
            // Unfinished wins over equipped: a record with both flags set goes to the unfinished
            // set and not onto a ship.
            if (record.inprogress)
                _unfinishedAmulets.insert(amulet.Get());
            else if (record.equipped)
                _equippedAmulets[amulet->ShipConfig->ConfigId()] = amulet;
            _amulets.push_back(amulet);
            _byId[amulet->Id] = amulet;
        }
    // The listeners are added after the first fill, and ready comes last, when the collections can
    // be read.
    _changedEvents = _connectionManager->AddEventListener<AmuletChangedEventResponse>(
        {this, [this](const AmuletChangedEventResponse& event) { OnAmuletChanged(event); }});
    _removedEvents = _connectionManager->AddEventListener<AmuletRemovedEventResponse>(
        {this, [this](const AmuletRemovedEventResponse& event) { OnAmuletRemoved(event); }});
    ready();
}

void AmuletManager::OnShutdown() {
    AmuletChangedEvent.Clear();
    _changedEvents.Dispose();
    _removedEvents.Dispose();
}

// Null for an unknown id, which is how OnAmuletChanged tells a new amulet from a known one.
Ptr<AmuletData> AmuletManager::Find(uint32_t id) const {
    const auto found = _byId.find(id);
    return found == _byId.end() ? nullptr : found->second;
}

void AmuletManager::OnAmuletChanged(const AmuletChangedEventResponse& event) {
    if (!event.Data)
        return;
    const ServerData::Amulet& record = *event.Data;
    Ptr<AmuletData> amulet = Find(record.id);
    Log::Info("Amulet changed: {0}, isNew: {1}", TextOf(record), amulet == nullptr);
    std::optional<Read> read = ReadRecord(record);
    // A record that cannot be read leaves a known amulet with its former values and signals
    // nothing.
    if (!read)
        return;
    if (!amulet) {
        amulet = Make<AmuletData>(record.id, read->Config);
        amulet->SetData(read->Ship, std::move(read->Modifiers));
        _amulets.push_back(amulet);
        _byId[amulet->Id] = amulet;
    } else {
        // The existing object is updated in place, so pointers held elsewhere and the raw keys of
        // the sets stay good.
        amulet->SetData(read->Ship, std::move(read->Modifiers));
        const uint32_t ship = amulet->ShipConfig->ConfigId();
        if (!record.inprogress && record.equipped) {
            _equippedAmulets[ship] = amulet;
        } else if (const auto entry = _equippedAmulets.find(ship);
                   entry != _equippedAmulets.end() && entry->second == amulet) {
            // The entry goes only if it holds this very amulet. If ship 7 carries amulet 2, a
            // record that says amulet 1 for ship 7 is not equipped leaves amulet 2 in place.
            _equippedAmulets.erase(entry);
        }
    }
    // The new mark is given only on the step from unfinished to finished. An amulet that first
    // arrives finished was never in the unfinished set, so erase returns 0 and no mark is set.
    if (record.inprogress)
        _unfinishedAmulets.insert(amulet.Get());
    else if (_unfinishedAmulets.erase(amulet.Get()) > 0)
        _newAmulets.insert(amulet.Get());
    // Signalled last, so that listeners who ask IsFinished, IsNewMark or IsEquipped get the
    // updated state.
    AmuletChangedEvent(amulet);
}

void AmuletManager::OnAmuletRemoved(const AmuletRemovedEventResponse& event) {
    // This copy of the pointer keeps the object alive while the collections drop theirs, as the
    // raw keys below and the final signal still need it.
    const Ptr<AmuletData> amulet = Find(event.AmuletId);
    if (!amulet)
        return;
    // Out of every set, so that it neither flies nor keeps the locks of an amulet that cannot be completed.
    std::erase(_amulets, amulet);
    _byId.erase(amulet->Id);
    _newAmulets.erase(amulet.Get());
    // The map is keyed by ship, so the amulet has to be searched for by value.
    std::erase_if(_equippedAmulets, [&](const auto& entry) { return entry.second == amulet; });
    // The erase runs first and the emptiness test second: removing a finished amulet releases
    // nothing, and with two unfinished ones the locks stay until the second is gone.
    if (_unfinishedAmulets.erase(amulet.Get()) > 0 && _unfinishedAmulets.empty())
        UnLock();
    AmuletRemovedEvent(amulet);
}

void AmuletManager::RerollShip(const Ptr<AmuletData>& amulet, Callback<void(bool)> callback) {
    if (!amulet) {
        Log::Error("Can't reroll empty amulet.");
        return;
    }
    // Only the id is sent and the amulet is not touched here; OnAmuletChanged writes the new ship
    // when the server reports it.
    _connectionManager->SendRequest(
        Make<RerollAmuletShipRequest>(amulet->Id, Answer<RerollAmuletShipResponse>(this, std::move(callback))));
}

void AmuletManager::RerollAbilities(const Ptr<AmuletData>& amulet, std::vector<int32_t> indexes,
                                    Callback<void(bool)> callback) {
    if (!amulet) {
        Log::Error("Can't reroll empty amulet.");
        return;
    }
    _connectionManager->SendRequest(
        Make<RerollAmuletModifiersRequest>(amulet->Id, WireArray<int32_t>(std::move(indexes)),
                                           Answer<RerollAmuletModifiersResponse>(this, std::move(callback))));
}

// Has its own reply instead of Answer because success must also release the locks. The amulet
// stays in the unfinished set until OnAmuletChanged receives its finished record.
void AmuletManager::CompleteAmulet(const Ptr<AmuletData>& amulet, Callback<void(bool)> callback) {
    if (!amulet) {
        Log::Error("Can't create empty amulet.");
        return;
    }
    Log::Info("Creating amulet.");
    _connectionManager->SendRequest(Make<CompleteAmuletRequest>(
        amulet->Id, CompleteAmuletRequest::Reply(this, [this, callback](const Ptr<CompleteAmuletResponse>& answer) {
            const bool success = IsOk(answer);
            Log::Info("Amulet created: {0}", success);
            // The locks are released before the callback, so it already runs with co-op and the
            // currency shop unlocked.
            if (success)
                UnLock();
            if (callback)
                callback(success);
        })));
}

// Works as a toggle. With amulet 1 on ship 7, a call with ship 7 and amulet 1 takes it off and
// sends an empty ship id; a call with ship 7 and amulet 2 replaces it and sends 7.
void AmuletManager::Equip(ConfigId<ShipConfig> shipId, const Ptr<AmuletData>& amulet) {
    if (!amulet)
        return;
    // An invalid id, or a ship that does not load, gives null here; the local map is then left
    // alone and the request carries an empty ship id.
    const Ptr<ShipConfig> ship = shipId.Valid() ? ResourceSystem::Load<ShipConfig>(shipId.Id) : nullptr;
    bool equip = false;
    if (ship) {
        const auto entry = _equippedAmulets.find(ship->ConfigId());
        if (entry != _equippedAmulets.end() && entry->second == amulet) {
            Log::Info("Unequip amulet {0} from ship {1}", amulet->ToString(), ship->ToString());
            _equippedAmulets.erase(entry);
        } else {
            Log::Info("Equip amulet {0} on ship {1}", amulet->ToString(), ship->ToString());
            _equippedAmulets[ship->ConfigId()] = amulet;
            equip = true;
        }
    }
    // Made into text now because the reply may come later and needs it for its log line, also when
    // there is no ship.
    const std::string shipName = ship ? ship->ToString() : std::string("none");
    _connectionManager->SendRequest(Make<EquipAmuletRequest>(
        equip ? ConfigId<ShipConfig>(ship->ConfigId()) : ConfigId<ShipConfig>(), amulet->Id,
        EquipAmuletRequest::Reply(this, [amulet, shipName](const Ptr<EquipAmuletResponse>& answer) {
            if (!IsOk(answer))
                Log::Error("Can't equip {0} on ship {1}", amulet->ToString(), shipName);
        })));
}

void AmuletManager::RemoveNewMark(const Ptr<AmuletData>& amulet) {
    // Signals only if a mark was really there, so a repeated call is silent.
    if (amulet && _newAmulets.erase(amulet.Get()) > 0)
        AmuletChangedEvent(amulet);
}

// Searches the map in reverse, by amulet instead of by ship. IsEquipped rests on this result, so
// it also depends on the ship config loading.
Ptr<ShipConfig> AmuletManager::GetShipWhichEquipped(const Ptr<AmuletData>& amulet) const {
    for (const auto& [ship, equipped] : _equippedAmulets)
        if (equipped == amulet)
            return ResourceSystem::Load<ShipConfig>(ship);
    return nullptr;
}

Ptr<AmuletData> AmuletManager::GetEquippedAmulet(ConfigId<ShipConfig> ship) const {
    const auto entry = _equippedAmulets.find(ship.Id);
    return entry == _equippedAmulets.end() ? nullptr : entry->second;
}

std::vector<Ptr<AmuletData>> AmuletManager::GetAmuletsForShip(ConfigId<ShipConfig> ship) const {
    std::vector<Ptr<AmuletData>> amulets;
    for (const Ptr<AmuletData>& amulet : _amulets)
        if (IsFinished(amulet) && amulet->IsCanEquip(ship))
            amulets.push_back(amulet);
    return amulets;
}

// Co-op invitations and the currency shop wait while an unfinished amulet asks to be completed.
void AmuletManager::Lock() {
    // Either manager may be absent, hence the null checks. The lock is taken in the name of this
    // object, and UnLock has to pass the same one.
    if (const Ref<CoopManager> coop = AppContainerHolder::GetOptional<CoopManager>())
        coop->Lock(this);
    if (const Ref<IBuyCurrencyManager> shop = AppContainerHolder::GetOptional<IBuyCurrencyManager>())
        shop->LockShop(this);
}

// Can run without an earlier Lock, since CompleteAmulet calls it on every success.
void AmuletManager::UnLock() {
    if (const Ref<CoopManager> coop = AppContainerHolder::GetOptional<CoopManager>())
        coop->UnLock(this);
    if (const Ref<IBuyCurrencyManager> shop = AppContainerHolder::GetOptional<IBuyCurrencyManager>())
        shop->UnLockShop(this);
}

bool AmuletManager::TryLockUnfinishedAmulet(Ptr<AmuletData>& amulet) {
    // Cleared first, so that a false result comes with a null amulet whatever the caller passed
    // in.
    amulet = nullptr;
    // Goes through the list and not the unfinished set, because the set has no order and the first
    // in list order is wanted.
    for (const Ptr<AmuletData>& candidate : _amulets)
        if (!IsFinished(candidate)) {
            amulet = candidate;
            break;
        }
    if (!amulet)
        return false;
    Lock();
    return true;
}

void AmuletManager::Craft(ConfigId<ShopItemConfig> shopItem, Action callback) {
    const Ptr<ShopItemConfig> config = ResourceSystem::Load<ShopItemConfig>(shopItem.Id);
    if (!config) {
        Log::Error("[AmuletManager] No shop item {0} to craft", shopItem.Id);
        return;
    }
    const Ref<IShopManager> shop = AppContainerHolder::Container()->Get<IShopManager>();
    // An item without a price skips the check. If the price cannot be met, the window for buying
    // that currency opens instead, and neither the purchase nor the callback follows.
    if (config->Price && !shop->CheckPrice(*shop->GetRealPrice(*config->Price))) {
        if (const Ref<IBuyCurrencyManager> buy = AppContainerHolder::GetOptional<IBuyCurrencyManager>())
            buy->OpenBuyCurrencyWindow(config->Price->CurrencyConfig.Load(), {});
        return;
    }
    // Shown before Buy, so that the hide in the result handler comes after it even if the result
    // arrives at once.
    ISystemWindows::Current->ShowSingleLoad(ILoadWindow::MaxTimeToLive, {});
    shop->Buy(config, {this, [this](const IShopManager::Results& results) {
                           // A failed purchase hides the indicator too, and opens nothing.
                           ISystemWindows::Current->HideSingleLoad();
                           if (!results)
                               return;
                           Ptr<AmuletData> amulet;
                           // The bought amulet is found by being unfinished, not through the
                           // purchase results, so its change event must have added it by now;
                           // otherwise no screen opens.
                           if (!TryLockUnfinishedAmulet(amulet))
                               return;
                           if (const Ptr<AbstractPresenterConfig> presenter = amulet->Config->CraftPresenter.Load()) {
                               // The config's own parameters name no amulet: the screen is for the one just bought.
                               const Ptr<IPresenterParameters> parameters = presenter->GetParameters();
                               // Parameters of another type give null here, and the screen then
                               // opens with them unchanged.
                               if (const auto craft = parameters.As<AmuletCraftPresenterParameters>())
                                   craft->Amulet = amulet;
                               presenter->Open(parameters, true);
                           }
                       }});
    if (callback)
        callback();
}

} // namespace corvane
