#pragma once

#include "engine/canvas/canvas_element.h"
#include "engine/scene/system.h"

namespace corvane {

// Keeps the canvases fitted to the screen, and once a frame works out the layouts in which something has changed.
class CanvasSystem : public System {
public:
    static constexpr Phase RunsIn = Phase::Layout;

    static CanvasSystem& Get();

    // Queues the outermost layout that depends on this rectangle, if there is one.
    static void MarkLayout(RectTransform& rect);
    // For code that needs sizes now: lays out this rectangle, and whatever else is waiting.
    static void RebuildNow(RectTransform& rect);
    // Brings every canvas up to date at once.
    void Run() override;

    // The enabled ones, in the order in which they were enabled.
    const std::vector<Ref<Canvas>>& Canvases() const { return _canvases; }
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    // How many layouts have been worked out so far.
    int64_t RebuildCount() const { return _rebuildCount; }

private:
    static void Arrange(RectTransform& rect, int axis);
    void RebuildQueued();

    std::vector<Ref<Canvas>> _canvases;
    std::vector<Ref<RectTransform>> _queue;
    int64_t _rebuildCount = 0;
    bool _rebuilding = false;
};

// What the elements of one object wish for together. No value is negative, and Preferred is at least Min.
SizeWish WishOf(const RectTransform& rect, int axis);
// Has the elements of one role do their work on an object.
void ArrangeAs(LayoutRole role, const RectTransform& rect, int axis);

} // namespace corvane
