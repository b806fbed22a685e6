/*
 * Tells whether a provider can be used now; null cannot.
 */
#include "game/ground/engine_utils/transform_provider.h"

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace corvane::ITransformProviderHelper {

bool IsValidTransformProvider(const ITransformProvider* target) {
    if (!target)
        return false;
    // The interface knows no scene object, so the cast finds out whether one stands behind it.
    const auto* component = dynamic_cast<const Component*>(target);
    return !component || (component->Node().IsActive() && component->Node().IsActiveInHierarchy());
}

} // namespace corvane::ITransformProviderHelper
