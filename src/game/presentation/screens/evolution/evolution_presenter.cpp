/*
 * Drives the evolution screen from the moment it opens until it closes. On opening it subscribes
 * to the item manager, the offers and the view, then pushes the whole state of the item through
 * SetView and SetOfferStatus. A change of the item runs both again, so the view is refilled rather
 * than patched. Presses come back as view events, and OnEvolution sends them on to evolve an owned
 * item or to craft one that the player lacks. The arithmetic of the cards bar stands apart from
 * the presenter and holds no state, and the factory supplies the managers and opens the screen.
 */
#include "game/presentation/screens/evolution/evolution_presenter.h"

#include "base/log.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/item_manager_config.h"
#include "game/model/economy/items/mates/i_mate_manager.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/upgrade/evolve_utils.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_popup_data.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/presentation/kit/rewards/item_helper.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/screens/evolution/cards_favorite_presenter.h"

#include <algorithm>
#include <typeinfo>

namespace corvane {
namespace {

// Steps one rank up with no upper bound. Past the highest rank the result is no usable rank, so
// callers here look up its rank info and treat null as the end of the ladder.
Rank Next(Rank rank) {
    return static_cast<Rank>(static_cast<int32_t>(rank) + 1);
}

} // namespace

// Works out the bar from counts alone. With 30 own cards, 50 universal, 100 required, owned and
// allowed, Primary is 30, Secondary 80, UniversalUsed 50 and the text "80/100".
EvolutionCardsBar EvolutionCardsBar::Of(int32_t own, int32_t universal, int32_t required, bool owned,
                                        bool universalAllowed) {
    EvolutionCardsBar bar;
    bar.UniversalShown = universalAllowed;
    // An owned item with universal cards ruled out has no goal to fill towards, so the bar stays
    // empty and the text is the plain count: 12 own cards give Primary 0 and "12".
    bar.Primary = owned && !bar.UniversalShown ? 0 : own;
    // Secondary is a running total, not the universal share: 30 own and 50 universal give 80. It
    // is not capped, so 90 universal cards would give 120 against a Max of 100.
    bar.Secondary = bar.UniversalShown && universal > 0 ? own + universal : 0;
    bar.Max = required;
    // Universal cards cover just the gap that the own ones leave. With 120 own and 100 required
    // the gap would be -20, which the inner max turns into 0. Crafting an item that is not owned
    // uses none.
    bar.UniversalUsed = owned ? std::min(universal, std::max(0, required - own)) : 0;
    if (owned && !bar.UniversalShown)
        bar.Text = std::to_string(own);
    else
        bar.Text = std::to_string(std::min(own + bar.UniversalUsed, required)) + "/" + std::to_string(required);
    return bar;
}

// The favourites presenter is built from _item and not from the parameter, which has been moved
// from by then. This relies on _item being declared before _cardsFavoritePresenter, since members
// are initialised in order of declaration.
EvolutionPresenter::EvolutionPresenter(Ref<IItemManager> itemManager, Ref<IOfferManager> offerManager,
                                       Ref<ITimeManager> timeManager, Ptr<ItemConfig> item)
    : _itemManager(std::move(itemManager)),
      _offerManager(std::move(offerManager)),
      _item(std::move(item)),
      _cardsFavoritePresenter(Make<CardsFavoritePresenter>(_item, std::move(timeManager))) {}

// Repeats the manager half of DoClose, so that a presenter destroyed without being closed leaves
// no handler bound to it in signals that other objects own.
EvolutionPresenter::~EvolutionPresenter() {
    if (_itemManager)
        _itemManager->ItemChangeEvent.RemoveAll(this);
    if (_offerManager) {
        _offerManager->ActivateEvent.RemoveAll(this);
        _offerManager->DeactivateEvent.RemoveAll(this);
    }
}

// Compares the exact dynamic type, so a class derived from ShipConfig would not count as a ship. A
// null item gives false.
bool EvolutionPresenter::IsShip() const {
    const ItemConfig* item = _item.Get();
    return item && typeid(*item) == typeid(ShipConfig);
}

int32_t EvolutionPresenter::OwnedCount() const {
    return _itemManager ? _itemManager->Count(ConfigId<ItemConfig>(_item)) : 0;
}

// Without an item manager the item is taken to stand at its lowest rank, in step with OwnedCount,
// which then reports 0.
Rank EvolutionPresenter::CurrentRank() const {
    return _itemManager ? _itemManager->Rank(ConfigId<ItemConfig>(_item)) : _item->MinRank();
}

bool EvolutionPresenter::IsEvolutionMode() const {
    return OwnedCount() >= 1 || !ItemManagerConfig::Instance()->GetCraftItem(ConfigId<ItemConfig>(_item));
}

// Each Add here has its RemoveAll in DoClose; a new subscription needs both, and one on a manager
// belongs in the destructor too.
void EvolutionPresenter::DoOpen(IEvolutionView& view) {
    if (_itemManager)
        _itemManager->ItemChangeEvent.Add(this, &EvolutionPresenter::OnItemChange);
    if (_offerManager) {
        _offerManager->ActivateEvent.Add(this, &EvolutionPresenter::OnOfferActivate);
        _offerManager->DeactivateEvent.Add(this, &EvolutionPresenter::OnOfferDeactivate);
    }
    view.EvolutionEvent.Add(this, &EvolutionPresenter::OnEvolution);
    view.CardsHandlerChangeEvent.Add(this, &EvolutionPresenter::OnHandlerChange);
    view.SaleEvent.Add(this, &EvolutionPresenter::OnSale);
    if (ICardsFavoriteView* favorites = view.GetCardsFavoriteView())
        _cardsFavoritePresenter->OnOpen(*favorites);
    // SetOfferStatus has to run on opening as well as on item changes: until it has stored an
    // offer item, OnSale and both offer handlers do nothing.
    SetView();
    SetOfferStatus();
}

void EvolutionPresenter::DoClose(IEvolutionView& view) {
    if (ICardsFavoriteView* favorites = view.GetCardsFavoriteView())
        _cardsFavoritePresenter->OnClose(*favorites);
    if (_itemManager)
        _itemManager->ItemChangeEvent.RemoveAll(this);
    if (_offerManager) {
        _offerManager->ActivateEvent.RemoveAll(this);
        _offerManager->DeactivateEvent.RemoveAll(this);
    }
    view.EvolutionEvent.RemoveAll(this);
    view.CardsHandlerChangeEvent.RemoveAll(this);
    view.SaleEvent.RemoveAll(this);
}

// Safe to call with no view attached, which matters because item changes arrive from the manager
// at its own time.
void EvolutionPresenter::SetView() {
    IEvolutionView* view = View();
    if (!view)
        return;
    const bool evolution = IsEvolutionMode();
    const Rank rank = CurrentRank();
    view->SetMainUi(_item->GetUIPrefab().Id(), evolution, IsShip());
    // At the highest rank the second info is null, and the view takes that as the sign to show its
    // maximum state.
    view->SetRankInfo(_item->GetRankInfo(rank), _item->GetRankInfo(Next(rank)), evolution, IsShip());
    // Ownership and mode travel separately because they can differ: an item that is not owned and
    // has no craft item is shown in evolution mode with hasItem false.
    view->SetEvolutionSection(*_item, rank, OwnedCount() > 0, evolution);
    view->SetStats(GetStats());
}

// Both sets of stats use the same level, so the difference between them comes from the rank alone.
// A rank without info leaves its set empty.
EvolutionStats EvolutionPresenter::GetStats() const {
    EvolutionStats stats{.IsShip = IsShip()};
    const Rank rank = CurrentRank();
    const int32_t level = _itemManager ? _itemManager->Level(ConfigId<ItemConfig>(_item)) : 0;
    const Ptr<ItemRankInfo> current = _item->GetRankInfo(rank);
    const Ptr<ItemRankInfo> next = _item->GetRankInfo(Next(rank));
    if (current)
        stats.Current = ShipUtility::CalcValuesByRank(_item->StatGroup, *current, level);
    if (next)
        stats.Next = ShipUtility::CalcValuesByRank(_item->StatGroup, *next, level);
    // Both conditions must hold. At the highest rank with a cap of 150, level 149 still gives
    // false; below the highest rank it is false at any level.
    stats.MaxStat = !next && level == MechanicConfig::GetStatBonusConfig(_item->StatGroup, rank).MaxLevel;
    return stats;
}

// The manager reports changes of other items too, and those are dropped. A change of the shown
// item may alter its count, rank or level, so everything is pushed again.
void EvolutionPresenter::OnItemChange(const Ptr<ItemData>& item) {
    if (!item || item->Config != _item)
        return;
    SetView();
    SetOfferStatus();
}

void EvolutionPresenter::SetOfferStatus() {
    // The static_cast is sound because IsShip has just confirmed the exact type. A drone gets null
    // here, which hides the sale button.
    _offerStoreItem = IsShip() ? ShipUtility::GetOfferStoreItem(static_cast<const ShipConfig*>(_item.Get())) : nullptr;
    if (IEvolutionView* view = View())
        view->SetSaleVisibility(_offerStoreItem != nullptr);
}

// Matches against the offer stored by the last SetOfferStatus and does not search for a new one;
// any other offer leaves the button as it is.
void EvolutionPresenter::OnOfferActivate(ConfigId<OfferStoreConfig> offer) {
    if (_offerStoreItem && _offerStoreItem->Offer && offer.Id == _offerStoreItem->Offer->Config()->ConfigId())
        if (IEvolutionView* view = View())
            view->SetSaleVisibility(true);
}

// Hides the button but keeps _offerStoreItem, so that a later activation of the same offer still
// matches and shows the button again.
void EvolutionPresenter::OnOfferDeactivate(ConfigId<OfferStoreConfig> offer) {
    if (_offerStoreItem && _offerStoreItem->Offer && offer.Id == _offerStoreItem->Offer->Config()->ConfigId())
        if (IEvolutionView* view = View())
            view->SetSaleVisibility(false);
}

void EvolutionPresenter::OnSale() {
    if (!_offerStoreItem || !_offerStoreItem->Offer)
        return;
    const OfferStoreUIInfo* info = _offerStoreItem->Offer->GetUiInfo();
    // An offer without UI info gets an empty link, which the check below turns into no window at
    // all.
    const SceneObjectLink prefab = info ? info->GetActualUiInfo().UIPrefab : SceneObjectLink();
    if (prefab.Id().Valid())
        AppController::Window()->OpenWindow(prefab.Id(), Make<OfferPopupData>(_offerStoreItem->Offer));
}

// Passes 0 universal cards with visible set, which asks the view to work out the rest itself: with
// 100 required and 40 chosen on the handle it shows 60.
void EvolutionPresenter::OnHandlerChange(int32_t value) {
    if (IEvolutionView* view = View())
        view->SetCardsValue(*_item, CurrentRank(), value, 0, true);
}

// Decides by the count held at the moment of the press, not by the mode last shown. The own cards
// to spend matter to evolution alone; crafting takes its price from the craft item.
void EvolutionPresenter::OnEvolution(int32_t baseValue) {
    const Ptr<ItemData> item = _itemManager ? _itemManager->Item(*_item) : nullptr;
    if (item && item->Count() > 0)
        ShipEvolution(baseValue);
    else
        ShipCraft();
}

// Checks the next rank and the currency, then sends the request to the ship or mate manager. The
// screen closes once the player leaves the window that celebrates the success.
void EvolutionPresenter::ShipEvolution(int32_t baseValue) {
    const Rank rank = CurrentRank();
    if (!_item->GetRankInfo(Next(rank))) {
        Log::Error("nextItemRankInfo == null");
        return;
    }
    const std::optional<EvolutionPrice> price = EvolveUtils::GetEvolutionPrice(*_item, Next(rank));
    const Ptr<CurrencyConfig> currency = EvolveUtils::GetEvolutionCurrency(*_item);
    // Only a shortage of the currency asks for more here; the cards are the button's to guard.
    if (price && currency && AppController::Currency() &&
        AppController::Currency()->Count(ConfigId<CurrencyConfig>(currency)) < price->CrystallPrice) {
        // Returns before the button is disabled, so the player can press it again after getting
        // the currency.
        ShopUtility::ShowCurrencyBuyIfNeed(*price, currency, EvolveUtils::GetEvolutionCardConfig(*_item));
        return;
    }
    // Disabled before the request goes out, so that the button does not invite a second press
    // while the answer is pending.
    if (IEvolutionView* view = View())
        view->DisableEvolutionButton();
    // The callback carries its own handle to the item, so the result window does not depend on the
    // presenter's field.
    const Ptr<ItemConfig> item = _item;
    const auto done = [this, item](bool success) {
        if (!success)
            return;
        ItemHelper::OpenEliteWindow(item, EliteType::Evolution, {this, [this] {
                                                                     if (IEvolutionView* view = View())
                                                                         view->ActionClose();
                                                                 }});
    };
    // The manager is chosen by the item's type; both receive the same count of own cards and the
    // same callback.
    if (const auto ship = _item.As<ShipConfig>(); ship && IsShip())
        AppController::Ship()->Evolute(*ship, baseValue, {this, done});
    else if (const auto mate = _item.As<MateConfig>())
        AppController::Mate()->Evolute(*mate, baseValue, {this, done});
}

// Has three outcomes: buy the craft item, offer the currency for it, or warn that the resources do
// not suffice.
void EvolutionPresenter::ShipCraft() {
    const Ptr<ShopItemConfig> craft = ItemManagerConfig::Instance()->GetCraftItem(ConfigId<ItemConfig>(_item));
    if (!craft) {
        Log::Error("No shop item for {0}", _item->ToString());
        return;
    }
    // The check below differs in its first flag alone. Passing it after failing this one means
    // that what the flag adds is the obstacle, and the answer is an offer of currency instead of
    // the warning.
    if (CommonUtility::CanPurchase(*craft, true, true)) {
        AppController::Shop()->Buy(craft, {this, [this](const IShopManager::Results& results) {
                                               if (!results)
                                                   return;
                                               ItemHelper::OpenEliteWindow(*results, EliteType::Craft,
                                                                           {this,
                                                                            [this] {
                                                                                // The view is looked up when the window closes, not
                                                                                // captured beforehand, because the screen may be
                                                                                // gone by then.
                                                                                if (IEvolutionView* view = View())
                                                                                    view->ActionClose();
                                                                            }},
                                                                           false, true, false);
                                           }});
    } else if (CommonUtility::CanPurchase(*craft, false, true)) {
        const Ptr<ShopItemConfigPrice> real = AppController::Shop()->GetRealPrice(*craft->Price);
        ShopUtility::ShowCurrencyBuy(real ? real->CurrencyConfig.Load() : nullptr, ShopUtility::DefaultWarning);
    } else if (IEvolutionView* view = View()) {
        view->ShowWarning();
    }
}

// The managers injected here are the ones that Create hands to every presenter, so they must be in
// place before the first Create.
void EvolutionPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_itemManager, "_itemManager");
    needs.Inject(_offerManager, "_offerManager");
    needs.Inject(_timeManager, "_timeManager");
}

Ptr<EvolutionPresenter> EvolutionPresenterFactory::Create(Ptr<ItemConfig> item) const {
    return Make<EvolutionPresenter>(_itemManager, _offerManager, _timeManager, std::move(item));
}

// Returns false without creating a presenter when the item, the factory or the view manager is
// absent; otherwise the result is that of OpenScreen.
bool EvolutionPresenterFactory::Open(const Ptr<ItemConfig>& item, bool pushCurrentToStack) {
    const Ref<EvolutionPresenterFactory> factory = AppContainerHolder::GetOptional<EvolutionPresenterFactory>();
    const Ref<IViewManager> views = AppController::View();
    if (!item || !factory || !views)
        return false;
    return views->OpenScreen(UIPrefabConfig::Instance()->EvolutionWindow.Id(),
                             Ptr<IWindowPresenter<IEvolutionView>>(factory->Create(item)), pushCurrentToStack);
}

} // namespace corvane
