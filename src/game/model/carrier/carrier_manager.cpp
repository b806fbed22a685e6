/*
 * Mirrors the server's report of the carrier and works out from it which stages are locked, what
 * can open them and how many core rewards wait. Init applies the data the session already has and
 * then listens for updates; both ways go through ApplyStages, which rebuilds the stage list and
 * the platform count together. The draft copies that list, so it is told only afterwards, and the
 * signals come last. The purchase lookups match the mirrored state against the lists in the
 * carrier config.
 */
#include "game/model/carrier/carrier_manager.h"

#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/events/carrier_events.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/economy/bonuses/butler_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/economy/rewards/reward_carrier.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/player/i_player_manager.h"

#include <cmath>

namespace corvane {
namespace {

// Without the config this is zero: ApplyStages then builds an empty list, IsLocked holds for any
// index and nothing can be sold.
int32_t StageCount() {
    const Ptr<CarrierMechanicsConfig> config = CarrierMechanicsConfig::Instance();
    return config ? config->MaxStageCount : 0;
}

// An absent condition holds.
bool Holds(const Ptr<Condition>& condition) {
    return !condition || condition->Check();
}

// The product of an offer's first slot.
Ptr<ShopItemConfig> FirstItem(const MultiOfferStoreConfig& store) {
    if (!store.Slots || store.Slots->empty() || !store.Slots->front())
        return nullptr;
    const auto& items = store.Slots->front()->Items;
    if (!items || items->empty() || !items->front())
        return nullptr;
    return items->front()->Item.Load();
}

} // namespace

// The draft receives this manager while it is still being built, so the draft's constructor must
// do no more than store the reference.
CarrierManager::CarrierManager() : _carrierDraft(Make<corvane::CarrierDraft>(Ref<CarrierManager>(this))) {}

void CarrierManager::Declare(Dependencies& needs) {
    needs.Inject(_serverManager, "_serverManager");
    needs.Require<IConnectionManager>();
}

void CarrierManager::Init(IContainer&, Action ready) {
    const Ptr<ServerData>& data = _serverManager->Data();
    // Without a carrier the stages stay empty until the first update.
    if (data && data->carrier) {
        if (data->player)
            _shieldFinishTime = data->player->ShieldTime;
        ApplyStages(data->carrier->inventory);
        // Copies the list that ApplyStages has just filled, so it cannot come before it.
        _carrierDraft->Reset();
    }
    _carrierUpdateEventToken = _serverManager->AddEventListener<CarrierUpdateEventResponse>(
        {this, [this](const CarrierUpdateEventResponse& event) { OnCarrierUpdate(event); }});
    _carrierShieldChangedEventToken = _serverManager->AddEventListener<CarrierShieldChangedEventResponse>(
        {this, [this](const CarrierShieldChangedEventResponse& event) { OnCarrierShieldChanged(event); }});
    ready();
}

void CarrierManager::OnShutdown() {
    // The count and the shield stay: they are read until the next run has its own.
    _stages.clear();
    _carrierDraft->Clear();
    _carrierUpdateEventToken.Dispose();
    _carrierShieldChangedEventToken.Dispose();
}

// The list is empty before the first report and after shutdown, so its size is checked as well as
// the configured count. Until a report arrives, each stage counts as locked.
bool CarrierManager::IsLocked(int32_t platformIndex) const {
    return platformIndex < 0 || platformIndex >= StageCount() || static_cast<size_t>(platformIndex) >= _stages.size() ||
           !_stages[static_cast<size_t>(platformIndex)].Valid();
}

bool CarrierManager::CanBeSold(int32_t index) const {
    return index >= 1 && index <= StageCount() && IsLocked(index);
}

// The reward's limit must not lie below the platforms already standing: with 3 on the carrier, a
// MaxStageCount of 3 fits and 2 does not.
bool CarrierManager::Opens(const Ptr<RewardBasePlatform>& reward, int32_t index) const {
    return reward && reward->MaxStageCount >= _platformCount && reward->StageIndex == index;
}

Ptr<ShopItemConfig> CarrierManager::GetStageBuyConfig(int32_t index) const {
    if (!CanBeSold(index))
        return nullptr;
    // CanBeSold passes only with a stage count of at least 1, which needs the config, so
    // Instance() is not null here. The first fitting item wins, so the order of the list is its
    // priority.
    for (const ShopItemConfigLinkSafe& link : OrEmpty(CarrierMechanicsConfig::Instance()->DefaultStageShopItems)) {
        const Ptr<ShopItemConfig> item = link.Load();
        if (item && Holds(item->Condition) && Opens(GetReward(*item), index))
            return item;
    }
    return nullptr;
}

Ptr<MultiOfferStoreConfig> CarrierManager::GetStagePremiumBuyConfig(int32_t index) const {
    if (!CanBeSold(index))
        return nullptr;
    for (const MultiOfferStoreConfigLinkSafe& link : OrEmpty(CarrierMechanicsConfig::Instance()->PremiumStageItems)) {
        const Ptr<MultiOfferStoreConfig> store = link.Load();
        if (!store || !Holds(store->Condition))
            continue;
        // The offer is judged by its first product alone, but the whole offer is returned.
        const Ptr<ShopItemConfig> item = FirstItem(*store);
        if (item && Opens(GetReward(*item), index))
            return store;
    }
    return nullptr;
}

// Takes the reward itself if it is a platform, otherwise the first platform directly inside a
// container. A container within a container is not searched.
Ptr<RewardBasePlatform> CarrierManager::GetReward(const ShopItemConfig& config) {
    const Ptr<IRewardObject> reward = config.Reward.Load();
    if (const auto platform = reward.As<RewardBasePlatform>())
        return platform;
    if (const auto container = reward.As<RewardContainer>())
        for (const IRewardObjectLink& inner : OrEmpty(container->Rewards))
            if (const auto platform = inner.Load().As<RewardBasePlatform>())
                return platform;
    return nullptr;
}

int32_t CarrierManager::CoreRewardsCount() const {
    const DateTime now = _timeManager->SystemTimeUTC();
    const DateTime stop = _butlerManager->StopTime();
    // While the butler works it gathers the rewards itself.
    if (now < stop)
        return 0;
    // Counting starts at the later of the two times. With the last reward taken at second 1000,
    // the butler stopping at 1500, a timeout of 600 and now at 3000, 1500 seconds count, which
    // makes 2 rewards.
    const DateTime from = std::max(_playerManager->LastCoreRewardTime(), stop);
    const Ptr<CarrierMechanicsConfig> config = CarrierMechanicsConfig::Instance();
    // Also keeps the division below from dividing by zero.
    if (!config || config->RewardGenerateTimeout <= 0)
        return 0;
    const auto seconds = static_cast<int64_t>(std::floor(static_cast<float>((now - from).TotalSeconds())));
    // The cap is applied in 64 bits before narrowing, so a very long absence with a short timeout
    // does not overflow the result.
    return static_cast<int32_t>(
        std::min<int64_t>(seconds / config->RewardGenerateTimeout, config->RewardGenerateMaxCount));
}

void CarrierManager::ApplyStages(const WireArray<server_data::PlatformItem>& items) {
    // Starts from all empty, so a platform that the new report leaves out disappears from its
    // stage.
    _stages.assign(static_cast<size_t>(std::max(StageCount(), 0)), PlatformId::Invalid);
    int32_t count = 0;
    for (const server_data::PlatformItem& item : OrEmpty(items)) {
        // An item off the carrier or without a valid id is dropped and does not add to the count.
        if (item.position < 0 || static_cast<size_t>(item.position) >= _stages.size() || !item.persistentId.Valid())
            continue;
        // Two on one stage both count; the later one stands there.
        _stages[static_cast<size_t>(item.position)] = item.persistentId;
        ++count;
    }
    _platformCount = count;
}

void CarrierManager::OnCarrierUpdate(const CarrierUpdateEventResponse& event) {
    ApplyStages(event.Platforms);
    // Edits that wait to be sent survive; they go out next.
    _carrierDraft->OnUpdateStages();
    StageDataChangedEvent();
}

void CarrierManager::OnCarrierShieldChanged(const CarrierShieldChangedEventResponse& event) {
    // Stored before the signal, so listeners that read ShieldFinishTime get the new time.
    _shieldFinishTime = event.FinishTime;
    ShieldChangedEvent();
}

} // namespace corvane
