#pragma once

#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/model/missions/mission_complexity_helper.h"
#include "game/model/modes/mode_point_config.h"

#include <optional>
#include <vector>

namespace corvane {

// The modes that get runtime data, in this order, and the table between ship ranks and complexities.
class ModeManagerConfig final : public ManagerConfig<ModeManagerConfig> {
public:
    std::optional<std::vector<ModeConfigLinkSafe>> Modes;
    AutoResetShopConfigLink ChallengesAutoResetShop;
    MissionComplexityHelper::Ranks ComplexityRanks;

    static void Describe(Fields<ModeManagerConfig>& f);

    // Of the first entry with that rank; None when there is none.
    MissionComplexity ComplexityOf(Rank rank) const;
    // Of the first entry with exactly that complexity; None (-1) when there is none.
    Rank RankOf(MissionComplexity complexity) const;
};

} // namespace corvane
