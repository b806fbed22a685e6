#pragma once

#include "base/math/vector.h"
#include "base/token.h"
#include "game/model/battle/effects/effect_base.h"

namespace corvane {

class Body;
class PlayerController;
class Ship;

// Switches the ship's alternative animation state for the effect's lifetime: one value as it starts, another as it
// ends. The ship keeps one state, so the last value set wins.
class ShipAltStateEffectConfig final : public EffectConfig {
public:
    int32_t BeginAltState = 1;
    int32_t EndAltState = 0;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }

    static void Describe(Fields<ShipAltStateEffectConfig>& f);
};

class ShipAltStateEffect final : public EffectBase<ShipAltStateEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<Ship> _ship;
};

// Glides the holder's body to a point of the visible screen, given in proportions of it (0 the left or bottom edge, 1
// the right or top), over MoveTime seconds of scaled time. The move begins on the frame after the start.
class MoveToPositionEffectConfig final : public EffectConfig {
public:
    Vector2 Position;
    float MoveTime = 0.5f;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }

    static void Describe(Fields<MoveToPositionEffectConfig>& f);
};

class MoveToPositionEffect final : public EffectBase<MoveToPositionEffectConfig>, public IUpdateListener {
public:
    using EffectBase::EffectBase;

    bool Active() const override { return EffectBase::Active() && _moving; }

    void MoveToPosition();
    void OnUpdate(float deltaTime) override;

protected:
    void OnStart() override;
    void OnDestroy() override;
    // The move runs on the frame's updates, paused or not, until it arrives.
    bool HasStepWork() const override { return _moving; }
    bool HasStepWorkWhilePaused() const override { return _moving; }

private:
    bool _moving = true;
    bool _timed = false;
    Vector3 _startPosition;
    Vector3 _targetPosition;
    float _time = 0;
    Ref<Body> _body;
    Token _moveDisposable;
};

// Takes the player's touch steering away while it lasts; with several at once it returns when the last one ends.
class DisablePlayerInputEffectConfig final : public EffectConfig {
public:
    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<DisablePlayerInputEffectConfig>& f);
};

class DisablePlayerInputEffect final : public EffectBase<DisablePlayerInputEffectConfig> {
public:
    using EffectBase::EffectBase;

    bool Active() const override { return EffectBase::Active() && _playerController; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<EffectHolder> _effectHolder;
    Ref<PlayerController> _playerController;
};

} // namespace corvane
