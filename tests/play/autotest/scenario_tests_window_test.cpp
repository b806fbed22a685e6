#include "engine/debug/debug_gui.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/presentation/screens/quests/quest_window.h"
#include "support/autotest/test_scenario_runner.h"
#include "support/autotest/test_scenario_tests_window.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

std::vector<std::string> Titles(const std::vector<ScenarioTestsWindowBase::ContentRow>& rows) {
    std::vector<std::string> titles;
    for (const auto& row : rows)
        titles.push_back(row.Title + (row.IsListed ? " (green)" : ""));
    return titles;
}

class ScenarioTestsWindow : public testing::Test {
protected:
    ScenarioTestsWindow() {
        client.Boot();
        client.Run(1);
        runner = Make<TestScenarioRunner>();
    }

    ~ScenarioTestsWindow() override {
        for (const Ptr<SceneObject>& object : objects)
            object->DestroyNow();
        TestScenarioTestsWindow::NextRunner = nullptr;
        DebugGui::Get().RecordsButtons = false;
    }

    Ref<TestScenarioTestsWindow> Open() {
        TestScenarioTestsWindow::NextRunner = runner;
        const Ptr<SceneObject> object = SceneObject::CreateTemplate("Scenario tests window");
        World::Current().PersistentScene()->Add(object);
        objects.push_back(object);
        const Ref<TestScenarioTestsWindow> window = object->AddComponent<TestScenarioTestsWindow>();
        client.Step(2);
        return window;
    }

    static bool GameStopped() { return Time::Scale() == 0 && !AppController::Input()->CanvasUIEnabled(); }

    ClientDriver client;
    Ptr<TestScenarioRunner> runner;
    std::vector<Ptr<SceneObject>> objects;
};

// Over the lobby the window stops the game and hides its interface; a folder's scenarios are added with the minutes
// given and listed in green with their places, saved, and brought back by a new window after the list was closed.
TEST_F(ScenarioTestsWindow, BuildsAListSavesItAndLoadsItBack) {
    ASSERT_GT(Time::Scale(), 0);
    Ref<TestScenarioTestsWindow> window = Open();
    EXPECT_TRUE(GameStopped());
    // The root holds folders only: there is no way back, and nothing to add.
    EXPECT_THAT(window->SecondButtonTitles(), testing::ElementsAre("Remove All\nIn Folder", "Close"));
    EXPECT_THAT(Titles(window->ContentRows()), testing::ElementsAre("Lobby...", "Checks..."));
    window->AddOrRemoveAllInFolder();
    EXPECT_TRUE(runner->Scripts().empty());

    window->ClickFolder("Checks");
    window->Minutes() = "5";
    window->AddOrRemoveAllInFolder();
    client.Step();
    EXPECT_THAT(Titles(window->ContentRows()),
                testing::ElementsAre("1 ThrowingScenario 5min (green)", "2 EndlessScenario 5min (green)"));
    EXPECT_THAT(window->SecondButtonTitles(), testing::ElementsAre("Back", "Remove All\nIn Folder", "Close"));
    window->Back();
    window->ClickFolder("Lobby");
    window->Minutes() = "1";
    window->ClickScenario("OpenQuestsScenario");
    EXPECT_THAT(Titles(window->ContentRows()), testing::ElementsAre("3 OpenQuestsScenario 1min (green)"));

    window->SaveXml();
    window->Close();
    client.Step();
    EXPECT_TRUE(runner->Scripts().empty());
    EXPECT_FALSE(window->Node().IsActiveInHierarchy());
    EXPECT_FALSE(GameStopped()) << "closing gives the game back its time and its interface";

    window = Open();
    window->LoadXml();
    std::vector<std::pair<std::string, int32_t>> loaded;
    for (const auto& entry : runner->Scripts())
        loaded.emplace_back(entry.Key, entry.Value);
    EXPECT_THAT(loaded, testing::ElementsAre(testing::Pair("ThrowingScenario", 5), testing::Pair("EndlessScenario", 5),
                                             testing::Pair("OpenQuestsScenario", 1)));
}

// Minutes that are no whole number are refused with a warning; a second click on a listed scenario removes it.
TEST_F(ScenarioTestsWindow, RefusesMinutesThatAreNoNumber) {
    client.ExpectLog("Can't set this value as number:");
    const Ref<TestScenarioTestsWindow> window = Open();
    window->ClickFolder("Lobby");
    window->Minutes() = "ten";
    window->ClickScenario("OpenQuestsScenario");
    EXPECT_THAT(window->Warnings(), testing::ElementsAre("Please enter int number (minutes)"));
    EXPECT_TRUE(runner->Scripts().empty());
    window->Minutes() = "-2";
    window->ClickScenario("OpenQuestsScenario");
    ASSERT_EQ(runner->Scripts().size(), 1u);
    EXPECT_EQ(runner->Scripts()[0].Value, -2) << "a sign is taken";
    window->ClickScenario("OpenQuestsScenario");
    EXPECT_TRUE(runner->Scripts().empty());
}

// With no language chosen the pack runs in the game's language; the window hides and the game goes on.
TEST_F(ScenarioTestsWindow, RunsInTheGamesLanguageWhenNoneIsChosen) {
    const Ref<TestScenarioTestsWindow> window = Open();
    window->SelectAllLanguages(false);
    window->ClickFolder("Lobby");
    window->ClickScenario("OpenQuestsScenario");
    window->RunPack();
    client.Step();
    EXPECT_FALSE(window->Node().IsActiveInHierarchy());
    EXPECT_FALSE(GameStopped());
    client.WaitUntil([&] { return std::ranges::count(runner->Told(), "finish all") > 0; }, 60);
    EXPECT_THAT(runner->Told(), testing::Contains(testing::HasSubstr("/English/OpenQuestsScenario")));
    EXPECT_TRUE(AppController::Window()->CurrentScreen().Is<QuestWindow>());
}

// A tester's finger on the drawn buttons: a folder, a scenario with the minutes that the field holds, saving and
// closing, and a new window that loads the list and runs it.
TEST_F(ScenarioTestsWindow, AnswersTapsOnItsDrawnButtons) {
    DebugGui::Get().RecordsButtons = true;
    Ref<TestScenarioTestsWindow> window = Open();
    const auto tap = [&](std::string_view text) {
        client.Step();
        const std::vector<DebugGui::PlacedButton>& buttons = DebugGui::Get().Buttons();
        const auto button = std::ranges::find(buttons, text, &DebugGui::PlacedButton::Text);
        ASSERT_NE(button, buttons.end()) << text;
        client.TapAt(button->Area.Center());
        client.Step();
    };
    tap("Lobby...");
    tap("OpenQuestsScenario");
    EXPECT_THAT(Titles(window->ContentRows()), testing::ElementsAre("1 OpenQuestsScenario 30min (green)"));
    tap("Save XML");
    tap("Close");
    EXPECT_TRUE(runner->Scripts().empty());
    EXPECT_FALSE(GameStopped());

    window = Open();
    tap("Load from XML");
    ASSERT_EQ(runner->Scripts().size(), 1u);
    EXPECT_EQ(runner->Scripts()[0].Value, 30);
    tap("Run");
    EXPECT_FALSE(window->Node().IsActiveInHierarchy());
    EXPECT_FALSE(GameStopped());
    client.WaitUntil([&] { return std::ranges::count(runner->Told(), "finish all") > 0; }, 60);
    EXPECT_TRUE(AppController::Window()->CurrentScreen().Is<QuestWindow>());
}

} // namespace
} // namespace corvane
