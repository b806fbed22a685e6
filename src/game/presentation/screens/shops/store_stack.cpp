/*
 * Shows the contents of the store: goods in a scrolling grid, packs with their ships, and the
 * energy purchase. SetGoods stores the goods' records without making tiles; ShowRowsIn then
 * creates or reuses tiles for the rows near the viewport, and Bind fills them. A click travels
 * back through OnTileClick, which turns the tile's place into a good and raises BuyEvent. A good's
 * index in _goods is also its index in _warnings and its cell in the grid, and _tiles covers the
 * cells from _first on. Tiles, packs and ship icons come from TakeStorePart and are given back
 * with DestroyOrMoveToPool.
 */
#include "game/presentation/screens/shops/store_stack.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "base/log.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/layout/layout_groups.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_manager.h"
#include "game/model/economy/rewards/reward_carrier.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/economy/shop/shop_manager.h"
#include "game/model/economy/stores/store_config.h"
#include "game/model/economy/stores/store_data.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/presentation/kit/rewards/pack_reward_view.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/kit/widgets/currency/currency_item.h"
#include "game/presentation/screens/shops/offers_panel.h"
#include "game/presentation/screens/shops/store_tab.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {
namespace {

const Registered<StoreStackItem, StoreShipItem, StorePackItem, StoreStack, EnergyStack> registered;

// The map is emptied before the tiles are given back, so nothing can find a returned tile through
// it.
template <class T>
void ReturnAll(std::map<uint32_t, Ref<T>>& tiles) {
    for (auto& [id, tile] : std::exchange(tiles, {}))
        if (tile)
            DestroyOrMoveToPool(Ref<SceneObject>(&tile->Node()));
}

} // namespace

// Gives null for a null prefab, so callers must test the result. Without a pool manager the spawn
// call is made with a null pool.
Ref<SceneObject> TakeStorePart(const Ref<SceneObject>& prefab, const Ref<SceneObject>& parent) {
    if (!prefab)
        return nullptr;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    return SpawnOrInstantiate(pool, prefab, parent);
}

// The button's key has no leading underscore, unlike the other two. The keys are strings of their
// own, so renaming a member does not change them.
void StoreStackItem::Describe(Fields<StoreStackItem>& f) {
    f("_backImage", &StoreStackItem::_backImage);
    f("_itemSlot", &StoreStackItem::_itemSlot);
    f("priceButton", &StoreStackItem::_priceButton);
    f.Method("OnBuyClick", &StoreStackItem::OnBuyClick);
}

// A record without a store item leaves the tile as it was. The slot shows the actual reward that
// the configured one resolves to, and is left alone when there is none.
void StoreStackItem::SetData(const StoreItemData& data) {
    if (!data.StoreItem)
        return;
    const Ptr<IRewardObject> reward =
        data.StoreItem->ShopItemConfig() ? data.StoreItem->ShopItemConfig()->Reward.Load() : nullptr;
    const Ptr<const IRewardObject> actual = reward ? reward->GetActualReward() : nullptr;
    // A tile of a recycled grid that is handed a good with the reward it already shows keeps its slot as it is, and
    // after a hide fills it again from the record that it had.
    if (_itemSlot && actual && (actual != _shownReward || !_slotFilled)) {
        // A new reward fetches new slot data; the same reward with an emptied slot reuses
        // _shownSlotData; the same reward in a filled slot does not get here.
        if (actual != _shownReward || !_shownSlotData)
            _shownSlotData = actual->GetSlotData();
        _itemSlot->SetData(Ptr<Object>(const_cast<IRewardObject*>(actual.Get())), _shownSlotData, {});
        _shownReward = actual;
        _slotFilled = true;
    }
    // Outside the slot's condition, so a changed price reaches a tile whose reward stayed the
    // same.
    if (_priceButton && data.PriceData)
        _priceButton->SetData(*data.PriceData);
}

