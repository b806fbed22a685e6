#pragma once

#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/model/economy/items/item_data.h"

namespace corvane {

// The player's items as the server last reported them. It never changes an item itself: upgrades, purchases and
// rewards arrive as the server's item events. Items of a past run of their game event stay held but are seen by no
// look-up.
class IItemManager : public IManager {
public:
    // After every change that the manager applies.
    Signal<const Ptr<ItemData>&> ItemChangeEvent;

    // Those that are seen, in the order of arrival.
    virtual std::vector<Ptr<ItemData>> Items() const = 0;
    virtual Ptr<ItemData> Item(ItemId id) const = 0;
    // A piece with a count if there is one, else any piece; null when none is seen.
    virtual Ptr<ItemData> Item(ConfigId<ItemConfig> config) const = 0;
    Ptr<ItemData> Item(const ItemConfig& config) const { return Item(ConfigId<ItemConfig>(config.ConfigId())); }
    // A preview of an item that is not the player's, with a negative id. Without a rank, the lowest for the level.
    virtual Ptr<ItemData> GetFakeItem(const Ptr<ItemConfig>& config, int32_t count, int32_t level,
                                      std::optional<Rank> rank = std::nullopt) = 0;
    virtual int32_t Count(ConfigId<ItemConfig> config) const = 0;
    // The highest rank of any piece, counted or not; the lowest rank of the config without one.
    virtual corvane::Rank Rank(ConfigId<ItemConfig> config) const = 0;
    virtual int32_t Level(ConfigId<ItemConfig> config) const = 0;
    // The player has seen the item: its config loses the new mark.
    virtual void NoteNewItem(const Ptr<ItemData>& item) = 0;
    virtual bool Check(const ItemCondition& condition) const = 0;
    virtual bool Check(const ItemRankCondition& condition) const = 0;
    virtual bool IsNew(ConfigId<ItemConfig> config) const = 0;
    // Withdraws the item's automatic craft popup, which then stays away for good: the player has dismissed it or
    // taken the offer.
    virtual void UnRegisterAutoCraftPopup(ConfigId<ItemConfig> config) = 0;
    // While set, no craft popup is registered; those that became due wait for it to clear.
    virtual void WaitRegisterAutoCraftPopup(bool value) = 0;
};

} // namespace corvane
