#include "game/presentation/screens/tutorial/unlock_tutorial.h"

#include "base/files.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/presenter.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_data.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/presentation/lobby/camera_controller.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/tutorial/tutorial_manager.h"
#include "game/presentation/tutorial/tutorial_registrator.h"
#include "local_server/core/turn.h"
#include "local_server/modes/mode_progress.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"
#include "support/client/story_progress.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Another screen than the base menu: the story's chapters list.
void OpenChapters() {
    const auto config = PresenterConfigExtensions::Load(UIPrefabConfig::Instance()->StoryMapPresenter.Id());
    Ptr<StoryMapPresenterParameters> parameters;
    PresenterConfigExtensions::TryGetParameters(config, parameters);
    PresenterConfigExtensions::Open(parameters->ChaptersPresenter, true);
}

// Three steps on the base menu: a word, a tap on the screen beneath, another word; the words hold the lobby camera. The
// tap counts only after a moment, so that the press which ended the first step does not end the second as well. It
// waits for the Gate tutorial, which the test completes by hand, so that it can be started while another screen is
// open. A notice opens by itself on the base menu once it is done.
const TestContent::Sources ThreeSteps = {
    {"configs/tutorial_test.yaml", R"(
records:
  Gate: {type: TutorialConfig, Name: Gate}
  ThreeStep:
    type: UnlockTutorial
    Name: ThreeStep
    RuleData: {Rules: [{CheckType: TutorialCompleted, TutorialCompleted: Gate}]}
    OpenWindowPrefab: play_window
    UnlockIndex: 1
    UnlockPrefab: unlock_tutorial_window
    UnlockSteps:
      - {StepType: Click, DescriptionText: tutorial_unlock_carrier_1, LockAnotherUI: true}
      - {StepType: Tutorial}
      - {StepType: Click, DescriptionText: tutorial_unlock_carrier_2, LockAnotherUI: true}
    Steps: [{}, {StepType: Tap, Delay: 0.2}, {}]
    TutorialObject: tutorial_pointer
  # Three waits for one window in a row, after a word; each opening ends one step.
  WaitsGate: {type: TutorialConfig, Name: WaitsGate}
  Waits:
    type: UnlockTutorial
    Name: Waits
    RuleData: {Rules: [{CheckType: TutorialCompleted, TutorialCompleted: WaitsGate}]}
    OpenWindowPrefab: play_window
    UnlockIndex: 2
    UnlockPrefab: unlock_tutorial_window
    UnlockSteps:
      - {StepType: Window, WindowForOpen: tutorial_test/notice, DescriptionText: tutorial_unlock_carrier_1}
      - {StepType: Window, WindowForOpen: tutorial_test/notice}
      - {StepType: Window, WindowForOpen: tutorial_test/notice}
      - {StepType: Click, DescriptionText: tutorial_unlock_carrier_2}
  # A word, then a tap on the screen with no delay.
  TapGate: {type: TutorialConfig, Name: TapGate}
  TapAfterWord:
    type: UnlockTutorial
    Name: TapAfterWord
    RuleData: {Rules: [{CheckType: TutorialCompleted, TutorialCompleted: TapGate}]}
    OpenWindowPrefab: play_window
    UnlockIndex: 3
    UnlockPrefab: unlock_tutorial_window
    UnlockSteps: [{StepType: Click, DescriptionText: tutorial_unlock_carrier_1}, {StepType: Tutorial}]
    Steps: [{}, {StepType: Tap}]
    TutorialObject: tutorial_pointer
  # A timed step on a control that a list makes once the screen is open.
  GenGate: {type: TutorialConfig, Name: GenGate}
  Generated:
    type: TutorialConfig
    Name: Generated
    RuleData: {Rules: [{CheckType: TutorialCompleted, TutorialCompleted: GenGate}]}
    Steps: [{StepType: Time, Delay: 0.3}]
    TutorialObject: tutorial_pointer
  # A word, then the screen of the carrier's command place, which the step's own button ends.
  MenuGate: {type: TutorialConfig, Name: MenuGate}
  ToCommandPlace:
    type: UnlockTutorial
    Name: ToCommandPlace
    RuleData: {Rules: [{CheckType: TutorialCompleted, TutorialCompleted: MenuGate}]}
    OpenWindowPrefab: play_window
    UnlockIndex: 4
    UnlockPrefab: unlock_tutorial_window
    UnlockSteps:
      - {StepType: Click, DescriptionText: tutorial_unlock_carrier_1}
      - {StepType: OpenMenuType, StepMenuType: CommandPlace, DescriptionText: tutorial_unlock_carrier_2}
  First: {type: TutorialConfig, Name: First, Version: 1, RuleData: {Rules: [{ForceResult: true, ForceResultValue: true}]},
          Steps: [{}, {}]}
  Second: {type: TutorialConfig, Name: Second, RuleData: {Rules: [{ForceResult: true, ForceResultValue: true}]},
           Steps: [{}]}
  Third: {type: TutorialConfig, Name: Third, RuleData: {Rules: [{ForceResult: true, ForceResultValue: true}]},
          Steps: [{}]}
)"},
    {"configs/TutorialManagerConfig.yaml",
     "Unlocks: [ThreeStep, Waits, TapAfterWord, ToCommandPlace]\nIgnoreHardTutorials: [battle_screen]\n"},
    {"configs/window_rules.yaml", R"(
type: CheckConfig
records:
  Always: {RuleData: {Rules: [{ForceResult: true, ForceResultValue: true}]}}
  AfterThreeStep: {RuleData: {Rules: [{CheckType: TutorialCompleted, TutorialCompleted: ThreeStep}]}}
)"},
    {"configs/WindowManagerConfig.yaml", R"(
BGDExcludedWindows: [battle_screen]
OpenWindowsWithRule:
  - CheckedWindow: play_window
    OpenRules:
      - {Version: 1, Priority: 10, OpenWindow: welcome_window, Rule: Always}
      - {Version: 1, Priority: 20, OpenWindow: tutorial_test/notice, Rule: AfterThreeStep}
)"},
    {"ui/tutorial_test/generated.yaml", "{RectTransform: {}, TutorialGeneratedElement: {_point: ., _pointInfo: "
                                        "{TutorialConfig: Generated, Step: 0, IsTutorialTarget: true}}}"},
    {"ui/tutorial_test/notice.yaml", "{WindowBehaviour: {}, RectTransform: {Anchor: Stretch}}"},
    // The base menu carries the tutorial's target for its first two steps in its middle.
    {"ui/screens/lobby/play_window.yaml",
     Files::ReadText(SourceRoot() / "assets/ui/screens/lobby/play_window.yaml") + R"(
TutorialRegistrator:
  _elements:
    - TutorialPoint: Safe/Middle
      CheckedTutorials:
        - {TutorialConfig: ThreeStep, Step: 0, IsTutorialTarget: true, NeedLastStep: true}
        - {TutorialConfig: ThreeStep, Step: 1, IsTutorialTarget: true, NeedLastStep: true}
        - {TutorialConfig: TapAfterWord, Step: 0, IsTutorialTarget: true, NeedLastStep: true}
        - {TutorialConfig: TapAfterWord, Step: 1, IsTutorialTarget: true, NeedLastStep: true}
    - TutorialPoint: Safe
      IsGeneratedTarget: true
      CheckedTutorials:
        - {TutorialConfig: Generated, Step: 0, IsTutorialTarget: true, Priority: 1}
)"},
};

