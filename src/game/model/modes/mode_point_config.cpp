/*
 * Binds the members of the mode point settings to field names and answers the small questions
 * those settings can settle by themselves. Each Describe hands Fields a quoted name with a member
 * pointer, so renaming a member in C++ leaves the name given to Fields as it was. The remaining
 * methods read the described members and change nothing: they scale currency amounts, evaluate
 * conditions and look up the reward for a complexity. Conditions are evaluated anew at each call,
 * so two calls can give different answers.
 */
#include "game/model/modes/mode_point_config.h"

#include "base/fields/fields.h"
#include "base/numbers.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/protocol/record.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/modes/i_mode_manager.h"

namespace corvane {

void ModePointOptionsConfig::Describe(Fields<ModePointOptionsConfig>& f) {
    f.With(ConfigTypeId{4101});
    f("ChallengeLimit", &ModePointOptionsConfig::ChallengeLimit);
    f("ChallengeMax", &ModePointOptionsConfig::ChallengeMax);
}

void ModePointComplexityCurrencyReward::Describe(Fields<ModePointComplexityCurrencyReward>& f) {
    f("CurrencyConfig", &ModePointComplexityCurrencyReward::CurrencyConfig);
    f("Count", &ModePointComplexityCurrencyReward::Count);
}

void ModePointComplexityReward::Describe(Fields<ModePointComplexityReward>& f) {
    f("Complexity", &ModePointComplexityReward::Complexity);
    f("Rewards", &ModePointComplexityReward::Rewards);
    f("CurrencyRewards", &ModePointComplexityReward::CurrencyRewards);
    f("CurrencyRewardsAlternativeCondition", &ModePointComplexityReward::CurrencyRewardsAlternativeCondition);
    f("CurrencyRewardsAlternativeMod", &ModePointComplexityReward::CurrencyRewardsAlternativeMod);
}

// The condition pointer is tested before Check is called, so a reward without a condition gives 1
// and its mod is ignored. With the default mod of 0.5, the factor is 0.5 while the condition holds
// and 1 otherwise.
float ModePointComplexityReward::CurrencyFactor() const {
    return CurrencyRewardsAlternativeCondition && CurrencyRewardsAlternativeCondition->Check()
               ? CurrencyRewardsAlternativeMod
               : 1.0f;
}

// Works in double because a float keeps only 24 significant bits and would lose digits of large
// counts. At a factor of 0.5 a count of 5 becomes 2.5 and then 2, while 7 becomes 3.5 and then 4.
// A small count can therefore reach 0: 1 becomes 0.5 and then 0.
int32_t ModePointComplexityReward::ScaledCount(int32_t count) const {
    return RoundToInt(static_cast<double>(count) * static_cast<double>(CurrencyFactor()));
}

void ModePointCondition::Describe(Fields<ModePointCondition>& f) {
    f("Mode", &ModePointCondition::Mode);
    f("MinPointNumber", &ModePointCondition::MinPointNumber);
    f("MaxPointNumber", &ModePointCondition::MaxPointNumber);
    f("Not", &ModePointCondition::Not);
}

// The whole condition is passed on, so when a manager exists it is the manager that has to apply
// the bounds and Not. Only the fallback is decided here: it returns Not itself, so a plain
// condition fails and a negated one holds.
bool ModePointCondition::Check() const {
    const Ref<IModeManager> modes = AppContainerHolder::GetOptional<IModeManager>();
    return modes ? modes->Check(*this) : Not;
}

void LinkedModePoint::Describe(Fields<LinkedModePoint>& f) {
    f("Mode", &LinkedModePoint::Mode);
    f("PointNumber", &LinkedModePoint::PointNumber);
}

void ModeChapter::Describe(Fields<ModeChapter>& f) {
    f("Chapter", &ModeChapter::Chapter);
    f("FirstPoint", &ModeChapter::FirstPoint);
}

void ModeComplexityOption::Describe(Fields<ModeComplexityOption>& f) {
    f("Complexity", &ModeComplexityOption::Complexity);
    f("SpeedMultiplier", &ModeComplexityOption::SpeedMultiplier);
}

void ConditionalComplexityModifier::Describe(Fields<ConditionalComplexityModifier>& f) {
    f("Complexity", &ConditionalComplexityModifier::Complexity);
    f("Condition", &ConditionalComplexityModifier::Condition);
    f("Modifier", &ConditionalComplexityModifier::Modifier);
}

// Complexity None skips the flag test instead of failing it, which is needed because SharesFlag
// gives false for None. A modifier carrying two flags applies at either of them. The condition is
// evaluated only after the complexity has matched.
bool ConditionalComplexityModifier::AppliesAt(MissionComplexity complexity) const {
    if (Complexity != MissionComplexity::None && !SharesFlag(Complexity, complexity))
        return false;
    return !Condition || Condition->Check();
}

void CollectableLimitSettings::Describe(Fields<CollectableLimitSettings>& f) {
    f("Tag", &CollectableLimitSettings::Tag);
    f("Condition", &CollectableLimitSettings::Condition);
    f("MinCount", &CollectableLimitSettings::MinCount);
    f("MaxCount", &CollectableLimitSettings::MaxCount);
    f("Delay", &CollectableLimitSettings::Delay);
}

void CollectableSettings::Describe(Fields<CollectableSettings>& f) {
    f("Reason", &CollectableSettings::Reason);
    f("CollectableMaker", &CollectableSettings::CollectableMaker);
}

void GlobalCollectableSettings::Describe(Fields<GlobalCollectableSettings>& f) {
    f("Collectables", &GlobalCollectableSettings::Collectables);
    f("Condition", &GlobalCollectableSettings::Condition);
}

void ModePointConfig::Describe(Fields<ModePointConfig>& f) {
    f("Number", &ModePointConfig::Number);
    f("Title", &ModePointConfig::Title);
    f("Description", &ModePointConfig::Description);
    f("BossImage", &ModePointConfig::BossImage);
    f("PointType", &ModePointConfig::PointType);
    f("Price", &ModePointConfig::Price);
    f("OptionsConfig", &ModePointConfig::OptionsConfig);
    f("Mission", &ModePointConfig::Mission);
    f("ComplexityRewards", &ModePointConfig::ComplexityRewards);
    f("Modifiers", &ModePointConfig::Modifiers);
    f("Rewards", &ModePointConfig::Rewards);
    f("MissionRewards", &ModePointConfig::MissionRewards);
    f("FriendHelpRewards", &ModePointConfig::FriendHelpRewards);
    f("HelpCompareIndex", &ModePointConfig::HelpCompareIndex);
    f("DisallowHardSyncInCoop", &ModePointConfig::DisallowHardSyncInCoop);
    f("ChallengeModeComplexity", &ModePointConfig::ChallengeModeComplexity);
    f("ChallengeIcon", &ModePointConfig::ChallengeIcon);
    f("LockShipConfig", &ModePointConfig::LockShipConfig);
    f("LockShipRank", &ModePointConfig::LockShipRank);
    f("LockPoint", &ModePointConfig::LockPoint);
}

// An absent list is walked as an empty one and null entries are passed over. When two entries name
// the same complexity, the earlier one in the list wins and the later one is never returned.
Ptr<ModePointComplexityReward> ModePointConfig::ComplexityReward(MissionComplexity complexity) const {
    for (const Ptr<ModePointComplexityReward>& reward : OrEmpty(ComplexityRewards))
        if (reward && reward->Complexity == complexity)
            return reward;
    return nullptr;
}

// An object at namespace scope, so the registration happens during static initialisation without a
// call from elsewhere. It lists the two types here that derive from ConfigBase or BaseCondition;
// the others derive from Object or are plain structs.
const Registered<ModePointOptionsConfig, ModePointCondition> registered;

} // namespace corvane
