#include "game/ground/app/app_controller.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "shots/shot.h"
#include "support/client/battle_watch.h"
#include "support/client/client_driver.h"
#include "support/client/story_progress.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A new player's first battle, as the first start flies it with its tutorial: the opening wave under the ship's fire,
// a moment after the first of it has fallen.
TEST(Shots, PrologueFirstKill) {
    ClientDriver client;
    client.Options.Settings.erase("Debug.SkipTutorial");
    client.ChecksMirror = false; // Every start during the prologue flies its battle again.
    client.Boot();
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
    const Ref<IGameplayScoreSystem> score = gameplay->Context()->Score();
    client.WaitUntil([&] { return score->Kills() > 0; }, 8);
    client.Run(0.3f);
    Shot("prologue-first-kill");
    EXPECT_GE(CountOnScreen().Enemies, 2) << "the rest of the wave";
}

// The story map between the prologue's flights, where it stands in for the deck that is not open yet.
TEST(Shots, PrologueStoryMap) {
    ClientDriver client;
    client.Options.Settings.erase("Debug.SkipTutorial");
    client.ChecksMirror = false;
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 1, ClientDriver::Epoch); };
    client.Boot();
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<StoryMapWindow>(); });
    client.Run(1.5f);
    Shot("story-map-prologue");
}

} // namespace
} // namespace corvane
