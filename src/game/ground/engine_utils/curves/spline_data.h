#pragma once

#include "base/math/quaternion.h"
#include "engine/assets/asset.h"
#include "game/ground/engine_utils/curves/cubic_bezier.h"

#include <vector>

namespace corvane {

// A control node of a spline. Its up axis points along the tangent, and its tension is the length of its handles.
class SplineNode {
public:
    SplineNode() = default;
    SplineNode(Vector3 position, Quaternion rotation, float speed, float tension)
        : _position(position), _rotation(rotation), _speed(speed), _tension(tension) {}

    static void Describe(Fields<SplineNode>& f);

    int UniqueId() const { return _uniqueId; }
    // Only once: a node keeps its first id.
    void SetUniqueId(int id) {
        if (_uniqueId == -1)
            _uniqueId = id;
    }
    Vector3 Position() const { return _position; }
    void SetPosition(Vector3 position) { _position = position; }
    Quaternion Rotation() const { return _rotation; }
    void SetRotation(Quaternion rotation) { _rotation = rotation; }
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    float Tension() const { return _tension; }

private:
    int _uniqueId = -1;
    Vector3 _position;
    Quaternion _rotation;
    float _speed = 0;
    float _tension = 0;
};

// A place on a spline, the way it faces and the speed there.
struct SplinePoint {
    Vector3 Position;
    Quaternion Rotation{0, 0, 0, 0};
    float Speed = 0;
};

// A spline that ships fly along: nodes joined by cubic curves, open or closed, with a table from the distance along it
// to the curve parameter. The content compiler builds the table, which is stored with the nodes.
class SplineData final : public Asset {
public:
    static constexpr std::string_view IsClosedPropertyName = "_isClosed";
    static constexpr std::string_view NodesPropertyName = "_nodes";
    static constexpr float MapEpsilon = 0.001f;
    static constexpr float SampleStep = 0.1f;  // World units between raw samples.
    static constexpr float SampleError = 0.1f; // Relative change of slope that keeps a sample.

    // Distance from the start, and the parameter there: the segment index and, in its fraction, the curve's t.
    struct Sample {
        float S = 0;
        float T = 0;

        static void Describe(Fields<Sample>& f);
    };

    static void Describe(Fields<SplineData>& f);

    const std::vector<SplineNode>& Nodes() const { return _nodes; }
    std::vector<SplineNode>& Nodes() { return _nodes; }
    bool IsClosed() const { return _isClosed; }
    void SetClosed(bool closed) { _isClosed = closed; }
    float Length() const { return _length; }
    const std::vector<Sample>& Samples() const { return _samples; }

    SplinePoint First() const;
    SplinePoint Last() const;
    // False, with a zero point, for a distance outside the table.
    bool Get(float s, SplinePoint& point) const;

    // Names it afresh and forgets its nodes, keeping the table and the length.
    void Reset();
    SplineNode* GetNodeById(int id);
    int GetNodeIndexById(int id) const;
    void RemoveNodeById(int id);
    // Halfway to the next node, or one handle on past the last. The table is not rebuilt.
    SplineNode& AddNodeAfterId(int id);
    // Moves the spline to start at the origin and builds the table.
    void Build();

    void OnAuthored() override { Build(); }

    static CubicBezier GetBezier(const SplineNode& from, const SplineNode& to);
    static bool AlmostEqualRelative(float a, float b, float maximumError);
    static bool AlmostEqualNormRelative(float a, float b, float diff, float maximumError);

private:
    static const Quaternion FromToRotation;

    int GetNextUniqueId();
    bool GetApproximateCurveParameter(float s, float& t) const;
    static float Map(const CubicBezier& curve, float s);
    static Quaternion Orientation(const CubicBezier& curve, const SplineNode& from, const SplineNode& to, float u);

    int _idCounter = -1;
    std::vector<SplineNode> _nodes;
    bool _isClosed = false;
    float _length = 0;
    std::vector<Sample> _samples;
};

} // namespace corvane
