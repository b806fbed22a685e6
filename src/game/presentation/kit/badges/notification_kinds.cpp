/*
 * Turns each badge record into a live yes or no. CreateNotification wraps the record in its
 * runtime object, and Init hooks that object to the managers it reads. In the usual pattern an
 * event does not feed the result: it triggers a recomputation that asks the managers afresh and
 * passes the answer to Store, which signals only a difference. The condition kind stores nothing
 * and answers on each read, while the new-day kind computes its answer in Init. Subscriptions made
 * in Init last until Release, so the two must be called as a pair.
 */
#include "game/presentation/kit/badges/notification_kinds.h"

#include "base/fields/fields.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/configs/tag_config.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/economy/amulets/i_amulet_manager.h"
#include "game/model/economy/bonuses/battle_pass_data.h"
#include "game/model/economy/bonuses/daily_bonus_config.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/bonuses/i_daily_bonus_manager.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/upgrade/evolve_utils.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/limits/watch_video_helper.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/model/quests/i_quest_manager.h"
#include "game/presentation/kit/widgets/currency/currency_item.h"

#include <algorithm>

namespace corvane {
namespace {

// Names all eleven config types of the badge kinds, one for each id from 2830 to 2840. A new kind
// needs its entry here as well as its Describe and CreateNotification.
const Registered<DedurazudBoxesNotificationConfig, BattlePassNewDayNotificationConfig,
                 BattlePassRewardsNotificationConfig, CardCollectionNotificationConfig, ConditionNotificationConfig,
                 DailyRewardsGeneratorNotificationConfig, NewAmuletNotificationConfig, QuestNotificationConfig,
                 ShipEvoluteNotificationConfig, ShipUpgradeNotificationConfig, ShopItemAdNotificationConfig>
    registered;

// Config is deduced from the argument, so callers name only the runtime kind.
template <class Kind, class Config>
Ptr<INotification> MakeKind(const Config& config) {
    // The runtime object keeps an owning pointer to its record, but CreateNotification has only a
    // const reference to itself. The owner is looked up from the address and cast back to the
    // concrete config type, so the record must already be held by an owner when this runs.
    return Make<Kind>(Owner(&config).Lock().template As<Config>());
}

// True when at least one tag is in both lists; an empty list on either side gives false. Links are
// compared by id, so no tag record has to be loaded. The first list is a template parameter
// because quests and custom quest providers both pass their tags here.
template <class Links>
bool SharesTag(const Links& tags, const std::vector<ClientTagConfigLinkSafe>& wanted) {
    return std::ranges::any_of(tags, [&](const auto& tag) {
        return std::ranges::any_of(wanted, [&](const auto& other) { return other.ConfigId() == tag.ConfigId(); });
    });
}

} // namespace

// Config type ids of the badge kinds: 2830 to 2840.

void DedurazudBoxesNotificationConfig::Describe(Fields<DedurazudBoxesNotificationConfig>& f) {
    f.With(ConfigTypeId{2830});
    f("FreeBoxItem", &DedurazudBoxesNotificationConfig::FreeBoxItem);
    f("BonusBoxItem", &DedurazudBoxesNotificationConfig::BonusBoxItem);
    f("FullGameEvent", &DedurazudBoxesNotificationConfig::FullGameEvent);
}

Ptr<INotification> DedurazudBoxesNotificationConfig::CreateNotification() const {
    return MakeKind<DedurazudBoxesNotification>(*this);
}

void BattlePassNewDayNotificationConfig::Describe(Fields<BattlePassNewDayNotificationConfig>& f) {
    f.With(ConfigTypeId{2831});
}

Ptr<INotification> BattlePassNewDayNotificationConfig::CreateNotification() const {
    return MakeKind<BattlePassNewDayNotification>(*this);
}

void BattlePassRewardsNotificationConfig::Describe(Fields<BattlePassRewardsNotificationConfig>& f) {
    f.With(ConfigTypeId{2832});
}

Ptr<INotification> BattlePassRewardsNotificationConfig::CreateNotification() const {
    return MakeKind<BattlePassRewardsNotification>(*this);
}

void CardCollectionNotificationConfig::Describe(Fields<CardCollectionNotificationConfig>& f) {
    f.With(ConfigTypeId{2833});
    f("CardCollections", &CardCollectionNotificationConfig::CardCollections);
}

Ptr<INotification> CardCollectionNotificationConfig::CreateNotification() const {
    return MakeKind<CardCollectionNotification>(*this);
}

void ConditionNotificationConfig::Describe(Fields<ConditionNotificationConfig>& f) {
    f.With(ConfigTypeId{2834});
    // Init, Release and Status still test the condition for null, and a record without one reads
    // as unlit.
    f("Condition", &ConditionNotificationConfig::Condition).Required();
}

Ptr<INotification> ConditionNotificationConfig::CreateNotification() const {
    return MakeKind<ConditionNotification>(*this);
}

void DailyRewardsGeneratorNotificationConfig::Describe(Fields<DailyRewardsGeneratorNotificationConfig>& f) {
    f.With(ConfigTypeId{2835});
    f("GeneratorConfig", &DailyRewardsGeneratorNotificationConfig::GeneratorConfig);
}

Ptr<INotification> DailyRewardsGeneratorNotificationConfig::CreateNotification() const {
    return MakeKind<DailyRewardsGeneratorNotification>(*this);
}

void NewAmuletNotificationConfig::Describe(Fields<NewAmuletNotificationConfig>& f) {
    f.With(ConfigTypeId{2836});
}

Ptr<INotification> NewAmuletNotificationConfig::CreateNotification() const {
    return MakeKind<NewAmuletNotification>(*this);
}

void QuestNotificationConfig::Describe(Fields<QuestNotificationConfig>& f) {
    f.With(ConfigTypeId{2837});
    f("Tags", &QuestNotificationConfig::Tags);
    f("OnlyDaily", &QuestNotificationConfig::OnlyDaily);
    f("CheckUncompletedQuests", &QuestNotificationConfig::CheckUncompletedQuests);
}

Ptr<INotification> QuestNotificationConfig::CreateNotification() const {
    return MakeKind<QuestNotification>(*this);
}

void ShipEvoluteNotificationConfig::Describe(Fields<ShipEvoluteNotificationConfig>& f) {
    f.With(ConfigTypeId{2838});
}

Ptr<INotification> ShipEvoluteNotificationConfig::CreateNotification() const {
    return MakeKind<ShipEvoluteNotification>(*this);
}

void ShipUpgradeNotificationConfig::Describe(Fields<ShipUpgradeNotificationConfig>& f) {
    f.With(ConfigTypeId{2839});
}

Ptr<INotification> ShipUpgradeNotificationConfig::CreateNotification() const {
    return MakeKind<ShipUpgradeNotification>(*this);
}

void ShopItemAdNotificationConfig::Describe(Fields<ShopItemAdNotificationConfig>& f) {
    f.With(ConfigTypeId{2840});
    f("ShopItemConfig", &ShopItemAdNotificationConfig::ShopItemConfig);
    // Optional here, unlike in ConditionNotificationConfig: a missing condition counts as passed,
    // not as failed.
    f("Condition", &ShopItemAdNotificationConfig::Condition);
}

Ptr<INotification> ShopItemAdNotificationConfig::CreateNotification() const {
    return MakeKind<ShopItemAdNotification>(*this);
}

// Dice-board boxes.

DedurazudBoxesNotification::DedurazudBoxesNotification(Ptr<DedurazudBoxesNotificationConfig> config)
    : Notification(std::move(config)),
      _currencyManager(AppContainerHolder::Get<ICurrencyManager>()),
      _gameEventManager(AppContainerHolder::Get<IGameEventManager>()) {}

// Each of the three sources leads to the same full recomputation, so the order in which their
// events arrive does not matter. The call at the end gives the first status without waiting for an
// event.
void DedurazudBoxesNotification::Init() {
    _tokens.push_back(
        _currencyManager->ChangeEvent.Subscribe(this, [this](const Ptr<CurrencyConfig>&) { Recompute(); }));
    // This event belongs to the currency widget class, not to one widget, so a change shown by any
    // currency item arrives here.
    _tokens.push_back(
        UICurrencyItem::CurrencyChangeEvent.Subscribe(this, [this](const Ptr<CurrencyConfig>&, bool) { Recompute(); }));
    _tokens.push_back(_gameEventManager->ChangeEvent.Subscribe(this, [this](IGameEventData&) { Recompute(); }));
    Recompute();
}

void DedurazudBoxesNotification::Release() {
    for (Token& token : _tokens)
        token.Dispose();
    // Emptying the list lets a later Init start with fresh tokens; otherwise the next Release
    // would go through the disposed ones again.
    _tokens.clear();
}

// How many times the player's balance covers the item's price, rounded down. With a value of 50,
// an additional value of 20 and a price of 30, the result is 70 / 30 = 2.
int32_t DedurazudBoxesNotification::Affordable(const ShopItemConfig& item) const {
    // A price below 1 counts as not affordable, which also keeps zero out of the division below.
    if (!item.Price || item.Price->Value < 1)
        return 0;
    const Ptr<ICurrencyData> currency = _currencyManager->Currency(item.Price->CurrencyConfig.Id());
    if (!currency)
        return 0;
    return (currency->Value() + currency->AdditionalValue()) / item.Price->Value;
}

void DedurazudBoxesNotification::Recompute() {
    const Ref<IGameEventData> event = _gameEventManager->GameEvent(Config()->FullGameEvent.Id());
    if (event && event->Status() != GameEventStatus::Active) {
        // Goes through Store, so a badge that was lit when the event stopped being active also
        // tells its listeners.
        Store(_status, false);
        return;
    }
    // Each box is checked against the whole balance, even if both cost the same currency. The sum
    // is therefore not the number of boxes that can be bought together, and only its being above
    // zero is used. A link that does not load adds nothing.
    int32_t boxes = 0;
    if (const Ptr<ShopItemConfig> free = Config()->FreeBoxItem.Load())
        boxes += Affordable(*free);
    if (const Ptr<ShopItemConfig> bonus = Config()->BonusBoxItem.Load())
        if (!bonus->Condition || bonus->Condition->Check())
            boxes += Affordable(*bonus);
    Store(_status, boxes > 0);
}

// Battle pass.

BattlePassNewDayNotification::BattlePassNewDayNotification(Ptr<BattlePassNewDayNotificationConfig> config)
    : Notification(std::move(config)),
      _battlePassManager(AppContainerHolder::Get<IBattlePassManager>()),
      _timeManager(AppContainerHolder::Get<ITimeManager>()) {}

// Computes the status once and subscribes to nothing, so a day that turns while the badge is held
// is noticed at the next Init.
void BattlePassNewDayNotification::Init() {
    const Ptr<BattlePassData> pass = _battlePassManager->ActiveBattlePassData();
    // The time saved under this record's id works as an end, not as the moment of a visit: the
    // pass counts as seen until that time has gone by. With midnight saved, the badge is unlit at
    // 15:00 and can light again just after midnight.
    const bool seenToday = Settings::Instance()->GetTimeByConfig(Config()->ConfigId()) >= _timeManager->SystemTimeUTC();
    Store(_status, pass && pass->Active() && !seenToday);
}

BattlePassRewardsNotification::BattlePassRewardsNotification(Ptr<BattlePassRewardsNotificationConfig> config)
    : KeptNotification(std::move(config)), _battlePassManager(AppContainerHolder::Get<IBattlePassManager>()) {}

void BattlePassRewardsNotification::Init() {
    // The id in the event is ignored, because Recompute asks again which pass is active.
    _changed = _battlePassManager->ChangeEvent.Subscribe(this, [this](ConfigId<BattlePassConfig>) { Recompute(); });
    Recompute();
}

void BattlePassRewardsNotification::Recompute() {
    const Ptr<BattlePassData> pass = _battlePassManager->ActiveBattlePassData();
    Store(_status, pass && pass->CanCollectRewards());
}

// Card collections.

CardCollectionNotification::CardCollectionNotification(Ptr<CardCollectionNotificationConfig> config)
    : KeptNotification(std::move(config)), _itemManager(AppContainerHolder::Get<IItemManager>()) {}

void CardCollectionNotification::Init() {
    _changed = _itemManager->ItemChangeEvent.Subscribe(this, [this](const Ptr<ItemData>&) { Recompute(); });
    Recompute();
}

// One complete collection is enough, and an empty list of collections gives false. Every item
// change goes through the collections again, stopping at the first complete one.
void CardCollectionNotification::Recompute() {
    const auto complete = [&](const CardCollectionConfigLinkSafe& link) {
        const Ptr<CardCollectionConfig> collection = link.Load();
        // A link that does not load must not count as complete, or a missing record would light
        // the badge.
        if (!collection)
            return false;
        // Without a card list there is nothing left to find, so the collection counts as complete,
        // just as all_of answers true for an empty list.
        if (!collection->Cards)
            return true;
        return std::ranges::all_of(*collection->Cards, [&](const CardItemConfigLinkSafe& card) {
            return _itemManager->Count(ConfigId<ItemConfig>(card.ConfigId())) > 0;
        });
    };
    Store(_status, std::ranges::any_of(Config()->CardCollections, complete));
}

// Condition.

ConditionNotification::ConditionNotification(Ptr<ConditionNotificationConfig> config)
    : Notification(std::move(config)) {}

// No first status is computed here, since Status asks the condition on every read.
void ConditionNotification::Init() {
    if (Config()->Condition)
        Config()->Condition->AddChangeCallback({this, &ConditionNotification::OnConditionChanged});
}

void ConditionNotification::Release() {
    // The object and method must be the same pair that Init added, as that pair is what identifies
    // the callback to remove.
    if (Config()->Condition)
        Config()->Condition->RemoveChangeCallback({this, &ConditionNotification::OnConditionChanged});
}

bool ConditionNotification::Status() const {
    return Config()->Condition && Config()->Condition->Check();
}

// Daily generator.

DailyRewardsGeneratorNotification::DailyRewardsGeneratorNotification(
    Ptr<DailyRewardsGeneratorNotificationConfig> config)
    : Notification(std::move(config)), _dailyBonusManager(AppContainerHolder::Get<IDailyBonusManager>()) {}

void DailyRewardsGeneratorNotification::Init() {
    // The generator is looked up at each Init and dropped in Release. When there is none, the
    // object stays unsubscribed and Recompute is never reached, which matters because Recompute
    // uses the pointer without a test.
    _generator = _dailyBonusManager->Generator(Config()->GeneratorConfig.Id());
    if (!_generator)
        return;
    _changed = _generator->ChangeEvent.Subscribe(this, [this](IDailyRewardGeneratorData&) { Recompute(); });
    Recompute();
}

void DailyRewardsGeneratorNotification::Release() {
    // The subscription ends before the pointer is cleared, so no event can reach Recompute with a
    // null generator.
    _changed.Dispose();
    _generator = nullptr;
}

void DailyRewardsGeneratorNotification::Recompute() {
    const Ptr<DailyRewardGeneratorConfig>& config = _generator->Config();
    if (!config || (config->Condition && !config->Condition->Check()) || !_generator->HasRewards()) {
        Store(_hasRewards, false);
        return;
    }
    // Only battle-pass scores count. Each reward is first split into its simple rewards, so scores
    // inside a compound reward are found too. Simple rewards of 10 and 5 scores beside some other
    // item give 15 and light the badge; the other item alone gives 0 and does not.
    int32_t scores = 0;
    for (const Ptr<IRewardObject>& reward : _generator->GetCurrentRewards())
        for (const Ptr<IRewardObject>& simple : reward->GetSimpleRewards())
            if (const auto battlePass = simple.As<RewardBattlePassScores>())
                scores += battlePass->Scores;
    Store(_hasRewards, scores > 0);
}

// Amulets.

NewAmuletNotification::NewAmuletNotification(Ptr<NewAmuletNotificationConfig> config)
    : KeptNotification(std::move(config)), _amuletManager(AppContainerHolder::Get<IAmuletManager>()) {}

void NewAmuletNotification::Init() {
    _changed = _amuletManager->AmuletChangedEvent.Subscribe(this, [this](const Ptr<AmuletData>&) { Recompute(); });
    Recompute();
}

void NewAmuletNotification::Recompute() {
    // Every amulet is asked again, not just the one in the event, because clearing one mark must
    // leave the badge lit while another amulet still has its own.
    Store(_status, std::ranges::any_of(_amuletManager->Amulets(), [&](const Ptr<AmuletData>& amulet) {
              return _amuletManager->IsNewMark(amulet);
          }));
}

// Quests.

QuestNotification::QuestNotification(Ptr<QuestNotificationConfig> config)
    : Notification(std::move(config)), _questManager(AppContainerHolder::Get<IQuestManager>()) {}

void QuestNotification::Init() {
    // The generic parameter pack lets one handler serve all five events whatever arguments they
    // carry.
    const auto recompute = [this](const auto&...) { Recompute(); };
    _tokens.push_back(_questManager->CompleteEvent.Subscribe(this, recompute));
    _tokens.push_back(_questManager->ExpireEvent.Subscribe(this, recompute));
    _tokens.push_back(_questManager->TakeEvent.Subscribe(this, recompute));
    _tokens.push_back(_questManager->FinishEvent.Subscribe(this, recompute));
    _tokens.push_back(_questManager->CustomQuestChangeEvent.Subscribe(this, recompute));
    Recompute();
}

void QuestNotification::Release() {
    for (Token& token : _tokens)
        token.Dispose();
    _tokens.clear();
}

// Counts the quests that pass the record's filters. A quest has to pass every test in the loop,
// while custom quests are counted by a rule of their own afterwards.
int32_t QuestNotification::GetQuestCount() const {
    const QuestNotificationConfig& config = *Config();
    const bool byTags = !config.Tags.empty();
    int32_t count = 0;
    for (const Ptr<IQuestData>& quest : _questManager->Quests()) {
        const Ptr<IQuestConfig> questConfig = quest->Config();
        // A quest without a config cannot be judged and is skipped; one without a show condition
        // counts as shown.
        if (!questConfig || (questConfig->ShowCondition && !questConfig->ShowCondition->Check()))
            continue;
        if (config.OnlyDaily && (!questConfig->Daily || questConfig->Hidden))
            continue;
        // The equality drops the unwanted half. With CheckUncompletedQuests false, an uncompleted
        // quest gives false == false and is skipped; with it true, a completed quest gives true ==
        // true and is skipped. The null test on the quest's tags must stay before SharesTag, which
        // dereferences them.
        if (byTags && (quest->Completed() == config.CheckUncompletedQuests || !questConfig->Tags ||
                       !SharesTag(*questConfig->Tags, config.Tags)))
            continue;
        ++count;
    }
    // The show condition and the daily and completion filters are not applied to custom quests.
    // When tags are set, the provider decides through ShowNotification whether it may count, and
    // must also share a tag.
    for (const Ptr<IQuestProvider>& provider : _questManager->CustomQuests())
        if (!byTags || (provider->ShowNotification() && SharesTag(provider->Tags(), config.Tags)))
            ++count;
    return count;
}

// The flown ship.

ShipEvoluteNotification::ShipEvoluteNotification(Ptr<ShipEvoluteNotificationConfig> config)
    : KeptNotification(std::move(config)), _shipManager(AppContainerHolder::Get<IShipManager>()) {}

void ShipEvoluteNotification::Init() {
    // The two ships in the event are ignored, since Recompute reads the player's current ship
    // itself.
    _changed = _shipManager->ShipChangeEvent.Subscribe(
        this, [this](const Ptr<ShipData>&, const Ptr<ShipData>&) { Recompute(); });
    Recompute();
}

void ShipEvoluteNotification::Recompute() {
    const Ptr<ShipData>& ship = _shipManager->PlayerShip();
    // Without a ship, a next rank or a ship config the status is false, and the item check is not
    // reached.
    const Ptr<ItemRankInfo> next = ship ? ship->GetNextRankInfo() : nullptr;
    const Ptr<ShipConfig> config = ship ? ship->Config : nullptr;
    Store(_status, next && config && EvolveUtils::IsEvolveItemsEnough(*config, next->Rank));
}

ShipUpgradeNotification::ShipUpgradeNotification(Ptr<ShipUpgradeNotificationConfig> config)
    : KeptNotification(std::move(config)), _shipManager(AppContainerHolder::Get<IShipManager>()) {}

void ShipUpgradeNotification::Init() {
    _changed = _shipManager->ShipChangeEvent.Subscribe(
        this, [this](const Ptr<ShipData>&, const Ptr<ShipData>&) { Recompute(); });
    Recompute();
}

void ShipUpgradeNotification::Recompute() {
    Store(_status, ShipUtility::IsUpgradeCurrencyEnough(_shipManager->PlayerShip().Get()));
}

// A shop item paid by a video.

ShopItemAdNotification::ShopItemAdNotification(Ptr<ShopItemAdNotificationConfig> config)
    : Notification(std::move(config)), _limitManager(AppContainerHolder::Get<ILimitManager>()) {}

namespace {

// The condition that governs getting the item for free, or null when the item does not load, has
// no price or its price has no such condition. The pointer is borrowed from the item's price, so
// callers look it up again for each use and do not store it.
const LimitCondition* FreeLimitCondition(const ShopItemAdNotificationConfig& config) {
    const Ptr<ShopItemConfig> item = config.ShopItemConfig.Load();
    return item && item->Price ? item->Price->FreeLimitCondition.Get() : nullptr;
}

} // namespace

void ShopItemAdNotification::Init() {
    _limitChanged = _limitManager->ChangeEvent.Subscribe(this, &ShopItemAdNotification::OnLimitChanged);
    // The status depends on two sources, the limit and the optional condition, and a change in
    // either one has to recompute it.
    if (Config()->Condition)
        Config()->Condition->AddChangeCallback({this, &ShopItemAdNotification::Recompute});
    Recompute();
}

void ShopItemAdNotification::Release() {
    _limitChanged.Dispose();
    if (Config()->Condition)
        Config()->Condition->RemoveChangeCallback({this, &ShopItemAdNotification::Recompute});
}

// The manager reports changes of every limit, so the ids are compared to let through only the
// limit behind this item's price.
void ShopItemAdNotification::OnLimitChanged(const ILimitData& limit) {
    const LimitCondition* condition = FreeLimitCondition(*Config());
    const Ptr<LimitConfig> changed = limit.Config();
    if (condition && changed && condition->LimitConfig.ConfigId() == changed->ConfigId())
        Recompute();
}

void ShopItemAdNotification::Recompute() {
    const LimitCondition* condition = FreeLimitCondition(*Config());
    // Leaving here on a null condition is what allows the code below to dereference it.
    if ((Config()->Condition && !Config()->Condition->Check()) || !condition) {
        Store(_status, false);
        return;
    }
    // The order of the tests matters: the limit is checked for null before it is read or given to
    // the video helper. An available limit is not enough, since the badge goes out once the helper
    // reports the video as watched, and the manager must also accept the condition as a whole.
    const Ptr<ILimitData> limit = _limitManager->Limit(condition->LimitConfig.Id());
    Store(_status,
          limit && limit->Available() && !WatchVideoHelper(limit).VideoWatched() && _limitManager->Check(condition));
}

} // namespace corvane
