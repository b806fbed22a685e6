#pragma once

#include "base/object.h"
#include "base/signal.h"

namespace corvane {

class IModeData;
class ISweepModeData;
class ShipData;

// Follows the sweep mode's data for the screens that show it: which ship (or other object) is picked for the sweep,
// and when the mode's data changes. It follows one mode's data at a time and lives as long as the program.
class SweepStateMonitor final : public Object {
public:
    // The new selection, and whether the change may animate.
    Signal<const Ptr<Object>&, bool> ObjectChangeEvent;
    Signal<> ChangeEvent;

    static SweepStateMonitor& Instance();

    // Follows the mode's data; a mode that is no sweep mode, or none, is followed as none.
    void Start(const Ref<IModeData>& mode);
    // Stops listening to the followed data; which data it was is kept.
    void Stop();
    void SetCurrentObject(const Ptr<Object>& selectedObject, bool animate, bool forceChange);
    const Ptr<Object>& CurrentObject() const { return _object; }

    bool IsPromo(const ShipData& ship) const;
    bool IsInactive(const ShipData& ship) const;

private:
    void OnModeChanged(IModeData& mode);
    ISweepModeData* Sweep() const;

    Ref<IModeData> _modeData;
    Ptr<Object> _object;
};

} // namespace corvane
