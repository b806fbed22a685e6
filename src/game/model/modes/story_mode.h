#pragma once

#include "game/model/modes/map_mode_data.h"

namespace corvane {

// The campaign map, and the special mode whose titles name the point and ship that lock each of its points. It has
// no fields of its own.
class StoryModeConfig final : public MultiplyPointMode {
public:
    static void Describe(Fields<StoryModeConfig>& f);

    Ptr<IModeData> CreateModeData() override;
};

// Marks the story mode's data for lookups by type.
class IStoryModeData {
public:
    virtual ~IStoryModeData() = default;
};

// A story point opens only once the carrier's core has reached the level that the story progress before it allows.
class StoryModeData final : public MapModeData<StoryModeConfig>, public IStoryModeData {
public:
    explicit StoryModeData(Ptr<StoryModeConfig> config);

    int32_t UnlockCoreLevel(const ModePointData& point) const override;
    std::string GetTitle(const ModePointData& point) const override;
};

} // namespace corvane
