/*
 * Plays one state's timeline by moving each of its objects between recorded keys. OnTick adds to
 * _stateTime, raises _key when the segment is over, hands the objects their next pair of keys with
 * SetNewKeys and then moves them with ChangePosition. _key is the key being moved toward, and a
 * _key at the timeline's size means that playback has ended until SetState enters a state again.
 * Timeline and Objects follow _stateIndex, so changing it swaps both at once. Each object keeps
 * its own clock within a segment, set by the times in its path.
 */
#include "game/ground/engine_utils/animation/key_animation_constructor.h"

#include "base/fields/fields.h"
#include "base/fields/math_fields.h"
#include "base/math/scalar.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/ground/engine_utils/animation/common_spawner.h"

namespace corvane {
namespace {

const Registered<KeyAnimationConstructor> registered;

// The time from the previous key to this one, 0 for key 0: in {0, 1, 2.5}, key 2 gives 1.5. The
// key must be inside the timeline.
float Segment(const std::vector<float>& timeline, int key) {
    return key >= 1 ? timeline[static_cast<size_t>(key)] - timeline[static_cast<size_t>(key) - 1] : 0;
}

} // namespace

void PathKey::Describe(Fields<PathKey>& f) {
    f("Position", &PathKey::Position);
    f("Euler", &PathKey::Euler);
    f("Recorded", &PathKey::Recorded);
    f("Time", &PathKey::Time);
}

void KeyAnimationObject::Describe(Fields<KeyAnimationObject>& f) {
    f("Realtime", &KeyAnimationObject::Realtime);
    f("PrefabMask", &KeyAnimationObject::PrefabMask);
    f("Spawner", &KeyAnimationObject::Spawner);
    f("Link", &KeyAnimationObject::_link);
    f("Path", &KeyAnimationObject::Path);
}

void ConstructorStat::Describe(Fields<ConstructorStat>& f) {
    f("Timeline", &ConstructorStat::Timeline);
    f("KeyObjects", &ConstructorStat::KeyObjects);
}

void KeyAnimationConstructor::Describe(Fields<KeyAnimationConstructor>& f) {
    f("ConstructorStats", &KeyAnimationConstructor::_constructorStats);
    f("AutoSuggest", &KeyAnimationConstructor::AutoSuggest);
    f("Loop", &KeyAnimationConstructor::Loop);
    f("SpeedMult", &KeyAnimationConstructor::SpeedMult);
    f("PlayInEditor", &KeyAnimationConstructor::PlayInEditor);
}

Ref<SceneObject> KeyAnimationObject::Link() {
    if (_link)
        return _link;
    // Looked up again once the link is empty, as after the spawner has replaced its copy.
    if (Spawner && PrefabMask)
        _link = Spawner->GetRealtimeTransform(PrefabMask);
    return _link;
}

void KeyAnimationObject::AddToPath(int currentIndex, Vector3 transformPosition, Vector3 euler, float time) {
    while (static_cast<int>(Path.size()) <= currentIndex)
        Path.push_back({});
    Path[static_cast<size_t>(currentIndex)] = {transformPosition, euler, true, time};
}

PathKey KeyAnimationObject::GetKey(int currentIndex, bool before, int* index) {
    int found = -1;
    const Ref<SceneObject> link = Link();
    const int count = static_cast<int>(Path.size());
    PathKey key{Vector3::Zero, Vector3::Zero, true, 0};
    if (link && currentIndex >= 0 && count > 0) {
        found = std::min(currentIndex, count - 1);
        key = Path[static_cast<size_t>(found)];
        // The first pass reads the same key again, then steps. With only keys 0 and 3 recorded,
        // index 1 gives 0 going backwards and 3 going forwards. The made-up key counts as
        // recorded, which ends the search when it leaves the path.
        while (!key.Recorded) {
            if (currentIndex < 0 || currentIndex >= count) {
                key = {link->LocalPosition(), link->EulerAngles(), true, _targetTime};
                found = -1;
            } else {
                key = Path[static_cast<size_t>(currentIndex)];
                found = currentIndex;
            }
            currentIndex += before ? -1 : 1;
        }
    }
    if (index)
        *index = found;
    return key;
}

void KeyAnimationObject::SetNewKeys(int key, bool startOver, bool suggest) {
    const PathKey from = GetKey(std::max(key - 1, 0), true);
    // The names run against the motion: _targetPosition holds the key being left and
    // _currentPosition the one being approached.
    _targetPosition = from.Position;
    _targetEuler = FixEuler(from.Euler);
    int toIndex = -1;
    const PathKey to = GetKey(key, false, &toIndex);
    _currentPosition = to.Position;
    _currentEuler = FixEuler(to.Euler);
    // With key 1 a placeholder between 0 and 2, timeline keys 1 and 2 both lead to path key 2, so
    // one movement spans both segments without restarting.
    if (toIndex >= 0 && toIndex == _targetKey && !startOver && !suggest)
        return; // The running segment goes on.

    _targetTime = to.Time - from.Time;
    _currentTime = 0;
    const Ref<SceneObject> link = Link();
    // With 2 s between keys 4 apart, an object 1 away from the first resumes at 0.5 s.
    const float span = Vector3::Distance(from.Position, to.Position);
    // Resumes at the share of the way that the object has come already; keys in one place give none.
    if (suggest && link && span > 0)
        _currentTime = _targetTime * Vector3::Distance(from.Position, link->LocalPosition()) / span;
    _targetKey = toIndex;
}

void KeyAnimationObject::ChangePosition(float deltaTime) {
    const Ref<SceneObject> link = Link();
    if (Path.empty() || !link)
        return;
    _currentTime += deltaTime;
    float t = 1;
    // t is the share still to go: 0.5 s into 2 s gives 0.75. A segment without length goes
    // straight to its end.
    if (_currentTime > 0)
        t = _targetTime > 0 ? (_targetTime - _currentTime) / _targetTime : 0;
    t = Math::Clamp01(t);
    // From the previous key at t = 1 to the next at t = 0. What is the same in both keys is left to others.
    if (!Vector3::Approximately(_currentPosition, _targetPosition))
        link->SetLocalPosition(Vector3::Lerp(_currentPosition, _targetPosition, t));
    if (!Vector3::Approximately(_currentEuler, _targetEuler))
        link->SetEulerAngles(Vector3::Lerp(_currentEuler, _targetEuler, t));
}

Vector3 KeyAnimationObject::FixEuler(Vector3 targetKeyEuler) {
    for (int axis = 0; axis < 3; ++axis) {
        // Brings 350 down to -10, so that a turn between it and 10 covers 20 degrees and not 340.
        if (targetKeyEuler[axis] > 180)
            targetKeyEuler[axis] -= 360;
    }
    return targetKeyEuler;
}

ConstructorStat& KeyAnimationConstructor::CurrentStat() {
    if (_constructorStats.empty())
        return _emptyStats;
    const auto last = _constructorStats.size() - 1;
    return _constructorStats[std::min(static_cast<size_t>(std::max(_stateIndex, 0)), last)];
}

void KeyAnimationConstructor::OnTick() {
    std::vector<float>& timeline = Timeline();
    if (_key >= static_cast<int>(timeline.size()) || Time::Scale() <= 0 || _pause)
        return;
    const float step = Time::Delta() * (_speedup ? SpeedMult : 1);
    _stateTime += step;
    // Key 0 has no length, so the first tick after entering a state already moves on to key 1.
    if (_stateTime > Segment(timeline, _key)) {
        ++_key;
        if (_key >= static_cast<int>(timeline.size())) {
            if (!Loop || _speedup) {
                OnTimelineEnd();
                // SpeedUpEnd may have changed the state by now, so `timeline` must not be used
                // further.
                return;
            }
            // Segment 1 starts from key 0. Starting over is forced because in a timeline of two
            // keys the objects already have key 1 as theirs and would take the segment as still
            // running.
            _key = 1;
            for (KeyAnimationObject& object : Objects())
                object.SetNewKeys(1, true, false);
        } else {
            for (KeyAnimationObject& object : Objects())
                object.SetNewKeys(_key, false, false);
        }
        _stateTime = 0;
    }
    // The objects get this step even in the tick that reset _stateTime, and so run one step ahead:
    // at steady steps of 0.4 and a segment of 1 they stand at 1.2, clamped to the key, before the
    // tick that moves on.
    for (KeyAnimationObject& object : Objects())
        object.ChangePosition(step);
}

// Suggesting continues a segment of the same index, so it needs one of some length in both states.
bool KeyAnimationConstructor::CanSuggest(int state) const {
    if (_key < 1 || state < 0 || state >= static_cast<int>(_constructorStats.size()))
        return false;
    const auto& now = const_cast<KeyAnimationConstructor*>(this)->Timeline();
    const auto& next = _constructorStats[static_cast<size_t>(state)].Timeline;
    // Segment reads the running timeline at _key, so SetState rules out an ended one first. The
    // length must not be 0 because SetState divides by it.
    return _key < static_cast<int>(next.size()) && Segment(now, _key) > 0;
}

void KeyAnimationConstructor::SetState(int i) {
    const bool stopped = _key >= static_cast<int>(Timeline().size());
    if (AutoSuggest && !stopped && CanSuggest(i)) {
        // Read before _stateIndex changes, as Timeline then belongs to the new state.
        const float oldSegment = Segment(Timeline(), _key);
        _stateIndex = i;
        for (KeyAnimationObject& object : Objects())
            object.SetNewKeys(_key, false, true);
        // Keeps the share of the segment done: 0.5 s of 2 becomes 0.75 s of 3.
        _stateTime *= Segment(Timeline(), _key) / oldSegment;
        return;
    }
    if (AutoSuggest && stopped)
        Log::Error("Error: key bigger than timeline");
    // A timeline that has ended would never end again.
    if (stopped)
        return EnterAtFirstKey(i);
    _targetIndex = i;
    SpeedUpTimeline();
}

void KeyAnimationConstructor::SpeedUpTimeline() {
    if (std::exchange(_speedup, true))
        return; // The end to come takes the last state asked for.
    OnTimelineEnd.Add(this, &KeyAnimationConstructor::SpeedUpEnd);
}

void KeyAnimationConstructor::SpeedUpEnd() {
    _speedup = false;
    OnTimelineEnd.Remove(this, &KeyAnimationConstructor::SpeedUpEnd);
    EnterAtFirstKey(_targetIndex);
}

// Objects must not take the key they last moved toward for the running segment, or a second visit would jump.
void KeyAnimationConstructor::EnterAtFirstKey(int state) {
    _key = 0;
    _stateIndex = state;
    for (KeyAnimationObject& object : Objects())
        object.ClearTargetKey();
}

void KeyAnimationConstructor::NextState() {
    const int count = static_cast<int>(_constructorStats.size());
    SetState(count == 0 || _stateIndex + 1 >= count ? 0 : _stateIndex + 1);
}

void KeyAnimationConstructor::InsertKey(int index, float time) {
    std::vector<float>& timeline = Timeline();
    // Gaps are filled with the last time: inserting 3 at index 4 of {0, 1} gives {0, 1, 1, 1, 3}.
    while (static_cast<int>(timeline.size()) < index)
        timeline.push_back(timeline.empty() ? time : timeline.back());
    timeline.insert(timeline.begin() + index, time);
}

void KeyAnimationConstructor::SaveKey(int index, float time) {
    std::vector<float>& timeline = Timeline();
    while (static_cast<int>(timeline.size()) <= index)
        timeline.push_back(timeline.empty() ? time : timeline.back());
    timeline[static_cast<size_t>(index)] = time;
}

void KeyAnimationConstructor::RemoveKey(int index) {
    std::vector<float>& timeline = Timeline();
    if (index >= 0 && index < static_cast<int>(timeline.size()))
        timeline.erase(timeline.begin() + index);
}

void KeyAnimationConstructor::RemoveObject(int index) {
    std::vector<KeyAnimationObject>& objects = Objects();
    if (index >= 0 && index < static_cast<int>(objects.size()))
        objects.erase(objects.begin() + index);
}

void KeyAnimationConstructor::CreateNewKeyAnimationObject() {
    Objects().emplace_back();
}

void KeyAnimationConstructor::SetKey(int key) {
    if (key < 0 || key >= static_cast<int>(Timeline().size()))
        return;
    const float time = Timeline()[static_cast<size_t>(key)];
    for (KeyAnimationObject& object : Objects()) {
        object.SetNewKeys(key, false, false);
        // For a later key recorded at its timeline time, that whole time is no shorter than the
        // segment, so the clamp in ChangePosition puts the object on the key: 3 s against the 2
        // between keys at 1 and 3.
        object.ChangePosition(time);
    }
}

void KeyAnimationConstructor::AddState() {
    _constructorStats.emplace_back();
    _stateIndex = static_cast<int>(_constructorStats.size()) - 1;
}

void KeyAnimationConstructor::RemoveState() {
    if (_constructorStats.empty())
        return;
    const size_t current = std::min(static_cast<size_t>(std::max(_stateIndex, 0)), _constructorStats.size() - 1);
    _constructorStats.erase(_constructorStats.begin() + static_cast<std::ptrdiff_t>(current));
    // Steps back to the state before; removing state 0 selects the one that moves into its place.
    _stateIndex = std::max(_stateIndex - 1, 0);
}

void KeyAnimationConstructor::CopyState() {
    if (_constructorStats.empty())
        return;
    const ConstructorStat& current = CurrentStat();
    ConstructorStat copy{current.Timeline, {}};
    for (KeyAnimationObject& object : CurrentStat().KeyObjects) {
        // The twin takes the object as linked now and starts with fresh playback fields; its
        // spawner and mask stay empty here.
        KeyAnimationObject twin(object.Link());
        twin.Realtime = object.Realtime;
        twin.Path = object.Path;
        copy.KeyObjects.push_back(std::move(twin));
    }
    const size_t at = std::min(static_cast<size_t>(std::max(_stateIndex, 0)), _constructorStats.size() - 1) + 1;
    _constructorStats.insert(_constructorStats.begin() + static_cast<std::ptrdiff_t>(at), std::move(copy));
}

void KeyAnimationConstructor::SaveRealtimeObjects() {
    for (KeyAnimationObject& object : Objects()) {
        // Emptied before Link is called, so that it returns just the stored link and cannot spawn
        // a copy.
        object.PrefabMask = nullptr;
        object.Spawner = nullptr;
        const Ref<SceneObject> link = object.Link();
        if (!object.Realtime || !link)
            continue;
        object.Spawner = link->GetComponentInParent<CommonSpawner>();
        if (object.Spawner)
            object.PrefabMask = object.Spawner->GetPrefabTransform(link);
    }
}

} // namespace corvane
