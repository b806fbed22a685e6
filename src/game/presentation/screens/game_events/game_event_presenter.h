#pragma once

#include "base/token.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/economy/bonuses/universal_event_item_source.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/game_events/game_event_presenters.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"

namespace corvane {

// One presenter for both forms of a game event: it fills them from its parameters, follows the event's status and
// time while either is attached, and opens the event's banner or its own screen at the player's wish.
// TParameters implements IGameEventPresenterParameters; TBannerView is the banner interface of the concrete kind.
template <class TParameters, class TBannerView>
class GameEventPresenter : public Object, public IGameEventPresenter {
public:
    Ref<IGameEventData> GameEvent() const final { return _gameEvent; }

    void OnOpen(IGameEventItemView& item) final {
        if (!_view)
            Subscribe();
        const TParameters& parameters = Parameters();
        item.SetTitle(LocalizedOrKey(parameters.GetTitle()));
        item.SetButtonTitle(LocalizedOrKey(parameters.GetButtonTitle()));
        item.SetBackground(parameters.GetItemSprite());
        RefreshItem(item);
        RefreshTimer(item);
        _itemViewToken = item.ViewEvent.Subscribe(this, [this] { OnView(); });
        _itemOpenToken = item.OpenEvent.Subscribe(this, [this] { OnOpen(); });
        _itemView = &item;
    }

    void OnClose(IGameEventItemView&) final {
        if (!_view)
            Unsubscribe();
        _itemViewToken.Dispose();
        _itemOpenToken.Dispose();
        _itemView = nullptr;
    }

    void SetIndex(int32_t index) final {
        if (_itemView)
            _itemView->SetIndex(index);
    }

    void OnOpen(IGameEventBannerView& banner) final {
        if (!_itemView)
            Subscribe();
        if (auto* typed = dynamic_cast<TBannerView*>(&banner))
            OnOpen(*typed);
        _bannerOpenToken = banner.OpenEvent.Subscribe(this, [this] { OnOpen(); });
        RefreshBanner(banner);
        RefreshTimer(banner);
        _view = &banner;
        _endAnnounced = false;
    }

    void OnClose(IGameEventBannerView& banner) final {
        // A wait that the banner began ends with it, and takes down the loading window that it showed.
        EndActivationWait(_activationToken, true);
        if (!_itemView)
            Unsubscribe();
        if (auto* typed = dynamic_cast<TBannerView*>(&banner))
            OnClose(*typed);
        _bannerOpenToken.Dispose();
        _view = nullptr;
    }

protected:
    GameEventPresenter(Ref<IViewManager> viewManager, Ref<ITimeManager> timeManager, Ref<IGameEventData> gameEvent)
        : _viewManager(std::move(viewManager)),
          _timeManager(std::move(timeManager)),
          _gameEvent(std::move(gameEvent)) {}

    IGameEventBannerView* BannerView() const { return _view.Get(); }

    virtual const TParameters& Parameters() const = 0;

    virtual void Subscribe() {
        _secondToken = _timeManager->SecondEvent.Subscribe(this, [this] { OnSecond(); });
        _changeToken = _gameEvent->ChangeEvent.Subscribe(this, [this](IGameEventData& event) { OnChange(event); });
        if (const Ptr<Condition>& condition = Parameters().GetAvailableCondition();
            condition && !condition->ForceResult) {
            _availableCallback = Action(this, [this] { OnAvailableChange(); });
            condition->AddChangeCallback(_availableCallback);
        }
    }

    virtual void Unsubscribe() {
        _secondToken.Dispose();
        _changeToken.Dispose();
        if (const Ptr<Condition>& condition = Parameters().GetAvailableCondition();
            condition && !condition->ForceResult)
            condition->RemoveChangeCallback(_availableCallback);
        _availableCallback = {};
    }

    virtual void OnOpen(TBannerView&) {}
    virtual void OnClose(TBannerView&) {}
    virtual void Refresh(TBannerView& view) = 0;

    // The open action: activates the event when it must be, then opens its screen.
    virtual void OnOpen() { ActivateOrOpen(_gameEvent, _activationToken); }

