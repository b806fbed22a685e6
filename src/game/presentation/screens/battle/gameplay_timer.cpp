/*
 * Drives three parts of the battle HUD: the countdown clock, the counter of a mission goal and the
 * tournament score panel. The clock registers with the loop while it is shown, takes its whole
 * seconds from a time-limited boss zone or else from the battle's limit, and redraws when the
 * second changes; pauses and new limits reach it as events. A goal subscribes on enabling to the
 * one event its type needs, writes how much is left, and stops listening once the goal is reached.
 * The panel just follows the battle's options as it is enabled.
 */
#include "game/presentation/screens/battle/gameplay_timer.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/i_string_manager.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/gameplay_options.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/missions/stage_zones.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

const Registered<GameplayTimer, GameplayMissionGoal, GamePlayTournamentInfo> registered;

Ptr<GameplayData> BattleData() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    return gameplay ? gameplay->Data() : nullptr;
}

// The server-synchronised clock, on the scale of the battle's start.
std::chrono::system_clock::time_point Now() {
    // Ticks are tenths of a microsecond, so the division by 10 gives microseconds: 10000000 ticks
    // past the epoch become one second. The epoch is taken off first, because system_clock counts
    // from 1970.
    constexpr int64_t unixEpochTicks = 621355968000000000;
    const Ref<ITimeManager> time = AppController::Time();
    // Without a time manager the device's own clock stands in, so the countdown still runs.
    if (!time)
        return std::chrono::system_clock::now();
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::microseconds((time->SystemTimeUTC().Ticks() - unixEpochTicks) / 10)));
}

void Play(const SoundEventsChainLink& sound, Object* scope) {
    const Ref<ISoundManager> sounds = AppController::Sound();
    if (sounds && sound)
        sounds->Execute(sound.Config().Get(), Ref<Object>(scope));
}

} // namespace

void GameplayTimer::Describe(Fields<GameplayTimer>& f) {
    f("_timer", &GameplayTimer::_timer);
    f("_addTimer", &GameplayTimer::_addTimer);
    f("_colorDefault", &GameplayTimer::_colorDefault);
    f("_colorWarning", &GameplayTimer::_colorWarning);
    f("_colorPaused", &GameplayTimer::_colorPaused);
    f("_warningTimeSeconds", &GameplayTimer::_warningTimeSeconds);
    f("_addAnimationTime", &GameplayTimer::_addAnimationTime);
    f("TickSound", &GameplayTimer::TickSound);
    f("PlaySoundSecondsMin", &GameplayTimer::PlaySoundSecondsMin);
    f("PlaySoundSecondsMax", &GameplayTimer::PlaySoundSecondsMax);
}

// Minutes are not wrapped into hours: 125 gives 02:05 and 3725 gives 62:05, and with the prefix
// "+" 75 gives +01:15. A null label is allowed, which spares CountIn its checks.
void GameplayTimer::SetTimeTxt(int32_t totalSecond, Label* textMesh, std::string_view prefix) {
    if (textMesh)
        textMesh->SetText(Args("{0}{1:D2}:{2:D2}", prefix, totalSecond / 60, totalSecond % 60));
}

void GameplayTimer::OnEnable() {
    // One clock at a time holds the events. A second one logs an error and subscribes to nothing,
    // and the same comparison in OnDisable keeps it from clearing the first one's place.
    if (_instance && _instance != this) {
        Log::Error(Args("Multiply {0} instances", TypeName(typeid(*this))));
        return;
    }
    _instance = this;
    // Like the goal's sounds, the tick is readied as the hud comes, before play: its first tick reads nothing.
    TickSound.Preload();
    // So is the clock's text, hidden as it is: the boss fight that first shows the clock draws it in the fight's first
    // frame, which then shapes nothing.
    if (_timer)
        _timer->Arranged();
    const Ptr<GameplayData> data = BattleData();
    if (data) {
        data->TimeLimitChangeEvent.Add(this, &GameplayTimer::OnTimeLimitChange);
        data->PauseTimeLimitEvent.Add(this, &GameplayTimer::OnPause);
        _timerStartTime = data->StartSystemTime;
    }
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->MissionFinishEvent.Add(this, &GameplayTimer::OnMissionFinish);
    // These events belong to the zone class rather than to one zone or battle, so they outlive
    // this clock and must be given back in OnDisable.
    StageZoneBoss::ZoneStartEvent.Add(this, &GameplayTimer::OnCreateBossZone);
    StageZoneBoss::ZoneFinishEvent.Add(this, &GameplayTimer::OnFinishBossZone);
    _missionEnd = false;
    ShowTimer(_bossZone || (data && data->TimeLimit > 0));
}

