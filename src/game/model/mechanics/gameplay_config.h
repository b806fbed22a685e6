#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"

namespace corvane {

enum class HealthBarType : int32_t { Small, Med, Bigger, Miniboss, Boss, Friend };
CORVANE_ENUM(HealthBarType, Small, Med, Bigger, Miniboss, Boss, Friend)

class HealthBarEntry final : public Object {
public:
    HealthBarType Type = HealthBarType::Small;
    SceneObjectLink Prefab;

    static void Describe(Fields<HealthBarEntry>& f);
};

// The templates of the health bars that float over ships in battle.
class GameplayConfig final : public ManagerConfig<GameplayConfig> {
public:
    std::vector<Ptr<HealthBarEntry>> HealthBars;

    // That of the first entry of the kind; empty if there is none.
    SceneObjectLink GetHealthBar(HealthBarType type) const;

    static void Describe(Fields<GameplayConfig>& f);
};

// Nothing yet; it stays for builds that debug the mechanics.
class DebugMechanicConfig final : public ManagerConfig<DebugMechanicConfig> {
public:
    // Always null: new players start with what the server gives them.
    std::optional<std::vector<IRewardObjectLinkSafe>> PlayerStartObjects() const { return std::nullopt; }

    static void Describe(Fields<DebugMechanicConfig>& f);
};

} // namespace corvane
