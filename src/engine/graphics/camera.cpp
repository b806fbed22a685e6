/*
 * Builds a camera's matrices from its settings and its object's place, and converts points between
 * world, viewport and screen. The way out goes from world to view space, through the projection to
 * the viewport and on to pixels; the way back runs through Unproject, which needs a depth. Camera
 * works its matrices out anew on each call, while CameraMapping hands stored ones to the same
 * helpers. Enabling adds a camera to the list in Graphics that Main searches, and disabling takes
 * it out.
 */
#include "engine/graphics/camera.h"

#include "engine/graphics/graphics.h"
#include "engine/graphics/screen.h"
#include "engine/scene/scene_object.h"

namespace corvane {

namespace {

const Registered<Camera> registered;

Matrix4 ViewFrom(Vector3 position, Quaternion rotation) {
    // The inverse of placing the camera: first its position is taken away, then its rotation
    // undone.
    return Matrix4::Rotate(rotation.Inverse()) * Matrix4::Translate(-position);
}

// The camera and its mapping share these, so that the two agree to the bit.

Vector3 WorldToViewport(const Matrix4& worldToView, const Matrix4& projection, Vector3 world) {
    const Vector3 inView = worldToView.TransformPoint(world);
    // Clip space runs from -1 to 1, so 0.5 becomes 0.75. The z is the depth in view space and not
    // the projected one, which lets Unproject take it back.
    return Vector3((projection.ProjectPoint(inView).XY() + Vector2::One) / 2, inView.z);
}

Vector3 ViewportToScreen(Rect pixels, Vector3 point) {
    return Vector3(pixels.NormalizedToPoint(point.XY()), point.z);
}

Vector3 ScreenToViewport(Rect pixels, Vector3 point) {
    return Vector3(pixels.PointToNormalized(point.XY()), point.z);
}

// Each screen coordinate is a plane in the camera's space. Solving for where the two meet the given depth works for any
// projection, and keeps the precision that inverting the matrix would lose.
Vector3 Unproject(const Matrix4& projection, Vector2 viewportPoint, float depth) {
    const Vector2 clip = viewportPoint * 2 - Vector2::One;
    // From clip.x = row0·p / row3·p follows (row0 - clip.x * row3)·p = 0, and likewise for y. With
    // z known, two linear equations in x and y remain, solved by Cramer's rule. For an
    // orthographic view 20 wide and 10 high, viewport (0.75, 0.5) gives a.x 0.1, restA 0.5, b.y
    // 0.2 and restB 0, hence x = 0.1 / 0.02 = 5 and y = 0.
    const Vector4 a = projection.Row(0) - projection.Row(3) * clip.x;
    const Vector4 b = projection.Row(1) - projection.Row(3) * clip.y;
    const float restA = -(a.z * depth + a.w);
    const float restB = -(b.z * depth + b.w);
    const float determinant = a.x * b.y - a.y * b.x;
    // The two planes do not meet in one line, so there is no answer to divide out; a point on the
    // axis stands in.
    if (determinant == 0)
        return {0, 0, depth};
    return {(restA * b.y - a.y * restB) / determinant, (a.x * restB - restA * b.x) / determinant, depth};
}

Ray ViewportToRay(const Matrix4& projection, const Matrix4& viewToWorld, float nearClip, Vector2 point) {
    const Vector3 origin = Unproject(projection, point, nearClip);
    // The direction joins two points one unit of depth apart under the same viewport point. It
    // fans out in perspective and is parallel to the view in an orthographic one.
    return {viewToWorld.TransformPoint(origin),
            viewToWorld.TransformVector(Unproject(projection, point, nearClip + 1) - origin)};
}

} // namespace

void Camera::Describe(Fields<Camera>& f) {
    f("Orthographic", &Camera::Orthographic);
    f("FieldOfView", &Camera::FieldOfView);
    f("OrthographicSize", &Camera::OrthographicSize);
    f("NearClip", &Camera::NearClip);
    f("FarClip", &Camera::FarClip);
    f("Depth", &Camera::Depth);
    f("CullingMask", &Camera::CullingMask);
    f("Viewport", &Camera::Viewport);
    f("Clear", &Camera::Clear);
    f("Background", &Camera::Background);
    f("OpaqueSort", &Camera::OpaqueSort);
    f("TransparencySort", &Camera::TransparencySort);
}

Ref<Camera> Camera::Main() {
    for (const Ref<Camera>& camera : Graphics::Get().Cameras())
        if (camera->Node().Tag() == MainTag)
            return camera;
    return nullptr;
}

void Camera::OnEnable() {
    Graphics::Get().Add(*this);
}

void Camera::OnDisable() {
    Graphics::Get().Remove(*this);
}

void Camera::CopyFrom(const Camera& other) {
    CopyFields(ClassOf<Camera>(), this, &other);
    // Neither the target nor the projection override is listed in Describe, so both are copied by
    // hand.
    Target = other.Target;
    _projection = other._projection;
    Node().SetPositionAndRotation(other.Node().Position(), other.Node().Rotation());
}

void Camera::Render() {
    Graphics::Get().Render(*this);
}

Rect Camera::PixelRect() const {
    const Vector2 size = (Target ? Target->Size() : Screen::Size()).ToVector2();
    // Rounds the edges and not the size, so viewports that share an edge share its pixel column: a
    // target 101 wide split at 0.5 leaves neither gap nor overlap.
    const auto toPixels = [&](Vector2 point) { return Vector2(Round(point.x * size.x), Round(point.y * size.y)); };
    // Whatever reaches past the target is cut off: one that starts at 0.5 with width 1 keeps the
    // right half.
    const Rect inside = Viewport.Intersection({0, 0, 1, 1});
    return Rect::FromMinMax(toPixels(inside.Min()), toPixels(inside.Max()));
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    // A target or viewport without area would divide by zero here.
    return pixels.IsEmpty() ? 1 : pixels.width / pixels.height;
}

Matrix4 Camera::Projection() const {
    if (_projection)
        return *_projection;
    if (!Orthographic)
        return Matrix4::Perspective(FieldOfView, Aspect(), NearClip, FarClip);
    // A size of 5 at an aspect of 2 shows -10 to 10 across and -5 to 5 up.
    const float halfWidth = OrthographicSize * Aspect();
    return Matrix4::Orthographic(-halfWidth, halfWidth, -OrthographicSize, OrthographicSize, NearClip, FarClip);
}

Matrix4 Camera::WorldToView() const {
    return ViewFrom(Node().Position(), Node().Rotation());
}

Matrix4 Camera::ViewToWorld() const {
    // Scale is fixed at one to stay the exact opposite of WorldToView, which ignores the object's
    // scale as well.
    return Matrix4::Compose(Node().Position(), Node().Rotation(), Vector3::One);
}

View Camera::DrawView() const {
    const SceneObject& node = Node();
    // The eye comes from the draw matrix, so it can differ from Node().Position(), which the point
    // conversions use.
    const Vector3 position = node.DrawMatrix().Position();
    return {ViewFrom(position, node.Rotation()), Projection(), position, node.Right(), node.Up(), node.Forward()};
}

std::array<Vector3, 4> Camera::FrustumCorners(float depth, Rect viewport) const {
    const auto corner = [&](Vector2 at) { return Unproject(viewport.NormalizedToPoint(at), depth); };
    return {corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return WorldToViewport(WorldToView(), Projection(), world);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
    // The z has to be a real depth. In a perspective view a z of 0 gives the eye itself, whatever
    // x and y are.
    return ViewToWorld().TransformPoint(Unproject(point.XY(), point.z));
}

Vector3 Camera::ViewportToScreenPoint(Vector3 point) const {
    return ViewportToScreen(PixelRect(), point);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 point) const {
    return ScreenToViewport(PixelRect(), point);
}

Ray Camera::ViewportPointToRay(Vector2 point) const {
    return ViewportToRay(Projection(), ViewToWorld(), NearClip, point);
}

Vector3 Camera::Unproject(Vector2 viewportPoint, float depth) const {
    // The namespace is spelled out because the plain name would find this member and not the
    // helper.
    return corvane::Unproject(Projection(), viewportPoint, depth);
}

Vector3 CameraMapping::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreen(Pixels, WorldToViewport(WorldToView, Projection, world));
}

Ray CameraMapping::ScreenPointToRay(Vector2 point) const {
    // The ray needs only x and y, so the z that is filled in here has no effect.
    return ViewportToRay(Projection, ViewToWorld, NearClip, ScreenToViewport(Pixels, Vector3(point)).XY());
}

} // namespace corvane
