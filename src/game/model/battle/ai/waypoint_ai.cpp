/*
 * Turns a stage's waypoints into a sampled curve once, then places the ship on it from the stage's
 * scroll position on every update. CalculatePath draws the route and fills both the x samples and
 * a stack of offsets. GetWaypointShift takes passed offsets off that stack and gives the position
 * that picks the sample, while GetCurrentOffset blends toward the offset now on top. The shift has
 * to be asked first in an update, so that both height and sample rest on the same offset.
 */
#include "game/model/battle/ai/waypoint_ai.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "base/math/random.h"
#include "base/math/scalar.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/foundation/utils/cubic_spline.h"
#include "game/model/battle/ai/ai_movement_utils.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/missions/game_mission_config.h"
#include "game/model/missions/mission_stage_config.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/missions/stage_interpreter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace corvane {

void WaypointAI::Describe(Fields<WaypointAI>& f) {
    f.Base<AIBase>();
    f("OffsetEasing", &WaypointAI::OffsetEasing);
}

// The infinite bounds stand for "no route": DoInit and UpdateWaipointPosition test _minPosition
// for it, and the first waypoint's std::min and std::max replace both.
void WaypointAI::Reset() {
    _splineX.clear();
    _offsets.reset();
    _ended = false;
    _currentOffset = 0;
    _currentOffsetPosition = 0;
    _minPosition = std::numeric_limits<float>::infinity();
    _maxPosition = -std::numeric_limits<float>::infinity();
}

void WaypointAI::DoInit() {
    Reset();
    if (const Ptr<MissionStageConfig> script = StageScript())
        CalculatePath(*script);
    // Without a stage script or waypoints the route counts as ended from the start, so OnUpdate
    // leaves the ship where it is.
    if (std::isinf(_minPosition))
        _ended = true;
}

void WaypointAI::DoRelease() {
    Reset();
}

void WaypointAI::OnUpdate(float deltaTime) {
    if (!_ended)
        UpdateWaipointPosition(deltaTime);
}

Ptr<MissionStageConfig> WaypointAI::StageScript() const {
    const IGameplayContext* context = ContextNullable();
    const Ptr<GameMissionConfig> mission = context ? context->Options().Mission.Config() : nullptr;
    return mission ? mission->StageConfig.Config() : nullptr;
}

float WaypointAI::StagePosition() const {
    const Ref<StageController> controller = Stage ? Stage->Controller() : nullptr;
    const StageInterpreter* interpreter = controller ? controller->Interpreter() : nullptr;
    return interpreter ? interpreter->Position() : 0;
}

void WaypointAI::CalculatePath(const MissionStageConfig& missionStageConfig) {
    if (!missionStageConfig.WayPoints || missionStageConfig.WayPoints->empty())
        return;
    const std::vector<WayPointConfig>& points = *missionStageConfig.WayPoints;
    std::map<int32_t, std::vector<size_t>> byNumber;
    size_t first = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        byNumber[points[i].Number].push_back(i);
        // The route starts at the lowest spline position; on a tie the waypoint listed first wins.
        if (points[i].SplinePosition() < points[first].SplinePosition())
            first = i;
    }

    _offsets.emplace();
    _minPosition = std::numeric_limits<float>::infinity();
    _maxPosition = -std::numeric_limits<float>::infinity();
    std::vector<float> positions;
    std::vector<float> xs;
    // A route that comes back to a waypoint would never end: it stops there.
    std::set<size_t> visited;
    Random& random = Random::Current();
    for (std::optional<size_t> at = first; at && visited.insert(*at).second;) {
        const WayPointConfig& w = points[*at];
        _minPosition = std::min(_minPosition, w.SplinePosition());
        _maxPosition = std::max(_maxPosition, w.SplinePosition());
        if (!positions.empty() && w.SplinePosition() < positions.back())
            Log::Error("[WaypointAI] WP#{0} is lower then prew WP", w.Number);
        positions.push_back(w.SplinePosition());
        xs.push_back(w.Position.x);
        _offsets->emplace_back(w.TriggerPosition(), w.Offset);

        at.reset();
        if (!w.NextNumbers || w.NextNumbers->empty())
            break;
        const std::vector<int32_t>& next = *w.NextNumbers;
        // Several waypoints may share a number, so there are two draws: one for the number, one
        // among the waypoints that carry it. A number that no waypoint has ends the route.
        const auto found = byNumber.find(next[static_cast<size_t>(random.Range(0, static_cast<int>(next.size())))]);
        if (found == byNumber.end())
            break;
        at = found->second[static_cast<size_t>(random.Range(0, static_cast<int>(found->second.size())))];
    }

    // Positions 10 to 14 give 20 samples 0.2 apart, the last at 13.8, as the end itself is not
    // sampled. A single waypoint, or a route shorter than 0.2, gives none, and the first update
    // then ends it.
    const int count = static_cast<int>((_maxPosition - _minPosition) * SamplesPerUnit);
    _splineX.clear();
    if (count > 0) {
        // The curve is fitted over ascending positions: a falling route, already reported, is taken in order of
        // position, and a position met twice keeps its first waypoint.
        std::vector<size_t> order(positions.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Stable, so that of waypoints at equal positions the one visited first stays first and is
        // the one kept below.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return positions[a] < positions[b]; });
        std::vector<float> knotX;
        std::vector<float> knotY;
        for (const size_t i : order) {
            if (!knotX.empty() && Math::Approximately(knotX.back(), positions[i]))
                continue;
            knotX.push_back(positions[i]);
            knotY.push_back(xs[i]);
        }
        std::vector<float> samples(static_cast<size_t>(count));
        const float step = (_maxPosition - _minPosition) / static_cast<float>(count);
        for (int j = 0; j < count; ++j)
            samples[static_cast<size_t>(j)] = _minPosition + static_cast<float>(j) * step;
        _splineX = CubicSpline(knotX, knotY).Eval(samples);
    }
    // Collected in visiting order and turned round, so that GetWaypointShift can take the next one
    // with pop_back.
    std::reverse(_offsets->begin(), _offsets->end());
}

