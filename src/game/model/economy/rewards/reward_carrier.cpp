/*
 * Describes the carrier's rewards to the config system and turns them into the slot data that
 * windows show. Plain rewards copy their own fields into a slot. A random platform reward works
 * out from the player's progress and core level what could drop, and shows it as ranges of level
 * and hitpoints, while a single platform gets a preview of its configs. A turret box gives way to
 * another reward once its provider has no turret left for the rank and core level. Progress and
 * core level come from managers in the app container and count as 0 while those are absent.
 */
#include "game/model/economy/rewards/reward_carrier.h"

#include "base/fields/fields.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/content/strings/number_formatter.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/carrier/platforms/platform_config.h"
#include "game/model/carrier/platforms/platform_popup_info_data.h"
#include "game/model/carrier/platforms/platform_stats_config.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/rewards/random_platform_presenters.h"
#include "game/model/modes/i_mode_manager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace corvane {
namespace {

void SetSmallInfo(UnislotData& slot) {
    // Without the prefab config the slot simply gets no popup prefab from here.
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

std::string RewardBuilding::DescriptionFormattedLocalized() const {
    // Without parameters or a loaded string system the description is returned as it stands, with
    // no variables filled in.
    if (!DescriptionParameters || DescriptionParameters->empty() || !StringSystem::Strings)
        return Description;
    std::vector<FormatArgument> variables;
    // The order of the list is kept, so the order in the config decides which variable each
    // parameter fills.
    for (const std::string& parameter : *DescriptionParameters)
        variables.emplace_back(parameter);
    return StringSystem::Strings->GetValueWithVariables(Description, variables);
}

// Its own slot, not the base one.
Ptr<UnislotData> RewardBuilding::GetSlotDataInternal(const PopupInfoBuyData*) const {
    const auto slot = Make<UnislotData>();
    slot->SetIcon(Icon);
    slot->Rank = Rank;
    // Comes from the config here, whereas a turret box is marked as gained in every case.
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
    // Starts from the base slot and then overwrites the description with the reward's own
    // unformatted text.
    const Ptr<UnislotData> slot = IRewardObject::GetSlotDataInternal(buyData);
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

// The shared part of the two platform rewards, which take these fields in through their own
// descriptions.
void RewardBasePlatform::Describe(Fields<RewardBasePlatform>& f) {
    f.Base<IRewardObject>();
    f("StageIndex", &RewardBasePlatform::StageIndex);
    f("MaxStageCount", &RewardBasePlatform::MaxStageCount);
}

void RewardPlatformEntry::Describe(Fields<RewardPlatformEntry>& f) {
    f("Platform", &RewardPlatformEntry::Platform);
    // The weight has no influence on the ranges shown in the slot: an unlikely platform widens
    // them as much as a likely one.
    f("Weight", &RewardPlatformEntry::Weight);
}

void RewardPlatform::Describe(Fields<RewardPlatform>& f) {
    f.With(ConfigTypeId{2448});
    f.Base<RewardBasePlatform>();
    f("Platforms", &RewardPlatform::Platforms);
}

namespace {

template <class Band>
bool Covers(const std::optional<Band>& band, int32_t progress) {
    // Both ends belong to the band, so one from 3 to 5 covers 3 and 5. An empty band covers
    // nothing.
    return band && band->MinProgress <= progress && progress <= band->MaxProgress;
}

std::vector<Ptr<PlatformProvider>> Providers(const std::vector<Ptr<RewardPlatformEntry>>& entries) {
    std::vector<Ptr<PlatformProvider>> providers;
    // Null entries are skipped, so positions in the result need not match those in the reward.
    for (const Ptr<RewardPlatformEntry>& entry : entries)
        if (entry)
            providers.push_back(entry->Platform.Config());
    return providers;
}

// The distinct level offsets of the providers with a stats band that covers the progress.
std::vector<int32_t> LevelOffsets(const std::vector<Ptr<PlatformProvider>>& providers, int32_t progress) {
    std::vector<int32_t> offsets;
    for (const Ptr<PlatformProvider>& provider : providers) {
        const auto& bands = OrEmpty(provider->Stats);
        // A provider without a covering stats band adds no offset, even if one of its geometry
        // bands covers the progress. Offsets stay in the order in which they are first met.
        if (std::ranges::any_of(bands, [&](const auto& band) { return Covers(band, progress); }) &&
            std::ranges::find(offsets, provider->LevelOffset) == offsets.end())
            offsets.push_back(provider->LevelOffset);
    }
    return offsets;
}

std::string FormatK(float value) {
    return NumberFormatter::SetNumToK(value);
}

} // namespace

// Works in two passes. The first gathers, over all providers, the ranks of the geometries and the
// stats links open at this progress; the second keeps the stats that match one of those ranks at a
// reachable level. Ranks and offsets are pooled, so the stats of one provider may qualify through
// the rank or offset of another.
std::vector<PlatformStatsConfigLinkSafe> RewardPlatform::FindPlatforms(int32_t progress, int32_t coreLevel) const {
    const std::vector<Ptr<PlatformProvider>> providers = Providers(Platforms);
    const std::vector<int32_t> offsets = LevelOffsets(providers, progress);
    std::vector<corvane::Rank> ranks;
    std::vector<PlatformStatsConfigLinkSafe> stats;
    for (const Ptr<PlatformProvider>& provider : providers) {
        // A geometry only contributes its rank, and each rank is noted once. Links that do not
        // load are passed over.
        for (const auto& band : OrEmpty(provider->Geometries))
            if (Covers(band, progress))
                for (const PlatformConfigLinkSafe& geometry : OrEmpty(band->Resources))
                    if (const Ptr<PlatformConfig> config = geometry.Load();
                        config && std::ranges::find(ranks, config->Rank) == ranks.end())
                        ranks.push_back(config->Rank);
        for (const auto& band : OrEmpty(provider->Stats))
            if (Covers(band, progress))
                for (const PlatformStatsConfigLinkSafe& link : OrEmpty(band->Resources))
                    stats.push_back(link);
    }
    std::vector<PlatformStatsConfigLinkSafe> fitting;
    for (const PlatformStatsConfigLinkSafe& link : stats) {
        const Ptr<PlatformStatsConfig> config = link.Load();
        if (!config)
            continue;
        // Rank and level must match within the same entry. With core level 5 and offsets -1 and 0,
        // an entry fits at level 4 or 5 if its rank was gathered above.
        const auto fits = [&](const std::optional<PlatformStatsConfig::LevelByRank>& entry) {
            return entry && std::ranges::find(ranks, entry->Rank) != ranks.end() &&
                   std::ranges::any_of(offsets, [&](int32_t offset) { return entry->Level == coreLevel + offset; });
        };
        if (std::ranges::any_of(OrEmpty(config->LevelsByRankInfo), fits))
            fitting.push_back(link);
    }
    // When nothing fits, all the gathered stats are returned unfiltered, so that the caller still
    // has something to show. These may include links that do not load, so callers have to check
    // each one.
    return fitting.empty() ? stats : fitting;
}

Ptr<UnislotData> RewardPlatform::GetSlotData(int32_t progress, int32_t coreLevel,
                                             const PopupInfoBuyData* buyData) const {
    // If an alternative is due but its link does not load, the platform's own slot is shown
    // instead.
    if (NeedAlternativeReward())
        if (const Ptr<IRewardObject> alternative = AlternativeReward.Load())
            return alternative->GetSlotData();
    // The base slot is made without the buy data, which goes to the popup's presenter below.
    const Ptr<UnislotData> slot = IRewardObject::GetSlotDataInternal(nullptr);
    if (const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance())
        slot->InfoPrefab = prefabs->RandomPlatformPopupInfo;
    slot->Description = Description;
    // The popup reads the slot when it opens, once the ranges below are filled in.
    if (IRandomPlatformPresenters* presenters = IRandomPlatformPresenters::Current())
        slot->InfoData = presenters->Create(slot, buyData);
    // Without a band that covers the progress there is no range to show.
    const std::vector<int32_t> offsets = LevelOffsets(Providers(Platforms), progress);
    // Besides leaving out a meaningless range, this return guards the minmax below, which must not
    // be given an empty list.
    if (offsets.empty())
        return slot;
    // With core level 4 and offsets 0 and 2 the level reads "IV - VI"; with the single offset 0 it
    // reads "IV". The slot's numeric level takes the low end.
    const auto [lo, hi] = std::ranges::minmax(offsets);
    const std::string low = CommonUtility::ToRomanNumeral(coreLevel + lo);
    slot->LevelDescription = lo == hi ? low : Args("{0} - {1}", low, CommonUtility::ToRomanNumeral(coreLevel + hi));
    slot->UseRomanLevel = true;
    slot->SetLevel(coreLevel + lo);

    std::vector<float> hitpoints;
    // A platform without base stats counts as 0 hitpoints and so can set an end of the range.
    // Stats that do not load are left out altogether.
    for (const PlatformStatsConfigLinkSafe& link : FindPlatforms(progress, coreLevel))
        if (const Ptr<PlatformStatsConfig> config = link.Load())
            hitpoints.push_back(config->BaseStats ? config->BaseStats->HitpointsAdd : 0.0f);
    if (hitpoints.empty())
        return slot;
    const auto [least, most] = std::ranges::minmax(hitpoints);
    const float scale = std::max(std::fabs(least), std::fabs(most));
    // Values that differ only by float rounding are shown as one number. The fixed floor is needed
    // when both are 0: the scale is then 0, and 0 < 0 would wrongly call them different.
    const bool same = std::fabs(most - least) < std::max(scale * 0.000001f, 8 * FLT_MIN);
    slot->Hitpoints = same ? FormatK(least) : Args("{0} - {1}", FormatK(least), FormatK(most));
    return slot;
}

Ptr<UnislotData> RewardPlatform::GetSlotDataInternal(const PopupInfoBuyData* buyData) const {
    // Looked up for each slot, so the ranges follow the player's progress and core level at the
    // time the slot is made.
    const Ref<IModeManager> modes = AppContainerHolder::GetOptional<IModeManager>();
    const Ref<ITurretManager> turrets = AppContainerHolder::GetOptional<ITurretManager>();
    return GetSlotData(modes ? modes->Progress() : 0, turrets ? turrets->CoreLevel() : 0, buyData);
}

void RewardSinglePlatform::Describe(Fields<RewardSinglePlatform>& f) {
    f.With(ConfigTypeId{2449});
    f.Base<RewardBasePlatform>();
    f("Platform", &RewardSinglePlatform::Platform);
    f("Stats", &RewardSinglePlatform::Stats);
}

Ptr<UnislotData> RewardSinglePlatform::GetSlotData(bool buyMode, bool hideToEditorButton) const {
    if (NeedAlternativeReward())
        if (const Ptr<IRewardObject> alternative = AlternativeReward.Load())
            return alternative->GetSlotData();
    const Ptr<UnislotData> slot = IRewardObject::GetSlotDataInternal(nullptr);
    if (const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance())
        slot->InfoPrefab = prefabs->PlatformPopupInfo;
    // Not owned yet: the popup shows a preview of the configs with the mechanics' sample turrets.
    auto info = Make<PlatformPopupInfoData>();
    info->PlatformConfig = Platform.Load();
    info->Stats = Stats.Load();
    info->BuyMode = buyMode;
    info->HideToEditorButton = hideToEditorButton;
    // The turrets are copied, so the popup's preview does not share objects with the mechanics
    // config. Empty entries are skipped.
    if (const Ptr<CarrierMechanicsConfig>& mechanics = CarrierMechanicsConfig::Instance())
        for (const std::optional<TurretConfig>& turret : OrEmpty(mechanics->FakeTurrets))
            if (turret)
                info->Turrets.push_back(Make<TurretConfig>(*turret));
    slot->InfoData = info;
    return slot;
}

Ptr<UnislotData> RewardSinglePlatform::GetSlotDataInternal(const PopupInfoBuyData*) const {
    // Slots made the general way open the popup in buy mode with the editor button left visible;
    // callers who want otherwise use the overload with flags.
    return GetSlotData(true, false);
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

bool RewardTurretBox::HasAllTurrets(int32_t coreLevel) const {
    // Judged for the reward's rank at one core level, so the answer must be asked again when the
    // level changes.
    return TurretProvider.Config()->GetCheckedTurrets(Rank, coreLevel).empty();
}

bool RewardTurretBox::NeedAlternativeReward() const {
    // An exhausted provider calls for an alternative even where the base rule does not. The
    // provider is asked only if the base rule has not already decided.
    return IRewardObject::NeedAlternativeReward() || HasAllTurrets(CurrentCoreLevel());
}

Ptr<IRewardObject> RewardTurretBox::GetAlternativeReward() const {
    return GetAlternativeRewardByCoreLevel(CurrentCoreLevel());
}

Ptr<IRewardObject> RewardTurretBox::GetAlternativeRewardByCoreLevel(int32_t coreLevel) const {
    // The reward's own alternative comes first, and the provider's is used only if there is none
    // to load and no turrets are left. NeedAlternativeReward looks at the player's current core
    // level, while the check below uses the level passed in, so the two can differ when a caller
    // asks about another level. Null means that the box itself is given.
    Ptr<IRewardObject> own = AlternativeReward && NeedAlternativeReward() ? AlternativeReward.Load() : nullptr;
    if (!own && HasAllTurrets(coreLevel))
        return TurretProvider.Config()->AlternativeReward.Load();
    return own;
}

Ptr<UnislotData> RewardTurretBox::GetSlotDataByCoreLevel(int32_t coreLevel) const {
    const Ptr<IRewardObject> alternative = GetAlternativeRewardByCoreLevel(coreLevel);
    // The alternative replaces the box only when the turrets have run out at this level. One that
    // is due by the base rule alone still leaves the box's own slot here.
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
    slot->SkipAlternative = true;
    SetSmallInfo(*slot);
    return slot;
}

namespace {
// RewardBasePlatform is left out: it has no type id and is described only as part of the two
// rewards built on it.
const Registered<RewardBuilding, RewardCarrierShield, RewardRobbery, RewardPlatformEntry, RewardPlatform,
                 RewardSinglePlatform, RewardTurretBox>
    registered;
}

} // namespace corvane
