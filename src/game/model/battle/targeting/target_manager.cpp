/*
 * Keeps the battle's targetable bodies in one registry per layer, with each registered body
 * holding the index of its own slot. Waking sizes the registries and loads the mask of ignored
 * layers that Register consults; destruction empties both.
 */
#include "game/model/battle/targeting/target_manager.h"

#include "base/fields/fields.h"
#include "game/model/battle/combat/body.h"

namespace corvane {

namespace {

constexpr int RegistryCapacity = 1024;
constexpr int FreeCapacity = 128;

} // namespace

void TargetManagerConfig::Describe(Fields<TargetManagerConfig>& f) {
    f.With(ConfigTypeId{800});
    f("NotTargetLayers", &TargetManagerConfig::NotTargetLayers);
}

void TargetManager::DoAwake() {
    for (Registry<Ref<Body>>& registry : _targets)
        registry = Registry<Ref<Body>>(RegistryCapacity, FreeCapacity);
    if (const Ptr<TargetManagerConfig> config = ResourceSystem::LoadSingleton<TargetManagerConfig>())
        SetNotTargetLayers(config->NotTargetLayers);
}

void TargetManager::DoDestroy() {
    Clear();
    _notTargetLayersMask = 0;
}

void TargetManager::SetNotTargetLayers(const std::vector<BodyLayer>& layers) {
    // Each call replaces the whole mask: layers valued 3 and 5 give 8 | 32 = 40. Bodies already
    // registered are not revisited.
    _notTargetLayersMask = 0;
    for (const BodyLayer layer : layers)
        _notTargetLayersMask |= GetLayerBitMask(layer);
}

void TargetManager::Register(Body& body) {
    if (body.TargetIndex() != Registry<Ref<Body>>::NoSlot || NeedIgnoreLayer(body.BodyLayerDefault))
        return;
    body.SetTargetIndex(_targets[static_cast<size_t>(body.BodyLayerDefault)].Register(Ref<Body>(&body)));
}

// The index belongs to the registry it was taken from, so the default layer must be the same here
// as at Register.
void TargetManager::Unregister(Body& body) {
    _targets[static_cast<size_t>(body.BodyLayerDefault)].Unregister(body.TargetIndex());
    body.SetTargetIndex(Registry<Ref<Body>>::NoSlot);
}

void TargetManager::Clear() {
    for (Registry<Ref<Body>>& registry : _targets) {
        // Indices are reset before the registry is emptied, since Register turns away a body that
        // still holds one.
        for (int index = 0; index < registry.Count(); ++index)
            if (const Ref<Body> body = registry[index])
                body->SetTargetIndex(Registry<Ref<Body>>::NoSlot);
        registry.Clear();
    }
}

const Registered<TargetManagerConfig, TargetManager> registered;

} // namespace corvane
