/*
 * Drives the inspection screen at two levels: one presenter for the whole screen and one for a
 * single page of its scroll. The screen presenter gives the view its objects, follows the
 * selection the view reports back and recomputes the badge, progress and buttons from the item and
 * shop managers. The page presenter refreshes itself from item changes and a one-second tick, and
 * sends upgrades through a confirmation and a lock. Both leave the differences between kinds of
 * craft to pure virtual hooks, and both drop on closing the subscriptions they made on opening.
 */
#pragma once

#include "base/error.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/item_manager_config.h"
#include "game/model/economy/items/sources/i_item_source.h"
#include "game/model/economy/items/sources/item_source_factory.h"
#include "game/model/economy/items/upgrade/evolve_utils.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/item_upgrade_price.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/presentation/screens/inspection/inspection_views.h"

#include <vector>

namespace corvane {

// Opens the evolution screen of a craft over the current screen, which goes on the stack.
void OpenEvolutionScreen(const Ptr<ItemConfig>& config);
// Opens the help text about the stats in the popup shell.
void OpenStatsHelp();
// Buys the shop item that crafts a craft and shows what it gave.
void BuyCraft(const Ptr<ShopItemConfig>& craftItem, const Ref<IShopManager>& shop);
// The shop item that crafts the config, or none.
Ptr<ShopItemConfig> CraftItemOf(const ItemConfig* config);
// Shows the toast of a localisation key, queued.
void WarnLocalized(std::string_view key);
// Asks the player to confirm a price above its currency's threshold, then runs the action.
void ConfirmUpgradePrice(const ItemUpgradePrice& price, Color color, int32_t textSize, Action confirmed);

// The screen that pages through the player's crafts of one kind, T being their config class (ships or drones): it
// keeps the selection, lays out the crafts, shows the state of the selected one and equips, crafts and evolves it.
template <class T>
class InspectionPresenter : public AbstractPresenter<IInspectionView> {
public:
    InspectionPresenter(Ref<IItemManager> itemManager, Ref<IShopManager> shopManager, Ref<IViewManager> viewManager)
        : _itemManager(std::move(itemManager)),
          _shopManager(std::move(shopManager)),
          _viewManager(std::move(viewManager)) {}

    ConfigId<T> Selected() const { return _selected; }

protected:
    // Subscribes before it fills the view, so the SetObject call below already reaches
    // OnObjectChanged. The objects have to be laid out before one of them can be shown, which is
    // why SetObjects comes first.
    void DoOpen(IInspectionView& view) override {
        view.EquipEvent().Add(this, &InspectionPresenter::OnEquip);
        view.CraftEvent().Add(this, &InspectionPresenter::OnCraft);
        view.EvolutionEvent().Add(this, &InspectionPresenter::OnEvolution);
        view.ObjectChanged().Add(this, &InspectionPresenter::OnObjectChanged);
        _itemManager->ItemChangeEvent.Add(this, &InspectionPresenter::OnItemChanged);
        const std::vector<Ptr<Object>> objects = GetObjects();
        // Both getters capture this, so the view must not call them once the presenter is gone.
        view.SetObjects(
            objects, [this](const Ptr<Object>& object) { return GetSlotData(object); },
            [this](const Ptr<Object>& object) { return GetScrollData(object); });
        _selected = GetSelected();
        // With no valid selection the first object is taken. If the list is empty too, the id
        // stays invalid, and GetObject, IsEquipped and the other hooks are called with it.
        if (!_selected.Valid() && !objects.empty())
            _selected = GetConfig(objects.front());
        view.SetObject(GetObject(_selected));
        Refresh();
    }

    void DoClose(IInspectionView& view) override {
        view.EquipEvent().RemoveAll(this);
        view.CraftEvent().RemoveAll(this);
        view.EvolutionEvent().RemoveAll(this);
        view.ObjectChanged().RemoveAll(this);
        _itemManager->ItemChangeEvent.RemoveAll(this);
    }

