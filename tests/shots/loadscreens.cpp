/*
 * Pictures the loading screen at the client's start, with a general wait and with the wait for a
 * co-op partner, each in the default window and a wide one. After the start, the waits are objects
 * made here and handed to the loading manager, so the screen stays put for both pictures.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/foundation/i_loading_progress.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/model/battle/controller/gameplay_match_timer.h"
#include "game/presentation/scenes/scene_controller.h"
#include "shots/shot.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A wait that stands still halfway, with words of its own.
struct HalfWay final : Object, ILoadingProgress {
    float Progress() const override { return 0.5f; }
    std::string Message() const override { return "Loading…"; }
};

TEST(Shots, Loadscreens) {
    ClientDriver client;
    // Launch is used because the scenario has to catch the loading screen while the client is
    // still starting.
    client.Launch();
    // The manager itself may not exist yet in the first steps, so it is tested before Active is
    // asked.
    client.WaitUntil([] { return AppController::Loading() && AppController::Loading()->Active(); });
    client.Run(0.2f);
    Shot("loadscreen-start");
    Shot("loadscreen-start-wide", {1920, 1080});

    // The start's own loading must be over, or its progress could mix with the waits shown next.
    client.WaitUntil([] { return AppController::Scene()->Controller() && !AppController::Loading()->Active(); });
    const Ptr<HalfWay> wait = Make<HalfWay>();
    AppController::Loading()->Show(wait);
    client.Run(0.2f);
    Shot("loadscreen");
    Shot("loadscreen-wide", {1920, 1080});
    // Hidden with the same object that was shown, before the next wait takes the screen.
    AppController::Loading()->Hide(wait);

    // A co-op battle's start, while the partner is awaited.
    const Ptr<GameplayLoadingProgress> coop = Make<GameplayLoadingProgress>();
    coop->Set(0.4f, "Waiting for the second pilot: 18");
    AppController::Loading()->Show(coop);
    client.Run(0.2f);
    Shot("loadscreen-coop");
    Shot("loadscreen-coop-wide", {1920, 1080});
    AppController::Loading()->Hide(coop);
}

} // namespace
} // namespace corvane
