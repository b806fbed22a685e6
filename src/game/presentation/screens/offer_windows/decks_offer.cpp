/*
 * Runs the window that sells the items of one offer, a page per item. The factory finds the offer
 * and the active pass's event and hands them to the presenter, which gives the items to the view's
 * scroller. The scroller's page changes come back through the view to the presenter, which then
 * rewrites the title, price and feature lines around the scroller. Buying goes from Buy through
 * the event's activation, if needed, to BuyCurrent, and the shop's answer ends in OnBought, which
 * shows the rewards.
 */
#include "game/presentation/screens/offer_windows/decks_offer.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/presentation/kit/rewards/card_reward_view.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/screens/offer_windows/battle_pass_purchase.h"
#include "game/presentation/screens/shop/offer_feature_view.h"
#include "game/presentation/screens/system/load_window.h"

namespace corvane {

void DecksOfferPresenterConfig::Describe(Fields<DecksOfferPresenterConfig>& f) {
    f.With(ConfigTypeId{441});
    f("OfferConfig", &DecksOfferPresenterConfig::OfferConfig);
    DescribePrefab(f);
}

void DecksOfferView::Describe(Fields<DecksOfferView>& f) {
    f.Base<WindowBehaviour>();
    // The strings are keys separate from the C++ names, so renaming a member does not rename its
    // key.
    f("_itemTitle", &DecksOfferView::_itemTitle);
    f("_price", &DecksOfferView::_price);
    f("_itemsScroll", &DecksOfferView::_itemsScroll);
    f("_featureViews", &DecksOfferView::_featureViews);
    f.Method("ActionBuy", &DecksOfferView::ActionBuy);
}

void DecksOfferPageItem::Describe(Fields<DecksOfferPageItem>& f) {
    f("_slot", &DecksOfferPageItem::_slot);
}

// Constructed during static initialisation and never used by name. Being const at namespace scope,
// it has internal linkage and cannot clash with a `registered` in another source.
const Registered<DecksOfferPresenterConfig, DecksOfferView, DecksOfferPageItem> registered;

Ptr<DecksOfferPresenterParameters> DecksOfferPresenterConfig::Parameters() const {
    const Ptr<DecksOfferPresenterParameters> parameters = Make<DecksOfferPresenterParameters>();
    // If this loads nothing, Open skips its search and the window opens without pages.
    parameters->OfferConfig = OfferConfig.Load();
    return parameters;
}

// The factory

void DecksOfferPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_offerManager, "_offerManager");
    needs.Inject(_shopManager, "_shopManager");
    needs.Inject(_gameEventManager, "_gameEventManager");
    needs.Inject(_battlePassManager, "_battlePassManager");
}

bool DecksOfferPresenterFactory::CanOpen(PrefabId prefab, const Ptr<DecksOfferPresenterParameters>&) {
    // Checks the prefab alone. Open can still return false afterwards, for instance when no pass
    // is active.
    return prefab.Valid();
}

bool DecksOfferPresenterFactory::Open(PrefabId prefab, const Ptr<DecksOfferPresenterParameters>& parameters,
                                      bool pushCurrentToStack) {
    if (!_battlePassManager || !_viewManager || !parameters)
        return false;
    const Ptr<BattlePassConfig> pass = _battlePassManager->ActiveBattlePassConfig().Load();
    if (!pass)
        return false;
    // A null event is acceptable: BuyWhenActive then buys without waiting.
    const Ref<IGameEventData> gameEvent =
        _gameEventManager ? _gameEventManager->GameEvent(pass->GameEvent.Id()) : nullptr;
    Ptr<IOfferStoreData> offer;
    if (_offerManager && parameters->OfferConfig)
        for (const Ptr<IOfferStoreData>& candidate : _offerManager->Offers())
            if (candidate && candidate->Available() && candidate->Config() == parameters->OfferConfig) {
                // The first match wins, so the manager's order decides between several available
                // offers with the same config.
                offer = candidate;
                break;
            }
    return _viewManager->OpenWindow<IDecksOfferView>(
        prefab, Ptr<IWindowPresenter<IDecksOfferView>>(Make<DecksOfferPresenter>(_shopManager, offer, gameEvent)),
        pushCurrentToStack);
}

