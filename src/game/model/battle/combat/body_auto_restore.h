#pragma once

#include "base/routine.h"
#include "engine/scene/component.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/content/assets/asset_links.h"

#include <vector>

namespace corvane {

class Body;

// Brings a destroyed part of a bigger body, such as a boss's turret, back after a while, as often as it may.
class BodyAutoRestore final : public Component, public IFixedUpdateListener {
public:
    // Seconds from the part's destruction to its return.
    float RestoreTimeout = 0;
    // Seconds from its return to its looks; 0 or less: at once.
    float RestoreVisualTimeout = 0;
    // Below 0: without limit.
    int32_t MaxRestoreCount = -1;

    static void Describe(Fields<BodyAutoRestore>& f);

    int RestoredCount() const { return _restoredCount; }

    void OnPrepare() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFixedUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Gameplay; }

private:
    void RestoreBody();
    Routine RestoreVisualLater(float delay);
    void RestoreVisual();

    std::vector<SceneObjectLink> _restoreEffects;
    std::vector<HitLink> _restoreHits;
    // Gives the number of restore visuals to choose from.
    std::vector<Ref<SceneObject>> _fxs;
    Ref<Body> _body;
    int32_t _restoredCount = 0;
    // The life of the root that the count belongs to.
    int _rootVersion = -1;
    float _restoreTimer = 0;
    // The pending restore of the looks.
    RoutineHandle _restoreTimerToken;
};

} // namespace corvane
