#pragma once

#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/scenes/i_loadscreen_manager.h"

namespace corvane {

class IAddonManager;
class LoadscreenWindow;
class SceneObject;

// Covers the game for a stack of progress sources, the newest on top. Until the first hide it shows the fixed start
// screen; from then on the screen of the first active add-on that has one, or the default one. It shows itself from
// the first frame until the application core is initialised.
class LoadscreenManager final : public Object,
                                public ILoadscreenManager,
                                public ILoadingProgress,
                                public IFrameListener {
public:
    static constexpr std::string_view StartPrefab = "Prefabs/StartLoadscreen";
    static constexpr std::string_view DefaultPrefab = "Prefabs/SampleLoadscreen";

    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    bool Active() const override;
    void Show(Ref<ILoadingProgress> progress) override;
    void Hide(const Ref<ILoadingProgress>& progress) override;

    void OnFrame() override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::UI; }

    const Ref<ILoadingProgress>& Current() const { return _current; }
    const Ref<LoadscreenWindow>& Window() const { return _window; }

private:
    void OnStart();
    void HideLoading(const Ref<ILoadingProgress>& progress);
    // A screen under the loading canvas, beneath the system windows that share it.
    Ref<SceneObject> MakeScreen(std::string_view path);
    std::string BaseScreenPath() const;

    std::vector<Ref<ILoadingProgress>> _progressList;
    Ref<ILoadingProgress> _current;
    Ref<SceneObject> _canvasGo;
    Ref<SceneObject> _startGo;
    Ref<SceneObject> _baseGo;
    std::string _basePath; // The template of _baseGo.
    Ref<LoadscreenWindow> _window;
    bool _useStartPrefab = true;
    bool _initialized = false;
    Action _initCallback;
    IProvider<IAddonManager> _addonManager;
};

// A loading screen that never shows, for runs that need none.
class FakeLoadscreenManager final : public Object, public ILoadscreenManager {
public:
    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}
    bool Active() const override { return false; }
    void Show(Ref<ILoadingProgress>) override {}
    void Hide(const Ref<ILoadingProgress>&) override {}

    // No screen is ever replaced: each stands for itself.
    bool IsReplacedScreen(std::string_view) const { return false; }
    std::string GetActualScreen(std::string_view screen) const { return std::string(screen); }
    void ReplaceScreen(std::string_view, std::string_view) {}
    void ClearReplacedScreen() {}
};

} // namespace corvane
