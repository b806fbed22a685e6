/*
 * Runs a map that does not offer a ship again once it has flown. The mode data holds the used
 * ships, the promoted one and the selection; starting a mission adds the selected ship to the used
 * list and selects another. The selection also overrides the base class's choice of player ship.
 */
#include "game/model/modes/sweep_mode.h"

#include "base/fields/fields.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/periods/generated_period.h"
#include "game/model/mechanics/conditions/condition.h"

#include <algorithm>

namespace corvane {
namespace {

bool Holds(const std::vector<Ptr<ShipData>>& ships, const ShipData& ship) {
    // Comparing pointers would miss a second ShipData object of the same config. Null entries are
    // passed over.
    const ConfigId<ShipConfig> id(ship.Config);
    return std::ranges::any_of(
        ships, [&](const Ptr<ShipData>& held) { return held && ConfigId<ShipConfig>(held->Config) == id; });
}

} // namespace

void SweepModeConfig::Describe(Fields<SweepModeConfig>& f) {
    f.With(ConfigTypeId{4121});
    f.Base<MultiplyPointMode>();
    f("ShipRandomRules", &SweepModeConfig::ShipRandomRules);
    f("EnableCondition", &SweepModeConfig::EnableCondition);
}

Ptr<IModeData> SweepModeConfig::CreateModeData() {
    return Make<SweepModeData>(Ptr<SweepModeConfig>(this));
}

SweepModeData::SweepModeData(Ptr<SweepModeConfig> config)
    : MapModeData<SweepModeConfig>(std::move(config), Make<InfinityGeneratedPeriod>()) {
    // The list is filled only here. Without a ship manager or a current ship it stays empty, and
    // IsShipPromo answers false.
    if (const Ref<IShipManager> ships = AppContainerHolder::GetOptional<IShipManager>())
        if (Ptr<ShipData> current = ships->PlayerShip())
            _promoShips.push_back(std::move(current));
}

bool SweepModeData::CheckEnabled() const {
    const Ptr<corvane::Condition>& condition = TypedConfig().EnableCondition;
    return !condition || condition->Check();
}

bool SweepModeData::IsShipUsed(const ShipData& ship) const {
    return Holds(_usedShips, ship);
}

bool SweepModeData::IsShipPromo(const ShipData& ship) const {
    return Holds(_promoShips, ship);
}

void SweepModeData::SelectShip(const Ptr<ShipData>& ship) {
    if (ship && !IsShipUsed(*ship)) {
        _selectedShipData = ship;
        return;
    }
    // Cleared first, so that a missing manager or a fully used fleet ends with no selection
    // instead of the old one.
    _selectedShipData = nullptr;
    if (const Ref<IShipManager> ships = AppContainerHolder::GetOptional<IShipManager>())
        for (const Ptr<ShipData>& candidate : ships->AllPlayerShipDatas())
            if (candidate && !IsShipUsed(*candidate)) {
                _selectedShipData = candidate;
                return;
            }
}

Ptr<ShipData> SweepModeData::GetPlayerShipDataInternal(const ModePointData* point, MissionComplexity complexity) const {
    return _selectedShipData ? _selectedShipData : ModeDataBase::GetPlayerShipDataInternal(point, complexity);
}

void SweepModeData::StartGameplay() {
    // The base start runs while the selection still names the ship that flies, since
    // GetPlayerShipDataInternal answers from it.
    MapModeData<SweepModeConfig>::StartGameplay();
    if (_selectedShipData)
        _usedShips.push_back(_selectedShipData);
    // This must follow the push, or the search could pick the same ship again: with A, B and C in
    // the fleet and A just flown, B is selected.
    SelectShip(nullptr);
}

const Registered<ModeConfig, SweepModeConfig> registered;

} // namespace corvane
