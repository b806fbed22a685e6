#pragma once

#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/particles/particle_emitter.h"

namespace corvane {

class LobbyScrollSnap;

// Puts the scroll views below it back in range, or back to the top left with FullReset, when its window opens or
// closes, when it is shown, or after the lobby pager below it turns a page.
class ScrollsAutoReset final : public Component {
public:
    bool FullReset = false;
    bool ResetBeforeOpen = true;
    bool ResetAfterClose = true;
    bool ResetAfterLobbyPageChange = true;
    bool ResetOnEnable = false;

    static void Describe(Fields<ScrollsAutoReset>& f);

    // Told by name by the window that holds it.
    void OnBeforeOpen();
    void OnAfterClose();
    void ResetAllScrolls();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ResetScroll(ScrollView& view) const;
    void LobbyScrollOnPageChangeEvent(int page);

    Ref<LobbyScrollSnap> _lobbyScroll;
};

// Moves a content upward steadily while nobody holds it.
class AutoScroll final : public Component, public IPressHandler {
public:
    static void Describe(Fields<AutoScroll>& f);

    void OnEnable() override { _isClicked = false; }
    void OnTick() override;
    void OnPointerDown(PointerEvent& event) override { _isClicked = true; }
    void OnPointerUp(PointerEvent& event) override { _isClicked = false; }

private:
    Ref<RectTransform> _contentRect;
    float _speed = 0; // Units a second.
    bool _isClicked = false;
};

// Ends the drag of a scroll view whose finger is gone without telling it.
class ResetScrollOnLostTouch final : public Component, public IDragHandler {
public:
    void OnCreate() override { _scroll = Node().GetComponent<ScrollView>(); }
    void OnLateTick() override;
    void OnBeginDrag(PointerEvent& event) override { _dragging = true; }
    void OnDrag(PointerEvent& event) override { _dragging = true; }
    void OnEndDrag(PointerEvent& event) override { _dragging = false; }

private:
    Ref<ScrollView> _scroll;
    bool _dragging = false;
};

// Scrolls a vertical list so that an element comes to its top.
class ScrollViewEnsureVisible final : public Component {
public:
    Ref<ScrollView> ScrollableArea;
    Ref<RectTransform> Content; // With a column layout.
    float TweenDuration = 0.1f;

    static void Describe(Fields<ScrollViewEnsureVisible>& f);

    void SnapTo(const RectTransform& target, bool tween);
    void ResetPosition();
};

// Plays the particles of a list element only while the element is in the list's view.
class CheckParticleVisibleInScroll final : public Component {
public:
    static void Describe(Fields<CheckParticleVisibleInScroll>& f);

    void OnPrepare() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnScrolled(Vector2 position);

    Ref<RectTransform> _watched; // None is its own.
    std::vector<Ref<ParticleEmitter>> _particleSystems;
    Ref<ScrollView> _scroll;
};

// How many cells of a grid fit a scrolled area.
class GridSizeUtility {
public:
    static constexpr int DefaultElementInLine = 3;
    static constexpr int DefaultCountElementInGrid = 9;

    Ref<RectTransform> RectScrollableArea;
    Ref<GridLayout> Grid;

    static void Describe(Fields<GridSizeUtility>& f);

    void Init(SceneObject& owner);
    int GetCountInCol() const;
    int GetCountInRow() const;
    int GetCountElementInGrid() const;

private:
    int Fit(int axis) const;

    Ref<RectTransform> _rootCanvasRect;
};

} // namespace corvane