void StoreShipItem::Describe(Fields<StoreShipItem>& f) {
    f("_icon", &StoreShipItem::_icon);
    f("_favorite", &StoreShipItem::_favorite);
}

void StoreShipItem::SetData(const StorePackShip& ship) {
    // Set both ways, so an icon that comes from the pool does not keep the mark of an earlier
    // ship.
    if (_favorite)
        _favorite->SetActive(ship.Favorite);
    if (_icon && ship.ItemConfig)
        if (const SpriteLink icon = ship.ItemConfig->GetIcon(); icon)
            _icon->SetSprite(icon.Config());
}

void StorePackItem::Describe(Fields<StorePackItem>& f) {
    f("_icon", &StorePackItem::_icon);
    f("_buyButton", &StorePackItem::_buyButton);
    f("_alternativeButton", &StorePackItem::_alternativeButton);
    f("_shipsContainer", &StorePackItem::_shipsContainer);
    f.Method("OnBuyClick", &StorePackItem::OnBuyClick);
    f.Method("OnInfoClick", &StorePackItem::OnInfoClick);
    f.Method("OnAlternativeClick", &StorePackItem::OnAlternativeClick);
}

// Can be called again on a filled pack: the old ship icons are given back before new ones are
// taken, otherwise they would pile up in the container.
void StorePackItem::SetData(const StorePackData& data, const Ref<SceneObject>& shipPrefab) {
    if (_icon && data.Icon)
        _icon->SetSprite(data.Icon.Config());
    ClearShips();
    // Without a container the icons go directly under the pack's own node.
    const Ref<SceneObject> parent = _shipsContainer ? _shipsContainer : Ref<SceneObject>(&Node());
    for (const StorePackShip& ship : data.Ships) {
        const Ref<SceneObject> icon = TakeStorePart(shipPrefab, parent);
        const Ref<StoreShipItem> view = icon ? icon->GetComponent<StoreShipItem>() : nullptr;
        // An object without a StoreShipItem is given back at once and its ship is left out; the
        // remaining ships are still shown.
        if (!view) {
            if (icon)
                DestroyOrMoveToPool(icon);
            continue;
        }
        view->SetData(ship);
        _ships.push_back(icon);
    }
    if (_buyButton && data.PriceData)
        _buyButton->SetData(*data.PriceData);
    if (_alternativeButton && data.AlternativeData)
        _alternativeButton->SetData(*data.AlternativeData);
}

// Also called by the stack before the pack itself is given back. On a pack without ships it does
// nothing.
void StorePackItem::ClearShips() {
    for (const Ref<SceneObject>& ship : std::exchange(_ships, {}))
        if (ship)
            DestroyOrMoveToPool(ship);
}

void StoreStack::Describe(Fields<StoreStack>& f) {
    f("_title", &StoreStack::_title);
    f("_packsContainer", &StoreStack::_packsContainer);
    f("_container", &StoreStack::_container);
    f("_uiCurrencyItem", &StoreStack::_uiCurrencyItem);
}

// Replaces the whole list and drops the old tiles. New ones appear with the next ShowRowsIn, which
// cannot skip its work because ClearItems has reset _cells.
void StoreStack::SetGoods(std::vector<StoreItemData> goods, const Ref<SceneObject>& tilePrefab) {
    ClearItems();
    _tilePrefab = tilePrefab;
    // A good is shown once, in the place of its first record.
    for (StoreItemData& good : goods) {
        if (!good.StoreItem)
            continue;
        // The id is read before the record is moved from. GoodCount is the index that the record
        // is about to get: ids 7, 9, 7 put 7 at 0 and 9 at 1, and the third record is logged and
        // dropped.
        const ConfigId<ShopItemConfig> id(good.StoreItem->ShopItemConfig());
        if (_indexOf.emplace(id.Id, GoodCount()).second)
            _goods.push_back(std::move(good));
        else
            Log::Error("storeStack.Items already contains key {0}", id.Id);
    }
    // One entry per good, with no warning yet; the other methods index both vectors with the same
    // number.
    _warnings.assign(_goods.size(), std::nullopt);
}