    // May return an invalid id, for which DoOpen has a fallback.
    virtual ConfigId<T> GetSelected() = 0;
    virtual bool ContainsItem(ConfigId<T> config) = 0;
    virtual Ptr<Object> GetObject(ConfigId<T> config) = 0;
    virtual ConfigId<T> GetConfig(const Ptr<Object>& object) = 0;
    virtual std::vector<Ptr<Object>> GetObjects() = 0;
    virtual Ptr<Object> GetScrollData(const Ptr<Object>& object) = 0;
    virtual Ptr<UnislotData> GetSlotData(const Ptr<Object>& object) = 0;
    virtual bool IsOwned() = 0;
    virtual bool IsEquipped(ConfigId<T> config) = 0;
    virtual bool IsSale() = 0;
    // Null counts as zero cards in Refresh.
    virtual Ptr<ItemData> GetEvolutionItem() = 0;
    // The number of cards needed to reach the given rank; Refresh passes the next rank, not the
    // current one.
    virtual int32_t GetRequireCount(Rank rank) = 0;
    virtual void Equip(ConfigId<T> config) = 0;

    // The state of the selected craft: craftable, evolvable or at its last rank.
    void Refresh() {
        IInspectionView* view = this->View();
        if (!view)
            return;
        // These three calls come before the branch because they apply to craftable and other
        // crafts alike. They have also taken effect by the time the craft branch throws.
        view->SetAbilities(GetObject(_selected));
        const bool owned = IsOwned();
        view->SetEquippedState(IsEquipped(_selected), owned);
        view->SetSale(IsSale());
        const Ptr<ItemConfig> config = ConfigId<ItemConfig>(_selected.Id).Load();
        // A craft that can be crafted but isn't owned shows the shop price instead of evolution
        // cards. HasCraftEntry is false for a null config, so config can be used freely inside the
        // branch.
        if (HasCraftEntry(config) && !owned) {
            const Ptr<ShopItemConfig> craft = CraftItemOf(config.Get());
            // The craft list names this craft, so a shop item that doesn't load or has no price is
            // treated as broken configuration and raised as an error, not shown as an ordinary
            // locked craft.
            if (!craft || !craft->Price)
                throw StateError("craftItem.Config != null");
            const Ptr<ShopItemConfigPrice> price = _shopManager->GetRealPrice(*craft->Price);
            const bool canCraft = _shopManager->CheckPrice(*price);
            const int32_t have = _shopManager->Count(*price);
            // The bar counts the price's currency here: 120 held against a price of 500 reads
            // "120/500". The final true makes the view draw a target although no rank is involved.
            view->SetProgress(static_cast<float>(have), 0, static_cast<float>(price->Value), true);
            view->SetCraftState(true, canCraft);
            view->SetShipState(InspectionState::Craft);
            return;
        }
        const Ptr<ItemData> card = GetEvolutionItem();
        const int32_t cards = card ? card->Count() : 0;
        const Rank rank = _itemManager->Rank(ConfigId<ItemConfig>(_selected.Id));
        const Ptr<ItemRankInfo> next = config ? config->GetNextRankInfo(rank) : nullptr;
        int32_t required = 0;
        int32_t universal = 0;
        // Info stays for a craft that isn't owned or has no next rank. With a next rank requiring
        // 50, an owned craft with 30 cards and 10 universal ones has 40 and gets Evolution; with
        // 45 and 10 it has 55 and gets Upgrade.
        InspectionState state = InspectionState::Info;
        if (next) {
            required = GetRequireCount(next->Rank);
            universal = EvolveUtils::GetAltEvolutionItemCount(*config, next->Rank);
            if (owned)
                state = cards + universal >= required ? InspectionState::Upgrade : InspectionState::Evolution;
        }
        view->SetShipState(state);
        // Without a next rank the required count is 0, and the last argument tells the view to
        // show a bare count instead of a fraction.
        view->SetProgress(static_cast<float>(cards), static_cast<float>(universal), static_cast<float>(required),
                          next != nullptr);
        // Hides the craft button, which may still be showing from a craft selected earlier.
        view->SetCraftState(false, false);
    }

