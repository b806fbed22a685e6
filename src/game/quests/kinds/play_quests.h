#pragma once

#include "game/quests/kinds/mode_quests.h"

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

// Names the count and whether only wins count.
class PVPPlayQuest final : public CommonQuestBase<PVPPlayQuestConfig> {
public:
    using CommonQuestBase::CommonQuestBase;

    std::string Description() const override;
};

} // namespace corvane
