#pragma once

#include "base/math/curve.h"
#include "base/routine.h"
#include "engine/tweens/ease.h"

namespace corvane {

// What each further loop does: the same again, the way back, or the same way on from where the last one ended.
enum class LoopType : int32_t { Restart, Yoyo, Incremental };
CORVANE_ENUM(LoopType, Restart, Yoyo, Incremental)

// Whether completing a sequence early runs the callbacks of what is in it. Its own always run.
enum class InnerCallbacks : uint8_t { Run, Skip };

// Something that changes over a time. The functions of tweens.h make one, and it starts by itself in the next tween
// phase, so it can be set up first:
//
//     _pop = Tweens::Scale(_icon, 1, 0.2f)->SetEase(Ease::OutBack)->OnComplete({this, &Slot::OnShown});
//     co_yield _pop;
//
// It ends with its owner. A Ref to it reads as null once it has completed or been killed.
class Tween : public Wait {
public:
    static constexpr int Forever = -1;
    static constexpr Ease DefaultEase = Ease::OutQuad;

    Tween(Owner owner, float duration) : _duration(duration > 0 ? duration : 0), _owner(std::move(owner)) {}

    // A tween is made at every change that a display eases: its memory comes from the block pool and is handed out
    // again.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size) noexcept;

    Ref<Tween> SetEase(Ease ease) { return Set(_ease, ease); }
    Ref<Tween> SetEase(Curve curve) { return Set(_curve, std::move(curve)); }
    // Once, before the first loop.
    Ref<Tween> SetDelay(float seconds) { return Set(_delay, std::max(0.0f, seconds)); }
    Ref<Tween> SetLoops(int count, LoopType type = LoopType::Restart);
    Ref<Tween> SetUnscaled(bool unscaled = true) { return Set(_unscaled, unscaled); }
    Ref<Tween> SetTimeScale(float scale) { return Set(_timeScale, std::max(0.0f, scale)); }
    // The end value is an offset from the start.
    Ref<Tween> SetRelative() { return Set(_relative, true); }
    // Jumps to the end value at once, and goes from there back to the present one.
    Ref<Tween> From();

    // After the delay, and before the start value is read.
    Ref<Tween> OnStart(Action action) { return Set(_onStart, std::move(action)); }
    Ref<Tween> OnUpdate(Action action) { return Set(_onUpdate, std::move(action)); }
    Ref<Tween> OnComplete(Action action) { return Set(_onComplete, std::move(action)); }
    // However it ends, completing included.
    Ref<Tween> OnKill(Action action) { return Set(_onKill, std::move(action)); }

    void Pause() { _paused = true; }
    void Resume() { _paused = false; }
    // Jumps to the end. An endless tween has none, and goes on.
    void Complete(InnerCallbacks inner = InnerCallbacks::Run);
    // Leaves the value where it is, unless it is to complete first.
    void Kill(bool complete = false);

    bool IsPlaying() const { return IsAlive() && !_paused; }
    bool KeepWaiting() override { return IsAlive(); }
    float TimeScale() const { return _timeScale; }
    // Of one loop.
    float Duration() const { return _duration; }
    const Owner& GetOwner() const { return _owner; }

protected:
    // Reads the start value.
    virtual void Begin() {}
    virtual void SwapEnds() {}
    // Shows the state at a time within one loop, after this many incremental loops.
    virtual void Show(float seconds, int loopsBefore, InnerCallbacks inner) = 0;
    // Between two loops that both run forward.
    virtual void Rewind() {}
    virtual void OnKilled() {}

    // The eased share of the way.
    float Progress(float seconds) const { return Shaped(_duration > 0 ? seconds / _duration : 1); }
    float Shaped(float t) const;

    float _duration;
    Ease _ease = Ease::Unset;
    bool _relative = false;

private:
    friend class TweenSequence;
    friend class TweenSystem;

    static constexpr double NotReached = -1;

    template <class T>
    Ref<Tween> Set(T& field, T value) {
        field = std::move(value);
        return this;
    }

    bool IsAlive() const { return !IsDestroyed() && !_owner.IsGone(); }
    double PlayLength() const;
    int LoopAt(double position) const;
    void Advance();
    void Seek(double elapsed, bool callbacks, InnerCallbacks inner);
    void ShowLoop(int loop, float seconds, InnerCallbacks inner);
    void Call(const Action& action) const;

    Owner _owner;
    Curve _curve;
    float _delay = 0;
    float _timeScale = 1;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Action _onStart, _onUpdate, _onComplete, _onKill;

    double _elapsed = 0;           // With the delay.
    double _position = NotReached; // Without it.
    bool _begun = false;
    bool _started = false;
    bool _unscaled = false;
    bool _paused = false;
    bool _nested = false;
};

// Tweens and callbacks on one time line. A tween is set up before it is put in; from then on the sequence alone plays,
// completes and kills it, and an endless one counts as a single loop. A null one is passed over.
class TweenSequence : public Tween {
public:
    explicit TweenSequence(Owner owner) : Tween(std::move(owner), 0) { _ease = Ease::Linear; }

    // After all that is in it so far.
    Ref<TweenSequence> Append(Ref<Tween> tween);
    // Alongside what was appended last.
    Ref<TweenSequence> Join(Ref<Tween> tween) { return Insert(_lastAppendedAt, std::move(tween)); }
    Ref<TweenSequence> Insert(float at, Ref<Tween> tween);
    Ref<TweenSequence> AppendInterval(float seconds);
    Ref<TweenSequence> AppendCallback(Action action);
    Ref<TweenSequence> InsertCallback(float at, Action action);

private:
    struct Entry {
        float At;
        float EndsAt;
        Ptr<Tween> Child;
    };

    void Show(float seconds, int loopsBefore, InnerCallbacks inner) override;
    void Rewind() override { SeekBack(NotReached); }
    void OnKilled() override;
    void SeekBack(double time);

    std::vector<Entry> _entries; // In order of their starts.
    float _lastAppendedAt = 0;
    double _time = NotReached;
};

} // namespace corvane
