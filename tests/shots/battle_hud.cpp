#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/effects/bonus_config.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_spawn_data.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/mission_stage_config.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/missions/stage_triggers.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "local_server/modes/mode_progress.h"
#include "shots/shot.h"
#include "support/client/battle_flight.h"
#include "support/client/client_driver.h"
#include "support/client/story_progress.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A story flight at Hard, with its clock, its kills goal and the escapes that it allows (the first point's Hard has
// all three), just after the ship took a heavy hit.
TEST(Shots, BattleHud) {
    ClientDriver client;
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 3, ClientDriver::Epoch); };
    client.Boot();
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ptr<Object> owner = Make<Object>();
    FlyStory(client, *owner, 1, MissionComplexity::Hard);
    client.Run(2);
    const Ref<Body> body = gameplay->Data()->PlayerShip->Body();
    body->ApplyDamage({DamageType::Base, body->HitpointsMax() * 0.35f}, {}, true, DamageReason::Damage, nullptr);
    client.Run(0.3f);
    Shot("battle-hud");
}

// The Warden and a scout held under the health bar and the pause button: the head-up display stays above them.
TEST(Shots, BattleHudOverEnemies) {
    ClientDriver client;
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 3, ClientDriver::Epoch); };
    client.Boot();
    const Ptr<Object> owner = Make<Object>();
    FlyStory(client, *owner, 4, MissionComplexity::Easy);
    client.Run(1);
    const Rect screen = GameCamera::ScreenRect();
    const Vector3 bar{screen.XMin() + 2.2f, screen.YMax() - 0.6f, 0};
    const Vector3 pause{screen.XMax() - 0.7f, screen.YMax() - 0.6f, 0};
    const Ref<Ship> warden = LaunchEnemy(*owner, "Assets/Bundles/common/stages/dreadnought.template", bar);
    const Ref<Ship> scout = LaunchEnemy(*owner, "Assets/Bundles/common/stages/scout.template", pause);
    for (int frame = 0; frame < 12; ++frame) {
        if (warden)
            warden->Node().SetPosition(bar);
        if (scout)
            scout->Node().SetPosition(pause);
        client.Run(1 / 60.0f);
    }
    Shot("battle-hud-over-enemies");
}

// A flight with the fire controls: a mega boost with charges on the fighter, a reloading drone-free side, and two
// bonuses in the row, one of them half run out.
TEST(Shots, BattleHudControls) {
    ClientDriver client;
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 3, ClientDriver::Epoch); };
    client.Boot();
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ptr<Object> owner = Make<Object>();
    FlyStory(client, *owner, 4);
    client.Run(1);

    // The sample fighter's own mega boost mount, with three charges and its first burst spent.
    const Ref<Ship> ship = gameplay->Data()->PlayerShip;
    gameplay->Context()->Overdrive()->Add(BoosterType::Primary, 4);
    client.Run(0.5f);
    ship->GetSlots(SlotPointType::MegaBoost).front()->TriggerFire(false);
    ship->BonusHolder()->Add(ResourceSystem::Load<BonusConfig>(ConfigUtils::IdOf("bonuses/Overcharge")),
                             SlotKind::None);
    client.Run(3);
    ship->BonusHolder()->Add(ResourceSystem::Load<BonusConfig>(ConfigUtils::IdOf("bonuses/ShieldUp")), SlotKind::None);
    client.Run(0.5f);
    Shot("battle-hud-controls");
}

// A boss arrives: the versus splash at its fullest, over the running battle.
TEST(Shots, BattleVersus) {
    ClientDriver client;
    client.Boot();
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ptr<Object> owner = Make<Object>();
    FlyStory(client, *owner);
    client.Run(1);
    // The sample stage's own announcement of its boss.
    const Ptr<MissionStageConfig> gate =
        ResourceSystem::Load<MissionStageConfig>(ConfigUtils::IdOf("mission_stages/CitadelGate"));
    gameplay->Context()->Stage()->Controller()->OnTriggerBossVersus(gate->TriggersBossVersus->front());
    client.Run(1.2f);
    Shot("battle-versus");
}

} // namespace
} // namespace corvane
