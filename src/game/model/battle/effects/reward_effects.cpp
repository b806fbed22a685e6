/*
 * Runs the battle effects that hand out rewards and loot, set the greed or end the mission. Each
 * config binds its stored field names in Describe and builds its effect in MakeEffect; the effect
 * works in OnStart and reads its settings back through KindConfig. The work goes either to the
 * GameplayManager or to the collectable system of the effect's Context, and is silently skipped
 * when that is absent. Effects that hold something only while they live, such as a subscription,
 * global settings or a keyed greed entry, give it back in OnDestroy.
 */
#include "game/model/battle/effects/reward_effects.h"

#include "base/fields/fields.h"
#include "base/math/random.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/camera/math_utils.h"
#include "game/model/battle/collectables/collectable_maker.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/economy/rewards/reward_object.h"

#include <cmath>
#include <numbers>

namespace corvane {

void AddRewardEffectConfig::Describe(Fields<AddRewardEffectConfig>& f) {
    f.With(ConfigTypeId{164});
    f.Base<EffectConfig>();
    f("Reward", &AddRewardEffectConfig::Reward);
}

Ptr<IEffect> AddRewardEffectConfig::MakeEffect() const {
    return MakeEffectOf<AddRewardEffect>(*this);
}

void AddRewardEffect::OnStart() {
    // A link that loads no reward makes the effect do nothing, just as a missing gameplay does.
    const Ptr<IRewardObject> reward = KindConfig().Reward.Load();
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    if (reward && gameplay)
        gameplay->AddReward(reward);
}

void RewardCounterEffectConfig::Describe(Fields<RewardCounterEffectConfig>& f) {
    f.With(ConfigTypeId{236});
    f.Base<EffectConfig>();
    f("RewardTag", &RewardCounterEffectConfig::RewardTag);
}

Ptr<IEffect> RewardCounterEffectConfig::MakeEffect() const {
    return MakeEffectOf<RewardCounterEffect>(*this);
}

void RewardCounterEffect::OnStart() {
    // The verdict is taken afresh at each start and not revised in between: when the counter that
    // won goes away, a killed one stays inactive.
    _forceKill = false;
    if (const Ref<EffectHolder> owner = Owner) {
        const TagConfigLink& tag = KindConfig().RewardTag;
        // It skips itself, since its own tag would match. A holder that already has a counter for
        // this tag makes the new one kill itself; counters for other tags do not matter.
        for (const Ptr<RewardCounterEffect>& other : owner->GetEffects<RewardCounterEffect>())
            if (other.Get() != this && other->KindConfig().RewardTag == tag)
                _forceKill = true;
        // A killed counter leaves before it subscribes, so this start gives OnDestroy no listener
        // to remove.
        if (_forceKill)
            return;
    }
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    RewardsCount = gameplay ? gameplay->GetRewardCount(KindConfig().RewardTag) : 0;
    // Only a count above zero subscribes, and _listening records that for OnDestroy.
    if (RewardsCount > 0 && gameplay) {
        gameplay->RewardsChangeEvent.Add(this, &RewardCounterEffect::OnRewardsChanged);
        _listening = true;
    }
}

// Asks for the whole count again instead of adding to it, so a repeated call cannot make it drift.
// A count that falls to zero turns Active false, and a later rise turns it true again because the
// subscription stays. Without gameplay the last count is kept.
void RewardCounterEffect::OnRewardsChanged() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        RewardsCount = gameplay->GetRewardCount(KindConfig().RewardTag);
}

bool RewardCounterEffect::Active() const {
    return EffectBase::Active() && RewardsCount > 0 && !_forceKill;
}

void RewardCounterEffect::OnDestroy() {
    // The flag is cleared as it is tested, so a second call removes nothing.
    if (std::exchange(_listening, false))
        if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
            gameplay->RewardsChangeEvent.Remove(this, &RewardCounterEffect::OnRewardsChanged);
}

void AddGlobalCollectableSettingsEffectConfig::Describe(Fields<AddGlobalCollectableSettingsEffectConfig>& f) {
    f.With(ConfigTypeId{162});
    f.Base<EffectConfig>();
    f("GlobalCollectables", &AddGlobalCollectableSettingsEffectConfig::GlobalCollectables);
    f("PreloadCount", &AddGlobalCollectableSettingsEffectConfig::PreloadCount);
}

Ptr<IEffect> AddGlobalCollectableSettingsEffectConfig::MakeEffect() const {
    return MakeEffectOf<AddGlobalCollectableSettingsEffect>(*this);
}

namespace {

// The settings come by value because a coroutine keeps its by-value parameters in its own frame.
// With a reference, the loop would read a list that may be gone by the time the routine resumes. A
// setting whose maker does not load is passed over.
Routine PreloadMakers(std::vector<CollectableSettings> settings, int32_t count) {
    for (const CollectableSettings& setting : settings)
        if (const Ptr<CollectableMaker> maker = setting.CollectableMaker.Load())
            co_yield maker->PreloadEnumerator(count);
}

} // namespace

Routine AddGlobalCollectableSettingsEffectConfig::PreloadEnumerator() const {
    // The copy is taken at this call, not when the routine first runs; an unset list becomes an
    // empty one that yields nothing.
    return PreloadMakers(GlobalCollectables.value_or(std::vector<CollectableSettings>{}), PreloadCount);
}

