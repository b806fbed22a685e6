// What a point offers, as the briefing lists it, and the help currency of a co-op flight.

#include "base/guid.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/coop/coop_data.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/offers/unlock_ship_data.h"
#include "game/model/economy/rewards/reward_carrier.h"
#include "game/model/economy/rewards/reward_currency_for_help.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/star_reward_config.h"
#include "game/model/mechanics/stats/magic.h"
#include "game/model/missions/mission_complexity_helper.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_data.h"
#include "game/model/modes/mode_helper.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/team_up_manager.h"
#include "game/model/modes/team_up_mode_config.h"

#include <algorithm>

namespace corvane {
namespace {

// Gives a default id when there is no currency manager or no social currency. HelpCurrency tests
// for Id 0 before it matches anything against the result.
ConfigId<CurrencyConfig> SocialCurrencyId() {
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const Ptr<ICurrencyData> social = currencies ? currencies->SocialCurrency() : nullptr;
    return social ? ConfigId<CurrencyConfig>(social->Config()->ConfigId()) : ConfigId<CurrencyConfig>();
}

// Links that do not load leave no gap, so positions in the target list count resolved rewards
// only. The indexes that separate complexity rewards from general ones rely on this.
void AppendResolved(const std::optional<std::vector<IRewardObjectLink>>& links, std::vector<Ptr<IRewardObject>>& to) {
    for (const IRewardObjectLink& link : OrEmpty(links))
        if (Ptr<IRewardObject> reward = link.Load())
            to.push_back(std::move(reward));
}

// A null slot is allowed: the flag is then dropped and the item is still returned with an empty
// slot.
RewardSlotData Slot(Ptr<Object> item, Ptr<UnislotData> slot, bool equipped) {
    if (slot)
        slot->Equiped = equipped;
    return {std::move(item), std::move(slot)};
}

// The help currency rewards among these links, each link once, summed for that point and complexity.
int32_t HelpCurrency(const std::vector<IMissionRewardObjectLinkSafe>& links, const ModePointConfig& point,
                     MissionComplexity complexity, const CoopData& coopData) {
    const ConfigId<CurrencyConfig> social = SocialCurrencyId();
    // Points into coopData and owns nothing, so it is valid only as long as that object. It stays
    // null for a flight without carrier mission data.
    const server_data::CarrierMissionInfo* carrier =
        coopData.CarrierMission && coopData.CarrierMission->CarrierMissionInfo
            ? &*coopData.CarrierMission->CarrierMissionInfo
            : nullptr;
    // Links are told apart by config id, since the same one may come from both the mode's defaults
    // and the point's own list. For ids 7, 9, 7 the second 7 is skipped before it is loaded, and
    // the sum covers 7 and 9 once each.
    std::vector<uint32_t> seen;
    int32_t sum = 0;
    for (const IMissionRewardObjectLinkSafe& link : links) {
        if (std::ranges::find(seen, link.ConfigId()) != seen.end())
            continue;
        seen.push_back(link.ConfigId());
        const Ptr<IMissionRewardObject> reward = link.Load();
        const auto* help = dynamic_cast<const RewardCurrencyForHelp*>(reward.Get());
        // The cast leaves help null for other kinds of reward and for links that did not load. The
        // test against 0 keeps a reward with an empty currency from matching a social currency
        // that was not found.
        if (help && social.Id != 0 && help->Config.ConfigId() == social.Id)
            sum += Magic::GetRewardCurrencyForHelp(*help, &point, complexity, carrier);
    }
    return sum;
}

} // namespace

// Takes both the point and the complexity from the flight itself, while the ModePointData method
// of the same name is given the complexity by its caller. A flight without a mission or a point
// earns 0.
int32_t ModeHelper::SocialCurrencyCount(const CoopData* coopData) {
    if (!coopData || !coopData->Mission || !coopData->Mission->Point)
        return 0;
    const ModePointData& point = *coopData->Mission->Point;
    const ModePointConfig& config = *point.Config();
    std::vector<IMissionRewardObjectLinkSafe> links;
    // Default rewards are read straight from the mode's config here. For a mode of another class
    // the cast gives null, and only the point's own mission rewards are counted.
    if (const auto* multi = dynamic_cast<const MultiplyPointMode*>(point.Mode().Config().Get()))
        for (const Ptr<MultiplyPointMode::DefaultMissionReward>& entry : OrEmpty(multi->DefaultMissionRewards))
            if (entry && entry->PointType == config.PointType)
                std::ranges::copy(OrEmpty(entry->MissionRewards), std::back_inserter(links));
    std::ranges::copy(OrEmpty(config.MissionRewards), std::back_inserter(links));
    return HelpCurrency(links, config, coopData->Mission->Complexity, *coopData);
}

int32_t ModePointData::SocialCurrencyCount(MissionComplexity missionComplexity, const CoopData* coopData) const {
    if (!coopData)
        return 0;
    // The mode supplies its defaults for this type of point, and the point's own links follow.
    // Overlap between the two lists is harmless because HelpCurrency counts each id once.
    std::vector<IMissionRewardObjectLinkSafe> links = Mode().GetDefaultMissionRewards(_config->PointType);
    std::ranges::copy(OrEmpty(_config->MissionRewards), std::back_inserter(links));
    return HelpCurrency(links, *_config, missionComplexity, *coopData);
}

bool ModePointData::ShowExitMessage(GameplayManager& gameplayManager, GameplayState state) const {
    const Ptr<ModeConfig>& mode = Mode().Config();
    if (state == GameplayState::Completed)
        return gameplayManager.ShowMessageWindow(mode->MissionCompleteMessage);
    if (state == GameplayState::Failed)
        return gameplayManager.ShowMessageWindow(mode->MissionFailedMessage);
    // The other states open no window, and false tells the caller so.
    return false;
}

// Fills the list with what this complexity alone gives and reports where that part ends. Two
// resolved rewards and one currency reward give an index of 3; with no entry for the complexity
// the index is 0 for an empty list. The caller appends the general rewards afterwards, so the
// index must be taken before that.
void ModePointData::GetStoryRewards(MissionComplexity complexity, size_t& generalRewardsIndex,
                                    std::vector<Ptr<IRewardObject>>& rewardItems) const {
    const auto& entries = OrEmpty(_config->ComplexityRewards);
    const auto entry = std::ranges::find_if(
        entries, [&](const Ptr<ModePointComplexityReward>& e) { return e && e->Complexity == complexity; });
    if (entry != entries.end()) {
        AppendResolved((*entry)->Rewards, rewardItems);
        for (const Ptr<ModePointComplexityCurrencyReward>& currency : OrEmpty((*entry)->CurrencyRewards)) {
            // A reward of the run only, under a name of its own.
            Ptr<RewardCurrency> reward = ResourceSystem::Create<RewardCurrency>(Guid::NewGuid().ToString());
            // Creation through the resource system may yield null, and a directly made object then
            // takes its place so that the currency still gets its slot.
            if (!reward)
                reward = Make<RewardCurrency>();
            reward->Config = CurrencyConfigLinkSafe(currency->CurrencyConfig.Id());
            // The scaling condition is evaluated at this moment, so the amount is a snapshot. A
            // configured 100 is listed as 50 while a condition with a mod of 0.5 holds, and the
            // config's own count is not touched.
            reward->Count = (*entry)->ScaledCount(currency->Count);
            rewardItems.push_back(std::move(reward));
        }
    }
    generalRewardsIndex = rewardItems.size();
}

// Chooses between two reward lists. A helper whose team-up at this complexity is completed gets
// the helper list; everyone else, including a helper before completion, gets the master list.
// Without a team-up manager or its config nothing is added.
void ModePointData::GetTeamUpRewards(MissionComplexity complexity, bool isHelper, size_t& generalRewardsIndex,
                                     std::vector<Ptr<IRewardObject>>& rewardItems) const {
    const Ref<TeamUpManager> teamUp = AppController::TeamUpManager();
    const Ptr<TeamUpModeConfig> config = teamUp ? teamUp->TeamUpModeConfig() : nullptr;
    // Takes in every tier with this complexity, unlike the story rewards, where the first matching
    // entry ends the search.
    const auto append = [&](const std::optional<std::vector<Ptr<TeamUpRewards>>>& tiers) {
        for (const Ptr<TeamUpRewards>& tier : OrEmpty(tiers))
            if (tier && tier->Complexity == complexity)
                AppendResolved(tier->Rewards, rewardItems);
    };
    if (isHelper && teamUp && teamUp->IsCompleted(complexity)) {
        if (config)
            append(config->HelperRewards);
        // An index of 0 makes all of these count as general rewards, so AddRewards marks none of
        // them as equipped even when the point is completed.
        generalRewardsIndex = 0;
        return;
    }
    if (config)
        append(config->MasterRewards);
    generalRewardsIndex = rewardItems.size();
}

// Yields nothing for team-up flights, for modes without stars and for chapters without a star
// reward. The slot is marked equipped by comparing the numeric values of the complexities, so a
// harder complexity must keep a higher value: a Hard result then also covers Easy and Normal.
std::optional<RewardSlotData> ModePointData::CollectStarReward(MissionComplexity complexity) const {
    if (IsTeamUp(complexity) || !Mode().Config()->IsForStars)
        return std::nullopt;
    const Ptr<StarRewardConfig> star = MechanicConfig::Instance()->GetStarReward(Chapter());
    if (!star)
        return std::nullopt;
    return Slot(star, star->GetSlotData(),
                static_cast<int32_t>(ComplexityResult()) >= static_cast<int32_t>(complexity));
}

// Builds one flat list with the rewards of the complexity first and the point's general rewards
// after them. CollectRewards relies on this order, because a single index is all that tells the
// two parts apart.
std::vector<Ptr<IRewardObject>> ModePointData::GetMissionRewards(MissionComplexity complexity, const CoopData* coopData,
                                                                 size_t& generalRewardsIndex) const {
    std::vector<Ptr<IRewardObject>> rewards;
    if (IsTeamUp(complexity)) {
        const Ref<IServerManager> server = AppController::Server();
        // A helper is a player whose id differs from the flight's starter. Without flight data or
        // a server the player counts as the master.
        const bool isHelper = coopData && server && server->Uid() != coopData->Starter;
        GetTeamUpRewards(complexity, isHelper, generalRewardsIndex, rewards);
    } else {
        GetStoryRewards(complexity, generalRewardsIndex, rewards);
    }
    AppendResolved(_config->Rewards, rewards);
    return rewards;
}

// Only the help currency of the flight: a social-currency reward among the mission's has its slot already, and
// counting it here too would promise it twice.
int32_t ModePointData::GetSocialCurrency(MissionComplexity missionComplexity, bool hasAceBonus,
                                         const CoopData* coopData) const {
    if (IsTeamUp(missionComplexity))
        return 0;
    const int32_t sum = SocialCurrencyCount(missionComplexity, coopData);
    // The bonus is applied once, to the finished sum. Social currency listed among the mission's
    // rewards gets its own bonus in AddRewards.
    return hasAceBonus ? MechanicConfig::ApplyAceCoopBonus(sum) : sum;
}

// Turns one reward into as many slots as it should show: none for a hidden one, one for a
// currency, several for loot. The currency test comes first, so a currency reward gets its slot
// whatever its Type says. Rewards taken out of a container are added directly and not passed
// through this method again, so they get neither an alternative nor the ace bonus.
void ModePointData::AddRewards(const Ptr<IRewardObject>& given, bool hasAceBonus, bool isComplexity, bool isCompleted,
                               std::vector<RewardSlotData>& result) const {
    const bool equipped = isComplexity && isCompleted;
    Ptr<IRewardObject> reward = given;
    // The swap is made once: the alternative is not asked whether it needs an alternative too. If
    // its link does not load, the reward is left out entirely.
    if (reward->NeedAlternativeReward())
        reward = reward->AlternativeReward.Load();
    if (!reward)
        return;
    if (const auto* currency = dynamic_cast<const RewardCurrency*>(reward.Get())) {
        RewardSlotData slot = Slot(reward, reward->GetSlotData(), equipped);
        // Only the count shown in the slot is raised; the reward's own Count keeps its value.
        if (slot.SlotData && hasAceBonus && currency->Config.ConfigId() == SocialCurrencyId().Id)
            slot.SlotData->Count = MechanicConfig::ApplyAceCoopBonus(slot.SlotData->Count);
        result.push_back(std::move(slot));
        return;
    }
    // Boxes and unlocks are shown closed, as a single slot. Only Base rewards go on to the casts
    // below, which look inside them.
    switch (reward->Type) {
    case RewardType::Box:
    case RewardType::Unlock: result.push_back(Slot(reward, reward->GetSlotData(), equipped)); return;
    case RewardType::Hidden: return;
    case RewardType::Base: break;
    }
    if (const auto* loot = dynamic_cast<const RewardLoot*>(reward.Get())) {
        for (const LootItem& entry : loot->Items)
            if (Ptr<IRewardObject> inside = entry.RewardObject.Load())
                result.push_back(Slot(inside, inside->GetSlotData(), equipped));
    } else if (const auto* chance = dynamic_cast<const RewardChanceBox*>(reward.Get())) {
        if (Ptr<IRewardObject> inside = chance->Reward.Load())
            result.push_back(Slot(inside, inside->GetSlotData(), equipped));
    } else if (const auto* items = dynamic_cast<const RewardItemsLoot*>(reward.Get())) {
        // One item reward for each entry of the table.
        for (const Ptr<IRewardObject>& item : items->GetSimpleRewards())
            result.push_back(Slot(item, item->GetSlotData(), equipped));
    } else if (const auto* item = dynamic_cast<const RewardItem*>(reward.Get())) {
        RewardSlotData slot = Slot(reward, reward->GetSlotData(), equipped);
        const Ptr<ItemConfig> config = item->Config.Load();
        // The exact type is compared, so a class derived from ShipConfig would not get the unlock
        // window. The null test stands before typeid because applying typeid to a dereferenced
        // null pointer of a polymorphic type throws.
        if (const ItemConfig* shown = config.Get(); slot.SlotData && shown && typeid(*shown) == typeid(ShipConfig)) {
            slot.SlotData->CustomWindow = UIPrefabConfig::Instance()->UnlockShip;
            auto unlock = Make<UnlockShipPopupData>();
            unlock->ShipConfig = ConfigId<ShipConfig>(config->ConfigId());
            // Set together with the ship's id on a popup object made for this slot alone, so no
            // other slot shares this data.
            unlock->Briefing = true;
            slot.SlotData->CustomWindowData = unlock;
            slot.SlotData->IsNewItem = true;
            slot.SlotData->NeedGlow = true;
            slot.SlotData->SetLevel(item->Level);
        }
        // Reached for ordinary items as well, which keep the slot just as GetSlotData gave it.
        result.push_back(std::move(slot));
    } else if (const auto* platform = dynamic_cast<const RewardPlatform*>(reward.Get())) {
        const Ref<IModeManager> modes = AppController::Mode();
        // Takes the larger of the point's number and the overall progress, so the platform is
        // never evaluated below the point it is offered at. Point 12 with progress 9 uses 12, and
        // with progress 30 it uses 30. Without a mode manager the progress counts as 0. The core
        // level is chosen in the same way.
        const int32_t progress = std::max<int32_t>(Number(), modes ? modes->Progress() : 0);
        const int32_t coreLevel = std::max(UnlockCoreLevel(), PlayerCoreLevel());
        result.push_back(Slot(reward, platform->GetSlotData(progress, coreLevel, nullptr), equipped));
    }
}

// Builds the list in the order it is returned: the star reward, the rewards of the complexity, the
// general rewards, and the social currency last.
std::vector<RewardSlotData> ModePointData::CollectRewards(MissionComplexity missionComplexity,
                                                          const CoopData* coopData) const {
    std::vector<RewardSlotData> result;
    // A skin of an ace earns more of the help currency.
    ShipConfigLink lockShip;
    // Called for the ship it may write into lockShip; whether the point is locked is ignored here.
    // If lockShip stays empty, the player's current ship decides the ace bonus.
    IsLockedByShip(missionComplexity, &lockShip);
    const Ref<IShipManager> ships = AppController::Ship();
    Ptr<ShipData> ship;
    if (ships)
        ship = lockShip ? ships->ShipData(lockShip.Id()) : ships->PlayerShip();
    const bool hasAceBonus = ship && ship->IsAceSkin();

    if (std::optional<RewardSlotData> star = CollectStarReward(missionComplexity))
        result.push_back(std::move(*star));
    size_t generalRewardsIndex = 0;
    const std::vector<Ptr<IRewardObject>> rewards = GetMissionRewards(missionComplexity, coopData, generalRewardsIndex);
    const Ref<TeamUpManager> teamUp = AppController::TeamUpManager();
    // Team-up completion is kept by its manager per mode and point number, so the point's own best
    // result is used for the other flights only.
    const bool completed = IsTeamUp(missionComplexity)
                               ? teamUp && teamUp->IsCompleted(*Mode().Config(), Number())
                               : static_cast<int32_t>(ComplexityResult()) >= static_cast<int32_t>(missionComplexity);
    // With an index of 2 and five rewards, entries 0 and 1 can be marked equipped on a completed
    // point, while entries 2 to 4 never are.
    for (size_t i = 0; i < rewards.size(); ++i)
        AddRewards(rewards[i], hasAceBonus, i < generalRewardsIndex, completed, result);

    // HelpCurrency adds nothing unless the currency manager and its social currency were found,
    // and the lookups below lean on that. A sum of 0 adds no slot.
    if (const int32_t social = GetSocialCurrency(missionComplexity, hasAceBonus, coopData); social > 0) {
        const Ref<ICurrencyManager> currencies = AppController::Currency();
        const Ptr<CurrencyConfig> config = currencies->SocialCurrency()->Config();
        Ptr<UnislotData> slot = config->GetSlotData();
        // Replaces the count that came with the config's slot by the total for this flight. The
        // slot is not passed through Slot(), so its equipped flag stays as it came.
        slot->Count = social;
        result.push_back({config, std::move(slot)});
    }
    return result;
}

} // namespace corvane
