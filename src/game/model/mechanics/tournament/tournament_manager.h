#pragma once

#include "base/signal.h"
#include "base/token.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/connection/data/carrier_descriptor.h"
#include "game/ground/connection/data/tournament_records.h"
#include "game/model/mechanics/tournament/tournament_user.h"
#include "game/model/social/notifications/i_notification_manager.h"

#include <map>

namespace corvane {

class CarrierManager;
class IConnectionManager;
class IInfoManager;
class IItemSource;
class IIronSourceAdManager;
class ILimitData;
class ILimitManager;
class IModeManager;
class IPlayerManager;
class IRuleData;
class IRuleManager;
class ITimeManager;
class ITurretManager;
class IWindowManager;
class ItemConfig;
class OpenRuleDynamicWindow;
class PowerUpConfig;
class ShipConfig;
class ShopItemConfigPrice;
class TournamentLeagueConfig;
class TournamentManagerConfig;
struct GetTournamentBattleLogResponse;
struct GetTournamentBucketResponse;
struct GetTournamentEnemiesAttackRatingResponse;
struct RerollTournamentEnemiesResponse;
struct StartTournamentBattleResponse;

// The client's side of the tournament. The server joins the player into a bucket of a league, keeps the ratings and
// runs the raids; this mirrors what it tells of the player's own tournament, derives the timeline from the
// tournament's rule, fetches the league table, the battle history and the enemies on demand and keeps them for their
// configured times, remembers on the device what the player has seen, and announces the tournament.
class TournamentManager final : public Object, public IManager, public INotificationSource {
public:
    // An enemy's carrier as it was fetched, and until when it is kept.
    class TournamentCarrierEntry final : public Object {
    public:
        TournamentCarrierEntry(CarrierDescriptor descriptor, DateTime expireTime)
            : Descriptor(std::move(descriptor)), ExpireTime(expireTime) {}

        CarrierDescriptor Descriptor;
        DateTime ExpireTime;
    };

    using AttackCallback = Callback<void(bool answered, uint64_t coop)>;
    using CarrierCallback = Callback<void(const CarrierDescriptor* carrier)>;

    // A new set of bonus ships has come.
    Signal<> RerollEvent;
    // After every change of the tournament's rule.
    Signal<> ChangeEvent;
    // On every update of the player's tournament info; it carries the last battle time.
    Signal<> BattleTimeEvent;

    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    bool IsActive() const;
    // The player's last battle is newer than the history they looked at.
    bool IsBattleTime() const;
    // A tournament whose rating window the player has not opened yet.
    bool IsNew() const;
    bool CanAttack() const;
    bool CanJoin() const;
    DateTime EndTime() const;
    // The last moment of raids.
    DateTime FinishTime() const;
    DateTime NextStartTime() const;
    ConfigId<TournamentLeagueConfig> League() const;
    bool IsLocked() const;
    bool IsJoined() const { return _groupIndex != -1; }
    int32_t Rating() const { return _rating; }
    int32_t Position() const { return _position; }
    int32_t TournamentId() const { return _tournamentId; }
    // The league table, rebuilt on every read.
    std::vector<Ptr<TournamentUser>> Users();
    // Newest first.
    const std::vector<TournamentHistory>& History() const { return _history; }
    // The offered enemies, in table order.
    std::vector<Ptr<TournamentUser>> Enemies();

    int32_t GetRating(PlayerId uid) const;
    // Empty for a player not in the table.
    std::vector<UserPlatformInfo> GetPlatforms(PlayerId uid);
    // The quoted rating change of a raid on that enemy; 0 for one not on offer.
    int32_t GetRatingDelta(PlayerId uid) const;
    Ptr<IItemSource> GetItemSource(const Ptr<ItemConfig>& config) const;

    void ResetNotify();
    void SaveId();
    // The change of the player's position since it was last shown, reported once; positive is a fall.
    int32_t PositionChange();

    // Each gives an empty token when `callback` has run at once or none is given; otherwise `callback` runs on every
    // arrival until the token is disposed.
    [[nodiscard]] Token CheckRating(Action callback);
    [[nodiscard]] Token CheckHistory(Action callback);
    [[nodiscard]] Token CheckEnemies(Action callback);
    [[nodiscard]] Token CheckEnemiesRating(Action callback);
    void InvalidateRating();
    void InvalidateHistory();
    void InvalidateEnemies();

