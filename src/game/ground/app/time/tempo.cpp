/*
 * Keeps one blend for pausing and one for play speed, and gives their product to the engine as its
 * time scale. SetPause and SetTimeScale start a blend, and OnFrame moves both on by unscaled time,
 * which still runs while the game stands at 0. PushPause and PopPause count nested pauses above
 * that.
 */
#include "game/ground/app/time/tempo.h"

#include "base/math/scalar.h"
#include "engine/scene/time.h"

namespace corvane {
namespace {

// A factor on its way from one value to another.
struct Blend {
    float Value = 1;
    float From = 1;
    float To = 1;
    float Duration = 0;
    float Position = 0;

    // Whether it had anywhere to go.
    bool Advance(float deltaTime) {
        // The step that reaches the target still returns true, so its value gets applied; the next
        // call returns false.
        if (Math::Approximately(Value, To))
            return false;
        Position = Duration > 0 ? Position + deltaTime / Duration : 1;
        Value = Math::Lerp(From, To, Position);
        return true;
    }
};

Blend pauseFactor;
Blend playSpeed;
int pauseCounter = 0;
bool pauseAllowed = false;
uint64_t resets = 0;

void Apply() {
    const bool wasPaused = Tempo::Pause();
    Time::SetScale(playSpeed.Value * pauseFactor.Value);
    if (Tempo::Pause() != wasPaused)
        Tempo::PauseEvent(!wasPaused);
}

void BlendTo(Blend& factor, float target, float time) {
    // A new blend starts from the present value, so reversing halfway makes no jump. Without a
    // time the value is the target already and Advance would report no movement, hence the Apply
    // below.
    factor = {time > 0 ? factor.Value : target, factor.Value, target, time};
    if (time <= 0)
        Apply();
}

} // namespace

bool Tempo::Pause() {
    return Math::Approximately(Time::Scale(), 0);
}

void Tempo::SetPauseAllowed(bool allowed) {
    pauseAllowed = allowed;
    if (allowed)
        Time::SetScale(playSpeed.Value * pauseFactor.Value);
}

bool Tempo::PushPause(float time) {
    if (!pauseAllowed)
        return false;
    if (pauseCounter++ == 0)
        SetPause(true, time);
    return true;
}

void Tempo::PopPause(float time) {
    if (--pauseCounter < 0) {
        Log::Error("TimeManager.PopPause: Not Paused");
        pauseCounter = 0;
    }
    if (pauseCounter == 0)
        SetPause(false, time);
}

void Tempo::SetPause(bool pause, float time) {
    BlendTo(pauseFactor, pause ? 0 : 1, time);
}

void Tempo::SetTimeScale(float scale, float time) {
    BlendTo(playSpeed, scale, time);
}

void Tempo::Reset(bool unsubscribe) {
    ++resets;
    SetPauseAllowed(true);
    pauseCounter = 0;
    SetPause(false, 0);
    SetTimeScale(1, 0);
    if (unsubscribe)
        PauseEvent.Clear();
}

uint64_t Tempo::Resets() {
    return resets;
}

void Tempo::OnFrame() {
    // Advanced in its own statement, because || would skip it in frames where the play speed
    // moved.
    const bool pauseMoved = pauseFactor.Advance(Time::UnscaledDelta());
    if (playSpeed.Advance(Time::UnscaledDelta()) || pauseMoved)
        Apply();
}

} // namespace corvane
