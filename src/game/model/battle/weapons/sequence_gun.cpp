/*
 * Fires volleys whose spread, count, speed and offsets follow curves over a repeating period of
 * shots, and acts on the bullets in flight some time after a period ends. DoFire places the shot
 * on the curves and hands each bullet's angle to FireOne, which picks a template, fires it and
 * files the bullet in _bulletsInSeq under its token. Triggers later walks that registry, while
 * Release takes a bullet out when it is pushed or the gun is reset. The helper swaps the gun's
 * state by phase, after converting old-style bullet lists.
 */
#include "game/model/battle/weapons/sequence_gun.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "base/math/random.h"
#include "engine/scene/scene_object.h"
#include "game/model/battle/weapons/bullet_kinds.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

const Registered<SequenceBulletList, SequenceState, SequenceGun, SequenceGunHelper, SidewallBullet> registered;

} // namespace

void SequenceBulletList::Describe(Fields<SequenceBulletList>& f) {
    f("Bullets", &SequenceBulletList::_bullets);
}

void SequenceState::Describe(Fields<SequenceState>& f) {
    f("FireType", &SequenceState::_fireType);
    f("Bullets", &SequenceState::_bullets);
    f("BulletSeq", &SequenceState::_bulletSeq);
    f("DamageArray", &SequenceState::_damageArray);
    f("CurvePeriod", &SequenceState::_curvePeriod);
    f("AngleCurve", &SequenceState::_angleCurve);
    f("GunAngleOffsetCurve", &SequenceState::_gunAngleOffsetCurve);
    f("RanPowerCurve", &SequenceState::_ranPowerCurve);
    f("OffsetCurve", &SequenceState::_offsetCurve);
    f("OffsetInRowCurve", &SequenceState::_offsetInRowCurve);
    f("BulletCountCurve", &SequenceState::_bulletCountCurve);
    f("BulletSpeedMultCurve", &SequenceState::_bulletSpeedMultCurve);
    f("BulletInRowSpeedMultCurve", &SequenceState::_bulletInRowSpeedMultCurve);
    f("AnglePrecision", &SequenceState::_anglePrecision);
    f("TriggerTime", &SequenceState::_triggerTime);
    f("ActiveTriggers", &SequenceState::_activeTriggers);
    f("SpeedSet", &SequenceState::_speedSet);
    f("TargetSet", &SequenceState::_targetSet);
}

void SequenceState::ConvertBullets() {
    if (_bullets.empty())
        return;
    // Old-style entries replace whatever _bulletSeq held. Emptying _bullets afterwards makes a
    // second call return early.
    _bulletSeq.clear();
    for (const Ref<Bullet>& bullet : _bullets)
        _bulletSeq.emplace_back(std::vector<Ref<Bullet>>{bullet});
    _bullets.clear();
}

std::string SequenceState::ToString() const {
    return Args("{0} {1}", _bulletSeq.size(), _triggerTime);
}

bool SequenceState::HasTrigger(TriggerType trigger) const {
    return std::ranges::find(_activeTriggers, trigger) != _activeTriggers.end();
}

void SequenceGun::Describe(Fields<SequenceGun>& f) {
    f.Base<Gun>();
    f("EnableCustomDebugMessage", &SequenceGun::_enableCustomDebugMessage);
    f("CurrentState", &SequenceGun::_currentState);
    f("Helper", &SequenceGun::_helper);
}

void SequenceGunHelper::Describe(Fields<SequenceGunHelper>& f) {
    f("State", &SequenceGunHelper::_state);
    f("Gun", &SequenceGunHelper::_gun);
    f("StateOffset", &SequenceGunHelper::StateOffset);
}

// The gun

void SequenceGun::OnPrepare() {
    Gun::OnPrepare();
    _currentState.ConvertBullets();
    if (!_helper)
        _helper = Node().GetComponentInChildren<SequenceGunHelper>(Inactive::Include);
}

size_t SequenceGun::TrackedBullets() const {
    // Counts filled slots rather than the vector's size, as released bullets leave holes in the
    // middle.
    return static_cast<size_t>(std::ranges::count_if(_bulletsInSeq, [](const Ref<Bullet>& b) { return bool(b); }));
}

