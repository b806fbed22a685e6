/*
 * Builds the display slots of collectible cards and prices the cards that a deck still lacks. The
 * card-slot form is the common starting point, and the reward and carousel forms change a few of
 * its fields. For a deck, the number of missing cards is counted first and then passed in to get
 * the price.
 */
#include "game/model/economy/items/cards/card_configs.h"

#include "base/fields/fields.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/economy/items/cards/i_card_info_opener.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/shop/shop_item_config_price.h"

namespace corvane {

void CardItemConfig::Describe(Fields<CardItemConfig>& f) {
    f.With(ConfigTypeId{1260});
    f.Base<ItemConfig>();
    f("Back", &CardItemConfig::Back);
    f("Shirt", &CardItemConfig::Shirt);
    f("DebriefingIcon", &CardItemConfig::DebriefingIcon);
    f("BorderColor", &CardItemConfig::BorderColor);
}

// The two other slot forms start from this one, so a field set here shows up in them too unless
// they reset it.
Ptr<UnislotData> CardItemConfig::GetSlotDataForCardSlot() const {
    const Ptr<UnislotData> slot = ItemSlotData();
    slot->BackSprite = Back;
    slot->BorderColor = BorderColor;
    slot->Shirt = Shirt;
    slot->SetCountFormat("x{0}");
    slot->SideText = LocalizedOrKey(Title);
    // A card's slot outside its deck opens the card's info, with the way on to its deck.
    const auto card = corvane::ConfigId<CardItemConfig>(ConfigId());
    // The callback holds the card's id, not the config object, and loads the config at the click.
    // The opener is also looked up then, so it may be set after the slot is built.
    slot->CustomClickCallback = Action(Owner::None(), [card] {
        if (ICardInfoOpener::Current)
            if (const Ptr<CardItemConfig> config = card.Load())
                ICardInfoOpener::Current->OpenCard(config, true);
    });
    return slot;
}

// Only the back, icon and side text differ; shirt, border colour, count format and click action
// stay as set for the card slot.
Ptr<UnislotData> CardItemConfig::GetSlotData() const {
    const Ptr<UnislotData> slot = GetSlotDataForCardSlot();
    slot->BackSprite = AssetId<Sprite>();
    slot->SetIcon(DebriefingIcon);
    slot->SideText.clear();
    return slot;
}

Ptr<UnislotData> CardItemConfig::GetSlotDataCarousel() const {
    const Ptr<UnislotData> slot = GetSlotDataForCardSlot();
    slot->Count = 0;
    return slot;
}

// Counts entries of the list, so a card listed twice and not held counts as two.
int32_t CardCollectionConfig::MissingCount(const IItemManager& items) const {
    int32_t missing = 0;
    for (const CardItemConfigLinkSafe& card : OrEmpty(Cards))
        if (items.Count(corvane::ConfigId<ItemConfig>(card.ConfigId())) == 0)
            ++missing;
    return missing;
}

Ptr<ShopItemConfigPrice> CardCollectionConfig::LackingCardsPrice(int32_t missing) const {
    if (!LackingCardPrice)
        return nullptr;
    // Works on a copy, since writing to the configured price would change the cost of a single
    // card for later calls. At 25 a card, 4 missing cards cost 100.
    const auto price = Make<ShopItemConfigPrice>(*LackingCardPrice);
    price->Value = LackingCardPrice->Value * missing;
    return price;
}

void CardCollectionConfig::Describe(Fields<CardCollectionConfig>& f) {
    f.With(ConfigTypeId{1261});
    f("Title", &CardCollectionConfig::Title);
    f("Icon", &CardCollectionConfig::Icon);
    f("BorderColor", &CardCollectionConfig::BorderColor);
    f("Cards", &CardCollectionConfig::Cards);
    f("Rewards", &CardCollectionConfig::Rewards);
    f("LackingCardPrice", &CardCollectionConfig::LackingCardPrice);
    f("LackingCardLimit", &CardCollectionConfig::LackingCardLimit);
}

namespace {
const Registered<CardItemConfig, CardCollectionConfig> registered;
}

} // namespace corvane
