/*
 * Keeps one shared record of which object is picked for the sweep and passes it on. Start binds
 * the mode's data and replays its selected ship through SetCurrentObject, which writes the pick
 * back to the mode before raising ObjectChangeEvent; OnModeChanged turns the mode's own change
 * into ChangeEvent. Without sweep data both ship queries answer false.
 */
#include "game/presentation/screens/debriefing/sweep_state_monitor.h"

#include "game/model/battle/ships/ship_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/sweep_mode.h"

namespace corvane {

SweepStateMonitor& SweepStateMonitor::Instance() {
    static const Ptr<SweepStateMonitor> instance = Make<SweepStateMonitor>();
    return *instance;
}

ISweepModeData* SweepStateMonitor::Sweep() const {
    return _modeData ? dynamic_cast<ISweepModeData*>(_modeData.Get()) : nullptr;
}

void SweepStateMonitor::Start(const Ref<IModeData>& mode) {
    if (_modeData)
        Stop();
    _modeData = mode && dynamic_cast<ISweepModeData*>(mode.Get()) ? mode : nullptr;
    _object = nullptr;
    if (ISweepModeData* sweep = Sweep()) {
        _modeData->ChangeEvent.Add(this, &SweepStateMonitor::OnModeChanged);
        // Forced, because _object was just cleared: a mode with no ship selected would otherwise
        // compare equal to null and listeners would not hear of it.
        SetCurrentObject(sweep->SelectedShipData(), false, true);
    }
}

void SweepStateMonitor::Stop() {
    if (_modeData)
        _modeData->ChangeEvent.Remove(this, &SweepStateMonitor::OnModeChanged);
}

void SweepStateMonitor::SetCurrentObject(const Ptr<Object>& selectedObject, bool animate, bool forceChange) {
    if (selectedObject == _object && !forceChange)
        return;
    _object = selectedObject;
    if (ISweepModeData* sweep = Sweep())
        sweep->SelectShip(selectedObject.As<ShipData>());
    ObjectChangeEvent(_object, animate);
}

bool SweepStateMonitor::IsPromo(const ShipData& ship) const {
    const ISweepModeData* sweep = Sweep();
    return sweep && sweep->IsShipPromo(ship);
}

bool SweepStateMonitor::IsInactive(const ShipData& ship) const {
    const ISweepModeData* sweep = Sweep();
    return sweep && sweep->IsShipUsed(ship);
}

void SweepStateMonitor::OnModeChanged(IModeData& mode) {
    if (_modeData && &mode == _modeData.Get())
        ChangeEvent();
}

} // namespace corvane
