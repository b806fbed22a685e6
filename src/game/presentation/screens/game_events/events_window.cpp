/*
 * Shows the game events as a list, in a full screen or in a popup, with one presenter driving
 * either form through the same view interface. The factory builds that presenter for an opening.
 * On open it sorts its event presenters, asks the view for an entry for each and attaches the two;
 * on close it looks the entries up again by config id and detaches them. Both forms leave
 * spawning, lookup and release to a shared item holder, which they empty after closing. A change
 * of an event while the list is open sorts again and hands out new indices.
 */
#include "game/presentation/screens/game_events/events_window.h"

#include "base/fields/fields.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/instantiate.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/presentation/screens/game_events/game_event_views.h"

#include <algorithm>

namespace corvane {

void GameEventsPresenterConfig::Describe(Fields<GameEventsPresenterConfig>& f) {
    f.With(ConfigTypeId{421});
    DescribePrefab(f);
}

void EventsWindow::Describe(Fields<EventsWindow>& f) {
    f.Base<ScreenBehaviour>();
    f("_eventsContainer", &EventsWindow::_eventsContainer);
    f.Method("OnBackPressed", &EventsWindow::OnBackPressed);
}

void EventsPopup::Describe(Fields<EventsPopup>& f) {
    f.Base<WindowBehaviour>();
    f("_eventsContainer", &EventsPopup::_eventsContainer);
    f.Method("ActionViewAll", &EventsPopup::ActionViewAll);
}

const Registered<GameEventsPresenterConfig, EventsWindow, EventsPopup> registered;

namespace {

// Null when the event has no presenter config to load; both callers skip such an event.
Ptr<AbstractGameEventPresenterConfig> PresenterConfigOf(const IGameEventData& event) {
    return event.Config()->Presenter.Load();
}

corvane::ConfigId<AbstractGameEventConfig> IdOf(const IGameEventData& event) {
    return corvane::ConfigId<AbstractGameEventConfig>(event.Config()->ConfigId());
}

} // namespace

// Waiting, activatable and finished events form one group behind the running ones. With a running
// event that ends at 18:00, another at 15:00 and a waiting one at 12:00, the order is 15:00,
// 18:00, 12:00: the end time counts only within a group.
void SortGameEventPresenters(std::vector<Ptr<IGameEventPresenter>>& presenters) {
    std::ranges::stable_sort(presenters, [](const Ptr<IGameEventPresenter>& a, const Ptr<IGameEventPresenter>& b) {
        const Ref<IGameEventData> ea = a->GameEvent();
        const Ref<IGameEventData> eb = b->GameEvent();
        const bool activeA = ea->Status() == GameEventStatus::Active;
        const bool activeB = eb->Status() == GameEventStatus::Active;
        if (activeA != activeB)
            return activeA;
        return ea->EndTime() < eb->EndTime();
    });
}

GameEventsPresenter::GameEventsPresenter(Ref<IGameEventManager> gameEventManager)
    : _gameEventManager(std::move(gameEventManager)) {
    // The set of presenters is fixed here. Later changes reorder it but add nothing, so an event
    // that joins the manager afterwards has no presenter in this object.
    for (const Ref<IGameEventData>& event : _gameEventManager->GameEvents())
        if (const Ptr<AbstractGameEventPresenterConfig> config = PresenterConfigOf(*event))
            if (Ptr<IGameEventPresenter> presenter = config->MakePresenter(event))
                _gameEventPresenters.push_back(std::move(presenter));
}

void GameEventsPresenter::OnOpen(IGameEventsView& view) {
    _changeToken = _gameEventManager->ChangeEvent.Subscribe(this, &GameEventsPresenter::OnChange);
    // Entries are added in this order, so the sort has to come before the loop.
    SortGameEventPresenters(_gameEventPresenters);
    for (const Ptr<IGameEventPresenter>& presenter : _gameEventPresenters) {
        const Ref<IGameEventData> event = presenter->GameEvent();
        const Ptr<AbstractGameEventPresenterConfig> config = PresenterConfigOf(*event);
        if (!config)
            continue;
        // Without an entry the presenter stays unattached; OnClose finds none for it either and
        // skips it.
        if (IGameEventItemView* item = view.AddEvent(IdOf(*event), config->ItemPrefab))
            presenter->OnOpen(*item);
    }
}

void GameEventsPresenter::OnClose(IGameEventsView& view) {
    // Ends the reordering first, so that no change of an event reaches the presenters while they
    // are being detached.
    _changeToken.Dispose();
    for (const Ptr<IGameEventPresenter>& presenter : _gameEventPresenters)
        if (IGameEventItemView* item = view.GetItemView(IdOf(*presenter->GameEvent())))
            presenter->OnClose(*item);
}

void GameEventsPresenter::OnChange(IGameEventData&) {
    SortGameEventPresenters(_gameEventPresenters);
    // The index is the place among all presenters, counting those that have no entry in the view.
    for (size_t i = 0; i < _gameEventPresenters.size(); ++i)
        _gameEventPresenters[i]->SetIndex(static_cast<int32_t>(i));
}

void GameEventsPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_gameEventManager, "_gameEventManager");
    needs.Inject(_viewManager, "_viewManager");
}

