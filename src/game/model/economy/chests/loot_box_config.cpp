/*
 * Works out what opening a loot box costs and whether it can be free, and binds the loot box
 * config types to their field names. Managers are looked up through AppContainerHolder on every
 * call, and each query has an answer for when one is absent. The watched-video mark is kept in
 * Settings rather than in the config: SetVideoWatched writes it and VideoWatched compares it with
 * the limit's expiry. The loot table is only described here.
 */
#include "game/model/economy/chests/loot_box_config.h"

#include "base/fields/fields.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/services/ads/i_iron_source_ad_manager.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/mechanics/conditions/condition.h"

#include <algorithm>

namespace corvane {
namespace {

// Null when the limit manager is absent or the link is unset. The callers then report no free
// opening and store no mark.
Ptr<ILimitData> LimitOf(const LimitConfigLink& link) {
    const Ref<ILimitManager> limits = AppContainerHolder::GetOptional<ILimitManager>();
    return limits && link ? limits->Limit(link.Id()) : nullptr;
}

// Skips null entries. An empty result means there was nothing to count, which MultiOpenCount must
// tell apart from a count of 0.
template <class T>
std::optional<int32_t> SmallestCount(const std::optional<std::vector<Ptr<T>>>& list) {
    std::optional<int32_t> smallest;
    for (const Ptr<T>& entry : OrEmpty(list))
        if (entry && (!smallest || entry->Count < *smallest))
            smallest = entry->Count;
    return smallest;
}

} // namespace

// A box without a configured price counts as free. Without a shop manager the configured price is
// returned unadjusted.
Ptr<ShopItemConfigPrice> LootBoxConfig::RealPrice() const {
    const Ptr<ShopItemConfigPrice> price = Price ? Price : ShopItemConfigPrice::Free();
    const Ref<IShopManager> shop = AppContainerHolder::GetOptional<IShopManager>();
    return shop ? shop->GetRealPrice(*price) : price;
}

bool LootBoxConfig::CanOpen(int32_t count) const {
    const Ptr<ShopItemConfigPrice> real = RealPrice();
    const Ref<ICurrencyManager> currencies = AppContainerHolder::GetOptional<ICurrencyManager>();
    const int32_t owned = currencies ? currencies->Count(real->CurrencyConfig.Id()) : 0;
    // Multiplied in 64 bits, since a large count times a large price could overflow 32. At a price
    // of 300, ten boxes need 3000. With no currency manager the player owns 0, so a positive count
    // passes only if the price is not above zero.
    return int64_t{owned} >= int64_t{count} * real->Value;
}

int32_t LootBoxConfig::FreeCount() const {
    const Ref<ICurrencyManager> currencies = AppContainerHolder::GetOptional<ICurrencyManager>();
    return currencies && FreeCurrency ? currencies->Count(FreeCurrency.Id()) : 0;
}

// Says nothing about whether a video was already watched; the queue manager combines it with
// VideoWatched for that.
bool LootBoxConfig::FreeReady() const {
    const Ptr<ILimitData> limit = LimitOf(FreeLimit);
    const Ref<IIronSourceAdManager> ads = AppContainerHolder::GetOptional<IIronSourceAdManager>();
    return limit && limit->Available() && ads && ads->VideoAvailable();
}

// The mark lies under the free limit's own id, even while another config overrides the limit. Nothing stored means
// no video: a limit that never renews has the minimum date-time as its expiry, which is no later than anything.
bool LootBoxConfig::VideoWatched() const {
    const Ptr<ILimitData> limit = LimitOf(FreeLimit);
    // Once the limit has no room left, a stored mark no longer counts.
    if (!limit || !limit->Available())
        return false;
    const Settings& settings = *Settings::Instance();
    return settings.HasTimeByConfig(FreeLimit.Id().Id) &&
           limit->ExpireDate() <= settings.GetTimeByConfig(FreeLimit.Id().Id);
}

// Changes only the mark in Settings, not the limit itself, which is why it can be const.
void LootBoxConfig::SetVideoWatched(bool watched) const {
    const Ptr<ILimitData> limit = LimitOf(FreeLimit);
    if (!limit)
        return;
    Settings& settings = *Settings::Instance();
    if (!watched)
        return settings.ResetTimeByConfig(FreeLimit.Id().Id);
    const DateTime expire = limit->ExpireDate();
    const Ptr<LimitConfig> config = limit->Config();
    const TimeSpan duration = TimeSpan::FromSeconds(config ? config->Duration : 0);
    // The mark is set one limit duration past the expiry: 12:00 with a duration of 3600 seconds
    // stores 13:00. Capping the added time at what is left before the maximum date-time prevents
    // overflow; an expiry already at the maximum gets nothing added.
    settings.SetTimeByConfig(FreeLimit.Id().Id, expire + std::min(duration, DateTime::MaxValue - expire));
}

// Smallest counts of 10 and 5 give 5. If only one list has entries, its smallest count is used
// alone.
int32_t LootBoxConfig::MultiOpenCount() const {
    const std::optional<int32_t> multi = SmallestCount(MultiOpenRewards);
    const std::optional<int32_t> free = SmallestCount(FreeBoxRewards);
    if (multi && free)
        return std::min(*multi, *free);
    return multi.value_or(free.value_or(0));
}

Ptr<UnislotData> LootBoxReward::GetSlotData() const {
    const Ptr<IRewardObject> reward = Reward.Load();
    if (!reward)
        return nullptr;
    const Ptr<UnislotData> slot = reward->GetSlotData();
    // Overwrites the glow that came with the slot, so IsPremium alone decides it.
    if (slot)
        slot->NeedGlow = IsPremium;
    return slot;
}

void LootBoxItemInfo::Describe(Fields<LootBoxItemInfo>& f) {
    f("Condition", &LootBoxItemInfo::Condition);
    f("Reward", &LootBoxItemInfo::Reward);
    f("Weight", &LootBoxItemInfo::Weight);
    f("StartQueueNumber", &LootBoxItemInfo::StartQueueNumber);
}

void LootBoxItemInfoList::Describe(Fields<LootBoxItemInfoList>& f) {
    f("Items", &LootBoxItemInfoList::Items);
    f("MinCount", &LootBoxItemInfoList::MinCount);
    f("MaxCount", &LootBoxItemInfoList::MaxCount);
    f("CanBeEmpty", &LootBoxItemInfoList::CanBeEmpty);
}

void LootBoxBlockConfig::Describe(Fields<LootBoxBlockConfig>& f) {
    // Types that are configs in their own right carry a ConfigTypeId, as the loot box and manager
    // configs below also do; the nested Object types have none.
    f.With(ConfigTypeId{2880});
    f("Items", &LootBoxBlockConfig::Items);
    f("Fillers", &LootBoxBlockConfig::Fillers);
}

void MultiOpenReward::Describe(Fields<MultiOpenReward>& f) {
    f("Count", &MultiOpenReward::Count);
    f("Reward", &MultiOpenReward::Reward);
    f("ForFree", &MultiOpenReward::ForFree);
}

void FreeBoxReward::Describe(Fields<FreeBoxReward>& f) {
    f("Count", &FreeBoxReward::Count);
    f("BoxCount", &FreeBoxReward::BoxCount);
}

void LootBoxReward::Describe(Fields<LootBoxReward>& f) {
    f("Reward", &LootBoxReward::Reward);
    f("IsPremium", &LootBoxReward::IsPremium);
    f("ShowInDetailed", &LootBoxReward::ShowInDetailed);
}

void DropRewardRate::Describe(Fields<DropRewardRate>& f) {
    f("Reward", &DropRewardRate::Reward);
    f("DropRate", &DropRewardRate::DropRate);
}

void LootBoxConfig::Describe(Fields<LootBoxConfig>& f) {
    f.With(ConfigTypeId{2881});
    f("Blocks", &LootBoxConfig::Blocks);
    f("QueueSize", &LootBoxConfig::QueueSize);
    f("QueueExpireTime", &LootBoxConfig::QueueExpireTime);
    f("Price", &LootBoxConfig::Price);
    f("FreeCurrency", &LootBoxConfig::FreeCurrency);
    f("FreeLimit", &LootBoxConfig::FreeLimit);
    f("GenerationNumberCounter", &LootBoxConfig::GenerationNumberCounter);
    f("MultiOpenRewards", &LootBoxConfig::MultiOpenRewards);
    f("FreeBoxRewards", &LootBoxConfig::FreeBoxRewards);
}

void LootBoxManagerConfig::Describe(Fields<LootBoxManagerConfig>& f) {
    f.With(ConfigTypeId{2882});
    f("LootBoxes", &LootBoxManagerConfig::LootBoxes);
}

namespace {
// Constructed during static initialization, which is what registers the listed types; nothing
// needs to call it.
const Registered<LootBoxItemInfo, LootBoxItemInfoList, LootBoxBlockConfig, MultiOpenReward, FreeBoxReward,
                 LootBoxReward, DropRewardRate, LootBoxConfig, LootBoxManagerConfig>
    registered;
}

} // namespace corvane
