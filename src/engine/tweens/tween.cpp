/*
 * Turns time into values. A tween adds up frame time, and Seek makes it a position without the
 * delay, then a loop and the seconds within it, which the virtual Show puts on screen. Playing,
 * completing and being driven by a sequence all go through Seek, so start, loop and end callbacks
 * are decided there alone. A sequence is a tween whose Show seeks its entries in turn. Callbacks
 * may complete or kill a tween in the middle of this, so state is stored before each call and
 * checked after it.
 */
#include "engine/tweens/tween.h"

#include "base/block_pool.h"
#include "base/located.h"
#include "base/log.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <limits>

namespace corvane {
namespace {

// When a frame spans more loops than this, only the last ones are played through.
constexpr int MaxLoopsInFrame = 64;
constexpr double Never = std::numeric_limits<double>::infinity();

} // namespace

void* Tween::operator new(size_t size) {
    return BlockPool::Take(size);
}

void Tween::operator delete(void* block, size_t size) noexcept {
    BlockPool::Give(block, size);
}

Ref<Tween> Tween::SetLoops(int count, LoopType type) {
    _loops = count < 0 ? Forever : std::max(count, 1);
    return Set(_loopType, type);
}

// Begins right away, and marks it so that Seek does not read the start value again after the ends
// are swapped. A second call does nothing.
Ref<Tween> Tween::From() {
    if (IsAlive() && !std::exchange(_begun, true)) {
        Begin();
        SwapEnds();
        Show(0, 0, InnerCallbacks::Skip);
    }
    return this;
}

// A curve wins over the ease, and is stretched so that its last key falls at the end of the loop.
float Tween::Shaped(float t) const {
    if (!_curve.IsEmpty())
        return _curve.Evaluate(t * _curve.EndTime());
    return Eased(_ease == Ease::Unset ? DefaultEase : _ease, t);
}

// A tween of no length has length 0 even when endless, so it completes at its first Seek.
double Tween::PlayLength() const {
    if (_duration <= 0)
        return 0;
    return _loops == Forever ? Never : static_cast<double>(_duration) * _loops;
}

// The cap matters at the very end: three loops of 0.5 s at 1.5 s give 3, which is held to 2, the
// last loop.
int Tween::LoopAt(double position) const {
    const int loop = _duration > 0 ? std::max(0, FloorToInt(position / _duration)) : 0;
    return _loops == Forever ? loop : std::min(loop, _loops - 1);
}

void Tween::Advance() {
    const float delta = (_unscaled ? Time::UnscaledDelta() : Time::Delta()) * _timeScale;
    // A tween with neither delay nor duration completes even while time stands still.
    if (_paused || (delta <= 0 && _delay + _duration > 0))
        return;
    _elapsed += delta;
    Seek(_elapsed, true, InnerCallbacks::Run);
}

void Tween::Complete(InnerCallbacks inner) {
    if (_nested || PlayLength() == Never)
        return;
    // The end kills the tween and runs callbacks, which may drop the last other reference.
    const Ptr<Tween> held = this;
    Seek(Never, true, inner);
}

void Tween::Kill(bool complete) {
    const Ptr<Tween> held = this;
    if (complete)
        Complete();
    // Completing normally ends in a Kill of its own, so OnKill must not be called again.
    if (IsDestroyed())
        return;
    MarkDestroyed();
    OnKilled();
    Call(_onKill);
}

// Any callback may complete or kill the tween; `overtaken` notices both.
void Tween::Seek(double elapsed, bool callbacks, InnerCallbacks inner) {
    const double position = elapsed < _delay ? NotReached : std::min(elapsed - _delay, PlayLength());
    if (!IsAlive() || position == _position)
        return;
    const Ptr<Object> owner = _owner.Lock();
    const double before = std::exchange(_position, position);
    // A callback that seeks this tween again leaves another position behind, and the outer call
    // then stops.
    const auto overtaken = [&] { return !IsAlive() || _position != position; };
    const auto call = [&](const Action& action) {
        if (callbacks && !overtaken())
            Call(action);
    };

    if (position == NotReached) {
        ShowLoop(0, 0, InnerCallbacks::Skip);
        return Rewind();
    }
    if (!std::exchange(_started, true))
        call(_onStart);
    // After OnStart, so that what it changes is part of the start value.
    if (!overtaken() && !std::exchange(_begun, true))
        Begin();

    const int loop = LoopAt(position);
    // Loops of 0.5 s going from 0.4 to 1.2 show the ends of loops 0 and 1, then loop 2 at 0.2.
    for (int ended = std::max(LoopAt(before), loop - MaxLoopsInFrame); ended < loop && !overtaken(); ++ended) {
        ShowLoop(ended, _duration, inner);
        if (_loopType != LoopType::Yoyo && !overtaken())
            Rewind();
    }
    if (overtaken())
        return;

    const bool isAtEnd = position >= PlayLength();
    // At the end the full duration is used, not the remainder, so rounding cannot leave the value
    // short.
    ShowLoop(loop, isAtEnd ? _duration : static_cast<float>(position - static_cast<double>(loop) * _duration), inner);
    call(_onUpdate);
    if (!isAtEnd)
        return;
    call(_onComplete);
    // A nested tween stays alive, since its sequence may seek it back for another loop.
    if (!_nested)
        Kill();
}

void Tween::ShowLoop(int loop, float seconds, InnerCallbacks inner) {
    // Odd loops run back, so an even count ends at the start value.
    const bool backward = _loopType == LoopType::Yoyo && loop % 2 == 1;
    Show(backward ? _duration - seconds : seconds, _loopType == LoopType::Incremental ? loop : 0, inner);
}

void Tween::Call(const Action& action) const {
    Guarded(action, [&] { return LocationOf(_owner.Lock().Get()); });
}

Ref<TweenSequence> TweenSequence::Append(Ref<Tween> tween) {
    // Stored before the insertion moves the end, so that a later Join starts together with this
    // tween.
    _lastAppendedAt = _duration;
    return Join(std::move(tween));
}

Ref<TweenSequence> TweenSequence::Insert(float at, Ref<Tween> tween) {
    if (!tween)
        return this;
    if (_started || tween->_started || tween->_nested || tween == this)
        throw StateError("A tween can be put into a sequence only once, and before either has started");
    tween->_nested = true;
    // An endless entry would give the sequence no end.
    if (tween->_loops == Forever)
        tween->_loops = 1;

    // The delay becomes part of the place, so that entries begin in the order of the list.
    at = std::max(0.0f, at) + std::exchange(tween->_delay, 0);
    const float endsAt = at + static_cast<float>(tween->PlayLength());
    // Entries with equal starts keep the order in which they were put in.
    _entries.insert(std::ranges::upper_bound(_entries, at, {}, &Entry::At), {at, endsAt, tween.Lock()});
    _duration = std::max(_duration, endsAt);
    return this;
}

Ref<TweenSequence> TweenSequence::AppendInterval(float seconds) {
    _lastAppendedAt = _duration;
    _duration += std::max(0.0f, seconds);
    return this;
}

Ref<TweenSequence> TweenSequence::AppendCallback(Action action) {
    _lastAppendedAt = _duration;
    return InsertCallback(_duration, std::move(action));
}

Ref<TweenSequence> TweenSequence::InsertCallback(float at, Action action) {
    // An empty sequence has no length, so it completes, and runs the action, as soon as its place
    // is reached.
    const Ptr<Tween> moment = Make<TweenSequence>(_owner);
    return Insert(at, moment->OnComplete(std::move(action)));
}

void TweenSequence::Show(float seconds, int, InnerCallbacks inner) {
    const bool isEased = _ease > Ease::Linear || !_curve.IsEmpty();
    // Some eases overshoot, hence the clamp.
    const double time = isEased ? Math::Clamp01(Progress(seconds)) * _duration : seconds;
    if (time < _time)
        return SeekBack(time);
    _time = time;
    // Stops when an entry's callback has killed the sequence or moved it to another time.
    for (size_t i = 0; i < _entries.size() && IsAlive() && _time == time; ++i) {
        const Entry& entry = _entries[i];
        entry.Child->Seek(time >= entry.EndsAt ? Never : time - entry.At, inner == InnerCallbacks::Run, inner);
    }
}

// The last first, so that where two tweens share a value the earlier one has the last word.
void TweenSequence::SeekBack(double time) {
    // Coming from Rewind the time is before every start, so the next Show runs forward through all
    // entries again.
    _time = time;
    for (auto entry = _entries.rbegin(); entry != _entries.rend(); ++entry)
        entry->Child->Seek(time >= entry->EndsAt ? Never : time - entry->At, false, InnerCallbacks::Skip);
}

// The system does not hold the entries, so they end here, before the sequence's own OnKill.
void TweenSequence::OnKilled() {
    for (const Entry& entry : _entries)
        entry.Child->Kill();
}

} // namespace corvane
