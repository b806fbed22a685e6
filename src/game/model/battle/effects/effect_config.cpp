/*
 * Binds the fields of the effect configs to the names they are stored under, and builds the
 * routines that preload what those configs link to. A trigger config hands its links to
 * PreloadTrigger, which yields PreloadBonuses and PreloadEffects in turn. PreloadBonuses itself
 * ends in PreloadEffects, which asks a loaded config that can preload for its own routine, so
 * triggers nested in triggers are followed down.
 */
#include "game/model/battle/effects/effect_config.h"

#include "base/fields/fields.h"
#include "game/ground/engine_utils/sound/sound_preload.h"
#include "game/model/battle/effects/bonus_config.h"

namespace corvane {

void EffectMainParams::Describe(Fields<EffectMainParams>& f) {
    f("Type", &EffectMainParams::Type);
    f("Limit", &EffectMainParams::Limit);
    f("StackLimits", &EffectMainParams::StackLimits);
}

void EffectConfig::Describe(Fields<EffectConfig>& f) {
    f("Params", &EffectConfig::Params);
}

void EffectStackableConfig::Describe(Fields<EffectStackableConfig>& f) {
    f.Base<EffectConfig>();
    f("UnstackOnRemove", &EffectStackableConfig::UnstackOnRemove);
    f("RemoveAfterTrigger", &EffectStackableConfig::RemoveAfterTrigger);
}

void ITriggerEffectConfig::Describe(Fields<ITriggerEffectConfig>& f) {
    f.Base<EffectConfig>();
    f("MinTime", &ITriggerEffectConfig::MinTime);
    f("DieAfterApplyMax", &ITriggerEffectConfig::DieAfterApplyMax);
    f("ReplaceEffects", &ITriggerEffectConfig::ReplaceEffects);
    f("StartEffects", &ITriggerEffectConfig::StartEffects);
    f("Chance", &ITriggerEffectConfig::Chance);
    f("Effects", &ITriggerEffectConfig::Effects);
    f("Bonuses", &ITriggerEffectConfig::Bonuses);
}

// The list is taken by value because a coroutine keeps its parameters across suspensions, while a
// reference could outlive the caller's list.
Routine PreloadEffects(std::vector<EffectConfigLink> links) {
    for (const EffectConfigLink& link : links) {
        const Ptr<EffectConfig> config = link.Load();
        if (config)
            SoundPreload().Visit(*config);
        // The cast of a null pointer gives null, so a link that loads nothing is skipped here as
        // well.
        if (const auto* preload = dynamic_cast<const IEffectPreload*>(config.Get()))
            co_yield preload->PreloadEnumerator();
    }
}

Routine PreloadBonuses(std::vector<BonusConfigLink> links) {
    for (const BonusConfigLink& link : links)
        if (const Ptr<BonusConfig> bonus = link.Load(); bonus && bonus->EffectConfigs)
            co_yield PreloadEffects(*bonus->EffectConfigs);
}

namespace {

// The four steps of a trigger: its bonuses, its start effects, its firing effects, then the kind's own step.
Routine PreloadTrigger(std::vector<BonusConfigLink> bonuses, std::vector<EffectConfigLink> startEffects,
                       std::vector<EffectConfigLink> effects, Routine own) {
    co_yield PreloadBonuses(std::move(bonuses));
    co_yield PreloadEffects(std::move(startEffects));
    co_yield PreloadEffects(std::move(effects));
    // The base DoPreloadEnumerator returns an empty routine, which must not be yielded.
    if (own)
        co_yield std::move(own);
}

} // namespace

// An ordinary function, not a coroutine: the lists are copied and DoPreloadEnumerator is called
// right away, though its routine runs last. An unset list becomes an empty one and yields nothing.
Routine ITriggerEffectConfig::PreloadEnumerator() const {
    return PreloadTrigger(Bonuses.value_or(std::vector<BonusConfigLink>{}),
                          StartEffects.value_or(std::vector<EffectConfigLink>{}),
                          Effects.value_or(std::vector<EffectConfigLink>{}), DoPreloadEnumerator());
}

Routine ITriggerEffectConfig::DoPreloadEnumerator() const {
    return {};
}

const Registered<EffectMainParams, EffectConfig, EffectStackableConfig, ITriggerEffectConfig> registered;

} // namespace corvane
