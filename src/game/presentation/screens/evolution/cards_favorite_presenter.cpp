/*
 * Lets the player mark an item as a favourite and shows the button that leads to where its cards
 * come from. The presenter builds an item source, turns it into a title, button state, timer and
 * currency icon, and the view draws them. For a limited offer it also listens to the time
 * manager's second event, refreshing the remaining time until the offer ends and then building the
 * source anew. _secondSubscribed has to match that subscription, so each place that removes it in
 * a living presenter clears the flag as well.
 */
#include "game/presentation/screens/evolution/cards_favorite_presenter.h"

#include "base/fields/fields.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/account/chunk_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/sources/item_source_factory.h"
#include "game/model/economy/items/upgrade/evolve_utils.h"
#include "game/model/economy/stores/store_config.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/toggles.h"

#include <typeinfo>

namespace corvane {

CardsFavoritePresenter::CardsFavoritePresenter(Ptr<ItemConfig> item, Ref<ITimeManager> timeManager)
    : _item(std::move(item)), _timeManager(std::move(timeManager)) {}

// Covers a presenter destroyed without OnClose, whose subscription would otherwise point at a dead
// object.
CardsFavoritePresenter::~CardsFavoritePresenter() {
    if (_timeManager)
        _timeManager->SecondEvent.RemoveAll(this);
}

// Compares the exact type, so a class derived from ShipConfig does not count as a ship. The null
// check also keeps typeid from throwing on a null item.
bool CardsFavoritePresenter::IsShip() const {
    const ItemConfig* item = _item.Get();
    return item && typeid(*item) == typeid(ShipConfig);
}

Ptr<IItemSource> CardsFavoritePresenter::CreateSource() const {
    const Ref<ItemSourceFactory> factory = AppContainerHolder::GetOptional<ItemSourceFactory>();
    return factory ? factory->Create(_item, true) : nullptr;
}

void CardsFavoritePresenter::OnOpen(ICardsFavoriteView& view) {
    // Set before SetItemSource, which returns at once without a view.
    _view = &view;
    view.OnFavoriteCheckEvent.Add(this, &CardsFavoritePresenter::OnFavoriteCheck);
    view.OnBuyCardsEvent.Add(this, &CardsFavoritePresenter::OnBuyCards);
    const Ref<ChunkManager> chunks = AppController::Chunks();
    // Without a chunk manager the item is shown as not marked. With one, the item is dereferenced,
    // so it must not be null.
    view.SetFavorite(chunks && chunks->IsFavorite(_item->ConfigId()), IsShip());
    SetItemSource();
}

void CardsFavoritePresenter::OnClose(ICardsFavoriteView& view) {
    view.OnFavoriteCheckEvent.RemoveAll(this);
    view.OnBuyCardsEvent.RemoveAll(this);
    if (_timeManager)
        _timeManager->SecondEvent.RemoveAll(this);
    _secondSubscribed = false;
    _view = nullptr;
}

// Runs on opening and again whenever OnSecond finds the offer over. If no source can be made, the
// view keeps what it last showed.
void CardsFavoritePresenter::SetItemSource() {
    ICardsFavoriteView* view = _view.Get();
    if (!view)
        return;
    _source = CreateSource();
    if (!_source)
        return;
    std::optional<AssetId<Sprite>> icon;
    // A limited source gets the timer and no icon, as long as its button is enabled. Anything
    // else, including a limited source with a disabled button, tries for the icon of the currency
    // that the card's store shows; if the card, the store or the currency is absent, the icon
    // stays empty.
    if (_source->IsLimited() && _source->ButtonEnabled()) {
        if (_source->Available())
            view->SetOfferModeRemaining(_source->Remaining());
        // The flag prevents a second subscription. A source that is limited and enabled but not
        // available is subscribed too, so OnSecond builds it anew each second until that changes.
        if (_timeManager && !_secondSubscribed) {
            _timeManager->SecondEvent.Add(this, &CardsFavoritePresenter::OnSecond);
            _secondSubscribed = true;
        }
    } else if (const Ptr<EvolutionCardConfig> card = EvolveUtils::GetEvolutionCardConfig(*_item)) {
        if (const Ptr<StoreConfig> store = ShopUtility::GetStore(*card))
            if (const Ptr<CurrencyConfig> currency = store->ShopCurrencyShow.Load())
                icon = currency->Icon.Id();
    }
    view->SetBuyCardsVisual(_source->ButtonTitle(), _source->IsLimited(), _source->ButtonEnabled(), IsShip(), icon);
}

void CardsFavoritePresenter::OnSecond() {
    if (_source && _source->Available()) {
        if (ICardsFavoriteView* view = _view.Get())
            view->SetOfferModeRemaining(_source->Remaining());
        return;
    }
    // Unsubscribes before rebuilding, so that SetItemSource alone decides whether the new source
    // needs the timer.
    if (_timeManager)
        _timeManager->SecondEvent.RemoveAll(this);
    _secondSubscribed = false;
    SetItemSource();
}

void CardsFavoritePresenter::OnFavoriteCheck(bool state) {
    const Ref<ChunkManager> chunks = AppController::Chunks();
    if (!chunks)
        return;
    // The item and its evolution card are added or removed together, though OnOpen reads the mark
    // from the item alone. An item without such a card goes by itself.
    std::vector<Ptr<ConfigBase>> list{_item};
    if (const Ptr<EvolutionCardConfig> card = EvolveUtils::GetEvolutionCardConfig(*_item))
        list.push_back(card);
    if (state)
        chunks->AddFavorite(list);
    else
        chunks->RemoveFavorite(list);
}

// Builds a new source for each press instead of using _source, so the popup does not depend on
// what was last drawn.
void CardsFavoritePresenter::OnBuyCards() {
    if (const Ptr<IItemSource> source = CreateSource())
        source->OpenPopup();
}

void CardsFavoriteView::Describe(Fields<CardsFavoriteView>& f) {
    f("_addToFavoritesPlaneString", &CardsFavoriteView::_addToFavoritesPlaneString);
    f("_addToFavoritesDronesString", &CardsFavoriteView::_addToFavoritesDronesString);
    f("_collectCardsString", &CardsFavoriteView::_collectCardsString);
    f("_buyCardsString", &CardsFavoriteView::_buyCardsString);
    f("_droneSoonWarning", &CardsFavoriteView::_droneSoonWarning);
    f("_shipSoonWarning", &CardsFavoriteView::_shipSoonWarning);
    f("_currencyPanel", &CardsFavoriteView::_currencyPanel);
    f("_offerButton", &CardsFavoriteView::_offerButton);
    f("_offerTimerPanel", &CardsFavoriteView::_offerTimerPanel);
    f("_shopDescText", &CardsFavoriteView::_shopDescText);
    f("AddToFavoritesText", &CardsFavoriteView::AddToFavoritesText);
    f("FavoritesBlockCheckbox", &CardsFavoriteView::FavoritesBlockCheckbox);
    f.Method("OnFavoriteCheckboxClick", &CardsFavoriteView::OnFavoriteCheckboxClick);
    f.Method("ActionBuyCards", &CardsFavoriteView::ActionBuyCards);
}

void CardsFavoriteView::OnFavoriteCheckboxClick() {
    if (FavoritesBlockCheckbox)
        OnFavoriteCheckEvent(FavoritesBlockCheckbox->GetState());
}

// Sets the checkbox without raising OnFavoriteCheckEvent here; the event comes from
// OnFavoriteCheckboxClick.
void CardsFavoriteView::SetFavorite(bool value, bool isShip) {
    if (FavoritesBlockCheckbox)
        FavoritesBlockCheckbox->SetState(value);
    if (AddToFavoritesText)
        AddToFavoritesText->SetText(Localized(isShip ? _addToFavoritesPlaneString : _addToFavoritesDronesString));
}

void CardsFavoriteView::SetBuyCardsVisual(const std::string& buttonTitle, bool isLimited, bool buttonEnabled,
                                          bool isShip, std::optional<AssetId<Sprite>> currencyIcon) {
    if (_shopDescText)
        _shopDescText->SetText(Localized(isLimited ? _collectCardsString : _buyCardsString));
    if (_offerButton) {
        _offerButton->SetEnabled(buttonEnabled);
        // The warning for a disabled button depends on the kind of item; an enabled button has its
        // warning cleared, so none stays from an earlier call.
        _offerButton->WarningDisabledText = buttonEnabled ? std::string()
                                            : isShip      ? _shipSoonWarning
                                                          : _droneSoonWarning;
        // Disabled is tested first and wins: a limited offer with a disabled button is drawn as
        // disabled, not as a call to action.
        _offerButton->SetState(!buttonEnabled ? ButtonState::Disabled
                               : isLimited    ? ButtonState::CallToAction
                                              : ButtonState::Normal);
        _offerButton->SetText(buttonTitle, 25);
    }
    // The same condition under which the presenter uses the timer. It sends the remaining time
    // before this call, so an available offer's panel appears with its time already set.
    if (isLimited && buttonEnabled)
        PanelExtensions::Show(&_offerTimerPanel);
    else
        PanelExtensions::Hide(&_offerTimerPanel);
    if (currencyIcon && _currencyPanel.Content())
        PanelExtensions::Show(&_currencyPanel, *currencyIcon);
    else
        PanelExtensions::Hide(&_currencyPanel);
}

// Changes the time alone; showing and hiding the panel is left to SetBuyCardsVisual.
void CardsFavoriteView::SetOfferModeRemaining(TimeSpan remaining) {
    if (_offerTimerPanel.Panel())
        _offerTimerPanel.Content().Set(remaining);
}

namespace {
const Registered<CardsFavoriteView> registered;
}

} // namespace corvane
