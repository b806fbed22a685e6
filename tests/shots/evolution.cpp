#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/presentation/screens/evolution/evolution_presenter.h"
#include "shots/shot.h"
#include "shots/shot_steps.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

void AddItem(ClientDriver& client, std::string_view path, int32_t count) {
    bool answered = false;
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(CheatRequestFactory::CheatAddItem(
        count, ResourceId(ConfigUtils::IdOf(path)), {Owner::None(), [&] { answered = true; }}));
    client.WaitUntil([&] { return answered; });
}

// Kestrel's evolution with its cards and crystals in hand, then Moth built from its blueprints.
TEST(Shots, Evolution) {
    ClientDriver client;
    client.ServerSetup.AllowsCheats = true;
    client.Boot();
    client.Run(2);
    CloseOpenWindows();
    AddItem(client, "evolution_cards/KestrelCard", 5);
    AddCurrency(client, "Crystals", 40 - HeldCurrency("Crystals"));
    AddItem(client, "evolution_cards/MothCard", 10);
    // The blueprints offer the drone on the play window first; put that off, so that it does not cover the screens.
    client.WaitUntil([] { return Hands::CanTap("Later"); });
    client.Tap("Later");
    client.Run(1);

    EvolutionPresenterFactory::Open(ResourceSystem::Load<ShipConfig>(ConfigUtils::IdOf("ships/Kestrel")), true);
    client.Run(1.5f);
    Shot("evolution");
    client.Back();
    client.Run(1);

    EvolutionPresenterFactory::Open(ResourceSystem::Load<MateConfig>(ConfigUtils::IdOf("drones/Moth")), true);
    client.Run(1.5f);
    Shot("evolution-craft");
}

} // namespace
} // namespace corvane
