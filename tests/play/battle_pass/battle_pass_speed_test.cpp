/*
 * Boots a client at a fixed time, lengthens the loaded pass in memory to a hundred points and
 * measures the pass screen that is then opened on it. The points are added before the events
 * window leads to the screen, so the screen is built from the long track. After that the test
 * feeds touches and steps the world directly, which leaves the frames themselves as the work
 * inside the allocation count. The two times are printed as figures and not checked; the node
 * count, the camera's travel and the allocations are.
 */
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/presentation/screens/battle_pass/battle_pass_node_views.h"
#include "game/presentation/screens/battle_pass/battle_pass_screen.h"
#include "game/presentation/screens/game_events/events_window.h"
#include "support/allocations.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>

// The spring pass stretched to a track of a hundred levels: its path keeps the node views that its scene holds, and
// neither a drag along it nor a change of the score allocates.

namespace corvane {
namespace {

constexpr int TrackLevels = 100;

// Null when no screen is current and when the current one is of another type, so a wait can poll
// it while the events window is still up.
Ref<BattlePassScreen> LongPassScreen() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    return screen ? Ref<BattlePassScreen>(dynamic_cast<BattlePassScreen*>(screen.Get())) : nullptr;
}

TEST(PassSpeed, AHundredLevelTrackKeepsItsSceneNodesAndScrollsWithoutAllocating) {
    ClientDriver client;
    client.Clock.Set(DateTime(2030, 3, 8, 10, 0, 0, DateTimeKind::Utc));
    client.Boot();
    client.Run(1);
    CloseOpenWindows(client);

    // The loaded pass takes copies of its first point until its normal track holds a hundred.
    const Ptr<BattlePassConfig> pass =
        AppContainerHolder::Container()->Get<IBattlePassManager>()->ActiveBattlePassConfig().Load();
    ASSERT_TRUE(pass && pass->NormalSet && !pass->NormalSet->empty());
    // The check above keeps front() valid. A track that already has a hundred levels or more is
    // left as it is.
    while (static_cast<int>(pass->NormalSet->size()) < TrackLevels)
        pass->NormalSet->push_back(pass->NormalSet->front());

    client.WaitUntil([&] { return client.CanTap("Safe/Middle/Side/Events"); });
    client.Tap("Safe/Middle/Side/Events");
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<EventsWindow>(); });
    client.Run(0.5f);
    for (const Ptr<SceneObject>& child : Hands::FindControl("Safe/List/Viewport/Content")->Children())
        if (child->IsActive() && child->Find("Content/Words/Title")->GetComponent<Label>()->Text() == "Spring Season")
            client.Tap(child->Find("Content/Open"));
    const auto opened = std::chrono::steady_clock::now();
    client.WaitUntil([] { return LongPassScreen() && LongPassScreen()->SubScene(); });
    const double openSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
    client.Run(3);

    const auto& nodes = LongPassScreen()->SubScene()->Nodes();
    EXPECT_EQ(nodes.size(), 4u) << "the scene's own node views, whatever the length of the track";

    // A slow drag up the path and back, frame by frame, without the driver's own work between the frames.
    const Vector2 from = Hands::PointOf(LongPassScreen()->Node().Find("Safe/Middle"));
    // The finger goes down and one frame passes before the counting starts, so whatever the press
    // itself allocates stays out of the count.
    Input::Get().FeedTouchDown(0, from);
    client.GetWorld().Step(1 / 60.0f);
    constexpr int Frames = 120;
    const Ref<Camera> camera = GameCamera::GameplayCamera();
    const float startY = camera->Node().Position().y;
    float farthest = 0;
    const auto dragged = std::chrono::steady_clock::now();
    const size_t allocations = AllocationsOf([&] {
        for (int frame = 1; frame <= Frames; ++frame) {
            // Climbs to 60 at frame 60 and falls back to 0 at frame 120. At 6 units a step the
            // touch is 360 units from its start at the turn and ends exactly where it began.
            const float along = frame <= Frames / 2 ? frame : Frames - frame;
            Input::Get().FeedTouchMove(0, from + Vector2(0, -6.0f * along));
            client.GetWorld().Step(1 / 60.0f);
            // The largest distance is kept because the finger returns to its start: the camera's
            // last position alone could look as if it had not moved.
            farthest = std::max(farthest, std::abs(camera->Node().Position().y - startY));
        }
    });
    const double frameSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - dragged).count() / Frames;
    Input::Get().FeedTouchUp(0, from);
    client.GetWorld().Step(1 / 60.0f);
    std::cout << "figure pass_track_open " << openSeconds * 1000 << " ms, pass_track_drag_frame " << frameSeconds * 1000
              << " ms, allocations " << allocations << "\n";
    EXPECT_GT(farthest, 1.0f) << "the drag moved the camera along the path";
    EXPECT_EQ(allocations, 0u);
}

} // namespace
} // namespace corvane