// The record is replaced even when the good has no tile at the moment, so Bind shows the new one
// once it scrolls into view. The good keeps its cell and its key, so the data must belong to the
// same item. A warning set earlier is lifted.
void StoreStack::UpdateGood(uint32_t item, const StoreItemData& data) {
    const auto found = _indexOf.find(item);
    if (found == _indexOf.end() || !data.StoreItem)
        return;
    _goods[static_cast<size_t>(found->second)] = data;
    _warnings[static_cast<size_t>(found->second)].reset();
    if (const Ref<StoreStackItem> tile = Tile(item))
        tile->SetData(data);
}

// The warning is stored as well as shown, because a tile that scrolls away is filled with another
// good. Bind applies it again until UpdateGood or a new list removes it.
void StoreStack::DisableGood(uint32_t item, const std::string& warning) {
    const auto found = _indexOf.find(item);
    if (found == _indexOf.end())
        return;
    _warnings[static_cast<size_t>(found->second)] = warning;
    if (const Ref<StoreStackItem> tile = Tile(item); tile && tile->PriceButton())
        tile->PriceButton()->SetState(false, false, "", warning);
}

// Null for an unknown good and for one outside the current window. With _first at 8 and 12 tiles,
// good 10 is in slot 2, while good 5 gives slot -3 and so null.
Ref<StoreStackItem> StoreStack::Tile(uint32_t item) const {
    const auto found = _indexOf.find(item);
    if (found == _indexOf.end())
        return nullptr;
    const int slot = found->second - _first;
    return slot >= 0 && slot < static_cast<int>(_tiles.size()) ? _tiles[static_cast<size_t>(slot)] : nullptr;
}

// The point from which a bought item flies off. A good with a tile uses its slot's position, or
// the tile's own; for one without a tile the centre of its cell is worked out from the grid's
// measures. Nothing is returned for an unknown good or without a grid.
std::optional<Vector3> StoreStack::FlyStart(uint32_t item, const RectTransform* viewport) const {
    if (const Ref<StoreStackItem> tile = Tile(item))
        return tile->Slot() ? tile->Slot()->Node().Position() : tile->Node().Position();
    const auto found = _indexOf.find(item);
    const Ref<GridLayout> grid = _container ? _container->GetComponent<GridLayout>() : nullptr;
    if (found == _indexOf.end() || !grid)
        return std::nullopt;
    // Good 7 in 3 columns is in column 1 of row 2. With cells of 100, spacing of 10 and no
    // padding, its centre is 160 right of the left edge and 270 below the top.
    const int columns = ColumnsNow();
    const Rect rect = RectTransform::Of(*_container).LocalRect();
    const Vector2 cell = grid->CellSize();
    const Vector2 step = cell + grid->Spacing();
    const Vector3 center(
        rect.XMin() + grid->Padding().Left + static_cast<float>(found->second % columns) * step.x + cell.x / 2,
        rect.YMax() - grid->Padding().Top - static_cast<float>(found->second / columns) * step.y - cell.y / 2, 0);
    Vector3 position = _container->TransformPoint(center);
    if (viewport) {
        // The cell may be far outside the visible part, so the point is moved to the nearest place
        // within the viewport. This is done in the viewport's own space, where the bounds of its
        // rect apply.
        const Rect view = viewport->LocalRect();
        Vector3 local = viewport->Node().InverseTransformPoint(position);
        local.x = std::clamp(local.x, view.XMin(), view.XMax());
        local.y = std::clamp(local.y, view.YMin(), view.YMax());
        position = viewport->Node().TransformPoint(local);
    }
    return position;
}

// The cell must be that of a good, not of an empty tile. The warning comes after SetData, which
// would otherwise overwrite the button's disabled state.
void StoreStack::Bind(StoreStackItem& tile, int cell) {
    StoreTab::SetEnableItem(tile, true);
    tile.SetData(_goods[static_cast<size_t>(cell)]);
    if (const std::optional<std::string>& warning = _warnings[static_cast<size_t>(cell)]; warning && tile.PriceButton())
        tile.PriceButton()->SetState(false, false, "", *warning);
}

