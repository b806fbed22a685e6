#include "engine/scene/time.h"

#include <algorithm>

namespace corvane {

Time::State Time::_state;

float Time::FixedBlend() {
    return std::clamp(static_cast<float>((_state.Scaled - FixedTime()) / FixedDelta), 0.0f, 1.0f);
}

void Time::BeginFrame(float realDelta) {
    ++_state.Frame;
    _state.UnscaledDelta = realDelta > 0 ? realDelta : 0;
    _state.Unscaled += _state.UnscaledDelta;
    _state.Delta = std::min(_state.UnscaledDelta, _state.MaxDelta) * _state.Scale;
    _state.Scaled += _state.Delta;
}

bool Time::IsFixedStepDue() {
    // Rounding must not put off a step that falls exactly on a frame.
    constexpr double tolerance = 1e-6;
    return FixedTime() + FixedDelta <= _state.Scaled + tolerance;
}

} // namespace corvane
