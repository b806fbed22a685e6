#include "engine/tweens/tween.h"

#include "base/block_pool.h"
#include "base/located.h"
#include "base/log.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <array>
#include <new>

// Under the address sanitizer every tween goes back to the heap, as the block pool's blocks do.
#if defined(__SANITIZE_ADDRESS__)
#define CORVANE_TWEEN_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVANE_TWEEN_BLOCKS 0
#endif
#endif
#ifndef CORVANE_TWEEN_BLOCKS
#define CORVANE_TWEEN_BLOCKS 1
#endif

namespace corvane {
namespace {

// When a frame spans more loops than this, only the last ones are played through.
constexpr int MaxLoopsInFrame = 64;
constexpr double Never = std::numeric_limits<double>::infinity();

#if CORVANE_TWEEN_BLOCKS

// Blocks above the block pool's largest, up to twice its size, kept a size and thread; larger ones come from the heap
// and go back to it.
constexpr size_t BlockStep = 32;
constexpr size_t LargestTweenBlock = 2 * BlockPool::LargestBlock;
constexpr size_t BlockSizes = (LargestTweenBlock - BlockPool::LargestBlock) / BlockStep;
constexpr size_t KeptBlocks = 1024;

struct FreeBlock {
    FreeBlock* Next;
};

struct Shelf {
    FreeBlock* First = nullptr;
    size_t Count = 0;
};

// Plain data, so that it stays readable while the thread's other objects are destroyed after its drain below.
struct Shelves {
    std::array<Shelf, BlockSizes> BySize;
    bool Closed = false;
};

thread_local Shelves shelves;

struct Drain {
    Drain() = default;
    Drain(const Drain&) = delete;
    Drain& operator=(const Drain&) = delete;
    ~Drain() {
        shelves.Closed = true;
        for (Shelf& shelf : shelves.BySize)
            while (FreeBlock* block = shelf.First) {
                shelf.First = block->Next;
                ::operator delete(block);
            }
    }
};

thread_local Drain drain;

size_t ShelfOf(size_t size) {
    return (size - BlockPool::LargestBlock + BlockStep - 1) / BlockStep - 1;
}

size_t ShelfSize(size_t index) {
    return BlockPool::LargestBlock + (index + 1) * BlockStep;
}

#endif

} // namespace

void* Tween::operator new(size_t size) {
#if CORVANE_TWEEN_BLOCKS
    if (size <= BlockPool::LargestBlock)
        return BlockPool::Take(size);
    if (size > LargestTweenBlock)
        return ::operator new(size);
    const size_t index = ShelfOf(size);
    // Always the shelf's whole size, since another thread may shelve the block once it is given back.
    if (shelves.Closed)
        return ::operator new(ShelfSize(index));
    static_cast<void>(&drain);
    Shelf& shelf = shelves.BySize[index];
    if (FreeBlock* block = shelf.First) {
        shelf.First = block->Next;
        --shelf.Count;
        return block;
    }
    return ::operator new(ShelfSize(index));
#else
    return ::operator new(size);
#endif
}

void Tween::operator delete(void* block, size_t size) noexcept {
#if CORVANE_TWEEN_BLOCKS
    if (!block)
        return;
    if (size <= BlockPool::LargestBlock)
        return BlockPool::Give(block, size);
    static_cast<void>(&drain);
    if (size > LargestTweenBlock || shelves.Closed) {
        ::operator delete(block);
        return;
    }
    Shelf& shelf = shelves.BySize[ShelfOf(size)];
    if (shelf.Count >= KeptBlocks) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->Next = shelf.First;
    shelf.First = free;
    ++shelf.Count;
#else
    ::operator delete(block, size);
#endif
}

Ref<Tween> Tween::SetLoops(int count, LoopType type) {
    _loops = count < 0 ? Forever : std::max(count, 1);
    return Set(_loopType, type);
}

Ref<Tween> Tween::From() {
    if (IsAlive() && !std::exchange(_begun, true)) {
        Begin();
        SwapEnds();
        Show(0, 0, InnerCallbacks::Skip);
    }
    return this;
}

float Tween::Shaped(float t) const {
    if (!_curve.IsEmpty())
        return _curve.Evaluate(t * _curve.EndTime());
    return Eased(_ease == Ease::Unset ? DefaultEase : _ease, t);
}

double Tween::PlayLength() const {
    if (_duration <= 0)
        return 0;
    return _loops == Forever ? Never : static_cast<double>(_duration) * _loops;
}

int Tween::LoopAt(double position) const {
    const int loop = _duration > 0 ? std::max(0, FloorToInt(position / _duration)) : 0;
    return _loops == Forever ? loop : std::min(loop, _loops - 1);
}

void Tween::Advance() {
    const float delta = (_unscaled ? Time::UnscaledDelta() : Time::Delta()) * _timeScale;
    if (_paused || (delta <= 0 && _delay + _duration > 0))
        return;
    _elapsed += delta;
    Seek(_elapsed, true, InnerCallbacks::Run);
}

void Tween::Complete(InnerCallbacks inner) {
    if (_nested || PlayLength() == Never)
        return;
    const Ptr<Tween> held = this;
    Seek(Never, true, inner);
}

void Tween::Kill(bool complete) {
    const Ptr<Tween> held = this;
    if (complete)
        Complete();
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
    if (!overtaken() && !std::exchange(_begun, true))
        Begin();

    const int loop = LoopAt(position);
    for (int ended = std::max(LoopAt(before), loop - MaxLoopsInFrame); ended < loop && !overtaken(); ++ended) {
        ShowLoop(ended, _duration, inner);
        call(_onLoopEnd);
        if (_loopType != LoopType::Yoyo && !overtaken())
            Rewind();
    }
    if (overtaken())
        return;

    const bool isAtEnd = position >= PlayLength();
    ShowLoop(loop, isAtEnd ? _duration : static_cast<float>(position - static_cast<double>(loop) * _duration), inner);
    call(_onUpdate);
    if (!isAtEnd)
        return;
    call(_onLoopEnd);
    call(_onComplete);
    if (!_nested)
        Kill();
}

void Tween::ShowLoop(int loop, float seconds, InnerCallbacks inner) {
    const bool backward = _loopType == LoopType::Yoyo && loop % 2 == 1;
    Show(backward ? _duration - seconds : seconds, _loopType == LoopType::Incremental ? loop : 0, inner);
}

void Tween::Call(const Action& action) const {
    Guarded(action, [&] { return LocationOf(_owner.Lock().Get()); });
}

Ref<TweenSequence> TweenSequence::Append(Ref<Tween> tween) {
    _lastAppendedAt = _duration;
    return Join(std::move(tween));
}

Ref<TweenSequence> TweenSequence::Insert(float at, Ref<Tween> tween) {
    if (!tween)
        return this;
    if (_started || tween->_started || tween->_nested || tween == this)
        throw StateError("A tween can be put into a sequence only once, and before either has started");
    tween->_nested = true;
    if (tween->_loops == Forever)
        tween->_loops = 1;

    // The delay becomes part of the place, so that entries begin in the order of the list.
    at = std::max(0.0f, at) + std::exchange(tween->_delay, 0);
    const float endsAt = at + static_cast<float>(tween->PlayLength());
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
    const Ptr<Tween> moment = Make<TweenSequence>(_owner);
    return Insert(at, moment->OnComplete(std::move(action)));
}

void TweenSequence::Show(float seconds, int, InnerCallbacks inner) {
    const bool isEased = _ease > Ease::Linear || !_curve.IsEmpty();
    const double time = isEased ? Math::Clamp01(Progress(seconds)) * _duration : seconds;
    if (time < _time)
        return SeekBack(time);
    _time = time;
    for (size_t i = 0; i < _entries.size() && IsAlive() && _time == time; ++i) {
        const Entry& entry = _entries[i];
        entry.Child->Seek(time >= entry.EndsAt ? Never : time - entry.At, inner == InnerCallbacks::Run, inner);
    }
}

// The last first, so that where two tweens share a value the earlier one has the last word.
void TweenSequence::SeekBack(double time) {
    _time = time;
    for (auto entry = _entries.rbegin(); entry != _entries.rend(); ++entry)
        entry->Child->Seek(time >= entry->EndsAt ? Never : time - entry->At, false, InnerCallbacks::Skip);
}

void TweenSequence::OnKilled() {
    for (const Entry& entry : _entries)
        entry.Child->Kill();
}

} // namespace corvane