void GameplayTimer::OnDisable() {
    if (_instance != this)
        return;
    _instance = nullptr;
    if (const Ptr<GameplayData> data = BattleData()) {
        data->TimeLimitChangeEvent.RemoveAll(this);
        data->PauseTimeLimitEvent.RemoveAll(this);
    }
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->MissionFinishEvent.RemoveAll(this);
    StageZoneBoss::ZoneStartEvent.RemoveAll(this);
    StageZoneBoss::ZoneFinishEvent.RemoveAll(this);
    ShowTimer(false);
}

void GameplayTimer::OnDestroy() {
    // The loop holds a plain pointer to this object, so a registration still standing has to go
    // before the object does.
    if (_registered)
        LoopManager::Unregister(this);
    _registered = false;
    if (_instance == this)
        _instance = nullptr;
}

// Sees the tweens kept in the two fields. The pulse sequences that SetTime starts are not kept,
// and so do not count as animation here.
bool GameplayTimer::TextAnimating() const {
    return _colorTween || _fadeTween;
}

void GameplayTimer::StopTextAnimations() {
    Tweens::Kill(_colorTween);
    Tweens::Kill(_fadeTween);
}

// Ties the loop registration to visibility, so a hidden clock costs no updates. Registration is
// settled before the label is checked and therefore works without one.
void GameplayTimer::ShowTimer(bool show) {
    if (show && !_registered)
        LoopManager::Register(this);
    else if (!show && _registered)
        LoopManager::Unregister(this);
    _registered = show;
    if (!_timer)
        return;
    _timer->Node().SetActive(show);
    // A repeated call with the same state ends here and does not restart the fade. OnPause clears
    // _showed on purpose to get past this test.
    if (show == _showed)
        return;
    Tweens::KillAll(_timer);
    _colorTween = nullptr;
    // Alpha is set to the opposite end first, so the three-second fade runs its full range
    // wherever a killed one had stopped.
    _timer->SetAlpha(show ? 0.0f : 1.0f);
    _fadeTween = Tweens::Fade(_timer, show ? 1.0f : 0.0f, 3);
    _showed = show;
}

// A boss zone's timer goes before the battle's limit. Fractions are cut off and the result stops
// at zero: a limit of 90 with 30.4 seconds gone leaves 59.6 and shows 59.
int32_t GameplayTimer::TotalSecond() const {
    if (_bossZone)
        return std::max(0, static_cast<int32_t>(_bossZone->Timer));
    const Ptr<GameplayData> data = BattleData();
    if (!data)
        return 0;
    const float elapsed = std::chrono::duration<float>(Now() - _timerStartTime).count();
    return std::max(0, static_cast<int32_t>(data->TimeLimit - elapsed));
}

void GameplayTimer::OnFixedUpdate(float) {
    if (_pause)
        return;
    const int32_t total = TotalSecond();
    // Several fixed steps fall within one second. Passing just the changes on to SetTime gives one
    // pulse and one tick sound for each new value.
    if (total == _lastTime)
        return;
    SetTime(total);
    _lastTime = total;
}

void GameplayTimer::SetTime(int32_t totalSecond) {
    SetTimeTxt(totalSecond, _timer.Get(), "");
    _currentTime = totalSecond;
    if (_timer) {
        const Ref<SceneObject> label = &_timer->Node();
        // The second that first falls below the limit tints the text, and the following ones pulse
        // it. With a warning time of 10, the value 10 is still plain, 9 starts the tint and 8
        // takes this branch.
        if (_warningState) {
            _warningState = totalSecond < _warningTimeSeconds;
            const Color target = _warningState ? _colorWarning : _pause ? _colorPaused : _colorDefault;
            // A tint or fade still under way is replaced by a short move to normal size and the
            // target colour, so that a pulse does not fight it over the same label.
            if (TextAnimating()) {
                StopTextAnimations();
                Tweens::Scale(label, 1, 0.3f);
                _colorTween = Tweens::Tint(_timer, target, 0.3f);
            } else {
                Tweens::Sequence(label)
                    ->Append(Tweens::Scale(label, 1.5f, 0.2f)->SetEase(Ease::InOutBounce))
                    ->Append(Tweens::Scale(label, 1, 0.3f));
                Tweens::Sequence(_timer)
                    ->Append(Tweens::Tint(_timer, _colorDefault, 0.2f)->SetEase(Ease::InOutBounce))
                    ->Append(Tweens::Tint(_timer, target, 0.3f));
            }
        } else {
            _warningState = totalSecond < _warningTimeSeconds;
            if (_warningState && !TextAnimating())
                _colorTween = Tweens::Tint(_timer, _colorWarning, 1)->SetEase(Ease::InOutBounce);
        }
    }
    // Both ends belong to the range: from 1 to 5 the sound is played at five values.
    if (PlaySoundSecondsMin <= totalSecond && totalSecond <= PlaySoundSecondsMax) {
        ++_ticks;
        Play(TickSound, this);
    }
}

