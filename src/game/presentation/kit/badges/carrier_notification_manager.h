#pragma once

#include "base/fields/describe.h"
#include "base/token.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/content/configs/config_link.h"

#include <map>
#include <vector>

namespace corvane {

class BattleLogManager;
class CarrierManager;
class IChestQueueManager;
class ICurrencyManager;
class IDailyBonusManager;
class IFriendsManager;
class IIronSourceAdManager;
class IItemManager;
class ILimitManager;
class IMailManager;
class IModeData;
class IModeManager;
class INotification;
class IOfferManager;
class IPlatformManager;
class IQuestManager;
class IServerStatusProvider;
class IShipManager;
class ITechnologyManager;
class ITurretManager;
class NotificationConfig;
class NuvraManager;
class Settings;
class TeamUpManager;
class TournamentManager;

// The fixed badge kinds of the lobby and its screens. The values are stored in templates and never change.
enum class CarrierNotificationType : int32_t {
    NewTurret = 0,
    TurretBuy = 1,
    Platform = 2,
    Arsenal = 3,
    PlatformOne = 4,
    PlatformTwo = 5,
    PlatformThree = 6,
    Laboratory = 7,
    ShipUpgrade = 8,
    DroneLeftUpgrade = 9,
    RobberyLogs = 10,
    TechPointsGenerator = 11,
    DailyQuests = 12,
    VideoAd = 13,
    Achievements = 14,
    DailyBonus = 15,
    ChallengesStore = 16,
    DroneRightUpgrade = 17,
    ShipEvolve = 18,
    DroneLeftEvolve = 19,
    DroneRightEvolve = 20,
    Stores = 21,
    FriendsInvites = 22,
    FriendsMail = 23,
    Mail = 24,
    TeamUpStore = 25,
    SoftUpdate = 26,
    PrimaryChestQueueVideoAd = 27,
    PrimaryChestQueueReady = 28,
    FullTechPointsInLaboratory = 29,
    SecondaryChestQueueVideoAd = 30,
    SecondaryChestQueueReady = 31,
    GameCenterBonus = 32,
    NewTournament = 33,
    NewTeamUp = 34,
    NewChallenges = 35,
    TournamentBattle = 36,
    NewPatrol = 37,
};
CORVANE_ENUM(CarrierNotificationType, NewTurret, TurretBuy, Platform, Arsenal, PlatformOne, PlatformTwo, PlatformThree,
             Laboratory, ShipUpgrade, DroneLeftUpgrade, RobberyLogs, TechPointsGenerator, DailyQuests, VideoAd,
             Achievements, DailyBonus, ChallengesStore, DroneRightUpgrade, ShipEvolve, DroneLeftEvolve,
             DroneRightEvolve, Stores, FriendsInvites, FriendsMail, Mail, TeamUpStore, SoftUpdate,
             PrimaryChestQueueVideoAd, PrimaryChestQueueReady, FullTechPointsInLaboratory, SecondaryChestQueueVideoAd,
             SecondaryChestQueueReady, GameCenterBonus, NewTournament, NewTeamUp, NewChallenges, TournamentBattle,
             NewPatrol)

class CarrierNotificationManager;

// One user's hold on a shared configurable badge. Disposing it lets go; a second Dispose does nothing.
class NotificationToken final : public Object, public IDisposable {
public:
    NotificationToken(Ref<CarrierNotificationManager> manager, Ptr<INotification> notification,
                      ConfigId<NotificationConfig> config, Action callback)
        : Notification(std::move(notification)),
          _manager(std::move(manager)),
          _config(config),
          _callback(std::move(callback)) {}

    const Ptr<INotification> Notification;

