/*
 * Keeps the player's items in step with the server and answers look-ups by id and by config. Init
 * reads the login list, then OnItemChanged applies each event, either to a known piece in place or
 * through AddItem. A piece lives in _items and is indexed by _byId, _byConfig and _arrival, with
 * _emptied counting the pieces at zero per config, so all of these must change together. Pieces of
 * another run of their game event stay stored, but look-ups pass over them through IsSeen. Changes
 * leave through DispatchChange, which tells the listeners first and then adds or withdraws craft
 * popups.
 */
#include "game/model/economy/items/item_manager.h"

#include "base/log.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/services/app_events/fb_events_proxy.h"
#include "game/ground/services/nuvra_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/open_rule_dynamic_window.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/items/item_config_popup_data.h"
#include "game/model/economy/items/item_manager_config.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/model/mechanics/stats/stat_param.h"

#include <algorithm>

namespace corvane {
namespace {

// OfConfig returns a reference, so it needs an empty list that outlives the call.
const std::vector<Ptr<ItemData>> None;

// Fields that the type does not name are sent as defaults. Type Id sends 1, 0, 0 after the event
// id; IdValueLevel sends the value, the level and 0; IdValueLevelObject sends all three.
void SendMetric(const StatItemConfig& config) {
    using Type = StatItemConfig::EventType;
    const bool value = config.Type != Type::Id;
    const bool level = config.Type == Type::IdValueLevel || config.Type == Type::IdValueLevelObject;
    const bool object = config.Type == Type::IdValueLevelObject;
    if (config.Type == Type::Disabled)
        return;
    NuvraManager::Instance().SendMetrics(config.EventId, value ? config.EventValue : 1, level ? config.EventLevel : 0,
                                         object ? config.EventObjectId : 0);
}

} // namespace

void ItemManager::Declare(Dependencies& needs) {
    needs.Inject(_connectionManager, "_connectionManager");
    needs.Inject(_timeManager, "_timeManager");
}

// The order matters: _gameEvents must be filled before the first AddItem, whose duplicate check
// asks IsSeen, and the listener is added last, so that events meet a complete item list.
void ItemManager::Init(IContainer&, Action ready) {
    const ItemManagerConfig& config = *ItemManagerConfig::Instance();
    for (const std::optional<ItemManagerConfig::GameEventItem>& entry : config.GameEventItems)
        if (entry)
            _gameEvents[entry->Item.Id()] = entry->GameEvent.Id();

    // A record whose config this client lacks is logged and left out, so that an old client can still play.
    for (const ServerData::Item& record : OrEmpty(_connectionManager->Data()->items)) {
        Ptr<ItemData> item;
        try {
            item = Make<ItemData>(record);
        } catch (const KeyError& error) {
            Log::Error("[ItemManager] {0}", error.what());
            continue;
        }
        AddItem(item, false);
    }
    // Nothing held at login is new; each is announced once, in list order.
    std::vector<Ptr<ItemData>> announced;
    // Collected into a list of its own before _newItems is cleared. Listeners then get false from
    // IsNew, and a listener that adds an item cannot disturb the loop that dispatches.
    for (const Ptr<ItemData>& item : _items)
        if (_newItems.contains(ConfigId<ItemConfig>(item->Config->ConfigId())))
            announced.push_back(item);
    _newItems.clear();
    for (const Ptr<ItemData>& item : announced)
        DispatchChange(item);

    // Stored only after the announcements above. While _craftItemsConfigs is unset, DispatchChange
    // stops after the listeners, so login items do not start popup registration early.
    std::vector<ConfigId<ItemConfig>> craftable;
    for (const std::optional<ItemManagerConfig::ItemCraftEntry>& entry : config.ItemCraftList)
        if (entry)
            craftable.push_back(entry->Item.Id());
    _craftItemsConfigs = std::move(craftable);
    // The price check needs managers that start later.
    Runner::OnInitialized({this, [this] { RegisterCraftPopups(); }});

    _eventToken = _connectionManager->AddEventListener<ItemChangedEventResponse>(
        {this, [this](const ItemChangedEventResponse& event) { OnItemChanged(event); }});
    ready();
}

void ItemManager::RegisterCraftPopups() {
    for (const ConfigId<ItemConfig> config : _craftItemsConfigs.value_or(std::vector<ConfigId<ItemConfig>>()))
        if (Count(config) < 1)
            RegisterAutoCraftPopup(config);
}

bool ItemManager::IsCraftListed(ConfigId<ItemConfig> config) const {
    return _craftItemsConfigs && std::ranges::find(*_craftItemsConfigs, config) != _craftItemsConfigs->end();
}

// May be called again at any time for the same config: each condition is checked here, and at most
// one registration per config exists.
void ItemManager::RegisterAutoCraftPopup(ConfigId<ItemConfig> config) {
    // Dismissed before: it stays away.
    const Settings& settings = *Settings::Instance();
    if (settings.HasTimeByConfig(config.Id)) {
        const DateTime dismissed = settings.GetTimeByConfig(config.Id);
        // UnRegisterAutoCraftPopup writes this time. The minimum value or a time still ahead of
        // the clock does not count as dismissed.
        if (dismissed > DateTime::MinValue && dismissed <= _timeManager->SystemTimeUTC())
            return;
    }
    // An entry exists from the moment the routine is launched, so a second call does not launch
    // another. If the item has been gained meanwhile, the call withdraws the popup instead.
    if (_registeredItems.contains(config)) {
        if (Count(config) > 0)
            UnRegisterAutoCraftPopup(config);
        return;
    }
    if (Count(config) > 0)
        return;
    // No popup for an item without a craft offer or one that cannot be bought now. A later change
    // of its evolution card brings the config here again.
    const Ptr<ShopItemConfig> craft = ItemManagerConfig::Instance()->GetCraftItem(config);
    if (!craft || !CommonUtility::CanPurchase(*craft))
        return;
    // The empty entry marks the config as taken before the routine runs. The routine fills it with
    // rules, and gives up if the entry has gone.
    _registeredItems[config];
    // Handles that no longer test true are dropped here, so the list does not grow with each
    // registration.
    std::erase_if(_registerRoutines, [](const RoutineHandle& routine) { return !routine; });
    _registerRoutines.push_back(Global::Launch(RegisterCraftPopupRoutine(config)));
}

Routine ItemManager::RegisterCraftPopupRoutine(ConfigId<ItemConfig> config) {
    // The manager can go away during a pause, so self is tested again after the waits and inside
    // the wait condition, which then ends the wait.
    const Ref<ItemManager> self(this);
    co_yield NextFrame();
    // Not in the middle of a reward.
    co_yield WaitWhile([self] { return self && self->_waitRegister; });
    if (!self)
        co_return;
    // Looked up only after the last pause. An iterator taken earlier could be invalid by now, as
    // the entry may have been erased while the routine waited.
    const auto registered = self->_registeredItems.find(config);
    if (registered == self->_registeredItems.end())
        co_return;
    const ItemManagerConfig& settings = *ItemManagerConfig::Instance();
    const Ptr<WindowData> data = Make<ItemConfigPopupData>(config.Load());
    const OpenRuleData rule = settings.CraftPopupOpenRule.value_or(OpenRuleData{});
    const Ref<IWindowManager> windows = self->_windowManager.GetOptional();
    // One rule per checked window, all with the same popup data. Each is kept in the entry even
    // without a window manager, and UnRegisterAutoCraftPopup later hands these same objects back
    // to be removed.
    for (const SceneObjectLinkSafe& checked : settings.CraftPopupCheckedWindows) {
        const Ptr<OpenRuleDynamicWindow> open = Make<OpenRuleDynamicWindow>(checked.Id(), data, rule);
        registered->second.push_back(open);
        if (windows)
            windows->RegisterAutoWindow(checked.Id(), open);
    }
}

void ItemManager::UnRegisterAutoCraftPopup(ConfigId<ItemConfig> config) {
    const auto registered = _registeredItems.find(config);
    if (registered == _registeredItems.end())
        return;
    if (const Ref<IWindowManager> windows = _windowManager.GetOptional())
        for (const Ptr<OpenRuleDynamicWindow>& rule : registered->second)
            windows->UnregisterAutoWindow(rule);
    // This time makes RegisterAutoCraftPopup turn the config away from now on, so a popup
    // withdrawn once is not registered again, even if the item is used up later.
    Settings::Instance()->SetTimeByConfig(config.Id, _timeManager->SystemTimeUTC());
    _registeredItems.erase(registered);
}

const std::vector<Ptr<OpenRuleDynamicWindow>>* ItemManager::RegisteredCraftPopup(ConfigId<ItemConfig> config) const {
    const auto registered = _registeredItems.find(config);
    return registered == _registeredItems.end() ? nullptr : &registered->second;
}

// The listener and the routines are stopped before the maps are cleared, so neither can work on
// half-emptied state. _arrival is keyed by raw pointers and must not outlive the items.
void ItemManager::OnShutdown() {
    _eventToken.Dispose();
    for (RoutineHandle& routine : _registerRoutines)
        Global::Stop(routine);
    _registerRoutines.clear();
    _registeredItems.clear();
    _craftItemsConfigs.reset();
    _items.clear();
    _byId.clear();
    _byConfig.clear();
    _arrival.clear();
    _emptied.clear();
    _newItems.clear();
    _gameEvents.clear();
    ItemChangeEvent.Clear();
}

// Items without a game event are seen at all times. For others the start of the current run must
// equal the item's EventTime, so the answer can change while the item does not, and must not be
// stored.
bool ItemManager::IsSeen(const ItemData& item) const {
    const auto event = _gameEvents.find(ConfigId<ItemConfig>(item.Config->ConfigId()));
    if (event == _gameEvents.end())
        return true;
    const Ref<IGameEventManager> events = _gameEventManager.GetOptional();
    // Without the event manager the run cannot be told, so the piece counts as unseen.
    if (!events)
        return false;
    const Ref<IGameEventData> data = events->GameEvent(event->second);
    return data && data->StartTime() == item.EventTime;
}

const std::vector<Ptr<ItemData>>& ItemManager::OfConfig(ConfigId<ItemConfig> config) const {
    const auto found = _byConfig.find(config);
    return found == _byConfig.end() ? None : found->second;
}

std::vector<Ptr<ItemData>> ItemManager::Items() const {
    std::vector<Ptr<ItemData>> seen;
    seen.reserve(_items.size());
    for (const Ptr<ItemData>& item : _items)
        if (IsSeen(*item))
            seen.push_back(item);
    return seen;
}

Ptr<ItemData> ItemManager::Item(ItemId id) const {
    const auto found = _byId.find(id);
    if (found == _byId.end())
        return nullptr;
    // Several pieces can share an id, for example one from an earlier event run and one from the
    // current run. The first seen one in arrival order is returned.
    for (const Ptr<ItemData>& item : found->second)
        if (IsSeen(*item))
            return item;
    return nullptr;
}

// Prefers a piece that is really held. Seen pieces with counts 0, 0 and 3 give the third; with 0
// and 0 the first is returned, so a result does not prove that the player has any.
Ptr<ItemData> ItemManager::Item(ConfigId<ItemConfig> config) const {
    Ptr<ItemData> first;
    for (const Ptr<ItemData>& item : OfConfig(config)) {
        if (!IsSeen(*item))
            continue;
        if (item->Count() >= 1)
            return item;
        if (!first)
            first = item;
    }
    return first;
}

Ptr<ItemData> ItemManager::GetFakeItem(const Ptr<ItemConfig>& config, int32_t count, int32_t level,
                                       std::optional<corvane::Rank> rank) {
    // The piece is not added to the manager's lists. The config must not be null even when a rank
    // is given, because the argument of value_or is evaluated in either case.
    return Make<ItemData>(NextFakeId(), config, rank.value_or(config->GetMinRankForLevel(level)), count, level, 0.0f,
                          0);
}

int32_t ItemManager::Count(ConfigId<ItemConfig> config) const {
    int32_t sum = 0;
    for (const Ptr<ItemData>& item : OfConfig(config))
        if (IsSeen(*item))
            sum += item->Count();
    return sum;
}

corvane::Rank ItemManager::Rank(ConfigId<ItemConfig> config) const {
    const Ptr<ItemConfig> record = config.Load();
    if (!record)
        return Rank::C;
    // Emptied pieces take part as well, so the highest rank is still reported after the count has
    // dropped to 0. With no seen piece the config's lowest rank is the answer.
    std::optional<corvane::Rank> highest;
    for (const Ptr<ItemData>& item : OfConfig(config))
        if (IsSeen(*item) && (!highest || item->Rank > *highest))
            highest = item->Rank;
    return highest.value_or(record->MinRank());
}

int32_t ItemManager::Level(ConfigId<ItemConfig> config) const {
    if (!config.Load())
        return 0;
    // The level of the one piece that Item picks, not the highest among several pieces.
    const Ptr<ItemData> item = Item(config);
    return item ? item->Level : 0;
}

void ItemManager::NoteNewItem(const Ptr<ItemData>& item) {
    // Erased before the dispatch, so listeners already find the config not new, and a second call
    // does nothing. The mark belongs to the config, so noting one piece clears it for all its
    // pieces.
    if (_newItems.erase(ConfigId<ItemConfig>(item->Config->ConfigId())) > 0)
        DispatchChange(item);
}

bool ItemManager::IsNew(ConfigId<ItemConfig> config) const {
    return _newItems.contains(config);
}

bool ItemManager::Check(const ItemCondition& condition) const {
    const Ptr<ItemData> item = Item(condition.ItemConfig.Id());
    // Judges the single piece that Item picks, not the sum over pieces. Without a piece the level
    // bounds are ignored: MinCount 0 holds and MinCount 1 does not.
    const bool holds = item ? condition.MinLevel <= item->Level && item->Level <= condition.MaxLevel &&
                                  condition.MinCount <= item->Count() && item->Count() <= condition.MaxCount
                            : condition.MinCount < 1;
    // Not turns the result round: a condition that fails gives true when Not is set.
    return holds != condition.Not;
}

bool ItemManager::Check(const ItemRankCondition& condition) const {
    const Ptr<ItemConfig> config = condition.ItemConfig.Load();
    if (!config)
        return condition.Not;
    const ConfigId<ItemConfig> id = condition.ItemConfig.Id();
    const std::vector<Ptr<ItemData>>& pieces = OfConfig(id);
    // Returning Not equals a failed condition after the inversion at the end, as with the missing
    // config above.
    if (std::ranges::none_of(pieces, [this](const Ptr<ItemData>& item) { return IsSeen(*item); }))
        return condition.Not;
    const corvane::Rank required = condition.NeedMaxRankIgnoreRank ? config->MaxRank() : condition.Rank;
    // One piece with a count of at least 1 must meet the rank by itself. More accepts the required
    // rank and higher, otherwise that rank and lower.
    const bool holds = std::ranges::any_of(pieces, [&](const Ptr<ItemData>& item) {
        if (!IsSeen(*item) || item->Count() < 1)
            return false;
        return RankExtension::CheckCondition(item->Rank, required,
                                             condition.More ? EqualType::MoreOrEqual : EqualType::LessOrEqual);
    });
    return holds != condition.Not;
}

void ItemManager::Append(const Ptr<ItemData>& item) {
    // The index in _items serves as the arrival number. It stays unique only as long as pieces are
    // not removed one by one.
    _arrival[item.Get()] = _items.size();
    if (item->Count() < 1)
        ++_emptied[ConfigId<ItemConfig>(item->Config->ConfigId())];
    _items.push_back(item);
    _byId[item->Id].push_back(item);
    _byConfig[ConfigId<ItemConfig>(item->Config->ConfigId())].push_back(item);
}

// The index by id keeps arrival order, so the first seen piece of an id is the one that look-ups find.
void ItemManager::ChangeId(const Ptr<ItemData>& item, ItemId id) {
    // Must run while the item still has its old id, which is the key of the list to leave. Empty
    // lists are erased, so used-up ids do not pile up in the map.
    if (const auto found = _byId.find(item->Id); found != _byId.end()) {
        std::erase(found->second, item);
        if (found->second.empty())
            _byId.erase(found);
    }
    item->SetFakeId(id);
    std::vector<Ptr<ItemData>>& pieces = _byId[id];
    // The piece must have gone through Append, or at() throws. With arrivals 2 and 7 in the list,
    // a piece with arrival 4 goes between them; if none is later, it goes to the end.
    const size_t arrival = _arrival.at(item.Get());
    const auto position =
        std::ranges::find_if(pieces, [&](const Ptr<ItemData>& other) { return _arrival.at(other.Get()) > arrival; });
    pieces.insert(position, item);
}

// The object passed in is kept only when no stack or emptied piece can take its values. Otherwise
// an existing object is changed, and the caller must look the item up to get it.
void ItemManager::AddItem(const Ptr<ItemData>& data, bool dispatchChange) {
    const ItemConfig& config = *data->Config;
    // Only server ids, 0 or more, need a positive count. A piece with a negative id may come in
    // empty and is then counted in _emptied.
    if (data->Count() <= 0 && data->Id.Id >= 0) {
        Log::Error("Item count < 1 ({0})", config.ToString());
        return;
    }
    if (!config.Stacking && data->Count() > 1) {
        Log::Error("Item count > 1 && Stacking == false ({0})", config.ToString());
        data->SetCount(1);
    }
    if (config.Stacking && config.Single)
        Log::Error("Item Single == true && Stacking == true ({0})", config.ToString());

    if (config.Stacking) {
        // Only the count is merged: a stack of 4 that receives 3 becomes 7, within the cap of
        // SetCount, and keeps its level and rank.
        if (const Ptr<ItemData> same = Item(data->Id)) {
            const bool wasEmpty = same->Count() < 1;
            if (wasEmpty)
                MarkNew(*same);
            // _emptied goes down only when the stack really leaves zero; a wrong count there would
            // make the scan below run needlessly or miss a piece to reuse.
            same->SetCount(same->Count() + data->Count());
            if (wasEmpty && same->Count() >= 1)
                --_emptied[ConfigId<ItemConfig>(same->Config->ConfigId())];
            if (dispatchChange) {
                Report(*same);
                DispatchChange(same);
            }
            return;
        }
    }

    // Only a single or stacking config can have a piece to complain of, and it has one piece as a rule; for others
    // the scan is needed only while an emptied piece waits to be used again, which keeps a large login linear.
    Ptr<ItemData> reused;
    const ConfigId<ItemConfig> configId(config.ConfigId());
    const bool scan = config.Single || config.Stacking || _emptied[configId] > 0;
    for (const Ptr<ItemData>& item : scan ? OfConfig(configId) : None) {
        // A piece of an earlier run of its game event is out of sight, and the new run's piece is no duplicate of it.
        if (item->Count() > 0 && IsSeen(*item)) {
            if (config.Single)
                Log::Error("Duplicate single item {0}", config.ToString());
            if (config.Stacking)
                Log::Error("Duplicate stackable item {0}", config.ToString());
        } else if (item->Count() < 1 && !reused) {
            // The first emptied piece is taken, even one from another event run. The loop goes on
            // so that later duplicates are still logged.
            reused = item;
        }
    }
    if (reused) {
        // ChangeId has to come before Replace, which overwrites Id directly. The other way round,
        // the old id could no longer be found and its entry in _byId would stay.
        ChangeId(reused, data->Id);
        reused->Replace(*data);
        if (reused->Count() >= 1)
            --_emptied[configId];
    } else {
        reused = data;
        Append(data);
    }
    MarkNew(*reused);
    // Login passes false, so the pieces read there send no metrics; Init announces the new ones
    // itself.
    if (dispatchChange) {
        Report(*reused);
        DispatchChange(reused);
    }
}

void ItemManager::Report(const ItemData& item) const {
    const auto stat = item.Config.As<StatItemConfig>();
    if (!stat)
        return;
    SendMetric(*stat);
    if (stat->FacebookEvent.Enabled)
        FbEventsProxy::LogData(stat->FacebookEvent);
}

// Listeners run first, so they can still see the popup registered for an item that has just
// arrived.
void ItemManager::DispatchChange(const Ptr<ItemData>& item) {
    ItemChangeEvent(item);
    if (!_craftItemsConfigs)
        return;
    // A card can complete the craft price of the item that it evolves.
    if (const auto card = item->Config.As<EvolutionCardConfig>())
        if (card->EvolutedItem && IsCraftListed(card->EvolutedItem.Id()))
            RegisterAutoCraftPopup(card->EvolutedItem.Id());
    // The item itself, crafted or won, has no more use for its popup.
    const ConfigId<ItemConfig> config(item->Config->ConfigId());
    // Count includes seen pieces only, so a piece from another event run does not withdraw the
    // popup.
    if (_registeredItems.contains(config) && Count(config) > 0)
        UnRegisterAutoCraftPopup(config);
}

void ItemManager::OnItemChanged(const ItemChangedEventResponse& event) {
    if (!event.Data)
        return;
    const ItemData::ChangedData& record = *event.Data;
    // The known object is changed in place, so everyone who shares it sees the new values without
    // a new look-up.
    if (const Ptr<ItemData> item = Item(record.Id)) {
        const bool wasEmpty = item->Count() < 1;
        item->UpdateItem(record);
        // The difference is 1 when the piece has just been emptied, -1 when it is filled again and
        // 0 otherwise. From 3 to 0 gives 1 - 0 = 1; from 0 to 2 gives 0 - 1 = -1.
        _emptied[ConfigId<ItemConfig>(item->Config->ConfigId())] += (item->Count() < 1) - wasEmpty;
        // An emptied item no longer answers to its server id, so that a later arrival of the config can take it.
        if (item->Count() < 1)
            ChangeId(item, NextFakeId());
        DispatchChange(item);
        return;
    }
    // An unknown item with nothing left has no state to update, and adding it would only log an
    // error.
    if (record.Count < 1)
        return;
    Ptr<ItemData> item;
    try {
        item = Make<ItemData>(record);
    } catch (const KeyError& error) {
        Log::Error("[ItemManager] {0}", error.what());
        return;
    }
    // Unlike at login, a piece from a run other than the current one is not stored.
    if (IsSeen(*item))
        AddItem(item, true);
}

} // namespace corvane
