#pragma once

#include "base/callback.h"
#include "game/ground/connection/platform_id.h"
#include "game/ground/windows/popup.h"
#include "game/model/carrier/platforms/platform_config.h"
#include "game/model/carrier/platforms/platform_stats_config.h"
#include "game/model/carrier/turrets/turret_config.h"

namespace corvane {

// What the platform info popup shows of one platform: an owned one by its id, or else a preview made of the configs.
class PlatformPopupInfoData final : public PopupContentData {
public:
    // Invalid for a preview; an owned platform is shown as the platform manager holds it.
    corvane::PlatformId PlatformId = PlatformId::Invalid;
    // After a sale that the server took.
    Callback<void(corvane::PlatformId)> SellCallback;
    bool SellMode = false;
    bool BuyMode = false;
    bool HideToEditorButton = false;
    // For the opener's own use; the popup does not read it.
    bool CanStatClick = false;
    Ptr<corvane::PlatformConfig> PlatformConfig;
    Ptr<PlatformStatsConfig> Stats; // Null when the platform's stats are unknown.
    std::vector<Ptr<TurretConfig>> Turrets;
    int32_t Level = 0;
    int32_t EnergyLevel = 0;
};

} // namespace corvane
