#pragma once

#include "base/signal.h"
#include "engine/animation/pose.h"

namespace corvane {

// What the clip player and the animator share: a place in the frame, a pose, and the clips' events. Events are raised
// after the frame's pose has been written, and their handlers may play, stop or destroy anything.
class ClipDriver : public Component {
public:
    bool UnscaledTime = false;

    // Follows the call of the event's method.
    Signal<const AnimationEvent&> EventRaised;

    static void Describe(Fields<ClipDriver>& f);

    // For co_yield: lasts until the next event of this name, or until the component is disabled or gone.
    Ptr<Wait> WaitForEvent(std::string name);

protected:
    // A stretch of playing time, which runs on across the passes of a loop, and may run backward.
    struct Stretch {
        double From;
        double To;
        bool IncludesFrom; // At the start of playing, so that an event at time 0 is raised.
    };

    // Where in the clip a playing time lies.
    static float TimeInClip(const AnimationClip& clip, ClipWrap wrap, double time);

    // Has Advance called in each frame from now on, for as long as the component is enabled and IsBusy.
    void Wake();
    virtual void Advance(float delta) = 0;
    virtual bool IsBusy() const = 0;

    void QueueEvents(const Ptr<AnimationClip>& clip, ClipWrap wrap, Stretch stretch);
    void RaiseQueuedEvents();

    Pose _pose;

private:
    friend class AnimationSystem;

    struct QueuedEvent {
        Ptr<AnimationClip> Clip;
        size_t Index;
    };

    std::vector<QueuedEvent> _events;
    size_t _nextEvent = 0;
    bool _listed = false;
};

} // namespace corvane