    // Asks `event` to activate behind the shared loading window, holding the wait in `wait`, and opens the
    // event's screen once it has; an event that already runs opens at once, and one that waits or is over does
    // nothing. The server announces no refused activation, so the wait ends after
    // UniversalEventItemSource::ActivationWait and leaves the event's change: an activation that comes later opens
    // nothing.
    void ActivateOrOpen(const Ref<IGameEventData>& event, Token& wait) {
        if (!event)
            return;
        switch (event->Status()) {
        case GameEventStatus::CanActivate: {
            EndActivationWait(wait, true);
            ISystemWindows::Current->ShowSingleLoad(UniversalEventItemSource::ActivationWait,
                                                    Action(this, [&wait] { wait.Dispose(); }));
            wait = event->ChangeEvent.Subscribe(this, [this, &wait](IGameEventData& changed) {
                EndActivationWait(wait, true);
                if (changed.Status() == GameEventStatus::Active)
                    Open();
            });
            event->Activate();
            break;
        }
        case GameEventStatus::Active: Open(); break;
        default: break;
        }
    }

    // Stops waiting for an activation, and takes down the loading window that the wait showed with hideLoad.
    void EndActivationWait(Token& wait, bool hideLoad) {
        if (!wait)
            return;
        wait.Dispose();
        if (hideLoad)
            ISystemWindows::Current->HideSingleLoad();
    }

    // Opens the event's own screen without pushing the current one, and closes the banner once it has opened.
    void Open() {
        const Ptr<AbstractPresenterConfig> presenter = PresenterConfigExtensions::Load(Parameters().GetPresenter());
        if (presenter && presenter->Open(false) && _view)
            _view->ActionClose();
    }

    Ref<IViewManager> _viewManager;
    Ref<ITimeManager> _timeManager;

private:
    void OnSecond() {
        if (_view)
            RefreshTimer(*_view);
        if (_itemView)
            RefreshTimer(*_itemView);
    }

    void OnChange(IGameEventData&) { Refresh(); }
    void OnAvailableChange() { Refresh(); }

    void Refresh() {
        if (_view) {
            // The event is over while its banner is up: the player is told why it goes away.
            if (_gameEvent->Status() == GameEventStatus::Inactive && !_endAnnounced) {
                _endAnnounced = true;
                ISystemWindows::Current->ShowWarningKey(EndedKey, false);
            }
            RefreshBanner(*_view);
        }
        if (_itemView)
            RefreshItem(*_itemView);
    }

    void RefreshBanner(IGameEventBannerView& banner) {
        if (_gameEvent->Status() == GameEventStatus::Inactive)
            banner.ActionClose();
        else if (auto* typed = dynamic_cast<TBannerView*>(&banner))
            Refresh(*typed);
    }

    void RefreshItem(IGameEventItemView& item) {
        switch (_gameEvent->Status()) {
        case GameEventStatus::Inactive: item.InActive(); break;
        case GameEventStatus::Wait: item.Wait(); break;
        default: item.Active(Available()); break;
        }
    }

    void RefreshTimer(IGameEventView& view) {
        const DateTime now = _timeManager->SystemTimeUTC();
        switch (_gameEvent->Status()) {
        case GameEventStatus::Inactive: view.HideTimer(); break;
        case GameEventStatus::Wait: view.ShowWaitTimer(_gameEvent->StartTime() - now); break;
        default: view.ShowEndTimer(_gameEvent->EndTime() - now); break;
        }
    }

    bool Available() const {
        const Ptr<Condition>& condition = Parameters().GetAvailableCondition();
        return condition && condition->Check();
    }

    void OnView() {
        _viewManager->OpenWindow<IGameEventBannerView>(Parameters().GetBannerPrefab().Id(),
                                                       Ptr<IWindowPresenter<IGameEventBannerView>>(this), false);
    }

    static constexpr std::string_view EndedKey = "events_ended";

    Ref<IGameEventData> _gameEvent;
    Ref<IGameEventBannerView> _view;
    bool _endAnnounced = false;
    Ref<IGameEventItemView> _itemView;
    Token _secondToken;
    Token _changeToken;
    Action _availableCallback;
    Token _itemViewToken;
    Token _itemOpenToken;
    Token _bannerOpenToken;
    Token _activationToken;
};

} // namespace corvane
