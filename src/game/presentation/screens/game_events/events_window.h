#pragma once

#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"
#include "game/model/mechanics/game_events/game_event_presenters.h"

#include <map>
#include <vector>

namespace corvane {

class GameEventItemView;
class IGameEventManager;
class IViewManager;
class RectTransform;

// The events list as its presenter sees it: one entry for each event that has a presenter.
class IGameEventsView : public IWindowView {
public:
    Signal<> ViewAllEvent;

    // Null when the template has no item component.
    virtual IGameEventItemView* AddEvent(corvane::ConfigId<AbstractGameEventConfig> configId,
                                         const SceneObjectLinkSafe& itemPrefab) = 0;
    virtual IGameEventItemView* GetItemView(corvane::ConfigId<AbstractGameEventConfig> configId) const = 0;
};

// The order of the list: running events first, then by their end, sooner first. Stable, so that events alike keep
// the manager's order.
void SortGameEventPresenters(std::vector<Ptr<IGameEventPresenter>>& presenters);

// One presenter for each event of the manager whose presenter config makes one, made once and kept while the list
// lives; the list attaches each to its entry while it is open.
class GameEventsPresenter final : public Object, public IWindowPresenter<IGameEventsView> {
public:
    explicit GameEventsPresenter(Ref<IGameEventManager> gameEventManager);

    void OnOpen(IGameEventsView& view) override;
    void OnClose(IGameEventsView& view) override;

    const std::vector<Ptr<IGameEventPresenter>>& Presenters() const { return _gameEventPresenters; }

private:
    void OnChange(IGameEventData&);

    Ref<IGameEventManager> _gameEventManager;
    std::vector<Ptr<IGameEventPresenter>> _gameEventPresenters;
    Token _changeToken;
};

class GameEventsPresenterFactory final : public Object, public IPresenterFactory<IPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<IPresenterParameters>&) override { return prefab.Valid(); }
    bool Open(PrefabId prefab, const Ptr<IPresenterParameters>& parameters, bool pushCurrentToStack) override;

private:
    Ref<IGameEventManager> _gameEventManager;
    Ref<IViewManager> _viewManager;
};

class GameEventsPresenterConfig final : public PresenterConfig<IPresenterParameters, GameEventsPresenterFactory> {
public:
    static void Describe(Fields<GameEventsPresenterConfig>& f);

protected:
    Ptr<IPresenterParameters> Parameters() const override { return nullptr; }
};

// The entries of either form: spawned from the interface pool under the container, and given back when it closes.
class GameEventItems {
public:
    IGameEventItemView* Add(corvane::ConfigId<AbstractGameEventConfig> configId, const SceneObjectLinkSafe& itemPrefab,
                            const Ref<RectTransform>& container);
    IGameEventItemView* Get(corvane::ConfigId<AbstractGameEventConfig> configId) const;
    void ShowAll() const;
    void Clear();

private:
    std::map<uint32_t, Ref<GameEventItemView>> _items;
};

// The events list as a screen.
class EventsWindow final : public ScreenView<IGameEventsView> {
public:
    static void Describe(Fields<EventsWindow>& f);

    IGameEventItemView* AddEvent(corvane::ConfigId<AbstractGameEventConfig> configId,
                                 const SceneObjectLinkSafe& itemPrefab) override {
        return _gameEventItems.Add(configId, itemPrefab, _eventsContainer);
    }
    IGameEventItemView* GetItemView(corvane::ConfigId<AbstractGameEventConfig> configId) const override {
        return _gameEventItems.Get(configId);
    }

protected:
    void AfterClose() override;

private:
    void OnBackPressed() { ActionClose(); }

    Ref<RectTransform> _eventsContainer;
    GameEventItems _gameEventItems;
};

// The events list as a window, with a view-all action; it shows every entry, also those of events that are over.
class EventsPopup final : public WindowView<IGameEventsView> {
public:
    static void Describe(Fields<EventsPopup>& f);

    IGameEventItemView* AddEvent(corvane::ConfigId<AbstractGameEventConfig> configId,
                                 const SceneObjectLinkSafe& itemPrefab) override {
        return _gameEventItems.Add(configId, itemPrefab, _eventsContainer);
    }
    IGameEventItemView* GetItemView(corvane::ConfigId<AbstractGameEventConfig> configId) const override {
        return _gameEventItems.Get(configId);
    }

    void ActionViewAll() { ViewAllEvent(); }

protected:
    void BeforeOpen() override;
    void AfterClose() override;

private:
    Ref<RectTransform> _eventsContainer;
    GameEventItems _gameEventItems;
};

// Names of days as the events tell them.
namespace EventHelper {
inline constexpr std::string_view Today = "today";
inline constexpr std::string_view Tomorrow = "tomorrow";

// "today", "tomorrow" or the weekday of `time` seen from `now`, by the day of the year alone.
std::string GetDayName(DateTime time, DateTime now);
} // namespace EventHelper

} // namespace corvane
