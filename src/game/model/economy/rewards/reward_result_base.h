#pragma once

#include "game/ground/connection/data/reward_records.h"
#include "game/ground/content/configs/config_link.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/unislot_data.h"

// What the player has been given, as the game shows it: one result for each reward record of an answer that the
// client knows how to show. Results only describe what the server has already applied; building one changes nothing
// in the player's model.

namespace corvane {

class AmuletConfig;
class BattlePassConfig;
class CurrencyConfig;
class IRewardObject;
class ItemConfig;
class PlatformConfig;
class PlatformStatsConfig;
class RewardPremium;
class TurretConfig;
class RewardTurretBox;
struct SyncGameEventActivatedEventResponse;

class RewardResultBase : public Object, public IUnislotItem, public IRewardPopup {
public:
    using List = std::vector<Ptr<RewardResultBase>>;

    // The definitions that led to it, the last the one that produced it. Empty for a result made without an answer.
    std::vector<ConfigId<IRewardObject>> Sources;
    int32_t Group = 0; // The index of the answer's group that it came from.

    // Takes in the amount of another result of the same kind and target; false if it does not.
    virtual bool Merge(const Ptr<RewardResultBase>& other);
    // One group entry of this result alone.
    bool AddTo(CommonRewardsContainer& container, bool simple) const override;

    // One record to one result, or null for one that shows nothing.
    static Ptr<RewardResultBase> Create(const Ptr<RewardResponse>& response, int32_t group);
    // The same with the sources already read; null for a hidden reward or a kind with nothing to show.
    static Ptr<RewardResultBase> Extract(const Ptr<RewardResponse>& response,
                                         const std::vector<ConfigId<IRewardObject>>& sources);
    // A null record, a kind with no result and a slot left empty by an unknown kind all give nothing. With merge, a
    // result that another one earlier in the list takes in is not added.
    static List RewardResponseToRewardResultBase(const WireArray<Ptr<RewardResponse>>& responses, bool merge,
                                                 int32_t group = 0);
    // One group for each inner list, numbered from 0; merging stays inside a group. An absent inner list gives no
    // results but keeps its number.
    static List RewardResponseToRewardResultBase(const WireArray<WireArray<Ptr<RewardResponse>>>& groups, bool merge);

protected:
    // The definition that produced it, or null.
    Ptr<IRewardObject> LastSource() const;
    void AddGroup(CommonRewardsContainer& container, std::string title, bool simple) const;
};

namespace CommonRewardsContainerExtensions {
// Each result with its own slot, in order; nothing for no results.
void AddRewardsGroup(CommonRewardsContainer& container, const RewardResultBase::List& rewards,
                     bool skipAnimations = false, bool skipRewardsTable = false, bool simpleAnimation = false,
                     bool waitFlyFinish = false);
} // namespace CommonRewardsContainerExtensions

// The rewards that activating a synchronised game event gave, made anew on each call: unmerged, all in group 0,
// empty when there were none.
RewardResultBase::List RewardsResult(const SyncGameEventActivatedEventResponse& event);

class RewardResultCurrency final : public RewardResultBase {
public:
    ConfigId<CurrencyConfig> Config;
    int32_t Value = 0;

    RewardResultCurrency() = default;
    RewardResultCurrency(ConfigId<CurrencyConfig> config, int32_t value, std::vector<ConfigId<IRewardObject>> sources);

    bool Merge(const Ptr<RewardResultBase>& other) override;
    // The currency's slot with the amount given; at or over its limiter, the full icon.
    Ptr<UnislotData> GetSlotData() const override;
};

class RewardResultItem final : public RewardResultBase {
public:
    // Invalid when neither the player's items nor the answer name a known config.
    ConfigId<ItemConfig> Item;
    int32_t Count = 0;

    RewardResultItem() = default;
    RewardResultItem(ConfigId<ItemConfig> item, int32_t count, std::vector<ConfigId<IRewardObject>> sources);

    bool Merge(const Ptr<RewardResultBase>& other) override;
    Ptr<UnislotData> GetSlotData() const override;
    // A drone, a ship or a ship's skin; false for an unknown config.
    bool IsElite() const;
    // An elite item has an entry of its own; anything else a group entry.
    bool AddTo(CommonRewardsContainer& container, bool simple) const override;
    bool AddTo(CommonRewardsContainer& container, corvane::EliteType type, bool showAllAbilities) const;
};

class RewardResultAvatar final : public RewardResultBase {
public:
    int32_t AvatarId = 0;

