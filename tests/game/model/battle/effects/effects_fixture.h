/*
 * Supplies the effect tests with bodies that carry the holders, with config records made in code,
 * and with three test kinds of effect that can be observed or fired by hand. A test makes a
 * record, gives it to a holder directly or inside a bonus, and the record's MakeEffect builds the
 * running effect. For the probe effect, that step also moves the planted static callbacks into the
 * new object.
 */
#pragma once

#include "../battle_fixture.h"
#include "game/model/battle/effects/aura_holder.h"
#include "game/model/battle/effects/bonus_config.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/effects/effect_base.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/effects/param_values_effect.h"

namespace corvane {

// A kind that notes its hooks, and that may remove itself or its object from inside them.
class ProbeEffectConfig final : public EffectConfig {
public:
    // Only declared here, because the body needs the complete effect class, which in turn names
    // this config as its template argument.
    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<ProbeEffectConfig>& f) {
        // The test kinds use different type ids, 9101 to 9103; a new kind needs one of its own.
        f.With(ConfigTypeId{9101});
        f.Base<EffectConfig>();
    }
};

class ProbeEffect final : public EffectBase<ProbeEffectConfig> {
public:
    using EffectBase::EffectBase;

    int Steps = 0;
    // Counts calls of the destroy hook; a value above 1 means that a removal was carried out
    // twice.
    int Destroys = 0;
    // Called at the end of OnStart and OnDestroy.
    std::function<void(ProbeEffect&)> AtStart;
    std::function<void(ProbeEffect&)> AtDestroy;
    // The next effect made of any probe config gets these.
    static inline std::function<void(ProbeEffect&)> NextAtStart;
    // Shared by all probes and filled before the effect exists, since the holder makes the effect
    // inside Add and may start it before the test gets a pointer. A callback that is not taken
    // stays in place for whichever probe is made next.
    static inline std::function<void(ProbeEffect&)> NextAtDestroy;

    // Opens the owner to callbacks and tests, which cannot reach the base's member themselves.
    const Ref<EffectHolder>& Holder() const { return Owner; }
    const Ref<SceneObject>& On() const { return Target; }

protected:
    void OnStart() override {
        if (AtStart)
            AtStart(*this);
    }
    void OnDestroy() override {
        // Counted before the callback, so a callback that removes the effect again already finds
        // this call in the count.
        ++Destroys;
        if (AtDestroy)
            AtDestroy(*this);
    }
    void DoFixedUpdate(float) override { ++Steps; }
    bool HasStepWork() const override { return true; }
};

inline Ptr<IEffect> ProbeEffectConfig::MakeEffect() const {
    Ptr<IEffect> made = MakeEffectOf<ProbeEffect>(*this);
    auto* probe = dynamic_cast<ProbeEffect*>(made.Get());
    // The exchange empties the slot while filling the effect, so a callback serves one probe only.
    // Probes made later, even from inside that callback, start without one unless it is planted
    // again.
    probe->AtStart = std::exchange(ProbeEffect::NextAtStart, nullptr);
    probe->AtDestroy = std::exchange(ProbeEffect::NextAtDestroy, nullptr);
    return made;
}

// A trigger that fires when the test says its event happened.
class ProbeTriggerConfig final : public ITriggerEffectConfig {
public:
    Ptr<IEffect> MakeEffect() const override;

    static void Describe(Fields<ProbeTriggerConfig>& f) {
        f.With(ConfigTypeId{9102});
        f.Base<ITriggerEffectConfig>();
    }
};

class ProbeTrigger final : public EffectTrigger<ProbeTriggerConfig> {
public:
    using EffectTrigger::EffectTrigger;

    // Stands in for the game event that would fire a real trigger, and passes on the answer of
    // ApplyEffects.
    bool Event() { return ApplyEffects(); }
};

inline Ptr<IEffect> ProbeTriggerConfig::MakeEffect() const {
    return MakeEffectOf<ProbeTrigger>(*this);
}

// An aura whose shape is set by the test, and which notes whom it met.
class ProbeAuraConfig final : public EffectConfig {
public:
    corvane::AuraType Kind = corvane::AuraType::Magnet;
    float Radius = 1;
    float RadiusMultiplier = 0;
    corvane::AuraTargetType Target = corvane::AuraTargetType::All;

    Ptr<IEffect> MakeEffect() const override;

    // Lists only the base's fields: the shape fields above are set directly by the test and are
    // not part of the description.
    static void Describe(Fields<ProbeAuraConfig>& f) {
        f.With(ConfigTypeId{9103});
        f.Base<EffectConfig>();
    }
};

