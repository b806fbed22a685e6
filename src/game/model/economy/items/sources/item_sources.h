#pragma once

#include "game/ground/content/configs/config_links.h"
#include "game/model/economy/items/sources/i_item_source.h"

namespace corvane {

class AbstractStoreConfig;

// The store that sells the item's evolution card; for the card collections.
class ShopItemSource final : public Object, public IItemSource {
public:
    explicit ShopItemSource(Ptr<ItemConfig> item) : _item(std::move(item)) {}

    // The first shown store that sells the card; null when none does.
    Ptr<AbstractStoreConfig> Store() const;

    Ptr<ItemConfig> Item() const override { return _item; }
    std::string ButtonTitle() const override;
    bool ButtonEnabled() const override { return true; }
    bool IsLimited() const override { return false; }
    std::optional<std::string> Description() const override { return std::nullopt; }
    bool Available() const override { return Store() != nullptr; }
    TimeSpan Remaining() const override { return TimeSpan::MaxValue; }
    void OpenPopup() override;
    void Open() override;

private:
    Ptr<ItemConfig> _item;
};

// A ship that the fleet's buy list sells at once: the button opens the ship-unlock popup on its shop item.
class BuyNowItemSource final : public Object, public IItemSource {
public:
    BuyNowItemSource(Ptr<ItemConfig> item, ShopItemConfigLinkSafe shopItem)
        : _item(std::move(item)), _shopItem(std::move(shopItem)) {}

    const ShopItemConfigLinkSafe& ShopItem() const { return _shopItem; }

    Ptr<ItemConfig> Item() const override { return _item; }
    std::string ButtonTitle() const override;
    bool ButtonEnabled() const override { return true; }
    bool IsLimited() const override { return false; }
    // The ship's unlock text; the not-gained text for an item that is no ship.
    std::optional<std::string> Description() const override;
    // While the shop item's condition holds.
    bool Available() const override;
    TimeSpan Remaining() const override { return TimeSpan::MaxValue; }
    void OpenPopup() override;
    void Open() override;

private:
    Ptr<ItemConfig> _item;
    ShopItemConfigLinkSafe _shopItem;
};

// Nowhere yet: a disabled button that says the item comes soon, or one that points at the shop for an item that is
// sold there from time to time.
class SoonItemSource final : public Object, public IItemSource {
public:
    explicit SoonItemSource(Ptr<ItemConfig> item) : _item(std::move(item)) {}

    // Listed in the item manager config's NotSoonItems.
    bool IsNotSoon() const;

    Ptr<ItemConfig> Item() const override { return _item; }
    std::string ButtonTitle() const override;
    bool ButtonEnabled() const override { return false; }
    bool IsLimited() const override { return !IsNotSoon(); }
    std::optional<std::string> Description() const override { return std::nullopt; }
    bool Available() const override { return false; }
    TimeSpan Remaining() const override { return TimeSpan::MaxValue; }
    void OpenPopup() override;
    void Open() override;

private:
    Ptr<ItemConfig> _item;
};

} // namespace corvane
