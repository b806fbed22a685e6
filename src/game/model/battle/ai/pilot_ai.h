#pragma once

#include "base/fields/enum_info.h"
#include "game/model/battle/ai/ai_base.h"

#include <array>

namespace corvane {

// The straight line a pilot takes when it has no spline or path.
enum class PilotAIDirection : int32_t { Auto = 0, Down = 1, Up = 2, Left = 3, Right = 4 };
CORVANE_ENUM(PilotAIDirection, Auto, Down, Up, Left, Right)

// The common enemy: it flies its entry spline, then its spline, or its path, or a straight line, and then goes on
// straight in its last direction. On the entry spline the ship neither collides (unless the spawn allows it) nor
// fires. A pilot swapped out and back in starts its route again.
class PilotAI : public AIBase {
public:
    static constexpr std::array<Vector3, 5> Directions{Vector3(0, 0, 0), Vector3(0, -1, 0), Vector3(0, 1, 0),
                                                       Vector3(-1, 0, 0), Vector3(1, 0, 0)};

    static void Describe(Fields<PilotAI>& f);

    PilotAIDirection MoveDirection = PilotAIDirection::Down;
    // Degrees added to the straight line.
    float DirectionAngle = 0;

    bool AllowOffscrenOnSplines() const override { return _allowOffscreenOnSplines; }

    void RunOnEntrySpline();
    void RunOnSpline();
    void RunOnPath();
    void RunToDirection();

    void PilotAI_EntrySplineCompletedEvent();
    void PilotAI_SplineCompletedEvent();
    void PilotAI_PathCompletedEvent();

    bool PausedWeapons() const { return _paused; }

protected:
    void DoInit() override;
    void DoRelease() override;

private:
    // Swaps in the spline AI's settings, keeping the pilot's own to come back to.
    void UseSplineAISettings();
    void RestoreSettings();
    void ResumeWeapons();

    bool _allowOffscreenOnSplines = true;
    bool _paused = false;
    Token _entrySplineCompleted;
    Token _splineCompleted;
    Token _pathCompleted;
};

// Does nothing of its own: the base goes on with the move its ship has, the stage's pull and the fly-out.
class DummyAI final : public AIBase {};

} // namespace corvane
