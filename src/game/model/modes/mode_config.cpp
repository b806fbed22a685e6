/*
 * Names the fields of the mode configs and answers the lookups made on them: a point by number, an
 * option by complexity, mission rewards, a resurrection price. The base class answers the point,
 * option and runtime data lookups with null; the single-point and map modes override the first
 * two. The lists are optional, so reads go through OrEmpty and an absent list acts as an empty
 * one. Near the end, a function is installed during static initialisation through which the answer
 * readers find a mode's point.
 */
#include "game/model/modes/mode_config.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/log.h"
#include "base/signal.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/connection/session/answer_readers.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/modes/i_mode_manager.h"

#include <algorithm>

namespace corvane {
namespace {

// The first match in stored order wins, and an option with complexity None matches every flight,
// so it hides all options after it. For separate flags A and B and the stored options A, None, B,
// a flight at A gets the first option and a flight at B gets the None option, not its own.
template <class Option>
Ptr<ModeComplexityOption> FirstOption(const std::optional<std::vector<Option>>& options, MissionComplexity complexity) {
    for (const Ptr<ModeComplexityOption>& option : OrEmpty(options))
        if (option && (option->Complexity == MissionComplexity::None || SharesFlag(option->Complexity, complexity)))
            return option;
    return nullptr;
}

} // namespace

void PaidResurrectInfo::Describe(Fields<PaidResurrectInfo>& f) {
    f("PaidResurrectPrices", &PaidResurrectInfo::PaidResurrectPrices);
    f("OverdriveRefuel", &PaidResurrectInfo::OverdriveRefuel);
    f("CheckAttackBooster", &PaidResurrectInfo::CheckAttackBooster);
    f("ActiveAttackBooster", &PaidResurrectInfo::ActiveAttackBooster);
    f("AvailableCondition", &PaidResurrectInfo::AvailableCondition);
}

bool PaidResurrectInfo::Check() const {
    // ActiveAttackBooster alone refuses nothing; it counts only together with CheckAttackBooster.
    if (CheckAttackBooster && ActiveAttackBooster)
        return false;
    // An offer without a condition passes.
    return !AvailableCondition || AvailableCondition->Check();
}

// With three prices, attempts 0, 1 and 2 take their own, attempt 7 takes the third and attempt -1
// takes the first.
Ptr<ShopItemConfigPrice> PaidResurrectInfo::Price(int32_t attemptIdx) const {
    const auto& prices = OrEmpty(PaidResurrectPrices);
    // This test must stay ahead of the clamp: for an empty list the upper bound would be -1, below
    // the lower bound 0, and std::clamp is undefined for such a range.
    if (prices.empty())
        throw StateError("ResurrectShopItem[] is empty.");
    const auto index = std::clamp<int64_t>(attemptIdx, 0, static_cast<int64_t>(prices.size()) - 1);
    const Ptr<ShopItemConfigPrice>& price = prices[static_cast<size_t>(index)];
    const Ref<IShopManager> shop = AppContainerHolder::GetOptional<IShopManager>();
    // Without a shop manager the configured price is returned as it stands. A null entry in the
    // list comes back as null, so a caller has to expect that as well as the exception.
    return shop && price ? shop->GetRealPrice(*price) : price;
}

// The names are plain strings, independent of the C++ members: renaming a member leaves its
// described name as it was. A new field needs a line here as well as its declaration, or the
// description will not include it.
void ModeConfig::Describe(Fields<ModeConfig>& f) {
    f.Base<ConfigBase>();
    f("Enabled", &ModeConfig::Enabled);
    f("IsForStars", &ModeConfig::IsForStars);
    f("GameplayType", &ModeConfig::GameplayType);
    f("CoopType", &ModeConfig::CoopType);
    f("CoopPrice", &ModeConfig::CoopPrice);
    f("Title", &ModeConfig::Title);
    f("Icon", &ModeConfig::Icon);
    f("Condition", &ModeConfig::Condition);
    f("UnlockCoreLevel", &ModeConfig::UnlockCoreLevel);
    f("DisableWarningDescription", &ModeConfig::DisableWarningDescription);
    f("DisableWarningParameters", &ModeConfig::DisableWarningParameters);
    f("Price", &ModeConfig::Price);
    f("StartShopItemConfig", &ModeConfig::StartShopItemConfig);
    f("Modifiers", &ModeConfig::Modifiers);
    f("PowerUps", &ModeConfig::PowerUps);
    f("PlayerBonuses", &ModeConfig::PlayerBonuses);
    f("PlayerEffects", &ModeConfig::PlayerEffects);
    f("PlayerResurectBonuses", &ModeConfig::PlayerResurectBonuses);
    f("PlayerResurectEffects", &ModeConfig::PlayerResurectEffects);
    f("ResultWindowAllowed", &ModeConfig::ResultWindowAllowed);
    f("RewardsAllowed", &ModeConfig::RewardsAllowed);
    f("CoinsAllowed", &ModeConfig::CoinsAllowed);
    f("DistanceAllowed", &ModeConfig::DistanceAllowed);
    f("NormalizationAllowed", &ModeConfig::NormalizationAllowed);
    f("EnemiesTagAllowed", &ModeConfig::EnemiesTagAllowed);
    f("CollectablesTagAllowed", &ModeConfig::CollectablesTagAllowed);
    f("CoinsScoreMultiplier", &ModeConfig::CoinsScoreMultiplier);
    f("ResurrectPlayerLimitConfig", &ModeConfig::ResurrectPlayerLimitConfig);
    f("LifeRelayResurrectPlayerLimitConfig", &ModeConfig::LifeRelayResurrectPlayerLimitConfig);
    f("LifeRelayShopItemConfig", &ModeConfig::LifeRelayShopItemConfig);
    f("PaidResurrectShopItems", &ModeConfig::PaidResurrectShopItems);
    f("PaidResurrects", &ModeConfig::PaidResurrects);
    f("RemoteResurrectPlayerLimitConfig", &ModeConfig::RemoteResurrectPlayerLimitConfig);
    f("FreeResurrect", &ModeConfig::FreeResurrect);
    f("BlessPotionItemLabelConfig", &ModeConfig::BlessPotionItemLabelConfig);
    f("AutoResetLimitConfig", &ModeConfig::AutoResetLimitConfig);
    f("ResetConditionLimit", &ModeConfig::ResetConditionLimit);
    f("FindPrice", &ModeConfig::FindPrice);
    f("OverrideCompleteExitTime", &ModeConfig::OverrideCompleteExitTime);
    f("ShowDefaultCompleteMessages", &ModeConfig::ShowDefaultCompleteMessages);
    f("MissionExitDelayOnDeath", &ModeConfig::MissionExitDelayOnDeath);
    f("MissionCoopExitDelayOnDeath", &ModeConfig::MissionCoopExitDelayOnDeath);
    f("MissionExitDelayOnComplete", &ModeConfig::MissionExitDelayOnComplete);
    f("MissionCoopExitDelayOnComplete", &ModeConfig::MissionCoopExitDelayOnComplete);
    f("DisallowHardSyncInCoop", &ModeConfig::DisallowHardSyncInCoop);
    f("EnableExitConfirmation", &ModeConfig::EnableExitConfirmation);
    f("ExitConfirmationText", &ModeConfig::ExitConfirmationText);
    f("NotificationConfig", &ModeConfig::NotificationConfig);
    f("CollectableLimitSettings", &ModeConfig::CollectableLimitSettings);
    f("GlobalCollectableSettings", &ModeConfig::GlobalCollectableSettings);
    f("StoreConfig", &ModeConfig::StoreConfig);
    f("BriefingPresenter", &ModeConfig::BriefingPresenter);
    f("MissionsPresenter", &ModeConfig::MissionsPresenter);
    f("CoopInviteBatchSizeMultiplier", &ModeConfig::CoopInviteBatchSizeMultiplier);
    f("DebriefingIcon", &ModeConfig::DebriefingIcon);
    f("DebriefingPresenter", &ModeConfig::DebriefingPresenter);
    f("MissionCompleteMessage", &ModeConfig::MissionCompleteMessage);
    f("MissionFailedMessage", &ModeConfig::MissionFailedMessage);
    f("CustomCounterCompleteIcon", &ModeConfig::CustomCounterCompleteIcon);
    f("CustomCounterIncompleteIcon", &ModeConfig::CustomCounterIncompleteIcon);
}

std::string ModeConfig::DisableWarningFormatted() const {
    // While there is no string system the raw description is returned, with no parameters put into
    // it.
    if (!StringSystem::Strings)
        return DisableWarningDescription;
    const auto& parameters = OrEmpty(DisableWarningParameters);
    // The parameters become format arguments in their stored order, so reordering the config list
    // changes which value each position receives.
    std::vector<FormatArgument> variables(parameters.begin(), parameters.end());
    return StringSystem::Strings->GetValueWithVariables(DisableWarningDescription, variables);
}

Ptr<IModeData> ModeConfig::CreateModeData() {
    // The placeholders are numbered, so the class name prints first, then the config's own text,
    // then the gameplay type. Applied to the object, typeid gives the derived class, which tells
    // which config type lacks an override. The free ToString is qualified because the class's own
    // ToString would hide it.
    Log::Error("Mode {1}({2}:{0}) Not Supported", corvane::ToString(GameplayType), TypeName(typeid(*this)), ToString());
    return nullptr;
}

Ptr<ModePointConfig> ModeConfig::GetPoint(int32_t) const {
    return nullptr;
}

Ptr<ModeComplexityOption> ModeConfig::GetComplexityOption(MissionComplexity) const {
    return nullptr;
}

void SinglePointMode::Describe(Fields<SinglePointMode>& f) {
    f.With(ConfigTypeId{4103});
    f.Base<ModeConfig>();
    f("Point", &SinglePointMode::Point);
    f("ComplexityOptions", &SinglePointMode::ComplexityOptions);
}

Ptr<ModePointConfig> SinglePointMode::GetPoint(int32_t) const {
    // Null when the config holds no point, so the result needs a check here too.
    return Point;
}

Ptr<ModeComplexityOption> SinglePointMode::GetComplexityOption(MissionComplexity complexity) const {
    return FirstOption(ComplexityOptions, complexity);
}

void MultiplyPointMode::DefaultMissionReward::Describe(Fields<DefaultMissionReward>& f) {
    f("PointType", &DefaultMissionReward::PointType);
    f("MissionRewards", &DefaultMissionReward::MissionRewards);
}

void MultiplyPointMode::Describe(Fields<MultiplyPointMode>& f) {
    f.With(ConfigTypeId{4104});
    f.Base<ModeConfig>();
    f("Chapters", &MultiplyPointMode::Chapters);
    f("Points", &MultiplyPointMode::Points);
    f("ChainPointsProgression", &MultiplyPointMode::ChainPointsProgression);
    f("MaxPoint", &MultiplyPointMode::MaxPoint);
    f("ComplexityOptions", &MultiplyPointMode::ComplexityOptions);
    f("DefaultMissionRewards", &MultiplyPointMode::DefaultMissionRewards);
}

Ptr<ModePointConfig> MultiplyPointMode::GetPoint(int32_t number) const {
    // The bound wins over the list: with MaxPoint 20, point 21 is not found even if Points
    // contains it. Zero is a real bound and hides every positive number.
    if (MaxPoint >= 0 && number > MaxPoint)
        return nullptr;
    // The search goes by the stored number and not by the index, so gaps and any order in the list
    // are fine. If two points share a number, the first one is returned.
    for (const Ptr<ModePointConfig>& point : OrEmpty(Points))
        if (point && point->Number == number)
            return point;
    return nullptr;
}

Ptr<ModeComplexityOption> MultiplyPointMode::GetComplexityOption(MissionComplexity complexity) const {
    return FirstOption(ComplexityOptions, complexity);
}

// Repeated rewards are kept here; GetMissionRewards is the one that drops them.
std::vector<IMissionRewardObjectLinkSafe> MultiplyPointMode::GetDefaultMissionRewards(ModePointType type) const {
    std::vector<IMissionRewardObjectLinkSafe> rewards;
    for (const Ptr<DefaultMissionReward>& entry : OrEmpty(DefaultMissionRewards))
        if (entry && entry->PointType == type)
            for (const IMissionRewardObjectLinkSafe& reward : OrEmpty(entry->MissionRewards))
                rewards.push_back(reward);
    return rewards;
}

// The defaults go in first, so a reward found in both lists keeps its place among the defaults.
// Defaults A, B, A and the point's own B, C give A, B, C.
std::vector<IMissionRewardObjectLinkSafe> MultiplyPointMode::GetMissionRewards(const ModePointConfig& point) const {
    std::vector<IMissionRewardObjectLinkSafe> rewards;
    const auto add = [&](const IMissionRewardObjectLinkSafe& reward) {
        // Two links are the same reward when their config ids are equal. The scan covers the whole
        // result so far, so repeats within a single list are dropped as well.
        if (std::ranges::none_of(rewards, [&](const auto& seen) { return seen.ConfigId() == reward.ConfigId(); }))
            rewards.push_back(reward);
    };
    for (const IMissionRewardObjectLinkSafe& reward : GetDefaultMissionRewards(point.PointType))
        add(reward);
    for (const IMissionRewardObjectLinkSafe& reward : OrEmpty(point.MissionRewards))
        add(reward);
    return rewards;
}

void ShipRandomRule::Describe(Fields<ShipRandomRule>& f) {
    f("ShipCount", &ShipRandomRule::ShipCount);
    f("Ships", &ShipRandomRule::Ships);
}

// A const at namespace scope has internal linkage, so this name cannot clash with a constant of
// the same name in another source file.
const Registered<ModeConfig, SinglePointMode, MultiplyPointMode, ShipRandomRule> registered;

namespace {

// A mission's start sends the mode's id, and starts a carrier's point as a fight against a player.
const bool pointsReadable = [] {
    // The assignment happens during static initialisation, whose order between source files is not
    // fixed. Code that itself runs that early in another file cannot count on PointOf being set.
    AnswerReaders::PointOf = [](const ModeConfig& mode, int32_t number) -> std::optional<AnswerReaders::ModePoint> {
        const Ptr<ModePointConfig> point = mode.GetPoint(number);
        // This also covers each mode whose class keeps the base GetPoint, since that one returns
        // null for any number.
        if (!point)
            return std::nullopt;
        // The flag comes from the point's type and not from the mode's GameplayType, so a Carrier
        // point inside a Story mode is flagged too.
        return AnswerReaders::ModePoint{mode.ToResourceId(), point->PointType == ModePointType::Carrier};
    };
    // The value merely gives the constant something to hold; the lambda is run for the assignment
    // above.
    return true;
}();

} // namespace

} // namespace corvane
