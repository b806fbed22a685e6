/*
 * Opens the patrol window, feeds it and reacts to its buttons. The config turns its links into
 * ids, the factory resolves the mode from them and either opens the window or sends the player to
 * the disabled notice or the join screen. While open, the presenter listens to the managers and
 * pushes times, counts and offers into the view; the view sends button presses back as signals and
 * knows none of the managers behind the figures. What DoOpen subscribes, DoClose has to remove,
 * the offer timer included.
 */
#include "game/presentation/screens/patrol/patrol_window.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/patrol/patrol_mode_data.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/lobby/lobby_offer_item.h"
#include "game/presentation/screens/patrol/patrol_lookups.h"
#include "game/presentation/screens/system/load_window.h"

#include <algorithm>
#include <limits>

namespace corvane {

namespace {

// The load window gets this lifetime while the patrol info is fetched. It is hidden by the
// callback in RatingOpen, so the value has to be longer than that wait.
constexpr float LoadingLifetime = 999999;

} // namespace

int32_t PatrolKeyCount(int32_t held, const ILimitData* freeKeys) {
    // A null limit adds no free keys, and a negative count on either side is taken as zero, so it
    // cannot eat into the other.
    const int64_t free = freeKeys ? std::max(0, freeKeys->ValueClearLeft()) : 0;
    // Added in 64 bits and then cut to the 32-bit range: 5 held and 2147483647 free make
    // 2147483652, which is returned as 2147483647. A 32-bit sum would overflow before the cut.
    const int64_t sum = static_cast<int64_t>(std::max(0, held)) + free;
    return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

// The config and the factory

void PatrolWindowPresenterConfig::Describe(Fields<PatrolWindowPresenterConfig>& f) {
    f.With(ConfigTypeId{452});
    // The strings are the names the fields are described under. They do not follow the C++
    // members, so renaming a member leaves them as they are, and a new field needs its own line
    // here.
    f("ModeConfig", &PatrolWindowPresenterConfig::ModeConfig);
    f("JoinPresenter", &PatrolWindowPresenterConfig::JoinPresenter);
    f("ShopPresenter", &PatrolWindowPresenterConfig::ShopPresenter);
    f("RatingPresenter", &PatrolWindowPresenterConfig::RatingPresenter);
    f("RulePresenter", &PatrolWindowPresenterConfig::RulePresenter);
    f("KeyCurrency", &PatrolWindowPresenterConfig::KeyCurrency);
    f("ShopCurrency", &PatrolWindowPresenterConfig::ShopCurrency);
    f("FreeKeyLimit", &PatrolWindowPresenterConfig::FreeKeyLimit);
    f("OfferTags", &PatrolWindowPresenterConfig::OfferTags);
    DescribePrefab(f);
}

// Builds a new parameter object on each call and copies ids, not links, so the presenter does not
// depend on the config object. An absent tag list becomes an empty one.
Ptr<PatrolWindowPresenterParameters> PatrolWindowPresenterConfig::Parameters() const {
    const auto parameters = Make<PatrolWindowPresenterParameters>();
    parameters->ModeConfig = ModeConfig.Id();
    parameters->JoinPresenter = JoinPresenter.Id();
    parameters->ShopPresenter = ShopPresenter.Id();
    parameters->RatingPresenter = RatingPresenter.Id();
    parameters->RulePresenter = RulePresenter.Id();
    parameters->KeyCurrency = KeyCurrency.Id();
    parameters->FreeKeyLimit = FreeKeyLimit.Id();
    for (const ClientTagConfigLinkSafe& tag : OrEmpty(OfferTags))
        parameters->OfferTags.push_back(tag.Id());
    // An opening through this config therefore ends in the mode's notice when the patrol is not
    // running. The join screen is reached by parameters with the flag cleared.
    parameters->ShowWarning = true;
    return parameters;
}

void PatrolWindowPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_modeManager, "_modeManager");
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_currencyManager, "_currencyManager");
    needs.Inject(_limitManager, "_limitManager");
    needs.Inject(_offerManager, "_offerManager");
    needs.Inject(_itemManager, "_itemManager");
}

// Checks that the mode exists and is a patrol, but not that it is running. Open decides that,
// because a stopped patrol still has something to show: the notice or the join screen.
bool PatrolWindowPresenterFactory::CanOpen(PrefabId prefab, const Ptr<PatrolWindowPresenterParameters>& parameters) {
    return prefab.Valid() && parameters && _modeManager->ModeAs<PatrolModeData>(parameters->ModeConfig);
}

