/*
 * Effects that act on the bonus holder of their target: they grant lists at start and end, shift
 * limit multipliers while they run, remove bonuses, or reset bonus times. Each finds the holder
 * through the target and does nothing when there is none. Removing and resetting are done once in
 * OnStart, while the other two also have work in OnDestroy. Optional lists go through one helper,
 * so an unset list behaves like an empty one.
 */
#include "game/model/battle/effects/bonus_control_effects.h"

#include "base/fields/fields.h"
#include "game/ground/content/configs/tag_config.h"
#include "game/model/battle/effects/bonus_config.h"

namespace corvane {
namespace {

Ref<BonusHolder> HolderOf(const Ref<SceneObject>& target) {
    return target ? target->GetComponent<BonusHolder>() : nullptr;
}

// Returns a reference into the optional itself, or to one shared empty vector, so the optional
// must outlive its use.
template <class T>
const std::vector<T>& Listed(const std::optional<std::vector<T>>& list) {
    static const std::vector<T> none;
    return list ? *list : none;
}

// The lists are taken by value because a coroutine keeps its parameters in its own frame: they
// stay valid after the caller has returned and across each yield.
Routine PreloadControl(std::vector<BonusConfigLink> inBonuses, std::vector<EffectConfigLink> inEffects,
                       std::vector<BonusConfigLink> outBonuses, std::vector<EffectConfigLink> outEffects) {
    co_yield PreloadBonuses(std::move(inBonuses));
    co_yield PreloadEffects(std::move(inEffects));
    co_yield PreloadBonuses(std::move(outBonuses));
    co_yield PreloadEffects(std::move(outEffects));
}

} // namespace

void BonusControlEffectConfig::Describe(Fields<BonusControlEffectConfig>& f) {
    f.With(ConfigTypeId{168});
    f.Base<EffectConfig>();
    f("InEffects", &BonusControlEffectConfig::InEffects);
    f("InBonuses", &BonusControlEffectConfig::InBonuses);
    f("OutEffects", &BonusControlEffectConfig::OutEffects);
    f("OutBonuses", &BonusControlEffectConfig::OutBonuses);
}

Ptr<IEffect> BonusControlEffectConfig::MakeEffect() const {
    return MakeEffectOf<BonusControlEffect>(*this);
}

Routine BonusControlEffectConfig::PreloadEnumerator() const {
    // The in and out lists have the same types, so swapping them here would still compile.
    return PreloadControl(Listed(InBonuses), Listed(InEffects), Listed(OutBonuses), Listed(OutEffects));
}

void BonusControlEffect::OnStart() {
    const Ref<BonusHolder> holder = HolderOf(Target);
    if (!holder)
        return;
    // Effects go in before bonuses. The holder is tested again in between, because adding the
    // effects may have cost the target its holder.
    holder->Add(Listed(KindConfig().InEffects), SlotKind::None);
    if (const Ref<BonusHolder> still = holder)
        still->Add(Listed(KindConfig().InBonuses), SlotKind::None);
}

// Grants the out lists on top; nothing that OnStart granted is taken back here. The holder is
// looked up afresh.
void BonusControlEffect::OnDestroy() {
    const Ref<BonusHolder> holder = HolderOf(Target);
    if (!holder)
        return;
    holder->Add(Listed(KindConfig().OutEffects), SlotKind::None);
    if (const Ref<BonusHolder> still = holder)
        still->Add(Listed(KindConfig().OutBonuses), SlotKind::None);
}

void BonusLimitEffectConfig::Describe(Fields<BonusLimitEffectConfig>& f) {
    f.With(ConfigTypeId{169});
    f.Base<EffectConfig>();
    f("BonusTags", &BonusLimitEffectConfig::BonusTags);
    f("LimitMultiplier", &BonusLimitEffectConfig::LimitMultiplier);
}

Ptr<IEffect> BonusLimitEffectConfig::MakeEffect() const {
    return MakeEffectOf<BonusLimitEffect>(*this);
}

void BonusLimitEffect::AddToTags(float amount) {
    for (const TagConfigLink& tag : Listed(KindConfig().BonusTags))
        if (const Ref<BonusHolder> holder = _bonusHolder)
            holder->AddEffectLimitMultiplier(tag.Load(), amount);
}

void BonusLimitEffect::OnStart() {
    // Kept so that the end reaches the same holder as the start, without going through Target
    // again.
    _bonusHolder = HolderOf(Target);
    AddToTags(KindConfig().LimitMultiplier);
}

void BonusLimitEffect::OnDestroy() {
    AddToTags(-KindConfig().LimitMultiplier);
    // Cleared last: AddToTags needs the holder, and without it the added amounts would stay in
    // force.
    _bonusHolder = nullptr;
}

void RemoveBonusesEffectConfig::Describe(Fields<RemoveBonusesEffectConfig>& f) {
    f.With(ConfigTypeId{231});
    f.Base<EffectConfig>();
    f("BonusGroupConfig", &RemoveBonusesEffectConfig::BonusGroupConfig);
    f("BonusConfig", &RemoveBonusesEffectConfig::BonusConfig);
}

Ptr<IEffect> RemoveBonusesEffectConfig::MakeEffect() const {
    return MakeEffectOf<RemoveBonusesEffect>(*this);
}

void RemoveBonusesEffect::OnStart() {
    const Ref<BonusHolder> holder = HolderOf(Target);
    if (!holder)
        return;
    // Group and single bonus are independent, and either, both or neither may be set. The holder
    // is tested again before the second removal, since the first may have ended it.
    if (const Ptr<corvane::BonusGroupConfig> group = KindConfig().BonusGroupConfig.Load())
        holder->RemoveAll(*group);
    if (const Ptr<corvane::BonusConfig> bonus = KindConfig().BonusConfig.Load(); bonus && holder)
        holder->RemoveAll(*bonus);
}

void ResetBonusesEffectConfig::Describe(Fields<ResetBonusesEffectConfig>& f) {
    f.With(ConfigTypeId{232});
    f.Base<EffectConfig>();
    f("Bonuses", &ResetBonusesEffectConfig::Bonuses);
}

Ptr<IEffect> ResetBonusesEffectConfig::MakeEffect() const {
    return MakeEffectOf<ResetBonusesEffect>(*this);
}

void ResetBonusesEffect::OnStart() {
    // Links that load nothing are skipped. The holder is looked up again for each bonus, so the
    // loop does not lean on one found before an earlier reset.
    for (const BonusConfigLink& link : Listed(KindConfig().Bonuses))
        if (const Ptr<BonusConfig> bonus = link.Load())
            if (const Ref<BonusHolder> holder = HolderOf(Target))
                holder->ResetTime(*bonus);
}

const Registered<BonusControlEffectConfig, BonusLimitEffectConfig, RemoveBonusesEffectConfig, ResetBonusesEffectConfig>
    registered;

} // namespace corvane
