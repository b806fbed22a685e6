#pragma once

#include "base/signal.h"
#include "game/ui/framework/window_views.h"

namespace corvane {

class Label;

// What the presenter of the base menu sees of it.
class IPlayWindowView : public IWindowView {
public:
    Signal<> HangarClicked;
    Signal<> LaunchClicked;

    virtual void SetPilotName(std::string_view name) = 0;
    virtual void SetCurrencies(int32_t coins, int32_t crystals) = 0;
};

// The base menu of the lobby: the screen that the game comes back to, and the one other code compares the current
// screen with. Its logic is PlayWindowPresenter.
class PlayWindow final : public ScreenView<IPlayWindowView> {
public:
    static PrefabId Prefab();

    static void Describe(Fields<PlayWindow>& f);

    void SetPilotName(std::string_view name) override;
    void SetCurrencies(int32_t coins, int32_t crystals) override;

private:
    void OpenHangar() { HangarClicked(); }
    void Launch() { LaunchClicked(); }

    Ref<Label> _pilotName;
    Ref<Label> _coins;
    Ref<Label> _crystals;
};

} // namespace corvane
