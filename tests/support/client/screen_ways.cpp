/*
 * Takes a test client from screen to screen, by taps or through the window manager, and closes the
 * windows that stand in between. The functions that return a ScreenWay only build a closure;
 * nothing happens until it is called with a client. Most ways end in Reach, which notes what is
 * open, performs the action and waits for something new to open. The action therefore has to be
 * handed to Reach, not done ahead of it.
 */
#include "support/client/screen_ways.h"

#include "engine/canvas/graphics/label.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/window_manager.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/scenes/scene_controller.h"
#include "game/presentation/screens/briefing/briefing_window.h"
#include "game/presentation/screens/lobby/lobby_offer_item.h"
#include "game/presentation/screens/lobby/ui_battle_ship_element.h"
#include "game/presentation/screens/map/map_node.h"
#include "game/presentation/screens/map/story_map_nodes.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/screens/shops/energy_buy_popup.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "support/client/currencies.h"

#include <gtest/gtest.h>

#include <set>

namespace corvane {
namespace {

Ref<WindowManager> Windows() {
    return AppController::Window().As<WindowManager>();
}

} // namespace

void CloseOpenWindows() {
    const Ref<WindowManager> windows = Windows();
    for (const Ref<WindowBehaviour>& opened : windows->OpenedWindows())
        windows->CloseWindow(*opened, true);
}

void CloseOpenWindows(ClientDriver& client) {
    CloseOpenWindows();
    client.Run(0.5f);
}

// Runs before it closes, so that windows which open a moment later are caught as well. All six
// rounds are made even when nothing is open: 3.5 seconds in total.
void CloseAllWindows(ClientDriver& client) {
    for (int round = 0; round < 6; ++round) {
        client.Run(0.5f);
        CloseOpenWindows();
    }
    client.Run(0.5f);
}

void CloseWindowsUntilItCanTap(ClientDriver& client, std::string_view pathOrText) {
    // Both conditions are checked before a round, so a bare lobby with the control ready costs no
    // time.
    for (int round = 0; round < 20 && !(Windows()->OpenedWindows().empty() && client.CanTap(pathOrText)); ++round) {
        client.Run(0.5f);
        CloseOpenWindows();
    }
}

void CloseWindowsUntilNoneIsOpen(ClientDriver& client, int rounds) {
    for (int round = 0; round < rounds && !Windows()->OpenedWindows().empty(); ++round)
        CloseOpenWindows(client);
}

// The condition itself does the closing each time the wait checks it. Only windows in the Open
// state are closed or break the quiet; one in another state is left for a later check.
void CloseGreetings(ClientDriver& client) {
    int quiet = 0;
    client.WaitUntil([&] {
        bool any = false;
        for (const Ref<WindowBehaviour>& window : Windows()->OpenedWindows())
            if (window->State() == WindowState::Open) {
                Windows()->CloseWindow(*window, true);
                any = true;
            }
        // Counts the checks in a row that closed nothing. A single closed window sets it back to
        // 0, and the 61st quiet check ends the wait.
        quiet = any ? 0 : quiet + 1;
        return quiet > 60;
    });
}

void Reach(ClientDriver& client, const std::function<void()>& way) {
    const Ref<WindowManager> windows = Windows();
    // Windows are told apart by address, so one that was already here does not count as reached,
    // even if the way brings it up again. The set must be filled before the way runs, or the new
    // window would be taken for an old one.
    std::set<const WindowBase*> before;
    if (const Ref<ScreenBehaviour> screen = windows->CurrentScreen())
        before.insert(screen.Get());
    for (const Ref<WindowBehaviour>& opened : windows->OpenedWindows())
        before.insert(opened.Get());
    way();
    client.WaitUntil([&] {
        const Ref<ScreenBehaviour> screen = windows->CurrentScreen();
        // Being listed is not enough: the wait lasts until the newcomer's state is Open.
        if (screen && !before.contains(screen.Get()) && screen->State() == WindowState::Open)
            return true;
        for (const Ref<WindowBehaviour>& opened : windows->OpenedWindows())
            if (!before.contains(opened.Get()) && opened->State() == WindowState::Open)
                return true;
        return false;
    });
    client.Run(0.5f);
}

ScreenWay ByType(BattleshipMenuType type) {
    return [type](ClientDriver& client) {
        // Looks the element up anew for the wait and again for the tap, and passes over those
        // inactive in the hierarchy. Null means that the part is not there yet.
        const auto part = [type]() -> Ref<SceneObject> {
            for (const Ref<UiBattleShipElement>& element : World::Current().FindComponents<UiBattleShipElement>())
                if (element->Type() == type && element->Node().IsActiveInHierarchy())
                    return Ref<SceneObject>(&element->Node());
            return nullptr;
        };
        // The part may be present while input is still locked, so the wait covers both before the
        // tap.
        client.WaitUntil([&] { return part() != nullptr && !AppController::Window()->IsInputLocked(); });
        Reach(client, [&] { client.Tap(part()); });
    };
}

ScreenWay ByTap(std::string path) {
    return [path](ClientDriver& client) {
        client.WaitUntil([&] { return client.CanTap(path); });
        Reach(client, [&] { client.Tap(path); });
    };
}

ScreenWay OnTheMap(std::string path) {
    // Each ByTap waits for its own control and then for what it opens, so the second path is
    // looked for only after the map has opened.
    return [path](ClientDriver& client) {
        ByTap("PLAY")(client);
        ByTap(path)(client);
    };
}

ScreenWay ByPresenter(std::string name) {
    return [name](ClientDriver& client) {
        // A failed ASSERT leaves only this inner lambda; Reach still goes on to its wait.
        Reach(client, [&] {
            ASSERT_TRUE(
                PresenterConfigExtensions::Open(ConfigId<AbstractPresenterConfig>(ConfigUtils::IdOf(name)), true));
        });
    };
}

ScreenWay ByWindow(std::string_view path) {
    // The id is made when the way is built, so the closure does not hold on to the caller's path.
    const PrefabId prefab(AssetResolver::MakeId(path));
    return [prefab](ClientDriver& client) {
        Reach(client, [prefab] { AppController::Window()->OpenWindow(prefab, nullptr, false, false); });
    };
}

ScreenWay WhenItOpens(std::string_view path) {
    const PrefabId prefab(AssetResolver::MakeId(path));
    return [prefab](ClientDriver& client) {
        // An open window does not count while the loading screen is still active.
        const auto open = [prefab] {
            const Ref<WindowBehaviour> window = Windows()->GetOrphanWindow(prefab);
            return window && window->State() == WindowState::Open && !AppController::Loading()->Active();
        };
        for (int round = 0; round < 30 && !open(); ++round) {
            client.Run(1);
            // Checked again after the second has run, so that a "Later" or "OK" on the awaited
            // window itself is not tapped.
            if (open())
                break;
            // One tap a round at most, and "Later" goes before "OK" when both can be tapped.
            if (client.CanTap("Later"))
                client.Tap("Later");
            else if (client.CanTap("OK"))
                client.Tap("OK");
        }
        ASSERT_TRUE(open()) << "the window opens by itself";
        client.Run(0.5f);
    };
}

void Relaunch(ClientDriver& client) {
    Runner::RestartApp("");
    client.WaitForRestart();
}

void TheNextMorning(ClientDriver& client) {
    // The clock moves before the relaunch, so the new launch already starts on the next day.
    client.Clock.Advance(TimeSpan::FromDays(1));
    Relaunch(client);
}

ScreenWay Then(ScreenWay first, ScreenWay second) {
    return [first, second](ClientDriver& client) {
        first(client);
        second(client);
    };
}

// Each step towards the map may still be missing during a change of scene. The result is then null
// and not a failure, which lets ToTheBriefing wait on this function.
Ref<SceneObject> StoryNode(int32_t number) {
    const Ref<SceneController> controller = AppController::Scene()->Controller();
    const Ref<SubScene> scene = controller ? controller->FindSubScene(controller->ActiveSubScene()) : nullptr;
    const Ref<StoryMapSpace> space = scene ? scene->Node().GetComponent<StoryMapSpace>() : nullptr;
    if (!space)
        return nullptr;
    for (const Ref<MapNode>& node : space->Nodes())
        if (const Ref<StoryMapNode> story = node.As<StoryMapNode>(); story && story->Number() == number)
            return Ref<SceneObject>(&story->Node());
    return nullptr;
}

void ToTheBriefing(ClientDriver& client) {
    ByTap("PLAY")(client);
    client.WaitUntil([] { return StoryNode(1) != nullptr; });
    // The camera glides to the chosen point first.
    client.Run(1.5f);
    Reach(client, [&] { client.Tap(StoryNode(1)); });
}

void ToTheEnergyShortage(ClientDriver& client) {
    // What the flights of the day have left: none, as the server counts it with its refill.
    const ResourceId energy(CurrencyNamed("Energy"));
    // Takes away exactly what the server counts in the same turn: with 30 held the change is -30,
    // which leaves 0.
    client.Server().Change(AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id,
                           [&](Turn& turn) { Wallet::Change(turn, energy, -Wallet::Count(turn, energy)); });
    // The server's change has to show here before the play button is tapped, as the popup is
    // expected of a player without energy.
    client.WaitUntil([] { return HeldCurrency("Energy") == 0; });
    ToTheBriefing(client);
    const Ref<BriefingWindow> briefing = AppController::Window()->CurrentScreen().As<BriefingWindow>();
    // Stops here if the current screen is not the briefing, before its play button is
    // dereferenced.
    ASSERT_TRUE(briefing);
    Reach(client, [&] { client.Tap(Ref<SceneObject>(&briefing->PlayButton->Node())); });
    ASSERT_FALSE(World::Current().FindComponents<EnergyBuyPopup>().empty()) << "the flight asks for energy";
}

void ToTheChest(ClientDriver& client) {
    WhenItOpens("Assets/Bundles/ui/screens/chests/chest_offer_popup.template")(client);
    ByTap("Take a look")(client);
}

void ToAnOffer(ClientDriver& client) {
    // Waits for a first tile, without which front() would have nothing to return.
    client.WaitUntil([] { return !World::Current().FindComponents<LobbyOfferItem>().empty(); });
    Reach(client,
          [&] { client.Tap(Ref<SceneObject>(&World::Current().FindComponents<LobbyOfferItem>().front()->Node())); });
}

void ToThePass(ClientDriver& client) {
    ByTap("Safe/Middle/Side/Events")(client);
    // Inactive entries are skipped before their title is read. The first match returns from the
    // lambda after its tap, so FAIL is reached only when no active entry has the title.
    Reach(client, [&] {
        for (const Ptr<SceneObject>& entry : Hands::FindControl("Safe/List/Viewport/Content")->Children())
            if (entry->IsActive() &&
                entry->Find("Content/Words/Title")->GetComponent<Label>()->Text() == "Spring Season")
                return client.Tap(entry->Find("Content/Open"));
        FAIL() << "The events list has no spring season";
    });
}

} // namespace corvane
