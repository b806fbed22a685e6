/*
 * A tutorial manager for tests in which only two public flags decide anything; the remaining
 * methods do nothing or answer no. Changing a flag announces nothing, so a test that ends the
 * prologue clears the flag first and then raises the finish event itself.
 */
#pragma once

#include "game/ground/tutorial/i_tutorial_manager.h"

namespace corvane {

// A tutorial that stands in its prologue until told otherwise, or in a hard tutorial while told so.
class PrologueTutorial final : public Object, public ITutorialManager {
public:
    bool Prologue = true;
    bool Hard = false;

    // Reports ready at once, so whoever waits for this service is not held up.
    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}
    void PauseActive(bool) override {}
    bool HardStarted() const override { return Hard; }
    bool IsPrologue() const override { return Prologue; }
    // The callback is dropped, so a caller that waits for its answer gets none.
    void StartPrologueMission(Callback<void(bool)>) override {}
    bool CanStartHardTutorial() const override { return false; }
    bool NeedAnimationAfterPrologue() const override { return false; }
    bool CheckHardTutorial(AssetId<SceneObject>, AssetId<SceneObject>&, Ptr<WindowData>&) override { return false; }
    // The co_return makes this a coroutine, one that ends without doing any work.
    Routine StartHardTutorial(AssetId<SceneObject>) override { co_return; }
    void SendStatistics(const TutorialConfig&) override {}
    Ptr<TutorialConfig> ActiveConfig() const override { return nullptr; }
    // Goes with the null ActiveConfig: no tutorial, so no step.
    int32_t CurrentStep() const override { return -1; }
    bool Paused() const override { return false; }
    void SetNeedAnimationAfterPrologue(bool) override {}
    bool Check(const Ptr<TutorialConfig>&, int32_t) override { return false; }
    void StartTutorial(int32_t) override {}
    void CompleteStep(const Ptr<TutorialConfig>&, int32_t) override {}
    void UnlockAnimationCancel() override {}
    void ToPlayWindow(BattleshipMenuType, AssetId<SceneObject>, Action) override {}
    bool CheckActiveCurrent(const TutorialConfig&) const override { return false; }
    bool IsCompleted(const TutorialConfig&) const override { return false; }
    void CancelCheck(const TutorialConfig&) override {}
    void Register(ITutorialTarget&) override {}
    void Unregister(ITutorialTarget&) override {}
    void ForceUpdateTutorial() override {}
};

} // namespace corvane
