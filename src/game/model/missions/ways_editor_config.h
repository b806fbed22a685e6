#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/manager_config.h"

namespace corvane {

// The template that the way-point editor of the authoring tools places. The running game never reads it.
class WaysEditorConfig final : public ManagerConfig<WaysEditorConfig> {
public:
    SceneObjectLink Prefab;

    static void Describe(Fields<WaysEditorConfig>& f);
};

} // namespace corvane
