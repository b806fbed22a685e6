#pragma once

#include "base/math/curve.h"
#include "game/ground/engine_utils/animation/state_behaviour.h"
#include "game/model/battle/weapons/bullet.h"
#include "game/model/battle/weapons/gun.h"

#include <string>
#include <vector>

namespace corvane {

class SequenceGunHelper;

// The templates of one shot of a sequence.
struct SequenceBulletList {
    std::vector<Ref<Bullet>> _bullets;

    SequenceBulletList() = default;
    explicit SequenceBulletList(std::vector<Ref<Bullet>> bullets) : _bullets(std::move(bullets)) {}
    static void Describe(Fields<SequenceBulletList>& f);
    const std::vector<Ref<Bullet>>& Bullets() const { return _bullets; }
};

// One pattern of a sequence gun: curves over a period of shots, and what happens to the bullets in flight after each
// full period.
struct SequenceState {
    enum class SpawnDistribution : int32_t { Discrete = 0, Random = 1, RanDiscrete = 2 };
    enum class TriggerType : int32_t { SpeedChange = 0, Targeting = 1, Explode = 2 };

    static void Describe(Fields<SequenceState>& f);

    // The older form, one template an entry, becomes one list an entry.
    void ConvertBullets();
    std::string ToString() const;
    bool HasTrigger(TriggerType trigger) const;
    const std::vector<float>& DamageValues() const { return _damageArray; }

    SpawnDistribution _fireType = SpawnDistribution::Discrete;
    std::vector<Ref<Bullet>> _bullets;
    std::vector<SequenceBulletList> _bulletSeq;
    std::vector<float> _damageArray;
    int32_t _curvePeriod = 0;
    Curve _angleCurve = Curve::Constant(0);
    Curve _gunAngleOffsetCurve = Curve::Constant(0);
    Curve _ranPowerCurve = Curve::Constant(1);
    Curve _offsetCurve;
    Curve _offsetInRowCurve;
    Curve _bulletCountCurve = Curve::Constant(1);
    Curve _bulletSpeedMultCurve = Curve::Constant(1);
    Curve _bulletInRowSpeedMultCurve = Curve::Constant(1);
    float _anglePrecision = 0.00001f;
    float _triggerTime = 0;
    std::vector<TriggerType> _activeTriggers;
    float _speedSet = 0;
    bool _targetSet = false;
};
CORVANE_ENUM(SequenceState::SpawnDistribution, Discrete, Random, RanDiscrete)
CORVANE_ENUM(SequenceState::TriggerType, SpeedChange, Targeting, Explode)

// A gun whose every shot is a patterned volley that follows the curves of its current state over a repeating period
// of shots; after each full period, timed triggers may re-speed, retarget or set off the bullets still in flight.
class SequenceGun : public Gun {
public:
    static void Describe(Fields<SequenceGun>& f);

    const SequenceState& CurrentState() const { return _currentState; }
    void SetCurrentState(const SequenceState& state) { _currentState = state; }
    int32_t CurrentWave() const { return _currentWave; }
    void SetCurrentWave(int32_t wave) { _currentWave = wave; }
    // Back to the start of the cycle, releasing the tracked bullets.
    void Reset() { ResetState(); }
    size_t TrackedBullets() const;
    // The bullets fired and still alive, by their tokens; released ones are empty.
    const std::vector<Ref<Bullet>>& BulletsInSequence() const { return _bulletsInSeq; }

protected:
    void OnPrepare() override;
    void OnFireStart() override;
    void ResetState() override;
    Routine DoPreloadEnumerator(bool isAce) override;
    void DoFire(float offsetTime) override;

private:
    void FireOne(float angle, float damageFactor, float offsetTime, bool first);
    void OnBulletPushed(Ref<Bullet> bullet);
    void Release(Bullet& bullet);
    Routine Triggers();

    bool _enableCustomDebugMessage = false;
    SequenceState _currentState;
    Ref<SequenceGunHelper> _helper;
    int32_t _bulletSeqIndex = 0;
    SequenceBulletList _currentBulletSeq;
    int32_t _bulletIndex = 0;
    std::vector<Ref<Bullet>> _bulletsInSeq; // By token; released slots are empty.
    int32_t _currentWave = 0;
    std::string _customDebugLogMessage;
};

// Switches its sequence gun between states as the phases go.
class SequenceGunHelper final : public StateBehaviour {
public:
    static void Describe(Fields<SequenceGunHelper>& f);

    void SetState(int state) override;
    void Reload() { SetState(_currentStateIndex); }
    const std::vector<SequenceState>& States() const { return _state; }

    int32_t StateOffset = 0;

protected:
    void OnPrepare() override;
    void OnCreate() override;

private:
    std::vector<SequenceState> _state;
    Ref<SequenceGun> _gun;
    int32_t _currentStateIndex = 0;
};

// A bullet kind of its own for templates; it flies as any bullet.
class SidewallBullet final : public Bullet {};

} // namespace corvane
