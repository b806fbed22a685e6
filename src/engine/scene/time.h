#pragma once

#include <cstdint>
#include <functional>

namespace corvane {

// The clocks of the running world, in seconds.
class Time {
public:
    static constexpr float FixedDelta = 0.02f;
    // After a stall, a frame counts as no longer than MaxDelta, so that the fixed steps can catch up. A scene may
    // set its own cap, which shows from the next frame on.
    static constexpr float DefaultMaxDelta = 1.0f / 3;
    static float MaxDelta() { return _state.MaxDelta; }
    static void SetMaxDelta(float seconds) { _state.MaxDelta = seconds > 0 ? seconds : DefaultMaxDelta; }

    // Scaled time. Inside a fixed step these are the step's time and length.
    static float Now() { return static_cast<float>(PreciseNow()); }
    static double PreciseNow() { return _state.InFixedStep ? FixedTime() : _state.Scaled; }
    static float Delta() { return _state.InFixedStep ? FixedDelta : _state.Delta; }
    static float SinceSceneLoad() { return static_cast<float>(PreciseNow() - _state.SceneLoadedAt); }

    // Neither scaled nor capped, and constant within a frame.
    static double Unscaled() { return _state.Unscaled; }
    static float UnscaledDelta() { return _state.UnscaledDelta; }

    // Moves on within a frame, if the world was given a real clock; else the same as Unscaled.
    static double Real() { return _state.RealClock ? _state.RealClock() : _state.Unscaled; }

    // The time of the current or the last fixed step.
    static float Fixed() { return static_cast<float>(FixedTime()); }
    static bool InFixedStep() { return _state.InFixedStep; }
    static int64_t FixedStepCount() { return _state.FixedSteps; }
    // How far this frame lies past the last fixed step, from 0 to 1 step.
    static float FixedBlend();

    static int64_t Frame() { return _state.Frame; }

    // 0 stops scaled time and the fixed steps. A change shows from the next frame on.
    static float Scale() { return _state.Scale; }
    static void SetScale(float scale) { _state.Scale = scale > 0 ? scale : 0; }

private:
    friend class World;

    struct State {
        double Scaled = 0;
        double Unscaled = 0;
        double SceneLoadedAt = 0;
        float Delta = 0;
        float UnscaledDelta = 0;
        float Scale = 1;
        float MaxDelta = DefaultMaxDelta;
        int64_t Frame = 0;
        int64_t FixedSteps = 0;
        bool InFixedStep = false;
        std::function<double()> RealClock;
    };

    static double FixedTime() { return static_cast<double>(_state.FixedSteps) * FixedDelta; }
    static void BeginFrame(float realDelta);
    static bool IsFixedStepDue();

    static State _state;
};

} // namespace corvane
