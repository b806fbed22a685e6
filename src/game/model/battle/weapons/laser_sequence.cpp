/*
 * Lays out the timing of warning and real lasers along one running clock, and scales the speed of
 * the rail above them while they burn. SetLaserSequence writes delays, lengths and intervals into
 * the lasers, and OnStart finds the rail before ResetEvents hooks up the lasers, since without a
 * rail no handler is added. A laser's start event then applies a factor through Enrage, and its
 * stop event takes the same factor back. _applied remembers which burst holds which factor, and
 * _pauses tells whether a pause has wiped it since.
 */
#include "game/model/battle/weapons/laser_sequence.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"
#include "game/ground/engine_utils/animation/rotators.h"
#include "game/model/battle/weapons/laser.h"

#include <algorithm>
#include <limits>

namespace corvane {
namespace {

const Registered<LaserStruct, LaserSequence> registered;

} // namespace

void LaserStruct::Describe(Fields<LaserStruct>& f) {
    f("warnings", &LaserStruct::warnings);
    f("lasers", &LaserStruct::lasers);
}

void LaserSequence::Describe(Fields<LaserSequence>& f) {
    f("LaserArray", &LaserSequence::_laserArray);
    // Stretches how long the warnings burn, whereas WarningMult below is a factor for the rail's
    // speed.
    f("WarningMultipler", &LaserSequence::_warningMultipler);
    f("FireLength", &LaserSequence::_fireLength);
    f("FireInterval", &LaserSequence::_fireInterval);
    f("StartDelay", &LaserSequence::StartDelay);
    f("Debug", &LaserSequence::_debug);
    f("CustomDelay", &LaserSequence::_customDelay);
    f("OffsetDelay", &LaserSequence::_offsetDelay);
    f("WarningMult", &LaserSequence::_warningMult);
    f("LaserMult", &LaserSequence::_laserMult);
}

Ref<Laser> LaserSequence::LaserIn(const Ref<SceneObject>& object, bool includeInactive) {
    return object ? object->GetComponentInChildren<Laser>(includeInactive ? Inactive::Include : Inactive::Skip)
                  : nullptr;
}

// Layout

void LaserSequence::SetLaserSequence() {
    // t is the running start time. With StartDelay 1, _fireLength 2, _warningMultipler 0.5,
    // _offsetDelay 0.25 and _customDelay 0.5, the first entry's warnings start at 1 and burn for
    // 1, its lasers start at 2.25 and burn for 2, and the next entry starts at 4.75.
    float t = StartDelay;
    for (const LaserStruct& entry : _laserArray) {
        // Stays 0 when an entry has no warning laser, so its real lasers follow after _offsetDelay
        // alone.
        float a = 0;
        for (const Ref<SceneObject>& warning : entry.warnings) {
            const Ref<Laser> laser = LaserIn(warning, true);
            if (!laser)
                continue;
            laser->Damage.Value = 0;
            laser->FireStartDelay = t;
            laser->FireStartAddRandomDelay = 0;
            a = _fireLength * (_warningMultipler > 0 ? _warningMultipler : 1);
            laser->FireLength = a;
            // Length plus interval comes to a + _fireLength + _fireInterval here and for the real
            // lasers below, which keeps both on one cycle: with a 1, _fireLength 2 and
            // _fireInterval 3, that is 1 + 5 and 2 + 4.
            laser->FireInterval = _fireInterval + _fireLength;
            laser->SetWeaponData(laser->Data);
        }
        t += a + _offsetDelay;
        for (const Ref<SceneObject>& object : entry.lasers) {
            const Ref<Laser> laser = LaserIn(object, true);
            if (!laser)
                continue;
            laser->FireStartDelay = t;
            laser->FireStartAddRandomDelay = 0;
            laser->FireLength = _fireLength;
            laser->FireInterval = a + _fireInterval;
            laser->SetWeaponData(laser->Data);
        }
        t += _fireLength + _customDelay;
    }
}

// Factors

void LaserSequence::Enrage(float mult) {
    // mult must not be 0, since it is divided by. _currentSpeed holds the inverse of the factors
    // now in force: from a rail speed of 10, factors 2 and 1.5 give 30 and a _currentSpeed of 1/3,
    // and Enrage with that third brings back 10 and 1.
    if (_pause || !_currentSlot || !_slotHolder)
        return;
    _currentSpeed /= mult;
    _currentSlot->SetRotationSpeed(_currentSlot->RotationSpeed() * mult);
    if (const Ref<EndlessRotating> rotating = _currentSlot->Rotating())
        rotating->ChangeSpeed(1 / mult);
}

// Turns away zero and negative factors, as Enrage divides by the factor and OnLaserStop inverts
// it.
bool LaserSequence::CanSubscribe(float mult) const {
    return _currentSlot && _slotHolder && mult > std::numeric_limits<float>::min();
}

void LaserSequence::OnLaserStart(WeaponBase& laser, float mult) {
    // One factor a burst, however often the burst is heard of.
    if (_pause || std::ranges::any_of(_applied, [&](const Applied& a) { return a.Laser == &laser; }))
        return;
    Enrage(mult);
    _applied.push_back({&laser, mult, _pauses});
}

// Does nothing for a laser without an entry, so a second stop for the same burst leaves the rail
// alone.
void LaserSequence::OnLaserStop(WeaponBase& laser) {
    const auto found = std::ranges::find(_applied, &laser, &Applied::Laser);
    if (found == _applied.end())
        return;
    // A pause since the start has undone the factor already.
    if (found->Pauses == _pauses)
        Enrage(1 / found->Mult);
    _applied.erase(found);
}

void LaserSequence::SetEvents(const Ref<Laser>& laser, float mult) {
    if (!laser || !CanSubscribe(mult))
        return;
    // Once per laser, however often the events are set again.
    laser->FireStartEvent.RemoveAll(Owner(this));
    laser->FireStopEvent.RemoveAll(Owner(this));
    laser->FireStartEvent.Add({this, [this, mult](WeaponBase& weapon) { OnLaserStart(weapon, mult); }});
    laser->FireStopEvent.Add({this, [this](WeaponBase& weapon) { OnLaserStop(weapon); }});
}

void LaserSequence::ResetEvents() {
    for (const LaserStruct& entry : _laserArray) {
        for (const Ref<SceneObject>& warning : entry.warnings)
            SetEvents(LaserIn(warning, true), _warningMult);
        for (const Ref<SceneObject>& object : entry.lasers)
            SetEvents(LaserIn(object, true), _laserMult);
    }
}

void LaserSequence::OnStart() {
    if (_debug)
        SetLaserSequence();
    // Climbs from the parent and keeps the first rail met, so a nearer one wins over those higher
    // up.
    for (Ref<SceneObject> node = Node().Parent(); node; node = node->Parent())
        for (const Ptr<Component>& component : node->Components())
            if (auto* rail = dynamic_cast<IRailRotation*>(component.Get()); rail && !_currentSlot) {
                _currentSlot = rail;
                _slotHolder = Ref<Object>(component.Get());
            }
    ResetEvents();
}

// Phases

void LaserSequence::SetState(int) {
    // The timing is rewritten for inactive lasers too, but the loops below stop and reset just the
    // active ones. The state number plays no part.
    SetLaserSequence();
    for (const LaserStruct& entry : _laserArray) {
        for (const Ref<SceneObject>& warning : entry.warnings) {
            const Ref<Laser> laser = LaserIn(warning, false);
            if (!laser)
                continue;
            // The burst that this stops gives back the factor that it applied.
            OnLaserStop(*laser);
            // The handlers go before the fire is ended, so that ending it cannot reach them.
            laser->FireStartEvent.Clear();
            laser->FireStopEvent.Clear();
            laser->TriggerEndFire();
            laser->ResetCycle();
            if (!CanSubscribe(_warningMult))
                continue;
            // Serves until the next warning burst. It applies that burst's factor, then
            // ResetEvents gives the lasers of the whole sequence their start and stop handlers, so
            // that the stop of this same burst is heard.
            laser->FireStartEvent.Add({this, [this](WeaponBase& weapon) {
                                           OnLaserStart(weapon, _warningMult);
                                           weapon.FireStartEvent.Clear();
                                           weapon.FireStopEvent.Clear();
                                           ResetEvents();
                                       }});
        }
        for (const Ref<SceneObject>& object : entry.lasers) {
            const Ref<Laser> laser = LaserIn(object, false);
            if (!laser)
                continue;
            // The burst that this stops gives back the factor that it applied.
            OnLaserStop(*laser);
            laser->FireStartEvent.Clear();
            laser->FireStopEvent.Clear();
            laser->TriggerEndFire();
            laser->ResetCycle();
        }
    }
}

void LaserSequence::SetPause(bool pause) {
    if (pause) {
        // Has to run before _pause is set, since Enrage ignores calls while paused. It returns the
        // rail to its unscaled speed, and the raised count keeps OnLaserStop from undoing older
        // factors again. Lifting the pause restores no factor; the next burst to start brings one.
        Enrage(_currentSpeed);
        ++_pauses;
    }
    _pause = pause;
}

} // namespace corvane