const SampleVariant& Game() {
    static const SampleVariant game(ThreeSteps);
    return game;
}

uint32_t Id(std::string_view name) {
    return AssetResolver::MakeId("Assets/Editor/Configs/tutorial_test/" + std::string(name) + ".asset");
}

Ref<TutorialManager> TutorialsNow() {
    return AppController::Tutorial().As<TutorialManager>();
}

Ref<WindowManager> Windows() {
    return AppController::Window().As<WindowManager>();
}

PrefabId Screen() {
    const Ref<ScreenBehaviour> screen = Windows()->CurrentScreen();
    return screen && screen->WindowData() ? screen->WindowData()->Prefab : PrefabId::Invalid;
}

size_t UnlockWindows() {
    return World::Current().FindComponents<UnlockTutorialWindow>().size();
}

bool Opened(std::string_view name) {
    for (const Ref<WindowBehaviour>& window : Windows()->OpenedWindows())
        if (window->Node().Name().find(name) != std::string::npos)
            return true;
    return false;
}

class UnlockTutorials : public testing::Test {
protected:
    void Launch(ClientDriver& client) {
        client.Options.Settings.erase("Debug.SkipTutorial");
        client.Options.Package = client.ServerSetup.Package = Game().Package();
        // Past the prologue: the story's first three points are flown.
        client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 3, ClientDriver::Epoch); };
        client.Boot();
        client.Run(1);
    }

    // The server pushes the level it holds, as after any change of it.
    static void PushLevel(ClientDriver& client) {
        const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
        client.Server().Change(uid, [](Turn& turn) {
            TutorialLevelChangedEventResponse event;
            event.NewLevel = turn.Me().Player().TutorialLevel;
            turn.Me().Push(event);
        });
    }

    // Shows the words whole, and then presses on.
    static void Finish(ClientDriver& client) {
        client.Run(0.5f);
        client.Tap("GOT IT");
        client.Step();
        client.Tap("GOT IT");
    }

    // Completes the gates by hand and pushes the level, so that the tutorials behind them may start.
    static void OpenGate(ClientDriver& client, std::initializer_list<std::string_view> gates = {"Gate"}) {
        for (const std::string_view gate : gates)
            Settings::Instance()->CompleteTutorial(Id(gate), 0);
        PushLevel(client);
        client.Run(1);
    }

    // Launched as above, with the welcome window that the base menu may open with closed.
    void LaunchPastWelcome(ClientDriver& client) {
        Launch(client);
        if (Opened("welcome_window"))
            Windows()->CloseWindow(*Windows()->OpenedWindows().at(0), false);
    }

    // Presses on a word twice at half a second: the first press shows it whole, the second ends its step.
    static void PressOn(ClientDriver& client) {
        client.Tap("GOT IT");
        client.Run(0.5f);
        client.Tap("GOT IT");
    }
};