    Ref<IItemManager> _itemManager;
    Ref<IShopManager> _shopManager;
    Ref<IViewManager> _viewManager;
    ConfigId<T> _selected;

private:
    // Present when the item manager's craft list names the craft, whether its shop item loads or not.
    static bool HasCraftEntry(const Ptr<ItemConfig>& config) {
        const Ptr<ItemManagerConfig>& items = ItemManagerConfig::Instance();
        if (!config || !items)
            return false;
        // Compares ids only and skips null entries, so an entry counts even when its shop item
        // can't be loaded; Refresh relies on this to tell a broken entry from no entry.
        for (const auto& entry : items->ItemCraftList)
            if (entry && entry->Item.Id().Id == config->ConfigId())
                return true;
        return false;
    }

    // Reached from the view's SetObject, whether the player chose the object or DoOpen did. It
    // must not call SetObject itself, or the two would call each other endlessly.
    void OnObjectChanged(const Ptr<Object>& object) {
        _selected = GetConfig(object);
        Refresh();
    }

    // The cast drops items of other kinds, and ContainsItem drops crafts this screen doesn't
    // handle. The changed craft need not be the selected one: the selected state is refreshed,
    // while the slot updated is that of the changed craft. Sorting comes last, with a newly
    // fetched list, as the change may have altered the order.
    void OnItemChanged(const Ptr<ItemData>& item) {
        if (!item || !item->Config || !dynamic_cast<const T*>(item->Config.Get()))
            return;
        const ConfigId<T> config(item->Config->ConfigId());
        if (!ContainsItem(config))
            return;
        Refresh();
        if (IInspectionView* view = this->View())
            view->UpdateObject(GetObject(config));
        if (IInspectionView* view = this->View())
            view->Sort(GetObjects());
    }

    void OnEquip() { Equip(_selected); }

    void OnCraft() {
        // A temporary pointer returned by Load lives until the end of the full expression, so the
        // raw pointer is valid throughout the CraftItemOf call.
        const Ptr<ShopItemConfig> craft = CraftItemOf(ConfigId<ItemConfig>(_selected.Id).Load().Get());
        if (!craft || !CommonUtility::CanPurchase(*craft, true, true))
            return;
        BuyCraft(craft, _shopManager);
    }

    void OnEvolution() { OpenEvolutionScreen(ConfigId<ItemConfig>(_selected.Id).Load()); }
};

// One page of the round page scroll: one craft, owned or locked, with its upgrade buttons and where it is got. It
// runs the two upgrade flows and holds a lock while one waits for the server.
template <class TView>
class InspectionItemPresenter : public Object, public IRoundPagePresenter<TView> {
public:
    InspectionItemPresenter(Ref<IItemManager> itemManager, Ref<ITimeManager> timeManager, Ref<IViewManager> viewManager,
                            Ref<IWindowManager> windowManager, std::string lockedWarning)
        : _itemManager(std::move(itemManager)),
          _timeManager(std::move(timeManager)),
          _viewManager(std::move(viewManager)),
          _windowManager(std::move(windowManager)),
          _lockedWarning(std::move(lockedWarning)) {}

    TView* View = nullptr;
    Ptr<IItemSource> Source;

