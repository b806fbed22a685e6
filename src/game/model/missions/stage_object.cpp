/*
 * Holds an object's scrolling settings and tells listeners when its shiftable flag changes or it
 * is disabled; disabling also drops the listeners.
 */
#include "game/model/missions/stage_object.h"

#include "base/fields/fields.h"

namespace corvane {

void StageObject::Describe(Fields<StageObject>& f) {
    f("Layer", &StageObject::_layer);
    f("Shiftable", &StageObject::_shiftable);
    f("LastSortOrder", &StageObject::_lastSortOrder);
    f("EditorUserdata", &StageObject::_editorUserdata);
}

void StageObject::SetShiftable(bool value) {
    if (_shiftable == value)
        return;
    // Stored before the event, so that listeners read the new value.
    _shiftable = value;
    ShiftableChangeEvent(*this);
}

void StageObject::OnDisable() {
    // Raised before the lists are cleared, or nobody would hear it.
    DisableEvent(*this);
    // A pooled object comes back clean.
    DisableEvent.Clear();
    ShiftableChangeEvent.Clear();
    _shiftable = true;
}

namespace {

const Registered<StageObject> registered;

} // namespace
} // namespace corvane
