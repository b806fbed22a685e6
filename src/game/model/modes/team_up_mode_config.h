#pragma once

#include "game/ground/connection/data/mission_complexity.h"
#include "game/model/modes/map_mode_data.h"
#include "game/model/modes/mode_config.h"

namespace corvane {

class Condition;
class IRewardObject;

// What a block of the team-up screen shows once it unlocks.
class UnlockInfo final : public Object {
public:
    SpriteLink BossImage;
    MissionComplexity Complexity = MissionComplexity::None;
    int32_t PointNum = 0;

    static void Describe(Fields<UnlockInfo>& f);
};

// Which helper a tier of a block offers.
class TeamUpComplexityOptions final : public Object {
public:
    MissionComplexity Complexity = MissionComplexity::Easy;
    int32_t HelperIndex = 0;

    static void Describe(Fields<TeamUpComplexityOptions>& f);
};

// One block of the team-up screen. Kept with the mode; the client reads none of it.
class BlockParameters final : public Object {
public:
    std::optional<std::vector<Ptr<TeamUpComplexityOptions>>> ComplexityOptionses;
    Ptr<corvane::Condition> ModePointCondition;
    Ptr<corvane::UnlockInfo> UnlockInfo;

    static void Describe(Fields<BlockParameters>& f);
};

// The rewards of one team-up tier.
class TeamUpRewards final : public Object {
public:
    MissionComplexity Complexity = MissionComplexity::None;
    std::optional<std::vector<IRewardObjectLink>> Rewards;

    static void Describe(Fields<TeamUpRewards>& f);
};

// Raises the enemies of one team-up tier while its condition holds.
class TeamUpComplexityMod final : public Object {
public:
    MissionComplexity Complexity = MissionComplexity::None;
    int32_t Modificator = 0;
    Ptr<corvane::Condition> Condition;

    static void Describe(Fields<TeamUpComplexityMod>& f);
};

// The co-operative mode: two players fly a point of another mode at a team-up tier. Its own three points stand for
// gold, silver and bronze, in that order; which real point is behind each comes from the server's timetable.
class TeamUpModeConfig final : public MultiplyPointMode {
public:
    std::optional<std::vector<Ptr<corvane::BlockParameters>>> BlocksParameters;
    // For a tier point not yet completed, and for one already completed.
    std::optional<std::vector<Ptr<TeamUpRewards>>> MasterRewards;
    std::optional<std::vector<Ptr<TeamUpRewards>>> HelperRewards;
    std::optional<std::vector<Ptr<TeamUpComplexityMod>>> ComplexityModificators;
    std::optional<std::vector<ModeConfigLinkSafe>> Modes;
    std::optional<std::vector<ModePointType>> AllowedPointTypes;

    static void Describe(Fields<TeamUpModeConfig>& f);

    Ptr<IModeData> CreateModeData() override;

    // The amount added to a mission's level at the tier: that of the first entry of the tier whose condition holds,
    // 0 when none.
    int32_t LevelModificator(MissionComplexity tier) const;
    // Every reward of the tier's entries, in stored order; helper rewards for a point already completed.
    static std::vector<Ptr<IRewardObject>> Rewards(const std::optional<std::vector<Ptr<TeamUpRewards>>>& entries,
                                                   MissionComplexity tier);
};

// The team-up mode's three points, each resolved through the team-up manager to the real point behind it now.
class TeamUpModeData final : public MapModeData<TeamUpModeConfig> {
public:
    explicit TeamUpModeData(Ptr<TeamUpModeConfig> config);

    bool IsPointAvailable(const ModePointData& point, MissionComplexity complexity) const override;
    bool IsLockedByComplexity(const ModePointData& point, MissionComplexity complexity) const override;
    GameMissionConfigLink GetConfigMissionInternal(const ModePointData& point) const override;
    Ptr<ShipData> GetPlayerShipDataInternal(const ModePointData* point, MissionComplexity complexity) const override;
    std::string GetTitle(const ModePointData& point) const override;
    std::string GetDescription(const ModePointData& point) const override;

private:
    // The real point behind the team-up point now, or null.
    static Ptr<ModePointData> RealPoint(const ModePointData& point);
};

} // namespace corvane
