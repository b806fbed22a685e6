#include "game/ground/engine_utils/camera/visibility_checker.h"

#include "base/fields/fields.h"
#include "base/prefetch.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/ground/engine_utils/camera/game_camera.h"

namespace corvane {
namespace {

const Registered<VisibilityChecker> registered;

// Read from the renderer alone: its running flag says what its enabled flag and its object's activity say together, and
// it spares the pass a look at thousands of objects that nothing else reads at that time.
bool IsSeen(const Ref<Renderer>& renderer) {
    return renderer && renderer->IsActiveAndEnabled() && renderer->IsVisible();
}

} // namespace

Ref<VisibilityChecker> VisibilityChecker::_instance;

void VisibilityChecker::Describe(Fields<VisibilityChecker>& f) {
    f("MaxBounds", &VisibilityChecker::MaxBounds);
    f("DefaultDelay", &VisibilityChecker::DefaultDelay);
}

void VisibilityChecker::OnCreate() {
    if (_instance)
        Log::Error("Multiple {0}s in scene not supported", "VisibilityChecker");
    _instance = this;
}

void VisibilityChecker::OnDestroy() {
    if (_instance == this)
        _instance = nullptr;
}

void VisibilityChecker::Register(IVisibilityCheckerItem& item) {
    if (_instance)
        item.SetIndex(_instance->_items.Register({.OffscreenTime = Time::Now(), .Item = &item}));
}

void VisibilityChecker::Unregister(IVisibilityCheckerItem& item) {
    if (!_instance)
        return;
    if (item.Index() >= 0)
        _instance->_items.Unregister(item.Index());
    item.SetIndex(-1);
}

void VisibilityChecker::ForceOnScreen(IVisibilityCheckerItem& item) {
    if (!_instance || item.Index() < 0)
        return;
    ItemNode node = _instance->_items[item.Index()];
    node.Visible = node.WasOnScreen = true;
    // Renderers tell what the last drawing saw, which came before the item was placed.
    node.ForcedUntilFrame = Graphics::RenderedFrameCount();
    _instance->_items.Set(item.Index(), node);
}

void VisibilityChecker::AllowOffScreen(IVisibilityCheckerItem& item, bool value) {
    if (!_instance || item.Index() < 0)
        return;
    ItemNode node = _instance->_items[item.Index()];
    node.AllowOffscreen = value;
    _instance->_items.Set(item.Index(), node);
    if (!value && !node.Visible && node.WasOnScreen && node.Item)
        SendOffScreen(*node.Item);
}

bool VisibilityChecker::IsVisible(const IVisibilityCheckerItem& item) {
    return _instance && item.Index() >= 0 && _instance->_items[item.Index()].Visible;
}

bool VisibilityChecker::Contains(Vector3 position) {
    return !_instance || _instance->Planes().Intersects(Bounds(position, Vector3::Zero));
}

bool VisibilityChecker::Contains(const SceneObject& object) {
    return Contains(object.Position());
}

void VisibilityChecker::OnFixedUpdate(float deltaTime) {
    if (_instance)
        _instance->Pass(deltaTime);
}

// From the last slot down, so that an item may leave from inside OffScreen without disturbing those still to come.
void VisibilityChecker::Pass(float deltaTime) {
    const float now = Time::SinceSceneLoad();
    // The items lie all over the heap, and the check reads through each to the list of its renderers, to its first
    // renderer's life and to that renderer, each elsewhere again. Where the last check found them is kept with the
    // item's node, so that all of them are fetched a few turns ahead at once rather than one through the other; the
    // renderer whole, since the flag that says whether a drawing saw it lies at its end.
    constexpr int ahead = 8;
    for (int index = _items.Count() - 1; index >= 0; --index) {
        if (const ItemNode* soon = _items.Peek(index - ahead)) {
            Prefetch(soon->Item, 128);
            Prefetch(soon->Ahead[0]);
            Prefetch(soon->Ahead[1]);
            Prefetch(soon->Ahead[2], sizeof(Renderer));
        }
        if (index < _items.Count() && _items[index].Item)
            Check(index, now, deltaTime);
    }
}

void VisibilityChecker::Check(int index, float now, float deltaTime) {
    ItemNode node = _items[index];
    IVisibilityCheckerItem& item = *node.Item;
    item.SetLastCheckTime(now);
    const std::span<const Ref<Renderer>> renderers = item.Renderers();
    node.Ahead = {renderers.data(), renderers.empty() ? nullptr : renderers.front().GetLife(),
                  renderers.empty() ? nullptr : renderers.front().Get()};
    // Stored only when it changes: most items are seen by the same renderer step after step.
    const Ref<Renderer>* seen = nullptr;
    for (const Ref<Renderer>& renderer : renderers) {
        if (IsSeen(renderer)) {
            seen = &renderer;
            break;
        }
    }
    if (!seen)
        item.SetVisibleItem(nullptr);
    else if (!item.IsVisibleItem(*seen))
        item.SetVisibleItem(*seen);
    const bool visibleNow = seen || Graphics::RenderedFrameCount() <= node.ForcedUntilFrame;

    bool kill = false;
    if (!visibleNow) {
        const float gameTime = Time::Now();
        if (node.Visible)
            node.OffscreenTime = gameTime;
        const bool tooLong = !item.ForceAllowOffscreen() && gameTime - node.OffscreenTime > MaxOffscreenTime;
        const Ref<SceneObject> self = item.Self();
        const bool outside = self && !MaxBounds.Contains(self->Position());
        kill = tooLong || outside;
    }

    bool expired = false;
    if (node.Delay > 0 && node.WasOnScreen) {
        node.Delay -= deltaTime;
        expired = node.Delay <= 0 && !visibleNow;
    }
    if (!node.WasOnScreen && visibleNow) {
        node.WasOnScreen = true;
        if (DefaultDelay > 0)
            node.Delay = DefaultDelay;
    }
    const bool leftScreen = node.Delay <= 0 && !visibleNow && node.Visible;
    node.Visible = visibleNow;
    _items.Set(index, node);

    if (kill || (!node.AllowOffscreen && (expired || leftScreen))) {
        SendOffScreen(item);
        return;
    }
    using enum VisibilityPassReason;
    if (visibleNow)
        item.SetLastCheckReason(Visible);
    else if (node.WasOnScreen)
        item.SetLastCheckReason(node.Delay > 0 ? Delay : node.AllowOffscreen ? Allow : Unknown);
    else
        item.SetLastCheckReason(WasNotOnScreen);
}

void VisibilityChecker::SendOffScreen(IVisibilityCheckerItem& item) {
    Guarded([&] { item.OffScreen(); });
}

const Frustum& VisibilityChecker::Planes() {
    const int64_t frame = Graphics::RenderedFrameCount();
    if (frame != _planesFrame) {
        if (const Ref<Camera> camera = GameCamera::GameplayCamera())
            _planes = camera->GetFrustum();
        _planesFrame = frame;
    }
    return _planes;
}

} // namespace corvane
