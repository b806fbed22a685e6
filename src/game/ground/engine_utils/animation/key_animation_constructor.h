#pragma once

#include "base/math/vector.h"
#include "base/signal.h"
#include "game/ground/engine_utils/animation/state_behaviour.h"

#include <vector>

namespace corvane {

class CommonSpawner;

// One key of one object: its local position and world angles at a time of the timeline. An unrecorded key holds a
// place and is skipped.
struct PathKey {
    Vector3 Position;
    Vector3 Euler; // Degrees.
    bool Recorded = false;
    float Time = 0;

    static void Describe(Fields<PathKey>& f);
};

// An object that one state animates, with its keys. An object inside a copy that a spawner makes is found again in
// each new copy through the matching object of the spawner's template.
class KeyAnimationObject {
public:
    bool Realtime = false;
    Ref<SceneObject> PrefabMask;
    Ref<CommonSpawner> Spawner;
    std::vector<PathKey> Path;

    KeyAnimationObject() = default;
    explicit KeyAnimationObject(Ref<SceneObject> link) : _link(std::move(link)) {}

    static void Describe(Fields<KeyAnimationObject>& f);

    // May spawn, and may be null.
    Ref<SceneObject> Link();
    void SetLink(Ref<SceneObject> link) { _link = std::move(link); }

    // Fills the path with placeholders up to the index.
    void AddToPath(int currentIndex, Vector3 transformPosition, Vector3 euler, float time);
    // The key for a timeline index, skipping placeholders backwards or forwards; off the path, where the object is.
    // `index` is the key's place in the path, -1 for one that was made up.
    PathKey GetKey(int currentIndex, bool before, int* index = nullptr);
    void SetNewKeys(int key, bool startOver, bool suggest);
    void ChangePosition(float deltaTime);
    // Forgets the key it moved toward, so that the next segment starts afresh.
    void ClearTargetKey() { _targetKey = -1; }

    static Vector3 FixEuler(Vector3 targetKeyEuler);

private:
    Ref<SceneObject> _link;
    Vector3 _targetPosition;
    Vector3 _targetEuler;
    Vector3 _currentPosition;
    Vector3 _currentEuler;
    float _targetTime = 0;
    float _currentTime = 0;
    int _targetKey = -1; // Its place in the path.
};

// One state's animation: the times of its keys, ascending from 0, and its objects.
struct ConstructorStat {
    std::vector<float> Timeline;
    std::vector<KeyAnimationObject> KeyObjects;

    static void Describe(Fields<ConstructorStat>& f);
};

// Moves child objects along key frames, one animation a state. A change of state either plays the rest of the
// timeline faster and then starts the new state, or with auto-suggest turns at once toward the new state's keys from
// where the objects stand.
class KeyAnimationConstructor final : public StateBehaviour {
public:
    Signal<> OnTimelineEnd; // When a timeline ends without looping.

    bool AutoSuggest = false;
    bool Loop = false;
    float SpeedMult = 1; // While speeding up to a change of state.
    bool PlayInEditor = false;

    static void Describe(Fields<KeyAnimationConstructor>& f);

    std::vector<ConstructorStat>& ConstructorStats() { return _constructorStats; }
    int StateIndex() const { return _stateIndex; }
    void SetStateIndex(int index) { _stateIndex = index; }
    ConstructorStat& CurrentStat();
    std::vector<float>& Timeline() { return CurrentStat().Timeline; }
    std::vector<KeyAnimationObject>& Objects() { return CurrentStat().KeyObjects; }
    float GetLastKey() { return Timeline().empty() ? 0 : Timeline().back(); }
    int Key() const { return _key; }

    void SetState(int i) override;
    void SetPause(bool state) override { _pause = state; }
    void SpeedUpTimeline();
    void SpeedUpEnd();
    void NextState();

    // Authoring, on the current state.
    void InsertKey(int index, float time);
    void SaveKey(int index, float time);
    void RemoveKey(int index);
    void RemoveObject(int index);
    void CreateNewKeyAnimationObject();
    void SetKey(int key);
    void AddState();
    void RemoveState();
    void CopyState();
    void SaveRealtimeObjects();

    void OnTick() override;

private:
    void EnterAtFirstKey(int state);
    bool CanSuggest(int state) const;

    ConstructorStat _emptyStats;
    std::vector<ConstructorStat> _constructorStats;
    int _stateIndex = 0;
    float _stateTime = 0;
    int _key = 0;
    bool _speedup = false;
    int _targetIndex = 0;
    bool _pause = false;
};

} // namespace corvane
