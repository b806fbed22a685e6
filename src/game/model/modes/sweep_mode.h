#pragma once

#include "game/model/modes/map_mode_data.h"

namespace corvane {

class Condition;

// A map on which each ship of the fleet flies at most once.
class SweepModeConfig final : public MultiplyPointMode {
public:
    std::optional<std::vector<Ptr<ShipRandomRule>>> ShipRandomRules;
    // The sweep is open while it holds; a sweep without one is open.
    Ptr<corvane::Condition> EnableCondition;

    static void Describe(Fields<SweepModeConfig>& f);

    Ptr<IModeData> CreateModeData() override;
};

// What the sweep's screens ask: which ships have flown, which is promoted, and which flies next.
class ISweepModeData {
public:
    virtual ~ISweepModeData() = default;

    virtual bool CheckEnabled() const = 0;
    virtual bool IsShipUsed(const ShipData& ship) const = 0;
    virtual bool IsShipPromo(const ShipData& ship) const = 0;
    virtual const Ptr<ShipData>& SelectedShipData() const = 0;
    // A used or missing ship selects the first of the fleet not yet used, or none.
    virtual void SelectShip(const Ptr<ShipData>& ship) = 0;
};

// Remembers the ships that have started a sweep mission since it was made, and keeps the next one selected. The ship
// that the player flew when it was made is the promoted one. Two ship data are one ship when their kinds are.
class SweepModeData final : public MapModeData<SweepModeConfig>, public ISweepModeData {
public:
    explicit SweepModeData(Ptr<SweepModeConfig> config);

    void StartGameplay() override;
    Ptr<ShipData> GetPlayerShipDataInternal(const ModePointData* point, MissionComplexity complexity) const override;

    bool CheckEnabled() const override;
    bool IsShipUsed(const ShipData& ship) const override;
    bool IsShipPromo(const ShipData& ship) const override;
    const Ptr<ShipData>& SelectedShipData() const override { return _selectedShipData; }
    void SelectShip(const Ptr<ShipData>& ship) override;

private:
    std::vector<Ptr<ShipData>> _usedShips;
    std::vector<Ptr<ShipData>> _promoShips;
    Ptr<ShipData> _selectedShipData;
};

} // namespace corvane
