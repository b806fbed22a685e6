#pragma once

#include "base/token.h"
#include "game/ground/app/time/i_generated_period.h"

namespace corvane {

class IRuleData;
class ITimeManager;

// Lasts for the UTC day of generation. It also raises its event at every midnight.
class DayGeneratedPeriod final : public Object, public IGeneratedPeriod {
public:
    DayGeneratedPeriod(DateTime generateTime, Ref<ITimeManager> timeManager);

    DateTime GenerateTime() const override { return _generateTime; }
    void SetGenerateTime(DateTime time) override;
    bool IsActive() const override;
    TimeSpan Remaining() const override;
    void Dispose() override { _timer.Dispose(); }

private:
    void ArmMidnight();

    Ref<ITimeManager> _timeManager;
    Token _timer;
    DateTime _generateTime;
};

// Bound to the active part of the current period of a schedule rule.
class RuleGeneratedPeriod final : public Object, public IGeneratedPeriod {
public:
    RuleGeneratedPeriod(Ref<IRuleData> rule, Ref<ITimeManager> timeManager)
        : RuleGeneratedPeriod(DateTime::MinValue, std::move(rule), std::move(timeManager)) {}
    RuleGeneratedPeriod(DateTime generateTime, Ref<IRuleData> rule, Ref<ITimeManager> timeManager);

    DateTime GenerateTime() const override { return _generateTime; }
    void SetGenerateTime(DateTime time) override;
    bool IsActive() const override;
    TimeSpan Remaining() const override;
    void Dispose() override { _ruleChanged.Dispose(); }

private:
    void Compare();

    Ref<IRuleData> _rule;
    Ref<ITimeManager> _timeManager;
    DateTime _generateTime;
    bool _oldActive = false;
    Token _ruleChanged;
};

// Always valid: the default of the ordinary modes.
class InfinityGeneratedPeriod final : public Object, public IGeneratedPeriod {
public:
    DateTime GenerateTime() const override { return _generateTime; }
    void SetGenerateTime(DateTime time) override { _generateTime = time; }
    bool IsActive() const override { return true; }
    TimeSpan Remaining() const override { return TimeSpan::Zero; }
    void Dispose() override {}

private:
    DateTime _generateTime = DateTime::MinValue;
};

} // namespace corvane
