/*
 * Fits the enabled canvases, then works through the queue of layouts that have been marked as
 * changed. A mark climbs from the changed rectangle to the topmost group above it, so one pass
 * from there covers every group in between. A flag on that root keeps it from being queued twice.
 * Each root is arranged for axis 0 and then for axis 1, down through the nested groups.
 */
#include "engine/canvas/canvas_system.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/events/event_system.h"
#include "engine/scene/world.h"

namespace corvane {
namespace {

// Layouts that keep unsettling each other go on in the next frame.
constexpr int MostRounds = 16;

bool Has(const RectTransform* rect, LayoutRole role) {
    return rect && std::ranges::find(rect->Elements(), role, &CanvasElement::Role) != rect->Elements().end();
}

// Looks at the direct parent only, so an object in between that places no children ends the climb
// in MarkLayout.
RectTransform* GroupAbove(const RectTransform& rect) {
    const Ref<SceneObject> parent = rect.Node().Parent();
    RectTransform* above = parent ? RectTransform::On(*parent) : nullptr;
    return Has(above, LayoutRole::PlacesChildren) ? above : nullptr;
}

// One value of a wish, as the elements outbid each other for it.
struct Bid {
    float Value = 0;
    int Priority = INT32_MIN;

    // A negative value is no bid. A higher priority wins even with less: 50 at priority 0 gives
    // way to 30 at priority 1, and 40 at priority 1 then beats the 30.
    void Offer(float value, int priority) {
        if (value >= 0 && (priority > Priority || (priority == Priority && value > Value)))
            *this = {value, priority};
    }
};

} // namespace

SizeWish WishOf(const RectTransform& rect, int axis) {
    Bid min;
    Bid preferred;
    Bid flexible;
    for (CanvasElement* element : rect.Elements()) {
        const SizeWish wish = element->Wish(axis);
        min.Offer(wish.Min, element->WishPriority());
        preferred.Offer(wish.Preferred, element->WishPriority());
        flexible.Offer(wish.Flexible, element->WishPriority());
    }
    // Min and Preferred may come from different elements, so a Min of 80 lifts a Preferred of 50
    // to 80.
    return {min.Value, std::max(min.Value, preferred.Value), flexible.Value};
}

void ArrangeAs(LayoutRole role, const RectTransform& rect, int axis) {
    for (CanvasElement* element : rect.Elements()) {
        if (element->Role() == role)
            element->Arrange(axis);
    }
}

CanvasSystem& CanvasSystem::Get() {
    return World::Current().Get<CanvasSystem>();
}

void CanvasSystem::MarkLayout(RectTransform& rect) {
    RectTransform* root = &rect;
    while (RectTransform* group = GroupAbove(*root))
        root = group;
    if (root->_layoutQueued || !(Has(root, LayoutRole::PlacesChildren) || Has(root, LayoutRole::SizesItself)))
        return;
    root->_layoutQueued = true;
    Get()._queue.emplace_back(root);
}

void CanvasSystem::RebuildNow(RectTransform& rect) {
    MarkLayout(rect);
    Get().Run();
}

void CanvasSystem::Run() {
    // A layout that asks for a rebuild while one is running only adds to the queue, which the
    // running loop then works off.
    if (std::exchange(_rebuilding, true))
        return;
    for (size_t i = 0; i < _canvases.size(); ++i)
        Guarded([&] { _canvases[i]->Fit(); });
    for (int round = 0; round < MostRounds && !_queue.empty(); ++round)
        RebuildQueued();
    _rebuilding = false;
}

void CanvasSystem::RebuildQueued() {
    // Roots queued during this round land behind these and wait for the next one. With 3 queued
    // and 2 added meanwhile, the erase takes the 3 and leaves the 2.
    const size_t count = _queue.size();
    for (size_t i = 0; i < count; ++i) {
        const Ptr<RectTransform> root = _queue[i].Lock();
        if (!root)
            continue;
        // It counts as queued meanwhile, so the sizes that it sets do not queue it again.
        for (const int axis : {0, 1})
            Guarded([&] { Arrange(*root, axis); }, [&] { return root->Location(); });
        root->_layoutQueued = false;
        ++_rebuildCount;
    }
    _queue.erase(_queue.begin(), _queue.begin() + static_cast<ptrdiff_t>(count));
}

void CanvasSystem::Arrange(RectTransform& rect, int axis) {
    // Its own size comes before the children, as they are placed within it.
    ArrangeAs(LayoutRole::SizesItself, rect, axis);
    if (!Has(&rect, LayoutRole::PlacesChildren))
        return;
    ArrangeAs(LayoutRole::PlacesChildren, rect, axis);
    for (size_t i = 0; i < rect.Node().Children().size(); ++i) {
        if (RectTransform* child = RectTransform::On(*rect.Node().Children()[i]))
            Arrange(*child, axis);
    }
}

void CanvasSystem::Add(Canvas& canvas) {
    EventSystem::Get();
    _canvases.emplace_back(&canvas);
}

void CanvasSystem::Remove(Canvas& canvas) {
    std::erase(_canvases, &canvas);
}

} // namespace corvane
