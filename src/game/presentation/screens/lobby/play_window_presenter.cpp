/*
 * Feeds the play screen while it is open and routes its buttons. DoOpen subscribes to the offer
 * manager, the clock and the view's signals, and DoClose undoes each subscription. Offer changes
 * and an expiry timer both end in Refresh, which rebuilds all tiles from the current offers and
 * sets the next timer; the clock's second tick drives the maintenance countdown separately.
 * Presenters are made by the factory, which passes on its injected services together with the
 * parameters that a config or a caller supplies.
 */
#include "game/presentation/screens/lobby/play_window_presenter.h"

#include "base/fields/fields.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/session/server_status.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/ui_root.h"
#include "game/model/economy/chests/i_chest_queue_manager.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/lobby/lobby_menu.h"

#include <algorithm>

namespace corvane {

void PlayWindowPresenterConfig::Describe(Fields<PlayWindowPresenterConfig>& f) {
    f.With(ConfigTypeId{453});
    f("MaxVisibleOffers", &PlayWindowPresenterConfig::MaxVisibleOffers);
    DescribePrefab(f);
}

const Registered<PlayWindowPresenterConfig> registered;

// Makes a new object on each call, so one opening can't alter the parameters of another. Only the
// offer limit comes from the config; the menu type stays empty and there is no callback.
Ptr<PlayWindowPresenterParameters> PlayWindowPresenterConfig::Parameters() const {
    const Ptr<PlayWindowPresenterParameters> parameters = Make<PlayWindowPresenterParameters>();
    parameters->MaxVisibleOffers = MaxVisibleOffers;
    return parameters;
}

// These members have to be filled before Create, which hands them on to each presenter.
void PlayWindowPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_offers, "_offers");
    needs.Inject(_chestQueues, "_chestQueues");
    needs.Inject(_time, "_time");
    needs.Inject(_status, "_status");
    needs.Inject(_views, "_views");
    needs.Inject(_windows, "_windows");
    needs.Inject(_scenes, "_scenes");
}

// The services are copied rather than moved because the factory goes on making presenters with
// them. Null parameters are replaced by default ones, as the presenter's constructor reads the
// callback from them without a check; the default limit of 0 then shows no offers.
Ptr<PlayWindowPresenter> PlayWindowPresenterFactory::Create(const Ptr<PlayWindowPresenterParameters>& parameters) {
    return Make<PlayWindowPresenter>(_offers, _chestQueues, _time, _status, _views, _windows, _scenes,
                                     parameters ? parameters : Make<PlayWindowPresenterParameters>());
}

Ptr<WindowViewData<IPlayWindowView>>
PlayWindowPresenterFactory::CreateData(const Ptr<PlayWindowPresenterParameters>& parameters) {
    return Make<WindowViewData<IPlayWindowView>>(Ptr<IWindowPresenter<IPlayWindowView>>(Create(parameters)));
}

bool PlayWindowPresenterFactory::Open(PrefabId prefab, const Ptr<PlayWindowPresenterParameters>& parameters,
                                      bool pushCurrentToStack) {
    return _views->OpenScreen(prefab, Ptr<IWindowPresenter<IPlayWindowView>>(Create(parameters)), pushCurrentToStack);
}

PlayWindowPresenter::PlayWindowPresenter(Ref<IOfferManager> offers, Ref<IChestQueueManager> chestQueues,
                                         Ref<ITimeManager> time, Ref<IServerStatusProvider> status,
                                         Ref<IViewManager> views, Ref<IWindowManager> windows,
                                         Ref<ISceneManager> scenes, Ptr<PlayWindowPresenterParameters> parameters)
    : _offers(std::move(offers)),
      _chestQueues(std::move(chestQueues)),
      _time(std::move(time)),
      _status(std::move(status)),
      _views(std::move(views)),
      _windows(std::move(windows)),
      _scenes(std::move(scenes)),
      _parameters(std::move(parameters)),
      _callback(_parameters->Callback) {}

// Fills the view once through Refresh after all subscriptions are in place, so a change that comes
// later is caught by an event. Each optional service is tested, and a missing one only switches
// off its own part of the screen.
void PlayWindowPresenter::DoOpen(IPlayWindowView& view) {
    // The lobby scene remembers the menu and camera point to come back to.
    LobbyMenu::SetSceneMenu(_parameters->MenuType.value_or(LobbyMenu::MenuType()), _parameters->CameraPointTag);
    if (_offers) {
        _offers->ActivateEvent.Add(this, &PlayWindowPresenter::OnOfferChanged);
        _offers->DeactivateEvent.Add(this, &PlayWindowPresenter::OnOfferChanged);
    }
    if (_time)
        _time->SecondEvent.Add(this, &PlayWindowPresenter::OnSecond);
    // Runs before the first Refresh, so that the tiles already reflect whatever this check does to
    // the offers.
    if (_chestQueues)
        _chestQueues->CheckOffers();
    view.ScreenOpenEvent.Add(this, &PlayWindowPresenter::OnOpenCallback);
    view.PlayEvent.Add(this, &PlayWindowPresenter::OnPlay);
    view.OpenTechWorksEvent.Add(this, &PlayWindowPresenter::OnOpenTechWorks);
    view.OpenMailEvent.Add(this, &PlayWindowPresenter::OnOpenMail);
    view.OpenProfileEvent.Add(this, &PlayWindowPresenter::OnOpenProfile);
    Refresh(&view);
    LobbyMenu::SetEnvironmentItemsActive(true);
}

