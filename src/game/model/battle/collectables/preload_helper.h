#pragma once

#include "base/routine.h"
#include "game/ground/content/configs/config_links.h"

#include <optional>
#include <vector>

namespace corvane {

class EffectConfig;

// Routines that make ahead, over several frames, what bonuses and effects will spawn in a battle. Links that do not
// resolve and configs with nothing to preload are skipped.
class PreloadHelper {
public:
    static Routine PreloadBonuses(std::vector<BonusConfigLink> bonuses);
    static Routine PreloadBonuses(const std::optional<std::vector<BonusConfigLink>>& bonuses);
    static Routine PreloadBonus(BonusConfigLink bonus);
    static Routine PreloadEffects(std::vector<EffectConfigLink> effects);
    static Routine PreloadEffects(const std::optional<std::vector<EffectConfigLink>>& effects);
    static Routine PreloadEffect(EffectConfigLink effect);
    static Routine PreloadEffect(EffectConfigLinkSafe effect);
    static Routine PreloadEffect(ConfigId<EffectConfig> effect);
};

} // namespace corvane
