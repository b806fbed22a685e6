/*
 * Keeps the selection shared by the carrier's screens and announces its changes, storing each
 * value before raising its event so that handlers read the new one.
 */
#include "game/presentation/kit/carrier/carrier_state_monitor.h"

namespace corvane {

CarrierStateMonitor& CarrierStateMonitor::Instance() {
    static const Ptr<CarrierStateMonitor> instance = Make<CarrierStateMonitor>();
    return *instance;
}

void CarrierStateMonitor::SelectPlatform(int32_t index) {
    if (index == _currentPlatform)
        return;
    _currentPlatform = index;
    PlatformChanged(index);
}

void CarrierStateMonitor::LockSelection(bool state) {
    _lockSelect = state;
    SelectLocked(state);
}

void CarrierStateMonitor::SetCurrentObject(const Ptr<Object>& selected, bool forceChange) {
    if (_lockSelect)
        return;
    if (selected != _object || forceChange) {
        _object = selected;
        ObjectChanged(_object);
    }
    // Runs after ObjectChanged, so during that event Type() still gives the previous kind.
    CheckType(forceChange);
}

void CarrierStateMonitor::CheckType(bool force) {
    // Whatever is not a SelectedPlatform counts as a turret.
    const CarrierSlotType type = _object.As<SelectedPlatform>() ? CarrierSlotType::Platform : CarrierSlotType::Turret;
    if (type == _type && !force)
        return;
    _type = type;
    TypeChanged(type);
}

} // namespace corvane
