#pragma once

#include "base/callback.h"
#include "base/object.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/foundation/i_loading_progress.h"

#include <string>
#include <string_view>

namespace corvane {

// What the loading screen shows while a co-op battle connects.
class GameplayLoadingProgress final : public Object, public ILoadingProgress {
public:
    static constexpr std::string_view ScreenPrefab = "Prefabs/CoopLoadscreen";

    float Progress() const override { return _progress; }
    std::string Message() const override { return _message; }
    // The co-op loading screen: the two pilots and the link between them.
    std::string Screen() const override { return std::string(ScreenPrefab); }

    void SetMessage(std::string message) { _message = std::move(message); }
    // Held to 0..1.
    void SetProgress(float progress);
    void Set(float progress, std::string message);

private:
    float _progress = 0;
    std::string _message;
};

// Gives the co-op partner a fixed time to arrive, counting down on the loading screen; then gives up on it.
class GameplayMatchTimer final : public Object, public IFrameListener {
public:
    static constexpr float WaitingSecondTime = 30; // Unscaled seconds.

    void Start(Ref<GameplayLoadingProgress> progress, Action timeoutCallback);
    void Stop();
    bool Started() const { return _started; }
    void OnFrame() override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Network; }

private:
    Ref<GameplayLoadingProgress> _progress;
    Action _timeoutCallback;
    double _startWaiting = 0;
    bool _started = false;
};

} // namespace corvane