void SequenceGun::OnFireStart() {
    if (_enableCustomDebugMessage) {
        // The text gathered during one burst is logged when the next one starts, then begun anew.
        if (!_customDebugLogMessage.empty())
            Log::Error("{0}", _customDebugLogMessage);
        _customDebugLogMessage = Args("[SequenceGun] {0}\n", Node().Name());
    }
    Gun::OnFireStart();
}

void SequenceGun::ResetState() {
    Gun::ResetState();
    _bulletSeqIndex = 0;
    // Walks a copy, as Release empties the registry slot of the bullet it is working on; the copy
    // still holds that bullet.
    for (const Ref<Bullet>& bullet : std::vector<Ref<Bullet>>(_bulletsInSeq))
        if (bullet)
            Release(*bullet);
    _bulletsInSeq.clear();
    _currentWave = 0;
}

void SequenceGun::DoFire(float offsetTime) {
    const SequenceState& s = _currentState;
    // Checked before use, because a newly set state may have fewer lists than the one before.
    if (_bulletSeqIndex >= static_cast<int32_t>(s._bulletSeq.size()))
        _bulletSeqIndex = 0;
    const auto index = static_cast<size_t>(_bulletSeqIndex);
    if (!s._bulletSeq.empty())
        _currentBulletSeq = s._bulletSeq[index];
    // A shot past the end of the damage values passes a factor of 0 to FireGun. Without bullet
    // lists the index is 0 for every shot, so the first value applies throughout.
    const float factor = index < s._damageArray.size() ? s._damageArray[index] : 0;
    ++_bulletSeqIndex;

    // The first of these above 1 sets the period: _curvePeriod, MaxShootsAtOnce, the number of
    // bullet lists.
    int period = 1;
    if (s._curvePeriod > 1)
        period = s._curvePeriod;
    else if (MaxShootsAtOnce > 1)
        period = MaxShootsAtOnce;
    else if (s._bulletSeq.size() >= 2)
        period = static_cast<int>(s._bulletSeq.size());
    // Maps the shots of a period onto 0 to 1: with a period of 5, waves 0 to 4 read the curves at
    // 0, 0.25, 0.5, 0.75 and 1. A period of 1 stays at 0, which avoids dividing by 0.
    const float t = period >= 2 ? static_cast<float>(_currentWave) / static_cast<float>(period - 1) : 0;
    if (_enableCustomDebugMessage && _currentWave == 0)
        _customDebugLogMessage += Args("period {0} (curve {1}, shots {2}, lists {3})\n", period, s._curvePeriod,
                                       MaxShootsAtOnce, s._bulletSeq.size());
    if (++_currentWave >= period) {
        // Started before this last shot's own bullets exist. Triggers waits first and reads the
        // registry afterwards, so bullets added during the wait are covered as well.
        StartRoutine(Triggers());
        _currentWave = 0;
    }

    const float a = s._angleCurve.Evaluate(t);
    const float o = s._gunAngleOffsetCurve.Evaluate(t);
    // Rounds up, so a curve value of 2.1 fires 3 bullets. At 0 or below the shot fires none but
    // still counts towards the period.
    const int n = static_cast<int>(std::ceil(s._bulletCountCurve.Evaluate(t)));
    const float sp = s._bulletSpeedMultCurve.Evaluate(t);
    if (!s._offsetCurve.IsEmpty())
        Offset = s._offsetCurve.Evaluate(t);
    const float r = s._ranPowerCurve.IsEmpty() ? 0 : s._ranPowerCurve.Evaluate(t);
    // _currentWave has moved on by now: in a period of 3 the logged waves are 1, 2 and 0.
    if (_enableCustomDebugMessage)
        _customDebugLogMessage += Args("wave {0} t {1} spread {2} offset {3}\n", _currentWave, t, a, o);
    for (int k = 0; k < n; ++k) {
        const float u = n > 1 ? static_cast<float>(k) / static_cast<float>(n - 1) : 0;
        // The row's factor is multiplied by the shot's when that is above 0, with a row value of 0
        // or less counting as 1: sp 2 and row 1.5 give 3, sp 2 and row 0 give 2. If the result is
        // not above 0, the gun's multiplier stays as it was.
        float speed = s._bulletInRowSpeedMultCurve.Evaluate(u);
        if (sp > 0)
            speed = sp * (speed > 0 ? speed : 1);
        if (!s._offsetInRowCurve.IsEmpty())
            SetOffsetInRow(s._offsetInRowCurve.Evaluate(u));
        if (speed > 0)
            ExtraBulletSpeedMultipier = speed;
        float d = 0;
        switch (s._fireType) {
        // Even steps across the spread: a spread of 60 and 4 bullets give -30, -10, 10 and 30.
        case SequenceState::SpawnDistribution::Discrete: d = -a / 2 + (a / 2 - -a / 2) * u; break;
        case SequenceState::SpawnDistribution::Random: d = Random::Current().Range(-a / 2, a / 2); break;
        case SequenceState::SpawnDistribution::RanDiscrete: {
            // Each bullet draws from a window a * r wide, and the windows are spaced from one edge
            // of the spread to the other. With a 60, r 0.2 and n 4 the step is 16, so they run
            // from -30 to -18, -14 to -2, 2 to 14 and 18 to 30. At r 1 the step is 0 and every
            // window covers the whole spread.
            const float step = (a - a * r) / static_cast<float>(n > 1 ? n - 1 : 1);
            const float low = step * static_cast<float>(k) - a / 2;
            const float v = Random::Current().Range(low, low + a * r);
            // Snaps the angle to multiples of the precision: 12 with a precision of 5 becomes 10.
            // The tiny fallback keeps the division away from 0 and negative steps.
            const float p = s._anglePrecision > 0 ? s._anglePrecision : 0.00001f;
            d = p * std::nearbyint(v / p); // Halves go to the even multiple.
            break;
        }
        default: continue;
        }
        if (_enableCustomDebugMessage)
            _customDebugLogMessage +=
                Args("  bullet {0} angle {1} row {2} speed {3}\n", k, o + d, OffsetInRow(), speed);
        FireOne(o + d, factor, offsetTime, k == 0);
    }
}