bool GameEventsPresenterFactory::Open(PrefabId prefab, const Ptr<IPresenterParameters>&, bool pushCurrentToStack) {
    // Made anew for each opening, so the list starts from the events the manager holds at that
    // moment.
    const Ptr<GameEventsPresenter> presenter = Make<GameEventsPresenter>(_gameEventManager);
    return _viewManager->OpenScreen(prefab, Ptr<IWindowPresenter<IGameEventsView>>(presenter), pushCurrentToStack);
}

IGameEventItemView* GameEventItems::Add(corvane::ConfigId<AbstractGameEventConfig> configId,
                                        const SceneObjectLinkSafe& itemPrefab, const Ref<RectTransform>& container) {
    const Ref<SceneObject> prefab = itemPrefab.Id().Valid() ? itemPrefab.Config() : nullptr;
    if (!prefab || !container)
        return nullptr;
    const Ref<SceneObject> parent = &container->Node();
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    const Ref<SceneObject> spawned = SpawnOrInstantiate(pool, prefab, parent);
    const Ref<GameEventItemView> item = spawned ? spawned->GetComponent<GameEventItemView>() : nullptr;
    if (!item) {
        // A spawned object without the item component is given back at once, since it never enters
        // the map and Clear could not reach it.
        DestroyOrMoveToPool(spawned);
        return nullptr;
    }
    _items[configId.Id] = item;
    return item.Get();
}

IGameEventItemView* GameEventItems::Get(corvane::ConfigId<AbstractGameEventConfig> configId) const {
    const auto found = _items.find(configId.Id);
    return found == _items.end() ? nullptr : found->second.Get();
}

void GameEventItems::ShowAll() const {
    for (const auto& [id, item] : _items)
        if (item)
            item->Node().SetActive(true);
}

void GameEventItems::Clear() {
    // The map is emptied before the first entry is released, so a second Clear, even one made
    // during the loop, finds nothing to give back twice.
    for (const auto& [id, item] : std::exchange(_items, {}))
        if (item)
            DestroyOrMoveToPool(Ref<SceneObject>(&item->Node()));
}

void EventsWindow::AfterClose() {
    // The base goes first, so that whatever it still does with the entries finds them in place.
    ScreenView<IGameEventsView>::AfterClose();
    _gameEventItems.Clear();
}

void EventsPopup::BeforeOpen() {
    WindowView<IGameEventsView>::BeforeOpen();
    // Runs after the base, so an entry switched off during the base call is shown again.
    _gameEventItems.ShowAll();
}

void EventsPopup::AfterClose() {
    WindowView<IGameEventsView>::AfterClose();
    _gameEventItems.Clear();
}

std::string EventHelper::GetDayName(DateTime time, DateTime now) {
    // Indexed by the value of DayOfWeek, so the order must match its numbering, with Sunday as 0.
    static constexpr std::string_view Days[] = {"sunday",   "monday", "tuesday", "wednesday",
                                                "thursday", "friday", "saturday"};
    const Ref<IStringManager> strings = AppController::String();
    const auto text = [&](std::string_view key) {
        // The key itself stands in when there is no string manager, and is also the fallback
        // passed to the lookup.
        return strings ? strings->GetValueByKey(key, key) : std::string(key);
    };
    // Hours play no part: with `now` on day 120 at 23:59, a time on day 121 at 00:01 is already
    // tomorrow, and day 122 gets its weekday name.
    if (time.DayOfYear() == now.DayOfYear())
        return text(Today);
    if (time.DayOfYear() == now.DayOfYear() + 1)
        return text(Tomorrow);
    return text(Days[static_cast<int>(time.DayOfWeek())]);
}

} // namespace corvane
