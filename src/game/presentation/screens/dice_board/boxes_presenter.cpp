/*
 * Runs the box screen of the dice board, from deciding whether it may open to buying boxes and
 * showing what they held, and a badge that counts bonus boxes. The presenter redraws the view when
 * currencies change and checks the events every second. A tap on collect builds a list of
 * purchases that Buy and OnBought work through one at a time, passing the growing reward list
 * along. Such a run shares three fields: _buying blocks a second start, _runNumber tells stale
 * answers apart, and _changedCurrencies lists the counters that ReleaseHeldBack restores once the
 * run is over or its wait runs out.
 */
#include "game/presentation/screens/dice_board/boxes_presenter.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_info_window_data.h"
#include "game/model/economy/amulets/i_amulet_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/rewards/reward_result_group_config.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/currency/currency_item.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"
#include "game/presentation/screens/amulets/amulet_available_craft_presenter.h"
#include "game/presentation/screens/inspection/popup_info.h"
#include "game/presentation/screens/shop/drop_rates_item.h"
#include "game/presentation/screens/system/load_window.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace corvane {

namespace {

const Registered<DedurazudBoxesPresenterConfig, DedurazudBoxesView, DedurazudBoxCountElement> registered;

// A missing item or a missing condition counts as not holding, so a bonus box without a condition
// stays locked.
bool Holds(const ShopItemConfig* item) {
    return item && item->Condition && item->Condition->Check();
}

} // namespace

// Returns the first entry whose config id matches. Entries without data or config are passed over,
// and a currency that is not in the list gives null, so callers have to check.
Ptr<ICurrencyData> DedurazudHeldCurrency(const ICurrencyManager& currencies, ConfigId<CurrencyConfig> id) {
    for (const Ptr<ICurrencyData>& currency : currencies.Currencies())
        if (currency && currency->Config() && currency->Config()->ConfigId() == id.Id)
            return currency;
    return nullptr;
}

DedurazudAmuletShards DedurazudCraftAmuletShards(const ICurrencyManager& currencies,
                                                 ConfigId<AbstractPresenterConfig> craftAvailablePresenter) {
    Ptr<AmuletAvailableCraftPresenterParameters> craft;
    PresenterConfigExtensions::TryGetParameters(craftAvailablePresenter, craft);
    DedurazudAmuletShards shards;
    shards.Item = craft->AmuletItem.Load();
    // A price of 0 stands for no usable item. The lookup below is then skipped, which also keeps
    // it from reading a missing item's price.
    shards.Price = shards.Item && shards.Item->Price ? shards.Item->Price->Value : 0;
    // Shown is the held amount plus the additional value, which OnBought pushes down while it
    // holds winnings back: 40 held with -15 gives 25.
    if (const Ptr<ICurrencyData> currency =
            shards.Price > 0 ? DedurazudHeldCurrency(currencies, shards.Item->Price->CurrencyConfig.Id()) : nullptr)
        shards.Shown = currency->Value() + currency->AdditionalValue();
    return shards;
}

// Opens the small info popup for the currency that the item is priced in; without an item, price
// or currency nothing opens. The slot data is optional: without it the title and description are
// empty and the count is 0.
void DedurazudShowAmuletShardInfo(const Ptr<ShopItemConfig>& item, const Ref<IWindowManager>& windows) {
    const Ptr<CurrencyConfig> currency = item && item->Price ? item->Price->CurrencyConfig.Load() : nullptr;
    if (!currency)
        return;
    const Ptr<UnislotData> slot = currency->GetSlotData();
    const auto content = Make<PopupInfoWindowData>(currency, slot, false, false, 0);
    const auto custom = Make<PopupInfoCustomData>();
    custom->Header = slot ? slot->Title : std::string();
    const auto& keys = LocalizationKeysConfig::Instance()->Store;
    custom->Count = Localized(keys ? keys->PopupCount : StoreKeys().PopupCount, slot ? slot->Count : 0);
    custom->Description = slot ? Localized(slot->Description) : std::string();
    content->CustomData = custom;
    const auto data = Make<Popup::Data>(PopupSmallInfo::Prefab().Id(), content);
    data->WindowSpawnType = WindowSpawnType::Orphan;
    windows->OpenWindow(Popup::Prefab().Id(), data, false, false);
}

