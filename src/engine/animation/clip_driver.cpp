/*
 * Advances the active clip drivers in each frame and works out which clip events a stretch of
 * playing time passes. Wake puts a driver on the system's list, and Run drops it again once it is
 * disabled, idle or destroyed, with _listed keeping the two in step. QueueEvents only collects
 * events; RaiseQueuedEvents delivers them later, when handlers may change the queue itself.
 */
#include "engine/animation/clip_driver.h"

#include "engine/scene/world.h"

namespace corvane {

// Advances every clip player and animator that has something to play, in the order they began.
class AnimationSystem : public System {
public:
    static constexpr Phase RunsIn = Phase::Animation;

    void Add(ClipDriver& driver) { _drivers.emplace_back(&driver); }

    void Run() override {
        // One that an event starts is reached in this same pass, so it is never drawn without its pose.
        for (size_t i = 0; i < _drivers.size(); ++i) {
            // Advancing a driver may add others and so move the list's storage. The loop therefore
            // goes by index and holds its own pointer to the driver.
            const Ptr<ClipDriver> driver = _drivers[i].Lock();
            if (driver && driver->IsActiveAndEnabled())
                Guarded([&] { driver->Advance(driver->UnscaledTime ? Time::UnscaledDelta() : Time::Delta()); },
                        [&] { return driver->Location(); });
        }
        // A driver that drops out must have its flag cleared, or the next Wake would take it for
        // listed and never add it again.
        for (const Ref<ClipDriver>& driver : _drivers) {
            if (driver)
                driver->_listed = driver->IsActiveAndEnabled() && driver->IsBusy();
        }
        std::erase_if(_drivers, [](const Ref<ClipDriver>& driver) { return !driver || !driver->_listed; });
    }

private:
    std::vector<Ref<ClipDriver>> _drivers;
};

namespace {

// A very short loop after a very long frame must not flood its listeners.
constexpr int MaxPassesInFrame = 8;

class EventWait : public Wait {
public:
    EventWait(ClipDriver& driver, std::string name) : _driver(&driver), _name(std::move(name)) {
        // The |= keeps a match from being undone by a later event with another name.
        driver.EventRaised.Add(this, [this](const AnimationEvent& event) { _raised |= event.Name == _name; });
    }

    bool KeepWaiting() override { return !_raised && _driver && _driver->IsActiveAndEnabled(); }

private:
    Ref<ClipDriver> _driver;
    std::string _name;
    bool _raised = false;
};

} // namespace

void ClipDriver::Describe(Fields<ClipDriver>& f) {
    f("UnscaledTime", &ClipDriver::UnscaledTime);
}

Ptr<Wait> ClipDriver::WaitForEvent(std::string name) {
    return Make<EventWait>(*this, std::move(name));
}

void ClipDriver::Wake() {
    // The activity test comes first, so an inactive driver is not marked as listed and can still
    // be woken once it is enabled.
    if (IsActiveAndEnabled() && !std::exchange(_listed, true))
        World::Current().Get<AnimationSystem>().Add(*this);
}

float ClipDriver::TimeInClip(const AnimationClip& clip, ClipWrap wrap, double time) {
    const float length = clip.Length();
    if (length <= 0 || (wrap != ClipWrap::Loop && wrap != ClipWrap::PingPong))
        return Math::Clamp(static_cast<float>(time), 0, length);
    // Floor also handles times below 0. With length 2, time 3.5 is pass 1 and 1.5 within it, which
    // PingPong mirrors to 0.5; time -0.5 is pass -1, also 1.5 within.
    const double pass = std::floor(time / length);
    const auto within = static_cast<float>(time - pass * length);
    return wrap == ClipWrap::PingPong && std::fmod(pass, 2) != 0 ? length - within : within;
}

// Each event is placed on the running time line and compared with the stretch. `from` is left out
// and `to` counted, so stretches that meet do not raise an event twice. In a loop of length 2, an
// event at 0.5 is queued twice for 1.5 to 4.5: at 2.5 and at 4.5.
void ClipDriver::QueueEvents(const Ptr<AnimationClip>& clip, ClipWrap wrap, Stretch stretch) {
    const auto [from, to, includesFrom] = stretch;
    const size_t count = clip->Events.size();
    if (count == 0)
        return;
    const double length = clip->Length();
    const bool repeats = length > 0 && (wrap == ClipWrap::Loop || wrap == ClipWrap::PingPong);
    const bool forward = to >= from;
    const int step = forward ? 1 : -1;
    const auto passAt = [&](double time) -> int64_t { return repeats ? FloorToInt(time / length) : 0; };
    // With length 2, going from 3 back to 2 must still look at pass 0, whose end is at 2.
    const int64_t lastPass =
        passAt(to) - (repeats && !forward ? 1 : 0); // Backward, `to` may also be the end of that one.

    int64_t pass = passAt(from);
    // Multiplying by step lets one test serve both directions. Counting starts at `from`, so the
    // cap drops the passes furthest from it.
    for (int n = 0; n < MaxPassesInFrame && (lastPass - pass) * step >= 0; ++n, pass += step) {
        const bool mirrored = repeats && wrap == ClipWrap::PingPong && pass % 2 != 0;
        for (size_t i = 0; i < count; ++i) {
            // Playing backward and a mirrored pass each reverse the order, and together they
            // cancel out. With Events sorted by time, they are queued in the order they are
            // reached.
            const size_t index = forward != mirrored ? i : count - 1 - i;
            const double time = clip->Events[index].Time;
            if (mirrored && (time <= 0 || time >= length))
                continue; // A turning point belongs to the forward pass.
            // In a mirrored pass 1 of length 2, an event at 0.5 falls at 2 + 1.5 = 3.5.
            const double at = static_cast<double>(pass) * length + (mirrored ? length - time : time);
            const bool passed = forward ? at > from && at <= to : at < from && at >= to;
            if (passed || (includesFrom && at == from))
                _events.push_back({clip, index});
        }
    }
}

void ClipDriver::RaiseQueuedEvents() {
    while (_nextEvent < _events.size() && !IsDestroyed()) {
        // Copied, because a handler may queue more events or empty the list; the copy also holds
        // the clip that `event` points into. The index moves on before delivery, so a nested call
        // continues with the next event instead of repeating this one.
        const QueuedEvent queued = _events[_nextEvent++];
        const AnimationEvent& event = queued.Clip->Events.at(queued.Index);
        event.DeliverTo(Node());
        EventRaised(event);
    }
    _events.clear();
    _nextEvent = 0;
}

} // namespace corvane
