/*
 * Takes one player through the laboratory: the upgrade popup while it is still held back, the
 * window with research done, its safe and capacity popups, the upgrade and its rewards, the
 * crystal offer and the upgrade map. Technology levels are written straight into the server's
 * model and pushed to the client, while currencies go through the shared helpers. The order
 * matters, because each picture builds on the levels and points set before it. Between pictures,
 * open windows are closed so that the next popup stands alone.
 */
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/technologies/i_technology_manager.h"
#include "game/model/economy/technologies/technology_config.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/screens/laboratory/laboratory_popups.h"
#include "game/presentation/screens/laboratory/laboratory_upgrade_map.h"
#include "game/presentation/screens/laboratory/laboratory_window.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "local_server/core/turn.h"
#include "shots/shot.h"
#include "shots/shot_steps.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"
#include "support/client/story_progress.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Runs first and closes afterwards, so that windows still on their way have two seconds to open
// and are closed as well.
void CloseLabWindows(ClientDriver& client) {
    client.Run(2);
    CloseOpenWindows(client);
}

// Changes the level on the server and sends the matching event, then waits until the client's
// technology manager reports the same value. Without the push the client wouldn't hear of the
// change and the wait would not end.
void SetTechnologyLevel(ClientDriver& client, std::string_view name, int32_t value) {
    const Ptr<TechnologyConfig> config =
        ResourceSystem::Load<TechnologyConfig>(ConfigUtils::IdOf(Args("technologies/{0}", name)));
    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    client.Server().Change(uid, [&](Turn& turn) {
        std::vector<ServerData::Technology>& records = *turn.Me().Model().technologies;
        // A technology never researched may have no record yet. A fresh one is then added at the
        // end, and the iterator is taken from insert because the old one no longer holds once the
        // vector has grown.
        auto record = std::ranges::find(records, config->ToResourceId(), &ServerData::Technology::config);
        if (record == records.end())
            record = records.insert(records.end(), {.config = config->ToResourceId()});
        // The value has to be set before the record is copied into the event, or the client would
        // be sent the old level.
        record->value = value;
        TechnologyChangedEventResponse event;
        event.Data = *record;
        turn.Me().Push(event);
    });
    client.WaitUntil([&] { return AppController::Technology()->GetData(*config)->Value == value; });
}

// FindComponents can also return popups that are in the world but not active, so finding one isn't
// enough: it must be active together with all its parents. The function is handed to WaitUntil by
// name as the condition.
template <class T>
bool ShownIn() {
    for (const Ref<T>& found : World::Current().FindComponents<T>())
        if (found->Node().IsActiveInHierarchy())
            return true;
    return false;
}

// A player a few missions in: Plating at the laboratory's cap with its ability, Ordnance begun, tech points in store.
TEST(Shots, Laboratory) {
    ClientDriver client;
    client.ServerSetup.AllowsCheats = true;
    // Given before Boot, so that the new account already has the missions behind it when the
    // client first reads it.
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 3, ClientDriver::Epoch); };
    client.Boot();
    CloseLabWindows(client);

    // Before any research the upgrade popup says what holds the laboratory back.
    BattleshipClickRouter::OpenLaboratoryWindow();
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<LaboratoryWindow>(); });
    // Called twice, because a window that waits behind another can open only when the first is
    // gone.
    CloseLabWindows(client);
    CloseLabWindows(client);
    AppController::Window()->CurrentScreen().As<LaboratoryWindow>()->UpgradeLaboratoryAction();
    client.WaitUntil(ShownIn<LaboratoryUpgradePopup>);
    client.Run(1);
    Shot("laboratory-upgrade-locked");
    CloseLabWindows(client);

    SetTechnologyLevel(client, "Plating", 5);
    SetTechnologyLevel(client, "Ordnance", 2);
    AddCurrency(client, "TechPoints", 640);

    BattleshipClickRouter::OpenLaboratoryWindow();
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<LaboratoryWindow>(); });
    // The day's calendar waits its turn behind the screen change.
    CloseLabWindows(client);
    CloseLabWindows(client);
    Shot("laboratory");

    // Taken after the laboratory has been opened again and its extra windows are closed; the
    // actions below all go to this one window.
    const Ref<LaboratoryWindow> window = AppController::Window()->CurrentScreen().As<LaboratoryWindow>();
    window->ActionSafeOpen();
    client.WaitUntil(ShownIn<LabSafePopup>);
    client.Run(1);
    Shot("laboratory-safe");
    CloseLabWindows(client);

    window->ActionCapacityOpen();
    client.WaitUntil(ShownIn<LabCapacityPopup>);
    client.Run(1);
    Shot("laboratory-store");
    CloseLabWindows(client);

    window->UpgradeLaboratoryAction();
    client.WaitUntil(ShownIn<LaboratoryUpgradePopup>);
    client.Run(1);
    Shot("laboratory-upgrade");
    // The popup was seen active just above, so the list has a first entry. The upgrade is then
    // confirmed by its action rather than by a tap.
    World::Current().FindComponents<LaboratoryUpgradePopup>()[0]->UpgradeAction();
    client.WaitUntil(ShownIn<CommonRewardsPopup>);
    client.Run(3);
    Shot("laboratory-upgraded");
    CloseLabWindows(client);

    // The crystal offer of a technology whose tech points fall short.
    AddCurrency(client, "TechPoints", -HeldCurrency("TechPoints"));
    client.Run(0.5f);
    // The window keeps its items by config id, so Reactor's item is looked up by that id and not
    // by its place on the screen.
    window->Items()
        .at(ResourceSystem::Load<TechnologyConfig>(ConfigUtils::IdOf("technologies/Reactor"))->ConfigId())
        ->UpgradeTechnologyAction();
    client.WaitUntil(ShownIn<UpgradeTechnologyPopup>);
    client.Run(1);
    Shot("laboratory-crystals");
    CloseLabWindows(client);

    window->ShowLaboratoryUpgradeMapAction();
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<LaboratoryUpgradeMap>(); });
    client.Run(1);
    Shot("laboratory-map");
}

} // namespace
} // namespace corvane