bool PatrolWindowPresenterFactory::Open(PrefabId prefab, const Ptr<PatrolWindowPresenterParameters>& parameters,
                                        bool pushCurrentToStack) {
    const Ref<PatrolModeData> mode = PatrolModeOf(*_modeManager, parameters);
    if (!mode)
        return false;
    // For a stopped patrol the result is that of the notice or the join screen, so true does not
    // prove that the patrol window itself was opened.
    if (!mode->Available()) {
        if (parameters->ShowWarning)
            return mode->OpenModeDisableWarning();
        return PresenterConfigExtensions::Open(parameters->JoinPresenter, pushCurrentToStack);
    }
    // The presenter gets the managers and the resolved mode here, and does not look them up again.
    const auto presenter = Make<PatrolWindowPresenter>(PatrolWindowPresenter::Services{.Time = _timeManager,
                                                                                       .Currencies = _currencyManager,
                                                                                       .Limits = _limitManager,
                                                                                       .Offers = _offerManager,
                                                                                       .Items = _itemManager},
                                                       mode, parameters);
    return _viewManager->OpenScreen<IPatrolView>(prefab, presenter, pushCurrentToStack);
}

// The presenter

PatrolWindowPresenter::PatrolWindowPresenter(Services services, Ref<PatrolModeData> mode,
                                             Ptr<PatrolWindowPresenterParameters> parameters)
    : _services(std::move(services)), _mode(std::move(mode)), _parameters(std::move(parameters)) {}

// Subscribes first and then fills the view once by calling the same handlers the events use. The
// events report later changes, so without the calls at the end the view would have no values until
// something happened to change.
void PatrolWindowPresenter::DoOpen(IPatrolView& view) {
    _services.Time->SecondEvent.Add(this, &PatrolWindowPresenter::OnSecond);
    _services.Currencies->ChangeEvent.Add(this, &PatrolWindowPresenter::OnChange);
    _services.Offers->ActivateEvent.Add(this, &PatrolWindowPresenter::OnOfferChanged);
    _services.Offers->DeactivateEvent.Add(this, &PatrolWindowPresenter::OnOfferChanged);
    _services.Items->ItemChangeEvent.Add(this, &PatrolWindowPresenter::OnItemChanged);
    if (_mode)
        _mode->ChangeEvent.Add(this, &PatrolWindowPresenter::OnModeChanged);
    view.RuleEvent.Add(this, &PatrolWindowPresenter::RuleOpen);
    view.ShopEvent.Add(this, &PatrolWindowPresenter::ShopOpen);
    view.KeyShopEvent.Add(this, &PatrolWindowPresenter::KeyShopOpen);
    view.RatingEvent.Add(this, &PatrolWindowPresenter::RatingOpen);
    OnSecond();
    SetKeyCurrency();
    RefreshOffers();
    UpdateInfinityKeys();
}

// Mirrors DoOpen: each subscription made there is removed here, and an event added to one must be
// added to the other.
void PatrolWindowPresenter::DoClose(IPatrolView& view) {
    _services.Time->SecondEvent.RemoveAll(this);
    _services.Currencies->ChangeEvent.RemoveAll(this);
    _services.Offers->ActivateEvent.RemoveAll(this);
    _services.Offers->DeactivateEvent.RemoveAll(this);
    _services.Items->ItemChangeEvent.RemoveAll(this);
    // The timer set by RefreshOffers is not an event subscription, so it is dropped separately.
    // Left running, it would call back for a window that is already closed.
    _updateOffersToken.Dispose();
    if (_mode)
        _mode->ChangeEvent.RemoveAll(this);
    view.RuleEvent.RemoveAll(this);
    view.ShopEvent.RemoveAll(this);
    view.KeyShopEvent.RemoveAll(this);
    view.RatingEvent.RemoveAll(this);
}

// Runs each second and once from DoOpen. Without a mode the view is given a zero time rather than
// keeping an old one.
void PatrolWindowPresenter::OnSecond() {
    if (IPatrolView* view = View())
        view->SetTimer(_mode ? _mode->TimeToEnd() : TimeSpan::Zero);
}

void PatrolWindowPresenter::SetKeyCurrency() {
    IPatrolView* view = View();
    if (!view)
        return;
    const int32_t held = _services.Currencies->Count(_parameters->KeyCurrency);
    // The limit is optional: with no valid id the free part is null, and the count is just the
    // held currency. With 3 held and 2 free keys left the view gets 5.
    const Ptr<ILimitData> free =
        _parameters->FreeKeyLimit.Valid() ? _services.Limits->Limit(_parameters->FreeKeyLimit) : nullptr;
    view->SetKeyCurrency(PatrolKeyCount(held, free.Get()));
}

