#pragma once

#include "base/signal.h"
#include "game/model/battle/combat/damage_value.h"
#include "game/model/battle/controller/gameplay_behaviour.h"
#include "game/model/battle/effects/effect.h"
#include "game/model/mechanics/stats/param_values.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace corvane {

class AuraHolder;
class EffectConfig;

// An effect that changes the stats of the ship that holds it. A paused one gives the zero set.
class IEffectShipValuesProcessor {
public:
    virtual ~IEffectShipValuesProcessor() = default;

    virtual const ParamValues& Additional() const = 0;
    virtual const ParamValues& Multiply() const = 0;
};

class IEffectHolder {
public:
    virtual ~IEffectHolder() = default;

    virtual Ptr<IEffect> Add(const Ptr<EffectConfig>& config, SlotKind slotKind, bool autoRemove) = 0;
    virtual void Pause(const std::vector<Ptr<IEffect>>& effects) = 0;
    virtual void Resume(const std::vector<Ptr<IEffect>>& effects) = 0;
    virtual void Remove(const Ptr<IEffect>& effect) = 0;
};

// The running effects of one battle object. It makes effects from configs by their stacking rules, starts, pauses,
// resumes and removes them, and sorts them by role: damage filters, which the body passes incoming damage through, and
// stat processors, whose sums the ship recomputes its stats from whenever they change.
class EffectHolder : public GameplayBehaviour, public IEffectHolder {
public:
    // After an effect was added or removed.
    Signal<> EffectsChangeEvent;
    // When a stat processor is added, removed, paused or resumed.
    Signal<IEffectShipValuesProcessor&> EffectShipValuesChangeEvent;

    // The effect that now carries the config, new or existing; null for no config.
    Ptr<IEffect> Add(const Ptr<EffectConfig>& config, SlotKind slotKind, bool autoRemove) override;
    // Starts and lists an effect already made.
    Ptr<IEffect> Add(const Ptr<IEffect>& effect, SlotKind slotKind, bool autoRemove);
    void Pause(const std::vector<Ptr<IEffect>>& effects) override;
    void Resume(const std::vector<Ptr<IEffect>>& effects) override;
    void Remove(const Ptr<IEffect>& effect) override;

    bool HasEffect(const EffectConfig& config) const;
    template <class T>
    int EffectsCount() const;
    template <class T>
    std::vector<Ptr<T>> GetEffects() const;
    const std::vector<Ptr<IEffect>>& Effects() const { return _effects; }
    const Ref<AuraHolder>& Auras() const { return _auraHolder; }
    ParamValues AdditionalShipValues() const;
    ParamValues MultiplyShipValues() const;
    DamageValue DamageFilter(const DamageValue& damage) const;
    void DebugPrintEffects() const;

    static void Describe(Fields<EffectHolder>& f);
    void OnEnable() override;
    void OnDisable() override;

private:
    // Takes the effect out whatever its stack count.
    void RemoveEffect(const Ptr<IEffect>& effect, bool unstack);

    Ref<AuraHolder> _auraHolder;
    std::vector<IDamageFilter*> _damageProcessors;
    std::vector<Ptr<IEffect>> _effects;
    std::vector<IEffectShipValuesProcessor*> _shipValuesProcessors;
    // Effects whose removal has begun; they stay listed until their Destroy has returned.
    std::vector<IEffect*> _removing;
    // Effects whose Start is under way, not listed yet, and those of them whose removal was asked for meanwhile.
    std::vector<IEffect*> _starting;
    std::vector<IEffect*> _removedWhileStarting;
    // Counts the disables, so that an add can tell that its object went away while the effect started.
    int _disables = 0;
    // From a disable until the next enable: what is added then is removed at once.
    bool _disabled = false;
};

template <class T>
int EffectHolder::EffectsCount() const {
    int count = 0;
    for (const Ptr<IEffect>& effect : _effects)
        count += dynamic_cast<T*>(effect.Get()) != nullptr;
    return count;
}

template <class T>
std::vector<Ptr<T>> EffectHolder::GetEffects() const {
    std::vector<Ptr<T>> found;
    for (const Ptr<IEffect>& effect : _effects)
        if (auto* typed = dynamic_cast<T*>(effect.Get()))
            found.emplace_back(typed);
    return found;
}

// The battle-wide counters of the death-chain triggers; emptied when a battle stops.
namespace EffectGlobalValues {
std::unordered_map<std::string, int>& KillsByBodyTag();
void Cleanup();
} // namespace EffectGlobalValues

} // namespace corvane