// Counts whole boxes only: with 10 held, an additional value of -3 and a price of 2, the shown
// amount 7 gives 3 boxes, while shownAmount false gives 10 / 2 = 5. A missing item, price or
// currency gives 0, and so does a price below 1, which would otherwise divide by zero or turn the
// count negative.
int32_t DedurazudBoxCount(const ICurrencyManager& currencies, const ShopItemConfig* item, bool shownAmount) {
    if (!item || !item->Price || item->Price->Value < 1)
        return 0;
    const Ptr<ICurrencyData> currency = DedurazudHeldCurrency(currencies, item->Price->CurrencyConfig.Id());
    if (!currency)
        return 0;
    // Widened before the addition, so that the sum cannot overflow 32 bits. The additional value
    // can pull it below zero, which then counts as no boxes.
    const int64_t amount = static_cast<int64_t>(currency->Value()) + (shownAmount ? currency->AdditionalValue() : 0);
    return amount > 0 ? static_cast<int32_t>(amount / item->Price->Value) : 0;
}

// The config

void DedurazudBoxesPresenterConfig::Describe(Fields<DedurazudBoxesPresenterConfig>& f) {
    f.With(ConfigTypeId{405});
    // The battle pass of the event comes with the pass's own screens.
    f.With(LinksMayBeEmpty{});
    f("FreeBoxItem", &DedurazudBoxesPresenterConfig::FreeBoxItem);
    f("BonusBoxItem", &DedurazudBoxesPresenterConfig::BonusBoxItem);
    f("AmuletItem", &DedurazudBoxesPresenterConfig::AmuletItem);
    f("ActiveGameEvent", &DedurazudBoxesPresenterConfig::ActiveGameEvent);
    f("FullGameEvent", &DedurazudBoxesPresenterConfig::FullGameEvent);
    f("BattlePassPresenter", &DedurazudBoxesPresenterConfig::BattlePassPresenter);
    f("CraftAvailablePresenter", &DedurazudBoxesPresenterConfig::CraftAvailablePresenter);
    f("BoxRewardsPrefab", &DedurazudBoxesPresenterConfig::BoxRewardsPrefab);
    f("BuyOfferCondition", &DedurazudBoxesPresenterConfig::BuyOfferCondition);
    f("ChestPrefab", &DedurazudBoxesPresenterConfig::ChestPrefab);
    DescribePrefab(f);
}

Ptr<DedurazudBoxesPresenterParameters> DedurazudBoxesPresenterConfig::Parameters() const {
    const auto parameters = Make<DedurazudBoxesPresenterParameters>();
    parameters->FreeBoxItem = FreeBoxItem.Id();
    parameters->BonusBoxItem = BonusBoxItem.Id();
    parameters->AmuletItem = AmuletItem.Id();
    parameters->ActiveGameEvent = ActiveGameEvent.Id();
    parameters->FullGameEvent = FullGameEvent.Id();
    parameters->BattlePassPresenter = BattlePassPresenter.Id();
    parameters->CraftAvailablePresenter = CraftAvailablePresenter.Id();
    parameters->BoxRewardsPrefab = BoxRewardsPrefab;
    parameters->BuyOfferCondition = BuyOfferCondition;
    parameters->ChestPrefab = ChestPrefab.Id();
    return parameters;
}

// The factory

void DedurazudBoxesPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_amuletManager, "_amuletManager");
    needs.Inject(_gameEventManager, "_gameEventManager");
    needs.Inject(_currencyManager, "_currencyManager");
    needs.Inject(_shopManager, "_shopManager");
    needs.Inject(_windowManager, "_windowManager");
    needs.Inject(_timeManager, "_timeManager");
}

