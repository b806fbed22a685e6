/*
 * Eases one shared multiplier towards the largest that its holders ask for. SetMultiplier and
 * ResetMultiplier choose the target, and StartTransition either jumps there or registers with
 * LoopManager. OnUpdate then interpolates each frame and unregisters itself once the time is up.
 */
#include "game/ground/engine_utils/transition_multiplier_value.h"

#include "base/math/scalar.h"
#include "engine/scene/time.h"
#include "game/ground/app/loop/loop_manager.h"

#include <algorithm>

namespace corvane {

TransitionMultiplierValue::~TransitionMultiplierValue() {
    LoopManager::Unregister(this);
}

void TransitionMultiplierValue::SetMultiplier(const Holder& holder, float value, float transitionTime) {
    auto entry = std::ranges::find(_multiplierByHolder, holder, &std::pair<Holder, float>::first);
    if (entry == _multiplierByHolder.end())
        entry = _multiplierByHolder.emplace(_multiplierByHolder.end(), holder, 0.0f);
    // A new entry starts at 0, so a negative value counts as 0. After 1.5, a call with 1.2 leaves
    // 1.5.
    entry->second = Math::Clamp(std::max(entry->second, value), 0, Math::MaxFloat);

    const float target = GetMaxValue();
    // An unchanged target leaves a running transition and its timing alone.
    if (Math::Approximately(target, _targetValue))
        return;
    // Needed even for a jump, or the old transition would go on overwriting the multiplier.
    LoopManager::Unregister(this);
    StartTransition(target, transitionTime);
}

void TransitionMultiplierValue::ResetMultiplier(float transitionTime) {
    LoopManager::Unregister(this);
    _multiplierByHolder.clear();
    StartTransition(1, transitionTime);
}

void TransitionMultiplierValue::Dispose() {
    ChangeEvent.Clear();
    LoopManager::Unregister(this);
    _multiplierByHolder.clear();
}

void TransitionMultiplierValue::OnUpdate(float) {
    const float now = Time::Now();
    if (now < _startTime + _transitionTime) {
        // The divisor is above 0, as StartTransition registers only for a positive time.
        _multiplier = Math::Lerp(_startValue, _targetValue, (now - _startTime) / _transitionTime);
    } else {
        LoopManager::Unregister(this);
        _multiplier = _targetValue;
    }
    ReportValueChange();
}

float TransitionMultiplierValue::GetMaxValue() const {
    if (_multiplierByHolder.empty())
        return 1;
    float largest = 0;
    for (const auto& [holder, multiplier] : _multiplierByHolder)
        largest = std::max(largest, multiplier);
    return largest;
}

// The first event of a timed transition comes with its first step.
void TransitionMultiplierValue::StartTransition(float targetValue, float transitionTime) {
    _targetValue = targetValue;
    if (transitionTime > 0) {
        _transitionTime = transitionTime;
        _startTime = Time::Now();
        // Starting from the present multiplier keeps an interrupted transition from jumping.
        _startValue = _multiplier;
        LoopManager::Register(this);
    } else {
        _multiplier = targetValue;
        ReportValueChange();
    }
}

} // namespace corvane