    // DoOpen runs before any subscription, so a derived page can prepare its state before events
    // arrive. Refresh comes last and draws the first look.
    void OnOpen(TView& view) override {
        View = &view;
        _viewRef = Ref<TView>(&view);
        DoOpen(view);
        _itemManager->ItemChangeEvent.Add(this, &InspectionItemPresenter::OnItemChanged);
        _timeManager->SecondEvent.Add(this, &InspectionItemPresenter::OnSecond);
        view.OpenSourceEvent().Add(this, &InspectionItemPresenter::OnOpenSource);
        view.OpenEvolutionEvent().Add(this, &InspectionItemPresenter::OnOpenEvolution);
        view.OpenStatsInfo().Add(this, &InspectionItemPresenter::OnOpenStatsInfo);
        view.CreditBuyEvent().Add(this, &InspectionItemPresenter::OnCreditBuy);
        view.CrystalBuyEvent().Add(this, &InspectionItemPresenter::OnCrystalBuy);
        Refresh();
    }

    // DoClose still sees View set; the pointers are cleared only at the end. The lock is left
    // alone, since a pending upgrade clears it in OnUpgraded even after the page has closed.
    void OnClose(TView& view) override {
        DoClose(view);
        _itemManager->ItemChangeEvent.RemoveAll(this);
        _timeManager->SecondEvent.RemoveAll(this);
        view.OpenSourceEvent().RemoveAll(this);
        view.OpenEvolutionEvent().RemoveAll(this);
        view.OpenStatsInfo().RemoveAll(this);
        view.CreditBuyEvent().RemoveAll(this);
        view.CrystalBuyEvent().RemoveAll(this);
        View = nullptr;
        _viewRef = nullptr;
    }

    bool Locked() const { return _lock; }

protected:
    virtual Ptr<Object> Data() = 0;
    virtual bool IsOwned() = 0;
    virtual Ptr<ItemConfig> GetItemConfig() = 0;
    virtual std::string GetBuyDescription() = 0;
    virtual std::vector<InfoStatIconItem::Data> GetStats() = 0;
    virtual bool IsMaxLevel() = 0;
    virtual int32_t GetCurrentRankMaxLevel() = 0;
    virtual Ptr<ItemRankInfo> GetNextRankInfo() = 0;
    // Fills in the price and returns whether to go on; on false the price is not used and no
    // confirmation is asked.
    virtual bool CheckCreditPrice(ItemUpgradePrice& price) = 0;
    virtual bool CheckCrystalPrice(ItemUpgradePrice& price) = 0;
    virtual int32_t ConfirmTextSize() = 0;
    virtual Color ConfirmTextColor() = 0;
    // The callback has to be called on failure as well as success, because nothing else releases
    // the page's lock. The same holds for UpgradeByCrystal.
    virtual void UpgradeByCredit(Callback<void(bool)> callback) = 0;
    virtual void UpgradeByCrystal(Callback<void(bool)> callback) = 0;
    virtual bool IsCardCollect() = 0;
    virtual void DoOpen(TView& view) = 0;
    virtual void DoClose(TView& view) = 0;
    virtual void DoRefresh(TView& view) = 0;

    // The page's look for what the craft is now; the page's own hook runs whatever happened before it.
    void Refresh() {
        TView* view = LiveView();
        if (!view)
            return;
        try {
            if (IsOwned()) {
                view->SetOwnedState(Data());
                view->SetStats(GetStats());
                const bool max = IsMaxLevel();
                // The two results give three looks. Below the maximum level the upgrade buttons
                // show; at the maximum with a next rank the page shows the level cap; at the
                // maximum with none it is fully upgraded. For example, at level 20 of 20 with a
                // next rank capped at 30, the buttons are off and SetMaxLevel gets 20 and 30.
                view->SetButtonsState(!max);
                const Ptr<ItemRankInfo> next = GetNextRankInfo();
                view->SetFullUpgradeState(!next && max);
                view->SetMaxLevelState(max && next);
                if (next)
                    view->SetMaxLevel(GetCurrentRankMaxLevel(), next->MaxLevel,
                                      EvolveUtils::IsCanEvolute(*GetItemConfig(), next->Rank));
            } else {
                view->SetLockedState(Data());
                RefreshSource();
            }
        } catch (...) {
            // The hook is called here and again after the block, not inside the try, so that an
            // exception thrown by the hook itself doesn't make it run twice.
            DoRefresh(*view);
            throw;
        }
        DoRefresh(*view);
    }

