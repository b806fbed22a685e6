#include "engine/graphics/camera.h"

#include "engine/graphics/graphics.h"
#include "engine/graphics/screen.h"
#include "engine/scene/scene_object.h"

namespace corvane {

namespace {

const Registered<Camera> registered;

Matrix4 ViewFrom(Vector3 position, Quaternion rotation) {
    return Matrix4::Rotate(rotation.Inverse()) * Matrix4::Translate(-position);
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
    Target = other.Target;
    _projection = other._projection;
    Node().SetPositionAndRotation(other.Node().Position(), other.Node().Rotation());
}

void Camera::Render() {
    Graphics::Get().Render(*this);
}

Rect Camera::PixelRect() const {
    const Vector2 size = (Target ? Target->Size() : Screen::Size()).ToVector2();
    const auto toPixels = [&](Vector2 point) { return Vector2(Round(point.x * size.x), Round(point.y * size.y)); };
    const Rect inside = Viewport.Intersection({0, 0, 1, 1});
    return Rect::FromMinMax(toPixels(inside.Min()), toPixels(inside.Max()));
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    return pixels.IsEmpty() ? 1 : pixels.width / pixels.height;
}

Matrix4 Camera::Projection() const {
    if (_projection)
        return *_projection;
    if (!Orthographic)
        return Matrix4::Perspective(FieldOfView, Aspect(), NearClip, FarClip);
    const float halfWidth = OrthographicSize * Aspect();
    return Matrix4::Orthographic(-halfWidth, halfWidth, -OrthographicSize, OrthographicSize, NearClip, FarClip);
}

Matrix4 Camera::WorldToView() const {
    return ViewFrom(Node().Position(), Node().Rotation());
}

Matrix4 Camera::ViewToWorld() const {
    return Matrix4::Compose(Node().Position(), Node().Rotation(), Vector3::One);
}

View Camera::DrawView() const {
    const SceneObject& node = Node();
    const Vector3 position = node.DrawMatrix().Position();
    return {ViewFrom(position, node.Rotation()), Projection(), position, node.Right(), node.Up(), node.Forward()};
}

std::array<Vector3, 4> Camera::FrustumCorners(float depth, Rect viewport) const {
    const auto corner = [&](Vector2 at) { return Unproject(viewport.NormalizedToPoint(at), depth); };
    return {corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 inView = WorldToView().TransformPoint(world);
    return Vector3((Projection().ProjectPoint(inView).XY() + Vector2::One) / 2, inView.z);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
    return ViewToWorld().TransformPoint(Unproject(point.XY(), point.z));
}

Vector3 Camera::ViewportToScreenPoint(Vector3 point) const {
    return Vector3(PixelRect().NormalizedToPoint(point.XY()), point.z);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 point) const {
    return Vector3(PixelRect().PointToNormalized(point.XY()), point.z);
}

Ray Camera::ViewportPointToRay(Vector2 point) const {
    const Vector3 origin = Unproject(point, NearClip);
    const Matrix4 toWorld = ViewToWorld();
    return {toWorld.TransformPoint(origin), toWorld.TransformVector(Unproject(point, NearClip + 1) - origin)};
}

// Each screen coordinate is a plane in the camera's space. Solving for where the two meet the given depth works for any
// projection, and keeps the precision that inverting the matrix would lose.
Vector3 Camera::Unproject(Vector2 viewportPoint, float depth) const {
    const Matrix4 projection = Projection();
    const Vector2 clip = viewportPoint * 2 - Vector2::One;
    const Vector4 a = projection.Row(0) - projection.Row(3) * clip.x;
    const Vector4 b = projection.Row(1) - projection.Row(3) * clip.y;
    const float restA = -(a.z * depth + a.w);
    const float restB = -(b.z * depth + b.w);
    const float determinant = a.x * b.y - a.y * b.x;
    if (determinant == 0)
        return {0, 0, depth};
    return {(restA * b.y - a.y * restB) / determinant, (a.x * restB - restA * b.x) / determinant, depth};
}

} // namespace corvane
