/*
 * Drives two line visuals by feeding renderers on each tick. LaserChains notes where its segments
 * stand at start, then tells each segment's renderer how far that segment and the next one have
 * moved since. MoveableLineRenderer sizes its point list once on creation, then moves those points
 * after its object on each tick and hands them to a line renderer. OnStart and OnCreate have to
 * come before the ticks, which read what they set up.
 */
#include "game/model/battle/visuals/line_effects.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "base/math/curve.h"
#include "base/math/random.h"
#include "base/math/scalar.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/particles/ribbons.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

#include <algorithm>

namespace corvane {
namespace {

const Registered<LaserChains, MoveableLineRenderer> registered;

const PropertyId PhaseOffset("_PhaseOffset");
const PropertyId CurrentPoint("_CurrentPoint");
const PropertyId NextPoint("_NextPoint");

// An empty segment reference yields a default vector instead of being dereferenced.
Vector4 Displacement(const LaserChains::SegmentInfo& segment) {
    const Vector3 moved = segment.Segment ? segment.Segment->Position() - segment.StartPosition : Vector3();
    return {moved.x, moved.y, moved.z, 0};
}

} // namespace

void LaserChains::SegmentInfo::Describe(Fields<SegmentInfo>& f) {
    f("Segment", &SegmentInfo::Segment);
    f("SegmentRenderer", &SegmentInfo::SegmentRenderer);
    f("StartPosition", &SegmentInfo::StartPosition);
}

void LaserChains::Describe(Fields<LaserChains>& f) {
    f("_segments", &LaserChains::_segments);
}

void LaserChains::OnStart() {
    if (_segments.empty())
        return;
    if (_segments.back().SegmentRenderer)
        Log::Warning(LastSegmentWarning);
    // Comparing i + 1 with the size, not i with size - 1, keeps an empty list from wrapping the
    // unsigned count. The last entry is left out because it has no successor to bend towards.
    for (size_t i = 0; i + 1 < _segments.size(); ++i) {
        SegmentInfo& segment = _segments[i];
        if (!segment.SegmentRenderer)
            continue;
        // A separate random phase per renderer keeps the segments from animating in step.
        segment.SegmentRenderer->Overrides.SetFloat(PhaseOffset, Random::Current().Range(0.f, 1.f));
        if (segment.Segment)
            segment.StartPosition = segment.Segment->Position();
    }
}

void LaserChains::OnTick() {
    for (size_t i = 0; i + 1 < _segments.size(); ++i) {
        const SegmentInfo& segment = _segments[i];
        if (!segment.SegmentRenderer)
            continue;
        segment.SegmentRenderer->Overrides.SetVector(CurrentPoint, Displacement(segment));
        segment.SegmentRenderer->Overrides.SetVector(NextPoint, Displacement(_segments[i + 1]));
    }
}

void MoveableLineRenderer::Describe(Fields<MoveableLineRenderer>& f) {
    f("_moveType", &MoveableLineRenderer::_moveType);
    f("_pointsCount", &MoveableLineRenderer::_pointsCount);
    f("_lenght", &MoveableLineRenderer::_lenght);
    f("_elasticSpeed", &MoveableLineRenderer::_elasticSpeed);
    f("_turbulenceSpeed", &MoveableLineRenderer::_turbulenceSpeed);
    f("_turbulenceScale", &MoveableLineRenderer::_turbulenceScale);
    f("_turbulenceHeight", &MoveableLineRenderer::_turbulenceHeight);
    f("_lineRenderer", &MoveableLineRenderer::_lineRenderer);
}

void MoveableLineRenderer::OnCreate() {
    if (!_lineRenderer)
        _lineRenderer = Node().GetComponent<LineRenderer>();
    // A negative count becomes 0, since casting it to size_t would ask for a huge list. OnTick
    // goes by the list's size, so a later change of _pointsCount adds no points.
    _points.assign(static_cast<size_t>(std::max(_pointsCount, 0)), Vector3());
}

void MoveableLineRenderer::OnTick() {
    const size_t count = _points.size();
    if (count == 0)
        return;
    const Vector3 head = Node().Position();
    // With the default 20 units and 30 points the step is about 0.667, and the last point lies 29
    // steps, about 19.33 units, from the head.
    const float step = _lenght / static_cast<float>(count);
    const float t = Time::SinceSceneLoad();
    for (size_t i = 0; i < count; ++i) {
        Vector3& point = _points[i];
        point.y = head.y + step * static_cast<float>(i);
        if (_moveType == MoveType::Elastic) {
            // The point before has already moved in this tick, so the pull runs down the line from
            // the head and weakens on the way. With a delta of 0.02 and speed 2, a point at 0 with
            // its leader at 10 moves to 0.4.
            const float leader = i == 0 ? head.x : _points[i - 1].x;
            point.x = Math::Lerp(point.x, leader, Time::Delta() * _elasticSpeed);
        } else if (i == 0 || i + 1 == count) {
            // Both ends stay in line with the object; only the points between them waver.
            point.x = head.x;
        } else {
            // Noise of 0.5 means no shift; 0.75 with a height of 2 shifts the point by 0.5. Time
            // moves both noise coordinates, so the pattern travels and changes shape.
            const float noise = Noise(point.y * _turbulenceScale + t * _turbulenceSpeed, t * _turbulenceSpeed);
            point.x = head.x + (noise - 0.5f) * _turbulenceHeight;
        }
    }
    if (_lineRenderer) {
        // The points are built from the object's world position, so local space would apply its
        // transform twice.
        _lineRenderer->WorldSpace = true;
        _lineRenderer->Points = _points;
    }
}

} // namespace corvane
