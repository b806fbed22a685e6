/*
 * Turns calls from the game into requests to the server, with the answers handed back through
 * callbacks. The connection manager is injected at the request of Declare, and the private Send is
 * the common way out: the carrier methods, for example, log their name, wrap the callback in a
 * reply handler and pass the request to Send. The callback's signature sets how much a caller
 * learns: a whole response, a flag with or without data, or only that the call is over. The class
 * itself holds just the injected reference, the config and the reconnect flag.
 */
#pragma once

#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/connection/session/server_config.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"

namespace corvane {

// The game's facade to the server. It keeps no game state: the mirror belongs to the connection manager, and each
// operation only sends its request and hands the caller the part of the answer that it wants.
class ServerManager final : public Object, public IServerManager {
public:
    // The reference is empty until the container has filled it, so whatever uses it earlier must
    // allow for that, as Data and Uid do.
    void Declare(Dependencies& needs) override { needs.Inject(_connectionManager, "ConnectionManager"); }
    void Init(IContainer&, Action ready) override;
    void OnShutdown() override;

    // Null, and the invalid id, until a connection manager has been injected.
    const Ptr<ServerData>& Data() const override;
    PlayerId Uid() const override;
    // A plain flag that starts as false; this header only stores it and gives it back, and nothing
    // here resets it after a read.
    bool NeedReconnect() const override { return _needReconnect; }
    void SetNeedReconnect(bool value) { _needReconnect = value; }
    // Preset by whoever makes the manager, or else the shared one.
    const Ptr<ServerConfig>& Config() const { return _config; }
    // Config returns a reference to the member, so a caller that keeps that reference sees the new
    // config after this call, while one that copied the pointer keeps the old one.
    void SetConfig(Ptr<ServerConfig> config) { _config = std::move(config); }

    void RerollStore(ConfigId<StoreConfig> store, Callback<void(Ptr<RerollStoreResponse>)> callback) override;
    void GetStores(Callback<void(Ptr<GetStoresResponse>)> callback) override;
    void GetPromoRewards(std::string code, Callback<void(RewardResults, PromocodeFailReason)> callback) override;

    // With no callback, as in CheckNewMailDistribution and UpdateChestQueues, the caller is not
    // told when or whether the request was answered.
    void SendCustomStatisticEvent(int32_t type) override;
    void CheckNewMailDistribution() override;
    // An empty list alone could not tell a failed request from an empty mailbox, so a flag comes
    // beside it.
    void GetSystemMailList(Callback<void(bool, std::vector<server_data::Mail>)> callback) override;
    void GetFriendMailList(Callback<void(bool, std::vector<server_data::Mail>)> callback) override;
    void GetFriends(Callback<void(bool, std::vector<GetFriendsResponse::Data>)> callback) override;
    void InviteFriend(PlayerId uid, Callback<void(bool)> callback) override;
    void InviteFriend(std::string nickname, Callback<void(bool)> callback) override;
    void RemoveFriend(PlayerId uid, Callback<void(bool)> callback) override;
    // There is no success flag in this callback, unlike in GetFriends, so the list is all that the
    // caller can judge by.
    void GetShortPlayersInfo(std::vector<PlayerId> uids, bool skipOnReconnect,
                             Callback<void(std::vector<PlayerInfo>)> callback) override;
    void GetPlayerInfo(PlayerId uid, Callback<void(PlayerInfo)> callback) override;

    void OpenLootBox(ConfigId<LootBoxConfig> config, int32_t count, bool free,
                     Callback<void(bool, std::vector<Ptr<OpenLootBoxReward>>)> callback) override;

    void SendMail(std::vector<PlayerId> uids, ConfigId<MailTemplateConfig> templateConfig,
                  Callback<void(bool)> callback) override;
    void ReceiveMails(std::vector<MailId> ids, Callback<void(bool, RewardResults)> callback) override;

    void CarrierUpdate(std::vector<PlatformId> stages, Action callback) override;
    void PlatformUpdate(std::vector<CarrierStageData> platforms, Action callback) override;

