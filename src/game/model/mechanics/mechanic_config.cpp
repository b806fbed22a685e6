/*
 * Describes the game's central balance and settings record for loading and answers lookups in its
 * lists. Stat lookups scan the rows of StatParams and throw when nothing fits, while lookups of
 * infos, rewards and effects return null, an empty value or a fallback. The static methods go
 * through Instance(), so the config must be loaded before they are called; the others work on the
 * object at hand. At startup the code also registers its types and plugs the loaded config into
 * MechanicConfigBase.
 */
#include "game/model/mechanics/mechanic_config.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/numbers.h"

namespace corvane {

void ExperienceValue::Describe(Fields<ExperienceValue>& f) {
    f("Level", &ExperienceValue::Level);
    f("Value", &ExperienceValue::Value);
}

void CoopProgressModifier::Describe(Fields<CoopProgressModifier>& f) {
    f("Complexity", &CoopProgressModifier::Complexity);
    f("Delta", &CoopProgressModifier::Delta);
}

// Both derived entry types pull these four lists in through f.Base, so a field added here changes
// the records of both.
void PlayerBonusEffectBase::Describe(Fields<PlayerBonusEffectBase>& f) {
    f("PlayerBonuses", &PlayerBonusEffectBase::PlayerBonuses);
    f("PlayerEffects", &PlayerBonusEffectBase::PlayerEffects);
    f("PlayerResurectBonuses", &PlayerBonusEffectBase::PlayerResurectBonuses);
    f("PlayerResurectEffects", &PlayerBonusEffectBase::PlayerResurectEffects);
}

// The type comes first in the stream, before the lists of the base.
void PlayerBonusEffectByModePointType::Describe(Fields<PlayerBonusEffectByModePointType>& f) {
    f.Base<PlayerBonusEffectBase>();
    f("Type", &PlayerBonusEffectByModePointType::Type);
}

// Built like PlayerBonusEffectByModePointType, but keyed by the gameplay type.
void PlayerBonusEffectByGameplayType::Describe(Fields<PlayerBonusEffectByGameplayType>& f) {
    f.Base<PlayerBonusEffectBase>();
    f("Type", &PlayerBonusEffectByGameplayType::Type);
}

void ComplexityInfo::Describe(Fields<ComplexityInfo>& f) {
    f("Color", &ComplexityInfo::Color);
    f("Complexity", &ComplexityInfo::Complexity);
    f("Icon", &ComplexityInfo::Icon);
    f("SoundSelect", &ComplexityInfo::SoundSelect);
    f("Title", &ComplexityInfo::Title);
}

// The caller supplies the error text, so the exception tells which kind of lookup failed. The
// result refers into StatParams and lives no longer than the config's rows.
const StatParam& MechanicConfig::FirstRow(StatGroup group, std::string_view error) const {
    for (const StatParam& row : StatParams) {
        if (row.Group == group)
            return row;
    }
    throw ArgumentError(std::string(error));
}

// A group may be split over several rows; the first rank entry found in row order wins.
const StatParamRank& MechanicConfig::RankRow(StatGroup group, Rank rank) const {
    for (const StatParam& row : StatParams) {
        // StatBonuses is optional and must be tested before the loop below dereferences it. A row
        // without it does not end the search, as a later row of the same group may still hold the
        // rank.
        if (row.Group != group || !row.StatBonuses)
            continue;
        for (const StatParamRank& entry : *row.StatBonuses) {
            if (entry.Rank == rank)
                return entry;
        }
    }
    // Reached both when the group has no row and when none of its rows has the rank.
    throw ArgumentError("Incorrect group or rank type");
}

// Hands out a reference into the loaded config, not a copy, so it must not outlive that config.
// Throws when the group has no entry for the rank.
const StatBonusConfig& MechanicConfig::GetStatBonusConfig(StatGroup group, Rank rank) {
    return Instance()->RankRow(group, rank).StatBonusConfig;
}

// Takes the first row of the group alone: when a group is split over several rows, the base values
// belong in the earliest one. The same holds for the values per level below.
SecureParamValues MechanicConfig::GetParamValuesBase(StatGroup group) {
    return Instance()->FirstRow(group, "Incorrect group type").Base;
}

SecureParamValues MechanicConfig::GetParamValuesPerLevel(StatGroup group) {
    return Instance()->FirstRow(group, "Incorrect group type").ValuesPerLevel;
}

// Unlike the base and per-level values, these may come from any row of the group, because RankRow
// goes on until it meets the rank.
SecureParamValues MechanicConfig::GetParamValuesPerRank(StatGroup group, Rank rank) {
    return Instance()->RankRow(group, rank).Values;
}

// Gives the highest rank whose MaxLevel the level has reached, looking at the group's first row.
// With MaxLevel 10 for one rank and 20 for the next higher, level 15 gives the first and level 20
// the second. An unknown group throws.
Rank MechanicConfig::GetNearestRank(StatGroup group, int32_t level) {
    const StatParam& row = Instance()->FirstRow(group, "Incorrect group");
    std::optional<Rank> nearest;
    if (row.StatBonuses) {
        for (const StatParamRank& entry : *row.StatBonuses) {
            // Reaching MaxLevel exactly is enough. The comparison with the best rank so far makes
            // the result independent of the order of the entries.
            if (entry.StatBonusConfig.MaxLevel <= level && (!nearest || entry.Rank > *nearest))
                nearest = entry.Rank;
        }
    }
    // Rank C stands in when the row has no bonuses or the level is below every MaxLevel.
    return nearest.value_or(Rank::C);
}

// The first entry of the type wins. Null tells the two callers below to use the mode's own lists.
const PlayerBonusEffectByModePointType* MechanicConfig::ForPoint(ModePointType type) const {
    for (const Ptr<PlayerBonusEffectByModePointType>& entry : EffectConfigs) {
        if (entry && entry->Type == type)
            return entry.Get();
    }
    return nullptr;
}

// Null here means that the gameplay type adds nothing; there is no mode to fall back on.
const PlayerBonusEffectByGameplayType* MechanicConfig::ForGameplay(ModeGameplayType type) const {
    for (const Ptr<PlayerBonusEffectByGameplayType>& entry : AdditionalGameplayBonusesAndEffects) {
        if (entry && entry->Type == type)
            return entry.Get();
    }
    return nullptr;
}

// An entry for the point's type replaces the mode's list and is not merged with it: whatever the
// entry gives is returned, even an empty optional. Without an entry, normal chooses between the
// mode's usual list and its resurrect list.
const std::optional<std::vector<BonusConfigLink>>&
MechanicConfig::GetPlayerBonuses(const ModeConfig& mode, const ModePointConfig& point, bool normal) const {
    if (const auto* entry = ForPoint(point.PointType))
        return entry->Bonuses(normal);
    return normal ? mode.PlayerBonuses : mode.PlayerResurectBonuses;
}

// Follows the same choice as GetPlayerBonuses; keep the two in step, or a point could take its
// bonuses from the entry and its effects from the mode.
const std::optional<std::vector<EffectConfigLink>>&
MechanicConfig::GetPlayerEffects(const ModeConfig& mode, const ModePointConfig& point, bool normal) const {
    if (const auto* entry = ForPoint(point.PointType))
        return entry->Effects(normal);
    return normal ? mode.PlayerEffects : mode.PlayerResurectEffects;
}

namespace {
template <class T>
const std::optional<T>& Nothing() {
    // Static because callers return it by reference; an ordinary local would be gone by then. Each
    // T has its own constant, shared by all calls.
    static const std::optional<T> none;
    return none;
}
} // namespace

const std::optional<std::vector<BonusConfigLink>>& MechanicConfig::GetAdditionalPlayerBonuses(ModeGameplayType type,
                                                                                              bool normal) const {
    const auto* entry = ForGameplay(type);
    // Both arms must stay lvalues of the same type. If one became a temporary, the returned
    // reference would dangle.
    return entry ? entry->Bonuses(normal) : Nothing<std::vector<BonusConfigLink>>();
}

const std::optional<std::vector<EffectConfigLink>>& MechanicConfig::GetAdditionalPlayerEffects(ModeGameplayType type,
                                                                                               bool normal) const {
    const auto* entry = ForGameplay(type);
    // As with the bonuses, a type without an entry gives an empty optional, not an empty list.
    return entry ? entry->Effects(normal) : Nothing<std::vector<EffectConfigLink>>();
}

// Searches by the stored Chapter, so the list needs no order and may have gaps; a chapter without
// a reward gives null.
Ptr<StarRewardConfig> MechanicConfig::GetStarReward(int32_t chapter) const {
    for (const Ptr<StarRewardConfig>& reward : StarRewards) {
        if (reward && reward->Chapter == chapter)
            return reward;
    }
    return nullptr;
}

// Callers must expect null for a rank that has no entry, as GetBasementForRank does.
Ptr<RankInfo> MechanicConfig::GetRankInfo(Rank rank) {
    for (const Ptr<RankInfo>& info : Instance()->RankInfos) {
        if (info && info->Rank == rank)
            return info;
    }
    return nullptr;
}

// A rank without an info gives an empty link, the same result as an info whose Basement is empty.
SceneObjectLink MechanicConfig::GetBasementForRank(Rank rank) {
    const Ptr<RankInfo> info = GetRankInfo(rank);
    return info ? info->Basement : SceneObjectLink();
}

Ptr<ComplexityInfo> MechanicConfig::GetComplexityInfo(MissionComplexity complexity) {
    for (const Ptr<ComplexityInfo>& info : Instance()->ComplexityInfos) {
        if (info && info->Complexity == complexity)
            return info;
    }
    // A complexity without an entry borrows the one of Easy. The test for Easy ends the recursion
    // after one step: if Easy is missing too, the result is null instead of an endless call.
    return complexity == MissionComplexity::Easy ? nullptr : GetComplexityInfo(MissionComplexity::Easy);
}

// Returns the whole scaled count, not just the extra part: a coefficient of 1.5 turns 10 into 15.
// The count passes through a float, which holds whole numbers exactly up to 16777216.
int32_t MechanicConfig::ApplyAceCoopBonus(int32_t currencyCount) {
    return RoundToInt(Instance()->AceSkinHelperCoefficient * static_cast<float>(currencyCount));
}

// The base call must come first, since it fills the reserved fields that are then emptied. Their
// values are not kept after loading.
void MechanicConfig::Deserialize(INetworkStreamReader& reader) {
    ConfigBase::Deserialize(reader);
    _reserved1.reset();
    _reserved2.reset();
    _reserved3.reset();
}

void MechanicConfig::Describe(Fields<MechanicConfig>& f) {
    using M = MechanicConfig;
    f.With(ConfigTypeId{1002});
    // The modes, the laboratory and the tech points fill their own links as they come.
    f.With(LinksMayBeEmpty{});
    // Keep these calls in the order of the record. A field added or moved out of step would shift
    // what the later ones receive.
    f("Version", &M::Version);
    f("AppleAppId", &M::AppleAppId);
    // Row order matters here: FirstRow and RankRow both take the earliest match.
    f("StatParams", &M::StatParams);
    f("StatIcons", &M::StatIcons);
    f("DiscountForShipUpgradeByCrystalTag", &M::DiscountForShipUpgradeByCrystalTag);
    f("DiscountForBrobotUpgradeByCrystalTag", &M::DiscountForBrobotUpgradeByCrystalTag);
    f("ExperienceByLevel", &M::ExperienceByLevel);
    f("TutorialLockLevel", &M::TutorialLockLevel);
    f("PremiumTechPointCoeff", &M::PremiumTechPointCoeff);
    f("PremiumLimitConfig", &M::PremiumLimitConfig);
    f("MaxNicknameLength", &M::MaxNicknameLength);
    f("MinNicknameLength", &M::MinNicknameLength);
    f("NickNameFilterRegExp", &M::NickNameFilterRegExp);
    f("SleepTime", &M::SleepTime);
    f("CustomZoneHungTime", &M::CustomZoneHungTime);
    f("IgnoreCustomZoneTags", &M::IgnoreCustomZoneTags);
    f("SleepBonus", &M::SleepBonus);
    f("MateEventCondition", &M::MateEventCondition);
    f("MateEventCoefficient", &M::MateEventCoefficient);
    f("MateSkinBonusCoefficient", &M::MateSkinBonusCoefficient);
    // The factor that ApplyAceCoopBonus multiplies a currency count by.
    f("AceSkinHelperCoefficient", &M::AceSkinHelperCoefficient);
    f("StageBaseSpeed", &M::StageBaseSpeed);
    f("PlayerSpeed", &M::PlayerSpeed);
    f("BackgroundSpeed", &M::BackgroundSpeed);
    f("StatAddCoeffPlayer1", &M::StatAddCoeffPlayer1);
    f("StatAddCoeffPlayer100", &M::StatAddCoeffPlayer100);
    f("StatAddCoeffPlayer200", &M::StatAddCoeffPlayer200);
    f("StatAddCoeffEnemy1", &M::StatAddCoeffEnemy1);
    f("StatAddCoeffEnemy100", &M::StatAddCoeffEnemy100);
    f("StatAddCoeffEnemy200", &M::StatAddCoeffEnemy200);
    f("ComboBonusMax", &M::ComboBonusMax);
    f("MissionProgressMod", &M::MissionProgressMod);
    f("BackgroundScale", &M::BackgroundScale);
    f("HealthBarOffset", &M::HealthBarOffset);
    f("MissionExitDelayOnDeath", &M::MissionExitDelayOnDeath);
    f("MissionCoopExitDelayOnDeath", &M::MissionCoopExitDelayOnDeath);
    f("MissionExitDelayOnComplete", &M::MissionExitDelayOnComplete);
    f("MissionCoopExitDelayOnComplete", &M::MissionCoopExitDelayOnComplete);
    f("MissionPrefailDelayOnDeath", &M::MissionPrefailDelayOnDeath);
    f("SetFailAltState", &M::SetFailAltState);
    f("SetCompleteAltState", &M::SetCompleteAltState);
    f("DontSendOffscreenDestroyMessage", &M::DontSendOffscreenDestroyMessage);
    f("BossMusic", &M::BossMusic);
    f("MinibossMusic", &M::MinibossMusic);
    f("StartMissionSound", &M::StartMissionSound);
    f("OnShipBecameOffscreen", &M::OnShipBecameOffscreen);
    f("LeftMateBodyTag", &M::LeftMateBodyTag);
    f("RightMateBodyTag", &M::RightMateBodyTag);
    f("BossTag", &M::BossTag);
    f("TurretTag", &M::TurretTag);
    f("ProgressBossDamageMod", &M::ProgressBossDamageMod);
    f("ProgressDistanceMod", &M::ProgressDistanceMod);
    f("StoryModeConfig", &M::StoryModeConfig);
    f("MazeModeConfig", &M::MazeModeConfig);
    f("SweepModeConfig", &M::SweepModeConfig);
    f("CarrierModeConfig", &M::CarrierModeConfig);
    f("RevengeModeConfig", &M::RevengeModeConfig);
    f("SelfAttackModeConfig", &M::SelfAttackModeConfig);
    f("SpecModeConfig", &M::SpecModeConfig);
    f("TeamUpModeConfig", &M::TeamUpModeConfig);
    f("ChallengeModeConfig", &M::ChallengeModeConfig);
    f("TestModeConfig", &M::TestModeConfig);
    f("PatrolModeConfig", &M::PatrolModeConfig);
    f("LifeRelayPresenter", &M::LifeRelayPresenter);
    f("PlayerSpawnDistanceFromBottom", &M::PlayerSpawnDistanceFromBottom);
    f("PlayerSpawnOffsetForCoop", &M::PlayerSpawnOffsetForCoop);
    f("PowerNormalizedWindow", &M::PowerNormalizedWindow);
    f("MaxDeltaTime", &M::MaxDeltaTime);
    f("MaxCoopDeltaTime", &M::MaxCoopDeltaTime);
    f("DefaultMissionCompleteMessage", &M::DefaultMissionCompleteMessage);
    f("DefaultMissionFailedMessage", &M::DefaultMissionFailedMessage);
    f("BorderBackColor", &M::BorderBackColor);
    f("BorderFrontColor", &M::BorderFrontColor);
    f("UnitToKilometer", &M::UnitToKilometer);
    f("Technologies", &M::Technologies);
    f("TechCurrencyGenerator", &M::TechCurrencyGenerator);
    f("LabConfig", &M::LabConfig);
    f("MateUpgradeCurrency", &M::MateUpgradeCurrency);
    f("TechnologyUpgradeCurrency", &M::TechnologyUpgradeCurrency);
    f("MateFreeExperience", &M::MateFreeExperience);
    // Searched by point type in ForPoint, where a match takes the place of the mode's lists. The
    // next field is searched by gameplay type and read through the separate GetAdditional methods.
    f("EffectConfigs", &M::EffectConfigs);
    f("AdditionalGameplayBonusesAndEffects", &M::AdditionalGameplayBonusesAndEffects);
    f("SkipConfigUpdate", &M::SkipConfigUpdate);
    f("EnergyBuyLimit", &M::EnergyBuyLimit);
    f("RankFormat", &M::RankFormat);
    f("LockedBasement", &M::LockedBasement);
    // This list and the two after it are searched by their stored key, skipping null entries, so a
    // second entry with the same key is never returned.
    f("RankInfos", &M::RankInfos);
    f("ComplexityInfos", &M::ComplexityInfos);
    f("StarRewards", &M::StarRewards);
    f("EmptyCarouselReward", &M::EmptyCarouselReward);
    f("DevicesWithAspect", &M::DevicesWithAspect);
    f("CutoutIphones", &M::CutoutIphones);
    f("TopScreenOffset", &M::TopScreenOffset);
    f("BottomScreenOffset", &M::BottomScreenOffset);
    f("FacebookQuestConfig", &M::FacebookQuestConfig);
    f("Tips", &M::Tips);
    // The three reserved fields stay described because the record still holds them; Deserialize
    // drops their values afterwards.
    f("Reserved1", &M::_reserved1);
    f("Reserved2", &M::_reserved2);
    f("Reserved3", &M::_reserved3);
    f("MaxTextureCacheSize", &M::MaxTextureCacheSize);
    f("PlayerStartObjects", &M::PlayerStartObjects);
    f("CoopProgressModifiers", &M::CoopProgressModifiers);
    f("CoopProgressLowerThreshold", &M::CoopProgressLowerThreshold);
    f("PvpHelperProgressDelta", &M::PvpHelperProgressDelta);
    f("CoopMissionExitDelay", &M::CoopMissionExitDelay);
    f("CoopDisableOtherInviteTime", &M::CoopDisableOtherInviteTime);
    f("SupportRateCategory", &M::SupportRateCategory);
    f("BackImageColor", &M::BackImageColor);
    f("OpenWindowTweenTime", &M::OpenWindowTweenTime);
    f("OpenAlphaEase", &M::OpenAlphaEase);
    f("OpenScaleEase", &M::OpenScaleEase);
    f("CloseWindowTweenTime", &M::CloseWindowTweenTime);
    f("CloseAlphaEase", &M::CloseAlphaEase);
    f("CloseScaleEase", &M::CloseScaleEase);
    f("DistanceMinCap", &M::DistanceMinCap);
    f("DistanceMaxCap", &M::DistanceMaxCap);
    f("DistanceUltimateCap", &M::DistanceUltimateCap);
    f("CreditsMinCap", &M::CreditsMinCap);
    f("CreditsMaxCap", &M::CreditsMaxCap);
    // May be absent from the record, as MaintenanceConfig is stored with a presence mark.
    f("Maintenance", &M::Maintenance);
    f("CoopServiceConfigPVE", &M::CoopServiceConfigPVE);
    f("CoopServiceConfigPVP", &M::CoopServiceConfigPVP);
    f("DefaultTitle", &M::DefaultTitle);
    f("IosInAppPostfix", &M::IosInAppPostfix);
    f("AndroidInAppPostfix", &M::AndroidInAppPostfix);
    f("NuvraInAppPostfix", &M::NuvraInAppPostfix);
}

namespace {
// The two effect entry types and ComplexityInfo are held through Ptr and registered beside the
// config. PlayerBonusEffectBase is not listed, as it is described only as part of its derived
// types.
const Registered<MechanicConfig, PlayerBonusEffectByModePointType, PlayerBonusEffectByGameplayType, ComplexityInfo>
    registered;

// The variable exists so that its initializer runs at startup and sets the hook. The inner lambda
// calls Instance() anew each time the hook is used, so nothing needs to be loaded at startup, but
// a config must be there by the first use.
const bool plugged = [] {
    MechanicConfigBase::Loaded = []() -> const MechanicConfigBase& { return *MechanicConfig::Instance(); };
    return true;
}();
} // namespace

} // namespace corvane
