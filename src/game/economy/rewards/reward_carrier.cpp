/*
 * Implements the carrier rewards: what each describes as config data and how it is shown in a
 * slot. Some start from the base reward's slot and overwrite parts of it, while the building and
 * the turret box fill a fresh one. The turret box also swaps itself for an alternative reward once
 * its provider has no turret left to give, which depends on the carrier's core level. Its public
 * queries therefore come in pairs, one for the current level and one for a level passed in.
 */
#include "game/economy/rewards/reward_carrier.h"

#include "base/fields/fields.h"
#include "game/app/container/app_container_holder.h"
#include "game/carrier/i_turret_manager.h"
#include "game/carrier/turrets/turret_config.h"
#include "game/content/strings/string_system.h"
#include "game/ui/framework/ui_prefab_config.h"

namespace corvane {
namespace {

// Leaves the slot's info prefab as it was when the prefab config is absent.
void SetSmallInfo(UnislotData& slot) {
    if (const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance())
        slot.InfoPrefab = prefabs->PopupSmallInfo;
}

} // namespace

void RewardBuilding::Describe(Fields<RewardBuilding>& f) {
    f.With(ConfigTypeId{2445});
    f.Base<IRewardObject>();
    f("IsBuilding", &RewardBuilding::IsBuilding);
    f("IsGained", &RewardBuilding::IsGained);
    f("UseRomanLevel", &RewardBuilding::UseRomanLevel);
    f("Level", &RewardBuilding::Level);
    f("Time", &RewardBuilding::Time);
    f("DescriptionParameters", &RewardBuilding::DescriptionParameters);
}

// Returns the plain Description when there are no parameters to fill in or no string system yet.
std::string RewardBuilding::DescriptionFormattedLocalized() const {
    if (!DescriptionParameters || DescriptionParameters->empty() || !StringSystem::Strings)
        return Description;
    std::vector<FormatArgument> variables;
    for (const std::string& parameter : *DescriptionParameters)
        variables.emplace_back(parameter);
    return StringSystem::Strings->GetValueWithVariables(Description, variables);
}

// Its own slot, not the base one.
Ptr<UnislotData> RewardBuilding::GetSlotDataInternal(const PopupInfoBuyData*) const {
    // The buy data goes unused, as the base version that would receive it is not called.
    const auto slot = Make<UnislotData>();
    slot->SetIcon(Icon);
    slot->Rank = Rank;
    slot->IsGainedItem = IsGained;
    slot->Title = TitleFormattedLocalized();
    slot->Description = DescriptionFormattedLocalized();
    SetSmallInfo(*slot);
    slot->IsBuilding = IsBuilding;
    slot->UseRomanLevel = UseRomanLevel;
    slot->SetLevel(Level);
    slot->Time = Time;
    return slot;
}

void RewardCarrierShield::Describe(Fields<RewardCarrierShield>& f) {
    f.With(ConfigTypeId{2446});
    f.Base<IRewardObject>();
    f("ShieldTime", &RewardCarrierShield::ShieldTime);
}

Ptr<UnislotData> RewardCarrierShield::GetSlotDataInternal(const PopupInfoBuyData* buyData) const {
    const Ptr<UnislotData> slot = IRewardObject::GetSlotDataInternal(buyData);
    // Set after the base call, so that these values replace whatever the base slot holds.
    slot->Time = ShieldTime;
    slot->Description = Description;
    SetSmallInfo(*slot);
    return slot;
}

void RewardRobbery::Describe(Fields<RewardRobbery>& f) {
    f.With(ConfigTypeId{2447});
    f.Base<IRewardObject>();
    f("Gold", &RewardRobbery::Gold);
    f("TechPoints", &RewardRobbery::TechPoints);
}

void RewardBasePlatform::Describe(Fields<RewardBasePlatform>& f) {
    f.Base<IRewardObject>();
    f("StageIndex", &RewardBasePlatform::StageIndex);
    f("MaxStageCount", &RewardBasePlatform::MaxStageCount);
}

// A plain pair without a type id or a reward base, unlike the rewards around it.
void RewardPlatformEntry::Describe(Fields<RewardPlatformEntry>& f) {
    f("Platform", &RewardPlatformEntry::Platform);
    f("Weight", &RewardPlatformEntry::Weight);
}

void RewardPlatform::Describe(Fields<RewardPlatform>& f) {
    f.With(ConfigTypeId{2448});
    // Brings in the stage fields and, through them, those of IRewardObject, so neither is listed
    // again here.
    f.Base<RewardBasePlatform>();
    f("Platforms", &RewardPlatform::Platforms);
}

// The level and hit-point ranges read the providers' bands, which come with the carrier's platforms.
Ptr<UnislotData> RewardPlatform::GetSlotDataInternal(const PopupInfoBuyData* buyData) const {
    const Ptr<UnislotData> slot = IRewardObject::GetSlotDataInternal(buyData);
    slot->Description = Description;
    NotBuilt("the level and hit-point ranges of a random platform reward");
    return slot;
}

void RewardSinglePlatform::Describe(Fields<RewardSinglePlatform>& f) {
    f.With(ConfigTypeId{2449});
    f.Base<RewardBasePlatform>();
    f("Platform", &RewardSinglePlatform::Platform);
    f("Stats", &RewardSinglePlatform::Stats);
}

Ptr<UnislotData> RewardSinglePlatform::GetSlotDataInternal(const PopupInfoBuyData*) const {
    // The base gets null in place of the caller's buy data, so the slot does not depend on it.
    const Ptr<UnislotData> slot = IRewardObject::GetSlotDataInternal(nullptr);
    if (const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance())
        slot->InfoPrefab = prefabs->PlatformPopupInfo;
    NotBuilt("the platform popup's data for a platform reward");
    return slot;
}

void RewardTurretBox::Describe(Fields<RewardTurretBox>& f) {
    f.With(ConfigTypeId{2450});
    f.Base<IRewardObject>();
    f("TurretProvider", &RewardTurretBox::TurretProvider);
}

namespace {

// Level 0 until the carrier's turrets are known.
int32_t CurrentCoreLevel() {
    const Ref<ITurretManager> turrets = AppContainerHolder::GetOptional<ITurretManager>();
    return turrets ? turrets->CoreLevel() : 0;
}

} // namespace

// True when the provider finds no turret for this rank at the given level. TurretProvider must
// refer to a config, as it is used unchecked.
bool RewardTurretBox::HasAllTurrets(int32_t coreLevel) const {
    return TurretProvider.Config()->GetCheckedTurrets(Rank, coreLevel).empty();
}

// Adds a second reason to the base rule: even if the base sees no need, an exhausted provider asks
// for the alternative.
bool RewardTurretBox::NeedAlternativeReward() const {
    return IRewardObject::NeedAlternativeReward() || HasAllTurrets(CurrentCoreLevel());
}

Ptr<IRewardObject> RewardTurretBox::GetAlternativeReward() const {
    return GetAlternativeRewardByCoreLevel(CurrentCoreLevel());
}

// The box's own alternative comes first, and the provider's is the fallback. Whether the own one
// applies is decided at the current core level through NeedAlternativeReward; the argument decides
// only about the fallback. A box without its own alternative whose provider is empty at level 5
// yields the provider's reward for 5. Null means that no alternative applies or none is
// configured.
Ptr<IRewardObject> RewardTurretBox::GetAlternativeRewardByCoreLevel(int32_t coreLevel) const {
    Ptr<IRewardObject> own = AlternativeReward && NeedAlternativeReward() ? AlternativeReward.Load() : nullptr;
    if (!own && HasAllTurrets(coreLevel))
        return TurretProvider.Config()->AlternativeReward.Load();
    return own;
}

Ptr<UnislotData> RewardTurretBox::GetSlotDataByCoreLevel(int32_t coreLevel) const {
    const Ptr<IRewardObject> alternative = GetAlternativeRewardByCoreLevel(coreLevel);
    // Both checks are needed: an alternative can also be returned because the base rule asked for
    // it, and then the box still shows its own slot as long as turrets remain at this level.
    if (alternative && HasAllTurrets(coreLevel))
        return alternative->GetSlotData();
    return GetSlotDataInternal(nullptr);
}

// Its own slot: no description and no presenter click.
Ptr<UnislotData> RewardTurretBox::GetSlotDataInternal(const PopupInfoBuyData*) const {
    const auto slot = Make<UnislotData>();
    slot->SetIcon(Icon);
    slot->Rank = Rank;
    slot->IsGainedItem = true;
    slot->Title = TitleFormattedLocalized();
    // Marks the slot as already settled on the box itself, the choice of an alternative being made
    // in GetSlotDataByCoreLevel.
    slot->SkipAlternative = true;
    SetSmallInfo(*slot);
    return slot;
}

namespace {
// RewardBasePlatform is not listed: it has no type id and enters only as the base of the two
// platform rewards.
const Registered<RewardBuilding, RewardCarrierShield, RewardRobbery, RewardPlatformEntry, RewardPlatform,
                 RewardSinglePlatform, RewardTurretBox>
    registered;
}

} // namespace corvane
