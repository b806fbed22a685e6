/*
 * Offers one set of entry points for preloading bonuses and effects, whether they come as lists,
 * optional lists or single links. Lists go on to the namespace's own routines, while single
 * effects all end in the overload that takes an id.
 */
#include "game/model/battle/collectables/preload_helper.h"

#include "game/ground/engine_utils/sound/sound_preload.h"
#include "game/model/battle/effects/bonus_config.h"
#include "game/model/battle/effects/effect_config.h"

namespace corvane {

Routine PreloadHelper::PreloadBonuses(std::vector<BonusConfigLink> bonuses) {
    // The qualifier is needed: inside the class the bare name would find these members instead of
    // the namespace's function.
    return corvane::PreloadBonuses(std::move(bonuses));
}

Routine PreloadHelper::PreloadBonuses(const std::optional<std::vector<BonusConfigLink>>& bonuses) {
    return corvane::PreloadBonuses(bonuses ? *bonuses : std::vector<BonusConfigLink>{});
}

Routine PreloadHelper::PreloadBonus(BonusConfigLink bonus) {
    return corvane::PreloadBonuses({bonus});
}

Routine PreloadHelper::PreloadEffects(std::vector<EffectConfigLink> effects) {
    return corvane::PreloadEffects(std::move(effects));
}

Routine PreloadHelper::PreloadEffects(const std::optional<std::vector<EffectConfigLink>>& effects) {
    return corvane::PreloadEffects(effects ? *effects : std::vector<EffectConfigLink>{});
}

Routine PreloadHelper::PreloadEffect(EffectConfigLink effect) {
    return PreloadEffect(effect.Id());
}

Routine PreloadHelper::PreloadEffect(EffectConfigLinkSafe effect) {
    return PreloadEffect(effect.Id());
}

Routine PreloadHelper::PreloadEffect(ConfigId<EffectConfig> effect) {
    const Ptr<EffectConfig> config = effect.Load();
    if (config)
        SoundPreload().Visit(*config);
    // A cast from null gives null, so an effect that didn't load ends the routine here without a
    // step.
    if (const auto* preload = dynamic_cast<const IEffectPreload*>(config.Get()))
        co_yield preload->PreloadEnumerator();
}

} // namespace corvane