    void Dispose() override;

private:
    Ref<CarrierNotificationManager> _manager;
    ConfigId<NotificationConfig> _config;
    Action _callback;
    bool _disposed = false;
};

// The registry behind the badges of a scene: it evaluates the fixed kinds for the components registered under them,
// and it owns one counted runtime object for each configurable kind in use. Dropped at every scene load, so each
// scene starts with an empty one. Nothing is cached: every evaluation asks the services again.
class CarrierNotificationManager final : public Object,
                                         public ISceneInstant,
                                         public IStartupListener,
                                         public IShutdownListener {
public:
    // A badge of the fixed kinds.
    class INotificatable {
    public:
        virtual ~INotificatable() = default;
        // The kinds that light it.
        virtual const std::vector<CarrierNotificationType>& Type() const = 0;
        // The kinds that suppress it; null for none.
        virtual const std::vector<CarrierNotificationType>* AntiType() const = 0;
        virtual void SetStatus(bool status) = 0;
    };

    struct NotificationData {
        Ptr<INotification> Notification;
        int32_t Count = 0;
    };

    void Declare(Dependencies& needs) override;
    void OnStartup() override;
    void OnShutdown() override;

    // Registers the component under the kind, once; recomputes it at once when the managers are ready.
    void AddNotification(CarrierNotificationType type, Ref<INotificatable> notification);
    void RemoveNotification(CarrierNotificationType type, const Ref<INotificatable>& notification);

    // Null when the config does not load. A status change inside the object's first Init reaches no callback, so
    // a user reads the status itself after adding.
    Ptr<NotificationToken> AddNotificationConfig(ConfigId<NotificationConfig> configId, Action callback);
    void RemoveNotificationConfig(ConfigId<NotificationConfig> config, const Action& callback);

    // Whether any of the configurable kinds is lit now; one that nobody holds is made and released for the question.
    bool GetStatus(const std::vector<ConfigId<NotificationConfig>>& rewardsNotifications);

    bool Initialized() const { return _initialized; }
    bool Holds(ConfigId<NotificationConfig> config) const { return _notifications.contains(config); }

    // Evaluates one kind; false for a kind that no component ever registered.
    bool CheckByType(CarrierNotificationType type);

private:
    void OnInitialized();
    void SetStatusByType(CarrierNotificationType type);
    void SetStatusByTypes(std::initializer_list<CarrierNotificationType> types);
    void UpdateNotification(INotificatable& notification);
    bool Evaluate(CarrierNotificationType type);
    // The kinds that take more than a line to answer.
    bool ModeStoreIsNew(const Ref<IModeData>& mode);
    bool LaboratoryHasWork();
    bool TechPointsToCollect();
    bool ShipCanEvolve();
    bool StoresAreNew();
    bool FriendsMailToTake();
    bool TechPointsFull();
    bool NewTeamUp();
    bool NewChallenges();
    bool NewPatrol();
    void SubscribeStore(uint32_t storeConfig, CarrierNotificationType type);
    void SubscribeModeStore(uint32_t modeConfig, CarrierNotificationType type);

    std::map<ConfigId<NotificationConfig>, NotificationData> _notifications;
    std::map<CarrierNotificationType, std::vector<Ref<INotificatable>>> _collection;
    bool _initialized = false;
    // Kinds in the middle of a recomputation, and those asked for again meanwhile.
    std::vector<CarrierNotificationType> _recomputing;
    std::vector<CarrierNotificationType> _requested;

    Ref<IIronSourceAdManager> _adManager;
    Ref<BattleLogManager> _battleLogManager;
    Ref<ICurrencyManager> _currencyManager;
    Ref<IDailyBonusManager> _dailyBonusManager;
    Ref<IFriendsManager> _friendsManager;
    Ref<IItemManager> _itemManager;
    Ref<ILimitManager> _limitManager;
    Ref<IMailManager> _mailManager;
    Ref<IPlatformManager> _platformManager;
    Ref<IQuestManager> _questManager;
    Ref<IServerStatusProvider> _serverStatusProvider;
    Ref<IShipManager> _shipManager;
    Ref<ITechnologyManager> _technologyManager;
    Ref<ITurretManager> _turretManager;
    Ref<IModeManager> _modeManager;
    Ref<IOfferManager> _offerManager;
    Ref<CarrierManager> _carrierManager;
    Ref<IChestQueueManager> _chestQueueManager;
    Ref<TournamentManager> _tournamentManager;
    Ref<TeamUpManager> _teamUpManager;

    Ptr<Settings> _settings;
    Ref<NuvraManager> _nuvraManager;
    std::vector<Token> _subscriptions;
};

} // namespace corvane
