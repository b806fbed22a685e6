#pragma once

#include "base/signal.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/engine_utils/holder.h"

#include <utility>
#include <vector>

namespace corvane {

// A base value times the largest multiplier of its holders, moving to a new multiplier over a time of scaled game
// time; the battle's scroll speed is one. A holder's multiplier only rises: boosts and boss zones count on that, and
// only ResetMultiplier lowers it.
class TransitionMultiplierValue final : public Object, public IUpdateListener {
public:
    // Whenever the multiplier changes, and after every step of a transition.
    Signal<> ChangeEvent;

    float BaseValue = 0;

    ~TransitionMultiplierValue() override;

    float Value() const { return BaseValue * _multiplier; }
    float Multiplier() const { return _multiplier; }

    // Under the value itself as the holder.
    void SetMultiplier(float value, float transitionTime) { SetMultiplier(this, value, transitionTime); }
    void SetMultiplier(const Holder& holder, float value, float transitionTime);
    // Forgets every holder and moves back to 1, even from 1.
    void ResetMultiplier(float transitionTime);
    // Stops where it stands and forgets listeners and holders.
    void Dispose();

    void OnUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Gameplay; }

private:
    float GetMaxValue() const;
    void StartTransition(float targetValue, float transitionTime);
    void ReportValueChange() { ChangeEvent(); }

    std::vector<std::pair<Holder, float>> _multiplierByHolder;
    float _multiplier = 1;
    float _targetValue = 1;
    float _transitionTime = 0;
    float _startTime = 0;
    float _startValue = 1;
};

} // namespace corvane