// The full event decides first: if it is inactive or unknown, the screen stays shut, and an
// unknown active event refuses too. While the active event is available and runs or can be
// activated, the screen opens regardless of what the player holds. Otherwise it opens only if
// something can still be paid for: the amulet, a free box, or a bonus box whose condition holds.
bool DedurazudBoxesPresenterFactory::CanOpen(PrefabId prefab,
                                             const Ptr<DedurazudBoxesPresenterParameters>& parameters) {
    if (!prefab.Valid() || !parameters)
        return false;
    const Ref<IGameEventData> full = _gameEventManager->GameEvent(parameters->FullGameEvent);
    if (!full || full->Status() == GameEventStatus::Inactive)
        return false;
    const Ref<IGameEventData> active = _gameEventManager->GameEvent(parameters->ActiveGameEvent);
    if (!active)
        return false;
    if (active->Available() &&
        (active->Status() == GameEventStatus::Active || active->Status() == GameEventStatus::CanActivate))
        return true;
    const auto affordable = [&](ConfigId<ShopItemConfig> id) {
        const Ptr<ShopItemConfig> item = id.Load();
        return item && item->Price && _shopManager->CheckPrice(*item->Price);
    };
    if (affordable(parameters->AmuletItem) || affordable(parameters->FreeBoxItem))
        return true;
    // The bonus box must be unlocked as well as affordable, since Collect leaves a locked one out
    // and the screen could have nothing to open.
    return Holds(parameters->BonusBoxItem.Load().Get()) && affordable(parameters->BonusBoxItem);
}

// Repeats the CanOpen check, so a caller that skipped it still cannot bring up the screen when
// CanOpen would refuse. The unnamed flag has no effect.
bool DedurazudBoxesPresenterFactory::Open(PrefabId prefab, const Ptr<DedurazudBoxesPresenterParameters>& parameters,
                                          bool) {
    if (!CanOpen(prefab, parameters))
        return false;
    return _viewManager->OpenWindow(prefab,
                                    Ptr<IWindowPresenter<IDedurazudBoxesView>>(Make<DedurazudBoxesPresenter>(
                                        parameters, _amuletManager, _currencyManager, _shopManager, _timeManager,
                                        _gameEventManager, _windowManager)),
                                    false);
}

// The presenter

DedurazudBoxesPresenter::DedurazudBoxesPresenter(Ptr<DedurazudBoxesPresenterParameters> parameters,
                                                 Ref<IAmuletManager> amuletManager,
                                                 Ref<ICurrencyManager> currencyManager, Ref<IShopManager> shopManager,
                                                 Ref<ITimeManager> timeManager, Ref<IGameEventManager> gameEventManager,
                                                 Ref<IWindowManager> windowManager)
    : _parameters(std::move(parameters)),
      _amuletManager(std::move(amuletManager)),
      _currencyManager(std::move(currencyManager)),
      _shopManager(std::move(shopManager)),
      _timeManager(std::move(timeManager)),
      _gameEventManager(std::move(gameEventManager)),
      _windowManager(std::move(windowManager)) {}

DedurazudBoxesPresenter::~DedurazudBoxesPresenter() = default;

// Click handlers go on the view and are removed by DoClose; the other subscriptions live in
// _tokens, so a new one has to be added there to be released. Both updates then run once by hand,
// as the screen would otherwise wait for the next event to be filled.
void DedurazudBoxesPresenter::DoOpen(IDedurazudBoxesView& view) {
    view.CollectClickEvent.Add(this, &DedurazudBoxesPresenter::Collect);
    view.OfferClickEvent.Add(this, &DedurazudBoxesPresenter::ShowOffer);
    view.CurrencyClickEvent.Add(this, &DedurazudBoxesPresenter::ShowAmuletCurrencyInfo);
    view.AmuletClickEvent.Add(this, &DedurazudBoxesPresenter::OnAmuletClick);
    view.DropRatesClickEvent.Add(this, &DedurazudBoxesPresenter::ShopDropRates);
    _tokens.push_back(
        _currencyManager->ChangeEvent.Subscribe(this, [this](const Ptr<CurrencyConfig>&) { UpdateView(); }));
    _tokens.push_back(_timeManager->SecondEvent.Subscribe(this, [this] { OnSecond(); }));
    _tokens.push_back(UICurrencyItem::CurrencyChangeEvent.Subscribe(
        this, [this](const Ptr<CurrencyConfig>&, bool) { UpdateView(); }));
    OnSecond();
    UpdateView();
}

