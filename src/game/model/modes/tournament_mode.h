#pragma once

#include "game/model/modes/mode_data.h"

namespace corvane {

// The mode through which every tournament raid is flown: one point, and a price for the tournament's resurrect
// booster.
class TournamentModeConfig final : public SinglePointMode {
public:
    Ptr<ShopItemConfigPrice> ResurrectBoosterPrice;

    static void Describe(Fields<TournamentModeConfig>& f);

    Ptr<IModeData> CreateModeData() override;
};

// Always current; whether a tournament runs is the tournament's concern. The ship chosen on the tournament's briefing
// flies every raid until another is chosen, across battles.
class TournamentModeData final : public SingleMissionModeData<TournamentModeConfig> {
public:
    explicit TournamentModeData(Ptr<TournamentModeConfig> config);

    Ptr<ShipData> SelectedShip;

    Ptr<ShipData> GetPlayerShipDataInternal(const ModePointData* point, MissionComplexity complexity) const override;
};

} // namespace corvane
