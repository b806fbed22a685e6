/*
 * Takes pictures of story battles at chosen seconds of flight. FlyAndShoot boots a client on an
 * account that has cleared the earlier points, starts the mission, waits for the battle to run and
 * lets a Pilot fly from one shot to the next. It then either completes the mission for a last
 * picture or aborts it. The tests choose the points, times and names.
 */
#include "engine/graphics/effects/post_process_layer.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "local_server/modes/mode_progress.h"
#include "shots/shot.h"
#include "support/client/client_driver.h"
#include "support/client/pilot.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A story point flown by the test pilot, pictured along the way.
void FlyAndShoot(int point, std::initializer_list<std::pair<float, const char*>> shots,
                 MissionComplexity complexity = MissionComplexity::Easy, const char* endShot = nullptr) {
    ClientDriver client;
    client.ServerSetup.ShapeNewAccount = [point](ServerData& model) {
        const ResourceId mode(MechanicConfig::Instance()->StoryModeConfig.Id().Id);
        ServerData::Mode& progress = ModeProgress::Record(model, mode, ClientDriver::Epoch);
        // Each point before the requested one is recorded as cleared once at Easy: point 3 gets
        // records for 1 and 2, point 1 gets none.
        for (int32_t number = 1; number < point; ++number) {
            auto cleared = Make<ServerData::MapModePoint>();
            cleared->number = number;
            cleared->complexity = static_cast<int32_t>(MissionComplexity::Easy);
            cleared->count = 1;
            progress.points->push_back(cleared);
        }
    };
    client.Boot();
    for (const char* missing : {"sending a body's hit points to the co-op partner",
                                "telling the co-op partner that a body is about to be destroyed",
                                "destroying a networked object through the co-op objects registry"})
        client.AllowLog(missing);
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    // Empty means no answer yet, while false means a refusal, so the wait below ends in both cases
    // and the assertion tells them apart.
    std::optional<bool> started;
    Object owner;
    AppController::Mode()->StartMission(
        {.Mode = ConfigId<ModeConfig>(MechanicConfig::Instance()->StoryModeConfig.Id().Id),
         .Point = point,
         .Complexity = complexity},
        std::nullopt, {&owner, [&](bool ok, uint64_t) { started = ok; }});
    client.WaitUntil([&] { return started.has_value(); });
    ASSERT_TRUE(*started);
    // An accepted start is not yet a running battle. Data is tested first because it can still be
    // null here.
    client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
    Pilot pilot(client);
    float flown = 0;
    for (const auto& [at, name] : shots) {
        // The times count from the start of the flight and have to ascend, since only the
        // difference is flown: 20 and 45 become 20 seconds and then 25 more.
        pilot.Fly(at - flown);
        flown = at;
        Shot(name);
    }
    pilot.Lift();
    if (endShot) {
        gameplay->CompleteMission(false, true, false);
        // The end picture is taken a little after completion. The mission then finishes by itself,
        // so this path returns before AbortGame.
        client.Run(0.6f);
        Shot(endShot);
        client.WaitUntil([&] { return !gameplay->IsRunning(); });
        return;
    }
    gameplay->AbortGame();
}

TEST(Shots, Battle) {
    FlyAndShoot(1, {{12, "battle-first-wave"}});
    FlyAndShoot(3, {{20, "battle-aimed-fire"}, {45, "battle-mid-wave"}});
}

// Each story stage over its own background, in its fog, with the glow of post-processing on; and the citadel's boss.
TEST(Shots, BattleBackgrounds) {
    // The flag is static and outlasts each client, so it is switched off again below. A failed
    // assertion in FlyAndShoot leaves only that function, and the reset is still reached.
    PostProcessLayer::Enabled = true;
    FlyAndShoot(1, {{30, "battle-belt-glow"}}, MissionComplexity::Easy, "battle-mission-complete");
    FlyAndShoot(2, {{40, "battle-driftline-glow"}});
    FlyAndShoot(3, {{50, "battle-ember-mid-wave-glow"}});
    FlyAndShoot(10, {{28, "battle-citadel-boss-glow"}});
    PostProcessLayer::Enabled = false;
}

} // namespace
} // namespace corvane