// Mirrors DoOpen: each handler added there has to be taken off here, or a click could still reach
// this presenter after the close.
void DedurazudBoxesPresenter::DoClose(IDedurazudBoxesView& view) {
    view.CollectClickEvent.RemoveAll(this);
    view.OfferClickEvent.RemoveAll(this);
    view.CurrencyClickEvent.RemoveAll(this);
    view.AmuletClickEvent.RemoveAll(this);
    view.DropRatesClickEvent.RemoveAll(this);
    for (Token& token : _tokens)
        token.Dispose();
    _tokens.clear();
}

// The countdown shows only while the active event is inactive and the full one still runs, and
// tells how long the full one has left: if it ends at 18:00 and the time is 17:45, the timer gets
// 15 minutes. The strict comparison keeps a zero or negative span from the timer. If either
// event's data is missing, the view stays as it is.
void DedurazudBoxesPresenter::OnSecond() {
    IDedurazudBoxesView* view = View();
    if (!view)
        return;
    const Ref<IGameEventData> active = _gameEventManager->GameEvent(_parameters->ActiveGameEvent);
    const Ref<IGameEventData> full = _gameEventManager->GameEvent(_parameters->FullGameEvent);
    if (!active || !full)
        return;
    const DateTime now = _timeManager->SystemTimeUTC();
    if (active->Status() == GameEventStatus::Inactive && full->Status() == GameEventStatus::Active &&
        full->EndTime() > now)
        view->ShowTimer(full->EndTime() - now);
    else
        view->HideTimer();
    if (full->Status() == GameEventStatus::Inactive)
        view->ActionClose();
}

bool DedurazudBoxesPresenter::BonusUnlocked() const {
    return Holds(_parameters->BonusBoxItem.Load().Get());
}

// Recomputes everything from the current amounts, so it needs no record of what changed. For the
// amulet, a shown amount of 75 at a price of 30 gives 2 whole amulets and a progress of 15; the
// amulet group then replaces the progress group.
void DedurazudBoxesPresenter::UpdateView() {
    IDedurazudBoxesView* view = View();
    if (!view)
        return;
    // The progress counts the shards of the amulet that the available-craft window sells.
    const DedurazudAmuletShards shards =
        DedurazudCraftAmuletShards(*_currencyManager, _parameters->CraftAvailablePresenter);
    const int32_t price = shards.Price;
    int32_t progress = 0;
    int32_t amulets = 0;
    if (price > 0) {
        // The shown amount can drop below zero while winnings are held back; without the floor the
        // remainder would be negative too.
        const int32_t value = std::max(0, shards.Shown);
        progress = value % price;
        amulets = value / price;
    }
    const Ptr<ShopItemConfig> bonusItem = _parameters->BonusBoxItem.Load();
    const int32_t free = DedurazudBoxCount(*_currencyManager, _parameters->FreeBoxItem.Load().Get());
    const int32_t bonus = DedurazudBoxCount(*_currencyManager, bonusItem.Get());
    const bool unlocked = Holds(bonusItem.Get());
    // Locked bonus boxes stay out of the total, since Collect would not buy them, but their number
    // still goes to the bonus button.
    const int32_t total = unlocked ? free + bonus : free;
    view->SetAvailableBoxCount(total);
    view->SetBonusBoxCount(
        bonusItem && bonusItem->Price ? bonusItem->Price->CurrencyConfig.Id() : ConfigId<CurrencyConfig>(), bonus);
    view->SetOpenAvailable(total > 0);
    const Ptr<Condition>& offer = _parameters->BuyOfferCondition;
    // Here a missing condition means yes, the opposite of Holds. The offer also needs at least one
    // bonus box waiting behind the lock.
    view->SetOfferVisible(!unlocked && bonus >= 1 && (!offer || offer->Check()));
    view->SetAmuletVisible(amulets > 0);
    view->SetProgressVisible(amulets < 1);
    view->SetAmuletCount(amulets);
    view->SetAmuletProgress(progress, price);
}

// Opening

