/*
 * Draws one stack of pack and good tiles per store, beside an offers panel and an energy block,
 * and turns presses on them into the signals its presenter listens to. UpdateStore makes a store's
 * stack on first use and keeps it by store id; the later calls for single goods, packs, warnings
 * and scrolling look it up there and do nothing when it is absent. Goods are handed to the stack
 * as a list, and the late tick keeps asking it to give tiles to the rows in the viewport. At most
 * one purchase flight is tracked at a time, and rebuilding a store, starting another flight or
 * closing the tab ends it first, so its callback runs before the new state is built.
 */
#include "game/presentation/screens/shops/store_tab.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "base/log.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_manager.h"
#include "game/model/economy/rewards/reward_carrier.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/economy/shop/shop_manager.h"
#include "game/model/economy/stores/store_config.h"
#include "game/model/economy/stores/store_data.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"
#include "game/presentation/kit/rewards/pack_reward_view.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/kit/widgets/currency/currency_item.h"
#include "game/presentation/screens/shops/offers_panel.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {
namespace {

const Registered<StoreTab> registered;

} // namespace

// The keys do not all follow their members' names: offersPanel has no leading underscore, so a key
// cannot be derived from the member alone.
void StoreTab::Describe(Fields<StoreTab>& f) {
    f("_placement", &StoreTab::_placement);
    f("offersPanel", &StoreTab::_offersPanel);
    f("_storeGroup", &StoreTab::_storeGroup);
    f("_storeStack", &StoreTab::_storeStack);
    f("_storeItem", &StoreTab::_storeItem);
    f("_packItem", &StoreTab::_packItem);
    f("_packShip", &StoreTab::_packShip);
    f("_scrollContent", &StoreTab::_scrollContent);
    f("_viewport", &StoreTab::_viewport);
    f("_energyStack", &StoreTab::_energyStack);
    f("_energyStackGroup", &StoreTab::_energyStackGroup);
}

void StoreTab::OnOpen() {
    if (_offersPanel)
        _offersPanel->OnOpen();
}

void StoreTab::OnClose() {
    if (_offersPanel)
        _offersPanel->OnClose();
    // The stacks go before the flight is ended. KillFly still runs the flight's callback, and a
    // callback that updates a good then finds no stack and returns early instead of drawing on
    // tiles that are about to go.
    ClearStores();
    KillFly();
}

void StoreTab::ClearStores() {
    // The map is emptied before the first stack is touched, so a lookup made while the stacks are
    // being torn down gets null rather than a half-cleared stack.
    for (auto& [id, stack] : std::exchange(_storeStacks, {})) {
        if (!stack)
            continue;
        // Tiles are let go before the node is destroyed, because they hang under the stack and may
        // have come from the UI pool; what is still attached would be destroyed with it.
        stack->ClearItems();
        stack->ClearEmptyItems();
        stack->ClearPacks();
        stack->Node().Destroy();
    }
}

void StoreTab::SetOffers(const std::vector<Ptr<IOfferStoreData>>& offers) {
    if (_offersPanel)
        _offersPanel->SetOffers(offers);
}

// Null for a store that was never updated, or whose stack has been cleared; callers take that as
// nothing to do.
Ref<StoreStack> StoreTab::Stack(StoreId store) const {
    const auto found = _storeStacks.find(store.Id);
    return found == _storeStacks.end() ? nullptr : found->second;
}

