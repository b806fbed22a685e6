/*
 * Runs the chest screen from its opening to the results. The opener takes the factory from the app
 * container, the factory passes its services to a new presenter, and the presenter connects the
 * view with the wallet, the limit and the offer tiles. The single open button gets its look from
 * RefreshPrice and its action from OnOpenClick, which read the same loot box state. Free and paid
 * openings both go through DoOpen, which locks, asks the server and ends in OnOpened. What OnOpen
 * subscribes to is released in OnClose, and the destructor covers the model events once more.
 */
#include "game/presentation/screens/chests/chest_presenter.h"

#include "base/log.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/services/ads/i_iron_source_ad_manager.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/economy/chests/chest_config.h"
#include "game/model/economy/chests/i_chest_queue_manager.h"
#include "game/model/economy/chests/open_loot_box_reward.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/item_manager_config.h"
#include "game/model/economy/items/upgrade/evolve_utils.h"
#include "game/model/economy/items/upgrade/item_popup_interactor.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/text/ui_rank.h"
#include "game/presentation/screens/chests/chests_result_window.h"
#include "game/presentation/screens/shop/drop_rates_popup.h"
#include "game/presentation/screens/system/load_window.h"

namespace corvane {

namespace {

template <class T>
Ptr<T> At(const std::optional<std::vector<Ptr<T>>>& list, size_t index) {
    return list && index < list->size() ? (*list)[index] : nullptr;
}

} // namespace

ChestPresenter::ChestPresenter(ChestServices services, const Ptr<ChestQueueConfig>& queue, Ptr<ChestConfig> chest,
                               const Ptr<ChestOfferCollectionConfig>& offerCollection)
    : _services(std::move(services)), _chest(std::move(chest)), _placement(VideoPlacement::Chest) {
    if (queue)
        _placement = queue->VideoPlacement;
    // Reads the member because the chest parameter has been moved from. A null loot box is
    // allowed: the refreshes and the open presses then return early.
    _lootBox = _chest ? _chest->LootBoxConfig.Load() : nullptr;
    for (size_t i = 0; i < OfferCount; ++i) {
        const Ptr<ChestOfferCollectionItem> item = offerCollection ? At(offerCollection->OfferShopItems, i) : nullptr;
        // Both lists are matched to the tiles by index. With one collection item and two default
        // items, tile 0 gets both kinds, tile 1 only the default and tile 2 neither.
        const Ptr<ShopItemConfig> defaultItem =
            queue && i < queue->DefaultShopItems.size() ? queue->DefaultShopItems[i].Load() : nullptr;
        // Once the rewards of a collection offer close, the free chests that it granted open at once.
        Action open{this, [this] {
                        // The count is read when the action runs, not when it is built, as the
                        // free chests are granted only by the offer.
                        if (_lootBox && _lootBox->FreeCount() > 0)
                            DoOpen(_lootBox->FreeCount(), true, false);
                    }};
        // Made for each index even when both items are null, which lets OnOpen and OnClose use the
        // array without a null test.
        _offerItemPresenters[i] = Make<ChestOfferItemPresenter>(queue, _chest, item, defaultItem, std::move(open),
                                                                _services.ChestQueue, _services.Shop);
    }
}

ChestPresenter::~ChestPresenter() {
    Unsubscribe();
}

void ChestPresenter::OnOpen(IChestView& view) {
    // Set before anything else because the refreshes below do nothing without a view.
    _view = &view;
    if (_lootBox) {
        const Ptr<ShopItemConfigPrice> price = _lootBox->Price;
        if (price && _services.Currency)
            _currency = _services.Currency->Currency(ConfigId<CurrencyConfig>(price->CurrencyConfig.Id()));
        if (_services.Currency && _lootBox->FreeCurrency)
            _freeCurrency = _services.Currency->Currency(ConfigId<CurrencyConfig>(_lootBox->FreeCurrency.Id()));
        if (_services.Limit && _lootBox->FreeLimit)
            _freeLimit = _services.Limit->Limit(ConfigId<LimitConfig>(_lootBox->FreeLimit.Id()));
    }
    // The price currency bears on the single and the multiple button, while the free currency and
    // the free limit bear on the single button and the countdown.
    if (_currency)
        _currency->ChangeEvent.Add(this, [this](const Ptr<CurrencyConfig>&) { OnPriceChanged(); });
    if (_freeCurrency)
        _freeCurrency->ChangeEvent.Add(this, [this](const Ptr<CurrencyConfig>&) { OnFreeChanged(); });
    if (_freeLimit)
        _freeLimit->ChangeEvent.Add(this, [this](const ILimitData&) { OnFreeChanged(); });

    if (_chest) {
        view.SetDescription(StringSystem::Strings ? Localized(_chest->View.Description) : _chest->View.Description);
        SetMainItemProgress(view);
        const Ptr<ItemConfig> main = _chest->View.MainItem.Load();
        view.SetMainItem(main ? main->GetUIPrefab() : SceneObjectLink());
        view.SetLeftItem(_chest->View.LeftItem);
        view.SetRightItem(_chest->View.RightItem);
        view.SetChest(_chest->View.Chest);
        view.SetPodium(_chest->View.Podium);
        view.SetDemoRewards(_chest->View.DemoRewards.value_or(std::vector<Ptr<LootBoxReward>>{}));
    }
    view.OpenEvent.Add(this, &ChestPresenter::OnOpenClick);
    view.OpenMultipleEvent.Add(this, &ChestPresenter::OnOpenMultipleClick);
    view.ShowDropRatesEvent.Add(this, &ChestPresenter::OnShowDropRates);
    view.OpenDetailedEvent.Add(this, &ChestPresenter::OnOpenDetailed);
    // The events report only later changes, so the first state has to be drawn here.
    RefreshPrice();
    RefreshMultiplePrice();
    RefreshFreeLimit();
    for (int32_t i = 0; i < OfferCount; ++i)
        if (IChestOfferItemView* tile = view.GetOfferItemView(i))
            _offerItemPresenters[i]->OnOpen(*tile);
    // The countdown must move even while the limit itself stays unchanged, so it is redrawn on
    // SecondEvent.
    if (_services.Time)
        _services.Time->SecondEvent.Add(this, &ChestPresenter::RefreshFreeLimit);
}

// Runs a second time from the destructor after an ordinary close. The data pointers are kept, so
// that run finds its handlers already removed; for a presenter destroyed while open it does the
// real work.
void ChestPresenter::Unsubscribe() {
    if (_currency)
        _currency->ChangeEvent.RemoveAll(this);
    if (_freeCurrency)
        _freeCurrency->ChangeEvent.RemoveAll(this);
    if (_freeLimit)
        _freeLimit->ChangeEvent.RemoveAll(this);
    if (_services.Time)
        _services.Time->SecondEvent.RemoveAll(this);
}

void ChestPresenter::OnClose(IChestView& view) {
    Unsubscribe();
    for (int32_t i = 0; i < OfferCount; ++i)
        if (IChestOfferItemView* tile = view.GetOfferItemView(i))
            _offerItemPresenters[i]->OnClose(*tile);
    view.OpenEvent.RemoveAll(this);
    view.OpenMultipleEvent.RemoveAll(this);
    view.ShowDropRatesEvent.RemoveAll(this);
    view.OpenDetailedEvent.RemoveAll(this);
    // Should a server answer or a video result arrive after closing, the refreshes it calls stop
    // at the missing view.
    _view = nullptr;
}

void ChestPresenter::OnPriceChanged() {
    RefreshPrice();
    RefreshMultiplePrice();
}

void ChestPresenter::OnFreeChanged() {
    RefreshPrice();
    RefreshFreeLimit();
}

// Needs _chest, which OnOpen tests before the call. It runs only on opening, so the figures shown
// are those of that moment.
void ChestPresenter::SetMainItemProgress(IChestView& view) {
    const Ptr<ItemConfig> main = _chest->View.MainItem.Load();
    if (!main) {
        view.ShowProgress(0, 0, 0);
        view.SetDetailedDescription({});
        view.HideAltDetailedDescription();
        return;
    }
    const Ptr<ItemData> data = _services.Item ? _services.Item->Item(ConfigId<ItemConfig>(main)) : nullptr;
    const bool owned = data && data->Count() > 0;
    const Rank rank = data ? data->Rank : main->MinRank();
    const int32_t count = data ? data->Count() : 0;
    const Ptr<ItemRankInfo> next = main->GetNextRankInfo(rank);
    // An owned item without a next rank has no target for a bar, so the alternative text takes the
    // place of both the bar and the detailed text.
    if (count > 0 && !next) {
        view.HideProgress();
        view.ShowAltDetailedDescription();
        view.HideDetailedDescription();
        return;
    }
    int32_t required = 0, existed = 0, uni = 0;
    std::string text;
    const Ptr<ShopItemConfig> craft = ItemManagerConfig::Instance()->GetCraftItem(ConfigId<ItemConfig>(main));
    // An item not yet owned is measured against its craft price: a price of 50 and a shop count of
    // 20 give ShowProgress(20, 0, 50). A craft entry without a price goes to the next-rank branch,
    // whereas ChestOfferPresenter::DetailedText uses the start text for it.
    if (!owned && craft && craft->Price) {
        required = craft->Price->Value;
        existed = _services.Shop ? _services.Shop->Count(*craft->Price) : 0;
        text = Localized(_chest->View.DetailedDescriptionStartFormat, UIRank::GetRankWithFormat(rank, 27));
    } else if (next) {
        // Counts toward the next rank, with the alternative items kept apart: 30 items and 10
        // alternative ones against a card price of 100 give ShowProgress(30, 10, 100). A missing
        // evolution price makes the requirement 0.
        const std::optional<EvolutionPrice> price = EvolveUtils::GetEvolutionPrice(*main, next->Rank);
        required = price ? price->CardPrice : 0;
        uni = EvolveUtils::GetAltEvolutionItemCount(*main, next->Rank);
        existed = EvolveUtils::GetEvolutionItemCount(*main);
        text = Localized(_chest->View.DetailedDescriptionProgressFormat, UIRank::GetRankWithFormat(next->Rank, 27));
    }
    view.ShowProgress(existed, uni, required);
    view.SetDetailedDescription(text);
    view.HideAltDetailedDescription();
}

// The cases stand in the same order as in OnOpenClick, and the two must change together, or the
// button would offer one thing and do another. With two free chests and a watched video, both
// methods choose the free chests.
void ChestPresenter::RefreshPrice() {
    if (!_view || !_lootBox)
        return;
    if (_lootBox->FreeCount() >= 1)
        _view->SetCanOpenFree(_lootBox->FreeCount(), _lootBox->FreeCurrency);
    else if (_lootBox->VideoWatched())
        _view->SetCanOpenVideo();
    else if (_lootBox->FreeReady())
        _view->SetCanWatchVideo();
    else
        _view->SetCanBuy(_lootBox->CanOpen(1), _lootBox->RealPrice());
}

void ChestPresenter::RefreshMultiplePrice() {
    if (!_view || !_lootBox)
        return;
    const int32_t count = _lootBox->MultiOpenCount();
    _view->SetCanBuyMultiple(_lootBox->CanOpen(count), count, _lootBox->RealPrice());
}

void ChestPresenter::RefreshFreeLimit() {
    if (!_view || !_lootBox)
        return;
    // The countdown is shown only while nothing free is at hand: a free chest, a ready video or a
    // watched one hides it, as does the lack of a limit.
    if (_lootBox->FreeReady() || _lootBox->FreeCount() > 0 || !_freeLimit || _lootBox->VideoWatched()) {
        _view->HideFreeExpireTime();
        return;
    }
    const DateTime now = _services.Time ? _services.Time->SystemTimeUTC() : DateTime();
    // A limit that never renews (a newcomer's one free chest) reports an expiry long past: no free chest follows, so
    // there is no time to count down to.
    if (_freeLimit->ExpireDate() <= now) {
        _view->HideFreeExpireTime();
        return;
    }
    const std::string remaining = CommonUtility::FormatTimeSpan(_freeLimit->ExpireDate() - now, 2, true, " ");
    _view->ShowFreeExpireTime(Localized(LocalizationKeysConfig::Instance()->MiniLootboxNextFreeLimitFormat, remaining));
}

void ChestPresenter::ShowCurrencyBuy() const {
    const Ptr<ShopItemConfigPrice> price = _lootBox ? _lootBox->RealPrice() : nullptr;
    ShopUtility::ShowCurrencyBuy(price ? price->CurrencyConfig.Load() : nullptr, ShopUtility::DefaultWarning);
}

// A press while an opening waits for its answer does nothing: the server's change of the wallet may land before the
// answer, and the price already taken would read as a shortage.
void ChestPresenter::OnOpenClick() {
    if (!_lootBox || _lock)
        return;
    // All free chests go into one request: three of them make DoOpen(3, true, false). A watched
    // video opens a single chest and is spent on success, hence DoOpen(1, true, true).
    if (_lootBox->FreeCount() > 0)
        DoOpen(_lootBox->FreeCount(), true, false);
    else if (_lootBox->VideoWatched())
        DoOpen(1, true, true);
    else if (_lootBox->FreeReady())
        DoWatchVideo();
    else if (_lootBox->CanOpen(1))
        DoOpen(1, false, false);
    else
        ShowCurrencyBuy();
}

void ChestPresenter::OnOpenMultipleClick() {
    if (!_lootBox || _lock)
        return;
    // Asks for a paid opening even when free chests are waiting; those belong to the single
    // button.
    const int32_t count = _lootBox->MultiOpenCount();
    if (_lootBox->CanOpen(count))
        DoOpen(count, false, false);
    else
        ShowCurrencyBuy();
}

void ChestPresenter::DoOpen(int32_t count, bool free, bool resetVideo) {
    // Tests the lock again because the action given to the offer tiles gets here without passing
    // through the press handlers.
    if (_lock || !_lootBox || !_services.Server)
        return;
    // Set before the request is sent, so that an answer delivered within the call can clear it;
    // set afterwards, the lock would stay on.
    _lock = true;
    LoadWindow::ShowSingle(LoadLifetime, {});
    if (_services.Platform)
        _services.Platform->WaitLockRecyclePlatform(true);
    _services.Server->OpenLootBox(
        ConfigId<LootBoxConfig>(_lootBox), count, free,
        {this, [this, count, resetVideo](bool success, const std::vector<Ptr<OpenLootBoxReward>>& rewards) {
             OnOpened(count, resetVideo, success, rewards);
         }});
}

void ChestPresenter::OnOpened(int32_t count, bool resetVideo, bool success,
                              const std::vector<Ptr<OpenLootBoxReward>>& rewards) {
    // Done for both outcomes, since a lock left on after a refusal would make later open presses
    // do nothing.
    LoadWindow::HideSingle();
    _lock = false;
    // A refused opening granted nothing: the watched video stays to be spent and no results open.
    if (!success) {
        // Follows up the WaitLockRecyclePlatform(true) of DoOpen. The success path makes no such
        // call and goes on to the results window.
        if (_services.Platform)
            _services.Platform->WaitLockRecyclePlatform(false);
        return;
    }
    if (resetVideo && _lootBox) {
        // The video is spent only now that the opening has succeeded. RefreshFreeLimit follows
        // because a watched video keeps the countdown hidden.
        _lootBox->SetVideoWatched(false);
        RefreshFreeLimit();
    }
    if (_services.Window && _chest)
        _services.Window->OpenScreen(_chest->View.ResultWindow.Id(),
                                     Make<ChestsResultWindowData>(_chest, count, rewards, true), false, true);
}

void ChestPresenter::DoWatchVideo() {
    if (!_services.Ad)
        return;
    // A finished video does not open the chest. It marks the loot box, and the next press then
    // takes the VideoWatched branch of OnOpenClick, provided no free chest has come in meanwhile.
    _services.Ad->ShowVideo(_placement, {this, [this](bool success) {
                                             if (!success || !_lootBox)
                                                 return;
                                             _lootBox->SetVideoWatched(true);
                                             RefreshFreeLimit();
                                             RefreshPrice();
                                         }});
}

void ChestPresenter::OnShowDropRates() {
    const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance();
    if (!_services.Window || !prefabs)
        return;
    // The drop rates are shown inside the general Popup prefab: the outer data names the inner
    // prefab and carries the data meant for it.
    _services.Window->OpenWindow(prefabs->Popup.Id(),
                                 Make<Popup::Data>(prefabs->DropRatesPopup.Id(), Make<DropRatesPopupData>(_chest)),
                                 false, false);
}

void ChestPresenter::OnOpenDetailed() {
    const Ref<IContainer> container = AppContainerHolder::Container();
    const Ref<ItemPopupInteractor> interactor = container ? container->GetOptional<ItemPopupInteractor>() : nullptr;
    if (interactor && _chest)
        interactor->OpenPopup(_chest->View.MainItem.Load().Get());
}

// ChestPresenter tests the services it calls for null, so one that is null turns off only the part
// that relies on it. ChestQueue is not called there but handed on to the offer tiles, as Shop is
// too.
void ChestPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_services.Shop, "_shopManager");
    needs.Inject(_services.Currency, "_currencyManager");
    needs.Inject(_services.Limit, "_limitManager");
    needs.Inject(_services.Item, "_itemManager");
    needs.Inject(_services.Server, "_serverManager");
    needs.Inject(_services.Time, "_timeManager");
    needs.Inject(_services.Window, "_windowManager");
    needs.Inject(_services.Ad, "_adManager");
    needs.Inject(_services.Platform, "_platformManager");
    needs.Inject(_services.ChestQueue, "_chestQueueManager");
}

Ptr<ChestPresenter> ChestPresenterFactory::Create(const Ptr<ChestQueueConfig>& queue, const Ptr<ChestConfig>& chest,
                                                  const Ptr<ChestOfferCollectionConfig>& offerCollection) {
    return Make<ChestPresenter>(_services, queue, chest, offerCollection);
}

bool ChestScreenOpener::OpenScreen(const Ptr<ChestQueueConfig>& queue, const Ptr<ChestConfig>& chest,
                                   const Ptr<ChestOfferCollectionConfig>& offerCollection) {
    const Ref<IContainer> container = AppContainerHolder::Container();
    const Ref<ChestPresenterFactory> factory = container ? container->GetOptional<ChestPresenterFactory>() : nullptr;
    const Ref<IViewManager> views = container ? container->GetOptional<IViewManager>() : nullptr;
    // Only the chest is required of the arguments, as its View names the window; the presenter's
    // constructor accepts a null queue and a null offer collection.
    if (!factory || !views || !chest)
        return false;
    return views->OpenScreen<IChestView>(
        chest->View.Window.Id(), Ptr<IWindowPresenter<IChestView>>(factory->Create(queue, chest, offerCollection)),
        true);
}

} // namespace corvane
