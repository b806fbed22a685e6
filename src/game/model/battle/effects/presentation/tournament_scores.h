#pragma once

#include "base/date_time.h"
#include "base/math/vector.h"
#include "game/ground/windows/window_views.h"

#include <cstdint>

namespace corvane {

// The window that counts a destroyed platform's tournament scores up while the time left counts down.
class IPlatformScoresView : public IWindowView {
public:
    virtual void SetScores(TimeSpan time, int32_t scores) = 0;
};

class PlatformScoresPresenter final : public Object, public IWindowPresenter<IPlatformScoresView> {
public:
    PlatformScoresPresenter(TimeSpan time, int32_t scores) : _time(time), _scores(scores) {}

    void OnOpen(IPlatformScoresView& view) override { view.SetScores(_time, _scores); }
    void OnClose(IPlatformScoresView&) override {}

private:
    TimeSpan _time;
    int32_t _scores = 0;
};

// A label over a destroyed turret with the tournament scores that it gave, as the battle's effect sets it going.
class ITurretScores {
public:
    virtual ~ITurretScores() = default;

    virtual void SetTarget(Vector3 target) = 0;
    virtual void SetCount(int32_t count) = 0;
    virtual void PlayAnimation(int32_t scores) = 0;
};

} // namespace corvane