// The event is raised for other currencies too; those, and a null currency, are ignored here.
void PatrolWindowPresenter::OnChange(const Ptr<CurrencyConfig>& currency) {
    if (currency && ConfigId<CurrencyConfig>(currency) == _parameters->KeyCurrency)
        SetKeyCurrency();
}

// Rebuilds the whole offer list and sets the timer for the next rebuild. It runs on opening, on
// each offer activation or deactivation, and when the earliest offer expires.
void PatrolWindowPresenter::RefreshOffers() {
    IPatrolView* view = View();
    if (!view)
        return;
    std::vector<Ptr<IOfferStoreData>> offers = _services.Offers->GetUIOffers(_parameters->OfferTags, true);
    // Offers without a left-hand lobby prefab cannot be drawn. They go before the view sees the
    // list, because SetOffers counts positions and an undrawable offer would use up one of the
    // visible places. Null offers go too, which lets the lines below dereference without a check.
    std::erase_if(offers, [](const Ptr<IOfferStoreData>& offer) {
        const OfferStoreUIInfo* info = offer ? offer->GetUiInfo() : nullptr;
        return !info || !info->LobbyUILeftPrefab.Id().Valid();
    });
    // The lowest priority value comes first, and equal ones keep the order the manager gave them:
    // 3, 1, 2 becomes 1, 2, 3.
    std::ranges::stable_sort(offers, {}, [](const Ptr<IOfferStoreData>& offer) { return offer->Config()->Priority; });
    view->SetOffers(offers);
    // The old timer belongs to the previous list and is dropped even when the new list is empty;
    // otherwise several timers could be pending at once.
    _updateOffersToken.Dispose();
    if (offers.empty())
        return;
    // Looks at the full list, including offers past the view's visible maximum. With expiries at
    // 10:00, 12:00 and 11:00 the refresh is set for 10:00, and that refresh then picks the next
    // time. The list must not be empty here, hence the return above.
    const auto earliest =
        std::ranges::min(offers, {}, [](const Ptr<IOfferStoreData>& offer) { return offer->ExpireTime(); });
    _updateOffersToken = _services.Time->AddTimer(earliest->ExpireTime(), Action(this, [this] { RefreshOffers(); }));
}

// Owning at least one of the mode's infinity item is enough; without a mode the answer is false.
bool PatrolWindowPresenter::IsInfinityKeys() const {
    return _mode && _services.Items->Count(_mode->TypedConfig().InfinityKeysItem.Id()) > 0;
}

void PatrolWindowPresenter::UpdateInfinityKeys() {
    if (IPatrolView* view = View())
        view->SetInfinityKeys(IsInfinityKeys());
}

// Item changes arrive for the whole inventory, so the ones that cannot alter the infinity state
// are filtered out by comparing configs.
void PatrolWindowPresenter::OnItemChanged(const Ptr<ItemData>& item) {
    if (_mode && item && item->Config && _mode->TypedConfig().InfinityKeysItem == item->Config)
        UpdateInfinityKeys();
}

// Changes that leave the patrol available are ignored; the timer and the counts have their own
// events. Once it is unavailable, the window is told to close before the notice is opened.
void PatrolWindowPresenter::OnModeChanged(IModeData& mode) {
    IPatrolView* view = View();
    if (!view || mode.Available())
        return;
    view->ActionClose();
    if (_mode)
        _mode->OpenModeDisableWarning();
}

void PatrolWindowPresenter::RuleOpen() {
    PresenterConfigExtensions::Open(_parameters->RulePresenter, true);
}

// Opens the mode's own store, which is not the ShopPresenter of the parameters; that one belongs
// to KeyShopOpen. Without a mode config the router gets an empty id.
void PatrolWindowPresenter::ShopOpen() {
    const Ptr<ModeConfig> config = _mode ? _mode->Config() : nullptr;
    // The link's raw id is wrapped again as an abstract store id, the type that the router takes.
    BattleshipClickRouter::OpenShopWindow(config ? ConfigId<AbstractStoreConfig>(config->StoreConfig.Id().Id)
                                                 : ConfigId<AbstractStoreConfig>());
}

void PatrolWindowPresenter::KeyShopOpen() {
    PresenterConfigExtensions::Open(_parameters->ShopPresenter, true);
}

