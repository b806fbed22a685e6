/*
 * Fills a row of slots with the rewards of a mission point. SetData clears the old slots, gets one
 * flat list from GetMissionRewards with the complexity's own rewards in front, and turns each
 * reward into no slot, one or several through AddSlot. Reveal then walks the slots with a short
 * pause and marks the received ones. _slots and _complexityRewards share their indexes, so they
 * must be filled and cleared together.
 */
#include "game/presentation/kit/rewards/ui_rewards_container.h"

#include "base/fields/fields.h"
#include "base/guid.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/team_up_manager.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/utility/stub_item.h"

namespace corvane {
namespace {

const Registered<UIRewardsContainer> registered;

// A missing list counts as empty and a link that doesn't load is dropped, so the result can be
// shorter than the list of links.
void AppendResolved(const std::optional<std::vector<IRewardObjectLink>>& links, std::vector<Ptr<IRewardObject>>& to) {
    for (const IRewardObjectLink& link : OrEmpty(links))
        if (Ptr<IRewardObject> reward = link.Load())
            to.push_back(std::move(reward));
}

} // namespace

void UIRewardsContainer::Describe(Fields<UIRewardsContainer>& f) {
    f("RewardsGroup", &UIRewardsContainer::RewardsGroup);
    f("RewardsContent", &UIRewardsContainer::RewardsContent);
}

// The prefab is read once, here, so UIPrefabConfig must be available before the container is
// created.
void UIRewardsContainer::OnCreate() {
    _uniSlotPrefab = UIPrefabConfig::Instance()->ResultUniSlot75;
}

std::vector<Ptr<IRewardObject>> UIRewardsContainer::GetMissionRewards(const ModePointData& point,
                                                                      MissionComplexity complexity,
                                                                      int32_t& generalRewardsIndex) {
    std::vector<Ptr<IRewardObject>> rewards;
    // Team-up rewards come from the manager alone. The index of 0 means that none belongs to the
    // complexity, so SetData doesn't hide them as earned and Reveal doesn't mark them as received.
    // Without a manager the list is empty.
    if (point.IsTeamUp(complexity)) {
        if (const Ref<TeamUpManager> teamUp = AppController::TeamUpManager())
            rewards = teamUp->GetRewards(point.Number());
        generalRewardsIndex = 0;
        return rewards;
    }
    // Dereferenced without a check, so a caller must make sure that the point has a config, as
    // SetData does.
    const ModePointConfig& config = *point.Config();
    const auto& entries = OrEmpty(config.ComplexityRewards);
    const auto entry = std::ranges::find_if(
        entries, [&](const Ptr<ModePointComplexityReward>& e) { return e && e->Complexity == complexity; });
    if (entry != entries.end()) {
        AppendResolved((*entry)->Rewards, rewards);
        for (const Ptr<ModePointComplexityCurrencyReward>& currency : OrEmpty((*entry)->CurrencyRewards)) {
            if (!currency)
                continue;
            // Each currency gets a reward under a fresh id. If Create returns null, a plain object
            // takes its place, and the config and count are filled in either way.
            Ptr<RewardCurrency> reward = ResourceSystem::Create<RewardCurrency>(Guid::NewGuid().ToString());
            if (!reward)
                reward = Make<RewardCurrency>();
            reward->Config = CurrencyConfigLinkSafe(currency->CurrencyConfig.Id());
            reward->Count = (*entry)->ScaledCount(currency->Count);
            rewards.push_back(std::move(reward));
        }
    }
    // Must be taken between the two parts. With two loaded rewards and one currency it is 3, so
    // indexes 0 to 2 are the complexity's and the point's own start at 3. It counts what was
    // really added, not the configured links.
    generalRewardsIndex = static_cast<int32_t>(rewards.size());
    AppendResolved(config.Rewards, rewards);
    return rewards;
}

void UIRewardsContainer::SetData(const Ptr<ModePointData>& pointData, MissionComplexity complexity, bool showAll,
                                 bool skipSocialCurrency) {
    _pointData = pointData;
    _complexity = complexity;
    ClearRewards();
    if (!_pointData || !_pointData->Config())
        return;
    int32_t generalRewardsIndex = 0;
    const std::vector<Ptr<IRewardObject>> rewards = GetMissionRewards(*_pointData, complexity, generalRewardsIndex);
    // The enums are compared as numbers, so a result above this complexity counts as earned too:
    // result 2 covers complexity 1, but result 1 doesn't cover complexity 2.
    const bool earned = static_cast<int32_t>(_pointData->ComplexityResult()) >= static_cast<int32_t>(complexity);
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const Ptr<ICurrencyData> social = currencies ? currencies->SocialCurrency() : nullptr;
    for (size_t i = 0; i < rewards.size(); ++i) {
        const bool ofComplexity = static_cast<int32_t>(i) < generalRewardsIndex;
        // With an index of 2, an earned complexity and showAll off, rewards 0 and 1 are skipped
        // and the slots start from reward 2.
        if (ofComplexity && !showAll && earned)
            continue;
        Ptr<IRewardObject> reward = rewards[i];
        // The alternative takes the place of the reward but keeps its position, so ofComplexity
        // still holds. A null alternative gives no slot.
        if (reward && reward->NeedAlternativeReward())
            reward = reward->GetAlternativeReward();
        if (!reward)
            continue;
        if (const Ptr<RewardCurrency> currency = reward.As<RewardCurrency>()) {
            // Without a currency manager or a social currency nothing counts as social, and
            // skipSocialCurrency has no effect.
            const bool isSocial =
                social && social->Config() && currency->Config.ConfigId() == social->Config()->ConfigId();
            if (!(skipSocialCurrency && isSocial))
                AddSlot(StubItem::GetObjectFromReward(reward, true), ofComplexity);
            continue;
        }
        // These two types show as a single slot for the reward itself; their contents aren't
        // listed.
        if (reward->Type == RewardType::Box || reward->Type == RewardType::Unlock) {
            AddSlot(StubItem::GetObjectFromReward(reward, true), ofComplexity);
            continue;
        }
        if (reward->Type != RewardType::Base)
            continue;
        // Containers are unpacked into a slot for each inner reward: a loot of three items, one of
        // which doesn't load, gives two slots. All of them inherit ofComplexity from the
        // container.
        if (const Ptr<RewardLoot> loot = reward.As<RewardLoot>()) {
            for (const LootItem& item : loot->Items)
                if (const Ptr<IRewardObject> inner = item.RewardObject.Load())
                    AddSlot(StubItem::GetObjectFromReward(inner, false), ofComplexity);
        } else if (const Ptr<RewardChanceBox> box = reward.As<RewardChanceBox>()) {
            if (const Ptr<IRewardObject> inner = box->Reward.Load())
                AddSlot(StubItem::GetObjectFromReward(inner, false), ofComplexity);
        } else if (const Ptr<RewardItemsLoot> items = reward.As<RewardItemsLoot>()) {
            for (const Ptr<ItemsLootItem>& item : OrEmpty(items->Items))
                if (item)
                    AddSlot(StubItem::GetItemData(item->ItemConfig.Load(), item->Level, item->Count), ofComplexity);
        } else if (const Ptr<RewardItem> single = reward.As<RewardItem>()) {
            AddSlot(StubItem::GetItemData(single->Config.Load(), single->Level, single->Count), ofComplexity);
        }
    }
    if (!rewards.empty())
        StartRoutine(Reveal());
    // Goes by slots, not rewards: when all rewards were skipped, the group is hidden although the
    // list wasn't empty.
    if (RewardsGroup)
        RewardsGroup->SetActive(!_slots.empty());
}

void UIRewardsContainer::AddSlot(const Ptr<Object>& shown, bool complexityReward) {
    const Ref<SceneObject> original = _uniSlotPrefab.Config();
    if (!original || !RewardsContent)
        return;
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    const Ref<SceneObject> spawned =
        pool && WindowManager::PoolEnabled()
            ? pool->Spawn(original, original->LocalPosition(), Quaternion::Identity, RewardsContent)
            : Instantiate(original, RewardsContent);
    const Ref<UniSlot> slot = spawned ? spawned->GetComponent<UniSlot>() : nullptr;
    // A spawned object without a UniSlot is given back at once, as it would never enter _slots and
    // ClearRewards couldn't find it.
    if (!slot) {
        if (spawned)
            DestroyOrMoveToPool(spawned);
        return;
    }
    slot->SetData(shown, 0, {});
    // The size before push_back is the index that the new slot gets: the first slot writes key 0.
    // Swapping these two lines would shift every flag by one.
    _complexityRewards[_slots.size()] = complexityReward;
    _slots.push_back(slot);
}

Routine UIRewardsContainer::Reveal() {
    // The routine keeps its own copy, because it lives across frames and _slots may change while
    // it waits.
    const std::vector<Ref<UniSlot>> slots = _slots;
    for (size_t i = 0; i < slots.size(); ++i) {
        // The mark needs both an earned result and a slot of the complexity; the point's own
        // rewards are set to not equipped.
        if (const Ref<UniSlot>& slot = slots[i]; slot && _pointData)
            slot->SetEquipped(static_cast<int32_t>(_pointData->ComplexityResult()) >=
                                  static_cast<int32_t>(_complexity) &&
                              _complexityRewards[i]);
        // Slot 0 is set at once and slot 4 about 0.2 seconds later.
        co_yield WaitSeconds{0.05f};
    }
}

void UIRewardsContainer::ClearRewards() {
    // Stopped first, so that no Reveal goes on with indexes into the flags cleared below.
    StopAllRoutines();
    _complexityRewards.clear();
    for (const Ref<UniSlot>& slot : _slots)
        if (slot)
            DestroyOrMoveToPool(Ref<SceneObject>(&slot->Node()));
    _slots.clear();
}

} // namespace corvane