// Started on the hangar, the tutorial takes the player to the base menu, shows one window there with working taps,
// reports each step and raises the level; the notice that is due then opens, and emptied settings bring nothing back.
TEST_F(UnlockTutorials, ThreeStepsStartedElsewhereReachTheirScreenReportAndRaiseTheLevel) {
    const TempDir device;
    std::filesystem::path settings;
    {
        ClientDriver client(device.Path());
        Launch(client);
        settings = PlatformTools::Application().PersistentDataPath / Settings::FileName;
        EXPECT_FALSE(TutorialsNow()->HardStarted()) << "the gate is shut";
        if (Opened("welcome_window"))
            Windows()->CloseWindow(*Windows()->OpenedWindows().at(0), false);
        client.Run(1);
        OpenChapters();
        client.Run(1);
        ASSERT_NE(Screen(), PlayWindow::Prefab());

        OpenGate(client);
        EXPECT_TRUE(TutorialsNow()->HardStarted());
        EXPECT_EQ(Screen(), PlayWindow::Prefab()) << "led to its own screen";
        EXPECT_EQ(UnlockWindows(), 1u);
        EXPECT_TRUE(client.Lines.Has("TUTORIAL LEVEL CHANGED"));
        EXPECT_TRUE(CameraController::MoveLocked()) << "the first step holds the lobby camera";

        client.Tap("GOT IT");
        client.Run(0.5f);
        EXPECT_EQ(TutorialsNow()->CurrentStep(), 0) << "a press while the words are printed only shows them whole";
        client.Tap("GOT IT");
        client.WaitUntil([] { return TutorialsNow()->CurrentStep() == 1; });
        EXPECT_EQ(UnlockWindows(), 1u) << "the target's offer makes no second window";
        EXPECT_FALSE(CameraController::MoveLocked()) << "the tap's step lets it go";
        client.Run(0.5f);
        client.TapAt({100, 100}); // The tap of the step goes through the hidden panel.
        client.WaitUntil([] { return TutorialsNow()->CurrentStep() == 2; });
        EXPECT_FALSE(Opened("notice")) << "no automatic window while it runs";
        Finish(client);
        client.WaitUntil([] { return !TutorialsNow()->HardStarted(); });
        EXPECT_TRUE(TutorialsNow()->IsCompleted(*ConfigId<TutorialConfig>(Id("ThreeStep")).Load()));
        client.WaitUntil([] { return TutorialsNow()->UnlockLevel() == 1; });
        client.WaitUntil([] { return UnlockWindows() == 0; });
        EXPECT_FALSE(CameraController::MoveLocked()) << "the window that held it last gives it back as it goes";
        client.Run(1);
        EXPECT_TRUE(Opened("notice")) << "the automatic window that was due follows";

        EXPECT_TRUE(client.Lines.Has("past step 0 of tutorial 1, event 0"));
        EXPECT_TRUE(client.Lines.Has("past step 1 of tutorial 1, event -1"));
        EXPECT_TRUE(client.Lines.Has("past step 32767 of tutorial 1, event 1"));
        EXPECT_EQ(client.Lines.Count("past step"), 3);
        EXPECT_TRUE(client.Lines.Has("TUTORIAL UNLOCK: ThreeStep"));
    }
    // A device whose settings were emptied still has the level that the server keeps.
    ASSERT_TRUE(std::filesystem::remove(settings));
    ClientDriver again(device.Path());
    Launch(again);
    OpenGate(again);
    EXPECT_FALSE(TutorialsNow()->HardStarted());
    EXPECT_EQ(UnlockWindows(), 0u);
}

