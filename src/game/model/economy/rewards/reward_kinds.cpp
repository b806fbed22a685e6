/*
 * Maps config fields onto the reward kinds, from currencies and limits to nested boxes, and turns
 * rewards into display slots and flat lists of simple rewards. The slot builders start from a base
 * slot and then set its count, time, event flag or info prefab. The list builders first ask
 * SimpleRewardsPrelude and return its list when there is one; otherwise they gather from the
 * rewards they hold, in config order. These lists are previews and roll nothing; the one random
 * draw here is RewardItemsLoot::GetReward, which works on a generator of its own.
 */
#include "game/model/economy/rewards/reward_kinds.h"

#include "base/fields/fields.h"
#include "base/guid.h"
#include "base/math/random.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/limiter_config.h"
#include "game/model/economy/rewards/loot_rates_view.h"
#include "game/model/economy/rewards/queue_box_config.h"
#include "game/model/economy/rewards/reward_item.h"

namespace corvane {
namespace {

// An absent condition holds, as an empty one does.
bool Holds(const Ptr<Condition>& condition) {
    return !condition || condition->Check();
}

// While no prefab config is loaded, the slot keeps the info prefab it came with.
void SetSmallInfo(UnislotData& slot) {
    if (const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance())
        slot.InfoPrefab = prefabs->PopupSmallInfo;
}

// Takes the source by value, so a temporary list is moved through without copying its pointers.
// The order of both lists is kept, and duplicates stay.
void Append(std::vector<Ptr<IRewardObject>>& to, std::vector<Ptr<IRewardObject>> rewards) {
    to.insert(to.end(), std::make_move_iterator(rewards.begin()), std::make_move_iterator(rewards.end()));
}

// The pick of the actual reward is const; its simple rewards are new objects or shared configs.
std::vector<Ptr<IRewardObject>> SimpleOfActual(const IRewardObject& reward) {
    // Resolving the actual reward first lets a loot entry that gives way to its alternative list
    // the alternative's contents instead of its own.
    return reward.GetActualReward()->GetSimpleRewards();
}

int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

void RewardCurrency::Describe(Fields<RewardCurrency>& f) {
    f.With(ConfigTypeId{2401});
    f.Base<AbstractRewardCurrency>();
    f("Count", &RewardCurrency::Count);
}

void RewardCurrencyEvent::Describe(Fields<RewardCurrencyEvent>& f) {
    f.With(ConfigTypeId{2402});
    f.Base<RewardCurrency>();
    f("EventCondition", &RewardCurrencyEvent::EventCondition);
    f("EventCoefficient", &RewardCurrencyEvent::EventCoefficient);
    f("AceBonus", &RewardCurrencyEvent::AceBonus);
}

void CurrencyVipRewardEntry::Describe(Fields<CurrencyVipRewardEntry>& f) {
    f("Condition", &CurrencyVipRewardEntry::Condition);
    f("VipCount", &CurrencyVipRewardEntry::VipCount);
    f("VipSourceTag", &CurrencyVipRewardEntry::VipSourceTag);
}

void RewardCurrencyVip::Describe(Fields<RewardCurrencyVip>& f) {
    f.With(ConfigTypeId{2403});
    f.Base<RewardCurrency>();
    f("VipRewards", &RewardCurrencyVip::VipRewards);
}

void RewardCurrencyPercent::Describe(Fields<RewardCurrencyPercent>& f) {
    f.With(ConfigTypeId{2404});
    f.Base<AbstractRewardCurrency>();
    f("Percent", &RewardCurrencyPercent::Percent);
}

void RewardGeneratorAddTime::Describe(Fields<RewardGeneratorAddTime>& f) {
    f.With(ConfigTypeId{2405});
    f.Base<IRewardObject>();
    f("AddTime", &RewardGeneratorAddTime::AddTime);
    f("Generator", &RewardGeneratorAddTime::Generator);
}

void RewardLimit::Describe(Fields<RewardLimit>& f) {
    f.With(ConfigTypeId{2406});
    f.Base<IRewardObject>();
    f("Config", &RewardLimit::Config);
    f("Count", &RewardLimit::Count);
}

void RewardLimitRange::Describe(Fields<RewardLimitRange>& f) {
    f.With(ConfigTypeId{2407});
    f.Base<IRewardObject>();
    f("Config", &RewardLimitRange::Config);
    f("MinCount", &RewardLimitRange::MinCount);
    f("MaxCount", &RewardLimitRange::MaxCount);
}

// No field is added to those of the base; the type id alone tells this kind apart.
void RewardLimitResource::Describe(Fields<RewardLimitResource>& f) {
    f.With(ConfigTypeId{2408});
    f.Base<IRewardObject>();
}

void RewardPremium::Describe(Fields<RewardPremium>& f) {
    f.With(ConfigTypeId{2409});
    f.Base<IRewardObject>();
    f("Duration", &RewardPremium::Duration);
    f("reward", &RewardPremium::reward);
}

void RewardBattlePassScores::Describe(Fields<RewardBattlePassScores>& f) {
    f.With(ConfigTypeId{2410});
    f.Base<IRewardObject>();
    f("Scores", &RewardBattlePassScores::Scores);
}

void RewardMail::Describe(Fields<RewardMail>& f) {
    f.With(ConfigTypeId{2411});
    f.Base<IRewardObject>();
    f("Template", &RewardMail::Template);
}

void RewardQuests::Describe(Fields<RewardQuests>& f) {
    f.With(ConfigTypeId{2412});
    f.Base<IRewardObject>();
    f("Quests", &RewardQuests::Quests);
}

void RewardAvatar::Describe(Fields<RewardAvatar>& f) {
    f.With(ConfigTypeId{2413});
    f.Base<IRewardObject>();
    f("AvatarId", &RewardAvatar::AvatarId);
}

void RewardContainer::Describe(Fields<RewardContainer>& f) {
    f.With(ConfigTypeId{2414});
    f.Base<IRewardObject>();
    f("Rewards", &RewardContainer::Rewards);
    f("UiCount", &RewardContainer::UiCount);
}

void RewardChanceBox::Describe(Fields<RewardChanceBox>& f) {
    f.With(ConfigTypeId{2415});
    f.Base<IRewardObject>();
    f("Reward", &RewardChanceBox::Reward);
    f("Chance", &RewardChanceBox::Chance);
    f("GuarantyLimitCondition", &RewardChanceBox::GuarantyLimitCondition);
}

// An entry carries no type id and no base, as it is stored by value inside RewardLoot's Items.
void LootItem::Describe(Fields<LootItem>& f) {
    f("RewardObject", &LootItem::RewardObject);
    f("ChanceOrWeight", &LootItem::ChanceOrWeight);
    f("Condition", &LootItem::Condition);
}

void RewardLoot::Describe(Fields<RewardLoot>& f) {
    f.With(ConfigTypeId{2416});
    f.Base<IRewardObject>();
    f("Items", &RewardLoot::Items);
    f("UseSortedRewards", &RewardLoot::UseSortedRewards);
    f("SortedRewards", &RewardLoot::SortedRewards);
    f("DefaultReward", &RewardLoot::DefaultReward);
    f("Count", &RewardLoot::Count);
    f("DefaultDescription", &RewardLoot::DefaultDescription);
    f("DetailedInfo", &RewardLoot::DetailedInfo);
}

void ItemsLootItem::Describe(Fields<ItemsLootItem>& f) {
    f("ItemConfig", &ItemsLootItem::ItemConfig);
    f("Count", &ItemsLootItem::Count);
    f("Level", &ItemsLootItem::Level);
    f("LevelShiftMin", &ItemsLootItem::LevelShiftMin);
    f("LevelShiftMax", &ItemsLootItem::LevelShiftMax);
    f("Weight", &ItemsLootItem::Weight);
    f("Rank", &ItemsLootItem::Rank);
}

void RewardItemsLoot::Describe(Fields<RewardItemsLoot>& f) {
    f.With(ConfigTypeId{2417});
    f.Base<IRewardObject>();
    f("Items", &RewardItemsLoot::Items);
}

void RewardItemsLootOnce::Describe(Fields<RewardItemsLootOnce>& f) {
    f.With(ConfigTypeId{2418});
    f.Base<RewardItemsLoot>();
    f("LabelForReplaceConfig", &RewardItemsLootOnce::LabelForReplaceConfig);
}

void RewardQueueBox::Describe(Fields<RewardQueueBox>& f) {
    f.With(ConfigTypeId{2419});
    f.Base<IRewardObject>();
    f("QueueBox", &RewardQueueBox::QueueBox);
}

void RewardCurrencyForHelp::Coefficient::Describe(Fields<Coefficient>& f) {
    f("A1", &Coefficient::A1);
    f("A2", &Coefficient::A2);
    f("Bottom", &Coefficient::Bottom);
}

void RewardCurrencyForHelp::Describe(Fields<RewardCurrencyForHelp>& f) {
    f.With(ConfigTypeId{2420});
    f.Base<IMissionRewardObject>();
    f("HelpRevardEventCondition", &RewardCurrencyForHelp::HelpRevardEventCondition);
    f("HelpRevardEventCoefficient", &RewardCurrencyForHelp::HelpRevardEventCoefficient);
    f("Config", &RewardCurrencyForHelp::Config);
    f("Coefficients", &RewardCurrencyForHelp::Coefficients);
}

bool RewardCurrencyEvent::EventHolds() const {
    return Holds(EventCondition);
}

// In single precision, truncated toward zero.
int32_t RewardCurrencyEvent::GetRealCount() const {
    // Outside the event the integer count is returned untouched, so it never passes through float
    // and keeps its full precision.
    if (!EventHolds())
        return Count;
    const float amount = EventCoefficient * static_cast<float>(Count);
    // With a coefficient of 1.5 and a Count of 25 the product is 37.5 and the result 37. The upper
    // bound is the largest float below 2^31: INT32_MAX itself would round up to 2147483648.0f, and
    // converting that to int32_t is undefined.
    return static_cast<int32_t>(std::clamp(std::trunc(amount), -2147483648.0f, 2147483520.0f));
}

Ptr<UnislotData> RewardCurrencyEvent::GetSlotDataInternal(const PopupInfoBuyData* buyData) const {
    const Ptr<UnislotData> slot = AbstractRewardCurrency::GetSlotDataInternal(buyData);
    slot->Event = EventHolds();
    // Replaces the count from the base slot, so the slot shows the same amount as GetRealCount,
    // with the event coefficient already in it.
    slot->Count = GetRealCount();
    return slot;
}

int32_t RewardCurrencyVip::VipExtra() const {
    // The order of the entries decides: with two that hold, giving 50 and 100, the extra is 50 and
    // not 150. A null entry is passed over, while an entry without a condition ends the search.
    for (const Ptr<CurrencyVipRewardEntry>& entry : VipRewards)
        if (entry && Holds(entry->Condition))
            return entry->VipCount;
    return 0;
}

Ptr<UnislotData> RewardCurrencyVip::GetSlotDataInternal(const PopupInfoBuyData* buyData) const {
    const Ptr<UnislotData> slot = AbstractRewardCurrency::GetSlotDataInternal(buyData);
    // Summed in 64 bits, so a large count plus the extra stops at the int32_t limit instead of
    // overflowing.
    slot->Count = Saturate(int64_t{slot->Count} + VipExtra());
    return slot;
}

// The extra once, not for each of the stack.
Ptr<UnislotData> RewardCurrencyVip::GetSlotData(int32_t stackCount) const {
    const Ptr<UnislotData> slot = AbstractRewardCurrency::GetSlotData(stackCount);
    // If the base gives 300 for the whole stack, an extra of 50 makes it 350, whatever the stack's
    // size.
    slot->Count = Saturate(int64_t{slot->Count} + VipExtra());
    return slot;
}

int32_t RewardCurrencyPercent::GetRealCount() const {
    const Ptr<LimiterConfig> limiter = Config.Config()->Limiter.Load();
    // A percentage needs a limit to be taken from; a currency without a limiter yields nothing.
    if (!limiter)
        return 0;
    // The product comes before the division to keep precision: 15 percent of a limit of 250 is
    // 3750 / 100, cut to 37, while dividing first would give 2 * 15 = 30. The 64-bit product
    // leaves room for large limits.
    return Saturate(int64_t{limiter->GetLimit()} * Percent / 100);
}

Ptr<UnislotData> RewardGeneratorAddTime::GetSlotDataInternal(const PopupInfoBuyData* buyData) const {
    const Ptr<UnislotData> slot = IRewardObject::GetSlotDataInternal(buyData);
    slot->Time = AddTime;
    SetSmallInfo(*slot);
    return slot;
}

Ptr<UnislotData> RewardPremium::GetSlotDataInternal(const PopupInfoBuyData* buyData) const {
    const Ptr<UnislotData> slot = IRewardObject::GetSlotDataInternal(buyData);
    // The slot's time is signed. A duration above INT32_MAX is capped there, as a plain cast would
    // turn it negative.
    slot->Time = static_cast<int32_t>(std::min<uint32_t>(Duration, INT32_MAX));
    SetSmallInfo(*slot);
    return slot;
}

// Scores count on the active pass, so every score reward folds into its one slot; without a pass each config keeps
// to itself.
uint32_t RewardBattlePassScores::GroupKey() const {
    const Ref<IBattlePassManager> passes = AppContainerHolder::GetOptional<IBattlePassManager>();
    // Both a missing manager and a missing active pass leave this null and lead to the reward's
    // own config id. The key therefore depends on the current pass and should not be kept across a
    // change of pass.
    if (const Ptr<BattlePassConfig> active = passes ? passes->ActiveBattlePassConfig().Load() : nullptr)
        return active->ConfigId();
    return ConfigId();
}

Ptr<UnislotData> RewardBattlePassScores::GetSlotDataInternal(const PopupInfoBuyData* buyData) const {
    const Ptr<UnislotData> slot = IRewardObject::GetSlotDataInternal(buyData);
    slot->Count = Scores;
    SetSmallInfo(*slot);
    return slot;
}

Ptr<UnislotData> RewardAvatar::GetSlotDataInternal(const PopupInfoBuyData* buyData) const {
    const Ptr<UnislotData> slot = IRewardObject::GetSlotDataInternal(buyData);
    SetSmallInfo(*slot);
    return slot;
}

// A link to a missing config is skipped.
std::vector<Ptr<IRewardObject>> RewardContainer::GetSimpleRewards() const {
    // When the prelude holds a list, that list is the whole answer and the contents of the
    // container are not visited. The other list builders here open the same way.
    if (auto prelude = SimpleRewardsPrelude())
        return std::move(*prelude);
    std::vector<Ptr<IRewardObject>> rewards;
    for (const IRewardObjectLink& link : OrEmpty(Rewards))
        if (const Ptr<IRewardObject> reward = link.Load())
            Append(rewards, reward->GetSimpleRewards());
    return rewards;
}

Ptr<UnislotData> RewardContainer::GetSlotDataInternal(const PopupInfoBuyData* buyData) const {
    const Ptr<UnislotData> slot = IRewardObject::GetSlotDataInternal(buyData);
    slot->Count = UiCount;
    SetSmallInfo(*slot);
    return slot;
}

Ptr<UnislotData> RewardContainer::GetSlotData(int32_t stackCount) const {
    if (const Ptr<IRewardObject> alternative = GetAlternativeReward())
        return alternative->GetSlotData(stackCount);
    const Ptr<UnislotData> slot = GetSlotDataInternal(nullptr);
    // A stack multiplies a UiCount of at least 1: a UiCount of 5 in a stack of 3 shows 15, and a
    // UiCount of 0 shows 3. Below a stack of 2 the slot keeps UiCount as it is, even when that is
    // 0.
    if (stackCount >= 2)
        slot->Count = Saturate(int64_t{stackCount} * std::max(UiCount, 1));
    SetSmallInfo(*slot);
    return slot;
}

// The client does not roll the chance.
std::vector<Ptr<IRewardObject>> RewardChanceBox::GetSimpleRewards() const {
    if (auto prelude = SimpleRewardsPrelude())
        return std::move(*prelude);
    // The contents are listed whatever the Chance is, so the list says what may drop and not what
    // was won.
    return Reward.Config()->GetSimpleRewards();
}

std::vector<Ptr<IRewardObject>> RewardLoot::GetSimpleRewards() const {
    if (auto prelude = SimpleRewardsPrelude())
        return std::move(*prelude);
    std::vector<Ptr<IRewardObject>> rewards;
    // Each entry whose condition holds is listed once. Neither ChanceOrWeight nor Count plays a
    // part, so the list can be longer than what one opening gives.
    for (const LootItem& entry : Items)
        if (Holds(entry.Condition))
            Append(rewards, SimpleOfActual(*entry.RewardObject.Config()));
    // The test is on the gathered rewards, not on the conditions: the default also steps in when
    // entries held but yielded no simple rewards.
    if (rewards.empty())
        if (const Ptr<IRewardObject> fallback = DefaultReward.Load())
            Append(rewards, SimpleOfActual(*fallback));
    return rewards;
}

// A detailed loot opens its drop rates in the popup shell.
Ptr<UnislotData> RewardLoot::GetSlotDataInternal(const PopupInfoBuyData* buyData) const {
    const Ptr<UnislotData> slot = IRewardObject::GetSlotDataInternal(buyData);
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    // Both the flag and loaded prefabs are needed for the rates window; otherwise the slot falls
    // back to the small info popup.
    if (DetailedInfo && prefabs) {
        slot->CustomWindow = prefabs->Popup;
        // The window data is attached only while a rates view is current. RatesData takes a
        // pointer to a non-const loot, hence the cast in this const method.
        if (ILootRatesView* rates = ILootRatesView::Current())
            slot->CustomWindowData = Make<Popup::Data>(
                prefabs->PlanePackRatesPopup.Id(), rates->RatesData(Ptr<RewardLoot>(const_cast<RewardLoot*>(this))));
    } else
        SetSmallInfo(*slot);
    // A Count of 1 or less leaves the base slot's count and format alone, so a single loot does
    // not show as x1.
    if (Count >= 2) {
        slot->Count = Count;
        slot->SetCountFormat("x{0}");
    }
    return slot;
}

std::vector<Ptr<IRewardObject>> RewardItemsLoot::GetSimpleRewards() const {
    if (auto prelude = SimpleRewardsPrelude())
        return std::move(*prelude);
    std::vector<Ptr<IRewardObject>> rewards;
    for (const Ptr<ItemsLootItem>& entry : OrEmpty(Items)) {
        // An entry without an item has nothing to show and is skipped, though GetReward still
        // counts its weight in the draw.
        if (!entry || !entry->ItemConfig)
            continue;
        // Each entry gets a new RewardItem under a fresh id at every call, so results of two calls
        // cannot be matched by identity. Two entries of one item stay two rewards, but share a
        // GroupKey. The entry's Weight and Rank are not carried over.
        const Ptr<RewardItem> reward = ResourceSystem::Create<RewardItem>(Guid::NewGuid().ToString());
        if (!reward)
            continue;
        reward->Count = entry->Count;
        reward->Config = entry->ItemConfig;
        reward->Level = entry->Level;
        reward->LevelShiftMin = entry->LevelShiftMin;
        reward->LevelShiftMax = entry->LevelShiftMax;
        rewards.push_back(reward);
    }
    return rewards;
}

// Draws one entry with a chance in proportion to its weight. A seed other than 0 makes the draw
// repeatable for the same list, while 0 takes a system seed. The result can be null, so the caller
// has to check it.
Ptr<ItemsLootItem> RewardItemsLoot::GetReward(uint32_t seed) const {
    // A source of its own: seeding the thread's current one would start the battle's draws over.
    Random random(seed != 0 ? seed : Random::SystemSeed());
    if (!Items || Items->empty())
        return nullptr;
    float total = 0;
    // A null entry weighs nothing here and in the loop below; the two passes must agree, or the
    // draw would not match the total.
    for (const Ptr<ItemsLootItem>& entry : *Items)
        total += entry ? entry->Weight : 0;
    float r = random.Range(0.0f, total);
    // Walks the list, taking each weight off r until it is used up. With weights 2, 3 and 5 and r
    // at 4.5, the first leaves 2.5 and the second -0.5, so the second entry is drawn.
    for (const Ptr<ItemsLootItem>& entry : *Items) {
        r -= entry ? entry->Weight : 0;
        if (r <= 0)
            return entry;
    }
    // Reached when r is still above zero after the last entry, which float rounding can cause when
    // r lies close to the total.
    return nullptr;
}

// An item's Count is not applied to the preview.
std::vector<Ptr<IRewardObject>> RewardQueueBox::GetSimpleRewards() const {
    if (auto prelude = SimpleRewardsPrelude())
        return std::move(*prelude);
    std::vector<Ptr<IRewardObject>> rewards;
    // Every item of the queue is previewed in queue order, not just the next one due. A null item
    // is skipped.
    for (const Ptr<QueueBoxConfig::Item>& item : OrEmpty(QueueBox.Config()->Items))
        if (item)
            Append(rewards, item->Reward.Config()->GetSimpleRewards());
    return rewards;
}

Ptr<UnislotData> RewardQueueBox::GetSlotDataInternal(const PopupInfoBuyData* buyData) const {
    const Ptr<UnislotData> slot = IRewardObject::GetSlotDataInternal(buyData);
    SetSmallInfo(*slot);
    return slot;
}

// The entry types held through Ptr are listed beside the rewards, while LootItem and Coefficient,
// which are stored by value, are not.
const Registered<RewardCurrency, RewardCurrencyEvent, CurrencyVipRewardEntry, RewardCurrencyVip, RewardCurrencyPercent,
                 RewardGeneratorAddTime, RewardLimit, RewardLimitRange, RewardLimitResource, RewardPremium,
                 RewardBattlePassScores, RewardMail, RewardQuests, RewardAvatar, RewardContainer, RewardChanceBox,
                 RewardLoot, ItemsLootItem, RewardItemsLoot, RewardItemsLootOnce, RewardQueueBox, RewardCurrencyForHelp>
    registered;

} // namespace corvane
