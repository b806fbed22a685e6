/*
 * Decides when the points of the story map open and what they are called. The config creates the
 * mode's data, and the data overrides two answers of the base class: the core level a point asks
 * for and its title. Both use the base class's answer as a floor or a fallback.
 */
#include "game/model/modes/story_mode.h"

#include "base/fields/fields.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/carrier/arsenal_utility.h"
#include "game/model/economy/periods/generated_period.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_point_data.h"

#include <algorithm>

namespace corvane {

void StoryModeConfig::Describe(Fields<StoryModeConfig>& f) {
    f.With(ConfigTypeId{4108});
    f.Base<MultiplyPointMode>();
}

Ptr<IModeData> StoryModeConfig::CreateModeData() {
    return Make<StoryModeData>(Ptr<StoryModeConfig>(this));
}

StoryModeData::StoryModeData(Ptr<StoryModeConfig> config)
    : MapModeData<StoryModeConfig>(std::move(config), Make<InfinityGeneratedPeriod>()) {}

int32_t StoryModeData::UnlockCoreLevel(const ModePointData& point) const {
    const int32_t base = ModeDataBase::UnlockCoreLevel(point);
    // Progress counts up to the point before this one: point 5 looks up progress 4. If that gives
    // level 3 and the base asks for 2, the answer is 3; with no level found, the 0 leaves the base
    // of 2 standing.
    const std::optional<CoreLevel> reached = ArsenalUtility::GetCoreLevelByProgress(point.Number() - 1);
    return std::max(base, reached ? int32_t{reached->Level} : 0);
}

std::string StoryModeData::GetTitle(const ModePointData& point) const {
    const Ptr<MechanicConfig> mechanics = MechanicConfig::Instance();
    const ModePointConfig& config = *point.Config();
    // A special point without a lock point has nothing to name.
    if (!mechanics || mechanics->SpecModeConfig.Id() != ConfigId<ModeConfig>(Config()) || !config.LockPoint ||
        !StringSystem::Strings)
        return ModeDataBase::GetTitle(point);
    const Ptr<ShipConfig> ship = config.LockShipConfig.Load();
    // A ship that does not load leaves its name empty, and the title is still built.
    const std::string shipName = ship ? Localized(ship->Title) : std::string();
    return Localized(Config()->Title, config.LockPoint->PointNumber, shipName);
}

const Registered<ModeConfig, StoryModeConfig> registered;

} // namespace corvane