    Ptr<UnislotData> GetSlotData() const override;
};

// Time under the carrier's shield, in seconds.
class RewardResultCarrierShield final : public RewardResultBase {
public:
    int32_t Time = 0;

    bool AddTo(CommonRewardsContainer& container, bool simple) const override;
    bool Merge(const Ptr<RewardResultBase>& other) override;
    Ptr<UnislotData> GetSlotData() const override;
};

// Time for the butler, in seconds, as its definition states it.
class RewardResultButlerTime final : public RewardResultBase {
public:
    int32_t Time = 0;

    explicit RewardResultButlerTime(std::vector<ConfigId<IRewardObject>> sources);

    bool Merge(const Ptr<RewardResultBase>& other) override;
    Ptr<UnislotData> GetSlotData() const override;
};

// A platform for the carrier, as the server made it. It stands alone: two platforms never merge.
class RewardResultPlatform final : public RewardResultBase {
public:
    PlatformId PersistentId;
    Ptr<PlatformConfig> Geometry;
    Ptr<PlatformStatsConfig> Stats; // Null when the answer's stats name no config.
    std::vector<Ptr<TurretConfig>> TurretConfigs;
    int32_t Level = 0;
    int32_t EnergyLevel = 0;

    RewardResultPlatform(PlatformId persistentId, Ptr<PlatformConfig> geometry, Ptr<PlatformStatsConfig> stats,
                         std::vector<Ptr<TurretConfig>> turretConfigs, int32_t level, int32_t energyLevel,
                         std::vector<ConfigId<IRewardObject>> sources);

    // The geometry's reward icon and rank at the platform's level, with the platform info popup; new until the
    // player has looked at it.
    Ptr<UnislotData> GetSlotData() const override;
    bool AddTo(CommonRewardsContainer& container, bool simple) const override;
};

class RewardResultPremium final : public RewardResultBase {
public:
    ConfigId<RewardPremium> Config;

    Ptr<UnislotData> GetSlotData() const override;
};

// A turret; when the player had it already, what was given in its place.
class RewardResultTurret final : public RewardResultBase {
public:
    ConfigId<TurretConfig> Turret;
    ConfigId<RewardTurretBox> TurretBox;
    List AlternativeRewards;

    Ptr<UnislotData> GetSlotData() const override;
    // Only its first alternative, when it has one.
    bool AddTo(CommonRewardsContainer& container, bool simple) const override;
};

// Battle scores, counted on the pass that was active when the answer was read.
class RewardResultBattlePassScores final : public RewardResultBase {
public:
    ConfigId<BattlePassConfig> Config;
    int32_t Scores = 0;

    RewardResultBattlePassScores() = default;
    RewardResultBattlePassScores(ConfigId<BattlePassConfig> config, int32_t scores,
                                 std::vector<ConfigId<IRewardObject>> sources);
    bool Merge(const Ptr<RewardResultBase>& other) override;
    // The scores' slot as the pass describes it.
    Ptr<UnislotData> GetSlotData() const override;
};

// One amulet instance; it arrives unfinished and is shown by its own screens.
class RewardResultAmulet final : public RewardResultBase {
public:
    uint32_t Id = 0;
    ConfigId<corvane::AmuletConfig> AmuletConfig;

    RewardResultAmulet() = default;
    RewardResultAmulet(uint32_t id, ConfigId<corvane::AmuletConfig> config,
                       std::vector<ConfigId<IRewardObject>> sources);
    // Only the amulet's rank.
    Ptr<UnislotData> GetSlotData() const override;
};

// A chapter's star, which the mission end adds itself; never made from an answer.
class RewardResultStar final : public RewardResultBase {
public:
    int32_t Chapter = 0;

    explicit RewardResultStar(int32_t chapter) : Chapter(chapter) {}

    Ptr<UnislotData> GetSlotData() const override;
    // Whether the chapter has a star reward whose picture the star's slot shows; one without has nothing to show.
    bool HasPicture() const;
};

} // namespace corvane
