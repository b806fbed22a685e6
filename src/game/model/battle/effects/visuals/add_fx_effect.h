#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/effects/effect_base.h"

#include <vector>

namespace corvane {

class LegacyAnimationController;
class Ship;

// Shows a visual at an effect point of the holder for as long as the effect lasts. An animated visual opens with its
// first state, moves on as each state completes, and plays its closing state when it is stopped.
class AddFxToEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    // Used when Hit is none.
    SceneObjectLinkSafe FxPrefab;
    HitLink Hit;
    bool ToFxPoint = true;
    int32_t FxPointIndex = 0;
    // Pausing stops the visual; resuming shows a new one.
    bool RemoveOnPause = false;
    // A stopped visual goes back to its pool; otherwise it is left to end by itself.
    bool RemoveAfterDestroy = false;
    bool AnimatedFx = false;
    bool DestroyOnGameComplete = false;
    bool DestroyOnPlayerShipDead = false;
    bool StaticLocalScale = false;
    int32_t PreloadCount = 1;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<AddFxToEffectConfig>& f);
};

class AddFxToEffect final : public EffectBase<AddFxToEffectConfig> {
public:
    // One spawned visual, until it is back in its pool.
    class Effect final : public Object {
    public:
        Effect(Ref<SceneObject> fx, bool removeAfterDestroy, bool animateFx)
            : Fx(std::move(fx)), _removeAfterDestroy(removeAfterDestroy), _animateFx(animateFx) {}

        Ref<SceneObject> Fx;
        bool Stopping = false;

        void Start();
        void Stop(bool instant);
        void DestroyFx();
        void RemoveCompleteHandler();

    private:
        void Advance();

        bool _removeAfterDestroy = false;
        bool _animateFx = false;
        Ref<LegacyAnimationController> _legacy;
    };

    using EffectBase::EffectBase;

    // Reads inactive once every visual is back in its pool.
    bool Active() const override { return EffectBase::Active() && !_effects.empty(); }
    void SetPaused(bool value) override;

    void SpawnEffect();
    void StopEffects(bool instant, const std::vector<Ptr<Effect>>& entries);
    void Subscribe();
    void Unsubscribe();
    void OnPlayerShipDeath(const Ref<Ship>& ship, DamageReason reason);
    const std::vector<Ptr<Effect>>& Effects() const { return _effects; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnDespawned(Ref<SceneObject> object);
    void OnMissionFinish();

    Ref<SceneObject> _fxPoint;
    bool _subscribed = false;
    std::vector<Ptr<Effect>> _effects;
    // The handlers and the visuals' ends outlive the effect: it keeps itself until its last visual is back.
    Ptr<Object> _keepAlive;
};

} // namespace corvane
