#pragma once

#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/app/performance/performance_diagnostics.h"
#include "game/ground/app/performance/performance_manager_config.h"

namespace corvane {

// Keeps the frame rate up on weak devices. It picks the graphics tier once, and then raises the rate, a step of
// degradation, while a scene spends too much time in slow frames, and lowers it after a long run of fast ones. Each
// scene starts at the rate that it ended with.
class PerformanceManager final : public PerformanceDiagnostics, public IManager {
public:
    // The seconds since Last, and those of them that were spent in slow frames, or in fast ones.
    struct Window {
        float Matching = 0;
        float All = 0;
        float Last = 0;
    };

    Signal<> RateChanged;

    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    // A scene's Benchmark calls these.
    void OnStart();
    void OnStop();
    void OnPause(bool status);
    void OnRenderFrame();

    int Rate() const { return _rate.value_or(0); }
    // Of the screen's resolution.
    float Scale() const { return _default.Scale * _rateScale; }

    int Fps() const;
    int FpsMin() const;
    int FpsMid() const;

    bool IsActive() const { return _isActive; }
    float Delay() const { return _delay; }
    const Window& Low() const { return _low; }
    const Window& High() const { return _high; }

private:
    void SelectTier();
    void SetRate(int rate);
    int MaxRate() const { return static_cast<int>(_config->Rates.size()); }
    void MeasureFps(float now);
    void JudgeWindows(float now);
    void RestartWindows(float delay);

    Ptr<PerformanceManagerConfig> _config;
    PerformanceManagerConfig::Limit _default = PerformanceManagerConfig::DefaultLimit;
    std::optional<int> _rate;
    float _rateScale = 1;
    uint32_t _sceneId = 0;

    bool _isActive = false;
    bool _pause = false;
    float _delay = 0;
    Window _low;
    Window _high;

    float _fps = 0;
    float _fpsMin = std::numeric_limits<float>::infinity();
    float _fpsMid = 0;
    float _lastFpsTime = 0;
    int64_t _lastFpsFrame = 0;

    std::vector<Token> _sceneHooks;
};

} // namespace corvane