// A step of a menu opens that menu's screen as a tap on its part of the carrier would, and its button then ends it.
TEST_F(UnlockTutorials, AMenuStepOpensItsScreenThroughTheLobbysRouter) {
    ClientDriver client;
    LaunchPastWelcome(client);
    OpenGate(client, {"MenuGate"});
    ASSERT_TRUE(TutorialsNow()->HardStarted());
    EXPECT_EQ(Screen(), PlayWindow::Prefab());
    Finish(client);
    client.WaitUntil([] { return TutorialsNow()->CurrentStep() == 1; });
    client.WaitUntil([] { return Screen() == UIPrefabConfig::Instance()->StoryMapPrefab.Id(); });
    EXPECT_EQ(UnlockWindows(), 1u);
    EXPECT_TRUE(TutorialsNow()->HardStarted()) << "the screen alone does not end the step";
    Finish(client);
    client.WaitUntil([] { return !TutorialsNow()->HardStarted(); });
    EXPECT_TRUE(TutorialsNow()->IsCompleted(*ConfigId<TutorialConfig>(Id("ToCommandPlace")).Load()));
    EXPECT_EQ(Screen(), UIPrefabConfig::Instance()->StoryMapPrefab.Id());
}

// A client killed at any step starts the tutorial again from its beginning, as the server's level is still below it.
TEST_F(UnlockTutorials, AClientKilledAtAnyStepResumesTheTutorial) {
    for (int killedAt = 0; killedAt < 3; ++killedAt) {
        SCOPED_TRACE(killedAt);
        const TempDir device;
        {
            ClientDriver client(device.Path());
            Launch(client);
            OpenGate(client);
            ASSERT_TRUE(TutorialsNow()->HardStarted());
            for (int step = 0; step < killedAt; ++step) {
                if (step == 1) {
                    client.Run(0.5f);
                    client.TapAt({100, 100});
                } else {
                    Finish(client);
                }
                client.WaitUntil([&] { return TutorialsNow()->CurrentStep() == step + 1; });
            }
        }
        ClientDriver client(device.Path());
        Launch(client);
        OpenGate(client);
        EXPECT_TRUE(TutorialsNow()->HardStarted());
        EXPECT_EQ(TutorialsNow()->CurrentStep(), 0);
        EXPECT_EQ(UnlockWindows(), 1u);
        Finish(client);
        client.WaitUntil([] { return TutorialsNow()->CurrentStep() == 1; });
    }
}

