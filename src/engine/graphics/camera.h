#pragma once

#include "base/signal.h"
#include "engine/graphics/drawing/draw_list.h"
#include "engine/scene/component.h"

namespace corvane {

// What a camera wipes before it draws. Color wipes depth too.
enum class CameraClear { Color, Depth, Nothing };
CORVANE_ENUM(CameraClear, Color, Depth, Nothing)

enum class OpaqueSortMode { Default, FrontToBack, NoDistanceSort };
CORVANE_ENUM(OpaqueSortMode, Default, FrontToBack, NoDistanceSort)

// Perspective sorts by the distance from the eye. The others sort by depth along the view, which keeps the order of
// things that lie in one plane.
enum class TransparencySortMode { Default, Perspective, Orthographic };
CORVANE_ENUM(TransparencySortMode, Default, Perspective, Orthographic)

// A camera's mapping between the world and its screen as it stands, taken once for many points: each gives what the
// camera's own functions of the same name give, to the bit, without the matrices being worked out again. It knows
// nothing of a later move of the camera or change of its settings or screen, so it is used at once and not kept.
struct CameraMapping {
    Matrix4 WorldToView;
    Matrix4 ViewToWorld;
    Matrix4 Projection;
    Rect Pixels;
    float NearClip = 0;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Ray ScreenPointToRay(Vector2 point) const;
};

// An eye that looks along its object's +z and draws what it sees to the screen or into a texture.
//
// A screen point is in pixels of the target from its lower left corner; a viewport point runs from 0 to 1 across the
// camera's own part of it. The z of both is the depth in front of the camera, in world units.
class Camera : public Component {
public:
    static constexpr std::string_view MainTag = "MainCamera";
    static constexpr int AllLayers = -1;

    bool Orthographic = false;
    float FieldOfView = 60;     // Vertical, in degrees.
    float OrthographicSize = 5; // Half the height of the view.
    float NearClip = 0.3f;
    float FarClip = 1000;

    float Depth = 0;             // Cameras draw in rising order of this.
    int CullingMask = AllLayers; // One bit for each layer of objects that it sees.
    Rect Viewport{0, 0, 1, 1};   // Its part of the target.
    CameraClear Clear = CameraClear::Color;
    Color Background = Color::Black;
    OpaqueSortMode OpaqueSort = OpaqueSortMode::Default;
    TransparencySortMode TransparencySort = TransparencySortMode::Default;
    Ptr<RenderTexture> Target; // Null is the screen.

    // Raised in this order around each rendering, with a display or without. The last comes after the image effects.
    Signal<> BeforeCull;
    Signal<> BeforeRender;
    Signal<> AfterRender;

    static void Describe(Fields<Camera>& f);

    // The first enabled camera whose object has MainTag.
    static Ref<Camera> Main();

    // Takes over every setting, and the place, of another camera.
    void CopyFrom(const Camera& other);
    // Draws at once, enabled or not.
    void Render();

    bool SeesLayer(int layer) const { return (CullingMask >> layer & 1) != 0; }

    Rect PixelRect() const;
    int PixelWidth() const { return static_cast<int>(PixelRect().width); }
    int PixelHeight() const { return static_cast<int>(PixelRect().height); }
    float Aspect() const;

    Matrix4 Projection() const;
    // Holds in place of the lens settings until it is reset.
    void SetProjection(const Matrix4& projection) { _projection = projection; }
    void ResetProjection() { _projection.reset(); }
    // The object's scale plays no part.
    Matrix4 WorldToView() const;
    Matrix4 ViewToWorld() const;
    Frustum GetFrustum() const { return Frustum::FromMatrix(Projection() * WorldToView()); }
    // As this frame is drawn, with the object's glide under way.
    View DrawView() const;
    // In the camera's own space, at a depth: lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> FrustumCorners(float depth, Rect viewport = {0, 0, 1, 1}) const;

    CameraMapping Mapping() const { return {WorldToView(), ViewToWorld(), Projection(), PixelRect(), NearClip}; }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 point) const;
    Vector3 ViewportToScreenPoint(Vector3 point) const;
    Vector3 ScreenToViewportPoint(Vector3 point) const;
    Vector3 WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
    Vector3 ScreenToWorldPoint(Vector3 point) const { return ViewportToWorldPoint(ScreenToViewportPoint(point)); }
    // Rays start on the near plane.
    Ray ViewportPointToRay(Vector2 point) const;
    Ray ScreenPointToRay(Vector2 point) const { return ViewportPointToRay(ScreenToViewportPoint(Vector3(point)).XY()); }

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 Unproject(Vector2 viewportPoint, float depth) const;

    std::optional<Matrix4> _projection;
};

} // namespace corvane
