#pragma once

#include "game/ground/app/loop/profiler_samplers.h"

namespace corvane {

// A listener's place in the main loop.
struct LoopToken {
    bool Subscribed = false;
    int FrameIndex = -1;
    int UpdateIndex = -1;
    int LateUpdateIndex = -1;
    int FixedUpdateIndex = -1;
    int LastFixedUpdateIndex = -1;
    int LateFixedUpdateIndex = -1;
};

// An object implements any of the interfaces below, and registers once for all of them with LoopManager.
class ILoopListener {
public:
    virtual ~ILoopListener() = default;

    corvane::LoopToken LoopToken;
    // The area of work that the listener's calls count towards while profiling is on; one of ProfilerSamplers.
    virtual ProfilerSampler& Sampler() const = 0;
};

// In each physics step: fixed, last fixed, the physics itself, late fixed. The times are scaled.

class IFixedUpdateListener : public virtual ILoopListener {
public:
    virtual void OnFixedUpdate(float deltaTime) = 0;
};

class ILastFixedUpdateListener : public virtual ILoopListener {
public:
    virtual void OnLastFixedUpdate(float deltaTime) = 0;
};

class ILateFixedUpdateListener : public virtual ILoopListener {
public:
    virtual void OnLateFixedUpdate() = 0;
};

// Then once a frame: update, frame (after every component's tick), late update.

class IUpdateListener : public virtual ILoopListener {
public:
    virtual void OnUpdate(float deltaTime) = 0;
};

class IFrameListener : public virtual ILoopListener {
public:
    virtual void OnFrame() = 0;
};

class ILateUpdateListener : public virtual ILoopListener {
public:
    virtual void OnLateUpdate() = 0;
};

} // namespace corvane
