#pragma once

#include "base/callback.h"
#include "base/date_time.h"
#include "base/fields/describe.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/economy/stores/i_store.h"
#include "game/presentation/screens/shop/price_item_data.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace corvane {

class ButtonController;
class ILimitData;
class Image;
class ItemConfig;
class Label;
class PriceButton;
class RectTransform;
class ShopItemConfig;
class UICurrencyItem;
class UniSlot;

// One item tile of a store, as the presenter hands it to the view.
struct StoreItemData {
    Ptr<IStoreItem> StoreItem;
    Ptr<PriceItemData> PriceData;
};

// A ship icon of a pack tile.
struct StorePackShip {
    Ptr<corvane::ItemConfig> ItemConfig;
    bool Favorite = false;
};

// A pack tile: the pack's own price and that of one unit of its alternative, which its reward popup sells again.
struct StorePackData {
    Ptr<IStoreItem> StoreItem;
    Ptr<PriceItemData> PriceData;
    Ptr<PriceItemData> AlternativeData;
    std::vector<StorePackShip> Ships;
    SpriteLink Icon;
};

// An item tile: the good in its slot and the price button.
class StoreStackItem final : public Component {
public:
    static void Describe(Fields<StoreStackItem>& f);

    Action BuyEvent;

    void SetData(const StoreItemData& data);
    void OnBuyClick() {
        if (BuyEvent)
            BuyEvent();
    }

    const Ref<Image>& BackImage() const { return _backImage; }
    const Ref<UniSlot>& Slot() const { return _itemSlot; }
    // The slot is filled again by the next SetData, as after a hide it may have let go of what it showed. The record
    // that it was filled from is kept for a good of the same reward.
    void ForgetSlot() { _slotFilled = false; }
    void OnDisable() override { ForgetSlot(); }
    const Ref<corvane::PriceButton>& PriceButton() const { return _priceButton; }

private:
    Ref<Image> _backImage;
    Ref<UniSlot> _itemSlot;
    Ref<corvane::PriceButton> _priceButton;
    Ptr<const IRewardObject> _shownReward;
    Ptr<UnislotData> _shownSlotData;
    bool _slotFilled = false;
};

// A ship icon inside a pack tile, with the player's favourite mark.
class StoreShipItem final : public Component {
public:
    static void Describe(Fields<StoreShipItem>& f);

    void SetData(const StorePackShip& ship);

private:
    Ref<Image> _icon;
    Ref<SceneObject> _favorite;
};

// A pack tile: its picture, the ships it may bring, its price and the price of its alternative.
class StorePackItem final : public Component {
public:
    static void Describe(Fields<StorePackItem>& f);

    Action BuyEvent;
    Action InfoEvent;
    Action AlternativeEvent;

    void SetData(const StorePackData& data, const Ref<SceneObject>& shipPrefab);
    void ClearShips();
    void OnBuyClick() {
        if (BuyEvent)
            BuyEvent();
    }
    void OnInfoClick() {
        if (InfoEvent)
            InfoEvent();
    }
    void OnAlternativeClick() {
        if (AlternativeEvent)
            AlternativeEvent();
    }

private:
    Ref<Image> _icon;
    Ref<PriceButton> _buyButton;
    Ref<PriceButton> _alternativeButton;
    Ref<SceneObject> _shipsContainer;
    std::vector<Ref<SceneObject>> _ships;
};

// The stack of one store: its title, its currency, its pack tiles and its grid of goods, whose last row is completed
// with empty tiles. The grid is as tall as all its rows, yet holds tiles only for the rows in view and a row on either
// side: as it scrolls, the tiles of the rows that leave are given the goods of those that come. The empty tiles stand
// after the last good, and are shown only while the last row is in view.
class StoreStack final : public Component {
public:
    static void Describe(Fields<StoreStack>& f);

    // Called on every press of a good's tile, with the good.
    std::function<void(const StoreItemData&, StoreStackItem&)> BuyEvent;

