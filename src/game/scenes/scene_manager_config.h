/*
 * Declares a scene's config, which adds no fields of its own, and the scene manager's config,
 * which links to the lobby.
 */
#pragma once

#include "game/content/configs/config_links.h"
#include "game/content/configs/manager_config.h"

namespace corvane {

class SceneConfig final : public ConfigBase {
public:
    static void Describe(Fields<SceneConfig>& f);
};

class SceneManagerConfig final : public ManagerConfig<SceneManagerConfig> {
public:
    SceneConfigLink LobbyScene;

    static void Describe(Fields<SceneManagerConfig>& f);
};

} // namespace corvane