// Tiles change goods while scrolling, so the cell is worked out at the time of the click: the
// third tile with _first at 6 stands for good 8. A spare tile is not in _tiles and its click is
// ignored. The event carries the record in _goods, including later updates.
void StoreStack::OnTileClick(const StoreStackItem& tile) {
    const auto found = std::ranges::find(_tiles, &tile, &Ref<StoreStackItem>::Get);
    if (found == _tiles.end())
        return;
    const int cell = _first + static_cast<int>(found - _tiles.begin());
    if (cell < GoodCount() && BuyEvent)
        BuyEvent(_goods[static_cast<size_t>(cell)], const_cast<StoreStackItem&>(tile));
}

// A fixed column count wins; at 0 the grid's own count per line is used. The result is at least 1,
// as callers divide by it.
int StoreStack::ColumnsNow() const {
    const Ref<GridLayout> grid = _container ? _container->GetComponent<GridLayout>() : nullptr;
    if (!grid)
        return 1;
    return grid->Columns() > 0 ? grid->Columns() : std::max(grid->CellsInALine(), 1);
}

// Keeps tiles just for the rows that the viewport covers and one more on either side. It must run
// after scrolling and after a change of the goods or empty tiles. With `force` the tiles are bound
// anew even when the window is the same.
void StoreStack::ShowRowsIn(const RectTransform& viewport, bool force) {
    const Ref<GridLayout> grid = _container ? _container->GetComponent<GridLayout>() : nullptr;
    if (!grid)
        return;
    const int columns = ColumnsNow();
    const int count = GoodCount();
    const int cells = count + static_cast<int>(_emptyItems.size());
    // Depths below the grid's top edge, of its first row and of the part of the viewport over it.
    const RectTransform& rect = RectTransform::Of(*_container);
    const Rect view = viewport.RectIn(*_container);
    const float top = rect.LocalRect().YMax() - grid->Padding().Top;
    const float step = grid->CellSize().y + grid->Spacing().y;
    // Rounds up, so that 10 cells in 3 columns make 4 rows.
    const int rows = (cells + columns - 1) / columns;
    // With a step of 110 and a viewport from depth 250 to 700, the rows are 2 - 1 = 1 to 6 + 1 =
    // 7. A step of zero or less cannot be divided by, so every row is taken.
    int firstRow = step > 0 ? FloorToInt((top - view.YMax()) / step) - 1 : 0;
    int lastRow = step > 0 ? FloorToInt((top - view.YMin()) / step) + 1 : rows - 1;
    // The limits let the last row fall before the first when the viewport is wholly above or below
    // the grid, or the grid is empty. The range of cells is then empty too.
    firstRow = std::clamp(firstRow, 0, rows);
    lastRow = std::clamp(lastRow, -1, rows - 1);
    const int first = lastRow < firstRow ? 0 : firstRow * columns;
    // The last row may be partly filled: 4 rows of 3 with 10 cells end at 10, not 12.
    const int end = lastRow < firstRow ? 0 : std::min((lastRow + 1) * columns, cells);
    // The goods' tiles take the cells from `first` on, and the empty tiles those after the last good.
    const int goodsEnd = std::max(std::min(end, count), first);
    // The empty tiles are shown or hidden together, as soon as the window reaches past the last
    // good.
    const bool emptyShown = end > count;
    const auto size = static_cast<int>(_tiles.size());
    // Most of the state is compared with the previous call, so a scroll within the same rows costs
    // no rebinding. A _cells of -1, left by the clearing methods, matches no real count and forces
    // the work.
    if (!force && cells == _cells && first == _first && goodsEnd - first == size && emptyShown == _emptyShown)
        return;
    grid->SetWindow(cells, first);

    // The tiles whose cells stay in view keep them; the others take the cells that come into view.
    _next.assign(static_cast<size_t>(goodsEnd - first), nullptr);
    // Moving from cells 0 to 8 to cells 3 to 11 keeps six tiles, now in slots 0 to 5, and frees
    // three for cells 9 to 11. With `force` or a changed cell count they all become spare, so that
    // each is bound again.
    for (int slot = 0; slot < size; ++slot) {
        const int cell = _first + slot;
        Ref<StoreStackItem>& tile = _tiles[static_cast<size_t>(slot)];
        if (!force && cells == _cells && cell >= first && cell < goodsEnd)
            _next[static_cast<size_t>(cell - first)] = std::move(tile);
        else
            _spare.push_back(std::move(tile));
    }
    for (int slot = 0; slot < goodsEnd - first; ++slot) {
        Ref<StoreStackItem>& tile = _next[static_cast<size_t>(slot)];
        if (!tile) {
            // Hidden tiles are used up before a new object is taken from the pool.
            if (!_spare.empty()) {
                tile = std::move(_spare.back());
                _spare.pop_back();
            } else {
                const Ref<SceneObject> object = TakeStorePart(_tilePrefab, _container);
                tile = object ? object->GetComponent<StoreStackItem>() : nullptr;
                if (!tile) {
                    if (object)
                        DestroyOrMoveToPool(object);
                    continue;
                }
                // The click handler is set once, when the tile is taken, and names no good;
                // OnTileClick finds that later, so rebinding need not touch it.
                const Ref<StoreStackItem> weak = tile;
                tile->BuyEvent = {this, [this, weak] {
                                      if (weak)
                                          OnTileClick(*weak);
                                  }};
            }
            // Reached just by tiles without a cell so far; those kept in view already show the
            // right good.
            Bind(*tile, first + slot);
        }
        if (!tile->Node().IsActive())
            tile->Node().SetActive(true);
        // Spare tiles join in any order, so the child order is set to match the order of the
        // cells.
        tile->Node().SetSiblingIndex(slot);
    }
    std::erase(_next, nullptr);
    // Tiles left over are hidden and kept for the next scroll instead of going to the pool;
    // ClearItems gives them back.
    for (const Ref<StoreStackItem>& tile : _spare)
        if (tile && tile->Node().IsActive())
            tile->Node().SetActive(false);
    const auto shown = static_cast<int>(_next.size());
    for (size_t index = 0; index < _emptyItems.size(); ++index)
        if (const Ref<SceneObject>& empty = _emptyItems[index]) {
            if (empty->IsActive() != emptyShown)
                empty->SetActive(emptyShown);
            // The empty tiles follow the goods' tiles: after 6 of those, the first two get places
            // 6 and 7.
            if (emptyShown)
                empty->SetSiblingIndex(shown + static_cast<int>(index));
        }
    // The new window is stored at the end, because the steps above still compare against the old
    // one. Swapping lets both vectors keep their memory for the next call.
    std::swap(_tiles, _next);
    _next.clear();
    _first = first;
    _cells = cells;
    _emptyShown = emptyShown;
}

