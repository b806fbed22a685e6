#include "game/app/app_controller.h"
#include "game/battle/combat/body.h"
#include "game/battle/controller/gameplay_data.h"
#include "game/battle/gameplay_manager.h"
#include "game/battle/ships/ship.h"
#include "game/mechanics/mechanic_config.h"
#include "game/modes/i_mode_manager.h"
#include "game/modes/mode_config.h"
#include "game/server/data/model/progress_records.h"
#include "local_server/game/mode_progress.h"
#include "shots/shot.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A story flight at Hard, with its clock and kills goal, just after the ship took a heavy hit.
TEST(Shots, BattleHud) {
    ClientDriver client;
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) {
        const ResourceId mode(MechanicConfig::Instance()->StoryModeConfig.Id().Id);
        ServerData::Mode& progress = ModeProgress::Record(model, mode, ClientDriver::Epoch);
        for (int32_t number = 1; number <= 3; ++number) {
            auto point = Make<ServerData::MapModePoint>();
            point->number = number;
            point->complexity = static_cast<int32_t>(MissionComplexity::Easy);
            point->count = 1;
            progress.points->push_back(point);
        }
    };
    client.Boot();
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    std::optional<bool> started;
    const Ptr<Object> owner = Make<Object>();
    AppController::Mode()->StartMission(
        {.Mode = ConfigId<ModeConfig>(MechanicConfig::Instance()->StoryModeConfig.Id().Id),
         .Point = 4,
         .Complexity = MissionComplexity::Hard},
        std::nullopt, {owner, [&](bool ok, uint64_t) { started = ok; }});
    client.WaitUntil([&] { return started.has_value(); });
    client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
    client.Run(2);
    const Ref<Body> body = gameplay->Data()->PlayerShip->Body();
    body->ApplyDamage({DamageType::Base, body->HitpointsMax() * 0.35f}, {}, true, DamageReason::Damage, nullptr);
    client.Run(0.3f);
    Shot("battle-hud");
}

} // namespace
} // namespace corvane
