#pragma once

#include "base/token.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/model/mechanics/tutorial/tutorial_config.h"

#include <vector>

namespace corvane {

class IInputManager;
class IModeManager;
class ISceneManager;
class IServerManager;
class IModeData;
class SceneController;
struct TutorialLevelChangedEventResponse;

class TutorialManager final : public Object, public ITutorialManager {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    Ptr<TutorialConfig> ActiveConfig() const override { return _active; }
    int32_t CurrentStep() const override { return _currentStep; }
    bool HardStarted() const override { return _hardStarted; }
    bool Paused() const override { return _paused; }
    bool IsPrologue() const override;
    bool NeedAnimationAfterPrologue() const override { return _needAnimationAfterPrologue; }
    void SetNeedAnimationAfterPrologue(bool need) override { _needAnimationAfterPrologue = need; }

    bool Check(const Ptr<TutorialConfig>& config, int32_t priority) override;
    void StartTutorial(int32_t step) override;
    bool CanStartHardTutorial() const override { return GetNextTutorial() != nullptr; }
    void CompleteStep(const Ptr<TutorialConfig>& config, int32_t step) override;
    void UnlockAnimationCancel() override { UnlockAnimationCanceled(); }
    void ToPlayWindow(BattleshipMenuType menu, AssetId<SceneObject> currentScreen, Action callback) override;
    bool CheckActiveCurrent(const TutorialConfig& config) const override;
    bool IsCompleted(const TutorialConfig& config) const override;
    void StartPrologueMission(Callback<void(bool started)> result) override;
    void PauseActive(bool paused) override;
    void CancelCheck(const TutorialConfig& config) override;
    bool CheckHardTutorial(AssetId<SceneObject> prefab, AssetId<SceneObject>& overridePrefab,
                           Ptr<WindowData>& overrideData) override;
    Routine StartHardTutorial(AssetId<SceneObject> prefab) override;
    void SendStatistics(const TutorialConfig& config) override;
    void Register(ITutorialTarget& target) override;
    void Unregister(ITutorialTarget& target) override;
    void ForceUpdateTutorial() override;

    // The level that the server last told.
    int32_t UnlockLevel() const { return _currentUnlockLevel; }
    // The uncompleted unlock tutorial whose rules pass with the lowest index; the earlier on equal ones.
    Ptr<UnlockTutorial> GetNextTutorial() const;

private:
    Ref<IModeData> StoryMode() const;
    bool IsUnlock(const Ptr<TutorialConfig>& config) const;
    bool ActiveIsUnlock() const { return IsUnlock(_active); }
    bool CheckPriority(int32_t priority) const;
    bool InActive(const TutorialConfig& config) const;
    void RemoveActive(const TutorialConfig& config);
    bool IsCurrentCompleted(const Ptr<TutorialConfig>& config, int32_t step) const;
    void ShowHardTutorial();
    // An offer of a tutorial that waits in the set or runs.
    bool RecheckActiveTutorial(const Ptr<TutorialConfig>& config, int32_t priority, bool isPriority, bool canStart);
    void DispatchActiveTutorialChanged(Ptr<TutorialConfig> config);
    void DispatchTutorialStepChanged(const Ptr<TutorialConfig>& config, int32_t step);
    void Complete(const Ptr<TutorialConfig>& config);
    void SendTutorialStats(const TutorialConfig& config);
    void MarkCompleted(const TutorialConfig& config);
    void SendStatisticsOnly(const TutorialConfig& config);
    void DispatchComplete(const Ptr<TutorialConfig>& config);
    // Ends the running unlock tutorial: the screen gate opens and the input lock goes.
    void EndHardTutorial();
    // The gate of a screen for the next unlock tutorial; null when it stays shut.
    Ptr<UnlockTutorial> ScreenGate(AssetId<SceneObject> screen) const;
    // Starts the next unlock tutorial on the current screen.
    void StartHardTutorialHere();
    void StartPlayWindowTutorial(BattleshipMenuType menu, Action callback);
    void OpenStoryMap();
    void OnSceneReady(SceneController& scene);
    void OnMissionFinish(const Ptr<ModeConfig>& mode);
    void OnTutorialLevelChanged(const TutorialLevelChangedEventResponse& event);
    template <class F>
    void Broadcast(F&& call);

    Ref<IServerManager> _serverManager;
    Ref<IInputManager> _inputManager;
    Ref<ISceneManager> _sceneManager;
    Ref<IModeManager> _modeManager;
    std::vector<Ptr<TutorialConfig>> _activeTutorials;
    std::vector<ITutorialTarget*> _registry;
    Ptr<TutorialConfig> _active;
    int32_t _currentPriority = -1;
    int32_t _currentStep = -1;
    int32_t _currentUnlockLevel = 0;
    Token _eventToken;
    Token _startDelayTimer;
    Action _playWindowCallback; // Of a ToPlayWindow from another screen, run when the play window has opened.
    bool _hardStarted = false;
    bool _stepShown = false; // Of the running unlock tutorial, since it started.
    bool _needAnimationAfterPrologue = false;
    bool _paused = false;
    bool _watchingMissions = false;
    bool _skipTutorial = false;
};

} // namespace corvane
