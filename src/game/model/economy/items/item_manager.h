#pragma once

#include "base/routine.h"
#include "base/routine_runner.h"
#include "base/token.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/model/economy/items/i_item_manager.h"

#include <unordered_map>
#include <unordered_set>

namespace corvane {

class AbstractGameEventConfig;
class IConnectionManager;
class IGameEventManager;
class ITimeManager;
class IWindowManager;
class OpenRuleDynamicWindow;

// Builds the item list from the login and follows the server's item events. Look-ups by id and by config go through
// indexes that hold every item, seen or not, in arrival order, so none of them scans the list.
class ItemManager final : public Object, public IItemManager {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    std::vector<Ptr<ItemData>> Items() const override;
    Ptr<ItemData> Item(ItemId id) const override;
    Ptr<ItemData> Item(ConfigId<ItemConfig> config) const override;
    using IItemManager::Item;
    Ptr<ItemData> GetFakeItem(const Ptr<ItemConfig>& config, int32_t count, int32_t level,
                              std::optional<corvane::Rank> rank) override;
    int32_t Count(ConfigId<ItemConfig> config) const override;
    corvane::Rank Rank(ConfigId<ItemConfig> config) const override;
    int32_t Level(ConfigId<ItemConfig> config) const override;
    void NoteNewItem(const Ptr<ItemData>& item) override;
    bool Check(const ItemCondition& condition) const override;
    bool Check(const ItemRankCondition& condition) const override;
    bool IsNew(ConfigId<ItemConfig> config) const override;
    void UnRegisterAutoCraftPopup(ConfigId<ItemConfig> config) override;
    void WaitRegisterAutoCraftPopup(bool value) override { _waitRegister = value; }

    // A listed ship or drone that the player lacks and can pay the craft of gets a popup that opens by itself on the
    // craft popup's windows, unless it was dismissed before. One that the player now owns loses its popup.
    void RegisterAutoCraftPopup(ConfigId<ItemConfig> config);
    // The rules that the item's popup has registered; empty while they wait to be made.
    const std::vector<Ptr<OpenRuleDynamicWindow>>* RegisteredCraftPopup(ConfigId<ItemConfig> config) const;

    // Adds an item that arrived: a stacking one joins its piece, an emptied piece of the config is used again, and
    // anything else is appended.
    void AddItem(const Ptr<ItemData>& data, bool dispatchChange);

private:
    // Whether the item is of the current run of its game event, if it has one.
    bool IsSeen(const ItemData& item) const;
    const std::vector<Ptr<ItemData>>& OfConfig(ConfigId<ItemConfig> config) const;
    void Append(const Ptr<ItemData>& item);
    void ChangeId(const Ptr<ItemData>& item, ItemId id);
    ItemId NextFakeId() { return ItemId(_nextFakeItemId--); }
    void MarkNew(const ItemData& item) { _newItems.insert(ConfigId<ItemConfig>(item.Config->ConfigId())); }
    void Report(const ItemData& item) const;
    void DispatchChange(const Ptr<ItemData>& item);
    void OnItemChanged(const ItemChangedEventResponse& event);
    bool IsCraftListed(ConfigId<ItemConfig> config) const;
    void RegisterCraftPopups();
    Routine RegisterCraftPopupRoutine(ConfigId<ItemConfig> config);

    Ref<IConnectionManager> _connectionManager;
    Ref<ITimeManager> _timeManager;
    LazyProvider<IGameEventManager> _gameEventManager;
    LazyProvider<IWindowManager> _windowManager;
    std::vector<Ptr<ItemData>> _items;
    std::unordered_map<ItemId, std::vector<Ptr<ItemData>>> _byId;
    std::unordered_map<ConfigId<ItemConfig>, std::vector<Ptr<ItemData>>> _byConfig;
    // The place of each item in the list, and for each config how many of its pieces have no count.
    std::unordered_map<const ItemData*, size_t> _arrival;
    std::unordered_map<ConfigId<ItemConfig>, int32_t> _emptied;
    std::unordered_set<ConfigId<ItemConfig>> _newItems;
    std::unordered_map<ConfigId<ItemConfig>, ConfigId<AbstractGameEventConfig>> _gameEvents;
    // Shared by previews and emptied items.
    int64_t _nextFakeItemId = -1;
    // For each item, the rules of its craft popup; an empty list while its registration waits.
    std::unordered_map<ConfigId<ItemConfig>, std::vector<Ptr<OpenRuleDynamicWindow>>> _registeredItems;
    std::vector<RoutineHandle> _registerRoutines;
    // Known from start-up on; until then no change registers a popup.
    std::optional<std::vector<ConfigId<ItemConfig>>> _craftItemsConfigs;
    bool _waitRegister = false;
    Token _eventToken;
};

} // namespace corvane