void DedurazudBoxesPresenter::Collect() {
    // One run at a time: the loading window covers the button, and this guards the taps that reach it anyway.
    if (_buying)
        return;
    // Each kind of box becomes one purchase with its full count, free boxes first: 3 free and 2
    // unlocked bonus boxes make two entries, with counts 3 and 2. The counts are taken here and
    // not adjusted later in the run.
    std::vector<BuyData> items;
    const Ptr<ShopItemConfig> freeItem = _parameters->FreeBoxItem.Load();
    const Ptr<ShopItemConfig> bonusItem = _parameters->BonusBoxItem.Load();
    if (const int32_t free = DedurazudBoxCount(*_currencyManager, freeItem.Get()); free > 0)
        items.push_back({freeItem, free});
    if (const int32_t bonus = DedurazudBoxCount(*_currencyManager, bonusItem.Get());
        bonus > 0 && Holds(bonusItem.Get()))
        items.push_back({bonusItem, bonus});
    // With an empty list Buy returns before it sets _buying, so no loading window appears and the
    // next tap works.
    Buy(std::move(items), {}, 0);
}

// Sends the purchase at index; the answer goes to OnBought, which calls back here with the next
// index. Only index 0 begins a run: it sets the guard, takes a new run number and opens the one
// loading window whose wait covers the whole chain.
void DedurazudBoxesPresenter::Buy(std::vector<BuyData> items, RewardResultBase::List rewards, size_t index) {
    if (index >= items.size())
        return;
    if (index == 0) {
        _buying = true;
        const uint32_t run = ++_runNumber;
        // The server says nothing of a purchase that it loses: the wait ends, what was held back from the counters
        // goes back, and the screen takes a tap again. An answer that comes later is still shown while no other run
        // has begun.
        LoadWindow::ShowSingle(BuyWait, Action(this, [this, run] {
                                   // OnBought moves the number on when a run ends, so a wait that
                                   // runs out after that changes nothing.
                                   if (run != _runNumber)
                                       return;
                                   _buying = false;
                                   ReleaseHeldBack();
                                   UpdateView();
                               }));
    }
    // A copy, because items is moved into the callback within the same call that reads the entry,
    // and the order in which arguments are evaluated is not fixed.
    const BuyData entry = items[index];
    const uint32_t run = _runNumber;
    _shopManager->Buy(entry.Item, ConfigId<AbstractStoreConfig>(), entry.Count,
                      {this,
                       [this, run, items = std::move(items), rewards = std::move(rewards),
                        index](const IShopManager::Results& results) mutable {
                           if (run != _runNumber)
                               return;
                           OnBought(items, std::move(rewards), index, results);
                       }},
                      ConfigId<BuyPlacementConfig>());
}

// Gathers one purchase's rewards, then either goes on to the next purchase or ends the run. An
// answer without a result list adds nothing, yet the chain continues, so a refused free box
// purchase does not stop the bonus one.
void DedurazudBoxesPresenter::OnBought(const std::vector<BuyData>& items, RewardResultBase::List rewards, size_t index,
                                       const std::optional<RewardResultBase::List>& results) {
    if (results) {
        // Shifts the groups of a later purchase past those already gathered: if the last reward so
        // far is in group 2, the offset is 3 and new groups 0 and 1 become 3 and 4. This relies on
        // the last reward having the highest group.
        const int32_t offset = rewards.empty() || !rewards.back() ? 0 : rewards.back()->Group + 1;
        const Ref<FlyIconManager> flyIcons = AppController::FlyIcon();
        for (const Ptr<RewardResultBase>& result : *results) {
            if (!result)
                continue;
            if (const auto currency = result.As<RewardResultCurrency>(); currency && flyIcons)
                if (const Ptr<CurrencyConfig> config = currency->Config.Load()) {
                    // Takes the won amount off the displayed counter until the rewards are shown;
                    // a win of 50 adds -50. Each win is subtracted, while the list keeps a
                    // currency once, since it only serves to reset the counters.
                    flyIcons->AddAdditionalValue(config, -currency->Value);
                    if (std::ranges::find(_changedCurrencies, config) == _changedCurrencies.end())
                        _changedCurrencies.push_back(config);
                }
            result->Group += offset;
            rewards.push_back(result);
        }
    }
    // The next Buy gets its own copy of items, as this one belongs to the callback that is still
    // running.
    if (index + 1 < items.size()) {
        Buy(items, std::move(rewards), index + 1);
        return;
    }
    // An answer that comes after the wait has run out leaves the loading window alone: by then it may be another's.
    if (std::exchange(_buying, false))
        LoadWindow::HideSingle();
    // Retires the run: its wait and any repeated answer no longer match.
    ++_runNumber;
    // Nothing bought, as when the shop refused: there is nothing to show, and the boxes wait for another tap.
    if (rewards.empty()) {
        ReleaseHeldBack();
        UpdateView();
        return;
    }
    ShowRewards(rewards);
    if (IDedurazudBoxesView* view = View())
        view->ActionClose();
}

