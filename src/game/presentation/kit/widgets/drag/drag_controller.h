#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/events/pointer_event.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/layout/fitters.h"
#include "engine/tweens/tween.h"

namespace corvane {

class InspectionStateMonitor;

// A panel that is pulled open and pushed shut: dragging changes its height, and letting go settles it open or
// closed, the way a quick last movement points or else by whether it is more than half open. Every enabled panel of
// one kind follows the stage that another announces. The two kinds differ in which heights bound them.
class DragPanelBase : public Component, public IDragHandler {
public:
    static constexpr float QuickMovement = 10;   // Units in one drag event.
    static constexpr float QuickFor = 0.1f;      // Seconds that a quick movement counts.
    static constexpr float SettleSeconds = 0.4f; // At speed 1, besides SettleLeast.
    static constexpr float SettleLeast = 0.1f;
    static constexpr float ArrowSeconds = 0.4f;

    Ref<LayoutElement> ExtendLayout;
    Ref<RectTransform> InnerContainer;

    float LayoutHeight() const { return ExtendLayout->MinHeight(); }
    void SetLayoutHeight(float height) { ExtendLayout->SetMinHeight(height); }
    bool Expand() const { return _expand; }

    void ToggleDrag(bool state);
    void ToggleExtendPanel(bool state, float speed);
    void UpdateToggled(bool state) { ToggleExtendPanel(state, 1); }

    void OnEnable() override;
    void OnDisable() override;
    void OnLateTick() override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

protected:
    static float SizeY(const Ref<RectTransform>& rect) { return rect ? rect->SizeDelta().y : 0; }

    virtual Signal<bool>& StageEvent() const = 0;
    virtual float ReferenceHeight() const = 0;
    virtual float ExpandedHeight() const = 0;
    virtual float DragLimit() const = 0;
    virtual float HalfLimit() const = 0;
    virtual bool AppliedStage() const { return _currentState; }
    virtual void TurnArrow(bool expanded) = 0;
    virtual void KillTweens();
    virtual void Tell(bool state) {}
    virtual void ShowStage(bool state) {}
    Ref<InspectionStateMonitor> Monitor() const;

    float _canvasHeight = 0;
    bool _expand = false;
    bool _currentState = false;
    Ref<Tween> _heightTween;
    Ref<Tween> _arrowTween;

private:
    std::optional<Vector2> InCanvas(Vector2 screen);

    float _dragSize = -1;
    bool _dragMode = false;
    bool _treshold = false;
    bool _nextExpand = false;
    float _resetNextExpandTimer = 0;
    float _nextSpeed = 1;
    Ref<Canvas> _parentCanvas;
    Vector2 _startPos;
};

// The ability list of the inspection screen: it opens no higher than its abilities need, and the screen can force it
// shut for the inspected object.
class DragController final : public DragPanelBase {
public:
    static inline Signal<bool> StateChanged;

    Ref<RectTransform> Controls;
    Ref<RectTransform> Abilities;
    Ref<Image> Arrow;

    static void Describe(Fields<DragController>& f);

    static void ChangeStage(bool stage) { StateChanged(stage); }
    void OnMoreClicked() { StateChanged(!_expand); }
    void SetForcedStage(bool stage, const Ptr<Object>& current);
    bool GetState() const { return _currentState && _forcedStage; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Signal<bool>& StageEvent() const override { return StateChanged; }
    float ReferenceHeight() const override { return SizeY(Controls); }
    float ExpandedHeight() const override;
    float DragLimit() const override { return std::min(SizeY(InnerContainer), _canvasHeight * _expandFactor); }
    float HalfLimit() const override { return DragLimit() * 0.5f; }
    bool AppliedStage() const override { return _currentState && _forcedStage; }
    void TurnArrow(bool expanded) override;
    void Tell(bool state) override;

private:
    void OnObjectChanged(const Ptr<Object>& object, bool animate);
    void OnForceDragClose() { ToggleDrag(false); }

    float _expandFactor = 4.2f;
    bool _forcedStage = false;
    Ptr<Object> _object;
};

// A plain panel that opens to the height of what it holds.
class SimpleDragController final : public DragPanelBase {
public:
    static inline Signal<bool> StateChanged;

    Ref<SceneObject> Arrow;
    Ref<SceneObject> ShadowMask; // Shown while it is open.

    static void Describe(Fields<SimpleDragController>& f);

    static void ChangeStage(bool stage) { StateChanged(stage); }
    void OnMoreClicked() { StateChanged(!_expand); }
    void OnShadowMaskClick() {}
    bool GetState() const { return _currentState; }

    void OnDisable() override;

protected:
    Signal<bool>& StageEvent() const override { return StateChanged; }
    float ReferenceHeight() const override { return SizeY(InnerContainer); }
    float ExpandedHeight() const override { return SizeY(InnerContainer); }
    float DragLimit() const override { return SizeY(InnerContainer); }
    float HalfLimit() const override { return std::min(SizeY(InnerContainer), _canvasHeight) * 0.5f; }
    void TurnArrow(bool expanded) override;
    void KillTweens() override;
    void ShowStage(bool state) override;
};

} // namespace corvane
