/*
 * Declares the presenter of the play screen with the parameters, factory and config that lead to
 * it. A config turns its settings into parameters, the factory joins these with the injected
 * services, and the resulting presenter works on the view between DoOpen and DoClose. All services
 * are held as references that most uses test before calling.
 */
#pragma once

#include "base/token.h"
#include "game/ground/content/configs/config_link.h"
#include "game/ground/windows/battleship_menu_type.h"
#include "game/ground/windows/presenter_config.h"
#include "game/presentation/screens/lobby/play_window.h"

#include <optional>

namespace corvane {

class IChestQueueManager;
class IOfferManager;
class ISceneManager;
class IServerStatusProvider;
class ITimeManager;
class IViewManager;
class IWindowManager;
class OfferStoreConfig;
class TagConfig;

// What may differ from one opening to the next. The factory accepts null in its place and then
// uses these defaults.
struct PlayWindowPresenterParameters : Object, IPresenterParameters {
    // Empty keeps the lobby's current menu.
    std::optional<BattleshipMenuType> MenuType;
    // Handed to the lobby together with the menu when the screen opens.
    ConfigId<TagConfig> CameraPointTag;
    Action Callback; // Once, when the screen is first open.
    // An upper bound on the tiles; at the default of 0 the screen shows no offers.
    int32_t MaxVisibleOffers = 0;
};

// The logic of the play screen: the offers of the lobby, the countdown to an announced maintenance, and where the
// play, mail and profile buttons lead.
class PlayWindowPresenter final : public AbstractPresenter<IPlayWindowView> {
public:
    // The parameters must not be null, since the callback is read from them during construction.
    PlayWindowPresenter(Ref<IOfferManager> offers, Ref<IChestQueueManager> chestQueues, Ref<ITimeManager> time,
                        Ref<IServerStatusProvider> status, Ref<IViewManager> views, Ref<IWindowManager> windows,
                        Ref<ISceneManager> scenes, Ptr<PlayWindowPresenterParameters> parameters);

protected:
    void DoOpen(IPlayWindowView& view) override;
    void DoClose(IPlayWindowView& view) override;

private:
    // The id is ignored: one offer more or less can change the count, the order and the column of
    // the others, so everything is rebuilt.
    void OnOfferChanged(ConfigId<OfferStoreConfig>) { Refresh(View()); }
    // Does nothing for a null view, which lets events and timers pass View() straight in.
    void Refresh(IPlayWindowView* view);
    void OnSecond();
    void OnOpenCallback();
    void OnPlay();
    void OnOpenTechWorks();
    void OnOpenMail();
    void OnOpenProfile();

    Ref<IOfferManager> _offers;
    Ref<IChestQueueManager> _chestQueues;
    Ref<ITimeManager> _time;
    Ref<IServerStatusProvider> _status;
    Ref<IViewManager> _views;
    Ref<IWindowManager> _windows;
    Ref<ISceneManager> _scenes;
    // Must stay declared before _callback, which is initialised from it.
    Ptr<PlayWindowPresenterParameters> _parameters;
    // Emptied when it is called, so that it runs once.
    Action _callback;
    // Holds the timer for the earliest offer expiry; replaced by a refresh that shows offers and
    // disposed on close.
    Token _token;
};

class PlayWindowPresenterFactory final : public Object, public IPresenterFactory<PlayWindowPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    // Only the prefab decides; the parameters may be null.
    bool CanOpen(PrefabId prefab, const Ptr<PlayWindowPresenterParameters>&) override { return prefab.Valid(); }
    // The data that opens the base menu with its presenter, for a caller that opens the screen itself.
    Ptr<WindowViewData<IPlayWindowView>> CreateData(const Ptr<PlayWindowPresenterParameters>& parameters);
    bool Open(PrefabId prefab, const Ptr<PlayWindowPresenterParameters>& parameters, bool pushCurrentToStack) override;

private:
    // The one place where presenters are made, shared by CreateData and Open.
    Ptr<PlayWindowPresenter> Create(const Ptr<PlayWindowPresenterParameters>& parameters);

    Ref<IOfferManager> _offers;
    Ref<IChestQueueManager> _chestQueues;
    Ref<ITimeManager> _time;
    Ref<IServerStatusProvider> _status;
    Ref<IViewManager> _views;
    Ref<IWindowManager> _windows;
    Ref<ISceneManager> _scenes;
};

// Lets the screen be opened from a config, with the offer limit as its own setting.
class PlayWindowPresenterConfig final
    : public PresenterConfig<PlayWindowPresenterParameters, PlayWindowPresenterFactory> {
public:
    int32_t MaxVisibleOffers = 0;

    static void Describe(Fields<PlayWindowPresenterConfig>& f);

protected:
    Ptr<PlayWindowPresenterParameters> Parameters() const override;
};

} // namespace corvane
