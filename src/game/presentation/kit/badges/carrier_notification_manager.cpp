/*
 * Turns badges on and off from the state of many game managers. Badges are registered under kinds,
 * and OnStartup ties manager events to kinds; an event leads to SetStatusByType, which has each
 * badge of that kind work out its status from its own kind lists through CheckByType and Evaluate.
 * No badge is updated before OnInitialized, which then goes through all of them. Apart from this,
 * the class keeps counted notification objects made from configs and hands out tokens, whose
 * Dispose gives up one count.
 */
#include "game/presentation/kit/badges/carrier_notification_manager.h"

#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/connection/session/server_status.h"
#include "game/ground/services/ads/i_iron_source_ad_manager.h"
#include "game/ground/services/nuvra_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/carrier/arsenal_utility.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/carrier/i_carrier_draft.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/economy/bonuses/butler_manager.h"
#include "game/model/economy/bonuses/i_daily_bonus_manager.h"
#include "game/model/economy/chests/chest_config.h"
#include "game/model/economy/chests/i_chest_queue_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/currency/limiter_config.h"
#include "game/model/economy/currency/tech_generator.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/model/economy/items/upgrade/evolve_utils.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/shop/shop_manager.h"
#include "game/model/economy/stores/store_data.h"
#include "game/model/economy/technologies/i_technology_manager.h"
#include "game/model/economy/technologies/technology_config.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/model/modes/challenges_mode.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/patrol/patrol_mode_config.h"
#include "game/model/modes/patrol/patrol_mode_data.h"
#include "game/model/modes/team_up_manager.h"
#include "game/model/modes/team_up_mode_config.h"
#include "game/model/quests/i_quest_manager.h"
#include "game/model/social/friends/i_friends_manager.h"
#include "game/model/social/mail/i_mail_manager.h"
#include "game/model/social/mail/mail_config.h"
#include "game/model/social/notifications/i_notification_manager.h"
#include "game/model/social/notifications/notification_helper.h"
#include "game/presentation/kit/badges/notification.h"

#include <algorithm>