// Called when the wait runs out, when nothing was bought and before rewards are shown. The list is
// cleared even when there is no icon manager, so the next run starts with none of the old
// currencies.
void DedurazudBoxesPresenter::ReleaseHeldBack() {
    if (const Ref<FlyIconManager> flyIcons = AppController::FlyIcon())
        for (const Ptr<CurrencyConfig>& currency : _changedCurrencies)
            flyIcons->ResetAdditionalValue(currency);
    _changedCurrencies.clear();
}

// Builds the popup with the progress towards an amulet, capped at its price: 45 held at a price of
// 30 shows 30 of 30. Without an amulet or its price both numbers are 0.
void DedurazudBoxesPresenter::ShowRewards(const RewardResultBase::List& rewards) {
    const Ptr<ShopItemConfig> amulet = _parameters->AmuletItem.Load();
    const int32_t price = amulet && amulet->Price ? amulet->Price->Value : 0;
    const Ptr<ICurrencyData> currency =
        amulet && amulet->Price ? DedurazudHeldCurrency(*_currencyManager, amulet->Price->CurrencyConfig.Id())
                                : nullptr;
    const int32_t held = currency ? currency->Value() : 0;
    const auto data = Make<LevelRewardsPopupItemData>();
    data->LevelRewards = rewards;
    data->Progress = std::min(held, price);
    data->ProgressMax = price;
    data->AllowFlyCurrencies.emplace();
    // A currency was looked up only if the amulet and its price exist, so both can be dereferenced
    // here. Only this currency goes into the set of those allowed to fly; without it the set
    // exists but is empty.
    if (currency)
        data->AllowFlyCurrencies->insert(amulet->Price->CurrencyConfig.Id().Id);
    data->FlyCurrency = true;
    data->LevelOffset = 1;
    data->ChestPrefab = _parameters->ChestPrefab;
    const auto container = Make<CommonRewardsContainer>();
    container->Add(_parameters->BoxRewardsPrefab.Id(), data);
    // Progress was read from Value alone, so giving the additional amounts back does not alter it.
    ReleaseHeldBack();
    const ConfigId<AbstractPresenterConfig> craft = _parameters->CraftAvailablePresenter;
    container->ShowRewards(Action(this,
                                  [this, craft] {
                                      // OnBought asks the screen to close right after it has shown
                                      // the rewards, so the view may be gone by the time this
                                      // runs, hence the null check.
                                      PresenterConfigExtensions::Open(craft, false);
                                      if (IDedurazudBoxesView* view = View())
                                          view->ActionClose();
                                  }),
                           false);
}

// Checks the lock again at the tap, as it may have opened since the button was last drawn. The
// screen closes only if the battle pass did open.
void DedurazudBoxesPresenter::ShowOffer() {
    if (BonusUnlocked())
        return;
    if (PresenterConfigExtensions::Open(_parameters->BattlePassPresenter, false))
        if (IDedurazudBoxesView* view = View())
            view->ActionClose();
}

void DedurazudBoxesPresenter::OnAmuletClick() {
    _amuletManager->Craft(_parameters->AmuletItem, {});
    if (IDedurazudBoxesView* view = View())
        view->ActionClose();
}

// Uses the screen's own AmuletItem, whereas the progress bar counts the currency of the item named
// by the craft parameters; both have to be priced in the same currency for the popup to describe
// the bar.
void DedurazudBoxesPresenter::ShowAmuletCurrencyInfo() {
    DedurazudShowAmuletShardInfo(_parameters->AmuletItem.Load(), _windowManager);
}

