#pragma once

#include "base/callback.h"
#include "base/routine.h"
#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/content/assets/asset_id.h"
#include "game/ground/windows/battleship_menu_type.h"

namespace corvane {

class SceneObject;
class TutorialConfig;
class WindowData;

// What the tutorial manager tells a tutorial target on a screen. The manager keeps targets by Index.
class ITutorialTarget {
public:
    virtual ~ITutorialTarget() = default;

    int32_t Index = -1; // In the manager's registry; -1 while not registered.

    virtual void OnActiveTutorialChanged(const TutorialConfig* config) = 0;
    virtual void OnTutorialStepChanged(const TutorialConfig& config, int32_t step) = 0;
    virtual void OnTutorialCompleted() = 0;
    virtual void OnPauseActiveTutorial(const TutorialConfig* config, bool paused) = 0;
    virtual void UpdateTutorial() = 0;
};

// Decides which tutorial runs, keeps its step, reports progress and remembers completion. Ordinary tutorials are
// offered by targets with a priority, where a smaller number wins and -1 loses to any other; unlock tutorials follow
// the player's tutorial level on the server and are forced onto their screens; the prologue is the story's first
// missions, flown before the lobby.
class ITutorialManager : public IManager {
public:
    Signal<const Ptr<TutorialConfig>&> TutorialCompleted;
    // Once, when the prologue's mission flow is over.
    Signal<> PrologueFinishEvent;
    Signal<const Ptr<TutorialConfig>&, int32_t> TutorialStepChanged;
    Signal<> UnlockAnimationCanceled;

    virtual Ptr<TutorialConfig> ActiveConfig() const = 0;
    virtual int32_t CurrentStep() const = 0;
    // The hard tutorial leads the player and may send them elsewhere.
    virtual bool HardStarted() const = 0;
    virtual bool Paused() const = 0;
    virtual bool IsPrologue() const = 0;
    virtual bool NeedAnimationAfterPrologue() const = 0;
    virtual void SetNeedAnimationAfterPrologue(bool need) = 0;

    // Offers a tutorial; true when it is the active one now.
    virtual bool Check(const Ptr<TutorialConfig>& config, int32_t priority) = 0;
    // Shows the active tutorial from a step.
    virtual void StartTutorial(int32_t step) = 0;
    virtual bool CanStartHardTutorial() const = 0;
    // The step of that tutorial is done; the tutorial need not be the active one.
    virtual void CompleteStep(const Ptr<TutorialConfig>& config, int32_t step) = 0;
    virtual void UnlockAnimationCancel() = 0;
    // Takes the player to a lobby menu; the callback, if any, runs there in place of showing the step.
    virtual void ToPlayWindow(BattleshipMenuType menu, AssetId<SceneObject> currentScreen, Action callback) = 0;
    virtual bool CheckActiveCurrent(const TutorialConfig& config) const = 0;
    virtual bool IsCompleted(const TutorialConfig& config) const = 0;
    // Asks for the prologue mission of the story mode; the result tells whether it started.
    virtual void StartPrologueMission(Callback<void(bool started)> result) = 0;
    // A paused tutorial waits, while windows are in its way.
    virtual void PauseActive(bool paused) = 0;
    // A target withdraws the active tutorial; an unlock tutorial stays.
    virtual void CancelCheck(const TutorialConfig& config) = 0;
    // True if the hard tutorial wants another screen in place of this one.
    virtual bool CheckHardTutorial(AssetId<SceneObject> prefab, AssetId<SceneObject>& overridePrefab,
                                   Ptr<WindowData>& overrideData) = 0;
    // Once a screen is open.
    virtual Routine StartHardTutorial(AssetId<SceneObject> prefab) = 0;
    // Sends a tutorial's statistics and counts it as completed; an ordinary tutorial that was active ends.
    virtual void SendStatistics(const TutorialConfig& config) = 0;
    virtual void Register(ITutorialTarget& target) = 0;
    virtual void Unregister(ITutorialTarget& target) = 0;
    // Every target looks for its tutorial again.
    virtual void ForceUpdateTutorial() = 0;
};

} // namespace corvane
