#pragma once

#include "game/ground/connection/data/account_records.h"
#include "game/ground/connection/data/find_carrier_data.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/connection/data/mission_result_data.h"
#include "game/ground/connection/data/player_info.h"
#include "game/ground/connection/mail_id.h"
#include "game/ground/connection/requests/carrier_requests.h"
#include "game/ground/connection/requests/item_requests.h"
#include "game/ground/connection/requests/mission_requests.h"
#include "game/ground/connection/requests/mode_requests.h"
#include "game/ground/connection/responses/economy_responses.h"
#include "game/ground/connection/responses/social_responses.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_link.h"

namespace corvane {

class CardCollectionConfig;
class ChestQueueConfig;
class DailyRewardGeneratorConfig;
class GameplayCompleteHolder;
class IGameplayCompleteData;
class LootBoxConfig;
class MailTemplateConfig;
class ModeConfig;
class OpenLootBoxReward;
class PowerUpConfig;
class RewardResultBase;
class ShipConfig;
class ShopItemConfig;
class AbstractStoreConfig;
class BuyPlacementConfig;
class StoreConfig;
class TechnologyConfig;
class UniversalEventModeConfig;
class UnlockTutorial;

using RewardResults = std::vector<Ptr<RewardResultBase>>;

// The game's way to the server: one operation for each thing that a player can do. Each sends one request and turns
// its answer into what the caller needs. A callback that an operation leaves uncalled is left so on purpose: the
// connection manager has handled an error there, or dropped the request at a reconnect.
class IServerManager : public IManager {
public:
    // The model of the last login.
    virtual const Ptr<ServerData>& Data() const = 0;
    virtual PlayerId Uid() const = 0;

    // Pushed events, and the LocalCompleteMissionEventResponse that follows a completed mission.
    template <class T>
    [[nodiscard]] Token AddEventListener(Callback<void(const T&)> callback) {
        return Events().AddListener<T>(std::move(callback));
    }
    virtual bool NeedReconnect() const = 0;

    // Shop.
    virtual void RerollStore(ConfigId<StoreConfig> store, Callback<void(Ptr<RerollStoreResponse>)> callback) = 0;
    virtual void GetStores(Callback<void(Ptr<GetStoresResponse>)> callback) = 0;
    virtual void GetPromoRewards(std::string code, Callback<void(RewardResults, PromocodeFailReason)> callback) = 0;

    // Players, friends and mail.
    virtual void SendCustomStatisticEvent(int32_t type) = 0;
    virtual void CheckNewMailDistribution() = 0;
    // The lists are empty unless the answer is good.
    virtual void GetSystemMailList(Callback<void(bool, std::vector<server_data::Mail>)> callback) = 0;
    virtual void GetFriendMailList(Callback<void(bool, std::vector<server_data::Mail>)> callback) = 0;
    virtual void GetFriends(Callback<void(bool, std::vector<GetFriendsResponse::Data>)> callback) = 0;
    // These three call back false at once for a player who cannot be one, or an empty nickname.
    virtual void InviteFriend(PlayerId uid, Callback<void(bool)> callback) = 0;
    virtual void InviteFriend(std::string nickname, Callback<void(bool)> callback) = 0;
    virtual void RemoveFriend(PlayerId uid, Callback<void(bool)> callback) = 0;
    // One info for each id, made up for those that the server does not know; once, after every block has come.
    virtual void GetShortPlayersInfo(std::vector<PlayerId> uids, bool skipOnReconnect,
                                     Callback<void(std::vector<PlayerInfo>)> callback) = 0;
    virtual void GetPlayerInfo(PlayerId uid, Callback<void(PlayerInfo)> callback) = 0;

    // True and what the boxes gave, or one empty reward for nothing; false and nothing for a refusal.
    virtual void OpenLootBox(ConfigId<LootBoxConfig> config, int32_t count, bool free,
                             Callback<void(bool, std::vector<Ptr<OpenLootBoxReward>>)> callback) = 0;

    virtual void SendMail(std::vector<PlayerId> uids, ConfigId<MailTemplateConfig> templateConfig,
                          Callback<void(bool)> callback) = 0;
    virtual void ReceiveMails(std::vector<MailId> ids, Callback<void(bool, RewardResults)> callback) = 0;

    // The carrier.
    virtual void CarrierUpdate(std::vector<PlatformId> stages, Action callback) = 0;
    virtual void PlatformUpdate(std::vector<CarrierStageData> platforms, Action callback) = 0;

    // The profile. A nickname that breaks the rules calls back false on the next frame.
    virtual void SetProfileNickname(std::string nickname, Callback<void(bool)> callback) = 0;
    virtual void SetProfileAvatar(AvatarId avatarId, Callback<void(bool)> callback) = 0;
    virtual void SetCountryFlag(CountryId countryId, Callback<void(bool)> callback) = 0;

    virtual void Resurrect(const server_data::Item* shipItem, int32_t resurrectPayIdx,
                           Callback<void(bool)> callback) = 0;
    virtual void RemoteResurrect(ResurrectState state) = 0;

    virtual void SetupSlot(int32_t slotId, const server_data::Item* item, Callback<void(bool)> callback) = 0;

