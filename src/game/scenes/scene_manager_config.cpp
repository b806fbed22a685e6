/*
 * Describes the two scene configs to the field system and registers them; LobbyScene is a required
 * field.
 */
#include "game/scenes/scene_manager_config.h"

#include "base/fields/fields.h"

namespace corvane {

void SceneConfig::Describe(Fields<SceneConfig>& f) {
    f.With(ConfigTypeId{1010});
}

void SceneManagerConfig::Describe(Fields<SceneManagerConfig>& f) {
    f.With(ConfigTypeId{1011});
    f("LobbyScene", &SceneManagerConfig::LobbyScene).Required();
}

const Registered<SceneConfig> sceneConfig;
const Registered<SceneManagerConfig> sceneManagerConfig;

} // namespace corvane
