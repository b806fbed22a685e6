#pragma once

#include "base/date_time.h"
#include "base/math/vector.h"
#include "base/routine_runner.h"
#include "engine/scene/component.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/windows/window_views.h"
#include "game/model/battle/effects/presentation/tournament_scores.h"

#include <string>

namespace corvane {

class AnimationPlayer;
class Label;

// Counts the scores up and the time down side by side, flies the scores to their counter and closes itself.
class PlatformScoresView final : public WindowView<IPlatformScoresView> {
public:
    static void Describe(Fields<PlatformScoresView>& f);

    void SetScores(TimeSpan time, int32_t scores) override;

    int32_t Scores() const { return _scores; }
    void SetScoresValue(int32_t value);
    // Whole seconds.
    int32_t Time() const { return _time; }
    void SetTimeValue(int32_t seconds);

private:
    Routine Animate(int32_t scores);

    Ref<Label> _timeText;
    Ref<Label> _scoresText;
    std::string _currencyFormat;
    float _animateDelay = 0;
    float _tweenTime = 0;
    float _closeDelay = 0;
    int32_t _scores = 0;
    int32_t _time = 0;
    RoutineHandle _animation;
};

// A label over a destroyed turret with the tournament scores it gave; it flies score icons to the counter and goes
// back to its pool when its clip ends.
class TurretScores final : public Component, public ITurretScores, public ILateUpdateListener {
public:
    static void Describe(Fields<TurretScores>& f);

    void SetTarget(Vector3 target) override;
    void SetCount(int32_t count) override;
    void PlayAnimation(int32_t scores) override;
    void OnLateUpdate() override { Follow(); }
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::UI; }

    Vector3 Target() const { return _target; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Follow();
    Routine PlayClip();
    Routine FlyIcons(int32_t scores);

    Ref<Label> _count;
    std::string _countFormat;
    Ref<AnimationPlayer> _animation;
    Ref<SceneObject> _flyIconStartPosition;
    float _turretFlyIconDelay = 0;
    float _turretScoresOffsetZ = 0;
    float _flyIconRadius = 0;
    float _flyIconStartScale = 0;
    float _flyIconFinishScale = 0;
    bool _flyIconCurve = false;
    Vector3 _target;
};

} // namespace corvane