Ptr<TutorialConfig> Named(std::string_view name) {
    return ConfigId<TutorialConfig>(Id(name)).Load();
}

// Offers go to the smaller priority, and -1 only to an empty place; a higher version asks again.
TEST_F(UnlockTutorials, OrdinaryTutorialsGoByPriorityAndVersion) {
    ClientDriver client;
    Launch(client);
    const Ref<TutorialManager> manager = TutorialsNow();
    EXPECT_FALSE(manager->Check(Named("Gate"), 1)) << "a tutorial without rules never starts";
    EXPECT_TRUE(manager->Check(Named("First"), 3));
    EXPECT_FALSE(manager->Check(Named("Second"), -1)) << "no priority loses to any";
    EXPECT_TRUE(manager->Check(Named("Third"), 1)) << "offered second, and smaller";
    EXPECT_EQ(manager->ActiveConfig()->Name, "Third");
    EXPECT_FALSE(manager->Check(Named("First"), 3));
    manager->CancelCheck(*Named("Third"));
    EXPECT_FALSE(manager->ActiveConfig());
    EXPECT_TRUE(manager->Check(Named("Second"), -1)) << "a place that is empty takes even -1";

    Object owner;
    std::vector<std::string> completed;
    manager->TutorialCompleted.Add(&owner, [&](const Ptr<TutorialConfig>& config) {
        completed.push_back(config->Name + (TutorialsNow()->IsCompleted(*config) ? " stored" : " not stored"));
    });
    manager->StartTutorial(0);
    manager->CompleteStep(Named("Second"), 0);
    EXPECT_EQ(completed, std::vector<std::string>{"Second stored"});
    EXPECT_FALSE(manager->ActiveConfig());
    EXPECT_EQ(manager->CurrentStep(), -1);

    Settings::Instance()->CompleteTutorial(Id("First"), 0);
    EXPECT_FALSE(manager->IsCompleted(*Named("First"))) << "done at an older version";
    Settings::Instance()->CompleteTutorial(Id("First"), 1);
    EXPECT_TRUE(manager->IsCompleted(*Named("First")));
}

// While the unlock tutorial runs, another tutorial is reported and stored, but the running one keeps its place; an
// ordinary offer waits in the set and wins once the unlock tutorial is over.
TEST_F(UnlockTutorials, AnotherTutorialThatEndsLeavesTheRunningUnlockTutorialAlone) {
    ClientDriver client;
    Launch(client);
    OpenGate(client);
    const Ref<TutorialManager> manager = TutorialsNow();
    ASSERT_TRUE(manager->HardStarted());
    Finish(client);
    client.WaitUntil([&] { return manager->CurrentStep() == 1; });

    EXPECT_FALSE(manager->Check(Named("Third"), 1)) << "no priority over an unlock tutorial";
    Object owner;
    std::vector<std::string> completed;
    manager->TutorialCompleted.Add(&owner,
                                   [&](const Ptr<TutorialConfig>& config) { completed.push_back(config->Name); });
    manager->SendStatistics(*Named("Second"));
    manager->CompleteStep(Named("First"), 1);
    EXPECT_EQ(completed, (std::vector<std::string>{"Second", "First"}));
    EXPECT_TRUE(manager->IsCompleted(*Named("Second")));
    EXPECT_EQ(manager->ActiveConfig()->Name, "ThreeStep");
    EXPECT_EQ(manager->CurrentStep(), 1);
    EXPECT_TRUE(manager->HardStarted());
    EXPECT_EQ(UnlockWindows(), 1u);

    manager->CancelCheck(*Named("ThreeStep"));
    EXPECT_EQ(manager->ActiveConfig()->Name, "ThreeStep") << "a target cannot withdraw it";
    manager->CompleteStep(Named("ThreeStep"), 1);
    manager->CompleteStep(Named("ThreeStep"), 2);
    EXPECT_FALSE(manager->HardStarted());
    EXPECT_TRUE(manager->Check(Named("Third"), 1)) << "the offer that waited";
}