class ProbeAura final : public EffectBase<ProbeAuraConfig>, public IEffectAuraProcessor {
public:
    using EffectBase::EffectBase;

    std::vector<std::string> Met;
    // Only counts, so that a pass through the area asks nothing of the heap.
    bool Quiet = false;
    // Goes up on entering and on leaving, in quiet mode too, so one object that comes and goes
    // adds 2.
    int Calls = 0;

    // Inside this class the method's name hides the enum of the same name, hence the namespace in
    // front of the type.
    corvane::AuraType AuraType() const override { return KindConfig().Kind; }
    float Radius() const override { return KindConfig().Radius; }
    float RadiusMultiplier() const override { return KindConfig().RadiusMultiplier; }
    corvane::AuraTargetType AuraTargetType() const override { return KindConfig().Target; }
    void EnterObject(const Ref<SceneObject>& target) override { Note("enter ", target); }
    void ExitObject(const Ref<SceneObject>& target) override { Note("exit ", target); }

private:
    void Note(const char* what, const Ref<SceneObject>& target) {
        ++Calls;
        // Quiet mode skips building the string and growing the vector, both of which may allocate.
        if (!Quiet)
            Met.push_back(what + target->Name());
    }
};

inline Ptr<IEffect> ProbeAuraConfig::MakeEffect() const {
    return MakeEffectOf<ProbeAura>(*this);
}

// Bodies with both holders, and records made in the test's own config store.
class EffectsFixture : public BattleFixture {
protected:
    struct Holders {
        Made Object;
        Ref<EffectHolder> Effects;
        Ref<BonusHolder> Bonuses;
    };

    Holders SpawnHolders(Plan plan = {}) {
        // Replaces a Before that the caller put into the plan; the plan's other settings are kept.
        plan.Before = [](SceneObject& node, Body&) {
            node.AddComponent<EffectHolder>();
            node.AddComponent<BonusHolder>();
        };
        const Made made = Spawn(plan);
        return {made, made.Node->GetComponent<EffectHolder>(), made.Node->GetComponent<BonusHolder>()};
    }

    // A player's ship whose effect holder hands its auras to the aura holder.
    Holders SpawnAuraShip() {
        Plan plan{.Name = "ship", .Layer = BodyLayer::LocalPlayer};
        plan.Before = [](SceneObject& node, Body&) {
            // The placeholder is a child of the ship's own node. The aura holder is added before
            // the effect holder because its reference is written into the effect holder's field.
            const Ref<SceneObject> placeholder = SceneObject::Create("auras", Ref<SceneObject>(&node));
            const Ref<AuraHolder> auras = node.AddComponent<AuraHolder>();
            SetField(*auras, "Placeholder", placeholder);
            SetField(*node.AddComponent<EffectHolder>(), "AuraHolder", auras);
            node.AddComponent<BonusHolder>();
        };
        const Made made = Spawn(plan);
        return {made, made.Node->GetComponent<EffectHolder>(), made.Node->GetComponent<BonusHolder>()};
    }

    // Works for a config type that has Params. The defaults give a persistent effect, for which
    // the limit of 0 plays no part.
    template <class T>
    Ptr<T> Record(EffectType type = EffectType::Persistent, float limit = 0) {
        const Ptr<T> config = ResourceSystem::Create<T>(Args("Effects/E{0}", ++_ids), _ids);
        config->Params.Type = type;
        config->Params.Limit = limit;
        return config;
    }

    // Without further arguments the bonus has priority 1 and an empty group link.
    Ptr<BonusConfig> Bonus(std::vector<EffectConfigLink> effects, int priority = 1, BonusGroupConfigLink group = {}) {
        const Ptr<BonusConfig> bonus = ResourceSystem::Create<BonusConfig>(Args("Bonuses/B{0}", ++_ids), _ids);
        bonus->EffectConfigs = std::move(effects);
        bonus->GroupPriority = priority;
        bonus->GroupConfig = group;
        return bonus;
    }

    Ptr<BonusGroupConfig> Group(BonusGroupType type) {
        const Ptr<BonusGroupConfig> group =
            ResourceSystem::Create<BonusGroupConfig>(Args("Bonuses/G{0}", ++_ids), _ids);
        group->Type = type;
        return group;
    }

    // Seconds of fixed steps.
    void Run(float seconds) { Steps(static_cast<int>(seconds / Time::FixedDelta + 0.5f)); }

private:
    // One counter serves effects, bonuses and groups, so the kinds do not share numbers within a
    // test. gtest builds a new fixture for each test, so it starts from 5000 again.
    uint32_t _ids = 5000;
};

} // namespace corvane