// Mirrors DoOpen. The timer token is disposed as well, otherwise an expiry could still call back
// after the screen has closed.
void PlayWindowPresenter::DoClose(IPlayWindowView& view) {
    LobbyMenu::SetEnvironmentItemsActive(false);
    if (_offers) {
        _offers->ActivateEvent.RemoveAll(this);
        _offers->DeactivateEvent.RemoveAll(this);
    }
    if (_time)
        _time->SecondEvent.RemoveAll(this);
    _token.Dispose();
    view.ScreenOpenEvent.RemoveAll(this);
    view.PlayEvent.RemoveAll(this);
    view.OpenTechWorksEvent.RemoveAll(this);
    view.OpenMailEvent.RemoveAll(this);
    view.OpenProfileEvent.RemoveAll(this);
}

// The offers that have a tile for each column, the most urgent first; the next refresh comes with the earliest expiry
// among all of them, also those that found no room.
void PlayWindowPresenter::Refresh(IPlayWindowView* view) {
    if (!view || !_offers)
        return;
    // The default tags go to the offer manager as the filter for its query; with no config or no
    // tag list the query runs with an empty list.
    std::vector<ConfigId<ClientTagConfig>> tags;
    if (const Ptr<OfferManagerConfig> config = OfferManagerConfig::Instance(); config && config->DefaultOfferTags)
        for (const ClientTagConfigLinkSafe& tag : *config->DefaultOfferTags)
            tags.emplace_back(tag.Id());
    std::vector<Ptr<IOfferStoreData>> offers = _offers->GetUIOffers(tags, true);
    // An offer needs valid prefabs for both columns, because its side depends on the final count,
    // which is known only after this filter. Null offers go too, which lets the sort and the
    // expiry search below dereference each entry.
    std::erase_if(offers, [](const Ptr<IOfferStoreData>& offer) {
        const OfferStoreUIInfo* info = offer ? offer->GetUiInfo() : nullptr;
        return !info || !info->LobbyUILeftPrefab.Id().Valid() || !info->LobbyUIRightPrefab.Id().Valid();
    });
    // A lower Priority value comes first, and offers of equal priority keep the order in which the
    // manager returned them.
    std::ranges::stable_sort(offers, {}, [](const Ptr<IOfferStoreData>& offer) { return offer->Config()->Priority; });
    // With 7 offers and a limit of 4, count is 4: the first four get tiles, while the timer below
    // still looks at all 7.
    const int32_t count = std::min(static_cast<int32_t>(offers.size()), _parameters->MaxVisibleOffers);
    // Called even for zero, because this is what removes the tiles of the previous refresh.
    view->SetOffersCount(count);
    if (count < 1)
        return;
    for (int32_t index = 0; index < count; ++index)
        view->AddOffer(offers[index], index);
    // Drops the timer of the previous refresh, so that repeated offer changes don't pile up
    // timers.
    _token.Dispose();
    // std::ranges::min needs a non-empty range, which holds here because a count of at least 1
    // means there is at least one offer.
    const auto earliest =
        std::ranges::min(offers, {}, [](const Ptr<IOfferStoreData>& offer) { return offer->ExpireTime(); });
    // The view is asked for when the timer fires, not captured now; Refresh returns at once if it
    // is null by then. Each run sets the timer for the next expiry, so the chain keeps itself
    // going.
    _token = _time->AddTimer(earliest->ExpireTime(), Action(this, [this] { Refresh(View()); }));
}

// Subscribed only when _time exists, so the clock can be used here without a test.
void PlayWindowPresenter::OnSecond() {
    IPlayWindowView* view = View();
    if (!view || !_status)
        return;
    const ServerStatus& status = _status->Status();
    // In both of these states the notice shows the time left until the announced start: a start at
    // 12:00 seen at 11:45 gives 15 minutes. Any other state hides the notice again on the next
    // tick.
    if (status.State == ServerState::StopWarning || status.State == ServerState::StopWaiting)
        view->ShowTechWorks(status.MaintenanceStartDateTime - _time->SystemTimeUTC());
    else
        view->HideTechWorks();
}

// The callback is taken out of its field before it runs, so it fires once even if it causes the
// screen to open again.
void PlayWindowPresenter::OnOpenCallback() {
    if (const Action callback = std::exchange(_callback, {}))
        callback();
}

void PlayWindowPresenter::OnPlay() {
    BattleshipClickRouter::OpenStoryMap({}, {}, false, true);
}

// Reads the status at the moment of the tap, so the window gets the current one rather than that
// of the last tick.
void PlayWindowPresenter::OnOpenTechWorks() {
    if (_status)
        SysWindowUtils::ShowTechWorkWindow(_status->Status());
}

void PlayWindowPresenter::OnOpenMail() {
    BattleshipClickRouter::OpenMail();
}

void PlayWindowPresenter::OnOpenProfile() {
    BattleshipClickRouter::OpenInfoWindow();
}

} // namespace corvane
