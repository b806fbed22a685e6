#pragma once

#include "base/math/vector.h"
#include "base/token.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/tutorial/i_tutorial_manager.h"

#include <optional>
#include <vector>

namespace corvane {

class Button;
class ClickableObject;
class EventTrigger;
class IQuestData;
class RewardResultBase;
class RoundPageScroll;
class SlotPoint;
class Toggle;
class WindowBase;
enum class ItemSlotType : int32_t;
struct StepConfig;
struct TriggerCustomEventConfig;
struct PointerEvent;

// One step of a tutorial that a control carries.
struct TutorialPointInfo {
    TutorialConfigLinkSafe TutorialConfig;
    int32_t Step = 0;
    bool IsTutorialTarget = false; // Runs the steps; otherwise the pointer of the first step is only a hint.
    int32_t Priority = -1;         // Smaller wins; -1 is none.
    SceneObjectLink StepObject;    // The pointer, in place of the tutorial's own.
    Vector3 Offset;
    bool OverUI = false;       // The pointer shows on the tutorial canvas, above every window.
    bool NeedLastStep = false; // Offered only while the manager stands at this step.
    bool HideIfPauseActive = false;
    std::vector<Ref<Button>> CheckedButtons; // Empty: the control's own.
    std::vector<Ref<Toggle>> CheckedToggles;
    std::vector<Ref<EventTrigger>> CheckedTriggers;
    std::vector<Ref<ClickableObject>> CheckedClickableObjects;

    static void Describe(Fields<TutorialPointInfo>& f);
};

// What an element answers: the entry, and the control it points at, if any.
struct TutorialPointData {
    const TutorialPointInfo* PointInfo = nullptr;
    Ref<SceneObject> TutorialPoint;
};

class TutorialGeneratedElement;

// One control of a target, and the steps it carries.
struct TutorialRegistratorElement {
    std::vector<TutorialPointInfo> CheckedTutorials;
    int32_t ElementNumber = 0;      // Of the generated elements, counted from 0.
    bool IsGeneratedTarget = false; // The control is a generated element below TutorialPoint.
    bool NeedPlatformReward = false;
    Ref<SceneObject> TutorialPoint;

    static void Describe(Fields<TutorialRegistratorElement>& f);

    bool TryGetActualTutorial(const TutorialConfig& config, int32_t step, TutorialPointData& data) const;
    std::vector<Ref<TutorialGeneratedElement>> GetGeneratedElementsForTutorial(const TutorialPointInfo& tutorial) const;
};

class TutorialRegistrator;

// Marks a control made at run time, such as an item of a list, as a possible target.
class TutorialGeneratedElement final : public Component {
public:
    static void Describe(Fields<TutorialGeneratedElement>& f);

    const Ref<SceneObject>& Point() const { return _point; }
    const TutorialPointInfo& PointInfo() const { return _pointInfo; }

private:
    void OnEnable() override;

    Ref<SceneObject> _point;
    TutorialPointInfo _pointInfo;
    Ref<TutorialRegistrator> _registrator;
};

// Binds tutorial steps to the controls of a screen, a scene or a battle: offers its tutorials to the manager, shows
// the pointer at the control of the current step and reports the step once what completes it has happened.
class TutorialRegistrator final : public Component, public ITutorialTarget {
public:
    static void Describe(Fields<TutorialRegistrator>& f);

    void Init();
    void UpdateTutorial() override;
    void RegisterPoint();
    void CancelTutorial();

    void OnActiveTutorialChanged(const TutorialConfig* config) override;
    void OnTutorialStepChanged(const TutorialConfig& config, int32_t step) override;
    void OnTutorialCompleted() override;
    void OnPauseActiveTutorial(const TutorialConfig* config, bool paused) override;

    bool HasGeneratedPoint() const { return _hasGeneratedPoint; }
    // The entry chosen, or null.
    const TutorialPointInfo* ActiveTutorial() const { return _activeTutorial; }
    const Ref<SceneObject>& ActiveObject() const { return _activeObject; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTick() override;

    bool Visible() const;
    void Unsubscribe();
    void Reset();
    void ClearTutorial();
    void ClearStep();
    Ptr<TutorialConfig> ActiveConfig() const;
    void RegisterStep(int32_t step);
    void ShowPointer(int32_t step);
    void StartStep();
    void SetButtonStep();
    void UnbindControls();
    Ref<SceneObject> SpawnPointer(const TutorialPointInfo& entry, const Ref<SceneObject>& point);
    void DestroyPointer();
    void OnPointerDespawned(Ref<SceneObject> pointer);
    void MoveCamera();
    void CountClick();
    void OnButton();
    void OnToggle(bool on);
    void OnClickable(int id);
    void OnTriggerUp(PointerEvent& event);
    void OnTouchEnd(Vector2 position);
    void OnTouchMove(Vector2 position, Vector2 delta);
    void OnQuestFinish(const Ptr<IQuestData>& quest, const std::vector<Ptr<RewardResultBase>>& rewards);
    void OnSlotChange(ItemSlotType slot);
    void OnCustomTrigger(const TriggerCustomEventConfig& trigger);
    void OnSlotUsed(SlotPoint& slot);
    void OnTempoPause(bool paused);
    void Complete();
    void OnWindowOpened();
    void OnWindowClosing();

    std::vector<TutorialRegistratorElement> _elements;
    bool _scrollWindow = false;

    const TutorialPointInfo* _activeTutorial = nullptr;
    Ptr<TutorialConfig> _prevActiveConfig;
    const TutorialRegistratorElement* _registratorElement = nullptr;
    Ref<SceneObject> _currentPoint;
    Ref<SceneObject> _activeObject;
    int32_t _step = -1;
    const StepConfig* _stepConfig = nullptr;
    int32_t _stepType = 0;
    bool _stepStarted = false;
    bool _frameUpdates = false;
    float _timer = 0;
    float _distance = 0;
    int64_t _startFrame = -1; // Of the step; a touch that ended in it ended the step before.
    int32_t _clickCount = 0;
    std::vector<Ref<Button>> _buttonControls;
    std::vector<Ref<Toggle>> _toggleControls;
    std::vector<Ref<EventTrigger>> _eventControls;
    std::vector<Ref<ClickableObject>> _clickableObjects;
    std::vector<Ref<SlotPoint>> _slotPoints;
    std::optional<float> _startDelaySubscribe;       // Unscaled seconds left before the step starts.
    std::optional<float> _tutorialCompleteSubscribe; // Unscaled seconds left before the step ends by itself.
    Ref<WindowBase> _window;
    Ref<RoundPageScroll> _scroll;
    bool _inited = false;
    bool _hasGeneratedPoint = false;
    bool _listening = false; // To the input, quest, slot and trigger events of the step.
    bool _pausedSounds = false;
    bool _waitingForLoading = false;
};

} // namespace corvane
