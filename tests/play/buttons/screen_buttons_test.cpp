#include "base/format.h"
#include "base/text.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/server_data.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/items/sources/craft_drone_presenter.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/evolution/evolution_presenter.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/shops/currencies_popup.h"
#include "game/presentation/screens/shops/energy_buy_popup.h"
#include "platform/services/stand_in.h"
#include "support/client/client_driver.h"
#include "support/client/monkey.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <optional>
#include <set>

namespace corvane {
namespace {

// A screen, and the way a player takes to it from the bare lobby.
struct ButtonsScreen {
    const char* Name;
    std::function<void(ClientDriver&)> Open;
    std::optional<DateTime> At = std::nullopt;
    // Controls that the screen's rules leave without an effect in this state, by a piece of their path.
    std::vector<std::string_view> ByDesign = {};
    // How long the screen takes to settle once open: a camera's move, a path's fills.
    float Settle = 1;
};

void PrintTo(const ButtonsScreen& screen, std::ostream* out) {
    *out << screen.Name;
}

std::set<const WindowBase*> OpenNow() {
    const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
    std::set<const WindowBase*> open;
    if (const Ref<ScreenBehaviour> screen = windows->CurrentScreen())
        open.insert(screen.Get());
    for (const Ref<WindowBehaviour>& window : windows->OpenedWindows())
        open.insert(window.Get());
    return open;
}

// An object's path, with its place among its parent's children, since a list's entries share one name.
std::string KeyOf(const SceneObject& object) {
    const Ref<SceneObject> parent = object.Parent();
    if (!parent)
        return object.Path();
    const std::vector<Ptr<SceneObject>>& children = parent->Children();
    const auto place =
        std::ranges::find_if(children, [&](const Ptr<SceneObject>& child) { return child.Get() == &object; });
    return Args("{0}@{1}", object.Path(), place - children.begin());
}

std::string ParentOf(const std::string& key) {
    return key.substr(0, key.rfind('/'));
}

// The controls that a tap reaches now: active, on the screen, first under their own middle, and taking clicks. A button
// that takes none, or shows no press, is no button to the player; a scroll bar is dragged, not tapped.
std::vector<std::string> Controls() {
    std::vector<std::string> found;
    if (EventSystem::Get().IsBlocked())
        return found;
    for (const Ref<SceneObject>& root : World::Current().Roots()) {
        root->Walk(Inactive::Skip, [&](SceneObject& object) {
            if (!TakesTaps(object))
                return true;
            if (const Ref<ButtonController> button = object.GetComponent<ButtonController>();
                button && (!button->ClickEnabled || !button->ButtonEffect))
                return true;
            if (object.GetComponent<ScrollBar>())
                return true;
            if (Reachable(Ref<SceneObject>(&object)))
                found.push_back(KeyOf(object));
            return true;
        });
    }
    return found;
}

Ref<SceneObject> ControlAt(const std::string& path) {
    Ref<SceneObject> found;
    for (const Ref<SceneObject>& root : World::Current().Roots()) {
        root->Walk(Inactive::Skip, [&](SceneObject& object) {
            if (KeyOf(object) == path)
                found = Ref<SceneObject>(&object);
            return !found;
        });
        if (found)
            break;
    }
    return found;
}

// What a player sees of the interface: every shown object, its words and its pictures.
std::set<std::string> Seen() {
    std::set<std::string> seen;
    for (const Ref<SceneObject>& root : World::Current().Roots()) {
        root->Walk(Inactive::Skip, [&](SceneObject& object) {
            std::string entry = object.Path();
            if (const Ref<Label> label = object.GetComponent<Label>())
                entry += " \"" + label->Text() + "\"";
            if (const Ref<Image> image = object.GetComponent<Image>(); image && image->Sprite())
                entry += Args(" #{0}", reinterpret_cast<uintptr_t>(image->Sprite().Get()));
            seen.insert(std::move(entry));
            return true;
        });
    }
    return seen;
}

int RequestsSent(ClientDriver& client) {
    const Faults::Tally tally = client.Server().FaultTally();
    return std::accumulate(tally.Seen.begin(), tally.Seen.end(), 0,
                           [](int sum, const auto& action) { return sum + action.second; });
}

std::set<std::string> Differ(const std::set<std::string>& a, const std::set<std::string>& b) {
    std::set<std::string> differ;
    std::ranges::set_symmetric_difference(a, b, std::inserter(differ, differ.end()));
    return differ;
}

// Every button of a screen leads somewhere: a tap on it opens or closes a screen or a window, sends a request, calls
// an outside service (its stand-in here), or changes what the screen shows, a tab, a selection or a text that says why
// not. Each control on the screen as it opens is tapped once, from the screen as it opens; whatever changes on the
// screen by itself meanwhile (timers, animations) proves nothing.
class ScreenButtons : public testing::TestWithParam<ButtonsScreen> {};

TEST_P(ScreenButtons, EveryButtonLeadsSomewhere) {
    const ButtonsScreen screen = GetParam();
    ClientDriver client(1);
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) { model.currencies->front().count = 5000; };
    if (screen.At)
        client.Clock.Set(*screen.At);
    client.Boot();
    CloseAllWindows(client);
    const auto open = [&] {
        screen.Open(client);
        client.Run(screen.Settle);
    };
    // From wherever a tap led, through the lobby to the screen as it opens.
    const auto back = [&] {
        CloseAllWindows(client);
        BattleshipClickRouter::OpenBaseMenu(BattleshipMenuType::None);
        client.Run(1);
        CloseAllWindows(client);
        open();
    };
    // Whether a tap on the control leads anywhere; it goes back to the screen as it opens once it led away.
    const auto leads = [&](const std::string& key) {
        Ref<SceneObject> control = ControlAt(key);
        if (!control || !Reachable(control)) {
            back();
            control = ControlAt(key);
        }
        // What the taps before moved out of reach (a path that the camera followed away) is not the player's to tap.
        if (!control || !Reachable(control) || EventSystem::Get().IsBlocked())
            return true;
        const std::set<const WindowBase*> windows = OpenNow();
        const std::set<std::string> first = Seen();
        client.Run(1);
        const std::set<std::string> still = Seen();
        const std::set<std::string> moving = Differ(first, still);
        const int requests = RequestsSent(client);
        const std::deque<std::string> outside = StandIns::Current().Calls();

        client.TapAt(Hands::PointOf(control));
        client.Run(1.5f);

        // What moves by itself may move the same objects again: only a change beyond them counts.
        std::set<std::string> changed = Differ(still, Seen());
        std::erase_if(changed, [&](const std::string& entry) {
            return std::ranges::any_of(moving, [&](const std::string& by) {
                return entry.substr(0, entry.find(' ')) == by.substr(0, by.find(' '));
            });
        });
        if (OpenNow() != windows) {
            back();
            return true;
        }
        return RequestsSent(client) != requests || StandIns::Current().Calls() != outside || !changed.empty();
    };