    void RefreshSource() {
        TView* view = LiveView();
        if (!view)
            return;
        const Ref<ItemSourceFactory> factory =
            AppContainerHolder::Container() ? AppContainerHolder::GetOptional<ItemSourceFactory>() : nullptr;
        // The source is built anew on each call, replacing the previous one. Without a container
        // or factory it becomes null and the view's source state is left as it was, but the buy
        // description is still set.
        Source = factory ? factory->Create(GetItemConfig(), IsCardCollect()) : nullptr;
        if (Source)
            view->SetItemSourceState(Source->ButtonEnabled(), Source->IsLimited(), Source->ButtonTitle());
        view->SetBuyDescription(GetBuyDescription());
    }

    // Null once the view has gone, even when the scroll has not told the page yet.
    TView* LiveView() const { return _viewRef ? View : nullptr; }

    Ref<IItemManager> _itemManager;
    Ref<ITimeManager> _timeManager;
    Ref<IViewManager> _viewManager;
    Ref<IWindowManager> _windowManager;
    std::string _lockedWarning;
    bool _lock = false;

private:
    void OnSecond() {
        TView* view = LiveView();
        if (!view)
            return;
        // Unsubscribes before rebuilding, so a page with no available source doesn't rebuild it
        // every second.
        if (!Source || !Source->Available()) {
            _timeManager->SecondEvent.RemoveAll(this);
            RefreshSource();
            return;
        }
        if (Source->IsLimited())
            view->SetItemSourceRemaining(Source->Remaining());
    }

    void OnItemChanged(const Ptr<ItemData>& item) {
        // Changes that arrive during a pending upgrade are skipped, as OnUpgraded refreshes the
        // page once the answer is in. This keeps the new values from showing before the upgrade
        // effect starts.
        if (_lock || !item || !item->Config)
            return;
        const Ptr<ItemConfig> config = GetItemConfig();
        if (config && item->Config->ConfigId() == config->ConfigId())
            Refresh();
    }

    void OnOpenSource() {
        if (Source)
            Source->OpenPopup();
    }

    void OnOpenEvolution() { OpenEvolutionScreen(GetItemConfig()); }
    void OnOpenStatsInfo() { OpenStatsHelp(); }
    void OnCreditBuy() { Upgrade(false); }
    void OnCrystalBuy() { Upgrade(true); }

    void Upgrade(bool crystals) {
        if (_lock) {
            WarnLocalized(_lockedWarning);
            return;
        }
        ItemUpgradePrice price;
        if (!(crystals ? CheckCrystalPrice(price) : CheckCreditPrice(price)))
            return;
        ConfirmUpgradePrice(price, ConfirmTextColor(), ConfirmTextSize(),
                            {this, [this, crystals] {
                                 // Taken only after confirmation, so declining leaves the page
                                 // unlocked. It must be set before the request is sent: if the
                                 // answer came back within the call, setting it afterwards would
                                 // leave the page locked for good.
                                 _lock = true;
                                 if (TView* view = LiveView())
                                     view->Lock();
                                 const Callback<void(bool)> done{this, &InspectionItemPresenter::OnUpgraded};
                                 if (crystals)
                                     UpgradeByCrystal(done);
                                 else
                                     UpgradeByCredit(done);
                             }});
    }

    // The lock is released before the view is checked, so a page closed while waiting can upgrade
    // again when reopened. A failed upgrade refreshes too, without the effect, to bring the page
    // back from its locked look.
    void OnUpgraded(bool success) {
        _lock = false;
        TView* view = LiveView();
        if (!view)
            return;
        if (success)
            view->PlayUpgradeFX();
        Refresh();
    }

    Ref<TView> _viewRef;
};

} // namespace corvane
