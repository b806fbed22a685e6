/*
 * Binds a holder to an engine object's life and notes whether that object is of a kind that
 * expires.
 */
#include "game/ground/engine_utils/holder.h"

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace corvane {

void Holder::Watch(const Object& object) {
    _identity = object.GetLife();
    _object = &object;
    _expires = dynamic_cast<const Component*>(&object) || dynamic_cast<const SceneObject*>(&object);
}

} // namespace corvane