PrefabId Notice() {
    return PrefabId(AssetResolver::MakeId("Assets/Bundles/ui/tutorial_test/notice.template"));
}

// A window step that the button ended waits no more: the next opening of its window ends only the step then shown.
TEST_F(UnlockTutorials, TheWaitOfAWindowStepEndsWithTheStep) {
    ClientDriver client;
    LaunchPastWelcome(client);
    OpenGate(client, {"ThreeStep", "WaitsGate"});
    const Ref<TutorialManager> manager = TutorialsNow();
    ASSERT_TRUE(manager->HardStarted());
    ASSERT_EQ(manager->ActiveConfig()->Name, "Waits");
    PressOn(client);
    client.WaitUntil([&] { return manager->CurrentStep() == 1; });

    ASSERT_TRUE(Windows()->OpenWindow(Notice(), nullptr, true, false));
    client.Run(0.5f);
    EXPECT_EQ(manager->CurrentStep(), 2) << "one opening, one step";
    Windows()->CloseWindow(*Windows()->OpenedWindows().at(0), true);
    client.Run(0.5f);
    ASSERT_TRUE(Windows()->OpenWindow(Notice(), nullptr, true, false));
    client.Run(0.5f);
    EXPECT_EQ(manager->CurrentStep(), 3);
}

// A tap step ends only by a touch that ends after it began, not by the press that ended the step before it.
TEST_F(UnlockTutorials, ATapStepIsNotEndedByThePressThatEndedTheStepBefore) {
    ClientDriver client;
    LaunchPastWelcome(client);
    OpenGate(client, {"ThreeStep", "Waits", "TapGate"});
    const Ref<TutorialManager> manager = TutorialsNow();
    ASSERT_TRUE(manager->HardStarted());
    ASSERT_EQ(manager->ActiveConfig()->Name, "TapAfterWord");
    PressOn(client);
    client.Run(0.5f);
    EXPECT_TRUE(manager->HardStarted());
    EXPECT_EQ(manager->CurrentStep(), 1);
    client.TapAt({100, 100});
    client.WaitUntil([&] { return !manager->HardStarted(); });
}

// A screen that the unlock tutorial turns into its own base menu opens that menu with the menu's own presenter, not
// with the data of the screen that was asked for.
TEST_F(UnlockTutorials, TheScreenOpenedInsteadCarriesItsOwnPresenter) {
    ClientDriver client;
    LaunchPastWelcome(client);
    Settings::Instance()->CompleteTutorial(Id("Gate"), 0);
    ASSERT_TRUE(TutorialsNow()->CanStartHardTutorial());
    ASSERT_TRUE(PresenterConfigExtensions::Open(UIPrefabConfig::Instance()->StoryMapPresenter.Id(), false));
    client.WaitUntil([] { return TutorialsNow()->HardStarted(); });
    ASSERT_EQ(Screen(), PlayWindow::Prefab());
    const Ref<ScreenBehaviour> screen = Windows()->CurrentScreen();
    const Ptr<WindowViewData<IPlayWindowView>> data = screen->WindowData().As<WindowViewData<IPlayWindowView>>();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->Presenter);
}