void StoreTab::UpdateStore(StoreId store, const std::vector<StoreItemData>& items,
                           const std::vector<StorePackData>& packs) {
    // This comes before the lookup and the rebuild: the callback it runs may redraw a good, and
    // that has to happen on the old tiles, not in the middle of replacing them.
    KillFly();
    Ref<StoreStack> stack = Stack(store);
    if (!stack) {
        const Ref<SceneObject> parent = _storeGroup ? _storeGroup : Ref<SceneObject>(&Node());
        const Ref<SceneObject> prefab = _storeStack.Config();
        const Ref<SceneObject> instance = prefab ? Instantiate(prefab, parent) : nullptr;
        stack = instance ? instance->GetComponent<StoreStack>() : nullptr;
        // One check covers three failures: no template, no instance, or an instance without a
        // StoreStack. In the last case the instance is destroyed so that no orphan stays under the
        // group, and as nothing is stored the next update tries again.
        if (!stack) {
            Log::Error("StoreStack not found in {0}", _storeStack.Path());
            if (instance)
                instance->Destroy();
            return;
        }
        _storeStacks[store.Id] = stack;
    }
    // When the config does not load, a reused stack keeps the title and currency it had, and its
    // tiles are still rebuilt.
    if (const Ptr<AbstractStoreConfig> config = store.Load()) {
        if (stack->CurrencyItem())
            stack->CurrencyItem()->SetData(ConfigId<CurrencyConfig>(config->ShopCurrencyShow.ConfigId()));
        if (stack->Title())
            stack->Title()->SetText(LocalizedOrKey(config->Title));
    }
    // UpdatePacks clears too, but only after it has found the pack template. Clearing here removes
    // the old packs even when that template is missing.
    stack->ClearPacks();
    UpdatePacks(store, *stack, packs);
    UpdateItems(store, *stack, items);
}

void StoreTab::UpdatePacks(StoreId store, StoreStack& stack, const std::vector<StorePackData>& packs) {
    const Ref<SceneObject> prefab = _packItem.Config();
    if (!prefab)
        return;
    stack.ClearPacks();
    const Ref<SceneObject> shipPrefab = _packShip.Config();
    const Ref<SceneObject> parent = stack.PacksContainer() ? stack.PacksContainer() : Ref<SceneObject>(&stack.Node());
    for (const StorePackData& data : packs) {
        if (!data.StoreItem)
            continue;
        const Ref<SceneObject> tile = TakeStorePart(prefab, parent);
        const Ref<StorePackItem> pack = tile ? tile->GetComponent<StorePackItem>() : nullptr;
        if (!pack) {
            if (tile)
                DestroyOrMoveToPool(tile);
            continue;
        }
        pack->SetData(data, shipPrefab);
        const Ptr<ShopItemConfig> item = data.StoreItem->ShopItemConfig();
        const ItemId id(item);
        // The reward is resolved at the press, not when the tile is built, and the window opens
        // for what GetActualReward returns at that moment. A missing item, reward or slot data
        // makes the press do nothing.
        pack->InfoEvent = {this, [item] {
                               const Ptr<IRewardObject> reward = item ? item->Reward.Load() : nullptr;
                               const Ptr<const IRewardObject> actual = reward ? reward->GetActualReward() : nullptr;
                               if (!actual)
                                   return;
                               if (const Ptr<UnislotData> slot = actual->GetSlotData())
                                   slot->OpenWindow(Ptr<Object>(const_cast<IRewardObject*>(actual.Get())));
                           }};
        pack->BuyEvent = {this, [this, store, id] { BuyEvent(store, id); }};
        pack->AlternativeEvent = {this, [this, store, id] { AlternativeEvent(store, id); }};
        // emplace never replaces an entry. If two packs carry id 7, the first keeps its tile and
        // the second is logged and its tile given back, so later updates for id 7 reach the one
        // tile on screen.
        if (!stack.PackItems().emplace(id.Id, pack).second) {
            Log::Error("storeStack.PackItems already contains key {0}", item ? item->ShortName() : std::string());
            DestroyOrMoveToPool(tile);
        }
    }
}

void StoreTab::UpdateItems(StoreId store, StoreStack& stack, const std::vector<StoreItemData>& items) {
    stack.ClearItems();
    stack.ClearEmptyItems();
    stack.SetGoods(items, _storeItem.Config());
    // A platform reward with a slot is handled by the slot's own click and raises no BuyEvent.
    // Other goods, and a platform reward whose tile has no slot, go to the presenter as a
    // purchase.
    stack.BuyEvent = [this, store](const StoreItemData& good, StoreStackItem& tile) {
        const Ptr<ShopItemConfig> item = good.StoreItem->ShopItemConfig();
        const Ptr<IRewardObject> reward = item ? item->Reward.Load() : nullptr;
        if (reward.As<RewardBasePlatform>() && tile.Slot())
            tile.Slot()->OnClicked();
        else
            BuyEvent(store, ItemId(item));
    };
    AddEmptyItems(stack, stack.GoodCount());
    // The layout must be current before rows are matched to the viewport. The whole scroll content
    // is rebuilt when there is one, since a change in this stack's height can move the stacks
    // around it.
    if (stack.Container())
        CanvasSystem::RebuildNow(RectTransform::Of(_scrollContent ? *_scrollContent : *stack.Container()));
    // The goods are new, so tiles are bound again even if the same rows are in view.
    if (_viewport)
        stack.ShowRowsIn(*_viewport, true);
}