void AddGlobalCollectableSettingsEffect::OnStart() {
    // Kept so that OnDestroy takes the settings from the very system that got them, whatever
    // Context gives by then.
    _collectables = Context ? Context->Collectable() : nullptr;
    const auto& settings = KindConfig().GlobalCollectables;
    if (!_collectables || !settings)
        return;
    for (const CollectableSettings& setting : *settings)
        _collectables->AddGlobalSettings(setting);
}

// Undoes OnStart setting by setting, so the config's list must still be the one that was added.
// Clearing the member first turns a repeated call into a no-op.
void AddGlobalCollectableSettingsEffect::OnDestroy() {
    const Ref<IGameplayCollectableSystem> collectables = std::exchange(_collectables, nullptr);
    const auto& settings = KindConfig().GlobalCollectables;
    if (!collectables || !settings)
        return;
    for (const CollectableSettings& setting : *settings)
        collectables->RemoveGlobalSettings(setting);
}

void MakeCollectablesEffectConfig::Describe(Fields<MakeCollectablesEffectConfig>& f) {
    f.With(ConfigTypeId{214});
    f.Base<EffectConfig>();
    f("Maker", &MakeCollectablesEffectConfig::Maker);
    f("MinRadius", &MakeCollectablesEffectConfig::MinRadius);
    f("MaxRadius", &MakeCollectablesEffectConfig::MaxRadius);
    f("Reason", &MakeCollectablesEffectConfig::Reason);
}

Ptr<IEffect> MakeCollectablesEffectConfig::MakeEffect() const {
    return MakeEffectOf<MakeCollectablesEffect>(*this);
}

void MakeCollectablesEffect::OnStart() {
    const MakeCollectablesEffectConfig& config = KindConfig();
    const Ptr<CollectableMaker> maker = config.Maker.Load();
    const Ref<IGameplayCollectableSystem> loot = Context ? Context->Collectable() : nullptr;
    if (!maker || !loot || !Target)
        return;
    Vector3 point = MathUtils::ProjectToCamera(Target->Position(), 0);
    // With both radii at zero the loot drops at the projected point itself and no random numbers
    // are drawn.
    if (config.MinRadius > 0 || config.MaxRadius > 0) {
        const float u = Random::Current().Value();
        const float w = Random::Current().Value();
        // The distance is spread evenly over the radius, not over the area, so drops lie denser
        // towards the inner edge. With radii 2 and 6, u = 0.25 and w = 0.25, r is 3 and the angle
        // a quarter turn, which moves the point by about (0, 3).
        const float r = config.MinRadius + (config.MaxRadius - config.MinRadius) * u;
        const float angle = w * 2 * std::numbers::pi_v<float>;
        point += Vector3(r * std::cos(angle), r * std::sin(angle), 0);
    }
    loot->GenerateAndSpawn(point, *maker, config.Reason);
}

void SetCollectableGreedEffectConfig::Describe(Fields<SetCollectableGreedEffectConfig>& f) {
    f.With(ConfigTypeId{238});
    f.Base<EffectConfig>();
    f("Value", &SetCollectableGreedEffectConfig::Value);
}

Ptr<IEffect> SetCollectableGreedEffectConfig::MakeEffect() const {
    return MakeEffectOf<SetCollectableGreedEffect>(*this);
}

void SetCollectableGreedEffect::OnStart() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    if (!gameplay || !gameplay->Data())
        return;
    FloatValue& greed = gameplay->Data()->CollectableGreed;
    // An instant effect sets the plain value. Any other type files its value under this effect's
    // pointer, which is the key OnDestroy needs to find it again.
    if (KindConfig().Type() == EffectType::Instant)
        greed.SetValue(KindConfig().Value);
    else
        greed.SetValue(this, KindConfig().Value);
}

void SetCollectableGreedEffect::OnDestroy() {
    // An instant effect filed no entry under its pointer, so there is nothing to remove and its
    // value stays.
    if (KindConfig().Type() == EffectType::Instant)
        return;
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay(); gameplay && gameplay->Data())
        gameplay->Data()->CollectableGreed.RemoveValue(this);
}

void EndMissionEffectConfig::Describe(Fields<EndMissionEffectConfig>& f) {
    f.With(ConfigTypeId{192});
    f.Base<EffectConfig>();
    f("EndMissionType", &EndMissionEffectConfig::EndMissionType);
    f("ShowMessage", &EndMissionEffectConfig::ShowMessage);
    f("DisableCoopSync", &EndMissionEffectConfig::DisableCoopSync);
    f("ProtectionFailed", &EndMissionEffectConfig::ProtectionFailed);
}

Ptr<IEffect> EndMissionEffectConfig::MakeEffect() const {
    return MakeEffectOf<EndMissionEffect>(*this);
}

void EndMissionEffect::OnStart() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    if (!gameplay)
        return;
    const EndMissionEffectConfig& config = KindConfig();
    // Any type other than Win counts as a loss, and ProtectionFailed is handed on only then.
    if (config.EndMissionType == EndType::Win)
        gameplay->CompleteMission(false, config.ShowMessage, config.DisableCoopSync);
    else
        gameplay->MissionFail(false, config.ShowMessage, config.DisableCoopSync, config.ProtectionFailed);
}

// A const object at namespace scope has internal linkage, so other source files can define their
// own one of the same name in this namespace.
const Registered<AddRewardEffectConfig, RewardCounterEffectConfig, AddGlobalCollectableSettingsEffectConfig,
                 MakeCollectablesEffectConfig, SetCollectableGreedEffectConfig, EndMissionEffectConfig>
    registered;

} // namespace corvane
