#pragma once

#include "game/ground/app/singleton.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/ground/foundation/registry.h"
#include "game/model/battle/combat/body_layer.h"

#include <array>
#include <cstdint>
#include <vector>

namespace corvane {

class Body;

// The layers whose bodies are never targets.
class TargetManagerConfig final : public ManagerConfig<TargetManagerConfig> {
public:
    std::vector<BodyLayer> NotTargetLayers;

    static void Describe(Fields<TargetManagerConfig>& f);
};

// The targetable bodies of a battle, one registry for each layer, so that a search walks only the layers that its
// target type selects. Bodies register themselves as they start and as their layer or targetability changes.
class TargetManager final : public BehaviourSingleton<TargetManager> {
public:
    static constexpr int LayerCount = 32;

    static uint32_t GetLayerBitMask(BodyLayer layer) { return 1u << static_cast<uint32_t>(layer); }

    // By the body's default layer; a masked layer is ignored, and a registered body stays where it is.
    void Register(Body& body);
    void Unregister(Body& body);
    void Clear();
    bool NeedIgnoreLayer(BodyLayer layer) const { return (_notTargetLayersMask & GetLayerBitMask(layer)) != 0; }
    void SetNotTargetLayers(const std::vector<BodyLayer>& layers);
    const Registry<Ref<Body>>& Targets(BodyLayer layer) const { return _targets[static_cast<size_t>(layer)]; }

protected:
    void DoAwake() override;
    void DoDestroy() override;

private:
    std::array<Registry<Ref<Body>>, LayerCount> _targets;
    uint32_t _notTargetLayersMask = 0;
};

} // namespace corvane
