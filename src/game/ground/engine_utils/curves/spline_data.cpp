/*
 * Turns a chain of nodes into cubic curves that can be read by distance travelled. Build samples
 * the curves at even steps of arc length, asking Map for the curve parameter at each, and thins
 * the samples into a table. Get looks a distance up in that table, splits the parameter into
 * segment and fraction, and evaluates the curve there. Editing nodes leaves the table untouched,
 * so Build has to run again before distances match the new curves.
 */
#include "game/ground/engine_utils/curves/spline_data.h"

#include "base/fields/fields.h"
#include "base/fields/math_fields.h"
#include "base/math/scalar.h"

#include <cmath>

namespace corvane {
namespace {

constexpr int MapRounds = 100;

const Registered<SplineData> registered;

} // namespace

// This turn also carries the up axis to minus forward, which is why Orientation looks against the
// tangent: the two turns together leave the up axis pointing along it.
const Quaternion SplineData::FromToRotation = Quaternion::FromToRotation(Vector3::Forward, Vector3::Up);

void SplineNode::Describe(Fields<SplineNode>& f) {
    f("UniqueId", &SplineNode::_uniqueId);
    f("Position", &SplineNode::_position);
    f("Rotation", &SplineNode::_rotation);
    f("Speed", &SplineNode::_speed);
    f("Tension", &SplineNode::_tension);
}

void SplineData::Sample::Describe(Fields<Sample>& f) {
    f("S", &Sample::S);
    f("T", &Sample::T);
}

void SplineData::Describe(Fields<SplineData>& f) {
    f("IdCounter", &SplineData::_idCounter);
    f("Nodes", &SplineData::_nodes);
    f("IsClosed", &SplineData::_isClosed);
    f("Length", &SplineData::_length);
    f("Samples", &SplineData::_samples);
}

SplinePoint SplineData::First() const {
    SplinePoint point;
    Get(0, point);
    return point;
}

// After Build the table's last distance is this same _length, so the lookup lands on the final
// sample instead of running past it.
SplinePoint SplineData::Last() const {
    SplinePoint point;
    Get(_length, point);
    return point;
}

CubicBezier SplineData::GetBezier(const SplineNode& from, const SplineNode& to) {
    return {from.Position(), from.Position() + from.Rotation() * Vector3::Up * from.Tension(),
            to.Position() - to.Rotation() * Vector3::Up * to.Tension(), to.Position()};
}

bool SplineData::AlmostEqualRelative(float a, float b, float maximumError) {
    return AlmostEqualNormRelative(a, b, a - b, maximumError);
}

bool SplineData::AlmostEqualNormRelative(float a, float b, float diff, float maximumError) {
    // Infinities are settled first, because the difference of two equal ones is NaN and would fail
    // the comparisons below.
    if (std::isinf(a) || std::isinf(b))
        return a == b;
    if (std::isnan(a) || std::isnan(b))
        return false;
    if (Math::Abs(a) < Math::Epsilon || Math::Abs(b) < Math::Epsilon)
        return Math::Abs(diff) < maximumError;
    return Math::Abs(diff) < std::max(Math::Abs(a), Math::Abs(b)) * maximumError;
}

Quaternion SplineData::Orientation(const CubicBezier& curve, const SplineNode& from, const SplineNode& to, float u) {
    const Quaternion up = Quaternion::Slerp(from.Rotation(), to.Rotation(), Math::Clamp01(u));
    return Quaternion::LookRotation(-curve.Derivative(u).Normalized(), up * Vector3::Forward) * FromToRotation;
}

bool SplineData::Get(float s, SplinePoint& point) const {
    point = {};
    float t = 0;
    const int count = static_cast<int>(_nodes.size());
    if (count == 0 || !GetApproximateCurveParameter(s, t))
        return false;
    // At t = 2.25 this takes nodes 2 and 3 with u = 0.25. The end of a closed spline of three
    // nodes has t = 3, which is held to segment 2; u is computed after that clamp, so it becomes 1
    // and the point falls on node 0.
    int i = static_cast<int>(std::floor(t));
    int j = static_cast<int>(std::ceil(t));
    if (i >= count)
        i = count - 1;
    i = std::max(i, 0);
    const float u = t - static_cast<float>(i);
    if (j == i)
        j = i + 1;
    // The segment after the last node runs to the first.
    const SplineNode& from = _nodes[static_cast<size_t>(i)];
    const SplineNode& to = _nodes[static_cast<size_t>(j % count)];
    const CubicBezier curve = GetBezier(from, to);
    point.Position = curve[u];
    point.Rotation = Orientation(curve, from, to, u);
    point.Speed = Math::Lerp(from.Speed(), to.Speed(), u);
    return true;
}

bool SplineData::GetApproximateCurveParameter(float s, float& t) const {
    t = 0;
    if (s < 0)
        return false;
    for (size_t i = 0; i < _samples.size(); ++i) {
        const Sample& sample = _samples[i];
        if (s > sample.S)
            continue;
        if (i == 0)
            return true;
        const Sample& before = _samples[i - 1];
        // Between samples (0, 0) and (10, 1), s = 4 gives 1 + (4 - 10) * 1 / 10 = 0.4.
        t = sample.T + (s - sample.S) * (sample.T - before.T) / (sample.S - before.S);
        return !std::isnan(t);
    }
    return false;
}

void SplineData::Reset() {
    SetSource(Id(), "SplineData");
    _idCounter = -1;
    _nodes.clear();
}

SplineNode* SplineData::GetNodeById(int id) {
    const int index = GetNodeIndexById(id);
    return index < 0 ? nullptr : &_nodes[static_cast<size_t>(index)];
}

int SplineData::GetNodeIndexById(int id) const {
    // Ids start at 1 and the counter holds the next free one, so this also rejects every id while
    // the counter is still -1.
    if (id < 1 || id >= _idCounter)
        return -1;
    for (size_t i = 0; i < _nodes.size(); ++i) {
        if (_nodes[i].UniqueId() == id)
            return static_cast<int>(i);
    }
    return -1;
}

void SplineData::RemoveNodeById(int id) {
    const auto node = std::ranges::find(_nodes, id, &SplineNode::UniqueId);
    if (node != _nodes.end())
        _nodes.erase(node);
}

int SplineData::GetNextUniqueId() {
    if (_idCounter == -1)
        _idCounter = 1;
    return _idCounter++;
}

// An unknown id appends after the last node, and an empty spline gets a node at the origin with
// speed and tension 1. The reference points into the node list, so a later insertion or removal
// can invalidate it.
SplineNode& SplineData::AddNodeAfterId(int id) {
    int index = GetNodeIndexById(id);
    const int count = static_cast<int>(_nodes.size());
    SplineNode node(Vector3::Zero, Quaternion::Identity, 1, 1);
    if (index < 0 && count > 0)
        index = count - 1;
    if (index >= 0) {
        const SplineNode& from = _nodes[static_cast<size_t>(index)];
        if (index + 1 < count) {
            const SplineNode& to = _nodes[static_cast<size_t>(index) + 1];
            const CubicBezier curve = GetBezier(from, to);
            node = SplineNode(curve[0.5f], Orientation(curve, from, to, 0.5f), (from.Speed() + to.Speed()) / 2,
                              (from.Tension() + to.Tension()) / 2);
        } else {
            node = SplineNode(from.Position() + from.Rotation() * Vector3::Up * from.Tension(), from.Rotation(),
                              from.Speed(), from.Tension());
        }
    }
    node.SetUniqueId(GetNextUniqueId());
    return *_nodes.insert(_nodes.begin() + (index + 1), node);
}

// The Bezier parameter at an arc length, by Newton's method kept inside a shrinking bracket.
float SplineData::Map(const CubicBezier& curve, float s) {
    float t = s / curve.Length();
    float hi = 1;
    float lo = 0;
    for (int round = 0; round < MapRounds; ++round) {
        CubicBezier before, after;
        curve.SplitAt(t, before, after);
        const float diff = before.Length() - s;
        if (Math::Abs(diff) < MapEpsilon)
            return t;
        // Arc length grows at the rate of the derivative's length, which makes this the Newton
        // step. Where it would leave the bracket, the halfway point to the crossed bound is used
        // instead.
        float next = t - diff / curve.Derivative(t).Length();
        if (diff > 0) {
            if (next <= lo)
                next = (lo + t) / 2;
            hi = t;
        } else {
            if (next >= hi)
                next = (hi + t) / 2;
            lo = t;
        }
        t = next;
    }
    return t;
}

void SplineData::Build() {
    if (!_nodes.empty()) {
        // A copy, since the loop's first pass moves the front node itself to the origin.
        const Vector3 start = _nodes.front().Position();
        for (SplineNode& node : _nodes)
            node.SetPosition(node.Position() - start);
    }

    const int count = static_cast<int>(_nodes.size());
    // Three nodes give two segments when open and three when closed, the last wrapping to node 0.
    // Without nodes the loop does not run, so the modulo never sees a zero count.
    const int segments = count + (_isClosed ? 1 : 0) - 1;
    std::vector<Sample> raw;
    float start = 0; // Of the segment.
    float s = 0;     // Of the next sample, carried across segments.
    for (int i = 0; i < segments; ++i) {
        const CubicBezier curve =
            GetBezier(_nodes[static_cast<size_t>(i)], _nodes[static_cast<size_t>((i + 1) % count)]);
        const float end = start + curve.Length();
        // The spacing runs on across joints: after a first segment of length 0.25, the samples at
        // 0, 0.1 and 0.2 are followed by 0.3, which is 0.05 into the second. A segment of zero
        // length is skipped, so Map does not divide by zero.
        while (s < end) {
            const float u = Map(curve, s - start);
            if (u > 1) {
                raw.push_back({end, static_cast<float>(i + 1)});
                s = end;
                break;
            }
            raw.push_back({s, static_cast<float>(i) + u});
            s += SampleStep;
        }
        start = end;
    }
    if (raw.empty())
        return;

    // Keeps a sample only where the slope changes.
    std::vector<Sample> table;
    float lastSlope = 0;
    for (size_t k = 1; k < raw.size(); ++k) {
        const float slope = (raw[k].T - raw[k - 1].T) / (raw[k].S - raw[k - 1].S);
        // The comparison is with the slope at the last kept sample, so slow drift still adds up:
        // from 0.50, slopes of 0.52 and 0.54 are passed over, but 0.56 differs by 0.06, above its
        // margin of 0.056, and keeps its sample.
        if (k == 1 || !AlmostEqualRelative(slope, lastSlope, SampleError)) {
            table.push_back(raw[k - 1]);
            lastSlope = slope;
        }
    }
    // Closes the table at the full length; rounding up turns a last parameter such as 1.98 into 2.
    table.push_back({start, std::ceil(raw.back().T)});
    _samples = std::move(table);
    _length = start;
}

} // namespace corvane
