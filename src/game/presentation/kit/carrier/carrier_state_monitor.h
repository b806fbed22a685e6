#pragma once

#include "base/object.h"
#include "base/signal.h"
#include "game/ground/connection/platform_id.h"

namespace corvane {

enum class CarrierSlotType { Turret = 0, Platform = 1 };

// A platform id held as an object, so that a platform can be the selection beside a turret's object.
class SelectedPlatform final : public Object {
public:
    explicit SelectedPlatform(corvane::PlatformId id) : PlatformId(id) {}

    const corvane::PlatformId PlatformId;
};

// What the carrier's screens have selected: the platform index, the object (a platform or a turret), whether the
// selection is locked and which kind the object is. One for the program; each change raises its own event.
class CarrierStateMonitor final : public Object {
public:
    Signal<const Ptr<Object>&> ObjectChanged;
    // The platform index.
    Signal<int32_t> PlatformChanged;
    Signal<bool> SelectLocked;
    Signal<CarrierSlotType> TypeChanged;

    static CarrierStateMonitor& Instance();

    int32_t CurrentPlatformIndex() const { return _currentPlatform; }
    const Ptr<Object>& CurrentObject() const { return _object; }
    bool IsSelectionLocked() const { return _lockSelect; }
    CarrierSlotType Type() const { return _type; }

    void SelectPlatform(int32_t index);
    // Raises its event even when the state stays as it was.
    void LockSelection(bool state);
    // Ignored while the selection is locked; the same object again counts only when forced.
    void SetCurrentObject(const Ptr<Object>& selected, bool forceChange);

private:
    void CheckType(bool force);

    int32_t _currentPlatform = 0;
    Ptr<Object> _object;
    bool _lockSelect = false;
    CarrierSlotType _type = CarrierSlotType::Turret;
};

} // namespace corvane