void GameplayTimer::OnTimeLimitChange() {
    if (_missionEnd)
        return;
    _pause = false;
    // The present alpha is carried over, as a fade may be running; a plain colour change would
    // make the text jump in or out of sight.
    if (_timer)
        _timer->SetColor(_colorDefault.WithAlpha(_timer->Color().a));
    const Ptr<GameplayData> data = BattleData();
    if (!_bossZone && (!data || data->TimeLimit <= 0)) {
        if (data)
            _timerStartTime = data->StartSystemTime;
        ShowTimer(false);
    } else {
        // A new limit counts from this moment, not from the battle's start: 60 set after 20
        // seconds of play gives the full 60 again.
        _timerStartTime = Now();
        ShowTimer(true);
    }
}

void GameplayTimer::OnPause(int32_t addTime) {
    if (_missionEnd)
        return;
    _pause = true;
    // With no whole second to add there is nothing to count, and the clock merely fades out until
    // the next limit change ends the pause.
    if (addTime < 1) {
        if (_timer)
            _fadeTween = Tweens::Fade(_timer, 0, _addAnimationTime * 0.25f);
        return;
    }
    // Read before the routine starts, so the time the animation takes is not lost from the value
    // it ends on.
    const int32_t finalValue = TotalSecond();
    if (_addTimer) {
        _addTimer->Node().SetActive(true);
        SetTimeTxt(addTime, _addTimer.Get(), "+");
    }
    // CountIn ends with the clock faded out. Marked as not shown, it fades in anew when
    // OnTimeLimitChange calls ShowTimer.
    _showed = false;
    if (_timer)
        _timer->SetColor(_colorPaused.WithAlpha(_timer->Color().a));
    // A count still running from an earlier bonus would write to the same two labels.
    StopRoutine(_countIn);
    _countIn = StartRoutine(CountIn(addTime, finalValue));
}

// Splits _addAnimationTime into a quarter to fade the bonus in, a half to count and a quarter to
// fade both labels out; 2 seconds give 0.5, 1 and 0.5. Without the bonus label the first wait is
// skipped.
Routine GameplayTimer::CountIn(int32_t addTime, int32_t finalValue) {
    const float fade = _addAnimationTime * 0.25f;
    if (_addTimer)
        co_yield Tweens::Fade(_addTimer, 1, fade);
    if (_timer)
        _timer->SetColor(_colorPaused.WithAlpha(_timer->Color().a));
    const float length = _addAnimationTime * 0.5f;
    for (float t = 0; t < length; t += Time::Delta()) {
        // The bonus drains into the clock: halfway through a bonus of 30, left is 15, so one label
        // shows +00:15 and the other has gained 15. A zero length skips the loop and with it the
        // division.
        const int32_t left = static_cast<int32_t>((1 - t / length) * static_cast<float>(addTime));
        SetTimeTxt(left, _addTimer.Get(), "+");
        SetTimeTxt(_currentTime + addTime - left, _timer.Get(), "");
        co_yield NextFrame();
    }
    // The last frame seldom lands exactly on the end of the count, so both labels get their
    // closing values here.
    SetTimeTxt(0, _addTimer.Get(), "+");
    SetTimeTxt(finalValue, _timer.Get(), "");
    if (_timer) {
        _timer->SetColor(_colorDefault.WithAlpha(_timer->Color().a));
        _fadeTween = Tweens::Fade(_timer, 0, fade);
    }
    if (_addTimer)
        Tweens::Fade(_addTimer, 0, fade);
}

