/*
 * Finds or makes the component whose signals drive the dispatcher, and destroys it together with
 * its scene object.
 */
#include "game/ground/foundation/dispatcher/runtime_update_provider.h"

#include "engine/scene/world.h"

namespace corvane {

Ref<RuntimeUpdateProvider> RuntimeUpdateProvider::Create() {
    for (const auto& provider : World::Current().FindComponents<RuntimeUpdateProvider>()) {
        // One that is about to go would soon stop signalling, so it is passed over.
        if (!provider->IsMarkedForDestruction())
            return provider;
    }
    const Ref<SceneObject> object = SceneObject::Create("RuntimeUpdateProvider");
    object->KeepAcrossScenes();
    return object->AddComponent<RuntimeUpdateProvider>();
}

void RuntimeUpdateProvider::Dispose() {
    // Makes a call after the destruction harmless.
    if (!IsDestroyed())
        Node().Destroy();
}

} // namespace corvane
