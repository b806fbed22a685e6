#pragma once

#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/tweens/tween.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/model/battle/controller/gameplay_behaviour.h"

#include <chrono>

namespace corvane {

class StageZoneBoss;

// The mission clock: it counts down the battle's time limit, or a time-limited boss zone's own, turns to a warning
// colour in its last seconds, ticks in the very last ones, and counts added time into itself.
class GameplayTimer final : public Component, public IFixedUpdateListener {
public:
    SoundEventsChainLink TickSound;
    int32_t PlaySoundSecondsMin = 0;
    int32_t PlaySoundSecondsMax = 5;

    static void Describe(Fields<GameplayTimer>& f);

    // The timer that is shown, if any. Boss zones report to it.
    static GameplayTimer* Instance() { return _instance; }

    // Seconds left, never below 0.
    int32_t TotalSecond() const;
    static void SetTimeTxt(int32_t totalSecond, Label* textMesh, std::string_view prefix);

    void OnCreateBossZone(StageZoneBoss& zone);
    void OnFinishBossZone(StageZoneBoss& zone);

    bool Showed() const { return _showed; }
    bool WarningState() const { return _warningState; }
    int32_t Ticks() const { return _ticks; }

    void OnFixedUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::UI; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowTimer(bool show);
    void SetTime(int32_t totalSecond);
    void OnTimeLimitChange();
    void OnPause(int32_t addTime);
    void OnMissionFinish();
    Routine CountIn(int32_t addTime, int32_t finalValue);
    bool TextAnimating() const;
    void StopTextAnimations();

    static inline GameplayTimer* _instance = nullptr;

    Ref<Label> _timer;
    Ref<Label> _addTimer;
    Color _colorDefault = Color::White;
    Color _colorWarning = Color::Red;
    Color _colorPaused{1, 0.92f, 0.016f, 1};
    int32_t _warningTimeSeconds = 30;
    float _addAnimationTime = 2;
    bool _warningState = false;
    int32_t _lastTime = 0;
    Ref<StageZoneBoss> _bossZone;
    std::chrono::system_clock::time_point _timerStartTime;
    bool _pause = false;
    bool _showed = false;
    int32_t _currentTime = 0;
    bool _missionEnd = false;

    bool _registered = false;
    int32_t _ticks = 0; // Tick sounds played, for whoever watches the clock.
    Ref<Tween> _colorTween;
    Ref<Tween> _fadeTween;
    RoutineHandle _countIn;
};

// A counter of what is left of one mission goal.
class GameplayMissionGoal final : public GameplayBehaviour {
public:
    enum class GoalType : int32_t { Kills = 0, PickupItems = 1, PassedShips = 2, Custom = 3 };

    GoalType Type = GoalType::Kills;
    Ref<Label> GoalProgress;
    Ref<AnimationPlayer> CompleteAnimation;
    Ref<AnimationPlayer> OnChangeAnimation;
    Ref<Image> CompleteIconImage;
    Ref<Image> IncompleteIconImage;
    Color ProgressIncompleteColor = Color::White;
    Color ProgressIncompleteOutlineColor = Color::Black;
    Color ProgressCompleteColor = Color::Green;
    Color ProgressCompleteOutlineColor = Color::Black;
    std::string GoalsIncompleteFormat;
    SoundEventsChainLink GoalCompleteSound;
    SoundEventsChainLink OnChangeSound;

    static void Describe(Fields<GameplayMissionGoal>& f);

    bool Complete() const { return _complete; }

    void OnEnable() override;
    void OnDisable() override;
    // An escaped enemy destroyed after all lowers the count with no event: the counter follows it here.
    void OnTick() override;

private:
    int32_t Goal() const;
    void WriteCounter(int32_t goal, int32_t count);
    void OnCountChanged(int32_t count);
    void StopListening();

    bool _complete = false;
    // The count that the counter shows.
    int32_t _shownCount = 0;
    // What the counter reads now.
    std::string _counterText;
};

// The tournament's score panel, which only a tournament battle shows.
class GamePlayTournamentInfo final : public GameplayBehaviour {
public:
    static void Describe(Fields<GamePlayTournamentInfo>& f);

    void OnEnable() override;

private:
    Ref<SceneObject> _scorePanel;
};

CORVANE_ENUM(GameplayMissionGoal::GoalType, Kills, PickupItems, PassedShips, Custom)

} // namespace corvane