void DedurazudBoxesPresenter::ShopDropRates() {
    const Ptr<ShopItemConfig> freeItem = _parameters->FreeBoxItem.Load();
    const Ptr<IRewardObject> reward = freeItem ? freeItem->Reward.Load() : nullptr;
    if (!reward)
        return;
    const Ptr<AbstractRewardPresenterConfig> presenter = reward->Presenter.Load();
    // The cast gives null for other kinds of parameters, and the reward then opens its popup
    // without a box count.
    const Ptr<DedurazudBoxDropRatePresenterParameters> parameters =
        presenter ? presenter->GetParameters().As<DedurazudBoxDropRatePresenterParameters>() : nullptr;
    if (!parameters) {
        reward->OpenPopup();
        return;
    }
    parameters->Reward = ConfigId<IRewardObject>(reward->ConfigId());
    const Ptr<ShopItemConfig> bonusItem = _parameters->BonusBoxItem.Load();
    // Passing false leaves the additional value out, so this counts the boxes that the held
    // currency pays. With 10 held, -4 additional and a price of 2 it is 5, not 3. Bonus boxes join
    // only while unlocked, as in UpdateView.
    int32_t count = DedurazudBoxCount(*_currencyManager, freeItem.Get(), false);
    if (Holds(bonusItem.Get()))
        count += DedurazudBoxCount(*_currencyManager, bonusItem.Get(), false);
    parameters->Count = count;
    reward->OpenPopup(parameters);
}

// The boxes view

void DedurazudBoxesView::Describe(Fields<DedurazudBoxesView>& f) {
    f.Base<WindowBehaviour>();
    f("_availableCount", &DedurazudBoxesView::_availableCount);
    f("_bonusButton", &DedurazudBoxesView::_bonusButton);
    f("_openButton", &DedurazudBoxesView::_openButton);
    f("_openUnavailable", &DedurazudBoxesView::_openUnavailable);
    f("_offerGroup", &DedurazudBoxesView::_offerGroup);
    f("_amuletCount", &DedurazudBoxesView::_amuletCount);
    f("_progressBar", &DedurazudBoxesView::_progressBar);
    f("_amuletGroup", &DedurazudBoxesView::_amuletGroup);
    f("_progressGroup", &DedurazudBoxesView::_progressGroup);
    f("_timer", &DedurazudBoxesView::_timer);
    f("_warningGroup", &DedurazudBoxesView::_warningGroup);
    f("_boxesDescText", &DedurazudBoxesView::_boxesDescText);
    f("_boxesDesc", &DedurazudBoxesView::_boxesDesc);
    f("_boxesEndDesc", &DedurazudBoxesView::_boxesEndDesc);
    f.Method("ActionCollect", &DedurazudBoxesView::ActionCollect);
    f.Method("ActionOffer", &DedurazudBoxesView::ActionOffer);
    f.Method("ActionCurrency", &DedurazudBoxesView::ActionCurrency);
    f.Method("ActionAmuletClick", &DedurazudBoxesView::ActionAmuletClick);
    f.Method("ActionDropRatesClick", &DedurazudBoxesView::ActionDropRatesClick);
}

void DedurazudBoxesView::SetAvailableBoxCount(int32_t count) {
    if (count < 1)
        PanelExtensions::Hide(&_availableCount);
    else
        PanelExtensions::Show(&_availableCount, std::to_string(count));
}

void DedurazudBoxesView::SetBonusBoxCount(ConfigId<CurrencyConfig> currency, int32_t count) {
    if (_bonusButton)
        _bonusButton->SetText(currency, count, 25, 17);
}

void DedurazudBoxesView::SetOpenAvailable(bool available) {
    if (_openButton)
        _openButton->SetActive(available);
    if (_openUnavailable)
        _openUnavailable->SetActive(!available);
}

void DedurazudBoxesView::SetOfferVisible(bool visible) {
    if (_offerGroup)
        _offerGroup->SetActive(visible);
}

void DedurazudBoxesView::SetAmuletCount(int32_t amuletCount) {
    if (_amuletCount)
        _amuletCount->SetText(std::to_string(amuletCount));
}

// The bar gets the raw pair and the text repeats it, so 15 of 30 reads as 15/30. UpdateView passes
// 0 and 0 when there is no price.
void DedurazudBoxesView::SetAmuletProgress(int32_t progress, int32_t max) {
    if (!_progressBar)
        return;
    _progressBar->SetData(static_cast<float>(progress), static_cast<float>(max), false);
    _progressBar->SetProgressText(Args("{0}/{1}", progress, max));
}