// The presenter

DecksOfferPresenter::DecksOfferPresenter(Ref<IShopManager> shopManager, Ptr<IOfferStoreData> offer,
                                         Ref<IGameEventData> gameEvent)
    : _offer(std::move(offer)), _gameEvent(std::move(gameEvent)), _shopManager(std::move(shopManager)) {}

// Returns null for a missing offer, a missing list or an index out of range, so callers need one
// check. With three items, indices 0 to 2 pass and 3 gives null.
Ptr<OfferStoreItem> DecksOfferPresenter::CurrentItem() const {
    if (!_offer || !_offer->Items() || _currentItemIndex < 0 ||
        _currentItemIndex >= static_cast<int>(_offer->Items()->size()))
        return nullptr;
    return (*_offer->Items())[static_cast<size_t>(_currentItemIndex)];
}

void DecksOfferPresenter::OnOpen(IDecksOfferView& view) {
    // Must be set before ShowCurrentItem, which shows nothing without a view.
    _view = &view;
    view.BuyEvent.Add(this, &DecksOfferPresenter::Buy);
    view.PageChangedEvent.Add(this, &DecksOfferPresenter::OnPageChanged);
    // With no matching offer there are no pages, and buy does nothing.
    std::vector<Ptr<Object>> items;
    if (_offer)
        for (const Ptr<OfferStoreItem>& item : OrEmpty(_offer->Items()))
            items.push_back(item);
    view.SetData(std::move(items));
    // Fills the texts for the starting page without relying on the scroller to report it.
    ShowCurrentItem();
}

void DecksOfferPresenter::OnClose(IDecksOfferView& view) {
    view.PageChangedEvent.RemoveAll(this);
    view.BuyEvent.RemoveAll(this);
    // A purchase may still be answered after this; the null tells OnBought that there is no window
    // left to close.
    _view = nullptr;
}

void DecksOfferPresenter::OnPageChanged(int index) {
    // Stored first, because ShowCurrentItem finds its item through this index.
    _currentItemIndex = index;
    ShowCurrentItem();
}

void DecksOfferPresenter::ShowCurrentItem() {
    const Ptr<OfferStoreItem> item = CurrentItem();
    if (!_view || !item || !item->ShopItemConfig) {
        if (_view) {
            // Clears the texts so that those of the previous page do not stay beside an item that
            // cannot be shown.
            _view->SetItemTitle({});
            _view->SetPrice({});
            _view->SetFeatureCount(0);
        }
        return;
    }
    const Ptr<ShopItemConfig>& config = item->ShopItemConfig;
    const Ptr<UnislotData> slot = config->GetSlotData();
    // The title takes the slot's count as its argument, or 0 when the reward has no slot data.
    _view->SetItemTitle(Localized(config->Title(), slot ? slot->Count : 0));
    _view->SetPrice(_shopManager ? _shopManager->GetFormattedPrice(config) : std::string());
    // Stands in for items without UI info, so the count below is 0 and the loop does not run.
    static const std::vector<std::optional<OfferFeature>> none;
    const std::vector<std::optional<OfferFeature>>& features =
        item->Info && item->Info->UIInfo ? OrEmpty(item->Info->UIInfo->GetActualUiInfo().Features) : none;
    _view->SetFeatureCount(static_cast<int>(features.size()));
    // There may be more features than lines in the view: with five features and three lines,
    // GetFeatureView returns null for indices 3 and 4, and those are skipped.
    for (size_t index = 0; index < features.size(); ++index)
        if (IOfferFeatureView* line = _view->GetFeatureView(static_cast<int>(index)); line && features[index]) {
            line->SetIcon(features[index]->Icon.Config());
            line->SetTitle(features[index]->TitleFormatted());
        }
}

