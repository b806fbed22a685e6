#pragma once

#include "base/date_time.h"
#include "base/signal.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter.h"

#include <string>

namespace corvane {

class Condition;
class IGameEventData;

// What both forms of a game event show: the time left to its start or its end, and the player's wish to open it.
class IGameEventView {
public:
    virtual ~IGameEventView() = default;

    Signal<> OpenEvent;

    virtual void ShowWaitTimer(TimeSpan remaining) = 0;
    virtual void ShowEndTimer(TimeSpan remaining) = 0;
    virtual void HideTimer() = 0;
};

// The banner of a game event: a window over the current screen.
class IGameEventBannerView : public IWindowView, public IGameEventView {};

// The entry of a game event in the events list.
class IGameEventItemView : public IGameEventView {
public:
    // The player asked for the event's banner.
    Signal<> ViewEvent;

    // The event runs; with available the open button shows, else the view button calls for a look.
    virtual void Active(bool available) = 0;
    virtual void InActive() = 0;
    virtual void Wait() = 0;
    virtual void SetTitle(const std::string& value) = 0;
    virtual void SetButtonTitle(const std::string& value) = 0;
    virtual void SetBackground(SpriteLink background) = 0;
    virtual void SetIndex(int32_t index) = 0;
};

// Drives both forms of one game event at once: its list entry and its banner.
class IGameEventPresenter : public IWindowPresenter<IGameEventBannerView> {
public:
    using IWindowPresenter<IGameEventBannerView>::OnOpen;
    using IWindowPresenter<IGameEventBannerView>::OnClose;

    virtual Ref<IGameEventData> GameEvent() const = 0;
    virtual void OnOpen(IGameEventItemView& view) = 0;
    virtual void OnClose(IGameEventItemView& view) = 0;
    virtual void SetIndex(int32_t index) = 0;
};

// What the presenter base reads of a presenter's parameters; the records themselves are plain values.
class IGameEventPresenterParameters {
public:
    virtual ~IGameEventPresenterParameters() = default;

    // Whether the player may open the event now. Required.
    virtual const Ptr<Condition>& GetAvailableCondition() const = 0;
    virtual const std::string& GetTitle() const = 0;
    virtual const std::string& GetButtonTitle() const = 0;
    virtual SpriteLink GetItemSprite() const = 0;
    virtual SceneObjectLinkSafe GetBannerPrefab() const = 0;
    // The event's own screen.
    virtual ConfigId<AbstractPresenterConfig> GetPresenter() const = 0;
};

// Makes the presenter of one event from a parameter record; made on first request, dropped at the next scene load.
template <class TParameters>
class IGameEventPresenterFactory : public ISceneInstant {
public:
    // Null when the event gets no presenter.
    virtual Ptr<IGameEventPresenter> Create(const TParameters& parameters, const Ref<IGameEventData>& gameEvent) = 0;
};

// The presenter config that an event config names: the templates of its banner and list entry, and the making of
// its presenter. In the record the two templates follow the fields of the concrete config, the banner's first.
class AbstractGameEventPresenterConfig : public ConfigBase {
public:
    SceneObjectLinkSafe BannerPrefab;
    SceneObjectLinkSafe ItemPrefab;

    // Null when the event gets no presenter.
    virtual Ptr<IGameEventPresenter> MakePresenter(const Ref<IGameEventData>& gameEvent) const = 0;

protected:
    template <class C>
    static void DescribePrefabs(Fields<C>& f) {
        f("BannerPrefab", &C::BannerPrefab);
        f("ItemPrefab", &C::ItemPrefab);
    }
};

// A presenter config whose factory TFactory makes the presenter from the record that Parameters builds.
template <class TParameters, class TFactory>
class GameEventPresenterConfig : public AbstractGameEventPresenterConfig {
public:
    Ptr<IGameEventPresenter> MakePresenter(const Ref<IGameEventData>& gameEvent) const override {
        const Ref<IGameEventPresenterFactory<TParameters>> factory = AppContainerHolder::Get<TFactory>();
        return factory->Create(Parameters(), gameEvent);
    }

protected:
    virtual TParameters Parameters() const = 0;
};

} // namespace corvane
