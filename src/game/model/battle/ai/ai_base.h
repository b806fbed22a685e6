#pragma once

#include "base/math/quaternion.h"
#include "base/signal.h"
#include "game/model/battle/ai/ai_data.h"
#include "game/model/battle/controller/gameplay_behaviour.h"

#include <optional>

namespace corvane {

class IGameplayStageSystem;

// The base of every movement AI: it turns, tilts and moves its ship each tick, lets the stage's scroll pull it, flies
// it out after its time and lifts its off-screen grace period. The kinds only decide where to go, with the move
// commands, and chain moves from MoveCompletedEvent. AIs are pooled templates: Init binds one to a ship's AIData,
// and disabling releases it.
class AIBase : public GameplayBehaviour {
public:
    // Turns stop counting toward a stuck tick after this many moves.
    static constexpr int MaxMovesPerTick = 32;
    static constexpr Vector3 BackAxis{0, 0, -1};

    static void Describe(Fields<AIBase>& f);

    // When a move ends, and on every tick of a fly-out.
    Signal<> MoveCompletedEvent;
    // Its slot among the battle's AIs; -1 outside it.
    int UpdateToken = -1;
    Ref<IGameplayStageSystem> Stage;

    void Init(Ptr<AIData> data);
    const Ptr<AIData>& Data() const { return _data; }

    // Built from the template on first use after each Init.
    AISettings& Settings();
    void SetSettings(const AISettings& settings) { _settings = settings; }
    AISettings DefaultSettings() const;

    // Ignored while the ship flies out.
    void MoveIn(Vector3 direction, float speed);
    void MoveTo(Vector3 point, float speed, float distance);
    void MoveOnPath(float speed);
    void MoveOnSpline(Ptr<SplineData> spline, float speed);
    void MoveEnd();
    void FlyOut();

    void GameplayUpdate(float deltaTime);

    // The stage's pull on the ship, in world units a second.
    Vector3 WorldSpeed();
    float ScalarSpeed();
    // Degrees a second.
    float RotationSpeed();
    // Toward the screen's centre along the larger axis.
    Vector3 ToCenterDirection() const;
    float ToTimersDeltaTime(float deltaTime);
    float GetSpeedByLayer(float back, float player) const;
    // layerSpeedAtBase is the layer speed at the stage's base speed, which stands for layerSpeed / multiplier while
    // the multiplier is 0.
    Vector3 CalcWorldSpeed(const AISettings& settings, float layerSpeed, float multiplier,
                           std::optional<float> layerSpeedAtBase = std::nullopt) const;

    virtual bool AllowOffscrenOnSplines() const { return true; }
    virtual bool AllowApplyVectorWorldSpeed() const { return true; }
    // Whether it moves about the screen with no way out of it, so that a ship that flies it stays until it dies
    // unless its spawn sets a fly-out. The stage's preload keeps room for every such ship of the stage.
    virtual bool Roams() const { return false; }

protected:
    void OnDisable() override;

    virtual void DoInit() {}
    virtual void DoRelease() {}
    virtual void OnUpdate(float deltaTime) {}

    void UpdateMoveApplyWorldSpeed(float time);
    // Each returns the time left over.
    float UpdateMove(float time);
    // Each returns the time used.
    float UpdateMoveInDirection(float time);
    float UpdateMoveToPoint(float time);
    float UpdateMoveOnSpline(float time);
    float UpdateMoveOnPath(float time);
    Vector3 UpdateDirection(float deltaTime, Vector3 direction);

private:
    struct Speeds {
        float K = 1;      // The battle's base speed over the stage's.
        float Layer = 0;  // This ship's layer scroll speed.
        float AtBase = 0; // The same at the stage's base speed.
    };

    Speeds ReadSpeeds() const;
    void SetShipAllowOffscreen(bool value);

    float _flyOutDelay = 0;
    float _visibilityCheckerDelay = 1.5f;
    float _baseMoveSpeed = 1;
    float _baseRotationSpeed = 60;
    bool _applyWorldSpeed = false;
    bool _applyBaseWorldSpeed = false;
    bool _applyWorldSpeedMultiplier = false;
    bool _applyScalarWorldSpeed = false;
    bool _applyWorldSpeedMultiplierToTimers = false;
    bool _applyWorldSpeedOnSplineAsScalar = false;
    bool _applyParallaxToSpline = false;
    bool _linkMoveDirectionToRotation = false;

    Ptr<AIData> _data;
    std::optional<AISettings> _settings;
};

} // namespace corvane
