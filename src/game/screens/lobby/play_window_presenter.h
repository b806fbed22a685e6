#pragma once

#include "game/screens/lobby/play_window.h"
#include "game/ui/framework/presenter_config.h"

namespace corvane {

class CurrencyConfig;
class ICurrencyManager;
class IConnectionManager;
class IViewManager;
class IWindowManager;

struct PlayWindowPresenterParameters : Object, IPresenterParameters {
    PrefabId Hangar;
    PrefabId LaunchPopup; // Content for the popup shell.
    Action Opened;        // Once the base menu is bound.
};

// The logic of the base menu: the pilot's name, the way to the hangar and the question before a launch.
class PlayWindowPresenter final : public AbstractPresenter<IPlayWindowView> {
public:
    PlayWindowPresenter(Ptr<PlayWindowPresenterParameters> parameters, Ref<IConnectionManager> connection,
                        Ref<IWindowManager> windows, Ref<ICurrencyManager> currencies);

protected:
    void DoOpen(IPlayWindowView& view) override;
    void DoClose(IPlayWindowView& view) override;

private:
    void OpenHangar();
    void AskLaunch();
    void ShowCurrencies(const Ptr<CurrencyConfig>&);

    Ptr<PlayWindowPresenterParameters> _parameters;
    Ref<IConnectionManager> _connection;
    Ref<IWindowManager> _windows;
    Ref<ICurrencyManager> _currencies;
};

class PlayWindowPresenterFactory final : public Object, public IPresenterFactory<PlayWindowPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<PlayWindowPresenterParameters>&) override { return prefab.Valid(); }
    bool Open(PrefabId prefab, const Ptr<PlayWindowPresenterParameters>& parameters, bool pushCurrentToStack) override;
    // The data that opens the base menu with its presenter, for a caller that opens the screen itself.
    Ptr<WindowViewData<IPlayWindowView>> CreateData(const Ptr<PlayWindowPresenterParameters>& parameters);

private:
    Ref<IConnectionManager> _connection;
    Ref<IWindowManager> _windows;
    Ref<IViewManager> _views;
    Ref<ICurrencyManager> _currencies;
};

class PlayWindowPresenterConfig final
    : public PresenterConfig<PlayWindowPresenterParameters, PlayWindowPresenterFactory> {
public:
    SceneObjectLinkSafe Hangar;
    SceneObjectLinkSafe LaunchPopup; // Content for the popup shell.

    static void Describe(Fields<PlayWindowPresenterConfig>& f);

protected:
    Ptr<PlayWindowPresenterParameters> Parameters() const override;
};

} // namespace corvane
