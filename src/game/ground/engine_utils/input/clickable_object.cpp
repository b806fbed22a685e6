/*
 * Gives its scene object a hit box and an event trigger on creation, and turns the trigger's
 * pointer release into a click signal. The raycast switch is stored as a flag, so it may be set
 * before the box exists and is applied once OnCreate has found or added one.
 */
#include "game/ground/engine_utils/input/clickable_object.h"

#include "base/fields/fields.h"
#include "engine/audio/audio_mixer.h"
#include "engine/canvas/events/event_trigger.h"
#include "engine/canvas/events/object_hits.h"
#include "engine/scene/scene_object.h"

namespace corvane {
namespace {

const Registered<ClickableObject> registered;

} // namespace

void ClickableObject::Describe(Fields<ClickableObject>& f) {
    f("Id", &ClickableObject::Id);
    f("PressSound", &ClickableObject::_pressSound);
    f("SoundGroup", &ClickableObject::_soundGroup);
    f("Raycast", &ClickableObject::_raycast);
}

void ClickableObject::OnCreate() {
    // A box already on the object keeps its own size.
    Ref<HitBox> box = Node().GetComponent<HitBox>();
    if (!box) {
        box = Node().AddComponent<HitBox>();
        box->Size = {DefaultBoxSide, DefaultBoxSide, 1};
    }
    _collider = box;
    _collider->SetEnabled(_raycast);
    _trigger = Node().GetOrAddComponent<EventTrigger>();
    _trigger->PointerUp.Add(this, &ClickableObject::OnRelease);
}

void ClickableObject::SetRaycast(bool raycast) {
    _raycast = raycast;
    if (_collider)
        _collider->SetEnabled(raycast);
}

void ClickableObject::OnRelease(PointerEvent& event) {
    // Without a listener the release is ignored altogether, so no sound is played either.
    if (!OnClickEvent.HasListeners())
        return;
    OnClickEvent(Id);
    Control::PlayClip(_pressSound, _soundGroup);
}

} // namespace corvane
