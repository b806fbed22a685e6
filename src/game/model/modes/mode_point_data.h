#pragma once

#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_point_config.h"

#include <optional>

namespace corvane {

class CoopData;
class ComplexityModifierBaseConfig;
class GameplayManager;
class IRewardObject;
class RewardCurrencyForHelp;
enum class GameplayState;
struct RewardSlotData;
namespace server_data {
struct MapModePoint;
}

// One point of a mode as the player stands at it: the server's counters, and what the screens ask of it. Most
// questions go to the point's mode, so that each mode can answer in its own way. The counters read as nothing while
// the mode's generated period is not active.
class ModePointData final : public Object {
public:
    static const std::vector<Ptr<ModePointData>> EmptyArray;

    ModePointData(Ref<IModeImplementation> mode, Ptr<ModePointConfig> point);

    // After every change of the server's state.
    Signal<ModePointData&> PointChangeEvent;

    IModeImplementation& Mode() const { return *_mode.Lock(); }
    // False for a point whose mode has gone, or that was made without one.
    bool HasMode() const { return static_cast<bool>(_mode); }
    const Ptr<ModePointConfig>& Config() const { return _config; }
    int32_t Number() const { return _config->Number; }

    std::string Title() const { return Mode().GetTitle(*this); }
    std::string Description() const { return Mode().GetDescription(*this); }
    int32_t PlayCount() const;
    MissionComplexity ComplexityResult() const;
    int32_t ChallengeCount() const;
    // May go below 0.
    int32_t ChallengeLeft() const;
    bool IsTeamUp(MissionComplexity complexity) const;
    bool IsChallenge() const;
    bool IsAvailable(MissionComplexity complexity) const { return Mode().IsPointAvailable(*this, complexity); }
    bool IsLockedByPoint() const { return Mode().IsLockedByPoint(*this); }
    bool IsLockedByCoreLevel() const;
    int32_t UnlockCoreLevel() const { return Mode().UnlockCoreLevel(*this); }
    bool IsLockedByShip(MissionComplexity complexity, ShipConfigLink* ship = nullptr, Rank* rank = nullptr) const {
        return Mode().IsLockedByShip(this, complexity, ship, rank);
    }
    // The ship the player flies here, or null.
    Ptr<ShipData> PlayerShip(MissionComplexity complexity) const { return Mode().GetPlayerShipData(this, complexity); }
    Ptr<ModePointData> Next() const { return Mode().GetNextPointData(this); }
    // The point of another mode that this one waits for, or null.
    Ptr<ModePointData> LockPoint() const;
    GameMissionConfigLink Mission() const { return Mode().GetConfigMission(*this); }
    // From 0 to 3, by the best complexity cleared and the number of complexity rewards.
    int32_t Stars() const;
    // Asked of the mode once, then kept.
    int32_t Chapter() const;
    // The modifiers that exist, in order.
    std::vector<Ptr<ComplexityModifierBaseConfig>> GetModifiers(MissionComplexity complexity) const;
    void OpenBriefing(MissionComplexity complexity, bool pushCurrentToStack);

    void SetData(const server_data::MapModePoint& point);

    // The help currency that a co-op flight earns here; 0 without an invitation.
    int32_t SocialCurrencyCount(MissionComplexity missionComplexity, const CoopData* coopData) const;
    // What the briefing shows: the star reward, the mission's rewards, and the social currency earned in all.
    std::vector<RewardSlotData> CollectRewards(MissionComplexity missionComplexity, const CoopData* coopData) const;
    // The mode's message at the end of a battle, for a completed or a failed one only.
    bool ShowExitMessage(GameplayManager& gameplayManager, GameplayState state) const;

private:
    bool Counts() const;
    void GetStoryRewards(MissionComplexity complexity, size_t& generalRewardsIndex,
                         std::vector<Ptr<IRewardObject>>& rewardItems) const;
    void GetTeamUpRewards(MissionComplexity complexity, bool isHelper, size_t& generalRewardsIndex,
                          std::vector<Ptr<IRewardObject>>& rewardItems) const;
    std::optional<RewardSlotData> CollectStarReward(MissionComplexity complexity) const;
    std::vector<Ptr<IRewardObject>> GetMissionRewards(MissionComplexity complexity, const CoopData* coopData,
                                                      size_t& generalRewardsIndex) const;
    int32_t GetSocialCurrency(MissionComplexity missionComplexity, bool hasAceBonus, const CoopData* coopData) const;
    void AddRewards(const Ptr<IRewardObject>& reward, bool hasAceBonus, bool isComplexity, bool isCompleted,
                    std::vector<RewardSlotData>& result) const;

    Ref<IModeImplementation> _mode;
    Ptr<ModePointConfig> _config;
    mutable std::optional<int32_t> _chapter;
    int32_t _playCount = 0;
    int32_t _challengeCount = 0;
    MissionComplexity _complexityResult = MissionComplexity::None;
};

} // namespace corvane
