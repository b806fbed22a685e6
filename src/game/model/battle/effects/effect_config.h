#pragma once

#include "base/fields/enum_info.h"
#include "base/routine.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace corvane {

class IEffect;

// How an effect is limited. The values are single bits.
enum class EffectType : int32_t { Instant = 1, TimeLimited = 2, DistanceLimited = 4, Persistent = 8 };
CORVANE_ENUM(EffectType, Instant, TimeLimited, DistanceLimited, Persistent)

// What every effect config shares: its limit and whether a second add extends a running effect.
struct EffectMainParams {
    EffectType Type = static_cast<EffectType>(0);
    // Seconds for a time limit, travelled distance for a distance limit; unused otherwise.
    float Limit = 0;
    // Only for time and distance limits: adding the config again extends the running effect by one more Limit.
    bool StackLimits = false;

    static void Describe(Fields<EffectMainParams>& f);
};

// A config that loads, step by step, what its effects will spawn or need before a battle.
class IEffectPreload {
public:
    virtual ~IEffectPreload() = default;

    // A new routine on each call; it cannot be restarted.
    virtual Routine PreloadEnumerator() const = 0;
};

// The base of every effect kind's config. A kind stores its own fields first, then those of its intermediate base,
// then the main parameters.
class EffectConfig : public ConfigBase {
public:
    EffectMainParams Params;

    EffectType Type() const { return Params.Type; }
    float Limit() const { return Params.Limit; }
    bool StackLimits() const {
        return Params.StackLimits &&
               (Params.Type == EffectType::TimeLimited || Params.Type == EffectType::DistanceLimited);
    }

    // A new effect of the kind, not yet started.
    virtual Ptr<IEffect> MakeEffect() const = 0;
    // False: a bonus mirrored from the co-op partner leaves the effect out.
    virtual bool AllowNetwork() const { return true; }
    // The reward counter's kind: a bonus that starts with one is a box.
    virtual bool IsRewardCounter() const { return false; }

    static void Describe(Fields<EffectConfig>& f);
};

// The base of the stack-counting kinds: a second add counts up instead of making another effect.
class EffectStackableConfig : public EffectConfig {
public:
    // Removing the effect counts down, and it leaves only once its count is 0 or less.
    bool UnstackOnRemove = false;
    // The effect turns inactive once it fires.
    bool RemoveAfterTrigger = true;

    static void Describe(Fields<EffectStackableConfig>& f);
};

// The base of the trigger kinds: what a firing grants, how often and how likely.
class ITriggerEffectConfig : public EffectConfig, public IEffectPreload {
public:
    // Seconds of active, unpaused time between firings; the first event may fire at once.
    float MinTime = 0.5f;
    // Firings after which the trigger is inactive; 0 or less: no maximum.
    int32_t DieAfterApplyMax = -1;
    // A granting firing first removes what the earlier ones granted.
    bool ReplaceEffects = false;
    // Granted when the trigger starts and removed when it goes.
    std::optional<std::vector<EffectConfigLink>> StartEffects;
    // 1 or more: always.
    float Chance = 1;
    std::optional<std::vector<EffectConfigLink>> Effects;
    std::optional<std::vector<BonusConfigLink>> Bonuses;

    // No trigger runs on the co-op partner's copy of an object.
    bool AllowNetwork() const override { return false; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<ITriggerEffectConfig>& f);

protected:
    // A kind's own preload step; none in the base.
    virtual Routine DoPreloadEnumerator() const;
};

// Preloads what a list of effect links needs, one config after another.
Routine PreloadEffects(std::vector<EffectConfigLink> links);
// Preloads the effects of a list of bonus links.
Routine PreloadBonuses(std::vector<BonusConfigLink> links);

} // namespace corvane
