/*
 * Picks one set of effects and bonuses as an effect starts and hands it to the target's own bonus
 * holder. One kind picks by a weighted random roll, the other by the config id of the running
 * battle's mode. Both follow the same path: find the holder, choose, copy the choice, then grant
 * effects before bonuses. The preload side runs on the config alone, so the random kind loads all
 * of its entries, while the mode kind repeats the lookup that its start will make.
 */
#include "game/model/battle/effects/modes/choice_effects.h"

#include "base/fields/fields.h"
#include "base/math/random.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/controller/gameplay_options.h"
#include "game/model/battle/effects/triggers/effect_grants.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/modes/mode_config.h"

#include <limits>

namespace corvane {
namespace {

// Turns an absent list into an empty one and returns a copy, so the caller owns the result.
template <class T>
std::vector<T> Or(const std::optional<std::vector<T>>& list) {
    return list.value_or(std::vector<T>{});
}

// The list is taken by value because a coroutine keeps its parameters in its own frame. A
// reference would dangle, since the caller passes a temporary that is gone before the routine is
// resumed.
Routine PreloadItems(std::vector<std::optional<RandomEffectConfig::Item>> items) {
    for (const std::optional<RandomEffectConfig::Item>& item : items)
        if (item) {
            co_yield PreloadEffects(Or(item->Effects));
            co_yield PreloadBonuses(Or(item->Bonuses));
        }
}

// Gives callers a routine that ends at once, so they need no special case for having nothing to
// load.
Routine PreloadNothing() {
    co_return;
}

Routine PreloadBoth(std::vector<EffectConfigLink> effects, std::vector<BonusConfigLink> bonuses) {
    co_yield PreloadEffects(std::move(effects));
    co_yield PreloadBonuses(std::move(bonuses));
}

// The config id of the mode of a battle; 0 without one.
uint32_t ModeIdOf(const IGameplayContext* context) {
    const Ptr<ModeConfig> mode = context ? context->Options().Mode() : nullptr;
    return mode ? mode->ConfigId() : 0;
}

} // namespace

void RandomEffectConfig::Item::Describe(Fields<Item>& f) {
    f("Weight", &Item::Weight);
    f("Effects", &Item::Effects);
    f("Bonuses", &Item::Bonuses);
    f("Sound", &Item::Sound);
}

void RandomEffectConfig::Describe(Fields<RandomEffectConfig>& f) {
    f.With(ConfigTypeId{230});
    f.Base<EffectConfig>();
    f("RandomItems", &RandomEffectConfig::RandomItems);
}

Ptr<IEffect> RandomEffectConfig::MakeEffect() const {
    return MakeEffectOf<RandomEffect>(*this);
}

Routine RandomEffectConfig::PreloadEnumerator() const {
    return PreloadItems(Or(RandomItems));
}

// Walks the list, taking each weight off the roll until nothing is left. With weights 1 and 3 and
// a value of 0.5 the roll is 2: the first entry leaves 1, the second leaves -2 and is drawn. The
// result points into this config's list and lives no longer than it.
const RandomEffectConfig::Item* RandomEffectConfig::Draw(float value) const {
    if (!RandomItems)
        return nullptr;
    // An absent entry weighs nothing.
    const auto weight = [](const std::optional<Item>& item) { return item ? item->Weight : 0.0f; };
    float total = 0;
    for (const std::optional<Item>& item : *RandomItems)
        total += weight(item);
    float roll = total * value;
    for (const std::optional<Item>& item : *RandomItems) {
        roll -= weight(item);
        // An absent entry is stepped over even when the roll is already used up, so the next
        // present one is drawn.
        if (item && roll <= std::numeric_limits<float>::denorm_min())
            return &*item;
    }
    return nullptr;
}

void RandomEffect::OnStart() {
    const Ref<BonusHolder> holder = EffectGrants::OwnBonusHolder(Target);
    if (!holder)
        return;
    // The random number is taken only once a holder is known, so an effect without one does not
    // advance the generator.
    const RandomEffectConfig::Item* drawn = KindConfig().Draw(Random::Current().Value());
    if (!drawn)
        return;
    // Copied: a grant may let go of this effect and its config.
    const RandomEffectConfig::Item item = *drawn;
    // Holds this effect until the method returns, because the sound below still uses it after the
    // grants.
    const Ptr<Object> keep(this);
    EffectGrants::Grant(holder, item.Effects);
    EffectGrants::Grant(holder, item.Bonuses);
    if (!item.Sound)
        return;
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        if (const Ptr<SoundEventsChain> chain = item.Sound.Config())
            sounds->Execute(chain.Get(), SoundScope(this));
}

void ModeEffectConfig::Item::Describe(Fields<Item>& f) {
    f("Mode", &Item::Mode);
    f("Effects", &Item::Effects);
    f("Bonuses", &Item::Bonuses);
}

void ModeEffectConfig::Describe(Fields<ModeEffectConfig>& f) {
    f.With(ConfigTypeId{217});
    f.Base<EffectConfig>();
    f("ModeEffects", &ModeEffectConfig::ModeEffects);
    f("DefaultEffects", &ModeEffectConfig::DefaultEffects);
    f("DefaultBonuses", &ModeEffectConfig::DefaultBonuses);
}

Ptr<IEffect> ModeEffectConfig::MakeEffect() const {
    return MakeEffectOf<ModeEffect>(*this);
}

// The first match wins, so a later entry for the same mode has no effect.
const ModeEffectConfig::Item* ModeEffectConfig::Find(uint32_t modeId) const {
    if (ModeEffects)
        for (const std::optional<Item>& item : *ModeEffects)
            if (item && item->Mode.Id().Id == modeId)
                return &*item;
    return nullptr;
}

std::optional<std::vector<EffectConfigLink>> ModeEffectConfig::GetEffects(uint32_t modeId) const {
    const Item* item = Find(modeId);
    return item ? item->Effects : DefaultEffects;
}

std::optional<std::vector<BonusConfigLink>> ModeEffectConfig::GetBonuses(uint32_t modeId) const {
    const Item* item = Find(modeId);
    return item ? item->Bonuses : DefaultBonuses;
}

// Not a coroutine itself: the mode is read at the time of the call, and the routine it returns
// carries its own copies of the lists.
Routine ModeEffectConfig::PreloadEnumerator() const {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ref<GameplayContext> context = gameplay && gameplay->IsRunning() ? gameplay->Context() : nullptr;
    if (!context)
        return PreloadNothing();
    const uint32_t mode = ModeIdOf(context.Get());
    return PreloadBoth(Or(GetEffects(mode)), Or(GetBonuses(mode)));
}

void ModeEffect::OnStart() {
    const Ref<BonusHolder> holder = EffectGrants::OwnBonusHolder(Target);
    if (!holder)
        return;
    const uint32_t mode = ModeIdOf(Context);
    const ModeEffectConfig& config = KindConfig();
    // Both lists are copies taken before the first grant, so nothing is read from the config once
    // granting has begun.
    const auto effects = config.GetEffects(mode);
    const auto bonuses = config.GetBonuses(mode);
    const Ptr<Object> keep(this);
    EffectGrants::Grant(holder, effects);
    EffectGrants::Grant(holder, bonuses);
}

const Registered<RandomEffectConfig::Item, RandomEffectConfig, ModeEffectConfig::Item, ModeEffectConfig> registered;

} // namespace corvane