// Gives back visible and spare tiles and forgets the goods. Empty tiles and packs stay, as they
// have clearing methods of their own.
void StoreStack::ClearItems() {
    for (std::vector<Ref<StoreStackItem>>* tiles : {&_tiles, &_spare})
        for (const Ref<StoreStackItem>& tile : std::exchange(*tiles, {}))
            if (tile) {
                // Removed before the tile is given back, so that it cannot call this stack from
                // its next place of use.
                tile->BuyEvent = {};
                DestroyOrMoveToPool(Ref<SceneObject>(&tile->Node()));
            }
    _next.clear();
    _goods.clear();
    _warnings.clear();
    _indexOf.clear();
    _first = 0;
    _cells = -1;
    if (const Ref<GridLayout> grid = _container ? _container->GetComponent<GridLayout>() : nullptr)
        grid->SetWindow(-1, 0);
}

// The goods and their tiles stay, but the cell count included the empty tiles, so _cells is reset
// to make the next ShowRowsIn work out the window again.
void StoreStack::ClearEmptyItems() {
    for (const Ref<SceneObject>& tile : std::exchange(_emptyItems, {}))
        if (tile)
            DestroyOrMoveToPool(tile);
    _emptyShown = false;
    _cells = -1;
}

// The ship icons go back first; otherwise they would leave with their pack as its children.
void StoreStack::ClearPacks() {
    for (auto& [id, pack] : _packItems)
        if (pack)
            pack->ClearShips();
    ReturnAll(_packItems);
}