void SequenceGun::FireOne(float angle, float damageFactor, float offsetTime, bool first) {
    if (!_currentBulletSeq.Bullets().empty()) {
        // _bulletIndex carries on from shot to shot: a list of 3 templates fired 2 at a time gives
        // the first and second, then the third and first. The check comes before the use because
        // the next shot's list may be shorter.
        if (_bulletIndex >= static_cast<int32_t>(_currentBulletSeq.Bullets().size()))
            _bulletIndex = 0;
        SetCurrentBullet(_currentBulletSeq.Bullets()[static_cast<size_t>(_bulletIndex++)]);
    } else if (DefaultBulletPrefab) {
        SetCurrentBullet(DefaultBulletPrefab);
    } else {
        Log::Error("Bullet Sequence and Default Bullet is empty, {0}", Node().Name());
    }
    const Ref<Bullet> bullet = FireGun(offsetTime, angle, first, damageFactor);
    if (!bullet)
        return;
    bullet->PushEvent.Add(this, &SequenceGun::OnBulletPushed);
    _bulletsInSeq.push_back(bullet);
    // The token is the bullet's slot number, so slots must not be moved while their bullets are
    // tracked.
    bullet->SetSequenceRegistryToken(static_cast<int>(_bulletsInSeq.size() - 1));
}

void SequenceGun::Release(Bullet& bullet) {
    bullet.PushEvent.RemoveAll(corvane::Owner(this));
    const int token = bullet.SequenceRegistryToken();
    // The slot is emptied only if it still holds this very bullet, so a stale token cannot drop
    // another bullet's entry.
    if (token >= 0 && token < static_cast<int>(_bulletsInSeq.size()) &&
        _bulletsInSeq[static_cast<size_t>(token)].Get() == &bullet)
        _bulletsInSeq[static_cast<size_t>(token)] = nullptr;
    bullet.SetSequenceRegistryToken(-1);
    // Sets the follow flag to the opposite of what the trigger sets, so that the bullet does not
    // leave with the trigger's choice.
    if (_currentState.HasTrigger(SequenceState::TriggerType::Targeting))
        bullet.SetFollowTarget(!_currentState._targetSet);
}

