#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/chests/chest_config.h"
#include "game/presentation/screens/chests/chest_offer_presenter.h"
#include "game/presentation/screens/chests/chest_window.h"
#include "game/presentation/screens/chests/chests_result_window.h"
#include "game/presentation/screens/shop/drop_rates_popup.h"
#include "shots/shot.h"
#include "shots/shot_steps.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

template <class T>
bool IsOpen() {
    for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
        if (dynamic_cast<T*>(window.Get()) && window->State() == WindowState::Open)
            return true;
    return false;
}

bool Current(const auto& is) {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    return screen && is(*screen);
}

// The announcement of the lobby's chest, its screen with the shop tiles, the drop rates, the detail panel, and the
// results of an opening of ten with the roulette at rest.
TEST(Shots, Chests) {
    ClientDriver client;
    client.ServerSetup.AllowsCheats = true;
    client.Boot();
    client.Run(2);
    // The welcome that the lobby opens by itself on a first start.
    CloseOpenWindows(client);
    // The sample announces chests past the first level: the announcement is asked for without its condition.
    const Ptr<ChestQueueConfig> queue =
        ResourceSystem::Load<ChestQueueConfig>(ConfigUtils::IdOf("chest_queues/LobbyChests"));
    const Ptr<AbstractPresenterConfig> announcement = queue->OfferPresenter.Load();
    const Ptr<ChestOfferPresenterParamaters> parameters =
        announcement->GetParameters().As<ChestOfferPresenterParamaters>();
    parameters->Condition = nullptr;
    announcement->Open(parameters, false);
    client.WaitUntil([] { return IsOpen<ChestOfferView>(); });
    client.Run(1);
    Shot("chest-offer");

    AddCurrency(client, "Crystals", 320 - HeldCurrency("Crystals"));
    client.Tap("Take a look");
    client.WaitUntil(
        [] { return Current([](ScreenBehaviour& s) { return dynamic_cast<ChestWindow*>(&s) != nullptr; }); });
    client.Run(1.5f);
    Shot("chest-window");

    const Ref<ChestWindow> chest = AppController::Window()->CurrentScreen().As<ChestWindow>();
    chest->ShowDropRatesAction();
    client.Run(1);
    Shot("chest-drop-rates");
    client.Back();
    client.Run(1);

    chest->ShowDetailedAction();
    client.Run(1.5f);
    Shot("chest-detailed");
    chest->CloseDetailedAction();
    client.Run(1);

    chest->BuyX10Action();
    client.WaitUntil(
        [] { return Current([](ScreenBehaviour& s) { return dynamic_cast<ChestsResultWindow*>(&s) != nullptr; }); });
    const Ref<ChestsResultWindow> results = AppController::Window()->CurrentScreen().As<ChestsResultWindow>();
    client.WaitUntil([&] { return !results->Rolling(); });
    results->ActionSkipRoll();
    client.Run(6);
    Shot("chest-results");
}

} // namespace
} // namespace corvane
