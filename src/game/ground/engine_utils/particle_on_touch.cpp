/*
 * Looks for a new touch on each tick and, when there is one, instantiates the emitter's object
 * under this node at that point.
 */
#include "game/ground/engine_utils/particle_on_touch.h"

#include "base/fields/fields.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/input.h"
#include "engine/scene/instantiate.h"

#include <algorithm>

namespace corvane {

const Registered<ParticleOnTouch> registered;

void ParticleOnTouch::Describe(Fields<ParticleOnTouch>& f) {
    f("m_particleEmitter", &ParticleOnTouch::m_particleEmitter).Required();
}

void ParticleOnTouch::OnTick() {
    const auto touches = Input::Get().Touches();
    // Takes the first touch in its Began phase; a second finger that lands in the same tick gets
    // no burst.
    const auto pressed = std::ranges::find(touches, TouchPhase::Began, &TouchPoint::Phase);
    if (pressed == touches.end() || !m_particleEmitter)
        return;

    const Ref<SceneObject> copy = Instantiate(Ref(&m_particleEmitter->Node()), Ref(&Node()));
    copy->SetRotation(Quaternion::Identity);
    const Ref<RectTransform> frame = Node().GetComponent<RectTransform>();
    // Without a RectTransform, or when the point has no local counterpart, the screen coordinates
    // are used directly as the copy's position.
    const std::optional<Vector2> local = frame ? frame->ScreenToLocal(pressed->Position) : std::nullopt;
    if (local)
        copy->SetLocalPosition(Vector3(local->x, local->y, 0));
    else
        copy->SetPosition(Vector3(pressed->Position.x, pressed->Position.y, 0));
}

} // namespace corvane