// The unlock window goes back to its pool at the end of a tutorial; the next tutorial that takes it gets a window
// whose button works.
TEST_F(UnlockTutorials, TheNextTutorialGetsAFreshWindowFromThePool) {
    ClientDriver client;
    LaunchPastWelcome(client);
    const Ref<TutorialManager> manager = TutorialsNow();
    OpenGate(client, {"ThreeStep", "WaitsGate"});
    ASSERT_EQ(manager->ActiveConfig()->Name, "Waits");
    manager->CompleteStep(Named("Waits"), 3);
    client.WaitUntil([] { return UnlockWindows() == 0; });
    client.WaitUntil([&] { return manager->UnlockLevel() == 2; });

    OpenGate(client, {"TapGate"});
    ASSERT_EQ(manager->ActiveConfig()->Name, "TapAfterWord");
    EXPECT_EQ(UnlockWindows(), 1u);
    PressOn(client);
    client.Run(0.5f);
    EXPECT_EQ(manager->CurrentStep(), 1);
}

// A pointer that its pool takes back, as when the control it sits on is despawned, is no longer the target's: the
// next use of that pooled object is not hidden by the target's pause.
TEST_F(UnlockTutorials, APointerThatThePoolTookBackIsLeftAlone) {
    ClientDriver client;
    LaunchPastWelcome(client);
    OpenGate(client, {"ThreeStep", "Waits", "TapGate"});
    PressOn(client);
    client.WaitUntil([] { return TutorialsNow()->CurrentStep() == 1; });
    Ref<TutorialRegistrator> target;
    for (const Ref<TutorialRegistrator>& found : World::Current().FindComponents<TutorialRegistrator>())
        if (found->ActiveObject())
            target = found;
    ASSERT_TRUE(target);
    const Ref<SceneObject> pointer = target->ActiveObject();
    pointer->GetComponent<PoolMarker>()->Despawn();
    EXPECT_FALSE(target->ActiveObject());

    const Ref<SceneObject> again =
        AppController::Pool()->UIPool()->Spawn(Named("TapAfterWord")->TutorialObject.Config(), nullptr);
    ASSERT_EQ(again, pointer) << "the pool gives the same object out again";
    TutorialsNow()->PauseActive(true);
    EXPECT_TRUE(again->IsActive());
    TutorialsNow()->PauseActive(false);
}

// A target whose control is made by a list after the tutorial was chosen runs the step on it to its end.
TEST_F(UnlockTutorials, AStepOnAControlMadeLaterRunsToItsEnd) {
    ClientDriver client;
    LaunchPastWelcome(client);
    Settings::Instance()->CompleteTutorial(Id("GenGate"), 0);
    TutorialsNow()->ForceUpdateTutorial();
    ASSERT_TRUE(TutorialsNow()->ActiveConfig());
    ASSERT_EQ(TutorialsNow()->ActiveConfig()->Name, "Generated");
    client.Spawn("tutorial_test/generated", client.Find("Safe"));
    client.Run(1);
    EXPECT_TRUE(TutorialsNow()->IsCompleted(*Named("Generated")));
}

// A level that the server raises past the running tutorial ends it at its last step without a second raise, and the
// screen gate opens again.
TEST_F(UnlockTutorials, ATutorialThatThePushedLevelCoveredStillEnds) {
    ClientDriver client;
    Launch(client);
    OpenGate(client);
    const Ref<TutorialManager> manager = TutorialsNow();
    ASSERT_TRUE(manager->HardStarted());
    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    client.Server().Change(uid, [](Turn& turn) { turn.Me().Player().TutorialLevel = 1; });
    PushLevel(client);
    client.WaitUntil([&] { return manager->UnlockLevel() == 1; });
    EXPECT_TRUE(manager->HardStarted()) << "it runs on";

    manager->CompleteStep(Named("ThreeStep"), 2);
    EXPECT_FALSE(manager->HardStarted());
    EXPECT_FALSE(manager->ActiveConfig());
    client.WaitUntil([] { return UnlockWindows() == 0; });
    EXPECT_FALSE(client.Lines.Has("TUTORIAL UNLOCK"));
}

} // namespace
} // namespace corvane
