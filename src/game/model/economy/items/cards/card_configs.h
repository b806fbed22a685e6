#pragma once

#include "base/math/color.h"
#include "game/model/economy/items/item_config.h"

namespace corvane {

class IItemManager;
class ShopItemConfigPrice;

// A collectible card of a game event's deck, owned as an item.
class CardItemConfig final : public ItemConfig {
public:
    SpriteLink Back;
    SpriteLink Shirt;
    // Its picture outside card slots, as in rewards.
    SpriteLink DebriefingIcon;
    Color BorderColor;

    // As a slot of its deck shows it: its back, shirt and localised title, with its count as "x{0}".
    Ptr<UnislotData> GetSlotDataForCardSlot() const;
    // Outside card slots, as in rewards: no back and no side text, with the debriefing icon.
    Ptr<UnislotData> GetSlotData() const override;
    // In the carousel, with no count.
    Ptr<UnislotData> GetSlotDataCarousel() const;

    static void Describe(Fields<CardItemConfig>& f);
};

// A deck of cards that the player gathers and completes for its rewards. Missing cards can be bought.
class CardCollectionConfig final : public ConfigBase {
public:
    std::string Title;
    SpriteLink Icon;
    Color BorderColor;
    std::optional<std::vector<CardItemConfigLinkSafe>> Cards;
    // For the whole deck.
    std::optional<std::vector<IRewardObjectLinkSafe>> Rewards;
    // Of one missing card.
    Ptr<ShopItemConfigPrice> LackingCardPrice;
    // Bounds the buying of missing cards; none leaves it unbounded.
    LimitConfigLink LackingCardLimit;

    // The cards of the deck that the player holds none of.
    int32_t MissingCount(const IItemManager& items) const;
    // The price of the missing cards: the price of one, times their number. Null without a price.
    Ptr<ShopItemConfigPrice> LackingCardsPrice(int32_t missing) const;

    static void Describe(Fields<CardCollectionConfig>& f);
};

} // namespace corvane
