#pragma once

#include "game/model/quests/kinds/mode_quests.h"

// The quest objects of the playing kinds whose descriptions name more than the count.

namespace corvane {

// Names the kind of co-op, the mode, the count and whether only wins count.
class CoopPlayQuest final : public CommonQuestBase<CoopPlayQuestConfig> {
public:
    using CommonQuestBase::CommonQuestBase;

    std::string Description() const override;
};

// Names the mission, or any mission.
class MissionPlayQuest final : public CommonQuestBase<MissionPlayQuestConfig> {
public:
    static constexpr std::string_view AnyMission = "AnyMission";

    using CommonQuestBase::CommonQuestBase;

    std::string Description() const override;
};

// Names the kind of play of the first of its modes; without one there is no description.
class ModeMissionPlayQuest final : public CommonQuestBase<ModeMissionPlayQuestConfig> {
public:
    using CommonQuestBase::CommonQuestBase;

    std::string Description() const override;
};

// Names the mode and the point, or only the count.
class ModePointPlayQuest final : public CommonQuestBase<ModePointPlayQuestConfig> {
public:
    static constexpr std::string_view MissingMode = "ERROR";

    using CommonQuestBase::CommonQuestBase;

    std::string Description() const override;
};

// Names the mode, or any mode, the point and the stars.
class ModePointPlayStarsQuest final : public CommonQuestBase<ModePointPlayStarsQuestConfig> {
public:
    static constexpr std::string_view AnyMode = "AnyMode";

    using CommonQuestBase::CommonQuestBase;

    std::string Description() const override;
};

// Names the count and whether only wins count.
class PVPPlayQuest final : public CommonQuestBase<PVPPlayQuestConfig> {
public:
    using CommonQuestBase::CommonQuestBase;

    std::string Description() const override;
};

} // namespace corvane
