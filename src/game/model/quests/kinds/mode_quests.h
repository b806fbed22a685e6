#pragma once

#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/connection/data/mode_coop_type.h"
#include "game/model/quests/kinds/quest_kind.h"

// Quests over playing modes, missions and their points.

namespace corvane {

// Play co-op missions.
class CoopPlayQuestConfig final : public QuestKindConfig<CoopPlayQuestConfig> {
public:
    corvane::ModeConfigLink ModeConfig;
    ModeCoopType CoopType = ModeCoopType::None;
    int32_t NeedCount = 1;
    bool NeedWin = false;
    // The server's counting parameter; carried only.
    int32_t Start = 0;

    float NeededCount() const override { return static_cast<float>(NeedCount); }
    static void Describe(Fields<CoopPlayQuestConfig>& f);
};

// Play a mission.
class MissionPlayQuestConfig final : public QuestKindConfig<MissionPlayQuestConfig> {
public:
    // None counts any mission.
    GameMissionConfigLink Mission;
    int32_t NeedCount = 1;
    bool NeedWin = false;

    float NeededCount() const override { return static_cast<float>(NeedCount); }
    static void Describe(Fields<MissionPlayQuestConfig>& f);
};

// Play missions of given modes.
class ModeMissionPlayQuestConfig final : public QuestKindConfig<ModeMissionPlayQuestConfig> {
public:
    std::optional<std::vector<corvane::ModeConfigLink>> ModeConfigs;
    int32_t NeedCount = 1;
    bool NeedWin = false;
    MissionComplexity MinComplexity = MissionComplexity::None;
    // Absent or empty: modifiers do not matter.
    std::optional<std::vector<ComplexityModifierConfigLinkSafe>> ComplexityModifiers;

    float NeededCount() const override { return static_cast<float>(NeedCount); }
    static void Describe(Fields<ModeMissionPlayQuestConfig>& f);
};

// Play a given point of a mode.
class ModePointPlayQuestConfig final : public QuestKindConfig<ModePointPlayQuestConfig> {
public:
    ModeConfigLink Mode;
    int32_t Number = 1;
    int32_t NeedCount = 0;
    bool CheckProgress = false;
    int32_t ProgressDelta = 0;
    // The description tells only the count.
    bool ShowCountOnlyInDescription = false;

    float NeededCount() const override { return static_cast<float>(NeedCount); }
    static void Describe(Fields<ModePointPlayQuestConfig>& f);
};

// Earn stars at a given point of a mode.
class ModePointPlayStarsQuestConfig final : public QuestKindConfig<ModePointPlayStarsQuestConfig> {
public:
    // None counts any mode.
    ModeConfigLink Mode;
    int32_t Number = 1;
    int32_t StarsCount = 3;

    static void Describe(Fields<ModePointPlayStarsQuestConfig>& f);
};

// Play battles against players.
class PVPPlayQuestConfig final : public QuestKindConfig<PVPPlayQuestConfig> {
public:
    int32_t NeedCount = 1;
    bool NeedWin = false;
    corvane::ModeConfigLink RecommendModeConfig;

    float NeededCount() const override { return static_cast<float>(NeedCount); }
    static void Describe(Fields<PVPPlayQuestConfig>& f);
};

// Reset one of given modes.
class ResetModeQuestConfig final : public QuestKindConfig<ResetModeQuestConfig> {
public:
    // Resetting any of them counts.
    std::optional<std::vector<ModeConfigLinkSafe>> Modes;
    int32_t NeedCount = 1;

    float NeededCount() const override { return static_cast<float>(NeedCount); }
    static void Describe(Fields<ResetModeQuestConfig>& f);
};

} // namespace corvane
