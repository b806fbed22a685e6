/*
 * Runs the effects of one battle object from their start to their removal and keeps the role lists
 * in step with the main list. A config passed to Add either extends a running effect or becomes a
 * new one, which is started first and listed afterwards. Starting or ending an effect can call
 * back into the holder, so effects in either state are tracked apart and a removal asked for
 * during a start is put off until the effect is listed. Disabling the object empties the holder.
 */
#include "game/model/battle/effects/effect_holder.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/scene/scene_object.h"
#include "game/model/battle/effects/aura_holder.h"
#include "game/model/battle/effects/effect_config.h"

#include <algorithm>

namespace corvane {

namespace {

bool Contains(const std::vector<Ptr<IEffect>>& effects, const IEffect* effect) {
    return std::any_of(effects.begin(), effects.end(), [&](const Ptr<IEffect>& held) { return held.Get() == effect; });
}

} // namespace

void EffectHolder::Describe(Fields<EffectHolder>& f) {
    f("AuraHolder", &EffectHolder::_auraHolder);
}

// Tries the cheaper outcomes first: count up a stackable effect, then extend a limited one, and
// only then make a new effect. A matching effect without the needed interface is passed over, so
// the config can still end up as a new effect. When a running effect is reused, slotKind and
// autoRemove are ignored.
Ptr<IEffect> EffectHolder::Add(const Ptr<EffectConfig>& config, SlotKind slotKind, bool autoRemove) {
    if (!config)
        return nullptr;
    if (dynamic_cast<const EffectStackableConfig*>(config.Get())) {
        for (const Ptr<IEffect>& held : _effects)
            if (IEffectStackable* stackable = held->AsStackable(); stackable && held->Config() == *config) {
                // A count that fires may add effects here, which moves the list that `held` is in.
                const Ptr<IEffect> found = held;
                stackable->IncrementCounter();
                return found;
            }
    }
    // StackLimits() also checks the type, so a Persistent config with the flag set gets a second
    // effect.
    if (config->StackLimits()) {
        for (const Ptr<IEffect>& held : _effects)
            if (held->Config() == *config)
                if (IEffectLimited* limited = held->AsLimited()) {
                    limited->IncreaseLimit();
                    return held;
                }
    }
    return Add(config->MakeEffect(), slotKind, autoRemove);
}

Ptr<IEffect> EffectHolder::Add(const Ptr<IEffect>& effect, SlotKind slotKind, bool autoRemove) {
    if (!effect)
        return nullptr;
    // The start may destroy this holder's object at once; the holder stays readable until the effect is taken out.
    const Ptr<EffectHolder> keep(this);
    // The flag alone would miss an object that was disabled and enabled again during the start:
    // _disabled is false by then, but the count has gone from, say, 3 to 4.
    const int disables = _disables;
    // Until the start returns the effect is not in _effects, so HasEffect, Pause and Resume do not
    // see it.
    _starting.push_back(effect.Get());
    try {
        effect->Start(ContextNullable(), Ref<SceneObject>(&Node()), slotKind, Ref<EffectHolder>(this), autoRemove);
    } catch (...) {
        // Both lists hold raw pointers, and one left behind could match a later effect at the same
        // address.
        std::erase(_starting, effect.Get());
        std::erase(_removedWhileStarting, effect.Get());
        throw;
    }
    std::erase(_starting, effect.Get());
    // What the effect set off as it started may already have asked for it to go.
    const bool removed = std::erase(_removedWhileStarting, effect.Get()) > 0;
    _effects.push_back(effect);
    if (auto* filter = dynamic_cast<IDamageFilter*>(effect.Get()))
        _damageProcessors.push_back(filter);
    if (auto* processor = dynamic_cast<IEffectShipValuesProcessor*>(effect.Get())) {
        // Listed before the event, so a listener that recomputes the sums already counts this
        // processor.
        _shipValuesProcessors.push_back(processor);
        EffectShipValuesChangeEvent(*processor);
    }
    if (auto* aura = dynamic_cast<IEffectAuraProcessor*>(effect.Get()); aura && _auraHolder)
        _auraHolder->AddAura(*aura);
    EffectsChangeEvent();
    // An object that went away while the effect started keeps nothing of it into its next life.
    if (_disabled || disables != _disables || removed)
        RemoveEffect(effect, false);
    // Returned even if it was just removed again, so a non-null result does not prove that the
    // effect is still held.
    return effect;
}

void EffectHolder::Remove(const Ptr<IEffect>& effect) {
    RemoveEffect(effect, true);
}

void EffectHolder::RemoveEffect(const Ptr<IEffect>& effect, bool unstack) {
    // Only noted here; Add finishes the removal with unstack false, so a stack count cannot hold
    // the effect back.
    if (effect && std::find(_starting.begin(), _starting.end(), effect.Get()) != _starting.end()) {
        _removedWhileStarting.push_back(effect.Get());
        return;
    }
    if (!effect || !Contains(_effects, effect.Get()))
        return;
    // A last hook of a removal that is under way, such as a damage tick that kills the object, removes nothing twice.
    if (std::find(_removing.begin(), _removing.end(), effect.Get()) != _removing.end())
        return;
    // A count still at 1 after the decrement keeps the effect listed, while 0 goes on to the full
    // removal. Callers that pass unstack as false skip the count altogether.
    if (const auto* config = dynamic_cast<const EffectStackableConfig*>(&effect->Config());
        unstack && config && config->UnstackOnRemove)
        if (IEffectStackable* stackable = effect->AsStackable()) {
            stackable->DecrementCounter();
            if (stackable->Count() > 0)
                return;
        }
    const Ptr<IEffect> keep = effect;
    // The effect's end may destroy this holder's object at once; the holder stays readable until the effect is out.
    const Ptr<EffectHolder> held(this);
    _removing.push_back(effect.Get());
    // The role lists hold raw pointers, so they let go before the effect is destroyed, and the
    // sums already lack it when the event goes out.
    if (auto* filter = dynamic_cast<IDamageFilter*>(effect.Get()))
        std::erase(_damageProcessors, filter);
    if (auto* processor = dynamic_cast<IEffectShipValuesProcessor*>(effect.Get())) {
        std::erase(_shipValuesProcessors, processor);
        EffectShipValuesChangeEvent(*processor);
    }
    if (auto* aura = dynamic_cast<IEffectAuraProcessor*>(effect.Get()); aura && _auraHolder)
        _auraHolder->RemoveAura(*aura);
    try {
        effect->Destroy();
    } catch (...) {
        // A failed Destroy still takes the effect off the lists, but EffectsChangeEvent is not
        // sent.
        std::erase(_removing, effect.Get());
        std::erase_if(_effects, [&](const Ptr<IEffect>& held) { return held.Get() == effect.Get(); });
        throw;
    }
    std::erase(_removing, effect.Get());
    std::erase_if(_effects, [&](const Ptr<IEffect>& held) { return held.Get() == effect.Get(); });
    EffectsChangeEvent();
}

void EffectHolder::Pause(const std::vector<Ptr<IEffect>>& effects) {
    for (const Ptr<IEffect>& effect : effects) {
        if (!effect || !Contains(_effects, effect.Get()))
            continue;
        IEffectLimited* limited = effect->AsLimited();
        // Pauses are not counted: a second one changes nothing and a single Resume ends them both.
        // Effects without a limit cannot be paused.
        if (!limited || limited->Paused())
            continue;
        limited->SetPaused(true);
        // A paused processor stays listed but gives the zero set, so the sums change and listeners
        // must hear of it.
        if (auto* processor = dynamic_cast<IEffectShipValuesProcessor*>(effect.Get()))
            EffectShipValuesChangeEvent(*processor);
    }
}

void EffectHolder::Resume(const std::vector<Ptr<IEffect>>& effects) {
    for (const Ptr<IEffect>& effect : effects) {
        if (!effect || !Contains(_effects, effect.Get()))
            continue;
        IEffectLimited* limited = effect->AsLimited();
        // Effects that are not paused are left alone, so no needless event is sent.
        if (!limited || !limited->Paused())
            continue;
        limited->SetPaused(false);
        if (auto* processor = dynamic_cast<IEffectShipValuesProcessor*>(effect.Get()))
            EffectShipValuesChangeEvent(*processor);
    }
}

bool EffectHolder::HasEffect(const EffectConfig& config) const {
    return std::any_of(_effects.begin(), _effects.end(),
                       [&](const Ptr<IEffect>& held) { return held->Config() == config; });
}

ParamValues EffectHolder::AdditionalShipValues() const {
    ParamValues sum = ParamValues::Zero;
    for (const IEffectShipValuesProcessor* processor : _shipValuesProcessors)
        sum = sum + processor->Additional();
    return sum;
}

// The multipliers are added together, not multiplied, and with no processors the result is the
// zero set rather than ones.
ParamValues EffectHolder::MultiplyShipValues() const {
    ParamValues sum = ParamValues::Zero;
    for (const IEffectShipValuesProcessor* processor : _shipValuesProcessors)
        sum = sum + processor->Multiply();
    return sum;
}

DamageValue EffectHolder::DamageFilter(const DamageValue& damage) const {
    return DamageUtils::ApplyFilters(damage, _damageProcessors);
}

void EffectHolder::DebugPrintEffects() const {
    if (_effects.empty()) {
        Log::Info("Empty");
        return;
    }
    for (const Ptr<IEffect>& effect : _effects)
        Log::Info("{0}", effect->Config().ShortName());
}

// Only lets effects be added again; those cleared by the disable do not come back.
void EffectHolder::OnEnable() {
    _disabled = false;
}

// The count and the flag are set before the clearing, so an effect added by a removal is itself
// removed as soon as it has started.
void EffectHolder::OnDisable() {
    ++_disables;
    _disabled = true;
    // Whatever a removal grants on its way out goes too, and a stack counter leaves whatever its count.
    const auto pending = [this] {
        // Effects already being removed do not count. If a Destroy led here, RemoveEffect would
        // keep turning its effect away and the loop would never end.
        return std::any_of(_effects.begin(), _effects.end(), [this](const Ptr<IEffect>& held) {
            return std::find(_removing.begin(), _removing.end(), held.Get()) == _removing.end();
        });
    };
    while (pending()) {
        // Removals erase from _effects, so the pass walks a copy; the outer loop catches what was
        // listed meanwhile.
        const std::vector<Ptr<IEffect>> copy = _effects;
        for (const Ptr<IEffect>& effect : copy)
            RemoveEffect(effect, false);
    }
}

namespace EffectGlobalValues {

// Returns the one shared map by reference, so a caller's changes are seen by everyone until
// Cleanup.
std::unordered_map<std::string, int>& KillsByBodyTag() {
    static std::unordered_map<std::string, int> kills;
    return kills;
}

void Cleanup() {
    KillsByBodyTag().clear();
}

} // namespace EffectGlobalValues

const Registered<EffectHolder> registered;

} // namespace corvane