// The leaderboard needs fresh patrol info, so the load window covers the wait and the screen is
// opened from the reply.
void PatrolWindowPresenter::RatingOpen() {
    if (!_mode)
        return;
    LoadWindow::ShowSingle(LoadingLifetime, {});
    // Copied so that the callback holds the id by value and does not have to read the parameters
    // when the reply arrives.
    const ConfigId<AbstractPresenterConfig> rating = _parameters->RatingPresenter;
    _mode->GetPatrolInfo({this, [rating] {
                              // Hidden before the leaderboard is opened, so that the load window
                              // does not stay over the new screen.
                              LoadWindow::HideSingle();
                              PresenterConfigExtensions::Open(rating, false);
                          }});
}

// The window

void PatrolWindow::Describe(Fields<PatrolWindow>& f) {
    f.Base<SingleSceneScreenView<IPatrolView>>();
    // Fields and button methods are described by name. The names of the four methods must match
    // what the window's buttons call, so they should be changed together with the prefab.
    f("_eventEndTimer", &PatrolWindow::_eventEndTimer);
    f("_currentKeyCount", &PatrolWindow::_currentKeyCount);
    f("_offersContainer", &PatrolWindow::_offersContainer);
    f("_maxVisibleOffers", &PatrolWindow::_maxVisibleOffers);
    f("_infinityKeysVisibleItems", &PatrolWindow::_infinityKeysVisibleItems);
    f("_infinityKeysInvisibleItems", &PatrolWindow::_infinityKeysInvisibleItems);
    f.Method("OpenRuleWindow", &PatrolWindow::OpenRuleWindow);
    f.Method("OpenKeysWindow", &PatrolWindow::OpenKeysWindow);
    f.Method("OpenRatingWindow", &PatrolWindow::OpenRatingWindow);
    f.Method("OpenShopWindow", &PatrolWindow::OpenShopWindow);
}

const Registered<PatrolWindowPresenterConfig, PatrolWindow> registered;

void PatrolWindow::SetTimer(TimeSpan remaining) {
    if (_eventEndTimer)
        _eventEndTimer->SetText(CommonUtility::FormatTimeSpan(remaining, 2, true, " "));
}

void PatrolWindow::SetKeyCurrency(int32_t count) {
    if (_currentKeyCount)
        _currentKeyCount->SetText(std::to_string(count));
}

// Runs before each refill and after closing, so the items of one list are handed back before the
// next list is spawned.
void PatrolWindow::ResetOffers() {
    LobbyOfferItem::ReturnAll(_offerItems);
}

void PatrolWindow::SetOffers(const std::vector<Ptr<IOfferStoreData>>& offers) {
    ResetOffers();
    const Ref<SceneObject> parent = _offersContainer ? Ref<SceneObject>(&_offersContainer->Node()) : Ref<SceneObject>();
    // The maximum counts positions, not spawned items: with 5 offers and a maximum of 3, the first
    // three are tried, and one that is skipped is not replaced by the fourth. The default maximum
    // of 0 shows none.
    for (size_t i = 0; i < offers.size() && static_cast<int32_t>(i) < _maxVisibleOffers; ++i) {
        const Ptr<IOfferStoreData>& offer = offers[i];
        const OfferStoreUIInfo* info = offer ? offer->GetUiInfo() : nullptr;
        // The prefab is checked again although the presenter has filtered the list, so the view
        // also copes with a null or prefabless offer from another caller.
        const Ref<SceneObject> prefab =
            info && info->LobbyUILeftPrefab.Id().Valid() ? info->LobbyUILeftPrefab.Config() : nullptr;
        if (!prefab || !parent)
            continue;
        const Ref<IPoolManager> pools = AppController::Pool();
        const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
        const Ref<SceneObject> spawned = SpawnOrInstantiate(pool, prefab, parent);
        const Ref<LobbyOfferItem> item = spawned ? spawned->GetComponent<LobbyOfferItem>() : nullptr;
        if (!item)
            continue;
        item->SetData(offer);
        // Remembered so that ResetOffers can give the item back later.
        _offerItems.push_back(item);
    }
}

// The two lists are switched in opposite directions, so an object belongs in one of them at most.
// Empty slots in either list are skipped.
void PatrolWindow::SetInfinityKeys(bool infinity) {
    for (const Ref<SceneObject>& item : _infinityKeysVisibleItems)
        if (item)
            item->SetActive(infinity);
    for (const Ref<SceneObject>& item : _infinityKeysInvisibleItems)
        if (item)
            item->SetActive(!infinity);
}

// The offers are returned after the base class has done its part, so they stay in place until
// then.
void PatrolWindow::AfterClose() {
    SingleSceneScreenView<IPatrolView>::AfterClose();
    ResetOffers();
}

} // namespace corvane
