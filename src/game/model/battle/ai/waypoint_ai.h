#pragma once

#include "base/math/curve.h"
#include "game/model/battle/ai/ai_base.h"

#include <limits>
#include <optional>
#include <vector>

namespace corvane {

class MissionStageConfig;

// Follows one route through the stage's numbered waypoints while the stage scrolls: x along a smooth curve through
// the waypoints' positions, y a blended distance below the top of the screen. After the last one it flies straight
// up. Where a waypoint names several that may follow, the route is drawn at random.
class WaypointAI : public AIBase {
public:
    // Samples of the route per unit of stage position.
    static constexpr int SamplesPerUnit = 5;

    static void Describe(Fields<WaypointAI>& f);

    Curve OffsetEasing = Curve::Linear(0, 0, 1, 1);

    void CalculatePath(const MissionStageConfig& missionStageConfig);
    void UpdateWaipointPosition(float deltaTime);
    // The stage position at the ship's height, never below the route's start.
    float GetWaypointShift();
    // The ship's distance below the top of the screen.
    float GetCurrentOffset();

    bool Ended() const { return _ended; }
    const std::vector<float>& SplineX() const { return _splineX; }
    float MinPosition() const { return _minPosition; }
    float MaxPosition() const { return _maxPosition; }

    bool AllowApplyVectorWorldSpeed() const override { return false; }

protected:
    void DoInit() override;
    void DoRelease() override;
    void OnUpdate(float deltaTime) override;

    // The stage interpreter's position, and the battle's stage script.
    virtual float StagePosition() const;
    virtual Ptr<MissionStageConfig> StageScript() const;

private:
    void Reset();

    std::vector<float> _splineX;
    float _minPosition = std::numeric_limits<float>::infinity();
    float _maxPosition = -std::numeric_limits<float>::infinity();
    bool _ended = false;
    // (trigger position, offset), the next one last.
    std::optional<std::vector<Vector2>> _offsets;
    float _currentOffset = 0;
    float _currentOffsetPosition = 0;
};

} // namespace corvane
