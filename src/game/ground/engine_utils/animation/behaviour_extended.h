#pragma once

#include "base/math/vector.h"
#include "engine/scene/component.h"

namespace corvane {

// Runs calls later, after a time or some frame ends, and turns its object toward points. Every wait ends without a
// call when the object is deactivated or destroyed.
class BehaviourExtended : public Component {
public:
    using DelegateMethod = Action;

    // Independent waits, on real time or scaled game time.
    void ExecuteOverTime(DelegateMethod method, float time, bool realtime);
    // Each call postpones the one pending call, which then runs the method given last. Real time.
    void ExecuteSingleOverTime(DelegateMethod method, float time);
    // At each of max(1, ceil(frames)) frame ends.
    void ExecuteForFrames(DelegateMethod method, float frames);
    // Once, at the last of max(1, ceil(frames)) frame ends.
    void ExecuteOverFrames(DelegateMethod method, float frames);

    // Turns about z toward the target as it lies on the game plane under the camera; `current` is this object when
    // null.
    void LookAt(float deltaTime, Vector3 target, float rotationSpeed, SceneObject* current = nullptr,
                bool inverse = false);
    void LookAt(float deltaTime, const SceneObject& target, float rotationSpeed, SceneObject* current = nullptr,
                bool inverse = false);
    void LookAt2D(float deltaTime, Vector3 target, float rotationSpeed, SceneObject* current = nullptr);
    void LookAt2D(float deltaTime, const SceneObject& target, float rotationSpeed, SceneObject* current = nullptr);

private:
    Routine AfterTime(DelegateMethod method, float time, bool realtime);
    Routine AfterSingle(float time);
    Routine ForFrames(DelegateMethod method, float frames);
    Routine OverFrames(DelegateMethod method, float frames);

    DelegateMethod _singleMethod;
    RoutineHandle _single;
};

// Something that a phase does, given its body by a subclass.
class BehaviourAction : public Component {
public:
    virtual void Run() {}
};

} // namespace corvane
