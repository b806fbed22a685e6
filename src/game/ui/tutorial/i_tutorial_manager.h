#pragma once

#include "base/callback.h"
#include "base/routine.h"
#include "base/signal.h"
#include "game/app/container/manager.h"
#include "game/content/assets/asset_id.h"

namespace corvane {

class SceneObject;
class TutorialConfig;
class WindowData;

// The tutorial, as the window manager sees it.
class ITutorialManager : public IManager {
public:
    // Once, when the prologue's mission flow is over.
    Signal<> PrologueFinishEvent;

    // A paused tutorial waits, while windows are in its way.
    virtual void PauseActive(bool paused) = 0;
    // The hard tutorial leads the player and may send them elsewhere.
    virtual bool HardStarted() const = 0;
    virtual bool IsPrologue() const = 0;
    // Asks for the prologue mission of the story mode; the result tells whether it started.
    virtual void StartPrologueMission(Callback<void(bool started)> result) = 0;
    virtual bool CanStartHardTutorial() const = 0;
    virtual bool NeedAnimationAfterPrologue() const = 0;
    // True if the hard tutorial wants another screen in place of this one.
    virtual bool CheckHardTutorial(AssetId<SceneObject> prefab, AssetId<SceneObject>& overridePrefab,
                                   Ptr<WindowData>& overrideData) = 0;
    // Once a screen is open.
    virtual Routine StartHardTutorial(AssetId<SceneObject> prefab) = 0;
    // Sends a tutorial's statistics and counts it as completed; whatever tutorial was active ends.
    virtual void SendStatistics(const TutorialConfig& config) = 0;
};

} // namespace corvane
