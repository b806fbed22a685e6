/*
 * Brings a test into a battle: one function starts a story mission through the mode manager and
 * steps the client until play begins, the other spawns a single enemy into the running battle.
 * Both get their result from a callback that writes to local variables by reference, so they
 * depend on the callback running before they return. The owner object is passed along with each
 * callback.
 */
#include "support/client/battle_flight.h"

#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

#include <optional>

namespace corvane {

Ref<Ship> FlyStory(ClientDriver& client, Object& owner, int32_t point, MissionComplexity complexity) {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    // Three states are needed: empty while the server has not answered, then true or false by its
    // answer.
    std::optional<bool> started;
    AppController::Mode()->StartMission(
        {.Mode = ConfigId<ModeConfig>(MechanicConfig::Instance()->StoryModeConfig.Id().Id),
         .Point = point,
         .Complexity = complexity},
        std::nullopt, {&owner, [&](bool ok, uint64_t) { started = ok; }});
    client.WaitUntil([&] { return started.has_value(); });
    EXPECT_TRUE(started.value_or(false)) << "the server starts the story's point " << point;
    // A refused mission would never reach the started state, so the wait below is skipped.
    if (!started.value_or(false))
        return nullptr;
    // The server's consent comes before the battle exists, so the data is checked for null before
    // its state is read.
    client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
    return gameplay->Data()->PlayerShip;
}

Ref<Ship> LaunchEnemy(Object& owner, std::string_view prefab, const Vector3& at, EnemyGear gear) {
    // The spawn data is used twice: packed into the request here, and passed again to SetData in
    // the callback, by then with the rank if one is wanted.
    ShipSpawnData spawn;
    spawn.Layer = BodyLayer::NormalEnemy;
    spawn.StageLayer = StageLayer::Player;
    spawn.SpeedMultiplier = 1;
    // Stays null unless the callback runs, which is how the caller learns that nothing was
    // spawned.
    Ref<Ship> made;
    SpawnData request;
    request.Pool = Ref<corvane::Pool>(AppController::Pool()->EnemyShipsPool().Get());
    request.Prefab = SceneObjectLinkSafe(AssetId<SceneObject>(AssetResolver::MakeId(prefab)));
    request.Position = at;
    request.Rotation = Quaternion::Identity;
    request.CustomData = spawn.ToArray();
    request.PreSpawnCallback = {&owner, [&](Ref<SceneObject> object) {
                                    made = object->GetComponent<Ship>();
                                    // The lowest rank stands in the ship's config, which can be
                                    // reached only once the pooled object is at hand. It must be
                                    // set before SetData, which takes the spawn data.
                                    if (gear == EnemyGear::OfItsRank)
                                        spawn.Rank = made->Config()->MinRank();
                                    made->SetData(Make<ShipData>(made->Config(), false), spawn, nullptr, nullptr);
                                    // Items are put to use only after SetData has given the ship
                                    // its data; an enemy without gear skips this step.
                                    if (gear == EnemyGear::OfItsRank)
                                        made->UseItems();
                                }};
    AppController::Network()->Objects().Spawn(std::move(request), true);
    return made;
}

} // namespace corvane