// Takes at most one passed offset per call; if the stage jumps over two triggers, the second goes
// on the next call. The lower limit keeps the sample index from going negative while the ship's
// height is still short of the route.
float WaypointAI::GetWaypointShift() {
    const float position = StagePosition();
    if (_offsets && !_offsets->empty() && position >= _offsets->back().x) {
        _currentOffsetPosition = _offsets->back().x;
        _currentOffset = _offsets->back().y;
        _offsets->pop_back();
    }
    return std::max(position - GetCurrentOffset(), _minPosition);
}

// Blends from the last passed offset to the next by stage position. With offset 2 at trigger 10,
// offset 6 at 20 and the stage at 15, k is 0.5 and a linear easing gives 4. Before the first
// trigger it blends from 0 at position 0; after the last it stays at the last offset.
float WaypointAI::GetCurrentOffset() {
    if (!_offsets || _offsets->empty())
        return _currentOffset;
    const Vector2 next = _offsets->back();
    const float span = next.x - _currentOffsetPosition;
    // Two triggers at one position would divide by zero; k is then 0, the end of the blend.
    const float k = span != 0 ? Math::Clamp((next.x - StagePosition()) / span, 0.0f, 1.0f) : 0;
    const float eased = Math::Clamp(OffsetEasing.Evaluate(1 - k), 0.0f, 1.0f);
    return _currentOffset + (next.y - _currentOffset) * eased;
}

void WaypointAI::UpdateWaipointPosition(float deltaTime) {
    if (std::isinf(_minPosition))
        return;
    const float shift = GetWaypointShift();
    // With a route from 10 and a shift of 12.5, i is 12.5: halfway between samples 12 and 13.
    const float i = (shift - _minPosition) * SamplesPerUnit;
    const int c = static_cast<int>(i);
    const int n = static_cast<int>(_splineX.size());
    if (c >= n) {
        // Stops OnUpdate from coming here again until the next DoInit, so the upward move is
        // ordered once.
        _ended = true;
        MoveIn({0, 1, 0}, Settings().BaseMoveSpeed);
        return;
    }
    // Held to the last sample. There c equals d, which leaves no heading, so the ship keeps its
    // rotation and takes that sample's x.
    const int d = std::min(c + 1, n - 1);
    const int e = std::min(c + 2, n - 1);
    const float u = i - static_cast<float>(c);
    Ship& ship = *Data()->Ship;
    const float rotationSpeed = RotationSpeed();
    if (rotationSpeed > 0 && c != d) {
        const float h = (_maxPosition - _minPosition) / static_cast<float>(n);
        const auto sample = [&](int j) {
            return Vector3(_splineX[static_cast<size_t>(j)], _minPosition + h * static_cast<float>(j), 0);
        };
        Vector3 heading = sample(d) - sample(c);
        // Slides from this segment's direction to the next one's, so the heading doesn't jump at
        // each sample. On the last segment d equals e, and the blend only shortens the vector,
        // which Normalized undoes.
        if (c != e)
            heading = heading + (sample(e) - sample(d) - heading) * u;
        ship.SetRotation(
            AIMovementUtils::RotateToVector(ship.Rotation(), BackAxis, heading.Normalized(), rotationSpeed, deltaTime));
    }
    const float x = c != d ? _splineX[static_cast<size_t>(c)] +
                                 (_splineX[static_cast<size_t>(d)] - _splineX[static_cast<size_t>(c)]) * u
                           : _splineX[static_cast<size_t>(c)];
    const float y = GameCamera::ScreenRect().YMax() - GetCurrentOffset();
    ship.SetPosition({x, y, ship.Position().z});
}

const Registered<WaypointAI> registered;

} // namespace corvane