void GameplayTimer::OnMissionFinish() {
    // From here on limit changes and pauses are ignored, until OnEnable clears the flag for the
    // next battle.
    _missionEnd = true;
}

void GameplayTimer::OnCreateBossZone(StageZoneBoss& zone) {
    // A zone without a time limit leaves the clock to the battle. For the others TotalSecond reads
    // the zone's own timer until the same zone finishes.
    if (!zone.IsTimeLimited)
        return;
    _bossZone = &zone;
    ShowTimer(true);
}

void GameplayTimer::OnFinishBossZone(StageZoneBoss& zone) {
    // The event is shared by the zones, so the end of another one must not take the clock from the
    // zone that holds it.
    if (_bossZone != &zone)
        return;
    _bossZone = nullptr;
    // The battle's own limit runs on after the zone, and fails the mission when it ends: it stays in sight.
    const Ptr<GameplayData> data = BattleData();
    ShowTimer(data && data->TimeLimit > 0);
}

void GameplayMissionGoal::Describe(Fields<GameplayMissionGoal>& f) {
    f("Type", &GameplayMissionGoal::Type);
    f("GoalProgress", &GameplayMissionGoal::GoalProgress);
    f("CompleteAnimation", &GameplayMissionGoal::CompleteAnimation);
    f("OnChangeAnimation", &GameplayMissionGoal::OnChangeAnimation);
    f("CompleteIconImage", &GameplayMissionGoal::CompleteIconImage);
    f("IncompleteIconImage", &GameplayMissionGoal::IncompleteIconImage);
    f("ProgressIncompleteColor", &GameplayMissionGoal::ProgressIncompleteColor);
    f("ProgressIncompleteOutlineColor", &GameplayMissionGoal::ProgressIncompleteOutlineColor);
    f("ProgressCompleteColor", &GameplayMissionGoal::ProgressCompleteColor);
    f("ProgressCompleteOutlineColor", &GameplayMissionGoal::ProgressCompleteOutlineColor);
    f("GoalsIncompleteFormat", &GameplayMissionGoal::GoalsIncompleteFormat);
    f("GoalCompleteSound", &GameplayMissionGoal::GoalCompleteSound);
    f("OnChangeSound", &GameplayMissionGoal::OnChangeSound);
}

// Zero stands for a goal this battle does not have, and also for a missing context or data.
// OnEnable hides the goal on it.
int32_t GameplayMissionGoal::Goal() const {
    const IGameplayContext* context = Context();
    const Ref<IGameplayScoreSystem> score = context ? context->Score() : nullptr;
    switch (Type) {
    case GoalType::Kills: return score ? score->KillsGoal() : 0;
    case GoalType::PickupItems: return score ? score->PickupItemsGoal() : 0;
    case GoalType::PassedShips: {
        const Ptr<GameplayData> data = BattleData();
        return data ? data->OffScreenShipsLimit : 0;
    }
    case GoalType::Custom: return score ? score->CustomGoal() : 0;
    }
    return 0;
}

void GameplayMissionGoal::OnEnable() {
    _complete = false;
    // The hud comes with the battle's screens, before play: its sounds are ready before a goal is met.
    GoalCompleteSound.Preload();
    OnChangeSound.Preload();
    const IGameplayContext* context = Context();
    const Ref<IGameplayScoreSystem> score = context ? context->Score() : nullptr;
    const int32_t goal = Goal();
    bool applies = false;
    switch (Type) {
    case GoalType::Kills:
        // The assignment inside the condition is meant: it subscribes and remembers for the lines
        // after the switch that the goal applies.
        if ((applies = score && goal > 0)) {
            score->KillsChangeEvent.Add(this, &GameplayMissionGoal::OnCountChanged);
            WriteCounter(goal, score->Kills());
        }
        break;
    case GoalType::PickupItems:
        if ((applies = score && goal >= 1)) {
            score->PickupItemsChangeEvent.Add(this, &GameplayMissionGoal::OnCountChanged);
            WriteCounter(goal, 0);
        }
        break;
    case GoalType::PassedShips:
        if ((applies = goal >= 1)) {
            // The data needs no check of its own, since Goal returns 1 or more for this type only
            // when the data is there.
            BattleData()->OffscreenShipsChangeEvent.Add(this, &GameplayMissionGoal::OnCountChanged);
            WriteCounter(goal, 0);
        }
        break;
    case GoalType::Custom:
        if (score && CompleteIconImage)
            CompleteIconImage->SetSprite(score->CustomGoalIcon(true).Config());
        if (score && IncompleteIconImage)
            IncompleteIconImage->SetSprite(score->CustomGoalIcon(false).Config());
        if ((applies = score && goal >= 1)) {
            score->CustomGoalChangeEvent.Add(this, &GameplayMissionGoal::OnCountChanged);
            WriteCounter(goal, 0);
        }
        break;
    }
    if (applies && GoalProgress)
        GoalProgress->SetColor(ProgressIncompleteColor);
    if (!applies)
        Node().SetActive(false);
}