    void SetGoods(std::vector<StoreItemData> goods, const Ref<SceneObject>& tilePrefab);
    // Also while the good's row is out of view: its tile shows it so when the row comes back.
    void UpdateGood(uint32_t item, const StoreItemData& data);
    // Until the good's next update.
    void DisableGood(uint32_t item, const std::string& warning);
    // Gives the rows in view of `viewport` their tiles; `force` binds every tile again.
    void ShowRowsIn(const RectTransform& viewport, bool force = false);
    // Where a flight from the good starts: its slot while its row is in view, else the point of `viewport` nearest to
    // its cell. None for a good that the stack does not hold.
    std::optional<Vector3> FlyStart(uint32_t item, const RectTransform* viewport) const;
    void ClearItems();
    void ClearEmptyItems();
    void ClearPacks();

    const Ref<Label>& Title() const { return _title; }
    const Ref<SceneObject>& PacksContainer() const { return _packsContainer; }
    const Ref<SceneObject>& Container() const { return _container; }
    const Ref<UICurrencyItem>& CurrencyItem() const { return _uiCurrencyItem; }
    int GoodCount() const { return static_cast<int>(_goods.size()); }
    const std::vector<StoreItemData>& Goods() const { return _goods; }
    // The tile that shows the good, while its row is in view.
    Ref<StoreStackItem> Tile(uint32_t item) const;
    // The live tiles of the goods, in the order of their cells from the first in view.
    const std::vector<Ref<StoreStackItem>>& Tiles() const { return _tiles; }
    int FirstCell() const { return _first; }
    // The tiles that complete the last row, which carry no good.
    std::vector<Ref<SceneObject>>& EmptyItems() { return _emptyItems; }
    std::map<uint32_t, Ref<StorePackItem>>& PackItems() { return _packItems; }

private:
    void Bind(StoreStackItem& tile, int cell);
    void OnTileClick(const StoreStackItem& tile);
    int ColumnsNow() const;

    Ref<Label> _title;
    Ref<SceneObject> _packsContainer;
    Ref<SceneObject> _container;
    Ref<UICurrencyItem> _uiCurrencyItem;
    Ref<SceneObject> _tilePrefab;
    std::vector<StoreItemData> _goods;
    std::vector<std::optional<std::string>> _warnings;
    std::unordered_map<uint32_t, int> _indexOf;
    std::vector<Ref<StoreStackItem>> _tiles;
    std::vector<Ref<SceneObject>> _emptyItems;
    // Scratch of the rebinding, kept so that scrolling allocates nothing.
    std::vector<Ref<StoreStackItem>> _next;
    std::vector<Ref<StoreStackItem>> _spare;
    int _first = 0;
    int _cells = -1;
    bool _emptyShown = false;
    std::map<uint32_t, Ref<StorePackItem>> _packItems;
};

// The energy block: a day's refills for crystals, the refills left, the refill countdown and the way to premium.
class EnergyStack final : public Component {
public:
    static void Describe(Fields<EnergyStack>& f);

    Action BuyEvent;
    Action PremiumEvent;

    void SetShopItem(const Ptr<ShopItemConfig>& item, const ILimitData* limit);
    void UpdateEnergyTimer(bool isFull, DateTime generateTime);
    Vector3 FlyIconStart() const;
    void ActionBuy() {
        if (BuyEvent)
            BuyEvent();
    }
    void ActionPremium() {
        if (PremiumEvent)
            PremiumEvent();
    }

private:
    Ref<PriceButton> _buyButton;
    Ref<ButtonController> _premiumButton;
    Ref<Label> _buyCount;
    std::string _buyCountText;
    Ref<SceneObject> _flyIconStart;
    Ref<SceneObject> _timerGroup;
    Ref<Label> _timerText;
    std::string _timerFormat;
    std::string _notAvailString;
    std::string _availableLabelString;
    std::string _notAvailWarning;
    std::string _notAvailLimitWarning;
};

// A copy of a store part's template under parent, from the UI pool when there is one; none without a template.
Ref<SceneObject> TakeStorePart(const Ref<SceneObject>& prefab, const Ref<SceneObject>& parent);

} // namespace corvane
