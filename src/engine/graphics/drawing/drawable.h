#pragma once

#include "base/fields/enum_info.h"
#include "base/math/geometry.h"

namespace corvane {

class Camera;
class DrawList;
class SceneObject;

// Coarse bands of the picture, from the back to the front. They compare as their numbers do.
enum class SortingLayer : int32_t {
    Backgrounds = -3,
    Ground = -2,
    Shadows = -1,
    Default = 0,
    Ships = 1,
    Bullets = 2,
    Effects = 3,
    Foreground = 4,
    UI = 5,
    Popups = 6,
};
CORVANE_ENUM(SortingLayer, Backgrounds, Ground, Shadows, Default, Ships, Bullets, Effects, Foreground, UI, Popups)

// Where the sprite masks let a renderer show.
enum class MaskInteraction { None, VisibleInside, VisibleOutside };
CORVANE_ENUM(MaskInteraction, None, VisibleInside, VisibleOutside)

// A drawable's place in a camera's picture. Opaque things come first. The rest follow by layer, then by order, then
// from far to near, and last in the order in which they were enabled.
struct DrawOrder {
    SortingLayer Layer = SortingLayer::Default;
    int Order = 0;
    Vector3 Position;
    bool IsOpaque = false;
    MaskInteraction Masking = MaskInteraction::None;
    const SceneObject* Node = nullptr; // If it is to obey the sorting groups above this object.
};

// Whatever hands geometry to cameras: a renderer, a canvas, a debug panel. It is added to Graphics::Queue while it is
// enabled, and must be removed before it goes. Neither call may change the scene.
class Drawable {
public:
    virtual ~Drawable() = default;

    // Nothing if this camera does not show it. A null camera stands for the overlay, which is drawn over all cameras
    // in the pixels of Screen; the frustum means nothing there.
    virtual std::optional<DrawOrder> OrderFor(const Camera* camera, const Frustum& frustum) = 0;
    virtual void Draw(DrawList& list) = 0;

private:
    friend class RenderQueue;
    static constexpr size_t Unlisted = SIZE_MAX;

    size_t _slot = Unlisted;
};

} // namespace corvane