void DedurazudBoxesView::SetAmuletVisible(bool visible) {
    if (_amuletGroup)
        _amuletGroup->SetActive(visible);
}

void DedurazudBoxesView::SetProgressVisible(bool visible) {
    if (_progressGroup)
        _progressGroup->SetActive(visible);
}

// Also swaps the description to _boxesEndDesc; HideTimer puts _boxesDesc back. OnSecond calls one
// of the two each second, so both must give the same result when repeated.
void DedurazudBoxesView::ShowTimer(TimeSpan remaining) {
    PanelExtensions::Show(&_timer);
    _timer.Content().Set(remaining);
    if (_warningGroup)
        _warningGroup->SetActive(true);
    if (_boxesDescText)
        _boxesDescText->SetText(LocalizedOrKey(_boxesEndDesc));
}

void DedurazudBoxesView::HideTimer() {
    PanelExtensions::Hide(&_timer);
    if (_warningGroup)
        _warningGroup->SetActive(false);
    if (_boxesDescText)
        _boxesDescText->SetText(LocalizedOrKey(_boxesDesc));
}

// This and the click methods below do nothing while no presenter is subscribed, such as after
// DoClose has removed its handlers.
void DedurazudBoxesView::ActionCollect() {
    if (CollectClickEvent.HasListeners())
        CollectClickEvent();
}

void DedurazudBoxesView::ActionOffer() {
    if (OfferClickEvent.HasListeners())
        OfferClickEvent();
}

void DedurazudBoxesView::ActionCurrency() {
    if (CurrencyClickEvent.HasListeners())
        CurrencyClickEvent();
}

void DedurazudBoxesView::ActionAmuletClick() {
    if (AmuletClickEvent.HasListeners())
        AmuletClickEvent();
}

void DedurazudBoxesView::ActionDropRatesClick() {
    if (DropRatesClickEvent.HasListeners())
        DropRatesClickEvent();
}

// The badge

void DedurazudBoxCountElement::Describe(Fields<DedurazudBoxCountElement>& f) {
    f("_bonusBoxItem", &DedurazudBoxCountElement::_bonusBoxItem);
    f("_gameEvent", &DedurazudBoxCountElement::_gameEvent);
    f("_text", &DedurazudBoxCountElement::_text);
}

// Refreshes at once, because currencies may have changed while the element was disabled. If there
// is no currency manager at this point, only the widget event is followed until the next enable.
void DedurazudBoxCountElement::OnEnable() {
    if (const Ref<ICurrencyManager> currencies = AppContainerHolder::GetOptional<ICurrencyManager>())
        _tokens.push_back(currencies->ChangeEvent.Subscribe(this, [this](const Ptr<CurrencyConfig>&) { Refresh(); }));
    _tokens.push_back(
        UICurrencyItem::CurrencyChangeEvent.Subscribe(this, [this](const Ptr<CurrencyConfig>&, bool) { Refresh(); }));
    Refresh();
}

void DedurazudBoxCountElement::OnDisable() {
    for (Token& token : _tokens)
        token.Dispose();
    _tokens.clear();
}

// Hides the badge for the event's sake only when the event is known and not active; one that
// cannot be found does not hide it. The count ignores the box's condition, so locked bonus boxes
// are included, and a count of 0 hides the text.
void DedurazudBoxCountElement::Refresh() {
    const Ref<IGameEventManager> events = AppContainerHolder::GetOptional<IGameEventManager>();
    const Ref<IGameEventData> event = events ? events->GameEvent(_gameEvent.Id()) : nullptr;
    if (event && event->Status() != GameEventStatus::Active) {
        PanelExtensions::Hide(&_text);
        return;
    }
    const Ref<ICurrencyManager> currencies = AppContainerHolder::GetOptional<ICurrencyManager>();
    const int32_t count = currencies ? DedurazudBoxCount(*currencies, _bonusBoxItem.Load().Get()) : 0;
    if (count > 0)
        PanelExtensions::Show(&_text, std::to_string(count));
    else
        PanelExtensions::Hide(&_text);
}

} // namespace corvane