    void SetProfileNickname(std::string nickname, Callback<void(bool)> callback) override;
    void SetProfileAvatar(AvatarId avatarId, Callback<void(bool)> callback) override;
    void SetCountryFlag(CountryId countryId, Callback<void(bool)> callback) override;

    // The item is a raw pointer, which passes no ownership: the caller must keep the item alive at
    // least for the length of the call. The same holds for SetupSlot.
    void Resurrect(const server_data::Item* shipItem, int32_t resurrectPayIdx, Callback<void(bool)> callback) override;
    void RemoteResurrect(ResurrectState state) override;

    void SetupSlot(int32_t slotId, const server_data::Item* item, Callback<void(bool)> callback) override;

    void StartMission(const Ptr<ModeConfig>& mode, int32_t pointNumber, MissionComplexity complexity, bool coop,
                      ConfigId<ShipConfig> ship, std::vector<ConfigId<PowerUpConfig>> powerUps,
                      Callback<void(bool, uint64_t)> callback) override;
    // Takes the same arguments as StartMission, except that a flight id stands in the place of the
    // power-ups.
    void StartRevengeMission(const Ptr<ModeConfig>& mode, int32_t pointNumber, MissionComplexity complexity, bool coop,
                             ConfigId<ShipConfig> ship, int64_t flightId,
                             Callback<void(bool, uint64_t)> callback) override;
    // An entry may be empty and still take up its place, so later stages do not shift: in {A,
    // none, C}, C stays at index 2.
    void SelfAttack(std::vector<std::optional<CarrierStageData>> stages, Callback<void(uint64_t)> callback) override;
    // The callback carries no result, so a caller cannot learn from it whether the server accepted
    // the mission.
    void CompleteMission(const Ptr<GameplayCompleteHolder>& complete, Action callback) override;
    void SendIntermediateMissionResult(MissionResultData result, Action callback) override;

    void DailyBonus(Callback<void(bool, RewardResults)> callback) override;
    void ApplyCoreReward(Callback<void(bool, RewardResults)> callback) override;
    // The placement follows the callback here, whereas the other requests that take a callback
    // have it last.
    void Buy(ConfigId<ShopItemConfig> item, ConfigId<AbstractStoreConfig> store, ConfigId<ChestQueueConfig> queue,
             int32_t count, Callback<void(bool, RewardResults)> callback,
             ConfigId<BuyPlacementConfig> buyPlacement) override;

    void UpgradeTechnology(ConfigId<TechnologyConfig> technologyConfig, bool byCrystals,
                           Callback<void(Ptr<UpgradeTechnologyResponse>)> callback) override;
    // Takes the level to reach, while TurretLevelUpgrade takes a difference: going from 3 to 5
    // means 5 here and 2 there.
    void UpgradeLab(int32_t toLevel, Callback<void(bool)> callback) override;
    void TakeProduction(Callback<void(bool)> callback) override;
    void Upgrade(ItemId itemId, Callback<void(bool)> callback) override;
    void UpgradeByCrystal(ItemId itemId, int32_t count, Callback<void(bool)> callback) override;
    void Evolute(ItemId itemId, int32_t baseCount, Callback<void(Ptr<EvoluteResponse>)> callback) override;
    void TurretLevelUpgrade(int32_t delta, Callback<void(RewardResults)> callback) override;

    // The carrier raids, in server_manager_carrier.cpp.
    void FindCarrier(ConfigId<ModeConfig> config, int32_t point, MissionComplexity complexity,
                     Callback<void(const std::optional<FindCarrierData>&)> callback) override;
    // The optional is passed by reference and is only good during the callback, so a caller that
    // needs it longer must copy it.
    void GetCarrierByFightId(int64_t fightId, Callback<void(const std::optional<FindCarrierData>&)> callback) override;
    void CollectWreckages(Callback<void(bool collected)> callback) override;

    void SellPlatforms(std::vector<PlatformId> platforms, Callback<void(Ptr<SellPlatformResponse>)> callback) override;

    // The callback is given the chunk type again, so one handler can serve several chunks whose
    // answers are still awaited.
    void UpdateChunk(ChunkType type, std::string value,
                     Callback<void(ChunkType, const std::string&)> callback) override;