// Only empty slots at the tail are cut, which leaves the other tokens right: if A and C hold slots
// 0 and 2 and C is pushed, slots 2 and 1 go and A keeps 0.
void SequenceGun::OnBulletPushed(Ref<Bullet> bullet) {
    if (bullet)
        Release(*bullet);
    // Keep the registry from growing with the holes of bullets long gone.
    while (!_bulletsInSeq.empty() && !_bulletsInSeq.back())
        _bulletsInSeq.pop_back();
}

Routine SequenceGun::Triggers() {
    co_yield WaitSeconds(_currentState._triggerTime);
    // Read after the wait, so a state set in the meantime decides what happens to the bullets,
    // though the length of the wait came from the old one.
    const SequenceState& s = _currentState;
    const bool explode = s.HasTrigger(SequenceState::TriggerType::Explode);
    // A copy, because a bullet pushed during the walk shortens _bulletsInSeq through
    // OnBulletPushed.
    for (const Ref<Bullet>& bullet : std::vector<Ref<Bullet>>(_bulletsInSeq)) {
        if (!bullet || bullet->InPool)
            continue;
        // Under Explode a bomb is done with here, while bullets of other kinds still take the
        // speed and target triggers.
        if (explode)
            if (const Ref<Bomb> bomb = bullet.As<Bomb>()) {
                bomb->TriggerDeath();
                continue;
            }
        if (s.HasTrigger(SequenceState::TriggerType::SpeedChange))
            bullet->SetMaxSpeed(s._speedSet);
        if (s.HasTrigger(SequenceState::TriggerType::Targeting))
            bullet->SetFollowTarget(s._targetSet);
    }
}

Routine SequenceGun::DoPreloadEnumerator(bool isAce) {
    co_yield Gun::DoPreloadEnumerator(isAce);
    if (!_helper)
        _helper = Node().GetComponentInChildren<SequenceGunHelper>(Inactive::Include);
    const auto preload = [&](const SequenceState& state) -> std::vector<Ref<Bullet>> {
        std::vector<Ref<Bullet>> all;
        for (const SequenceBulletList& list : state._bulletSeq)
            for (const Ref<Bullet>& bullet : list.Bullets())
                if (bullet)
                    all.push_back(bullet);
        return all;
    };
    std::vector<Ref<Bullet>> templates;
    // A helper can switch the gun to any of its states, so the templates of all of them are
    // gathered instead of the current state's. A template listed twice is yielded twice.
    if (_helper)
        for (const SequenceState& state : _helper->States())
            for (const Ref<Bullet>& bullet : preload(state))
                templates.push_back(bullet);
    else
        templates = preload(_currentState);
    for (const Ref<Bullet>& bullet : templates)
        co_yield bullet->PreloadEnumerator(isAce);
}

// The helper

void SequenceGunHelper::OnPrepare() {
    if (!_gun)
        _gun = Node().GetComponentInParent<SequenceGun>(Inactive::Include);
    if (_state.empty())
        Log::Warning("{0}", "[SequenceGunHelper] Asset " + Node().Name() + " State array is null");
    for (SequenceState& state : _state)
        state.ConvertBullets();
}

void SequenceGunHelper::OnCreate() {
    // SetState needs the gun and the converted states, so the preparation is run first.
    OnPrepare();
    SetState(0);
}

void SequenceGunHelper::SetState(int state) {
    // Kept as asked for, before offset and clamping, so that Reload repeats the same request.
    _currentStateIndex = state;
    if (!_gun)
        return;
    _gun->SetCurrentWave(-1);
    if (_state.empty())
        return;
    // Has to come before the new state is set, since Release reads the current state's triggers to
    // undo their targeting. It also puts the wave back to 0.
    _gun->Reset();
    // With 3 states and a StateOffset of 1, states 0, 1 and 2 pick entries 1, 2 and 2. An empty
    // list must have returned before this, as its upper bound would be -1, below the lower one.
    const int index = std::clamp(state + StateOffset, 0, static_cast<int>(_state.size()) - 1);
    _gun->SetCurrentState(_state[static_cast<size_t>(index)]);
}

} // namespace corvane
