#pragma once

#include "base/math/vector.h"
#include "base/object.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "game/model/battle/ships/ship.h"

#include <cstdint>
#include <string_view>

namespace corvane {

class ClientDriver;

// Starts that point of the story and steps until the battle plays; gives the player's ship, or null, with a failure,
// when the server refused the flight.
Ref<Ship> FlyStory(ClientDriver& client, Object& owner, int32_t point = 1,
                   MissionComplexity complexity = MissionComplexity::Easy);

// What an enemy launched by hand carries.
enum class EnemyGear {
    None,      // its hull and its config's stats
    OfItsRank, // the rank and abilities that a stage gives the config's lowest rank
};

// Launches the enemy of that template ("Assets/Bundles/….template") into the battle at `at`, from the enemies' pool
// and on the player's layer, as a stage launches its ships. Null when nothing was spawned.
Ref<Ship> LaunchEnemy(Object& owner, std::string_view prefab, const Vector3& at, EnemyGear gear = EnemyGear::None);

} // namespace corvane
