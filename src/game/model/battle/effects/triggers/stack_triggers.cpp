/*
 * Turns stacked or marked bonuses into further grants. The two counters look up the bonus holder
 * of their object at start; a repeated add raises the count and runs Trigger, which compares the
 * count with the configured targets, grants the lists and may set the count back to 1. The mark
 * trigger keeps no count: it listens to the holder of its own object and answers marked bonuses
 * that arrive or leave with its in or out lists. The preload routines walk the same lists that the
 * effects later grant.
 */
#include "game/model/battle/effects/triggers/stack_triggers.h"

#include "base/fields/fields.h"
#include "game/model/battle/effects/triggers/effect_grants.h"

#include <algorithm>

namespace corvane {
namespace {

// The lists are taken by value because a coroutine can run on after its caller has returned: such
// parameters live in the coroutine's own frame, while references to the temporaries made by Or
// would dangle.
Routine PreloadBoth(std::vector<EffectConfigLink> effects, std::vector<BonusConfigLink> bonuses) {
    co_yield PreloadEffects(std::move(effects));
    co_yield PreloadBonuses(std::move(bonuses));
}

// Empty entries are skipped and an absent list counts as an empty one. The reference to an item
// stays valid across a co_yield because the vector belongs to the coroutine frame.
Routine PreloadItems(std::vector<std::optional<CountableTriggerItem>> items) {
    for (const std::optional<CountableTriggerItem>& item : items)
        if (item) {
            co_yield PreloadBonuses(item->Bonuses.value_or(std::vector<BonusConfigLink>{}));
            co_yield PreloadEffects(item->Effects.value_or(std::vector<EffectConfigLink>{}));
        }
}

Routine PreloadMarks(std::vector<EffectConfigLink> in, std::vector<EffectConfigLink> out,
                     std::vector<BonusConfigLink> inBonuses, std::vector<BonusConfigLink> outBonuses) {
    co_yield PreloadEffects(std::move(in));
    co_yield PreloadEffects(std::move(out));
    co_yield PreloadBonuses(std::move(inBonuses));
    co_yield PreloadBonuses(std::move(outBonuses));
}

// Returns a copy, so a preload routine owns its lists and doesn't depend on the config they came
// from.
template <class T>
std::vector<T> Or(const std::optional<std::vector<T>>& list) {
    return list.value_or(std::vector<T>{});
}

} // namespace

// The header only declares this body, so a counter whose config is defined in another source file
// needs the definition moved to where that file can see it.
template <class TConfig>
void StackCounterEffect<TConfig>::OnStart() {
    _bonusHolder = EffectGrants::OwnBonusHolder(this->Target);
}

void StackableTriggerConfig::Describe(Fields<StackableTriggerConfig>& f) {
    f.With(ConfigTypeId{251});
    // RemoveAfterTrigger, which Trigger reads, is inherited and therefore not among the fields
    // below.
    f.Base<EffectStackableConfig>();
    f("TriggerThreshold", &StackableTriggerConfig::TriggerThreshold);
    f("Effects", &StackableTriggerConfig::Effects);
    f("Bonuses", &StackableTriggerConfig::Bonuses);
}

Ptr<IEffect> StackableTriggerConfig::MakeEffect() const {
    return MakeEffectOf<StackableTriggerEffect>(*this);
}

Routine StackableTriggerConfig::PreloadEnumerator() const {
    return PreloadBoth(Or(Effects), Or(Bonuses));
}

// With TriggerThreshold 3 the count starts at 1, the first add gives 2 and the second gives 3,
// which fires and sets it back to 1; from then on every second add fires. With a threshold of 1 or
// 2 every add fires.
void StackableTriggerEffect::Trigger() {
    const StackableTriggerConfig& config = KindConfig();
    if (Count() < config.TriggerThreshold)
        return;
    // A grant can lead to this effect being let go, and the count and the active flag are still
    // written afterwards.
    const Ptr<Object> keep(this);
    EffectGrants::Grant(_bonusHolder, config.Effects);
    EffectGrants::Grant(_bonusHolder, config.Bonuses);
    SetCount(1);
    _internalActive = !config.RemoveAfterTrigger;
}

void CountableTriggerItem::Describe(Fields<CountableTriggerItem>& f) {
    f("TargetCount", &CountableTriggerItem::TargetCount);
    f("MultyRun", &CountableTriggerItem::MultyRun);
    f("ResetCountAfterTrigger", &CountableTriggerItem::ResetCountAfterTrigger);
    f("ResetTimeAfterTrigger", &CountableTriggerItem::ResetTimeAfterTrigger);
    f("RemoveAfterTrigger", &CountableTriggerItem::RemoveAfterTrigger);
    f("Effects", &CountableTriggerItem::Effects);
    f("Bonuses", &CountableTriggerItem::Bonuses);
}

void CountableTriggerConfig::Describe(Fields<CountableTriggerConfig>& f) {
    f.With(ConfigTypeId{176});
    f.Base<EffectStackableConfig>();
    f("Items", &CountableTriggerConfig::Items);
}

Ptr<IEffect> CountableTriggerConfig::MakeEffect() const {
    return MakeEffectOf<CountableTriggerEffect>(*this);
}

Routine CountableTriggerConfig::PreloadEnumerator() const {
    return PreloadItems(Or(Items));
}

// Items are tested in list order and the count is read afresh for each. With targets 3 and 5 and a
// count of 5, the first item fires only with MultyRun; if it then resets the count, the second
// item sees 1 and stays silent.
void CountableTriggerEffect::Trigger() {
    const CountableTriggerConfig& config = KindConfig();
    if (!config.Items)
        return;
    const Ptr<Object> keep(this);
    for (const std::optional<CountableTriggerItem>& item : *config.Items) {
        if (!item || Count() < item->TargetCount || !_bonusHolder || (Count() != item->TargetCount && !item->MultyRun))
            continue;
        EffectGrants::Grant(_bonusHolder, item->Effects);
        EffectGrants::Grant(_bonusHolder, item->Bonuses);
        // The count goes back only after both lists are granted, and later items in this same pass
        // already see the 1.
        if (item->ResetCountAfterTrigger)
            SetCount(1);
        if (item->ResetTimeAfterTrigger)
            Reset();
        // Either flag, the item's own or the one for the whole config, is enough to make the
        // effect report itself inactive.
        _internalActive = !item->RemoveAfterTrigger && !config.RemoveAfterTrigger;
    }
}

void MarkEffectConfig::Describe(Fields<MarkEffectConfig>& f) {
    f.With(ConfigTypeId{215});
    f.Base<EffectConfig>();
}

Ptr<IEffect> MarkEffectConfig::MakeEffect() const {
    return MakeEffectOf<MarkEffect>(*this);
}

void MarkTriggerEffectConfig::Describe(Fields<MarkTriggerEffectConfig>& f) {
    f.With(ConfigTypeId{216});
    f.Base<EffectConfig>();
    f("Mark", &MarkTriggerEffectConfig::Mark);
    f("InEffects", &MarkTriggerEffectConfig::InEffects);
    f("InBonuses", &MarkTriggerEffectConfig::InBonuses);
    f("ControlIn", &MarkTriggerEffectConfig::ControlIn);
    f("OutEffects", &MarkTriggerEffectConfig::OutEffects);
    f("OutBonuses", &MarkTriggerEffectConfig::OutBonuses);
    f("ControlOut", &MarkTriggerEffectConfig::ControlOut);
}

Ptr<IEffect> MarkTriggerEffectConfig::MakeEffect() const {
    return MakeEffectOf<MarkTriggerEffect>(*this);
}

Routine MarkTriggerEffectConfig::PreloadEnumerator() const {
    return PreloadMarks(Or(InEffects), Or(OutEffects), Or(InBonuses), Or(OutBonuses));
}

// Without a holder nothing is subscribed, and OnDestroy then finds _holder null and has nothing to
// undo.
void MarkTriggerEffect::OnStart() {
    _holder = EffectGrants::OwnBonusHolder(Target);
    if (!_holder)
        return;
    _holder->AddEvent.Add(this, &MarkTriggerEffect::OnAdded);
    _holder->RemoveEvent.Add(this, &MarkTriggerEffect::OnRemoved);
}

// One effect with the mark's config id is enough; null entries in the bonus's list are passed
// over.
bool MarkTriggerEffect::Marked(const IBonusData& bonus) const {
    const uint32_t mark = KindConfig().Mark.Id().Id;
    const std::vector<Ptr<IEffect>>& effects = bonus.Effects();
    return std::any_of(effects.begin(), effects.end(),
                       [&](const Ptr<IEffect>& effect) { return effect && effect->Config().ConfigId() == mark; });
}

void MarkTriggerEffect::OnAdded(IBonusData& bonus) {
    if (_granting || !Marked(bonus))
        return;
    const Ptr<Object> keep(this);
    const MarkTriggerEffectConfig& config = KindConfig();
    // Set around the take back as well as the grants, so a marked bonus removed or added by this
    // call doesn't enter OnAdded or OnRemoved again.
    _granting = true;
    // The out bonuses go before the in lists are granted, so the two sides don't overlap when
    // ControlOut is set.
    if (config.ControlOut)
        EffectGrants::TakeBack(_holder, _bonusesOut);
    // Only a controlled side is recorded; with a null list the bonuses can't be taken back later.
    // Records add up: two marked arrivals in a row leave two sets in _bonusesIn, and the next
    // marked removal takes back both.
    EffectGrants::Grant(_holder, config.InEffects, config.ControlIn ? &_bonusesIn : nullptr);
    EffectGrants::Grant(_holder, config.InBonuses, config.ControlIn ? &_bonusesIn : nullptr);
    _granting = false;
}

// The mirror of OnAdded: ControlIn decides whether the in bonuses end here, ControlOut whether the
// out bonuses are remembered for the next arrival.
void MarkTriggerEffect::OnRemoved(IBonusData& bonus) {
    if (_granting || !Marked(bonus))
        return;
    const Ptr<Object> keep(this);
    const MarkTriggerEffectConfig& config = KindConfig();
    _granting = true;
    if (config.ControlIn)
        EffectGrants::TakeBack(_holder, _bonusesIn);
    EffectGrants::Grant(_holder, config.OutEffects, config.ControlOut ? &_bonusesOut : nullptr);
    EffectGrants::Grant(_holder, config.OutBonuses, config.ControlOut ? &_bonusesOut : nullptr);
    _granting = false;
}

void MarkTriggerEffect::OnDestroy() {
    // What was granted stays in force.
    if (const Ref<BonusHolder> holder = std::exchange(_holder, nullptr)) {
        holder->AddEvent.Remove(this, &MarkTriggerEffect::OnAdded);
        holder->RemoveEvent.Remove(this, &MarkTriggerEffect::OnRemoved);
    }
    // Clearing drops the records only; it removes nothing from the holder.
    _bonusesIn.clear();
    _bonusesOut.clear();
}

// A const object at namespace scope has internal linkage, so other source files can each have a
// registered of their own.
const Registered<StackableTriggerConfig, CountableTriggerItem, CountableTriggerConfig, MarkEffectConfig,
                 MarkTriggerEffectConfig>
    registered;

} // namespace corvane
