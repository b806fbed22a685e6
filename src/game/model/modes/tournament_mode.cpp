/*
 * Describes the tournament's mode config to the field system and makes its runtime data, which
 * runs on an InfinityGeneratedPeriod and hands out the chosen ship in place of the base's pick.
 */
#include "game/model/modes/tournament_mode.h"

#include "base/fields/fields.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/periods/generated_period.h"
#include "game/model/economy/shop/shop_item_config_price.h"

namespace corvane {

void TournamentModeConfig::Describe(Fields<TournamentModeConfig>& f) {
    f.With(ConfigTypeId{325});
    f.Base<SinglePointMode>();
    f("ResurrectBoosterPrice", &TournamentModeConfig::ResurrectBoosterPrice);
}

Ptr<IModeData> TournamentModeConfig::CreateModeData() {
    return Make<TournamentModeData>(Ptr<TournamentModeConfig>(this));
}

TournamentModeData::TournamentModeData(Ptr<TournamentModeConfig> config)
    : SingleMissionModeData<TournamentModeConfig>(std::move(config), Make<InfinityGeneratedPeriod>()) {}

Ptr<ShipData> TournamentModeData::GetPlayerShipDataInternal(const ModePointData* point,
                                                            MissionComplexity complexity) const {
    // Once set, SelectedShip wins for every point and complexity; the base is asked only while it
    // is null.
    return SelectedShip ? SelectedShip : ModeDataBase::GetPlayerShipDataInternal(point, complexity);
}

const Registered<ModeConfig, TournamentModeConfig> registered;

} // namespace corvane