    void UpdateLocalTime(TimeSpan offset, Callback<void(bool)> callback) override;
    // The config type needs its namespace here, because inside the class the bare name means this
    // method.
    void UnlockTutorial(ConfigId<corvane::UnlockTutorial> tutorial, int32_t level, Action callback) override;
    void CompleteTutorialStep(int32_t eventType, int32_t stage, int32_t step, Action callback) override;

    void GetTeamUpModePoints(ConfigId<ModeConfig> modeConfig,
                             Callback<void(GetTeamUpModePointsResponse::Timetable)> callback) override;
    void UpgradeEnergyPlatform(PlatformId platform, Callback<void(bool)> callback) override;
    // The optional keeps "no result" apart from a result that holds no rewards.
    void OfferwallCollect(Callback<void(std::optional<RewardResults>)> callback) override;
    void UpdateChestQueues(ResourceId queue) override;
    void ActivateGameEvent(uint32_t configId, Callback<void(bool)> callback) override;
    void GetDailyRewardGeneratorReward(
        ConfigId<DailyRewardGeneratorConfig> config,
        Callback<void(bool, int32_t, DateTime, std::optional<RewardResults>)> callback) override;
    void RerollBonusShips(ConfigId<ModeConfig> config, bool free,
                          Callback<void(std::optional<PointShipsData>)> callback) override;
    void RerollBonusShipForPoint(ConfigId<ModeConfig> config, int32_t pointNumber, bool free,
                                 Callback<void(std::optional<PointShipsData>)> callback) override;
    void ResetUniversalEventMode(ConfigId<UniversalEventModeConfig> config,
                                 Callback<void(Ptr<ResetUniversalEventModeResponse>)> callback) override;
    void GetUniversalEventModeInfo(ConfigId<UniversalEventModeConfig> config,
                                   Callback<void(Ptr<GetUniversalEventModeInfoResponse>)> callback) override;
    void CombineCards(ConfigId<CardCollectionConfig> collection, int32_t count,
                      Callback<void(RewardResults)> callback) override;
    void BuyLackingCards(ConfigId<CardCollectionConfig> config, Callback<void(RewardResults)> callback) override;
    void GetPatrolLeagueInfo(ConfigId<ModeConfig> modeConfig,
                             Callback<void(Ptr<GetPatrolLeagueInfoResponse>)> callback) override;

    // Calls back one frame later, on the main thread; a null callback schedules nothing.
    template <class T>
    static void DispatchNextFrameCallback(Callback<void(T)> callback, T arg);

    // The score and tournament figures among a mission's rewards, in their order.
    static std::vector<Ptr<IGameplayCompleteData>>
    RewardResponseToCompleteData(const WireArray<Ptr<RewardResponse>>& responses);

private:
    // Private, so it is reached through the base class. It uses the connection manager without a
    // check and must not be called before the injection.
    EventController& Events() override { return _connectionManager->Events(); }
    // Two flags of the same type stand side by side, so a swapped pair still compiles. The carrier
    // requests pass false for the first and leave the second at its default.
    void Send(Ptr<IRequest> request, bool skipRequestError, bool skipOnReconnect = false);
    // Takes no argument, and the class has no field for a result, so whatever is sent has to be
    // fetched from elsewhere.
    void SendKeptMissionResult();
    void Log(std::string_view message) const;

    Ref<IConnectionManager> _connectionManager;
    Ptr<ServerConfig> _config;
    bool _needReconnect = false;
};

// T is deduced from both arguments, which must agree: a callback for bool with the int 1 does not
// compile unless T is named in the call.
template <class T>
void ServerManager::DispatchNextFrameCallback(Callback<void(T)> callback, T arg) {
    if (!callback)
        return;
    // Read before the callback is moved into the lambda. Giving the delayed job the same owner
    // keeps the callback tied to the object that it was made for.
    const Owner owner = callback.GetOwner();
    // The job owns both the callback and the value, so the caller's variables may be gone by then.
    // The lambda is not mutable, which makes the captured value const: a T taken by value is
    // copied for the call, and a move-only T does not compile.
    ObservableUtils::NextFrame({owner, [callback = std::move(callback), arg = std::move(arg)] { callback(arg); }});
}

} // namespace corvane
