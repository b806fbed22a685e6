#pragma once

#include "base/date_time.h"
#include "base/token.h"
#include "engine/scene/component.h"

#include <string>

namespace corvane {

class Label;
class ProgressBar;

// Counts down to the moment that a found carrier goes: the seconds left, a bar that empties and a call at the end.
class PVPCountdownBehaviour final : public Component {
public:
    static void Describe(Fields<PVPCountdownBehaviour>& f);

    // Counts down to `expireTime` and calls `callback` once then; `startTime` only sets where the bar starts. An end
    // that has passed calls it at once; the minimum date hides the panel and never ends.
    void Countdown(DateTime startTime, DateTime expireTime, Action callback);
    void Stop();

    DateTime ExpireTime() const { return _expireTime; }

protected:
    void OnDisable() override { Stop(); }

private:
    void OnCountdownTick();

    Ref<Label> _countdownText;
    Ref<ProgressBar> _countdownBar;
    Ref<SceneObject> _countdownPanel;
    std::string _timeFormat;

    DateTime _expireTime;
    Token _expireTimer;
    bool _ticking = false;
};

} // namespace corvane
