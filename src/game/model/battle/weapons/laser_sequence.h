#pragma once

#include "game/ground/engine_utils/animation/state_behaviour.h"

#include <vector>

namespace corvane {

class EndlessRotating;
class Laser;
class WeaponBase;

// What a laser sequence speeds up and slows down: the turning of the rail that carries it.
class IRailRotation {
public:
    virtual ~IRailRotation() = default;
    virtual float RotationSpeed() const = 0;
    virtual void SetRotationSpeed(float speed) = 0;
    // The rail's endless rotation, if it has one.
    virtual Ref<EndlessRotating> Rotating() const = 0;
};

// One entry of a sequence: harmless warning lasers first, then the real ones.
struct LaserStruct {
    std::vector<Ref<SceneObject>> warnings;
    std::vector<Ref<SceneObject>> lasers;

    static void Describe(Fields<LaserStruct>& f);
};

// Times a group of lasers on a turning rail: in each entry warnings fire, then the lasers, entry after entry; while a
// warning or a laser fires, the rail turns faster or slower by a factor.
class LaserSequence final : public StateBehaviour {
public:
    static void Describe(Fields<LaserSequence>& f);

    void SetLaserSequence();
    void SetState(int state) override;
    void SetPause(bool pause) override;
    void Enrage(float mult);
    void ResetEvents();

    float FireLength() const { return _fireLength; }
    void SetFireLength(float value) { _fireLength = value; }
    float FireInterval() const { return _fireInterval; }
    void SetFireInterval(float value) { _fireInterval = value; }
    float CurrentSpeed() const { return _currentSpeed; }

    float StartDelay = 0;

protected:
    void OnStart() override;

private:
    // A factor that a burst applied, and the pause count when it did.
    struct Applied {
        WeaponBase* Laser;
        float Mult;
        int Pauses;
    };

    static Ref<corvane::Laser> LaserIn(const Ref<SceneObject>& object, bool includeInactive);
    bool CanSubscribe(float mult) const;
    void SetEvents(const Ref<corvane::Laser>& laser, float mult);
    void OnLaserStart(WeaponBase& laser, float mult);
    void OnLaserStop(WeaponBase& laser);

    std::vector<LaserStruct> _laserArray;
    float _warningMultipler = 0;
    float _fireLength = 0;
    float _fireInterval = 0;
    bool _debug = false;
    float _customDelay = 0;
    float _offsetDelay = 0;
    float _warningMult = 1;
    float _laserMult = 1;
    IRailRotation* _currentSlot = nullptr;
    Ref<Object> _slotHolder; // Keeps _currentSlot from dangling.
    float _currentSpeed = 1;
    bool _pause = false;
    std::vector<Applied> _applied;
    int _pauses = 0;
};

} // namespace corvane
