#pragma once

#include "engine/canvas/canvas_element.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/drawing/drawable.h"

namespace corvane {

enum class CanvasMode {
    Overlay, // Over all cameras; its world units are the screen's pixels.
    Camera,  // Fills its camera's view at a distance, sorted among what that sees. Without a camera it is an overlay.
    World,   // An object like any other.
};
CORVANE_ENUM(CanvasMode, Overlay, Camera, World)

// The root of an interface: it draws the graphics below it in the order of the tree. Unless it lies in the world it
// covers the screen, scaled so that the reference size just fits and growing along the other axis.
//
// A canvas inside another takes its mode, camera and scale from the outermost. With OverrideSorting it has its own
// place in the picture and is free of the masks above it. Disabling one hides all that is below it.
class Canvas : public CanvasElement, public Drawable {
public:
    static constexpr Vector2 DefaultReferenceSize{540, 960};

    CanvasMode Mode = CanvasMode::Overlay;
    Ref<corvane::Camera> Camera; // For a canvas in the world the one that taps go through; none is the main camera.
    float PlaneDistance = 100;
    Vector2 ReferenceSize = DefaultReferenceSize;
    corvane::SortingLayer SortingLayer = corvane::SortingLayer::UI;
    int SortingOrder = 0;
    bool OverrideSorting = false;

    static void Describe(Fields<Canvas>& f);

    // The nearest on or above an object.
    static Ref<Canvas> Above(const SceneObject& object);
    const Canvas& Root() const { return _outer ? _outer->Root() : *this; }
    bool IsRoot() const { return !_outer; }
    bool SortsItself() const { return IsRoot() || OverrideSorting; }

    // Screen pixels in one unit; 1 in the world.
    float ScaleFactor() const;
    // Null for an overlay.
    Ref<corvane::Camera> ViewCamera() const;
    Vector2 WorldToScreen(Vector3 world) const;
    Ray ScreenRay(Vector2 screen) const;
    static Ray OverlayRay(Vector2 screen);
    // Where a ray meets an object's xy plane, in the object's space.
    static std::optional<Vector2> Meet(const Ray& ray, const SceneObject& object);

    // Follows the screen and the camera. It happens in each frame, and costs nothing while they stand still.
    void Fit();

    // Appends the objects of this canvas that lie under a point, from the front to the back, until `hits` holds
    // `limit`. `held` is reached a little beyond its edges, as it may have shrunk under the finger.
    void FindHits(Vector2 screen, const SceneObject* held, size_t limit, std::vector<Ref<SceneObject>>& hits) const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    std::optional<DrawOrder> OrderFor(const corvane::Camera* camera, const Frustum& frustum) override;
    void Draw(DrawList& list) override;

private:
    using CanvasElement::Draw;

    struct HitSearch;
    struct Placement {
        Vector2 Size;
        Vector3 Position;
        Quaternion Rotation;
        float Scale = 1;

        bool operator==(const Placement&) const = default;
    };

    Rect PixelArea() const;
    Placement WantedPlacement() const;
    bool IsShown() const { return IsActiveAndEnabled() && (!_outer || _outer->IsShown()); }
    bool TakesHits() const;
    bool Covers(const SceneObject& child, const RectTransform* rect) const;
    void DrawTree(DrawList& list, const SceneObject& object, GroupState state, const CanvasElement* mask) const;
    void SearchTree(HitSearch& search, const SceneObject& object, GroupState state) const;

    Ref<Canvas> _outer;
    std::optional<Placement> _placement;
    uint32_t _placementVersion = 0;
};

// The switch for the taps on its canvas, and on those inside it that have no switch of their own: they take none while
// it is disabled. A canvas needs one only to be switched off.
class CanvasRaycaster : public Component {};

} // namespace corvane