void StoreTab::SetEnableItem(StoreStackItem& tile, bool enable) {
    if (tile.PriceButton() && tile.PriceButton()->Node().IsActive() != enable)
        tile.PriceButton()->Node().SetActive(enable);
    // The slot is forgotten only when its active state really changes, because hiding may make it
    // drop what it showed. A tile already in the wanted state keeps its filled slot.
    if (tile.Slot() && tile.Slot()->Node().IsActive() != enable) {
        tile.Slot()->Node().SetActive(enable);
        tile.ForgetSlot();
    }
    if (tile.BackImage())
        tile.BackImage()->SetAlpha(enable ? 1.0f : 0.4f);
}

// Gives 0 when the cell has no width or not even one cell fits; AddEmptyItems then adds nothing.
int StoreTab::Columns(float width, float cellWidth, float spacing) {
    if (cellWidth <= 0 || width < cellWidth)
        return 0;
    // The first cell needs no spacing and each further one costs its width plus one gap. With
    // width 500, cells of 120 and spacing 10 this is 1 + int(380 / 130) = 3: three cells take 380,
    // while a fourth would need 510. Negative spacing counts as 0, which keeps the divisor
    // positive.
    return 1 + static_cast<int>((width - cellWidth) / (cellWidth + std::max(spacing, 0.0f)));
}

void StoreTab::AddEmptyItems(StoreStack& stack, int count) {
    if (count == 0 || !stack.Container())
        return;
    // The container's width is read below when the grid sets no column count, so it has to be laid
    // out first.
    CanvasSystem::RebuildNow(RectTransform::Of(*stack.Container()));
    const Ref<GridLayout> grid = stack.Container()->GetComponent<GridLayout>();
    if (!grid)
        return;
    const int columns = grid->Columns() > 0 ? grid->Columns()
                                            : Columns(RectTransform::Of(*stack.Container()).Width(), grid->CellSize().x,
                                                      grid->Spacing().x);
    // The test on columns also prevents a modulo by zero. Ten goods in 4 columns leave 2, so the
    // loop runs for 2 and 3 and adds two tiles; eight goods leave 0 and add none.
    const int remainder = columns > 0 ? count % columns : 0;
    if (remainder == 0)
        return;
    const Ref<SceneObject> prefab = _storeItem.Config();
    for (int i = remainder; i < columns; ++i) {
        const Ref<SceneObject> object = TakeStorePart(prefab, stack.Container());
        if (!object)
            continue;
        // The tile may come from the pool with the look and handler of a former good, so both are
        // reset and a press on it raises nothing.
        if (const Ref<StoreStackItem> tile = object->GetComponent<StoreStackItem>()) {
            SetEnableItem(*tile, false);
            tile->BuyEvent = {};
        }
        // Shown with the last row.
        object->SetActive(false);
        stack.EmptyItems().push_back(object);
    }
}

// Scrolling is polled here rather than reported by an event; without `force` the stack need not
// bind again what is already shown.
void StoreTab::OnLateTick() {
    if (!_viewport)
        return;
    for (auto& [id, stack] : _storeStacks)
        if (stack)
            stack->ShowRowsIn(*_viewport);
}

void StoreTab::UpdateStoreItem(StoreId store, ItemId item, const StoreItemData& data) {
    const Ref<StoreStack> stack = Stack(store);
    if (!stack)
        return;
    stack->UpdateGood(item.Id, data);
}

void StoreTab::UpdateStoreItem(StoreId store, ItemId item, const StorePackData& data) {
    const Ref<StoreStack> stack = Stack(store);
    if (!stack)
        return;
    // Only the tile's data is replaced. The handlers from UpdatePacks stay, which holds because
    // they capture the store and item ids and not the data.
    if (const auto found = stack->PackItems().find(item.Id); found != stack->PackItems().end() && found->second)
        found->second->SetData(data, _packShip.Config());
}