// Checks for an item before anything else, so that an empty window neither activates the event nor
// shows the loading indicator.
void DecksOfferPresenter::Buy() {
    if (!CurrentItem())
        return;
    BattlePassPurchase::BuyWhenActive(_gameEvent, {this, &DecksOfferPresenter::BuyCurrent});
}

void DecksOfferPresenter::BuyCurrent() {
    // Looked up again because activation may have taken a while: the item bought is the one
    // current now, not the one current at the click.
    const Ptr<OfferStoreItem> item = CurrentItem();
    if (!item || !_shopManager) {
        // BuyWhenActive has already shown the indicator, so giving up here must hide it.
        LoadWindow::HideSingle();
        return;
    }
    // The callback holds this pointer so that the presenter still exists when the shop answers,
    // even if the window has closed meanwhile.
    const Ptr<DecksOfferPresenter> self(this);
    _shopManager->Buy(item->ShopItemConfig,
                      {this, [self](const IShopManager::Results& results) { self->OnBought(results); }});
}

void DecksOfferPresenter::OnBought(const IShopManager::Results& results) {
    if (_view)
        _view->ActionClose();
    // A failed purchase and one that gave nothing both skip the popup, but the window is closed
    // and the indicator hidden all the same.
    if (results && !results->empty()) {
        CommonRewardsContainer container;
        BattlePassPurchase::AddCardsThenRest(container, *results);
        container.ShowRewards();
    }
    LoadWindow::HideSingle();
}

// The view

void DecksOfferView::BeforeOpen() {
    WindowView::BeforeOpen();
    if (!_itemsScroll)
        return;
    // Subscribed before the scroller opens, so a page change raised while it opens is not lost.
    _itemsScroll->PageChangedEvent.Add(this, &DecksOfferView::OnScrollPageChanged);
    _itemsScroll->OnOpen();
}

void DecksOfferView::AfterClose() {
    WindowView::AfterClose();
    if (!_itemsScroll)
        return;
    // Takes off the handler added in BeforeOpen; otherwise reopening the window would add it
    // again.
    _itemsScroll->PageChangedEvent.Remove(this, &DecksOfferView::OnScrollPageChanged);
    _itemsScroll->OnClose();
}

void DecksOfferView::SetData(std::vector<Ptr<Object>> items) {
    if (_itemsScroll)
        _itemsScroll->SetData(std::move(items));
}

void DecksOfferView::SetItemTitle(const std::string& title) {
    if (_itemTitle)
        _itemTitle->SetText(title);
}

void DecksOfferView::SetPrice(const std::string& price) {
    if (_price)
        _price->SetText(price);
}

void DecksOfferView::SetFeatureCount(int count) {
    // Lines are switched on or off, never created. With four lines, a count of 2 shows the first
    // two, 0 hides them all, and 6 shows just the four.
    for (size_t index = 0; index < _featureViews.size(); ++index)
        if (_featureViews[index])
            _featureViews[index]->Node().SetActive(static_cast<int>(index) < count);
}

IOfferFeatureView* DecksOfferView::GetFeatureView(int index) {
    if (index < 0 || index >= static_cast<int>(_featureViews.size()))
        return nullptr;
    return _featureViews[static_cast<size_t>(index)].Get();
}

// A page

void DecksOfferPageItem::SetData(const Ptr<Object>& data) {
    // The scroller passes plain objects, so the type is recovered here. Data of another type, or
    // an item without a shop config or reward, leaves the slot untouched.
    const Ptr<OfferStoreItem> item = data.As<OfferStoreItem>();
    const Ptr<IRewardObject> reward = item && item->ShopItemConfig ? item->ShopItemConfig->Reward.Load() : nullptr;
    if (_slot && reward)
        _slot->SetData(reward, reward->GetSlotData(), {});
}

} // namespace corvane