void GameplayMissionGoal::OnDisable() {
    StopListening();
}

// Clears all four events whatever the type, so it need not know which was taken. It runs on
// completion and again on disabling, where the second call finds nothing left.
void GameplayMissionGoal::StopListening() {
    const IGameplayContext* context = Context();
    if (const Ref<IGameplayScoreSystem> score = context ? context->Score() : nullptr) {
        score->KillsChangeEvent.RemoveAll(this);
        score->PickupItemsChangeEvent.RemoveAll(this);
        score->CustomGoalChangeEvent.RemoveAll(this);
    }
    if (const Ptr<GameplayData> data = BattleData())
        data->OffscreenShipsChangeEvent.RemoveAll(this);
}

void GameplayMissionGoal::OnTick() {
    // Other types change through their events alone. A completed goal stays completed, and a count
    // of zero cannot drop further. With a limit of 5 and 3 escapes shown, a fall to 2 raises the
    // number left from 2 to 3.
    if (Type != GoalType::PassedShips || _complete || _shownCount <= 0)
        return;
    const Ptr<GameplayData> data = BattleData();
    if (!data)
        return;
    // Only a drop: a new escape comes with its event, its sound and its animation.
    if (const int32_t count = data->OffscreenShipsCount(); count < _shownCount)
        WriteCounter(Goal(), count);
}

void GameplayMissionGoal::WriteCounter(int32_t goal, int32_t count) {
    // Stored even without a label, because OnTick compares the next count with it.
    _shownCount = count;
    if (!GoalProgress)
        return;
    // A count may overshoot its goal: 12 kills of 10 leave 0, not -2.
    const int32_t left = std::max(0, goal - count);
    const Ref<IStringManager> strings = AppController::String();
    const FormatArgument arguments[] = {FormatArgument(left)};
    // Into the goal's own text, which keeps its room from kill to kill, as the label's does.
    if (strings)
        strings->GetValueFormatInto(_counterText, GoalsIncompleteFormat, arguments);
    else
        ArgsInto(_counterText, "{0}", arguments);
    GoalProgress->SetText(_counterText);
}

void GameplayMissionGoal::OnCountChanged(int32_t count) {
    const int32_t goal = Goal();
    WriteCounter(goal, count);
    if (count < goal) {
        Play(OnChangeSound, this);
        if (OnChangeAnimation) {
            // Stopped and rewound first, so that a second change during the animation plays it
            // from its start.
            OnChangeAnimation->Stop();
            OnChangeAnimation->Rewind();
            OnChangeAnimation->Play();
        }
        return;
    }
    // Unsubscribing at the goal keeps further counts from completing it twice, and the flag does
    // the same for OnTick.
    StopListening();
    _complete = true;
    if (CompleteAnimation) {
        CompleteAnimation->Play();
        if (Type == GoalType::PassedShips) {
            // Only the first frame: the limit reached is no success to celebrate.
            CompleteAnimation->Rewind();
            CompleteAnimation->Sample();
            CompleteAnimation->Stop();
        }
    }
    // The goal is read afresh on each change and can be zero by now if the context or data has
    // gone; the sound is then left out.
    if (goal > 0)
        Play(GoalCompleteSound, this);
}

void GamePlayTournamentInfo::Describe(Fields<GamePlayTournamentInfo>& f) {
    f("_scorePanel", &GamePlayTournamentInfo::_scorePanel);
}

void GamePlayTournamentInfo::OnEnable() {
    const IGameplayContext* context = Context();
    // The panel is set both ways, so a battle outside a tournament, or one without a context,
    // hides it.
    if (_scorePanel)
        _scorePanel->SetActive(context && context->Options().TournamentLeague.Valid());
}

} // namespace corvane