void StoreTab::DisableStoreItem(StoreId store, ItemId item, const std::string& warning) {
    const Ref<StoreStack> stack = Stack(store);
    if (!stack)
        return;
    stack->DisableGood(item.Id, warning);
}

void StoreTab::SelectStore(StoreId store) {
    const Ref<StoreStack> stack = Stack(store);
    if (!stack || !_scrollContent)
        return;
    // The stack's position is only meaningful after layout, and stores may have been rebuilt just
    // before this call.
    CanvasSystem::RebuildNow(RectTransform::Of(*_scrollContent));
    const Vector3 local = _scrollContent->InverseTransformPoint(stack->Node().Position());
    Vector3 position = _scrollContent->LocalPosition();
    // Below the content's origin y is negative, so the content is raised by the same distance: a
    // stack at local y -600 gives 600. One at or above the origin gives 0, so the content is not
    // pulled down past its start. There is no upper bound here.
    position.y = std::max(0.0f, -local.y);
    _scrollContent->SetLocalPosition(position);
}

void StoreTab::SetEnergyShopItem(const Ptr<ShopItemConfig>& item) {
    if (!_energyStack)
        return;
    const Ref<ILimitManager> limits = AppController::Limit();
    const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
    // Stays null when the limit manager, the mechanics config or its energy limit is absent, and
    // the energy block is then set up without a limit.
    const Ptr<ILimitData> limit =
        limits && mechanics && mechanics->EnergyBuyLimit ? limits->Limit(mechanics->EnergyBuyLimit.Id()) : nullptr;
    _energyStack->SetShopItem(item, limit.Get());
    const ItemId id(item);
    // The handlers are replaced on each call, so a press buys the item set last.
    _energyStack->BuyEvent = {this, [this, id] { EnergyBuyEvent(id); }};
    _energyStack->PremiumEvent = {this, [this] { PremiumEvent(); }};
}

void StoreTab::KillFly() {
    // The member is cleared before the kill because the callback may lead back here, for instance
    // through UpdateStore; the nested call then finds no flight and cannot kill this one twice.
    if (const Ref<TweenSequence> flight = std::exchange(_flySequence, nullptr))
        flight->Kill(true);
}

// A good whose row has left the view flies from the viewport's edge nearest to it; one that the tab no longer shows
// flies nothing. Either way the purchase ends with its callback, which redraws the good.
void StoreTab::FlyShopItem(StoreId store, ItemId item, const RewardResultBase::List& results, Action callback) {
    const Ref<StoreStack> stack = Stack(store);
    // The start is taken before the previous flight is ended, as that flight's callback may
    // rebuild the tiles. It is a plain point, so it stays usable whatever happens to the tile.
    const std::optional<Vector3> start = stack ? stack->FlyStart(item.Id, _viewport.Get()) : std::nullopt;
    KillFly();
    if (!start) {
        if (callback)
            callback();
        return;
    }
    const Ref<TweenSequence> sequence = Tweens::Sequence(this);
    // Flights are joined so that they run side by side, and the callback appended after them waits
    // for the longest. If no result yields a flight, the sequence holds just the callback.
    if (const Ref<FlyIconManager> flights = AppController::FlyIcon())
        for (const Ptr<RewardResultBase>& result : results)
            if (const Ref<TweenSequence> flight = flights->FlyReward(result, *start))
                sequence->Join(flight);
    sequence->AppendCallback(std::move(callback));
    _flySequence = sequence;
}

// These flights are not kept in _flySequence, so KillFly does not end them, and nothing is called
// back when they land.
void StoreTab::FlyEnergy(const RewardResultBase::List& results) {
    const Ref<FlyIconManager> flights = AppController::FlyIcon();
    if (!flights || !_energyStack)
        return;
    for (const Ptr<RewardResultBase>& result : results)
        flights->FlyReward(result, _energyStack->FlyIconStart());
}

void StoreTab::UpdateEnergyTimer(bool isFull, DateTime generateTime) {
    if (_energyStack)
        _energyStack->UpdateEnergyTimer(isFull, generateTime);
}

// This switches the group and not _energyStack itself; timer and item updates are still passed on
// while the group is hidden.
void StoreTab::SetEnergyStackVisible(bool visible) {
    if (_energyStackGroup)
        _energyStackGroup->SetActive(visible);
}

} // namespace corvane
