#pragma once

#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"

namespace corvane {

class TutorialConfig;
class UnlockTutorial;
class UnlockTutorialWindow;

// The scene's top tutorial layer: it carries the pointers that must stay above every window, and hosts the window of
// a running unlock tutorial. The layer itself takes no taps: only the backdrop of that window does, while it shows
// words.
class TutorialCanvas final : public Component {
public:
    static void Describe(Fields<TutorialCanvas>& f);

    // The last canvas made.
    static const Ref<TutorialCanvas>& Current() { return _current; }

    void ShowOverUITutorial(const Ref<SceneObject>& pointer, const Ref<SceneObject>& point);
    void CancelShowTutorial();
    void Unregister();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateTick() override;

    void OnStepChanged(const Ptr<TutorialConfig>& config, int32_t step);
    void OnCompleted(const Ptr<TutorialConfig>& config);
    void OnAnimationCanceled();

    static inline Ref<TutorialCanvas> _current;

    Ref<SceneObject> _defaultParent;
    SoundEventsChainLink _openSound;

    Ref<SceneObject> _tutorialPoint;
    Ref<SceneObject> _tutorialObject;
    Ref<UnlockTutorialWindow> _unlockWindow;
    Ptr<UnlockTutorial> _currentTutorial;
    int32_t _currentStep = -1;
    bool _following = false;
};

} // namespace corvane
