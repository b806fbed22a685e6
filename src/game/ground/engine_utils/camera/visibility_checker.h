#pragma once

#include "base/math/geometry.h"
#include "engine/graphics/renderers/renderer.h"
#include "game/ground/foundation/registry.h"

#include <array>
#include <limits>

namespace corvane {

enum class VisibilityPassReason { Unknown, Visible, Delay, WasNotOnScreen, Allow };
CORVANE_ENUM(VisibilityPassReason, Unknown, Visible, Delay, WasNotOnScreen, Allow)

// Something that must leave the battle once it has left the screen, or when it never reaches it.
class IVisibilityCheckerItem {
public:
    virtual ~IVisibilityCheckerItem() = default;

    // The slot in the checker; -1 while not registered.
    virtual int Index() const = 0;
    virtual void SetIndex(int index) = 0;
    virtual float LastCheckTime() const = 0;
    virtual void SetLastCheckTime(float time) = 0;
    virtual VisibilityPassReason LastCheckReason() const = 0;
    virtual void SetLastCheckReason(VisibilityPassReason reason) = 0;
    // The renderer that was seen at the last check.
    virtual Ref<Renderer> VisibleItem() const = 0;
    virtual void SetVisibleItem(Ref<Renderer> renderer) = 0;
    // Whether that renderer is the one seen at the last check, asked by the pass at every step without a copy.
    virtual bool IsVisibleItem(const Ref<Renderer>& renderer) const { return VisibleItem() == renderer; }
    // Its position is tested against the bounds.
    virtual Ref<SceneObject> Self() const = 0;
    virtual std::span<const Ref<Renderer>> Renderers() const = 0;
    // Exempt from the rule on items that are not seen for long.
    virtual bool ForceAllowOffscreen() const = 0;
    virtual void OffScreen() = 0;
};

// The checker's bookkeeping on an item that it tracks: its slot, its last check and the renderer seen then.
class TrackedVisibilityItem : public IVisibilityCheckerItem {
public:
    int Index() const final { return _offscreenCheckerIndex; }
    void SetIndex(int index) final { _offscreenCheckerIndex = index; }
    float LastCheckTime() const final { return _lastCheckTime; }
    void SetLastCheckTime(float time) final { _lastCheckTime = time; }
    VisibilityPassReason LastCheckReason() const final { return _lastCheckReason; }
    void SetLastCheckReason(VisibilityPassReason reason) final { _lastCheckReason = reason; }
    Ref<Renderer> VisibleItem() const final { return _visibleItem; }
    void SetVisibleItem(Ref<Renderer> renderer) final { _visibleItem = std::move(renderer); }
    bool IsVisibleItem(const Ref<Renderer>& renderer) const final { return _visibleItem == renderer; }

private:
    int _offscreenCheckerIndex = -1;
    float _lastCheckTime = 0;
    VisibilityPassReason _lastCheckReason = VisibilityPassReason::Unknown;
    Ref<Renderer> _visibleItem;
};

// Sends the items of a battle off screen once they have left it, at the start of every physics step: an item that is
// not seen goes when it lies outside the bounds or has not been seen for 15 s (since it was last seen or registered);
// one that may not stay off screen also goes when its grace period after its first appearance runs out while it is
// not seen, and whenever it disappears after that.
class VisibilityChecker final : public Component {
public:
    static constexpr float MaxOffscreenTime = 15;

    Bounds MaxBounds{Vector3::Zero, Vector3(1000, 1000, 1000)};
    float DefaultDelay = 1; // Seconds of grace from an item's first appearance.

    static void Describe(Fields<VisibilityChecker>& f);

    static void Register(IVisibilityCheckerItem& item);
    static void Unregister(IVisibilityCheckerItem& item);
    // For an item placed inside the view by its maker: it counts as seen, with no grace period, and as visible until
    // one frame has been drawn since.
    static void ForceOnScreen(IVisibilityCheckerItem& item);
    static void AllowOffScreen(IVisibilityCheckerItem& item, bool value);
    static bool IsVisible(const IVisibilityCheckerItem& item);
    // Inside the battle camera's frustum; true without a checker.
    static bool Contains(Vector3 position);
    static bool Contains(const SceneObject& object);

    // The main loop calls it at the start of each physics step, before the fixed-step listeners.
    static void OnFixedUpdate(float deltaTime);

    void OnCreate() override;
    void OnDestroy() override;

private:
    struct ItemNode {
        bool Visible = false;
        bool WasOnScreen = false;
        float Delay = 0;
        bool AllowOffscreen = false;
        float OffscreenTime = 0;
        IVisibilityCheckerItem* Item = nullptr;
        // The rendered frame up to which a forced item counts as visible.
        int64_t ForcedUntilFrame = -1;
        // Where the last check found the item's list of renderers, its first renderer's life and that renderer: only
        // asked for ahead of the next check, never read through, so that they may be out of date.
        std::array<const void*, 3> Ahead{};

        bool operator==(std::nullptr_t) const { return Item == nullptr; }
    };

    void Pass(float deltaTime);
    void Check(int index, float now, float deltaTime);
    const Frustum& Planes();
    static void SendOffScreen(IVisibilityCheckerItem& item);

    static Ref<VisibilityChecker> _instance;

    Registry<ItemNode> _items{1024, 128};
    Frustum _planes;
    int64_t _planesFrame = -1;
};

} // namespace corvane