void EnergyStack::Describe(Fields<EnergyStack>& f) {
    f("_buyButton", &EnergyStack::_buyButton);
    f("_premiumButton", &EnergyStack::_premiumButton);
    f("_buyCount", &EnergyStack::_buyCount);
    f("_buyCountText", &EnergyStack::_buyCountText);
    f("_flyIconStart", &EnergyStack::_flyIconStart);
    f("_timerGroup", &EnergyStack::_timerGroup);
    f("_timerText", &EnergyStack::_timerText);
    f("_timerFormat", &EnergyStack::_timerFormat);
    f("_notAvailString", &EnergyStack::_notAvailString);
    f("_availableLabelString", &EnergyStack::_availableLabelString);
    f("_notAvailWarning", &EnergyStack::_notAvailWarning);
    f("_notAvailLimitWarning", &EnergyStack::_notAvailLimitWarning);
    f.Method("ActionBuy", &EnergyStack::ActionBuy);
    f.Method("ActionPremium", &EnergyStack::ActionPremium);
}

// A null item still fills the button, marked as not available. A null limit leaves out the limit
// text and the warning.
void EnergyStack::SetShopItem(const Ptr<ShopItemConfig>& item, const ILimitData* limit) {
    if (_buyCount)
        _buyCount->SetText(LocalizedOrKey(_buyCountText));
    if (_buyButton) {
        PriceItemData price;
        price.CanBuy = price.Available = static_cast<bool>(item);
        price.CurrencyEnough = true;
        price.NotAvailableText = _notAvailString;
        const Ref<IShopManager> shop = AppController::Shop();
        // The shop may turn the configured price into another one; without a shop the configured
        // price is shown.
        if (item && item->Price)
            price.Price = shop ? shop->GetRealPrice(*item->Price) : item->Price;
        // With 3 of 5 purchases left the label gets 3 and 5 and the general warning; at 0 left the
        // limit's own warning takes its place.
        if (limit) {
            price.LimitText = Localized(_availableLabelString, limit->ValueLeft(), limit->Max());
            price.Warning = limit->ValueLeft() > 0 ? _notAvailWarning : _notAvailLimitWarning;
        }
        _buyButton->SetData(price);
    }
    // No limit at all gives the same state as a limit that is used up.
    if (_premiumButton)
        _premiumButton->SetState(limit && limit->ValueLeft() > 0 ? ButtonState::Social : ButtonState::CallToAction);
}

// A refill time already passed leaves the last text.
void EnergyStack::UpdateEnergyTimer(bool isFull, DateTime generateTime) {
    const Ref<ITimeManager> time = AppController::Time();
    if (!_timerGroup || !_timerText || !time)
        return;
    // The group follows `isFull` alone, while the text below is also renewed when the group is
    // hidden.
    _timerGroup->SetActive(!isFull);
    const TimeSpan remaining = generateTime - time->SystemTimeUTC();
    if (remaining > TimeSpan::Zero)
        _timerText->SetText(Localized(_timerFormat, CommonUtility::FormatTimeSpan(remaining, 2, true, " ")));
}

// Falls back to the stack's own position when no start point is set.
Vector3 EnergyStack::FlyIconStart() const {
    return _flyIconStart ? _flyIconStart->Position() : Node().Position();
}

} // namespace corvane
