#pragma once

#include "base/math/vector.h"
#include "engine/scene/component.h"

#include <vector>

namespace corvane {

class LineRenderer;
class MeshRenderer;

// A whip of segments: each segment's renderer bends between its own displacement and the next segment's.
class LaserChains final : public Component {
public:
    static constexpr std::string_view LastSegmentWarning = "Last MeshRenderer must be null!";

    struct SegmentInfo {
        Ref<SceneObject> Segment;
        Ref<MeshRenderer> SegmentRenderer; // None on the last segment.
        Vector3 StartPosition;

        static void Describe(Fields<SegmentInfo>& f);
    };

    static void Describe(Fields<LaserChains>& f);

    void OnStart() override;
    void OnTick() override;

private:
    std::vector<SegmentInfo> _segments;
};

// A line that hangs from its object, trailing it like a rope or wavering in a turbulent stream.
class MoveableLineRenderer final : public Component {
public:
    enum class MoveType { Elastic = 0, Turbulence = 1 };

    static void Describe(Fields<MoveableLineRenderer>& f);

    const std::vector<Vector3>& Points() const { return _points; }

    void OnCreate() override;
    void OnTick() override;

private:
    MoveType _moveType = MoveType::Elastic;
    int32_t _pointsCount = 30;
    float _lenght = 20;
    float _elasticSpeed = 2;
    float _turbulenceSpeed = 1;
    float _turbulenceScale = 1;
    float _turbulenceHeight = 1;
    Ref<LineRenderer> _lineRenderer;
    std::vector<Vector3> _points;
};
CORVANE_ENUM(MoveableLineRenderer::MoveType, Elastic, Turbulence)

} // namespace corvane
