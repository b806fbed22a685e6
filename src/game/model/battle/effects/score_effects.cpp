/*
 * Passes coins, combo steps, score points and counter steps from effect configs to the battle's
 * score system. Each effect fetches that system through ScoreOf in OnStart and makes one call on
 * it; without a context or a score system it does nothing. Only the combo lock keeps state past
 * its start: it remembers the system it locked and unlocks that one in OnDestroy.
 */
#include "game/model/battle/effects/score_effects.h"

#include "base/fields/fields.h"

namespace corvane {
namespace {

// Folds two cases into one null, a missing context and a context without a score system, so that
// callers need a single test.
Ref<IGameplayScoreSystem> ScoreOf(IGameplayContext* context) {
    return context ? context->Score() : nullptr;
}

} // namespace

void AddCoinsEffectConfig::Describe(Fields<AddCoinsEffectConfig>& f) {
    f.With(ConfigTypeId{156});
    f.Base<EffectConfig>();
    f("Value", &AddCoinsEffectConfig::Value);
}

Ptr<IEffect> AddCoinsEffectConfig::MakeEffect() const {
    return MakeEffectOf<AddCoinsEffect>(*this);
}

void AddCoinsEffect::OnStart() {
    if (const Ref<IGameplayScoreSystem> score = ScoreOf(Context))
        score->AddCoins(KindConfig().Value);
}

void AddComboEffectConfig::Describe(Fields<AddComboEffectConfig>& f) {
    f.With(ConfigTypeId{157});
    f.Base<EffectConfig>();
    f("Value", &AddComboEffectConfig::Value);
}

Ptr<IEffect> AddComboEffectConfig::MakeEffect() const {
    return MakeEffectOf<AddComboEffect>(*this);
}

void AddComboEffect::OnStart() {
    // The cast drops the fraction towards zero: 1.9 adds 1 step, 0.5 passes 0 and -1.5 passes -1.
    if (const Ref<IGameplayScoreSystem> score = ScoreOf(Context))
        score->AddCombo(static_cast<int32_t>(KindConfig().Value));
}

void AddScoreEffectConfig::Describe(Fields<AddScoreEffectConfig>& f) {
    f.With(ConfigTypeId{165});
    f.Base<EffectConfig>();
    f("Value", &AddScoreEffectConfig::Value);
}

Ptr<IEffect> AddScoreEffectConfig::MakeEffect() const {
    return MakeEffectOf<AddScoreEffect>(*this);
}

void AddScoreEffect::OnStart() {
    // A float holds whole numbers exactly only up to 16777216, so a larger value may be rounded
    // here.
    if (const Ref<IGameplayScoreSystem> score = ScoreOf(Context))
        score->AddScore(static_cast<float>(KindConfig().Value));
}

void ResetComboEffectConfig::Describe(Fields<ResetComboEffectConfig>& f) {
    f.With(ConfigTypeId{233});
    f.Base<EffectConfig>();
}

Ptr<IEffect> ResetComboEffectConfig::MakeEffect() const {
    return MakeEffectOf<ResetComboEffect>(*this);
}

void ResetComboEffect::OnStart() {
    if (const Ref<IGameplayScoreSystem> score = ScoreOf(Context))
        score->ResetCombo();
}

void LockResetComboEffectConfig::Describe(Fields<LockResetComboEffectConfig>& f) {
    f.With(ConfigTypeId{212});
    f.Base<EffectConfig>();
}

Ptr<IEffect> LockResetComboEffectConfig::MakeEffect() const {
    return MakeEffectOf<LockResetComboEffect>(*this);
}

void LockResetComboEffect::OnStart() {
    // The member is set even when it ends up null, and a null here means that no lock was taken
    // and none will be released.
    _locked = ScoreOf(Context);
    if (const Ref<IGameplayScoreSystem> score = _locked)
        score->LockResetCombo();
}

void LockResetComboEffect::OnDestroy() {
    // Emptying the member while reading it keeps locks and unlocks paired: a second call finds
    // null and cannot release a lock that another effect holds.
    if (const Ref<IGameplayScoreSystem> score = std::exchange(_locked, nullptr))
        score->UnlockResetCombo();
}

void CustomCounterChangeEffectConfig::Describe(Fields<CustomCounterChangeEffectConfig>& f) {
    f.With(ConfigTypeId{177});
    f.Base<EffectConfig>();
    f("Value", &CustomCounterChangeEffectConfig::Value);
}

Ptr<IEffect> CustomCounterChangeEffectConfig::MakeEffect() const {
    return MakeEffectOf<CustomCounterChangeEffect>(*this);
}

void CustomCounterChangeEffect::OnStart() {
    // This form takes an amount alone, while AddCustomCounterEffect calls the one that also takes
    // a tag id.
    if (const Ref<IGameplayScoreSystem> score = ScoreOf(Context))
        score->AddCustomCounter(KindConfig().Value);
}

void AddCustomCounterEffectConfig::Describe(Fields<AddCustomCounterEffectConfig>& f) {
    f.With(ConfigTypeId{159});
    f.Base<EffectConfig>();
    f("CounterTag", &AddCustomCounterEffectConfig::CounterTag);
    f("Count", &AddCustomCounterEffectConfig::Count);
}

Ptr<IEffect> AddCustomCounterEffectConfig::MakeEffect() const {
    return MakeEffectOf<AddCustomCounterEffect>(*this);
}

void AddCustomCounterEffect::OnStart() {
    if (const Ref<IGameplayScoreSystem> score = ScoreOf(Context))
        score->AddCustomCounter(KindConfig().CounterTag.Id().Id, KindConfig().Count);
}

// A config added to this file has to be named in this list too.
const Registered<AddCoinsEffectConfig, AddComboEffectConfig, AddScoreEffectConfig, ResetComboEffectConfig,
                 LockResetComboEffectConfig, CustomCounterChangeEffectConfig, AddCustomCounterEffectConfig>
    registered;

} // namespace corvane