    // Missions. A start calls back whether the server took it, and the flight's id; a mode without the point sends
    // nothing and never calls back.
    virtual void StartMission(const Ptr<ModeConfig>& mode, int32_t pointNumber, MissionComplexity complexity, bool coop,
                              ConfigId<ShipConfig> ship, std::vector<ConfigId<PowerUpConfig>> powerUps,
                              Callback<void(bool, uint64_t)> callback) = 0;
    virtual void StartRevengeMission(const Ptr<ModeConfig>& mode, int32_t pointNumber, MissionComplexity complexity,
                                     bool coop, ConfigId<ShipConfig> ship, int64_t flightId,
                                     Callback<void(bool, uint64_t)> callback) = 0;
    virtual void SelfAttack(std::vector<std::optional<CarrierStageData>> stages, Callback<void(uint64_t)> callback) = 0;
    // Hands the holder its rewards, calls back, then raises LocalCompleteMissionEventResponse.
    virtual void CompleteMission(const Ptr<GameplayCompleteHolder>& complete, Action callback) = 0;
    virtual void SendIntermediateMissionResult(MissionResultData result, Action callback) = 0;

    // Rewards. Both call back false and nothing for a refusal.
    virtual void DailyBonus(Callback<void(bool, RewardResults)> callback) = 0;
    virtual void ApplyCoreReward(Callback<void(bool, RewardResults)> callback) = 0;
    virtual void Buy(ConfigId<ShopItemConfig> item, ConfigId<AbstractStoreConfig> store,
                     ConfigId<ChestQueueConfig> queue, int32_t count, Callback<void(bool, RewardResults)> callback,
                     ConfigId<BuyPlacementConfig> buyPlacement) = 0;

    // Items and upgrades.
    virtual void UpgradeTechnology(ConfigId<TechnologyConfig> technologyConfig, bool byCrystals,
                                   Callback<void(Ptr<UpgradeTechnologyResponse>)> callback) = 0;
    virtual void UpgradeLab(int32_t toLevel, Callback<void(bool)> callback) = 0;
    virtual void TakeProduction(Callback<void(bool)> callback) = 0;
    virtual void Upgrade(ItemId itemId, Callback<void(bool)> callback) = 0;
    virtual void UpgradeByCrystal(ItemId itemId, int32_t count, Callback<void(bool)> callback) = 0;
    // The answer as it came, also a refusal.
    virtual void Evolute(ItemId itemId, int32_t baseCount, Callback<void(Ptr<EvoluteResponse>)> callback) = 0;
    virtual void TurretLevelUpgrade(int32_t delta, Callback<void(RewardResults)> callback) = 0;

    // The carrier raids. A found carrier may be absent; an error answer never calls back.
    virtual void FindCarrier(ConfigId<ModeConfig> config, int32_t point, MissionComplexity complexity,
                             Callback<void(const std::optional<FindCarrierData>&)> callback) = 0;
    virtual void GetCarrierByFightId(int64_t fightId,
                                     Callback<void(const std::optional<FindCarrierData>&)> callback) = 0;
    // Calls back whether the server has collected the wreckage.
    virtual void CollectWreckages(Callback<void(bool collected)> callback) = 0;

    virtual void SellPlatforms(std::vector<PlatformId> platforms,
                               Callback<void(Ptr<SellPlatformResponse>)> callback) = 0;

    // Calls back, with its own arguments, once the server has stored the text.
    virtual void UpdateChunk(ChunkType type, std::string value,
                             Callback<void(ChunkType, const std::string&)> callback) = 0;

    virtual void UpdateLocalTime(TimeSpan offset, Callback<void(bool)> callback) = 0;
    virtual void UnlockTutorial(ConfigId<corvane::UnlockTutorial> tutorial, int32_t level, Action callback) = 0;
    virtual void CompleteTutorialStep(int32_t eventType, int32_t stage, int32_t step, Action callback) = 0;

    // Modes and game events.
    virtual void GetTeamUpModePoints(ConfigId<ModeConfig> modeConfig,
                                     Callback<void(GetTeamUpModePointsResponse::Timetable)> callback) = 0;
    virtual void UpgradeEnergyPlatform(PlatformId platform, Callback<void(bool)> callback) = 0;
    // Null for a refusal.
    virtual void OfferwallCollect(Callback<void(std::optional<RewardResults>)> callback) = 0;
    virtual void UpdateChestQueues(ResourceId queue) = 0;
    virtual void ActivateGameEvent(uint32_t configId, Callback<void(bool)> callback) = 0;
    virtual void
    GetDailyRewardGeneratorReward(ConfigId<DailyRewardGeneratorConfig> config,
                                  Callback<void(bool, int32_t, DateTime, std::optional<RewardResults>)> callback) = 0;
    virtual void RerollBonusShips(ConfigId<ModeConfig> config, bool free,
                                  Callback<void(std::optional<PointShipsData>)> callback) = 0;
    virtual void RerollBonusShipForPoint(ConfigId<ModeConfig> config, int32_t pointNumber, bool free,
                                         Callback<void(std::optional<PointShipsData>)> callback) = 0;
    virtual void ResetUniversalEventMode(ConfigId<UniversalEventModeConfig> config,
                                         Callback<void(Ptr<ResetUniversalEventModeResponse>)> callback) = 0;
    // The answer as it came, also a refusal.
    virtual void GetUniversalEventModeInfo(ConfigId<UniversalEventModeConfig> config,
                                           Callback<void(Ptr<GetUniversalEventModeInfoResponse>)> callback) = 0;
    virtual void CombineCards(ConfigId<CardCollectionConfig> collection, int32_t count,
                              Callback<void(RewardResults)> callback) = 0;
    virtual void BuyLackingCards(ConfigId<CardCollectionConfig> config, Callback<void(RewardResults)> callback) = 0;
    virtual void GetPatrolLeagueInfo(ConfigId<ModeConfig> modeConfig,
                                     Callback<void(Ptr<GetPatrolLeagueInfoResponse>)> callback) = 0;

protected:
    virtual EventController& Events() = 0;
};

} // namespace corvane
