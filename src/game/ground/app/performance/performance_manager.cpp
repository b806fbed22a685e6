/*
 * Measures each frame and moves the scene's rate up or down to match. Init must come first: it
 * loads the config, settles the tier, and sets the default limits that every rate is combined
 * with. OnStart then applies the scene's stored rate and opens a slow and a fast window,
 * OnRenderFrame feeds both, and JudgeWindows passes any step to SetRate, which sets up the screen
 * and raises RateChanged. OnStop stores the final rate for the next start of that scene.
 */
#include "game/ground/app/performance/performance_manager.h"

#include "engine/graphics/screen.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/ground/scenes/i_scene_manager.h"

#include <cmath>

namespace corvane {
namespace {

constexpr float SlowFps = 25;
constexpr double FastShareOfTarget = 0.75;

float Now() {
    return static_cast<float>(Time::Unscaled());
}

GraphicsTier ActiveTier() {
    return static_cast<GraphicsTier>(PlatformTools::Device().Graphics.Tier);
}

// The lowest rate starts at infinity, and converting a value that is not finite to int is
// undefined, so such values are reported as 0.
int Rounded(float fps) {
    return std::isfinite(fps) ? static_cast<int>(std::nearbyint(fps)) : 0;
}

} // namespace

void PerformanceManager::Init(IContainer&, Action ready) {
    _config = PerformanceManagerConfig::Instance();
    // The limit below is looked up by the active tier, so the tier has to be settled first.
    SelectTier();
    const PerformanceManagerConfig::Limit& limit = _config->GetLimit(ActiveTier());
    // Values below 1 keep those of DefaultLimit, so a tier that gives only a scale still runs at
    // v-sync 1 and 60 frames.
    _default = {limit.Scale, limit.VSync >= 1 ? limit.VSync : _default.VSync,
                limit.FrameRate >= 1 ? limit.FrameRate : _default.FrameRate};

    // Before `ready`, inside which the first scene may already begin to load.
    if (const Ref<ISceneManager> scenes = AppController::Scene()) {
        _sceneHooks = {
            scenes->BeforeSceneLoadEvent.Subscribe(this, [this] { RestartProfiler(RequestProfilerForSceneLoad); }),
            scenes->SceneReadyEvent.Subscribe(
                this, [this](SceneController&) { RestartProfiler(RequestProfilerForNextScene); })};
    }
    ready();
}

void PerformanceManager::OnShutdown() {
    // The scene hooks go first, so that no scene event can start a profiling run after the
    // diagnostics have stopped.
    ObservableUtils::ReleaseTokens(_sceneHooks);
    StopDiagnostics();
}

void PerformanceManager::SelectTier() {
    // Ends at a tier that accepts the model, or when no condition is left. The condition may
    // belong to a tier below the active one, and the step down is counted from the condition's
    // tier: a rejection by the Tier2 entry leads to Tier1.
    while (const auto* condition = _config->GetCondition(ActiveTier())) {
        if (condition->Check(PlatformTools::Device().Model))
            break;
        PlatformTools::SetGraphicsTier(static_cast<int>(condition->Tier) - 1);
    }
    Log::Info("[Performance] Selected Tier: {0}", ActiveTier());
}

void PerformanceManager::SetRate(int rate) {
    // The rate is empty until the first call, so even a first rate of 0 is applied. Later calls
    // with the same rate do nothing.
    if (std::exchange(_rate, rate) == rate)
        return;
    const PerformanceManagerConfig::Limit& limit = _config->GetRateLimit(rate);
    _rateScale = limit.Scale;
    // A rate can only tighten the defaults. With defaults of v-sync 1 and 60 frames, a limit of 2
    // and 30 gives 2 and 30, while a limit of 0 and 0 leaves 1 and 60.
    Screen::SetVSyncCount(std::max(_default.VSync, limit.VSync));
    Screen::SetTargetFrameRate(limit.FrameRate >= 1 ? std::min(_default.FrameRate, limit.FrameRate)
                                                    : _default.FrameRate);
    // Raised after the scale and the screen are set, so listeners read the new values.
    RateChanged();
    Log::Warning("[Performance] {0:0.##} Applied Rate {1}: VSync={2} FrameRate={3} Scale={4}", Now(), rate,
                 Screen::VSyncCount(), Screen::TargetFrameRate(), Scale());
}

void PerformanceManager::OnStart() {
    // Kept so that OnStop stores the rate under the scene that was started, whichever scene is
    // current by then.
    _sceneId = AppController::Scene()->SceneId().Id;
    // The stored rate may come from a config with more rates than this one.
    SetRate(std::clamp(Settings::Instance()->GetBenchmark(_sceneId), 0, MaxRate()));
    _isActive = true;
    Log::Info("[Performance] Started");
    RestartWindows(_config->DelayAfterStart);
}

void PerformanceManager::OnStop() {
    if (std::exchange(_isActive, false))
        Log::Info("[Performance] Finished: {0} Rate {1}, Low {2}, High {3}", World::Current().ActiveScene()->Name(),
                  Rate(), _low.Matching, _high.Matching);
    Settings::Instance()->SetBenchmarkRate(_sceneId, Rate());
    DumpMarks();
}

void PerformanceManager::OnPause(bool status) {
    // Only the change from paused to running restarts the windows; a repeated status has no
    // effect.
    if (!std::exchange(_pause, status) || status)
        return;
    Log::Info("[Performance] {0:0.##} After Pause Delay {1}", Now(), _config->DelayAfterPause);
    RestartWindows(_config->DelayAfterPause);
}

void PerformanceManager::RestartWindows(float delay) {
    _low = _high = {.Last = Now()};
    _delay = delay;
}

void PerformanceManager::OnRenderFrame() {
    const float now = Now();
    const float duration = Time::UnscaledDelta();
    _fps = 1 / duration;
    RecordFrame(duration, _config->MarkForwardInterval);
    // This and the frame record come before the test for activity, so the figures and marks also
    // cover paused frames and those outside a benchmark.
    MeasureFps(now);
    if (!_isActive || _pause)
        return;
    if (_delay > 0) {
        _delay -= duration;
        // The windows' start moves along with the delay, so none of the delay counts towards an
        // interval.
        _low.Last = _high.Last = now;
        return;
    }

    // Time is summed, not frames: one frame of half a second weighs as much as thirty at 60 frames
    // a second.
    _low.All += duration;
    _high.All += duration;
    if (_fps < SlowFps)
        _low.Matching += duration;
    if (_fps > FastShareOfTarget * Screen::TargetFrameRate())
        _high.Matching += duration;
    JudgeWindows(now);
}

void PerformanceManager::MeasureFps(float now) {
    _fpsMin = std::min(_fpsMin, _fps);
    // An interval of 0 or less turns the averaged figure off.
    if (_config->FpsInterval <= 0 || now - _lastFpsTime <= _config->FpsInterval)
        return;
    _fpsMid = static_cast<float>(Time::Frame() - _lastFpsFrame) / _config->FpsInterval;
    _fpsMin = _fps;
    _lastFpsTime = now;
    _lastFpsFrame = Time::Frame();
}

void PerformanceManager::JudgeWindows(float now) {
    const Window fresh{.Last = now};
    // With the default settings, more than 5 slow seconds out of 10 raise the rate by one. The
    // fast window is then cleared too, since its time was measured at the old rate.
    if (now - _low.Last > _config->LowInterval) {
        if (_low.Matching / _low.All > _config->LowThreshold && Rate() < MaxRate()) {
            SetRate(Rate() + 1);
            _high = fresh;
        }
        _low = fresh;
    }
    // Unlike the slow window, the fast one grows until it leads to a step.
    if (now - _high.Last > _config->HighInterval && Rate() >= 1 &&
        _high.Matching / _high.All > _config->HighThreshold) {
        // With the default settings, 20 fast seconds out of 30 make 0.67 and change nothing. If
        // all later frames are fast, the step comes just after 30 out of 40, once the share
        // exceeds 0.75.
        SetRate(Rate() - 1);
        _low = _high = fresh;
    }
}

int PerformanceManager::Fps() const {
    return Rounded(_fps);
}

int PerformanceManager::FpsMin() const {
    return Rounded(_fpsMin);
}

int PerformanceManager::FpsMid() const {
    return Rounded(_fpsMid);
}

} // namespace corvane