    bool InActiveInterval(DateTime time) const;
    void ShowEndedPopup(Action callback);

    // Raids
    // `callback` hears false when nothing was sent or the server refused, else true and the co-op value.
    void Attack(PlayerId userId, const Ptr<ShipConfig>& ship, const std::vector<ConfigId<PowerUpConfig>>& powerUps,
                AttackCallback callback);
    static void AttackAnswer(const StartTournamentBattleResponse* answer, const AttackCallback& callback);
    void GetCarrier(PlayerId playerId, CarrierCallback callback);

    // Bonus ships
    void RerollShips(bool freeOpen, Action callback);
    const std::vector<ConfigId<ShipConfig>>& Rolled() const { return _rolledShips; }
    bool IsFirstAttack() const { return _firstAttack; }
    Ptr<ShopItemConfigPrice> RerollPrice() const;
    bool IsRolled(ConfigId<ShipConfig> ship) const;
    bool FreeRerollReady() const;
    bool FreeRerollReady(int32_t& left, int32_t& max) const;
    bool VideoWatchedForReroll() const;
    void SetVideoWatchedForReroll(bool watched);

    NotificationSourceType Type() const override { return NotificationSourceType::Static; }
    std::vector<PushNotifyInfo> GetNotifications() override;

private:
    Ref<IRuleData> Rule() const;
    DateTime Now() const;
    bool BeforeEnd(int32_t seconds) const;
    void RegisterAutoOpen();
    void ApplyShips(const WireArray<BonusShipData>& ships);
    Ptr<ILimitData> FreeRerollLimit() const;
    std::map<PlayerId, Ptr<IUserInfo>> Profiles(const std::vector<PlayerId>& ids) const;
    std::vector<UserPlatformInfo> OwnPlatforms(const TournamentMember& member) const;
    Token Await(Signal<>& event, Action callback, bool pending);

    void OnJoined(int32_t groupIndex, int32_t tournamentId);
    void OnInfoUpdate(DateTime lastBattleTime, DateTime lastGrowTime, int32_t rating);
    void OnFinished();
    void OnRuleChanged();
    void OnBucket(const GetTournamentBucketResponse& answer);
    void OnBattleLog(const GetTournamentBattleLogResponse& answer);
    void OnEnemies(const RerollTournamentEnemiesResponse& answer);
    void OnEnemiesRating(const GetTournamentEnemiesAttackRatingResponse& answer);
    void StoreMember(const TournamentMember& member);

    Ref<IConnectionManager> _connectionManager;
    Ref<ITimeManager> _timeManager;
    Ref<IRuleManager> _ruleManager;
    Ref<ITurretManager> _turretManager;
    Ref<IPlayerManager> _playerManager;
    Ref<ILimitManager> _limitManager;
    IProvider<IInfoManager> _infoManager;
    IProvider<IIronSourceAdManager> _videoManager;
    IProvider<IWindowManager> _windowManager;
    IProvider<IModeManager> _modeManager;
    IProvider<CarrierManager> _carrierManager;

    Signal<> _ratingEvent;
    Signal<> _historyEvent;
    Signal<> _enemiesRatingEvent;

    std::map<PlayerId, TournamentMember> _members;
    bool _ratingPending = false;
    DateTime _ratingTime = DateTime::MinValue;
    std::vector<TournamentHistory> _history;
    bool _historyPending = false;
    std::optional<DateTime> _historyTime;
    std::vector<Ptr<OpenRuleDynamicWindow>> _autoOpen;
    int32_t _rating = 0;
    int32_t _position = 0;
    int32_t _groupIndex = -1;
    int32_t _tournamentId = 0;
    DateTime _battleTime = DateTime::MinValue;
    DateTime _growTime = DateTime::MinValue;
    std::vector<Token> _eventTokens;
    Token _ruleToken;
    bool _endedPopupShown = false;

    std::map<PlayerId, int32_t> _enemyRatingDeltas; // Its keys are the offered enemies.
    bool _enemiesPending = false;
    bool _enemiesRatingPending = false;
    DateTime _enemyRerollTime = DateTime::MinValue;
    DateTime _enemyRatingsTime = DateTime::MinValue;
    std::map<PlayerId, Ptr<TournamentCarrierEntry>> _carriers;
    std::vector<ConfigId<ShipConfig>> _rolledShips;
    bool _firstAttack = true;
};

} // namespace corvane