    open();
    const std::vector<std::string> controls = Controls();
    ASSERT_FALSE(controls.empty()) << "Nothing to tap on " << screen.Name;
    std::vector<std::string> nowhere;
    for (const std::string& key : controls)
        if (!leads(key))
            nowhere.push_back(key);
    // A tab, an entry or a picture that is already chosen as the screen opens shows nothing new; it must once another
    // of its row was chosen.
    std::erase_if(nowhere, [&](const std::string& key) {
        const auto sibling = std::ranges::find_if(controls, [&](const std::string& other) {
            return other != key && ParentOf(other) == ParentOf(key) &&
                   std::ranges::find(nowhere, other) == nowhere.end();
        });
        if (sibling == controls.end())
            return false;
        back();
        return leads(*sibling) && ControlAt(key) && leads(key);
    });
    std::erase_if(nowhere, [&](const std::string& key) {
        return std::ranges::any_of(screen.ByDesign,
                                   [&](std::string_view end) { return key.find(end) != std::string::npos; });
    });
    EXPECT_TRUE(nowhere.empty()) << "On " << screen.Name << " these lead nowhere:\n  " << Text::Join("\n  ", nowhere);
}

using namespace SampleDays;

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenButtons,
    testing::Values(
        ButtonsScreen{"Lobby", [](ClientDriver&) {}},
        // The strip's only ability is the one shown as the screen opens.
        ButtonsScreen{"Hangar", ByType(BattleshipMenuType::Hangar), {}, {"Abilities/Strip/"}},
        ButtonsScreen{"Drones", ByType(BattleshipMenuType::LeftBrobot), {}, {"Abilities/Strip/"}},
        ButtonsScreen{"Shop", ByTap("Side/Shop")}, ButtonsScreen{"Laboratory", ByType(BattleshipMenuType::Laboratory)},
        ButtonsScreen{"Profile", ByTap("Safe/Middle/Side/Profile")},
        ButtonsScreen{"Core", ByType(BattleshipMenuType::Core)},
        ButtonsScreen{"Friends", ByType(BattleshipMenuType::Friends)},
        ButtonsScreen{"Mail", ByTap("Safe/Middle/Side/Mail")},
        ButtonsScreen{"Events", ByTap("Safe/Middle/Side/Events")},
        ButtonsScreen{"Quests", ByType(BattleshipMenuType::Quests)},
        ButtonsScreen{"PlatformEditor", ByType(BattleshipMenuType::Stage1)},
        ButtonsScreen{"LockedStage", ByType(BattleshipMenuType::Stage2)},
        ButtonsScreen{"BattleLogs", ByType(BattleshipMenuType::Logs)},
        ButtonsScreen{"Generator", ByType(BattleshipMenuType::GeneratorMiddle)},
        ButtonsScreen{"Settings", ByTap("Safe/Header/Settings")},
        ButtonsScreen{"Butler", ByTap("Carrier/Butler/Button")}, ButtonsScreen{"Challenges", ByTap("Challenges")},
        ButtonsScreen{"Energy", [](ClientDriver& client) { Reach(client, [] { EnergyBuyPopup::Open(true); }); }},
        ButtonsScreen{"Wallet", [](ClientDriver& client) { Reach(client, [] { CurrenciesPresenter::Open(); }); }},
        ButtonsScreen{"StoryMap", ByTap("PLAY")},
        // The start and the board's empty cells hold no reward to show.
        ButtonsScreen{"DiceBoard",
                      OnTheMap("Safe/Footer/DiceBoard/Button"),
                      SpringSeason,
                      {"Cells/Cell0/", "Cells/Cell3/", "Cells/Cell5/"}},
        ButtonsScreen{"Tournament", OnTheMap("Tournament/Button"), TournamentWeek},
        ButtonsScreen{"Survey", OnTheMap("Survey/Button"), DeepSurvey, {}, 3.5f},
        ButtonsScreen{"Patrol", ByTap("Middle/Patrol"), NightPatrol},
        ButtonsScreen{"SpringEvents", ByTap("Safe/Middle/Side/Events"), SpringSeason},
        ButtonsScreen{"SpringPass", ToThePass, SpringSeason, {}, 3.5f}, ButtonsScreen{"Briefing", ToTheBriefing},
        ButtonsScreen{"RaidRadar",
                      [](ClientDriver& client) { Reach(client, [] { BattleshipClickRouter::OpenPVPWindow(); }); }},
        ButtonsScreen{"SurveyMissions", ByPresenter("universal_event_presenters/SurveyMissionsPresenter"), DeepSurvey},
        ButtonsScreen{"TournamentEnemies", ByPresenter("tournament_presenters/TournamentEnemies"), TournamentWeek},
        ButtonsScreen{"Daily", ByWindow("Assets/Bundles/ui/screens/daily/daily_reward_popup.template")},
        ButtonsScreen{"Evolution",
                      [](ClientDriver& client) {
                          Reach(client, [] {
                              EvolutionPresenterFactory::Open(
                                  ResourceSystem::Load<ShipConfig>(ConfigUtils::IdOf("ships/Kestrel")), true);
                          });
                      }},
        ButtonsScreen{"Craft",
                      [](ClientDriver& client) {
                          Reach(client, [] {
                              CraftDronePresenter::Open(
                                  ResourceSystem::Load<ItemConfig>(ConfigUtils::IdOf("drones/Moth")));
                          });
                      }},
        ButtonsScreen{"Offer", ToAnOffer}),
    [](const testing::TestParamInfo<ButtonsScreen>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace corvane