namespace corvane {
namespace {

using Kind = CarrierNotificationType;

// In this order whenever items or currencies change.
constexpr std::initializer_list<Kind> SlotKinds = {Kind::ShipEvolve,  Kind::DroneLeftEvolve,  Kind::DroneRightEvolve,
                                                   Kind::ShipUpgrade, Kind::DroneLeftUpgrade, Kind::DroneRightUpgrade};
constexpr std::initializer_list<Kind> PlatformKinds = {Kind::Platform, Kind::PlatformOne, Kind::PlatformTwo,
                                                       Kind::PlatformThree};
constexpr std::initializer_list<Kind> VideoKinds = {Kind::VideoAd, Kind::PrimaryChestQueueVideoAd,
                                                    Kind::SecondaryChestQueueVideoAd};
// VideoAd belongs here too, because it holds only while no daily quest is complete: when that
// count goes from 0 to 1, DailyQuests turns on and VideoAd turns off.
constexpr std::initializer_list<Kind> QuestKinds = {Kind::Achievements, Kind::DailyQuests, Kind::VideoAd};

// The time since the last update notice must be longer than this before SoftUpdate shows again.
const TimeSpan SoftUpdateInterval = TimeSpan::FromDays(1);

// An empty slot counts as nothing to upgrade.
bool MateCanUpgrade(SlotKind slot) {
    const Ptr<MateData> mate = MateUtility::GetMateDataByKind(slot);
    return mate && MateUtility::IsCanUpgrade(mate.Get());
}

// False for an empty slot and for a mate that has no next rank; otherwise the items needed for
// that next rank must be at hand.
bool MateCanEvolve(SlotKind slot) {
    const Ptr<MateData> mate = MateUtility::GetMateDataByKind(slot);
    if (!mate)
        return false;
    const Ptr<ItemRankInfo> next = mate->GetNextRankInfo();
    const Ptr<MateConfig>& config = mate->Config;
    return next && config && EvolveUtils::IsEvolveItemsEnough(*config, next->Rank);
}

// Config links of different types give out plain numbers; this turns one into the id type that the
// offer manager takes.
ConfigId<AbstractStoreConfig> StoreId(uint32_t config) {
    return ConfigId<AbstractStoreConfig>(config);
}

} // namespace

// Gives up this token's share of the notification and takes its callback off. The flag is set
// before the manager is called, so a repeated or nested call cannot lower the count twice.
void NotificationToken::Dispose() {
    if (std::exchange(_disposed, true))
        return;
    if (const Ref<CarrierNotificationManager> manager = _manager)
        manager->RemoveNotificationConfig(_config, _callback);
}

// OnStartup and the status checks use these managers without a null test, so they must all be set
// before startup. A manager that may be absent, such as the butler's, is looked up with
// GetOptional at the moment of use instead.
void CarrierNotificationManager::Declare(Dependencies& needs) {
    needs.Inject(_adManager, "_adManager");
    needs.Inject(_battleLogManager, "_battleLogManager");
    needs.Inject(_currencyManager, "_currencyManager");
    needs.Inject(_dailyBonusManager, "_dailyBonusManager");
    needs.Inject(_friendsManager, "_friendsManager");
    needs.Inject(_itemManager, "_itemManager");
    needs.Inject(_limitManager, "_limitManager");
    needs.Inject(_mailManager, "_mailManager");
    needs.Inject(_platformManager, "_platformManager");
    needs.Inject(_questManager, "_questManager");
    needs.Inject(_serverStatusProvider, "_serverStatusProvider");
    needs.Inject(_shipManager, "_shipManager");
    needs.Inject(_technologyManager, "_technologyManager");
    needs.Inject(_turretManager, "_turretManager");
    needs.Inject(_modeManager, "_modeManager");
    needs.Inject(_offerManager, "_offerManager");
    needs.Inject(_carrierManager, "_carrierManager");
    needs.Inject(_chestQueueManager, "_chestQueueManager");
    needs.Inject(_tournamentManager, "_tournamentManager");
    needs.Inject(_teamUpManager, "_teamUpManager");
}

void CarrierNotificationManager::OnStartup() {
    _settings = Settings::Instance();
    _nuvraManager = &NuvraManager::Instance();
    // Makes a handler that takes whatever arguments an event carries, ignores them and recomputes
    // the given kinds in order.
    const auto on = [this](std::initializer_list<Kind> kinds) {
        // The kinds are copied into a vector because an initializer_list does not own its
        // elements: those of a braced argument are gone once the subscribing statement ends, long
        // before the event is raised.
        return [this, kinds = std::vector<Kind>(kinds)](const auto&...) {
            for (const Kind kind : kinds)
                SetStatusByType(kind);
        };
    };
    auto& s = _subscriptions;
    s.push_back(_settings->ChangeEvent.Subscribe(this, on({Kind::SoftUpdate, Kind::GameCenterBonus})));
    s.push_back(_nuvraManager->AdvertisingLoaded.Subscribe(this, on(VideoKinds)));
    s.push_back(_nuvraManager->OnNewBonus.Subscribe(this, on({Kind::GameCenterBonus})));
    s.push_back(_adManager->RewardedVideoAvailabilityChange.Subscribe(this, on(VideoKinds)));
    s.push_back(_battleLogManager->PVPLogsChangedEvent.Subscribe(this, on({Kind::RobberyLogs})));
    // Handled for a change of any currency, since the costs and limits behind these kinds are in
    // several of them and the checks are simply run again.
    s.push_back(_currencyManager->ChangeEvent.Subscribe(this, [this](const Ptr<CurrencyConfig>&) {
        SetStatusByTypes(
            {Kind::Arsenal, Kind::Laboratory, Kind::TechPointsGenerator, Kind::FullTechPointsInLaboratory});
        SetStatusByTypes(SlotKinds);
    }));
    s.push_back(_dailyBonusManager->CollectDailyRewardEvent.Subscribe(this, on({Kind::DailyBonus, Kind::VideoAd})));
    s.push_back(_dailyBonusManager->NewDailyRewardEvent.Subscribe(this, on({Kind::DailyBonus, Kind::VideoAd})));
    s.push_back(_friendsManager->InvitesUpdateEvent.Subscribe(this, on({Kind::FriendsInvites})));
    s.push_back(_itemManager->ItemChangeEvent.Subscribe(this, on(SlotKinds)));
    s.push_back(_mailManager->NewFriendMailEvent.Subscribe(this, on({Kind::FriendsMail})));
    s.push_back(_mailManager->NewSystemMailEvent.Subscribe(this, on({Kind::Mail})));
    // Received mail can come from either box, so both kinds are recomputed, while the two events
    // for new mail touch one kind each.
    s.push_back(_mailManager->ReceiveMailEvent.Subscribe(this, on({Kind::Mail, Kind::FriendsMail})));
    s.push_back(_platformManager->NewChangedEvent.Subscribe(this, on(PlatformKinds)));
    s.push_back(_questManager->CompleteEvent.Subscribe(this, on(QuestKinds)));
    s.push_back(_questManager->ExpireEvent.Subscribe(this, on(QuestKinds)));
    s.push_back(_questManager->FinishEvent.Subscribe(this, on(QuestKinds)));
    s.push_back(_serverStatusProvider->StatusChanged.Subscribe(this, on({Kind::SoftUpdate})));
    s.push_back(_shipManager->ShipChangeEvent.Subscribe(this, on({Kind::ShipEvolve, Kind::ShipUpgrade})));
    s.push_back(_technologyManager->LabLevelChangeEvent.Subscribe(this, on({Kind::Laboratory})));
    s.push_back(_technologyManager->TechnologyChangeEvent.Subscribe(this, on({Kind::Laboratory})));
    s.push_back(_turretManager->CoreLevelEvent.Subscribe(this, on({Kind::Arsenal, Kind::FullTechPointsInLaboratory})));
    // Each set of turrets recomputes the kind that reads it.
    s.push_back(_turretManager->NewChangedEvent.Subscribe(this, on({Kind::TurretBuy})));
    s.push_back(_turretManager->NewBuyChangedEvent.Subscribe(this, on({Kind::NewTurret})));
    s.push_back(_tournamentManager->ChangeEvent.Subscribe(this, on({Kind::NewTournament})));
    s.push_back(_tournamentManager->BattleTimeEvent.Subscribe(this, on({Kind::TournamentBattle})));

    const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
    // Story progress counts for the arsenal, so its kind follows the story mode as well as
    // currencies and the core level.
    if (mechanics)
        if (const Ref<IModeData> story = _modeManager->Mode(mechanics->StoryModeConfig.Id()))
            s.push_back(story->ChangeEvent.Subscribe(this, on({Kind::Arsenal})));
    // All the shops share the one Stores kind: a change in any of them checks the whole list again
    // in StoresAreNew.
    if (const Ptr<ShopManagerConfig>& shops = ShopManagerConfig::Instance())
        for (const StoreConfigLinkSafe& store : shops->ShopConfigs)
            SubscribeStore(store.ConfigId(), Kind::Stores);
    if (mechanics) {
        // The challenge and team-up stores each have a kind of their own, apart from Stores.
        SubscribeModeStore(mechanics->ChallengeModeConfig.ConfigId(), Kind::ChallengesStore);
        SubscribeModeStore(mechanics->TeamUpModeConfig.ConfigId(), Kind::TeamUpStore);
    }

    // Registered after the subscriptions are in place, so the first full pass does not run ahead
    // of them.
    Runner::OnInitialized({this, &CarrierNotificationManager::OnInitialized});
}

// Follows both the store's new mark and its list refresh. A store that the offer manager does not
// have is skipped, and its kind then gets no events from here.
void CarrierNotificationManager::SubscribeStore(uint32_t storeConfig, CarrierNotificationType type) {
    const Ptr<StoreData> store = _offerManager->Store<StoreData>(StoreId(storeConfig));
    if (!store)
        return;
    const auto recompute = [this, type](const Ptr<IStore>&) { SetStatusByType(type); };
    _subscriptions.push_back(store->NewChangeEvent.Subscribe(this, recompute));
    _subscriptions.push_back(store->RefreshListEvent.Subscribe(this, recompute));
}

// Finds the store through the mode's config; a mode that does not load or names no store is passed
// over.
void CarrierNotificationManager::SubscribeModeStore(uint32_t modeConfig, CarrierNotificationType type) {
    const Ptr<ModeConfig> mode = ConfigId<ModeConfig>(modeConfig).Load();
    if (mode && mode->StoreConfig)
        SubscribeStore(mode->StoreConfig.ConfigId(), type);
}

void CarrierNotificationManager::OnShutdown() {
    // Cleared first, so that an event raised while the subscriptions are being dropped stops at
    // the check in SetStatusByType.
    _initialized = false;
    for (Token& token : _subscriptions)
        token.Dispose();
    _subscriptions.clear();
    // The checks that read the settings test this pointer for null and come out false after
    // shutdown.
    _settings = nullptr;
    _nuvraManager = nullptr;
}

// Gives the first status to badges that were registered earlier, when AddNotification could only
// store them. A badge held under several kinds is updated once for each.
void CarrierNotificationManager::OnInitialized() {
    _initialized = true;
    for (const auto& [type, list] : _collection) {
        const std::vector<Ref<INotificatable>> copy = list;
        for (const Ref<INotificatable>& notification : copy)
            if (notification)
                UpdateNotification(*notification);
    }
}

void CarrierNotificationManager::AddNotification(CarrierNotificationType type, Ref<INotificatable> notification) {
    // Looking up the list also creates it, and from then on CheckByType treats the kind as
    // watched.
    std::vector<Ref<INotificatable>>& list = _collection[type];
    // The same badge is kept once for each kind, however often it is added.
    if (!notification || std::ranges::find(list, notification) != list.end())
        return;
    list.push_back(notification);
    // From here on a new badge gets its status at once and need not wait for the next event.
    if (_initialized)
        UpdateNotification(*notification);
}

void CarrierNotificationManager::RemoveNotification(CarrierNotificationType type,
                                                    const Ref<INotificatable>& notification) {
    const auto found = _collection.find(type);
    if (!notification || found == _collection.end())
        return;
    // The list stays in the map even when it becomes empty, so the kind goes on being evaluated
    // for badges that name it among their types.
    std::erase(found->second, notification);
}

void CarrierNotificationManager::SetStatusByTypes(std::initializer_list<CarrierNotificationType> types) {
    for (const Kind kind : types)
        SetStatusByType(kind);
}

// Recomputes the badges registered under one kind. Their status may depend on further kinds too,
// as UpdateNotification reads each badge's own lists and not this argument.
void CarrierNotificationManager::SetStatusByType(CarrierNotificationType type) {
    // Events that come before OnInitialized can be ignored, since it computes everything anyway.
    if (!_initialized || !_collection.contains(type))
        return;
    // A status query may raise the very event that brought us here: the kind is then recomputed once more after
    // this pass, never inside it.
    if (std::ranges::find(_recomputing, type) != _recomputing.end()) {
        // One request is enough, however many events arrive during the pass.
        if (std::ranges::find(_requested, type) == _requested.end())
            _requested.push_back(type);
        return;
    }
    _recomputing.push_back(type);
    // The second pass runs only if a request came in during the first. A request made during the
    // second is dropped, so a query that raises its event each time costs two passes and does not
    // loop forever.
    for (int pass = 0; pass < 2; ++pass) {
        // A copy, since a badge that appears may register others.
        const std::vector<Ref<INotificatable>> copy = _collection[type];
        for (const Ref<INotificatable>& notification : copy)
            if (notification)
                UpdateNotification(*notification);
        if (std::erase(_requested, type) == 0)
            break;
    }
    // Lifted only after the last pass; until then a nested call for this kind must take the
    // request branch above.
    std::erase(_recomputing, type);
    std::erase(_requested, type);
}

// A badge is lit when at least one of its types holds and none of its anti types does. With types
// Mail and Stores, new stores alone light it, but if DailyBonus is an anti type and holds, it goes
// dark again.
void CarrierNotificationManager::UpdateNotification(INotificatable& notification) {
    const std::vector<Kind>& types = notification.Type();
    // An empty type list counts as fulfilled, which leaves the decision to the anti types alone;
    // with neither, the badge is always on.
    if (!types.empty() && std::ranges::none_of(types, [this](Kind kind) { return CheckByType(kind); })) {
        notification.SetStatus(false);
        return;
    }
    // Null means that the badge has no anti types.
    const std::vector<Kind>* anti = notification.AntiType();
    notification.SetStatus(!anti || std::ranges::none_of(*anti, [this](Kind kind) { return CheckByType(kind); }));
}

bool CarrierNotificationManager::CheckByType(CarrierNotificationType type) {
    // A kind under which nothing was ever registered reads as false whatever the game state. This
    // goes for anti types too: one can hold a badge back only after something has been registered
    // under it.
    if (!_collection.contains(type))
        return false;
    return Evaluate(type);
}

// Asks the managers afresh on each call and caches nothing. Called through CheckByType, so a query
// made here may raise events that lead back into SetStatusByType.
bool CarrierNotificationManager::Evaluate(CarrierNotificationType type) {
    const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
    // The configured primary or secondary chest queue, or null when the config is not there; the
    // cases below then come out false.
    const auto queue = [](bool primary) {
        const Ptr<ChestQueueManagerConfig>& config = ChestQueueManagerConfig::Instance();
        return config ? (primary ? config->PrimaryQueue : config->SecondaryQueue).Load() : nullptr;
    };
    switch (type) {
    // The names cross over: NewTurret asks for new buyable turrets and TurretBuy for new turrets.
    // The subscriptions in OnStartup are paired the same way, so change both together.
    case Kind::NewTurret: return _turretManager->HasNewBuyableTurrets(nullptr);
    case Kind::TurretBuy: return _turretManager->HasNewTurrets(nullptr);
    case Kind::Platform: return _carrierManager->CarrierDraft().NeedsUpgrade();
    // The platform kinds count from one and the draft's index from zero.
    case Kind::PlatformOne: return _carrierManager->CarrierDraft().NeedsUpgrade(0);
    case Kind::PlatformTwo: return _carrierManager->CarrierDraft().NeedsUpgrade(1);
    case Kind::PlatformThree: return _carrierManager->CarrierDraft().NeedsUpgrade(2);
    case Kind::Arsenal: return ArsenalUtility::IsUpgradeAvailable();
    case Kind::Laboratory: return LaboratoryHasWork();
    case Kind::ShipUpgrade: return ShipUtility::IsUpgradeCurrencyEnough(_shipManager->PlayerShip().Get());
    case Kind::DroneLeftUpgrade: return MateCanUpgrade(SlotKind::Left);
    case Kind::DroneRightUpgrade: return MateCanUpgrade(SlotKind::Right);
    case Kind::RobberyLogs: return !_battleLogManager->NewLogs().empty();
    case Kind::TechPointsGenerator: return TechPointsToCollect();
    case Kind::DailyQuests: return _questManager->CompletedDailyQuestCount() > 0;
    // Gives way to DailyQuests: with one completed daily quest this is false even if a video quest
    // is available.
    case Kind::VideoAd: return _questManager->CompletedDailyQuestCount() == 0 && _questManager->VideoQuestAvailable();
    case Kind::Achievements: return _questManager->CompletedProgressQuestCount() > 0;
    case Kind::DailyBonus: return _dailyBonusManager->HasReward();
    case Kind::ChallengesStore:
        // The challenge mode is found by its kind of play here, while OnStartup subscribes to the
        // store of the mode that the mechanic config names.
        return ModeStoreIsNew(_modeManager->ModeOfType(static_cast<int32_t>(ModeGameplayType::Challenge)));
    case Kind::TeamUpStore: return mechanics && ModeStoreIsNew(_modeManager->Mode(mechanics->TeamUpModeConfig.Id()));
    case Kind::ShipEvolve: return ShipCanEvolve();
    case Kind::DroneLeftEvolve: return MateCanEvolve(SlotKind::Left);
    case Kind::DroneRightEvolve: return MateCanEvolve(SlotKind::Right);
    case Kind::Stores: return StoresAreNew();
    case Kind::FriendsInvites: return _friendsManager->HasInvites();
    case Kind::FriendsMail: return FriendsMailToTake();
    case Kind::Mail: return _mailManager->HasSystemMail();
    case Kind::SoftUpdate:
        // All of these must hold. A notice shown 20 hours ago still keeps the kind off, one shown
        // 30 hours ago no longer does, and exactly one day is not yet enough.
        return NotificationHelper::IsEnable(NotificationType::SoftUpdate) &&
               _serverStatusProvider->Status().IsNewVersionAvailable() && _settings &&
               DateTime::Now() - _settings->UpdateNotifyLastTime() > SoftUpdateInterval;
    case Kind::PrimaryChestQueueVideoAd:
    case Kind::SecondaryChestQueueVideoAd: {
        const auto chests = queue(type == Kind::PrimaryChestQueueVideoAd);
        // The video kinds ask FreeReady, the ready kinds below ask CanFreeOpen; both pick their
        // queue by whether the kind is the primary one.
        return chests && _chestQueueManager->FreeReady(*chests);
    }
    case Kind::PrimaryChestQueueReady:
    case Kind::SecondaryChestQueueReady: {
        const auto chests = queue(type == Kind::PrimaryChestQueueReady);
        return chests && _chestQueueManager->CanFreeOpen(*chests);
    }
    case Kind::FullTechPointsInLaboratory: return TechPointsFull();
    case Kind::GameCenterBonus: return _settings && _settings->GameCenterNotificator();
    case Kind::NewTournament:
        // Differs from TournamentBattle in the last two tests: this one wants an attack to be
        // possible and the tournament to be new, the other an active tournament in its battle
        // time.
        return !_tournamentManager->IsLocked() && _tournamentManager->IsJoined() && _tournamentManager->CanAttack() &&
               _tournamentManager->IsNew();
    case Kind::TournamentBattle:
        return !_tournamentManager->IsLocked() && _tournamentManager->IsJoined() && _tournamentManager->IsActive() &&
               _tournamentManager->IsBattleTime();
    // No subscription in OnStartup names this kind or the two after it; they are read whenever a
    // badge that lists them is updated.
    case Kind::NewTeamUp: return NewTeamUp();
    case Kind::NewChallenges: return NewChallenges();
    case Kind::NewPatrol: return NewPatrol();
    }
    // Reached by any kind that has no case above, so a newly added one stays dark until it gets
    // its own.
    return false;
}

// False if the mode is missing or unavailable, names no store, or its store is unknown to the
// offer manager. The availability test keeps a locked mode from announcing its store.
bool CarrierNotificationManager::ModeStoreIsNew(const Ref<IModeData>& mode) {
    if (!mode || !mode->Available() || !mode->Config() || !mode->Config()->StoreConfig)
        return false;
    const Ptr<StoreData> store = _offerManager->Store<StoreData>(StoreId(mode->Config()->StoreConfig.ConfigId()));
    return store && store->IsNew();
}

// A locked laboratory is never reported. Otherwise its own upgrade is tried first, and the
// technologies are searched only if that is not possible, stopping at the first that can be
// upgraded.
bool CarrierNotificationManager::LaboratoryHasWork() {
    if (!_technologyManager->IsLabUnlocked())
        return false;
    if (_technologyManager->CanUpgradeLab())
        return true;
    const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
    return mechanics && std::ranges::any_of(mechanics->Technologies, [this](const TechnologyConfigLink& link) {
               const Ptr<TechnologyConfig> technology = link.Load();
               return technology && _technologyManager->CanBeUpgrade(*technology);
           });
}

// Points ready to collect are not reported while the butler is active. If there is no butler
// manager, that counts as not active.
bool CarrierNotificationManager::TechPointsToCollect() {
    const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
    const Ref<ButlerManager> butler = AppContainerHolder::GetOptional<ButlerManager>();
    const Ptr<TechCurrencyGeneratorConfig> generator = mechanics ? mechanics->TechCurrencyGenerator.Load() : nullptr;
    return !(butler && butler->Active()) && generator && generator->CanCollect();
}

bool CarrierNotificationManager::ShipCanEvolve() {
    const Ptr<ShipData>& ship = _shipManager->PlayerShip();
    // Null without a ship or without a next rank, and either way there is nothing to evolve to.
    const Ptr<ItemRankInfo> next = ship ? ship->GetNextRankInfo() : nullptr;
    const Ptr<ShipConfig> config = ship ? ship->Config : nullptr;
    return next && config && EvolveUtils::IsEvolveItemsEnough(*config, next->Rank);
}

// Asks about all configured shops in one call; without the shop config nothing is new.
bool CarrierNotificationManager::StoresAreNew() {
    const Ptr<ShopManagerConfig>& shops = ShopManagerConfig::Instance();
    if (!shops)
        return false;
    std::vector<ConfigId<AbstractStoreConfig>> ids;
    for (const StoreConfigLinkSafe& store : shops->ShopConfigs)
        ids.push_back(StoreId(store.ConfigId()));
    return _offerManager->IsNew(ids);
}

// Mail alone is not enough: the limit on receiving it must still allow more, so the badge does not
// call for something that cannot be taken.
bool CarrierNotificationManager::FriendsMailToTake() {
    const Ptr<MailManagerConfig>& mail = MailManagerConfig::Instance();
    return _mailManager->HasFriendMail() && mail && _limitManager->Check(mail->ReceiveUserMailLimit.Get());
}

bool CarrierNotificationManager::TechPointsFull() {
    const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
    const Ptr<CurrencyConfig> currency = mechanics ? mechanics->TechnologyUpgradeCurrency.Load() : nullptr;
    // A currency without a limiter can never be full, so the chain ends in null and the result is
    // false.
    const Ptr<LimiterConfig> limiter = currency ? currency->Limiter.Load() : nullptr;
    const Ptr<ICurrencyData> data = limiter ? _currencyManager->Currency(ConfigId<CurrencyConfig>(currency)) : nullptr;
    // Reaching the limit is enough: with a limit of 500, a value of 500 counts as full and 499
    // does not. The limiter cannot be null here, because data is looked up only when there is one.
    return data && data->Value() >= limiter->GetLimit();
}

bool CarrierNotificationManager::NewTeamUp() {
    const Ptr<TeamUpModeConfig> config = _teamUpManager->TeamUpModeConfig();
    const Ref<IModeData> mode = config ? _modeManager->Mode(ConfigId<ModeConfig>(config)) : nullptr;
    // The settings hold an expire time, and the mode is new while that is earlier than the
    // manager's current one. If 100 is held and the current one is 200, it is new; once 200 is
    // held, it is not.
    return mode && mode->Available() && _settings && _settings->TeamUpExpireTime() < _teamUpManager->ExpireTime();
}

bool CarrierNotificationManager::NewChallenges() {
    const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
    const Ref<IModeData> mode = mechanics ? _modeManager->Mode(mechanics->ChallengeModeConfig.Id()) : nullptr;
    // The mode manager returns the general interface, and the expire time is on the challenge data
    // alone; a mode of another class gives null and so false.
    const auto challenges = mode ? Ref<ChallengesModeData>(dynamic_cast<ChallengesModeData*>(mode.Get())) : nullptr;
    return challenges && challenges->Available() && _settings &&
           _settings->ChallengesExpireTime() < challenges->ExpireTime();
}

// New while the game event tied to the patrol can be activated, not by an expire time as for the
// two modes above.
bool CarrierNotificationManager::NewPatrol() {
    const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
    const Ref<IModeData> mode = mechanics ? _modeManager->Mode(mechanics->PatrolModeConfig.Id()) : nullptr;
    const auto patrol = mode ? dynamic_cast<PatrolModeData*>(mode.Get()) : nullptr;
    if (!patrol || !patrol->Available())
        return false;
    const Ptr<PatrolModeConfig> config = patrol->Config().As<PatrolModeConfig>();
    if (!config)
        return false;
    // The event manager is optional; without it, or without the event, the patrol is not new.
    const Ref<IGameEventManager> events = AppContainerHolder::GetOptional<IGameEventManager>();
    const Ref<IGameEventData> event = events ? events->GameEvent(config->GameEvent.Id()) : nullptr;
    return event && event->Status() == GameEventStatus::CanActivate;
}

// Hands out a share in the notification of a config. The first request creates it and later ones
// only raise the count; each token has to be disposed for the count to fall again. Returns null if
// the config does not load.
Ptr<NotificationToken> CarrierNotificationManager::AddNotificationConfig(ConfigId<NotificationConfig> configId,
                                                                         Action callback) {
    const Ptr<NotificationConfig> config = configId.Load();
    if (!config)
        return nullptr;
    const auto held = _notifications.find(configId);
    Ptr<INotification> notification;
    if (held != _notifications.end()) {
        ++held->second.Count;
        notification = held->second.Notification;
    } else {
        notification = config->CreateNotification();
        // Entered before Init, so that a request for the same config made during Init finds this
        // entry and does not create a second object.
        _notifications[configId] = {notification, 1};
        notification->Init();
    }
    if (callback)
        notification->ChangeEvent().Add(callback);
    // The callback was added by copy above, and the token keeps its own, because Dispose must pass
    // it back to have it removed.
    return Make<NotificationToken>(this, notification, configId, std::move(callback));
}

// Undoes one AddNotificationConfig. An id that is not held is ignored.
void CarrierNotificationManager::RemoveNotificationConfig(ConfigId<NotificationConfig> config, const Action& callback) {
    const auto held = _notifications.find(config);
    if (held == _notifications.end())
        return;
    // Taken out of the entry first, since the erase below destroys the entry while the object is
    // still needed for Release.
    const Ptr<INotification> notification = held->second.Notification;
    if (callback)
        notification->ChangeEvent().Remove(callback);
    // With two tokens the count goes 2, 1, 0, and only the second removal releases the
    // notification. The entry is erased before Release, so a request made during Release starts a
    // new object.
    if (--held->second.Count < 1) {
        _notifications.erase(held);
        notification->Release();
    }
}

// True if any of the notifications is on; configs that do not load are skipped, and an empty list
// gives false. A notification that nobody else holds is created just for this question and
// released again.
bool CarrierNotificationManager::GetStatus(const std::vector<ConfigId<NotificationConfig>>& rewardsNotifications) {
    for (const ConfigId<NotificationConfig> id : rewardsNotifications) {
        const Ptr<NotificationToken> token = AddNotificationConfig(id, {});
        if (!token)
            continue;
        // Read before Dispose, which may release the notification.
        const bool status = token->Notification->Status();
        token->Dispose();
        if (status)
            return true;
    }
    return false;
}

} // namespace corvane
